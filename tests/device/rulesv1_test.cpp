/*
 * Tests the check and the conversion for version 1 rules, each a list that must hold exactly
 * event, action and value. The check reports every fault of a rule rather than stopping at the
 * first. Conversion keeps the event and action, packs the value into the version 2 argument byte,
 * and drops the rules it cannot convert.
 */
#include "device/rulesv1.h"

#include "casename.h"

#include <gtest/gtest.h>

namespace {

using Rules = std::vector<RulesV1::Rule>;
using Texts = std::vector<std::string>;

TEST(RulesV1Problems, NameEachFaultyRule)
{
    EXPECT_TRUE(RulesV1::problems({}).empty());
    // Event 10, a negative e-paper value, timer 240 and sound 8 all pass.
    EXPECT_TRUE(RulesV1::problems({{1, 1, 0x11}, {10, 2, 5}, {5, 3, -7}, {2, 4, 240}, {3, 5, 8}}).empty());
    EXPECT_EQ(RulesV1::problems({{1, 2, 9}}), (Texts{"決まり 1: 震える回数は 1〜5"}));
    EXPECT_EQ(RulesV1::problems({{12, 9, 0}}), (Texts{"決まり 1: 非対応の出来事 12", "決まり 1: 非対応の動作 9"}));
    EXPECT_EQ(RulesV1::problems({{1, 2}, {1, 2, 3, 4}, {}}),
              (Texts{"決まり 1: [出来事, 動作, 値] の 3 つではありません",
                     "決まり 2: [出来事, 動作, 値] の 3 つではありません",
                     "決まり 3: [出来事, 動作, 値] の 3 つではありません"}));
    // Event 0 is reported, and the vibration count is still checked.
    EXPECT_EQ(RulesV1::problems({{0, 2, 0}}), (Texts{"決まり 1: 非対応の出来事 0", "決まり 1: 震える回数は 1〜5"}));
}

TEST(RulesV1Problems, TestTheValueOfEachAction)
{
    // -1 (what the lenient reader makes of a value that is no number) is no light,
    // although its low four bits would pass as seconds.
    EXPECT_EQ(RulesV1::problems({{1, 1, 96}, {1, 1, 32}, {1, 1, 95}, {1, 1, -1}}),
              (Texts{"決まり 1: 光の色か秒が範囲外", "決まり 2: 光の色か秒が範囲外", "決まり 4: 光の色か秒が範囲外"}));
    EXPECT_EQ(RulesV1::problems({{1, 2, 0}, {1, 2, 6}}),
              (Texts{"決まり 1: 震える回数は 1〜5", "決まり 2: 震える回数は 1〜5"}));
    EXPECT_EQ(RulesV1::problems({{1, 4, 0}, {1, 4, 241}}),
              (Texts{"決まり 1: タイマーは 1〜240 分", "決まり 2: タイマーは 1〜240 分"}));
    EXPECT_EQ(RulesV1::problems({{1, 5, 0}, {1, 5, 9}}), (Texts{"決まり 1: 音は 1〜8", "決まり 2: 音は 1〜8"}));
}

struct MigrationCase {
    std::string name;
    RulesV1::Rule rule;
    std::int64_t arg;
    friend void PrintTo(const MigrationCase &row, std::ostream *os) { *os << row.name; }
};

class RulesV1ToV2 : public testing::TestWithParam<MigrationCase> {};

TEST_P(RulesV1ToV2, PacksTheArgumentByte)
{
    const MigrationCase &row = GetParam();
    // Each converted rule gets event argument 0 and condition 0.
    EXPECT_EQ(RulesV1::toV2({row.rule}), (std::vector<Rule2>{{row.rule[0], 0, 0, row.rule[1], row.arg}}));
}

// A light value holds the colour above its low four bits and the seconds in them, and the result
// is colour × 32 plus a seconds code. For example, 36 = 0x24 gives colour 2 and 4 s raised to 5 s,
// so 2 × 32 + 3 = 67. Timer minutes go to the nearest of 60, 90, 120 and 180 as 60–63, with ties
// going down: 75 stays at 60 and 76 goes to 61.
INSTANTIATE_TEST_SUITE_P(
    Cases, RulesV1ToV2,
    testing::Values(
        MigrationCase{"lightFourSecondsBecomeFive", {1, 1, 36}, 67},
        MigrationCase{"lightZeroSecondsCountAsOne", {1, 1, 0x10}, 32},
        MigrationCase{"lightThreeSeconds", {1, 1, 3}, 2},
        MigrationCase{"lightSevenSeconds", {1, 1, 7}, 3},
        MigrationCase{"lightEightSecondsBecomeTen", {1, 1, 0x48}, 4 * 32 + 4},
        MigrationCase{"lightFifteenSeconds", {1, 1, 0x1F}, 32 + 4},
        MigrationCase{"lightColourFiveIsTheRainbow", {1, 1, 0x52}, 7 * 32 + 1},
        MigrationCase{"lightColourSixOrMoreIsBlue", {1, 1, 0x61}, 4 * 32},
        MigrationCase{"lightHugeColour", {1, 1, 1000001}, 4 * 32},
        MigrationCase{"lightNegativeIsColourZero", {1, 1, -1}, 4},
        MigrationCase{"vibrationBelowTwo", {2, 2, -5}, 1},
        MigrationCase{"vibrationNine", {2, 2, 9}, 9},
        MigrationCase{"vibrationAbove31", {2, 2, 32}, 31},
        MigrationCase{"epaperNextFace", {3, 3, 77}, 254},
        MigrationCase{"timerBelowOne", {4, 4, 0}, 1},
        MigrationCase{"timerSixty", {4, 4, 60}, 60},
        MigrationCase{"timer75", {4, 4, 75}, 60},
        MigrationCase{"timer76", {4, 4, 76}, 61},
        MigrationCase{"timer105", {4, 4, 105}, 61},
        MigrationCase{"timer106", {4, 4, 106}, 62},
        MigrationCase{"timer150", {4, 4, 150}, 62},
        MigrationCase{"timer151", {4, 4, 151}, 63},
        MigrationCase{"soundBelowTwo", {5, 5, 0}, 1},
        MigrationCase{"soundFive", {5, 5, 5}, 5},
        MigrationCase{"soundAboveEight", {5, 5, 80}, 8}),
    CaseName());

TEST(RulesV1Migration, DropsWhatItCannotConvert)
{
    // Event 11, actions 6 and 0, event 0 and lists of the wrong length are all dropped.
    EXPECT_EQ(RulesV1::toV2({{1, 4, 100}, {11, 1, 1}, {1, 6, 1}, {1, 2}, {0, 2, 1}, {1, 0, 1}, {1, 2, 3, 4}}),
              (std::vector<Rule2>{{1, 0, 0, 4, 61}}));
    EXPECT_TRUE(RulesV1::toV2({}).empty());
}

} // namespace
