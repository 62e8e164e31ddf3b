#include "views/visuals/framepacer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(FramePacer, HoldsAFrameThatCameSoonerThanARefreshForTheRest)
{
    struct Row {
        std::chrono::nanoseconds sinceLast;
        double refreshHz;
        std::chrono::nanoseconds hold;
    };
    const Row rows[] = {
        {10ms, 50, 10ms},  // a software renderer's fast frame
        {20ms, 50, 0ms},   // a slow frame goes at once
        {20ms, 100, 0ms},
        {5ms, 100, 5ms},
        {20ms, 0, 0ms},    // a screen that says no rate counts as 60 Hz
        {10ms, 0, std::chrono::nanoseconds(16'666'667) - 10ms},
        {10ms, 1e9, std::chrono::nanoseconds(16'666'667) - 10ms}, // nonsense too
        {-1ms, 50, 0ms},   // a clock that went back holds nothing
    };
    for (const Row &row : rows)
        EXPECT_NEAR(double(FramePacer::hold(row.sinceLast, row.refreshHz).count()), double(row.hold.count()), 2)
            << row.sinceLast.count() << " ns at " << row.refreshHz << " Hz";
}
