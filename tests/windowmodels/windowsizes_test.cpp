// The main window's first and least sizes on screens of every size.

#include "app/window/windowsizes.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSizes, FitTheScreensAvailableArea)
{
    struct Row {
        const char *screen;
        QSize available, first, minimum;
    };
    const Row rows[] = {
        {"large", {1920, 1168}, {1280, 900}, {1040, 780}},
        {"1366 by 768 with a panel", {1366, 736}, {1280, 736}, {1040, 736}},
        {"narrow and short", {1024, 700}, {1024, 700}, {1024, 700}},
        {"exactly the first size", {1280, 900}, {1280, 900}, {1040, 780}},
        {"no screen known", {}, {1280, 900}, {1040, 780}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.screen);
        EXPECT_EQ(WindowFit::first(row.available), row.first);
        EXPECT_EQ(WindowFit::minimum(row.available), row.minimum);
    }
}

TEST(WindowSizes, TheOffscreenPlatformsStandInScreenLimitsNothing)
{
    // The test runs on the offscreen platform: its 800 by 600 screen is no one's.
    WindowSizes sizes;
    EXPECT_EQ(sizes.first(), QSize(1280, 900));
    EXPECT_EQ(sizes.minimum(), QSize(1040, 780));
    EXPECT_EQ(sizes.content(), QSize(1040, 780));
}

} // namespace
