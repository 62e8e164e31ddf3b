/*
 * Tests the static SchedRow helpers directly on Draft values, with no store. They check how
 * removing a schedule renumbers the rules that point at schedules, how the minute and interval
 * pickers merge a stored value into their fixed lists, and how toggling days or switching a
 * schedule's kind changes only the intended field.
 */
#include "views/editors/schedrow.h"

#include "casename.h"

#include <gtest/gtest.h>

namespace {

// Collects each rule's evArg in order, so the whole renumbering can be compared in one assertion.
std::vector<std::int64_t> evArgs(const Draft &d)
{
    std::vector<std::int64_t> out;
    for (const Rule2 &rule : d.rules2)
        out.push_back(rule.evArg);
    return out;
}

std::vector<std::string> texts(const Choices &choices)
{
    std::vector<std::string> out;
    for (const Choice &choice : choices)
        out.push_back(choice.text);
    return out;
}

// One removal case: how many blank schedules to create, which index to remove, the rules before
// removal, and the evArgs expected after it.
struct RemoveCase {
    std::string name;
    std::size_t schedules;
    std::int64_t removed; //!< index
    std::vector<Rule2> rules;
    std::vector<std::int64_t> expected;
};

class SchedRowRemove : public testing::TestWithParam<RemoveCase> {};

TEST_P(SchedRowRemove, RenumbersTheScheduleRules)
{
    const RemoveCase &row = GetParam();
    Draft d(Target::ring);
    d.schedules.assign(row.schedules, Sched{});
    d.rules2 = row.rules;
    ASSERT_TRUE(SchedRow::remove(d, row.removed));
    EXPECT_EQ(d.schedules.size(), row.schedules - 1);
    EXPECT_EQ(evArgs(d), row.expected);
}

// The expected values treat evArg as counting schedules from one. In middleOfThree, removing index
// 1 turns 2 into 0 and 3 into 2, leaves 0 and 1, and leaves the rule led by 9 at 2. In theOnlyOne,
// 1 becomes 0 and 5 drops to 4, while the rule led by 13 keeps 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, SchedRowRemove,
    testing::Values(
        RemoveCase{"middleOfThree", 3, 1,
                   {{12, 0, 0, 2, 1}, {12, 1, 0, 2, 1}, {12, 2, 0, 2, 1}, {12, 3, 0, 2, 1}, {9, 2, 0, 2, 1}},
                   {0, 1, 0, 2, 2}},
        RemoveCase{"theOnlyOne", 1, 0, {{12, 1, 0, 2, 1}, {12, 5, 0, 2, 1}, {13, 5, 0, 2, 1}}, {0, 4, 5}}),
    CaseName{});

// Indices past the end (1 of one schedule) and negative indices return false and leave the whole
// draft, rules included, equal to its copy.
TEST(SchedRowRemoveMissing, ChangesNothing)
{
    Draft d(Target::ring);
    d.schedules = {Sched{}};
    d.rules2 = {{12, 1, 0, 2, 1}};
    const Draft before = d;
    EXPECT_FALSE(SchedRow::remove(d, 1));
    EXPECT_FALSE(SchedRow::remove(d, -1));
    EXPECT_EQ(d, before);
}

TEST(SchedRowChoices, AddTheStoredValueInOrder)
{
    // Stored minute 7 is not on the five-minute grid, so it is inserted in sorted order, giving 13
    // entries. A stored 30 is already listed, so the list stays at 12.
    EXPECT_EQ(texts(SchedRow::minuteChoices(7)),
              (std::vector<std::string>{"00", "05", "07", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55"}));
    EXPECT_EQ(SchedRow::minuteChoices(30).size(), 12u);
    // Likewise, interval 25 is slotted between 20 and 30, while 60 is already present and the list
    // keeps 11 entries.
    EXPECT_EQ(texts(SchedRow::intervalChoices(25)),
              (std::vector<std::string>{"5 分", "10 分", "15 分", "20 分", "25 分", "30 分", "45 分", "60 分",
                                        "90 分", "120 分", "180 分", "240 分"}));
    EXPECT_EQ(SchedRow::intervalChoices(60).size(), 11u);
    // Index 9 holds hour 9, so the window hours start at 0.
    EXPECT_EQ(SchedRow::windowHours().at(9), (Choice{"9 時", 9}));
}

// Days form a bit set: toggling day 1 sets bit 1 (days = 2) and toggling it again clears it. Day 7
// is refused. Switching kind keeps every other field, hours, minutes and window alike.
TEST(SchedRowEdits, ToggleADayAndKeepTheOtherKindsFields)
{
    Draft d(Target::ring);
    d.schedules = {Sched{"daily", 7, 30, 0, 60, 9, 18}};
    ASSERT_TRUE(SchedRow::toggleDay(d, 0, 1));
    EXPECT_EQ(d.schedules[0].days, 2);
    EXPECT_TRUE(SchedRow::view(d, 0).dayOn[1]);
    ASSERT_TRUE(SchedRow::toggleDay(d, 0, 1));
    EXPECT_EQ(d.schedules[0].days, 0);
    EXPECT_FALSE(SchedRow::toggleDay(d, 0, 7));

    ASSERT_TRUE(SchedRow::setKind(d, 0, SchedKind::every));
    EXPECT_EQ(d.schedules[0], (Sched{"every", 7, 30, 0, 60, 9, 18}));
    EXPECT_FALSE(SchedRow::view(d, 0).daily);
    ASSERT_TRUE(SchedRow::setKind(d, 0, SchedKind::daily));
    EXPECT_EQ(d.schedules[0], (Sched{"daily", 7, 30, 0, 60, 9, 18}));

    // A kind string that is neither "daily" nor "every" is viewed as not daily.
    d.schedules[0].kind = "weekly";
    EXPECT_FALSE(SchedRow::view(d, 0).daily);
}

} // namespace
