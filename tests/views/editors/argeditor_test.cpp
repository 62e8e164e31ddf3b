/*
 * Tests ArgEditor's helpers for action arguments: functions that rewrite one field of a stored
 * argument and return the whole new value, the mapping from action number to editor kind, the
 * choice tables offered, the face count and the clamped stepper. The edit cases run through one
 * parameterized test, with each row naming the function, the stored argument, the new field value
 * and the expected result.
 */
#include "views/editors/argeditor.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using ArgEditor::stepped;

struct EditCase {
    std::string name;
    // One of the with-functions, which takes the stored argument and the new field value and
    // returns the rewritten argument.
    std::int64_t (*edit)(std::int64_t arg, std::int64_t value);
    std::int64_t arg;
    std::int64_t value;
    std::int64_t expected;
};

class ArgEdits : public testing::TestWithParam<EditCase> {};

TEST_P(ArgEdits, WriteTheWholeByteFromTheStoredOne)
{
    const EditCase &row = GetParam();
    EXPECT_EQ(row.edit(row.arg, row.value), row.expected);
}

// Worked rows: colour 3 on 49 keeps the low five bits, 17, and gives 3×32+17=113, while colour 0
// on 300 leaves only 300 & 31. A vibration count of 0 is raised to 1, so pattern 1 on 0 gives
// 32+1=33. Timer number 3 on 25 gives 2×64+25=153, and minutes 180 are stored as 63 in the low six
// bits, so 153 becomes 128+63=191.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ArgEdits,
    testing::Values(EditCase{"redOnTheDefaultLight", ArgEditor::withLightColour, 49, 3, 113},
                    EditCase{"steadyOnRed", ArgEditor::withLightPattern, 113, 0, 97},
                    EditCase{"untilTappedOnTheDefault", ArgEditor::withLightDuration, 49, 7, 55},
                    EditCase{"lightOnAnImportedByte", ArgEditor::withLightColour, 300, 0, 300 & 31},
                    EditCase{"longFromACountOfZeroWritesOne", ArgEditor::withVibPattern, 0, 1, 33},
                    EditCase{"countUp", ArgEditor::withVibCount, 1, 2, 2},
                    EditCase{"countBelowOneStaysOne", ArgEditor::withVibCount, 1, 0, 1},
                    EditCase{"countAboveThirtyOneStays", ArgEditor::withVibCount, 31, 32, 31},
                    EditCase{"timerThreeKeepsItsMinutes", ArgEditor::withTimerNumber, 25, 3, 153},
                    EditCase{"timerNumberWithoutMinutesSetsOne", ArgEditor::withTimerNumber, 0, 2, 65},
                    EditCase{"twoHours", ArgEditor::withTimerMinutes, 61, 120, 62},
                    EditCase{"minutesKeepTheNumber", ArgEditor::withTimerMinutes, 153, 180, 191}),
    CaseName{});

TEST(ArgEditorKinds, FollowTheAction)
{
    EXPECT_EQ(ArgEditor::kindName(ArgEditor::kindOf(1)), "light");
    EXPECT_EQ(ArgEditor::kindName(ArgEditor::kindOf(4)), "timerStart");
    EXPECT_EQ(ArgEditor::kindName(ArgEditor::kindOf(10)), "mode");
    // Zero, numbers past 10 and INT64_MIN map to no kind.
    for (const std::int64_t act : {std::int64_t{0}, std::int64_t{11}, std::int64_t{12}, INT64_MIN})
        EXPECT_EQ(ArgEditor::kindOf(act), ArgEditor::Kind::None) << act;
}

TEST(ArgEditorChoices, OfferTheTablesAndTheMissingTimerMinutes)
{
    EXPECT_EQ(ArgEditor::lightPatterns().at(2), (Choice{"呼吸", 2}));
    EXPECT_EQ(ArgEditor::lightDurations().at(1), (Choice{"2秒", 1}));
    EXPECT_EQ(ArgEditor::vibPatterns().at(0), (Choice{"短く", 0}));
    EXPECT_EQ(ArgEditor::timerStops(),
              (Choices{{"全部", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}}));

    // A stored minutes value of 25 lists 63 entries from 1 to 180 minutes, while 0 adds a 64th
    // entry "-" with value 0 for the unset case.
    const Choices withMinutes = ArgEditor::timerMinutes(25);
    ASSERT_EQ(withMinutes.size(), 63u);
    EXPECT_EQ(withMinutes.front(), (Choice{"1 分", 1}));
    EXPECT_EQ(withMinutes.back(), (Choice{"180 分", 180}));
    const Choices without = ArgEditor::timerMinutes(0);
    ASSERT_EQ(without.size(), 64u);
    EXPECT_EQ(without.back(), (Choice{"-", 0}));
}

TEST(ArgEditorChoices, OfferFiveFacesWhenARingIsChosen)
{
    EXPECT_EQ(ArgEditor::faceCount({"ring", "shoe"}), 5);
    EXPECT_EQ(ArgEditor::faceCount({"shoe", "belt"}), 9);
    EXPECT_EQ(ArgEditor::faceCount({}), 9);
}

TEST(ArgEditorSteppers, StayInTheirRangesAndBringStrayValuesBack)
{
    EXPECT_EQ(stepped(3, +1, 1, 8), 4);
    EXPECT_EQ(stepped(8, +1, 1, 8), 8);
    EXPECT_EQ(stepped(1, -1, 1, 8), 1);
    EXPECT_EQ(stepped(15, +1, 0, 15), 15);
    EXPECT_EQ(stepped(0, -1, 0, 15), 0);
    EXPECT_EQ(stepped(12, -1, 1, 8), 8);
    // Stepping clamps without overflow: INT64_MAX plus one still yields the top of the range, and
    // a stray value such as 12 in 1..8 comes back to the nearest end.
    EXPECT_EQ(stepped(INT64_MAX, +1, 1, 8), 8);
    EXPECT_EQ(stepped(INT64_MIN, -1, 0, 15), 0);
}

} // namespace
