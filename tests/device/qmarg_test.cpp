/*
 * Checks the action argument byte: Qm::defaultArg gives each action's starting value, and
 * LightArg, VibArg and TimerArg each split the same byte into fields with read and join them again
 * with pack. Only the low eight bits of an argument count, and reading then packing returns the
 * byte, except where VibArg lifts a zero count to one.
 */
#include "device/qmarg.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(QmDefaultArg, GivesEachActionItsStartingByte)
{
    const std::int64_t expected[] = {0, 49, 1, 254, 25, 1, 0, 2, 0, 0, 2, 0, 0};
    for (std::int64_t act = 0; act <= 12; ++act)
        EXPECT_EQ(Qm::defaultArg(act), expected[act]) << "action " << act;
    // Actions outside 0..12, whether negative or huge, get 0.
    EXPECT_EQ(Qm::defaultArg(-1), 0);
    EXPECT_EQ(Qm::defaultArg(INT64_MAX), 0);
}

struct ArgCase {
    std::string name;
    std::int64_t arg;
    Qm::LightArg light;
    Qm::VibArg vib;
    Qm::TimerArg timer;
};

class QmArgRead : public testing::TestWithParam<ArgCase> {};

TEST_P(QmArgRead, SplitsTheByteIntoItsFields)
{
    const ArgCase &row = GetParam();
    EXPECT_EQ(Qm::LightArg::read(row.arg), row.light);
    EXPECT_EQ(Qm::VibArg::read(row.arg), row.vib);
    EXPECT_EQ(Qm::TimerArg::read(row.arg), row.timer);
}

// Worked from 49 (0b00110001): LightArg takes bits 5-7, 3-4 and 0-2 as 1, 2, 1; VibArg takes bits
// 5-7 and 0-4 as 1, 17; TimerArg takes the top two bits plus one as 1 and maps the low six bits
// through the timer choices, so 61 reads as 90 minutes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, QmArgRead,
    testing::Values(ArgCase{"zero", 0, {0, 0, 0}, {0, 1}, {1, 0}},
                    ArgCase{"one", 1, {0, 0, 1}, {0, 1}, {1, 1}},
                    ArgCase{"defaultLight", 49, {1, 2, 1}, {1, 17}, {1, 49}},
                    ArgCase{"defaultTimer", 25, {0, 3, 1}, {0, 25}, {1, 25}},
                    ArgCase{"ninetyMinutes", 61, {1, 3, 5}, {1, 29}, {1, 90}},
                    ArgCase{"allOnes", 255, {7, 3, 7}, {7, 31}, {4, 180}},
                    ArgCase{"timerThreeNoMinutes", 128, {4, 0, 0}, {4, 1}, {3, 0}},
                    // Imports can store any integer: only the low eight bits count.
                    ArgCase{"aboveAByte", 256 + 49, {1, 2, 1}, {1, 17}, {1, 49}},
                    ArgCase{"negative", -1, {7, 3, 7}, {7, 31}, {4, 180}}),
    CaseName{});

TEST(QmArgPack, WritesTheFieldsBackMaskedToTheirWidths)
{
    EXPECT_EQ((Qm::LightArg{3, 2, 1}.pack()), 113);
    EXPECT_EQ((Qm::LightArg{3, 0, 1}.pack()), 97);
    EXPECT_EQ((Qm::LightArg{1, 2, 7}.pack()), 55);
    EXPECT_EQ((Qm::LightArg{9, 5, 8}.pack()), 1 * 32 + 1 * 8 + 0);
    EXPECT_EQ((Qm::VibArg{1, 1}.pack()), 33);
    EXPECT_EQ((Qm::VibArg{7, 31}.pack()), 255);
    EXPECT_EQ((Qm::VibArg{8, 32}.pack()), 0);
    EXPECT_EQ((Qm::TimerArg{3, 25}.pack()), 153);
    EXPECT_EQ((Qm::TimerArg{2, 1}.pack()), 65);
    // 120 minutes is stored as timer code 62, and a first field of 1 is written as 0 in the top
    // two bits.
    EXPECT_EQ((Qm::TimerArg{1, 120}.pack()), 62);
}

TEST(QmArgPack, ReadingWhatWasPackedGivesTheSameFields)
{
    for (std::int64_t arg = 0; arg < 256; ++arg) {
        EXPECT_EQ(Qm::LightArg::read(arg).pack(), arg);
        EXPECT_EQ(Qm::TimerArg::read(arg).pack(), arg);
        // A count field of 0 comes back as 1.
        EXPECT_EQ(Qm::VibArg::read(arg).pack(), (arg & 31) == 0 ? arg + 1 : arg);
    }
}

} // namespace
