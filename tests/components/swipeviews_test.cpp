// The invisible swipe views on a window that is never shown: they read the
// window's events only while they are in it, and take no clicks.

#include "wheeldriver.h"

#include "views/components/rowswipe.h"
#include "views/components/swipecatcher.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The views below the swipe views: counts the wheel events that reach it.
class WheelSink : public QQuickItem {
public:
    int received = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++received;
        event->accept();
    }
};

//! Sends one event; answers whether it was swallowed before the items.
bool send(QQuickWindow &window, WheelSink &sink, QPointF at, QPoint pixelDelta, Qt::ScrollPhase phase)
{
    QWheelEvent event = wheelEvent(at, pixelDelta, pixelDelta * 8, phase);
    const int before = sink.received;
    QCoreApplication::sendEvent(&window, &event);
    return sink.received == before;
}

TEST(SwipeViews, ListenOnlyWhileInAWindow)
{
    QQuickWindow window;
    window.resize(400, 300);
    WheelSink sink;
    sink.setSize({400, 300});
    sink.setParentItem(window.contentItem());
    auto catcher = std::make_unique<SwipeCatcher>();
    catcher->setSize({400, 100});
    auto row = std::make_unique<RowSwipe>();
    row->setY(150);
    row->setSize({250, 44});
    int reports = 0;
    std::vector<double> moves;
    QObject::connect(catcher.get(), &SwipeCatcher::swiped, [&](bool forward) { reports += forward ? 1 : 100; });
    QObject::connect(row.get(), &RowSwipe::moved, [&](double delta, int) { moves.push_back(delta); });
    EXPECT_EQ(catcher->acceptedMouseButtons(), Qt::NoButton) << "clicks reach the views below";

    catcher->setParentItem(window.contentItem());
    row->setParentItem(window.contentItem());
    EXPECT_TRUE(send(window, sink, {50, 50}, QPoint(-60, 0), Qt::ScrollBegin));
    EXPECT_FALSE(send(window, sink, {50, 50}, {}, Qt::ScrollEnd)) << "an end without motion passes";
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(send(window, sink, {50, 170}, QPoint(-5, 0), Qt::ScrollBegin));
    EXPECT_TRUE(send(window, sink, {50, 170}, {}, Qt::ScrollEnd));
    EXPECT_EQ(moves, (std::vector<double>{5, 0}));

    catcher->setParentItem(nullptr);
    row.reset(); // a row that went away
    EXPECT_FALSE(send(window, sink, {50, 50}, QPoint(-60, 0), Qt::ScrollBegin));
    EXPECT_FALSE(send(window, sink, {50, 170}, QPoint(-60, 0), Qt::ScrollBegin));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(moves.size(), 2u);
}

} // namespace
