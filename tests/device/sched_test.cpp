/*
 * Checks the Sched defaults (daily at 7:00, with interval fields 60, 9 and 18) and that hashing
 * agrees with equality.
 */
#include "device/sched.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(Sched, DefaultsAreADailySevenOClock)
{
    const Sched sched;
    EXPECT_EQ(sched, (Sched{"daily", 7, 0, 0, 60, 9, 18}));
}

TEST(Sched, EqualSchedulesHashEqually)
{
    std::unordered_set<Sched> all{Sched{}, Sched{}, Sched{"every"}};
    EXPECT_EQ(all.size(), 2u);
}

} // namespace
