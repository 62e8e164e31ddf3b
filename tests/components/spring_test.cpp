// The views' named springs as they run them: easing curves over their settle times.

#include "views/components/spring.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(StandardSpring, SettlesOnTargetWithASmallOvershootAndItsCurveFollowsIt)
{
    const double settle = Spring::settleSeconds(Spring::standard);
    EXPECT_NEAR(settle, 0.707, 0.001); // response 0.5 s, damping fraction 0.85
    EXPECT_EQ(Spring::settleMilliseconds(Spring::standard), 707);
    EXPECT_NEAR(Spring::position(Spring::standard, settle), 1, 1e-3);
    double peak = 0;
    for (double t = 0; t < settle; t += 0.001)
        peak = std::max(peak, Spring::position(Spring::standard, t));
    EXPECT_GT(peak, 1.0);   // damping 0.85 overshoots ...
    EXPECT_LT(peak, 1.01);  // ... by less than the carousel's 0.82

    const QEasingCurve curve = Spring::curve(Spring::standard);
    EXPECT_EQ(curve.type(), QEasingCurve::Custom);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(0), 0);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
    for (const double progress : {0.1, 0.25, 0.5, 0.9})
        EXPECT_NEAR(curve.valueForProgress(progress), Spring::position(Spring::standard, progress * settle), 1e-9);
    // The carousel's spring has a curve of its own.
    EXPECT_NE(Spring::curve(Spring::carousel).valueForProgress(0.25), curve.valueForProgress(0.25));
}

TEST(StatusSpring, IsTheActionBarsOwnCurve)
{
    const double settle = Spring::settleSeconds(Spring::status);
    EXPECT_NEAR(settle, 0.590, 0.001); // response 0.4 s, damping fraction 0.8
    EXPECT_EQ(Spring::settleMilliseconds(Spring::status), 590);
    const QEasingCurve curve = Spring::curve(Spring::status);
    EXPECT_EQ(curve.type(), QEasingCurve::Custom);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
    for (const double progress : {0.1, 0.25, 0.5, 0.9})
        EXPECT_NEAR(curve.valueForProgress(progress), Spring::position(Spring::status, progress * settle), 1e-9);
    EXPECT_NE(curve.valueForProgress(0.25), Spring::curve(Spring::standard).valueForProgress(0.25));
}
