// The window draws frames only while something on it moves, and a window
// smaller than its content scrolls with the action bar in view.

#include "windowfixture.h"

#include <QQmlProperty>
#include <QThread>

TEST_F(WindowTest, DrawsFramesOnlyWhileTheTurningModelIsOnScreen)
{
    store().setTarget(Target::shoe);
    start();
    FrameCount count(window());
    // The shoe turns in the carousel: frame after frame.
    ASSERT_TRUE(waitFor([&] { return count.frames >= 5; }, 20000));

    // Sonavel has no model: once the carousel's move and sparkle have played,
    // nothing moves, and nothing is drawn. Work of other threads (a picture
    // loaded in the background) ends in a frame of its own, whenever a busy
    // machine gets to it: quiet is three stepped seconds in a row without a
    // frame, each after those threads have had the processor.
    store().setTarget(Target::snv);
    int seen = -1;
    int quietSeconds = 0;
    EXPECT_TRUE(waitFor([&] {
        quietSeconds = count.frames == seen ? quietSeconds + 1 : 0;
        seen = count.frames;
        QThread::msleep(20);
        settle(1000);
        return quietSeconds >= 3;
    }, 60000));
    count.frames = 0;
    settle(2000);
    EXPECT_EQ(count.frames, 0);
    shoot("still");
}

TEST_F(WindowTest, ASmallWindowScrollsItsContentWithTheActionBarInView)
{
    start();
    QQuickItem *page = item("page");
    ASSERT_NE(page, nullptr);
    window()->resize(1040, 780); // the least size: all of it fits
    EXPECT_TRUE(waitFor([&] { return page->height() == 780; }));
    EXPECT_FALSE(page->property("interactive").toBool());
    const double editorHeight = item("editorArea")->height();

    // A screen smaller than that (1366 by 768 with a panel) makes a smaller window.
    window()->setMinimumSize(QSize(1040, 700));
    window()->resize(1040, 700);
    ASSERT_TRUE(waitFor([&] { return page->height() == 700; }));
    EXPECT_TRUE(page->property("interactive").toBool());
    EXPECT_EQ(page->property("contentHeight").toDouble(), 780);
    EXPECT_EQ(item("editorArea")->height(), editorHeight) << "the editors keep their room";
    const QRectF bar = sceneRect(item("actionBar"));
    EXPECT_GE(bar.top(), 0);
    EXPECT_LE(bar.bottom(), 700) << "the action bar stays in the window";

    // Scrolled to its end, the bottom of the editor area is in the window.
    QQmlProperty::write(page, "contentY", 80);
    settle();
    EXPECT_LE(sceneRect(item("editorArea")).bottom(), 700.5);
    EXPECT_LE(sceneRect(item("actionBar")).bottom(), 700) << "the action bar does not scroll";
    shoot("small");
}
