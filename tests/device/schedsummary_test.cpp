/*
 * Tests Qm::summary. A daily schedule shows h:mm with the minutes padded to two digits, and any
 * other kind shows its interval in minutes. Extreme imported values are printed in full, without
 * wrapping.
 */
#include "device/schedsummary.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct SummaryCase {
    std::string name;
    Sched sched;
    std::string expected;
};

class SchedSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(SchedSummary, IsTheTimeOrTheInterval)
{
    EXPECT_EQ(Qm::summary(GetParam().sched), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, SchedSummary,
    testing::Values(SummaryCase{"dailyHalfPast", Sched{"daily", 7, 30}, "7:30"},
                    SummaryCase{"dailyPastMidnight", Sched{"daily", 0, 5}, "0:05"},
                    SummaryCase{"dailyNoon", Sched{"daily", 12, 5}, "12:05"},
                    SummaryCase{"every", Sched{"every", 7, 0, 0, 45}, "45 分ごと"},
                    SummaryCase{"unknownKindByInterval", Sched{"weekly", 7, 0, 0, 90}, "90 分ごと"},
                    SummaryCase{"importedExtremes", Sched{"daily", INT64_MIN, INT64_MAX},
                                "-9223372036854775808:9223372036854775807"}),
    CaseName{});

} // namespace
