/*
 * Tests the static helpers RulesEditor offers over a Draft: the rule a new row starts with, the
 * limits on rules and schedules with their titles, the device chips and their toggling, and the
 * badges derived from a draft's rules. Each test works on a local draft that has a target and a
 * device list, without a store.
 */
#include "views/editors/ruleseditor.h"

#include <gtest/gtest.h>

namespace {

Draft withDevices(Target target, std::vector<std::string> devices)
{
    Draft d(target);
    d.devices = std::move(devices);
    return d;
}

// The new rule depends on the target and its devices: with no device, or with only the belt or the
// shoe, it starts with the action that has value 2, while the ring alone gets action 1 with
// argument 49. pomo starts with event 8.
TEST(RulesEditorNewRule, TakesTheFirstActionTheDevicesCanPerform)
{
    EXPECT_EQ(RulesEditor::newRule(withDevices(Target::ring, {})), (Rule2{1, 0, 0, 2, 1}));
    EXPECT_EQ(RulesEditor::newRule(withDevices(Target::ring, {"ring"})), (Rule2{1, 0, 0, 1, 49}));
    EXPECT_EQ(RulesEditor::newRule(withDevices(Target::belt, {"belt"})), (Rule2{1, 0, 0, 2, 1}));
    EXPECT_EQ(RulesEditor::newRule(withDevices(Target::shoe, {"shoe"})), (Rule2{1, 0, 0, 2, 1}));
    EXPECT_EQ(RulesEditor::newRule(withDevices(Target::pomo, {"ring"})), (Rule2{8, 0, 0, 1, 49}));
}

// Rules stop at 24: from 23 one more is added, and after that the add is refused. The title shows
// the stored count against the limit even above it, as in 30 / 24. Schedules stop at 7, and
// addEvery and addDaily append their default values.
TEST(RulesEditorLimits, AddUpToTheProgramLimitsAndCountWhatIsStored)
{
    Draft d = withDevices(Target::ring, {"ring"});
    d.rules2.assign(23, Rule2{1, 0, 0, 2, 1});
    EXPECT_TRUE(RulesEditor::addRule(d));
    EXPECT_EQ(d.rules2.size(), 24u);
    EXPECT_FALSE(RulesEditor::canAddRule(d));
    EXPECT_FALSE(RulesEditor::addRule(d));
    EXPECT_EQ(RulesEditor::rulesTitle(d), "決まり 24 / 24");
    d.rules2.assign(30, Rule2{});
    EXPECT_EQ(RulesEditor::rulesTitle(d), "決まり 30 / 24");

    d.schedules.assign(6, Sched{});
    EXPECT_TRUE(RulesEditor::addEvery(d));
    EXPECT_EQ(d.schedules.back(), (Sched{"every", 7, 0, 0, 60, 9, 18}));
    EXPECT_FALSE(RulesEditor::canAddSchedule(d));
    EXPECT_FALSE(RulesEditor::addDaily(d));
    EXPECT_EQ(RulesEditor::schedulesTitle(d), "予定 7 / 7");
    d.schedules.clear();
    EXPECT_TRUE(RulesEditor::addDaily(d));
    EXPECT_EQ(d.schedules.back(), (Sched{"daily", 7, 30, 0, 60, 9, 18}));
}

// The device list has ring twice. Chips list each device once, in the order shoe, ring, belt, with
// the listed ones marked. Toggling removes every ring, and toggling it back appends it after shoe.
TEST(RulesEditorChips, RemoveEveryOccurrenceAndAppendAtTheEnd)
{
    Draft d = withDevices(Target::ring, {"ring", "shoe", "ring"});
    const auto chips = RulesEditor::chips(d);
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0], (RulesEditor::Chip{"shoe", "VoZivuz", true}));
    EXPECT_EQ(chips[1], (RulesEditor::Chip{"ring", "ZiZuva", true}));
    EXPECT_EQ(chips[2], (RulesEditor::Chip{"belt", "DeDeza", false}));
    RulesEditor::toggleDevice(d, "ring");
    EXPECT_EQ(d.devices, (std::vector<std::string>{"shoe"}));
    RulesEditor::toggleDevice(d, "ring");
    EXPECT_EQ(d.devices, (std::vector<std::string>{"shoe", "ring"}));
}

// Rules with events 4 and 5 give one shared badge, and event 6 adds a second one. A draft whose
// rules give none has no badges.
TEST(RulesEditorBadges, NameEachCompanionAppOnce)
{
    Draft d = withDevices(Target::ring, {"ring"});
    EXPECT_TRUE(RulesEditor::requirementBadges(d).empty());
    d.rules2 = {{4, 0, 0, 2, 1}, {5, 0, 0, 2, 1}};
    EXPECT_EQ(RulesEditor::requirementBadges(d), (std::vector<std::string>{"要: 入退室"}));
    d.rules2.push_back({6, 0, 0, 2, 1});
    EXPECT_EQ(RulesEditor::requirementBadges(d), (std::vector<std::string>{"要: 入退室", "要: 温泉"}));
}

} // namespace
