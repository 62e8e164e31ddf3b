/*
 * Tests RuleRow, which turns one rule of a draft into the view of an editor row (event and action
 * menus, condition text, argument pickers, device marks and the outline flag) and applies that
 * row's edits back to the draft. A draft is built from a target, a device list, Rule2 values and
 * optional schedules. Each view is built with the devices Qm::allowed returns for that draft's
 * list. The edit functions return false and leave the draft as it was when the index is out of
 * range.
 */
#include "views/editors/rulerow.h"

#include "device/qmproblems.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Reduces a menu to its values, so a test can compare the order of the entries.
std::vector<std::int64_t> values(const Choices &choices)
{
    std::vector<std::int64_t> out;
    for (const Choice &choice : choices)
        out.push_back(choice.value);
    return out;
}

Draft draft(Target target, std::vector<std::string> devices, std::vector<Rule2> rules,
            std::vector<Sched> schedules = {})
{
    Draft d(target);
    d.devices = std::move(devices);
    d.rules2 = std::move(rules);
    d.schedules = std::move(schedules);
    return d;
}

// The allowed set is computed from the draft's own device list, so changing the devices changes
// the menus and marks a row gets.
RuleRow::View rowOf(const Draft &d, std::size_t i = 0) { return RuleRow::view(d, i, Qm::allowed(d.devices)); }

// The pomo menu holds its own events, and the rule's current event 2 appears among them. Once 11
// is chosen, 2 is no longer offered, so it was listed only because it was current.
TEST(RuleRowMenus, PomoListsItsEventsAndTheCurrentOne)
{
    Draft d = draft(Target::pomo, {"ring"}, {{2, 0, 0, 1, 49}});
    EXPECT_EQ(values(rowOf(d).events), (std::vector<std::int64_t>{1, 11, 2, 8}));
    ASSERT_TRUE(RuleRow::chooseEvent(d, 0, 11));
    EXPECT_EQ(values(rowOf(d).events), (std::vector<std::int64_t>{1, 11, 8}));

    Draft shoe = draft(Target::shoe, {"shoe"}, {{1, 0, 0, 2, 1}});
    EXPECT_EQ(rowOf(shoe).events.size(), 19u);
}

// Values that no table knows are kept and appended as their decimal text. The condition 7 is shown
// as "7", and no argument editor is offered.
TEST(RuleRowMenus, KeepValuesOutsideTheTablesAsTheyAre)
{
    const Draft d = draft(Target::ring, {"ring"}, {{99, 0, 7, 42, 300}});
    const RuleRow::View row = rowOf(d);
    EXPECT_EQ(row.events.back(), (Choice{"99", 99}));
    EXPECT_EQ(row.actions.back(), (Choice{"42", 42}));
    EXPECT_EQ(row.condText, "7");
    EXPECT_EQ(row.argKind, ArgEditor::Kind::None);
    EXPECT_TRUE(row.outlined);
    EXPECT_EQ(row.rule, d.rules2[0]);
}

// Only the ring is listed, so action 5 is offered and 9 is not, and the row is outlined. Adding
// the belt clears the outline, while the mark list stays the same.
TEST(RuleRowMenus, OfferTheActionsSomeDeviceCanPerformAndTheCurrentOne)
{
    const Draft ringOnly = draft(Target::ring, {"ring"}, {{1, 0, 0, 5, 1}});
    const RuleRow::View row = rowOf(ringOnly);
    const auto acts = values(row.actions);
    EXPECT_NE(std::find(acts.begin(), acts.end(), 5), acts.end());
    EXPECT_EQ(std::find(acts.begin(), acts.end(), 9), acts.end());
    EXPECT_TRUE(row.outlined);
    EXPECT_EQ(row.marks, (std::vector<std::string>{"ZiZuva"}));

    const Draft ringAndBelt = draft(Target::ring, {"ring", "belt"}, {{1, 0, 0, 5, 1}});
    EXPECT_FALSE(rowOf(ringAndBelt).outlined);
    EXPECT_EQ(rowOf(ringAndBelt).marks, (std::vector<std::string>{"ZiZuva"}));
}

// A device that Qm does not know is marked on every action, and listing it twice gives only one
// mark. With no devices at all, the row is outlined and has no marks.
TEST(RuleRowMarks, NameUnknownDevicesForEveryAction)
{
    const Draft d = draft(Target::ring, {"ring", "watch", "watch"}, {{1, 0, 0, 4, 25}, {1, 0, 0, 3, 254}});
    EXPECT_EQ(rowOf(d, 0).marks, (std::vector<std::string>{"watch"}));
    EXPECT_EQ(rowOf(d, 1).marks, (std::vector<std::string>{"watch"}));
    const Draft none = draft(Target::ring, {}, {{1, 0, 0, 2, 1}});
    EXPECT_TRUE(rowOf(none).outlined);
    EXPECT_TRUE(rowOf(none).marks.empty());
}

// Choosing an event resets only evArg, to a value that depends on the event: 14 gives 5, 13 gives
// 4 and 8 gives 0. Choosing an action resets only arg: 2 gives 1 and 1 gives 49. All other fields
// are kept.
TEST(RuleRowResets, EventResetsItsArgumentAndActionItsByte)
{
    Draft d = draft(Target::ring, {"ring"}, {{8, 3, 2, 1, 113}});
    ASSERT_TRUE(RuleRow::chooseEvent(d, 0, 14));
    EXPECT_EQ(d.rules2[0], (Rule2{14, 5, 2, 1, 113}));
    ASSERT_TRUE(RuleRow::chooseEvent(d, 0, 13));
    EXPECT_EQ(d.rules2[0].evArg, 4);
    ASSERT_TRUE(RuleRow::chooseEvent(d, 0, 8));
    EXPECT_EQ(d.rules2[0].evArg, 0);
    ASSERT_TRUE(RuleRow::chooseAction(d, 0, 2));
    EXPECT_EQ(d.rules2[0], (Rule2{8, 0, 2, 2, 1}));
    ASSERT_TRUE(RuleRow::chooseAction(d, 0, 1));
    EXPECT_EQ(d.rules2[0].arg, 49);
}

// Indexes 1, -1 and 5 name no rule in this one-rule draft, and the draft must stay equal to its
// copy.
TEST(RuleRowResets, EditsOfAMissingRuleChangeNothing)
{
    Draft d = draft(Target::ring, {"ring"}, {{1, 0, 0, 1, 49}});
    const Draft before = d;
    EXPECT_FALSE(RuleRow::chooseEvent(d, 1, 2));
    EXPECT_FALSE(RuleRow::chooseAction(d, -1, 2));
    EXPECT_FALSE(RuleRow::setCond(d, 5, 1));
    EXPECT_FALSE(RuleRow::remove(d, 1));
    EXPECT_EQ(d, before);
}

struct EvArgCase {
    std::string name;
    Rule2 rule;
    std::string kind;
    std::vector<std::string> texts;
};

class RuleRowEvArg : public testing::TestWithParam<EvArgCase> {};

TEST_P(RuleRowEvArg, ListsTheEntriesOfTheEvent)
{
    // Two schedules, one daily at 7:30 and one every 45 minutes, so the schedule picker has
    // entries to list.
    const Draft d = draft(Target::ring, {"ring"}, {GetParam().rule},
                          {Sched{"daily", 7, 30}, Sched{"every", 7, 0, 0, 45}});
    const RuleRow::EvArgPicker picker = rowOf(d).evArg;
    EXPECT_EQ(picker.kind, GetParam().kind);
    std::vector<std::string> texts;
    for (const Choice &choice : picker.choices)
        texts.push_back(choice.text);
    EXPECT_EQ(texts, GetParam().texts);
}

// The schedule picker starts with "どれでも" and then lists the schedules numbered from 1; an evArg of
// 3, past the list, adds a bare "3". For still and steps, an evArg of 0 adds one more entry after
// the fixed list. A tap event has no picker kind and no entries.
INSTANTIATE_TEST_SUITE_P(
    Events, RuleRowEvArg,
    testing::Values(
        EvArgCase{"schedules", {12, 1, 0, 1, 49}, "schedule", {"どれでも", "1 · 7:30", "2 · 45 分ごと"}},
        EvArgCase{"scheduleBeyondTheList", {12, 3, 0, 1, 49}, "schedule", {"どれでも", "1 · 7:30", "2 · 45 分ごと", "3"}},
        EvArgCase{"friends", {8, 0, 0, 1, 49}, "friend",
                  {"だれでも", "友だち 1", "友だち 2", "友だち 3", "友だち 4", "友だち 5", "友だち 6", "友だち 7"}},
        EvArgCase{"timers", {9, 0, 0, 1, 49}, "timer", {"どれでも", "1", "2", "3", "4"}},
        EvArgCase{"stillIndexed", {13, 4, 0, 1, 49}, "still",
                  {"15 分", "30 分", "45 分", "60 分", "90 分", "120 分", "180 分"}},
        EvArgCase{"stillZeroGetsItsEntry", {13, 0, 0, 1, 49}, "still",
                  {"15 分", "30 分", "45 分", "60 分", "90 分", "120 分", "180 分", "60 分"}},
        EvArgCase{"stepsZeroGetsItsEntry", {14, 0, 0, 1, 49}, "steps",
                  {"1000 歩", "3000 歩", "5000 歩", "8000 歩", "10000 歩", "15000 歩", "20000 歩", "10000 歩"}},
        EvArgCase{"tapHasNone", {1, 0, 0, 1, 49}, "", {}}),
    CaseName{});

// The stored argument byte is read into the light, vibration and timer editors. The expected
// values are those the Qm types give for these bytes.
TEST(RuleRowArgs, ReadTheStoredByteForTheEditor)
{
    const Draft d = draft(Target::ring, {"ring"}, {{1, 0, 0, 1, 49}, {1, 0, 0, 2, 0}, {1, 0, 0, 4, 0}});
    EXPECT_EQ(rowOf(d, 0).light, (Qm::LightArg{1, 2, 1}));
    EXPECT_EQ(rowOf(d, 1).vib, (Qm::VibArg{0, 1}));
    EXPECT_EQ(rowOf(d, 2).timerMinutes.back(), (Choice{"-", 0}));
    EXPECT_EQ(rowOf(d, 0).faceCount, 5);
}

// Removing the first rule moves the rule with event 11 to index 0, and it shows the 1-based number
// 1.
TEST(RuleRowRemove, MovesTheLaterRulesUp)
{
    Draft d = draft(Target::ring, {"ring"}, {{1, 0, 0, 1, 49}, {11, 0, 0, 2, 1}, {19, 0, 0, 2, 3}});
    ASSERT_TRUE(RuleRow::remove(d, 0));
    ASSERT_EQ(d.rules2.size(), 2u);
    EXPECT_EQ(rowOf(d, 0).number, 1);
    EXPECT_EQ(rowOf(d, 0).rule.ev, 11);
}

} // namespace
