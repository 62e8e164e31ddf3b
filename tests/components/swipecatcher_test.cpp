// The swipe catcher's rule fed with Qt's wheel events: one report per
// gesture past 55 points, with and without the platform's gesture phases.

#include "wheeldriver.h"

#include "views/components/springmotion.h"
#include "views/components/swipecatcherrule.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QRectF>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A point inside the catcher's 400 by 300 area; `away` lies to its right, outside it, so events
// there reach the rule with the inside flag false.
const QPointF over(100, 50);
const QPointF away(900, 50);

class Catcher : public testing::Test {
protected:
    SwipeCatcherRule rule;
    QRectF area{0, 0, 400, 300};
    std::vector<bool> reports;
    // Each event reaches the rule together with whether its position lies in `area`. Any report is
    // recorded, and the rule's swallow answer is returned to the driver, so the tests can read it
    // from `driver.send`.
    WheelDriver driver{[this](const ScrollInput &in) {
        const auto result = rule.scroll(in, area.contains(in.position));
        if (result.report)
            reports.push_back(*result.report);
        return result.swallow;
    }};

    // A phased gesture's bounds are marked by events that carry only a phase and no delta.
    void begin(QPointF at = over) { driver.send(wheelEvent(at, {}, {}, Qt::ScrollBegin)); }
    void end(QPointF at = over) { driver.send(wheelEvent(at, {}, {}, Qt::ScrollEnd)); }
};

TEST_F(Catcher, ReportsOnceWhenAGestureFirstPasses55Points)
{
    begin();
    // Travel adds up over the gesture. After -50 the total is 50, which is not past 55. After
    // another -6 it is 56, so the first report comes.
    driver.trackpad(over, -50);
    EXPECT_TRUE(reports.empty()) << "50 points report nothing";
    driver.trackpad(over, -6);
    EXPECT_EQ(reports, std::vector<bool>{true}) << "56 points report once, forward (toward negative x)";
    // The report is made once per gesture. Further travel adds to the total but never reports
    // again until a new gesture begins.
    driver.trackpad(over, -400);
    EXPECT_EQ(reports.size(), 1u) << "however far the gesture goes";
    end();
    begin();
    driver.trackpad(over, 60);
    EXPECT_EQ(reports, (std::vector<bool>{true, false})) << "a new gesture reports again, backward";
}

TEST_F(Catcher, WithoutPhasesAPauseEndsTheGesture)
{
    // X11: wheels and trackpads alike come without phases. A wheel's six
    // lines count as 60 points.
    for (int i = 0; i < 6; ++i)
        driver.send(wheelEvent(over, {}, QPoint(-120, 0)));
    EXPECT_EQ(reports, std::vector<bool>{true});
    // Waiting 10 ms short of the idle gap keeps the next twelve lines in the same phaseless
    // gesture. The full gap afterwards closes it, which brings the travel back to 0.
    driver.clock.advance(GesturePhases::idleGapMs - 10);
    for (int i = 0; i < 12; ++i)
        driver.send(wheelEvent(over, {}, QPoint(-120, 0)));
    EXPECT_EQ(reports.size(), 1u) << "one burst is one gesture";
    driver.clock.advance(GesturePhases::idleGapMs);
    EXPECT_EQ(rule.travel(), 0) << "the pause ended it";
    // A phaseless -60 starts a fresh gesture. Since 60 is past 55, it reports a second time.
    driver.trackpad(over, -60, Qt::NoScrollPhase);
    EXPECT_EQ(reports, (std::vector<bool>{true, true})) << "the next swipe reports: the catcher does not lock";
}

TEST_F(Catcher, VerticalMotionPassesOnAndItsEndResetsTheSum)
{
    begin();
    driver.trackpad(over, -40);
    // A pixel delta of (2, -30) is mostly vertical, so it is not swallowed. The end that follows
    // also passes on, and it clears the -40 gathered so far.
    EXPECT_FALSE(driver.send(wheelEvent(over, QPoint(2, -30), QPoint(16, -240), Qt::ScrollUpdate)))
        << "mostly vertical: the list below scrolls";
    EXPECT_FALSE(driver.send(wheelEvent(over, {}, {}, Qt::ScrollEnd)));
    EXPECT_EQ(rule.travel(), 0);
    // Had the sum survived, -40 and -20 would make 60 and report. On its own, -20 stays under 55.
    driver.trackpad(over, -20);
    EXPECT_TRUE(reports.empty()) << "the 40 points before the end no longer count";
}

TEST_F(Catcher, CoastingAndMotionElsewhereAreNotCounted)
{
    begin();
    driver.trackpad(over, -40);
    // Momentum events are swallowed but never added to the travel. The move outside the area is
    // passed on, so the travel stays at the -40 from the phased update.
    EXPECT_TRUE(driver.send(wheelEvent(over, QPoint(-30, 0), QPoint(-240, 0), Qt::ScrollMomentum)))
        << "the coasting is swallowed";
    EXPECT_FALSE(driver.send(wheelEvent(away, QPoint(-30, 0), QPoint(-240, 0), Qt::ScrollUpdate)))
        << "outside the area: passed on";
    EXPECT_EQ(rule.travel(), -40);
    EXPECT_TRUE(reports.empty());
}

TEST(CatcherSwipe, AZeroSwipeIsSwallowedWithoutAReport)
{
    // Qt's swipe angles: 0° to the right, 180° to the left, 90° up.
    const QPointingDevice *device = QPointingDevice::primaryPointingDevice();
    const auto swipe = [&](double angle) {
        return QNativeGestureEvent(Qt::SwipeNativeGesture, device, 1, over, over, over, angle, QPointF());
    };
    SwipeCatcherRule rule;
    // A 90° swipe has no horizontal part. The rule still swallows it because it is inside, but
    // makes no report; 0° reports true and 180° reports false.
    const auto up = rule.swipe(swipeDeltaX(swipe(90)), true);
    EXPECT_TRUE(up.swallow);
    EXPECT_FALSE(up.report);
    EXPECT_EQ(rule.swipe(swipeDeltaX(swipe(0)), true).report, true);
    EXPECT_EQ(rule.swipe(swipeDeltaX(swipe(180)), true).report, false);
    // With the inside flag false, even a sideways swipe is not swallowed.
    EXPECT_FALSE(rule.swipe(swipeDeltaX(swipe(0)), false).swallow);
}

TEST(ScrollInputFromWheel, ReadsQtsEvent)
{
    struct Case {
        const char *name;
        QWheelEvent event;
        ScrollInput::Phase phase;
        bool momentum;
        QPointF delta;
        bool precise;
    };
    const Case cases[] = {
        {"wheel line", wheelEvent(over, {}, QPoint(0, 120)), ScrollInput::Phase::None, false, {0, 1}, false},
        {"wheel tilt", wheelEvent(over, {}, QPoint(-240, 0)), ScrollInput::Phase::None, false, {-2, 0}, false},
        {"trackpad begin", wheelEvent(over, QPoint(3, 1), QPoint(24, 8), Qt::ScrollBegin), ScrollInput::Phase::Began,
         false, {3, 1}, true},
        {"trackpad change", wheelEvent(over, QPoint(-5, 0), QPoint(-40, 0), Qt::ScrollUpdate),
         ScrollInput::Phase::Changed, false, {-5, 0}, true},
        {"coasting", wheelEvent(over, QPoint(-5, 0), QPoint(-40, 0), Qt::ScrollMomentum), ScrollInput::Phase::Changed,
         true, {-5, 0}, true},
        {"end", wheelEvent(over, {}, {}, Qt::ScrollEnd), ScrollInput::Phase::Ended, false, {0, 0}, false},
    };
    for (const Case &c : cases) {
        const ScrollInput in = ScrollInput::fromWheel(c.event);
        EXPECT_EQ(in.phase, c.phase) << c.name;
        EXPECT_EQ(in.momentum, c.momentum) << c.name;
        EXPECT_EQ(in.delta, c.delta) << c.name;
        EXPECT_EQ(in.precise, c.precise) << c.name;
        EXPECT_EQ(in.position, over) << c.name;
    }
    // The last argument to wheelEvent marks the event as inverted, and fromWheel carries that into
    // `inverted`.
    EXPECT_TRUE(ScrollInput::fromWheel(wheelEvent(over, QPoint(1, 0), {}, Qt::ScrollUpdate, true)).inverted);
}

TEST(SpringMotion, QtsSpringStepsSwingLikeTheGivenSpring)
{
    // The damped spring's overshoot is exp(−ζπ / √(1 − ζ²)), reached at
    // response / (2√(1 − ζ²)); step Qt's way with the converted numbers (the
    // plain spring = ω²h, damping = 2ζωh overshot a fifth of that, late).
    for (SpringMotion::Shape shape : {SpringMotion::Shape{0.35, 0.75}, SpringMotion::Shape{0.3, 0.75},
                                      SpringMotion::Shape{0.35, 0.8}, SpringMotion::Shape{0.4, 0.85}}) {
        const auto qt = SpringMotion::qt(shape);
        double value = 0, velocity = 0, peak = 0, peakTime = 0;
        for (int step = 1; step <= 200; ++step) {
            // The velocity is stepped before the value, and the value uses the new velocity. After
            // 200 steps the value must be within 1e-3 of 1.
            velocity += qt.spring * (1 - value) - qt.damping * velocity;
            value += velocity * SpringMotion::qtStep;
            if (value > peak) {
                peak = value;
                peakTime = step * SpringMotion::qtStep;
            }
        }
        const double root = std::sqrt(1 - shape.dampingFraction * shape.dampingFraction);
        // For ζ = 0.75, root is √0.4375 ≈ 0.661. The overshoot is then exp(−0.75π / 0.661) ≈
        // 0.028, and with a response of 0.35 the peak comes at about 0.35 / 1.323 ≈ 0.265 s.
        EXPECT_NEAR(peak - 1, std::exp(-shape.dampingFraction * 3.141592653589793 / root), 0.003) << shape.response;
        EXPECT_NEAR(peakTime, shape.response / (2 * root), 0.017) << shape.response;
        EXPECT_NEAR(value, 1, 1e-3) << "settled";
    }
}

} // namespace
