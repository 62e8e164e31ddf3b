// A row's swipe: which row a gesture belongs to, how the row moves, arms,
// disarms and is removed, and the delete that comes once, by id, after the
// row's slide-out.

#include "wheeldriver.h"

#include "views/components/pendingdeletes.h"
#include "views/components/rowswiperule.h"
#include "views/components/swipetodeletemodel.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two rows of a list, each with its own reader, as every row listens to the
// window's events; the first row's moves drive its swipe state.
class Rows : public testing::Test {
protected:
    struct Row {
        QRectF frame;
        RowSwipeRule rule;
        std::vector<RowSwipeRule::Move> moves;
    };
    Row rows[2] = {{QRectF(0, 0, 250, 44), {}, {}}, {QRectF(0, 48, 250, 44), {}, {}}};
    const QPointF first{100, 20};
    const QPointF second{100, 70};
    SwipeToDeleteModel swipe;
    WheelDriver driver{[this](const ScrollInput &in) {
        for (std::size_t i = 0; i < 2; ++i) {
            const auto result = rows[i].rule.scroll(in, rows[i].frame.contains(in.position));
            if (result.move) {
                rows[i].moves.push_back(*result.move);
                if (i == 0)
                    swipe.follow(result.move->delta, result.move->ended ? SwipeToDeleteModel::Ended
                                                                        : SwipeToDeleteModel::Changed);
            }
            if (result.swallow)
                return true;
        }
        return false;
    }};

    void SetUp() override { swipe.setClock(driver.clock); }

    //! One phased trackpad gesture over the first row; the content moves by
    //! `points` toward the trailing side (Qt's deltas point the other way).
    void gesture(double points)
    {
        driver.send(wheelEvent(first, QPoint(-1, 0), QPoint(-8, 0), Qt::ScrollBegin));
        driver.trackpad(first, -(points - 1));
        driver.send(wheelEvent(first, {}, {}, Qt::ScrollEnd));
    }
    //! The same at once, in one move.
    void quickGesture(double points)
    {
        driver.send(wheelEvent(first, QPoint(static_cast<int>(-points), 0), {}, Qt::ScrollBegin));
        driver.send(wheelEvent(first, {}, {}, Qt::ScrollEnd));
    }
    double moved(const Row &row) const
    {
        double sum = 0;
        for (const auto &m : row.moves)
            sum += m.delta;
        return sum;
    }
};

TEST_F(Rows, TheRowUnderTheGesturesBeginKeepsItAndVerticalOnesPassOn)
{
    driver.send(wheelEvent(first, QPoint(-3, 0), QPoint(-24, 0), Qt::ScrollBegin));
    driver.trackpad(second, -20); // moves over the other row
    EXPECT_FALSE(driver.send(wheelEvent(second, QPoint(-30, 0), QPoint(-240, 0), Qt::ScrollMomentum)))
        << "the coasting is used by neither row";
    driver.send(wheelEvent(second, {}, {}, Qt::ScrollEnd));
    EXPECT_DOUBLE_EQ(moved(rows[0]), 23);
    ASSERT_FALSE(rows[0].moves.empty());
    EXPECT_TRUE(rows[0].moves.back().ended);
    EXPECT_TRUE(rows[1].moves.empty());

    driver.send(wheelEvent(first, {}, {}, Qt::ScrollBegin)); // fingers rest first: the first motion decides
    driver.send(wheelEvent(first, QPoint(-6, 1), QPoint(-48, 8), Qt::ScrollUpdate));
    driver.send(wheelEvent(first, {}, {}, Qt::ScrollEnd));
    EXPECT_DOUBLE_EQ(moved(rows[0]), 29);

    EXPECT_FALSE(driver.send(wheelEvent(first, QPoint(1, -12), QPoint(8, -96), Qt::ScrollBegin)))
        << "a vertical gesture scrolls the list";
    EXPECT_FALSE(driver.send(wheelEvent(first, QPoint(-9, -2), QPoint(-72, -16), Qt::ScrollUpdate)))
        << "and keeps passing on, even when it turns sideways";
}

TEST_F(Rows, TheContentFollowsTheFingers)
{
    // Not inverted: a motion to the left (positive x) moves the row back;
    // inverted: the same delta moves it on. A wheel's line is 8 points.
    driver.send(wheelEvent(first, QPoint(-10, 0), QPoint(-80, 0), Qt::ScrollBegin));
    driver.send(wheelEvent(first, QPoint(4, 0), QPoint(32, 0), Qt::ScrollUpdate));
    driver.send(wheelEvent(first, QPoint(4, 0), QPoint(32, 0), Qt::ScrollUpdate, true));
    driver.send(wheelEvent(first, {}, {}, Qt::ScrollEnd));
    driver.send(wheelEvent(first, {}, QPoint(-240, 0)));
    ASSERT_EQ(rows[0].moves.size(), 5u);
    EXPECT_EQ(rows[0].moves[0].delta, 10);
    EXPECT_EQ(rows[0].moves[1].delta, -4);
    EXPECT_EQ(rows[0].moves[2].delta, 4);
    EXPECT_EQ(rows[0].moves[4].delta, 16) << "two lines";
    EXPECT_FALSE(rows[0].moves[4].ended);
}

TEST_F(Rows, DistancesAtTheGesturesEnd)
{
    struct Case {
        const char *name;
        bool armedBefore;
        double drag;
        double offset;
        bool armed;
        bool removing;
    };
    const Case cases[] = {
        {"250 stops at 200: arms", false, 250, 56, true, false},
        {"70 exactly snaps back", false, 70, 0, false, false},
        {"71 arms", false, 71, 56, true, false},
        {"armed, released at 110: stays", true, 54, 56, true, false},
        {"armed, released at 111: removed", true, 55, 420, true, true},
        {"armed, released at 26: stays", true, -30, 56, true, false},
        {"armed, released at 25: disarms", true, -31, 0, false, false},
    };
    for (const Case &c : cases) {
        SwipeToDeleteModel row;
        row.setClock(driver.clock);
        if (c.armedBefore) {
            row.follow(80, SwipeToDeleteModel::Changed);
            row.follow(0, SwipeToDeleteModel::Ended);
            ASSERT_TRUE(row.armed());
        }
        int removes = 0;
        QObject::connect(&row, &SwipeToDeleteModel::removeStarted, [&] { ++removes; });
        row.follow(c.drag / 2, SwipeToDeleteModel::Changed);
        row.follow(c.drag / 2, SwipeToDeleteModel::Changed);
        if (c.drag > 200) {
            EXPECT_EQ(row.offset(), 200) << c.name;
        }
        EXPECT_FALSE(row.springing()) << c.name << ": the drag follows at once";
        row.follow(0, SwipeToDeleteModel::Ended);
        EXPECT_EQ(row.offset(), c.offset) << c.name;
        EXPECT_EQ(row.armed(), c.armed) << c.name;
        EXPECT_EQ(row.removing(), c.removing) << c.name;
        EXPECT_EQ(removes, c.removing ? 1 : 0) << c.name;
        EXPECT_EQ(row.springing(), !c.removing) << c.name << ": settles with a spring";
    }
}

TEST_F(Rows, AnArmedRowDisarmsAfterThreeSecondsCountedFromTheLatestArm)
{
    gesture(80);
    ASSERT_TRUE(swipe.armed());
    EXPECT_EQ(swipe.offset(), 56);
    EXPECT_TRUE(swipe.reveals(swipe.offset()));
    EXPECT_FALSE(swipe.reveals(4)) << "the red area shows past 4 points";
    EXPECT_TRUE(swipe.reveals(4.5));
    driver.clock.advance(1000);
    gesture(-40); // back to 16: disarmed
    EXPECT_FALSE(swipe.armed());
    driver.clock.advance(500);
    gesture(80); // armed again, 1.5 s after the first arm
    driver.clock.advance(1600);
    EXPECT_TRUE(swipe.armed()) << "the first arm's wait was cancelled";
    driver.clock.advance(1400);
    EXPECT_FALSE(swipe.armed());
    EXPECT_EQ(swipe.offset(), 0);
    EXPECT_FALSE(swipe.reveals(swipe.offset()));
}

TEST_F(Rows, ASwipedAwayRowIsDeletedOnceByIdAfterItsSlideOut)
{
    // The row reports its draft's id at once; the owner's delete comes after
    // the slide-out, once, however many swipes arrive, row or no row.
    PendingDeletes deletes;
    deletes.setClock(driver.clock);
    std::vector<QString> deleted;
    QObject::connect(&deletes, &PendingDeletes::due, [&](const QString &id) { deleted.push_back(id); });
    QObject::connect(&swipe, &SwipeToDeleteModel::removeStarted, [&] { deletes.schedule("draft-a"); });

    gesture(80);
    gesture(60);
    EXPECT_TRUE(swipe.removing());
    EXPECT_EQ(swipe.offset(), 420);
    quickGesture(150); // swipes during the slide-out change nothing
    quickGesture(-150);
    quickGesture(150);
    deletes.schedule("draft-a");
    EXPECT_EQ(swipe.offset(), 420);
    driver.clock.advance(SwipeToDeleteModel::slideOutDelayMs - 1);
    EXPECT_TRUE(deleted.empty());
    driver.clock.advance(1);
    EXPECT_EQ(deleted, std::vector<QString>{"draft-a"});
    EXPECT_FALSE(swipe.removing()) << "a row still shown is idle again";
    EXPECT_FALSE(swipe.armed());
    EXPECT_EQ(swipe.offset(), 0);
    driver.clock.advance(10000);
    EXPECT_EQ(deleted.size(), 1u);
}

TEST(PendingDeletes, EachIdOnceAfterTheDelay)
{
    FakeClock clock;
    std::vector<QString> deleted;
    {
        PendingDeletes deletes;
        deletes.setClock(clock);
        QObject::connect(&deletes, &PendingDeletes::due, [&](const QString &id) { deleted.push_back(id); });
        deletes.schedule("a");
        clock.advance(100);
        deletes.schedule("a");
        deletes.schedule("b");
        clock.advance(119);
        EXPECT_TRUE(deleted.empty());
        clock.advance(1);
        EXPECT_EQ(deleted, std::vector<QString>{"a"}) << "0.22 s after its first report";
        clock.advance(100);
        EXPECT_EQ(deleted, (std::vector<QString>{"a", "b"}));
        deletes.schedule("c");
    }
    clock.advance(1000);
    EXPECT_EQ(deleted.size(), 2u) << "nothing runs after the owner went";
    EXPECT_EQ(clock.pendingTasks(), 0u);
}

TEST(GesturePhases, PhaselessBurstsBecomeGestures)
{
    std::vector<ScrollInput::Phase> phases;
    WheelDriver driver([&](const ScrollInput &in) {
        phases.push_back(in.phase);
        return false;
    });
    driver.trackpad({10, 10}, -30, Qt::NoScrollPhase, 10); // three events, 10 ms apart
    driver.clock.advance(GesturePhases::idleGapMs - 11);
    EXPECT_EQ(phases.size(), 3u) << "still open";
    driver.clock.advance(1);
    driver.send(wheelEvent({10, 10}, QPoint(-3, 0), {}, Qt::NoScrollPhase));
    driver.send(wheelEvent({10, 10}, {}, {}, Qt::ScrollBegin)); // a phased gesture closes the burst first
    using P = ScrollInput::Phase;
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Changed, P::Changed, P::Ended, P::Began, P::Ended, P::Began}));
}

TEST(GesturePhases, AStalledLoopDoesNotJoinTwoSwipes)
{
    // The events' own times show the pause even when the end has not run.
    FakeClock clock;
    std::vector<ScrollInput::Phase> phases;
    GesturePhases gestures(clock, [&](const ScrollInput &in) {
        phases.push_back(in.phase);
        return false;
    });
    ScrollInput in;
    in.delta = {-1, 0};
    in.timeMs = 5000;
    gestures.feed(in);
    in.timeMs += GesturePhases::idleGapMs - 1;
    gestures.feed(in);
    in.timeMs += GesturePhases::idleGapMs;
    gestures.feed(in);
    using P = ScrollInput::Phase;
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Changed, P::Ended, P::Began}));
}

} // namespace
