// Two-finger swipes sent to the window as Qt's wheel events, with and
// without gesture phases (X11 gives none): the carousel turns once per
// gesture, a row swiped twice deletes its own draft once, and vertical
// motion still scrolls the list.

#include "windowclock.h"
#include "windowfixture.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <algorithm>
#include <string>

namespace {

class Swipes : public WindowTest {
protected:
    //! Starts the window on forty drafts, far more rows than the list shows at once.
    void startOnFortyRows()
    {
        std::vector<Draft> drafts;
        for (int i = 0; i < 40; ++i) {
            Draft d = Draft::blank(Target::shoe);
            d.name = std::to_string(i);
            drafts.push_back(d);
        }
        store().setDrafts(drafts);
        start();
    }

    //! One wheel event at the item's centre; Qt's deltas: negative x is a
    //! motion to the right.
    void wheel(QQuickItem *over, QPoint pixelDelta, QPoint angleDelta, Qt::ScrollPhase phase = Qt::NoScrollPhase)
    {
        wheelAt(over->mapToScene(QPointF(over->width() / 2, over->height() / 2)), pixelDelta, angleDelta, phase);
    }
    void wheelAt(QPointF at, QPoint pixelDelta, QPoint angleDelta, Qt::ScrollPhase phase)
    {
        QWheelEvent event(at, window()->mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase,
                          false);
        // The list's scrolling measures its speed from the events' times.
        event.setTimestamp(static_cast<quint64>(WindowClock::instance().delays().nowMs()));
        QCoreApplication::sendEvent(window(), &event);
        // What the event posted is delivered before the next frame, as an
        // event loop delivers it between frames: a flick joins Qt's animation
        // timer through a posted call, and would otherwise miss the next step
        // and be started over by the next event.
        QCoreApplication::sendPostedEvents();
    }
    //! A swipe as X11 gives it, trackpad or wheel: `events` motions of
    //! `angleStep` (120 to a line) without phases. They are sent back to
    //! back, in one instant of the window's clock.
    void phaselessSwipe(QQuickItem *over, int events, QPoint angleStep)
    {
        for (int i = 0; i < events; ++i)
            wheel(over, {}, angleStep);
    }
    QQuickItem *row(const QString &name) const
    {
        for (QQuickItem *r : items("draftRow"))
            if (r->property("name").toString() == name)
                return r;
        return nullptr;
    }
    std::vector<QString> names()
    {
        std::vector<QString> list;
        for (const Draft &d : store().drafts())
            list.push_back(QString::fromStdString(d.name));
        return list;
    }
};

TEST_F(Swipes, TheCarouselTurnsOncePerGesture)
{
    store().setTarget(Target::shoe);
    start();
    QQuickItem *catcher = item("swipeCatcher");
    ASSERT_NE(catcher, nullptr);

    phaselessSwipe(catcher, 10, QPoint(-120, 0)); // 10 lines count as 100 points: past 55
    EXPECT_EQ(store().target(), Target::ring) << "one gesture, one turn";
    settle(400);                                // the pause ends the gesture
    phaselessSwipe(catcher, 30, QPoint(-40, 0));
    EXPECT_EQ(store().target(), Target::belt) << "the next gesture turns again";
    settle(400);

    wheel(catcher, QPoint(2, 0), QPoint(16, 0), Qt::ScrollBegin); // a trackpad with phases, backward
    for (int i = 0; i < 20; ++i)
        wheel(catcher, QPoint(5, 1), QPoint(40, 8), Qt::ScrollUpdate);
    wheel(catcher, {}, {}, Qt::ScrollEnd);
    EXPECT_EQ(store().target(), Target::ring);

    for (int i = 0; i < 10; ++i)
        wheel(catcher, {}, QPoint(0, -120)); // a plain vertical wheel: no turn
    settle(300);
    EXPECT_EQ(store().target(), Target::ring);
    click(item("card-2")); // clicks pass through the catcher
    EXPECT_TRUE(waitFor([&] { return store().target() == Target::belt; }));
}

TEST_F(Swipes, TwoSwipesOnARowDeleteItsDraftOnce)
{
    std::vector<Draft> drafts;
    for (const char *name : {"a", "b", "c"}) {
        Draft d = Draft::blank(Target::shoe);
        d.name = name;
        d.updated = 100 + static_cast<double>(drafts.size());
        drafts.push_back(d);
    }
    store().setDrafts(drafts);
    start();
    ASSERT_TRUE(waitFor([&] { return items("draftRow").size() == 3; }));
    QQuickItem *b = row("b");
    ASSERT_NE(b, nullptr);

    phaselessSwipe(b, 12, QPoint(-240, 0)); // 12 × 2 lines × 8 = 192 points: arms at the pause
    ASSERT_TRUE(waitFor([&] { return b->property("armed").toBool(); }));
    EXPECT_EQ(names().size(), 3u);
    EXPECT_TRUE(b->property("revealed").toBool());
    settle(600); // the arming spring settles
    shoot("row-armed");
    EXPECT_TRUE(waitFor([&] { return !b->property("armed").toBool(); })) << "left alone, it disarms";

    phaselessSwipe(b, 12, QPoint(-240, 0));
    ASSERT_TRUE(waitFor([&] { return b->property("armed").toBool(); }));
    phaselessSwipe(b, 12, QPoint(-240, 0)); // past 110: removed at the pause
    settle(200);
    phaselessSwipe(items("draftRow").front(), 12, QPoint(-240, 0)); // more swipes during the slide-out
    phaselessSwipe(b, 12, QPoint(-240, 0));
    ASSERT_TRUE(waitFor([&] { return names().size() == 2; }));
    EXPECT_EQ(items("draftRow").size(), 2u) << "the row fading out is no longer one of the list's rows";
    shoot("row-swiped-away");
    settle(800);
    EXPECT_EQ(names(), (std::vector<QString>{"a", "c"})) << "exactly that draft, once";
}

//! Counts the wheel events that reach an item, past every filter above it.
class WheelCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++count;
        return false;
    }
};

TEST_F(Swipes, AVerticalGestureOverTheRowsScrollsTheList)
{
    startOnFortyRows();
    QQuickItem *list = item("draftRows");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] {
        return !items("draftRow").empty() &&
               list->property("contentHeight").toDouble() > list->height() + 100;
    }));
    settle(300); // the rows' arrival settles before the gesture
    WheelCounter reaching;
    list->installEventFilter(&reaching);
    double furthest = 0;
    const auto track = [&] { furthest = std::max(furthest, list->property("contentY").toDouble()); };

    // The fingers stay where they began while the rows move under them.
    QQuickItem *first = items("draftRow").front();
    const QPointF at = first->mapToScene(QPointF(first->width() / 2, first->height() / 2));
    wheelAt(at, QPoint(0, -20), QPoint(0, -160), Qt::ScrollBegin);
    for (int i = 0; i < 10; ++i) {
        settle(10);
        track();
        wheelAt(at, QPoint(-1, -20), QPoint(-8, -160), Qt::ScrollUpdate);
    }
    wheelAt(at, {}, {}, Qt::ScrollEnd);
    EXPECT_EQ(reaching.count, 12) << "no row or catcher keeps a vertical gesture from the list";
    EXPECT_TRUE(waitFor([&] { track(); return !list->property("moving").toBool(); })) << "the flick comes to rest";
    EXPECT_GT(furthest, 50) << "contentY " << list->property("contentY").toDouble() << " of height "
        << list->property("contentHeight").toDouble() << " in " << list->height();
    for (QQuickItem *r : items("draftRow"))
        EXPECT_FALSE(r->property("revealed").toBool());
}

// A wheel's notch moves the list by three rows, as a desktop list does.
TEST_F(Swipes, AWheelNotchMovesTheListByThreeRows)
{
    startOnFortyRows();
    QQuickItem *list = item("draftRows");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->property("contentHeight").toDouble() > list->height() + 500; }));
    settle(300);
    const double pitch = items("draftRow").front()->height() + list->property("spacing").toDouble();
    const double from = list->property("contentY").toDouble();
    wheel(list, {}, QPoint(0, -120));
    settle(100);
    EXPECT_NEAR(list->property("contentY").toDouble() - from, 3 * pitch, 3);
    wheel(list, {}, QPoint(0, 120));
    settle(100);
    EXPECT_NEAR(list->property("contentY").toDouble(), from, 1) << "and back";
}

} // namespace
