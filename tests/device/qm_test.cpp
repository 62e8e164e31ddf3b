/*
 * Checks the static device tables in Qm against the qmos device code they mirror: the event and
 * action menus, device models looked up by key, the step, stillness, timer and light number
 * tables, which capability each action needs, and which phone app goes with an event. Each test
 * compares the composer side with the qmos functions or arrays directly, so a change on only one
 * side shows up here.
 */
#include "device/qm.h"

#include "qmos/pack.h"
#include "qmos/tables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(QmTables, MenusListEveryEventAndActionOnce)
{
    // Sets drop repeats, so a size of 19 with smallest 1 and largest 19 means the numbers are
    // exactly 1..19 with none skipped; the same reasoning gives 1..11 for actions.
    std::set<std::int64_t> events, acts;
    for (const auto &[number, name] : Qm::events)
        events.insert(number);
    for (const auto &[number, name] : Qm::acts)
        acts.insert(number);
    EXPECT_EQ(events.size(), 19u);
    EXPECT_EQ(*events.begin(), 1);
    EXPECT_EQ(*events.rbegin(), 19);
    EXPECT_EQ(acts.size(), 11u);
    EXPECT_EQ(*acts.begin(), 1);
    EXPECT_EQ(*acts.rbegin(), 11);
    EXPECT_EQ(Qm::events[8], (Qm::Named{8, "Pomo のメッセージ"}));
    EXPECT_EQ(Qm::acts[5], (Qm::Named{5, "音"}));
}

TEST(QmTables, DevicesMatchTheDeviceProfiles)
{
    for (const auto &[key, model] : Qm::devices()) {
        const qm_profile_t *profile = qm_profile(static_cast<std::uint32_t>(model.id));
        EXPECT_EQ(key, qmos_device_name(profile->id));
        EXPECT_EQ(model.name, profile->name);
        EXPECT_EQ(model.caps, profile->caps);
        EXPECT_EQ(model.faces, profile->faces);
        EXPECT_EQ(model.segments, profile->segments);
        EXPECT_EQ(model.leds, profile->leds);
    }
    // Lookup by key is case-sensitive, and an unknown or empty key gives a null pointer.
    EXPECT_EQ(Qm::device("ring")->id, 2);
    EXPECT_EQ(Qm::device("Ring"), nullptr);
    EXPECT_EQ(Qm::device(""), nullptr);
}

TEST(QmTables, NumberTablesMatchTheDevice)
{
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Qm::stepsGoal()[i], qmos_steps_goal[i]);
        EXPECT_EQ(Qm::stillMin()[i], qmos_still_min[i]);
    }
    ASSERT_EQ(Qm::timerChoices().size(), 63u);
    // Choice i pairs with device code i + 1: code 60 gives 60 minutes, code 61 gives 90 and code
    // 63 gives 180.
    for (std::size_t i = 0; i < Qm::timerChoices().size(); ++i)
        EXPECT_EQ(Qm::timerChoices()[i], qmos_timer_minutes(static_cast<std::uint8_t>(i + 1))) << i;
    EXPECT_EQ(Qm::timerChoices()[59], 60);
    EXPECT_EQ(Qm::timerChoices()[60], 90);
    EXPECT_EQ(Qm::timerChoices()[62], 180);
    EXPECT_EQ(Qm::lightSeconds(), (std::array<std::int64_t, 7>{1, 2, 3, 5, 10, 30, 60}));
}

TEST(QmTables, ActionNeedsOneCapabilityBitOrNone)
{
    // Actions in this set need no capability; every other listed action must name exactly one.
    const std::set<std::int64_t> needNothing{4, 6, 7, 10, 11};
    for (const auto &[act, name] : Qm::acts)
        EXPECT_EQ(Qm::actNeeds(act).has_value(), !needNothing.contains(act)) << act;
    EXPECT_EQ(Qm::actNeeds(9), Qm::capNfcState);
    EXPECT_EQ(Qm::actNeeds(5), Qm::capSound);
    EXPECT_FALSE(Qm::actNeeds(0));
}

TEST(QmTables, PhoneAppsOfTheirEvents)
{
    EXPECT_EQ(Qm::evApp(3), (Qm::App{"pass", "すれ違い"}));
    EXPECT_EQ(Qm::evApp(5), (Qm::App{"room", "入退室"}));
    EXPECT_EQ(Qm::evApp(6), (Qm::App{"onsen", "温泉"}));
    EXPECT_EQ(Qm::evApp(8), (Qm::App{"pomo", "Pomo"}));
    EXPECT_FALSE(Qm::evApp(1));
    EXPECT_FALSE(Qm::evApp(9));
}

} // namespace
