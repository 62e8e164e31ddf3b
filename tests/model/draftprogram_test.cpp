/*
 * Checks that programOf copies a draft's rules2 and schedules into a Program whose ver is the low
 * byte of the version (0x1203 gives 3), and that programBytes gives nothing once the Qm codec
 * refuses a rule.
 */
#include "model/draftprogram.h"

#include <gtest/gtest.h>

namespace {

TEST(DraftProgram, CarriesTheRulesSchedulesAndTheLowByteOfTheVersion)
{
    Draft d(Target::ring);
    d.version = 0x1203;
    d.rules2 = {{1, 0, 0, 1, 49}};
    d.schedules = {Sched{"daily", 7, 30}};
    const Program program = programOf(d);
    EXPECT_EQ(program.ver, 3);
    EXPECT_FALSE(program.clock);
    EXPECT_FALSE(program.quiet);
    EXPECT_EQ(program.rules, d.rules2);
    EXPECT_EQ(program.schedules, d.schedules);
    ASSERT_TRUE(programBytes(d));
    EXPECT_EQ(Qm::decode(*programBytes(d)).rules, d.rules2);
}

TEST(DraftProgram, GivesNoBytesWhenTheCodecRefuses)
{
    Draft d(Target::ring);
    EXPECT_EQ(programBytes(d), (Qm::Bytes{0x02, 0x01, 0x00, 0x00, 0x5e, 0x98}));
    d.rules2 = {{99, 0, 0, 1, 49}};
    EXPECT_FALSE(programBytes(d));
}

} // namespace
