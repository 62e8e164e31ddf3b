/*
 * Checks Templates::rules, which hands out ready-made drafts per target, and Templates::voiceTalk.
 * For wearables it pins names, order, device lists and exact rule sets, and runs every rule
 * template through Qm::problems. For app targets it checks ten templates with no rules. It also
 * shows that each call builds drafts with fresh ids.
 */
#include "model/templates.h"

#include "device/qmproblems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Finds a draft by name; a missing name is reported as a failure that names it.
const Draft &named(const std::vector<Draft> &drafts, const std::string &name)
{
    const auto found = std::find_if(drafts.begin(), drafts.end(), [&](const Draft &d) { return d.name == name; });
    EXPECT_NE(found, drafts.end()) << name;
    return *found;
}

// Collects the action code of each rule, merging duplicates, so a test can ask whether a code is
// used at all.
std::set<std::int64_t> actionsOf(const Draft &draft)
{
    std::set<std::int64_t> acts;
    for (const Rule2 &rule : draft.rules2)
        acts.insert(rule.act);
    return acts;
}

} // namespace

TEST(Templates, ShoeKeepsOnlyWhatTheShoeCanDo)
{
    const std::vector<Draft> drafts = Templates::rules(Target::shoe);
    // Ten drafts in a fixed order, where index i pairs with names[i].
    ASSERT_EQ(drafts.size(), 10u);
    const std::vector<std::string> names{"ポモドーロ", "朝の合図", "水を飲む", "座りすぎ", "今日の歩数",
                                         "着いたら知らせる", "探す", "転んだら家族へ", "Pomo の友だちごとの色",
                                         "静かな時間"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(drafts[i].name, names[i]);
        EXPECT_EQ(drafts[i].target, Target::shoe);
        EXPECT_EQ(drafts[i].devices, std::vector<std::string>{"shoe"});
        // No light and no sound on the shoe.
        EXPECT_EQ(actionsOf(drafts[i]).count(1), 0u) << names[i];
        EXPECT_EQ(actionsOf(drafts[i]).count(5), 0u) << names[i];
    }
    // Each Rule2 lists ev, evArg, cond, act and arg; the list must match in order, not just as a
    // set.
    const std::vector<Rule2> pomodoro{{1, 0, 0, 4, 25}, {1, 0, 0, 2, 225}, {1, 0, 0, 3, 2}, {9, 1, 0, 2, 66},
                                      {9, 1, 0, 3, 0},  {11, 0, 0, 6, 1},  {11, 0, 0, 3, 0}};
    EXPECT_EQ(drafts[0].rules2, pomodoro);
    EXPECT_EQ(drafts[0].symbol, "timer");
    EXPECT_EQ(drafts[0].color, "red");
}

TEST(Templates, RingKeepsItsLightsAndUsesItsOwnStepFaces)
{
    const std::vector<Draft> drafts = Templates::rules(Target::ring);
    ASSERT_EQ(drafts.size(), 10u);
    // The ring's pomodoro keeps nine rules where the shoe's has seven.
    EXPECT_EQ(named(drafts, "ポモドーロ").rules2.size(), 9u);
    // All four step rules share event 14 and differ by event argument 4 or 5; the face arguments 2
    // and 4 are the ring's own, while the belt's first step rule uses 5.
    const std::vector<Rule2> steps{{14, 4, 0, 3, 2}, {14, 5, 0, 3, 4}, {14, 5, 0, 2, 129}, {14, 5, 0, 1, 58}};
    EXPECT_EQ(named(drafts, "今日の歩数").rules2, steps);
    // The ring has no sound: the morning call keeps vibrate, light and stop.
    const std::vector<Rule2> morning{{12, 1, 0, 2, 195}, {12, 1, 0, 1, 22}, {1, 0, 0, 11, 0}};
    EXPECT_EQ(named(drafts, "朝の合図").rules2, morning);
}

TEST(Templates, BeltStepFacesAndSchedules)
{
    const std::vector<Draft> drafts = Templates::rules(Target::belt);
    // The parentheses keep the braced Rule2 a single macro argument.
    EXPECT_EQ(named(drafts, "今日の歩数").rules2.front(), (Rule2{14, 4, 0, 3, 5}));
    EXPECT_EQ(named(drafts, "今日の歩数").rules2.size(), 3u); // no light on the belt

    const Draft &morning = named(drafts, "朝の合図");
    ASSERT_EQ(morning.schedules.size(), 1u);
    EXPECT_EQ(morning.schedules[0].kind, "daily");
    EXPECT_EQ(morning.schedules[0].h, 7);
    EXPECT_EQ(morning.schedules[0].m, 0);
    // The morning call is one daily schedule at 7:00 with days 31.
    EXPECT_EQ(morning.schedules[0].days, 31);

    const Draft &water = named(drafts, "水を飲む");
    ASSERT_EQ(water.schedules.size(), 1u);
    EXPECT_EQ(water.schedules[0].kind, "every");
    EXPECT_EQ(water.schedules[0].min, 60);
    EXPECT_EQ(water.schedules[0].from, 9);
    EXPECT_EQ(water.schedules[0].to, 18);

    // Quiet time uses two schedules, the first at 22 and the second at 7.
    const Draft &quiet = named(drafts, "静かな時間");
    ASSERT_EQ(quiet.schedules.size(), 2u);
    EXPECT_EQ(quiet.schedules[0].h, 22);
    EXPECT_EQ(quiet.schedules[1].h, 7);
    EXPECT_EQ(quiet.schedules[1].days, 0);
}

TEST(Templates, PomoHasThreeForAllWearables)
{
    const std::vector<Draft> drafts = Templates::rules(Target::pomo);
    ASSERT_EQ(drafts.size(), 3u);
    const std::vector<std::string> names{"Pomo の友だちごとの色", "Pomo で光る", "Pomo マナー"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drafts[i].name, names[i]);
        // Every Pomo template lists all three wearables, in this order.
        EXPECT_EQ(drafts[i].devices, (std::vector<std::string>{"ring", "shoe", "belt"}));
    }
    EXPECT_EQ(drafts[0].rules2.size(), 6u);
    // The third Pomo template's rules must match exactly and in order.
    EXPECT_EQ(drafts[2].rules2, (std::vector<Rule2>{{1, 0, 0, 7, 2}, {8, 0, 1, 1, 145}, {8, 0, 0, 2, 225}}));
}

TEST(Templates, EveryRuleTemplatePassesTheDeviceChecks)
{
    // Only wearable targets carry rule templates, so only they go through the device checks; the
    // target and name streamed on failure mark the failing draft.
    for (Target target : {Target::shoe, Target::ring, Target::belt, Target::pomo})
        for (const Draft &draft : Templates::rules(target))
            EXPECT_EQ(Qm::problems(draft.devices, draft.rules2, draft.schedules), std::vector<std::string>{})
                << target.raw() << " " << draft.name;
}

TEST(Templates, AppTargetsGetTenTemplatesWithoutRules)
{
    for (Target target : {Target::zunt, Target::tov, Target::glm, Target::snv}) {
        const std::vector<Draft> drafts = Templates::rules(target);
        ASSERT_EQ(drafts.size(), 10u) << target.raw();
        for (const Draft &draft : drafts) {
            EXPECT_TRUE(draft.rules2.empty()) << target.raw() << " " << draft.name;
            // Each app template's device list holds just the target's own raw name.
            EXPECT_EQ(draft.devices, std::vector<std::string>{std::string(target.raw())});
        }
    }
}

TEST(Templates, EachCallMakesNewDrafts)
{
    const auto first = Templates::rules(Target::shoe);
    const auto second = Templates::rules(Target::shoe);
    // Ids differ between two calls, so templates are built anew each time rather than shared.
    EXPECT_NE(first[0].id, second[0].id);
    EXPECT_NE(Templates::voiceTalk().id, Templates::voiceTalk().id);
}

TEST(Templates, VoiceTalk)
{
    const Draft draft = Templates::voiceTalk();
    EXPECT_EQ(draft.target, Target::tov);
    EXPECT_EQ(draft.name, "声で話す");
    EXPECT_EQ(draft.symbol, "person.wave.2");
    EXPECT_EQ(draft.color, "pink");
    EXPECT_TRUE(draft.speech);
    EXPECT_TRUE(draft.ai);
    EXPECT_TRUE(draft.beta);
    ASSERT_EQ(draft.controls.size(), 5u);
    const auto &c = draft.controls;
    EXPECT_EQ(c[0].type, "text");
    EXPECT_EQ(c[0].label, "話しかける");
    EXPECT_EQ(c[0].key, "prompt");
    EXPECT_EQ(c[1].type, "choice");
    EXPECT_EQ(c[1].options, (std::vector<std::string>{"Kyoko", "O-Ren", "Hiro", "Sakura", "Samantha"}));
    EXPECT_EQ(c[2].type, "slider");
    EXPECT_EQ(c[2].key, "rate");
    EXPECT_DOUBLE_EQ(c[2].min, 0.3);
    EXPECT_DOUBLE_EQ(c[2].max, 0.7);
    EXPECT_DOUBLE_EQ(c[2].value, 0.5);
    EXPECT_EQ(c[3].label, "話す");
    EXPECT_EQ(c[3].run, "talk");
    // The talk button carries no key.
    EXPECT_EQ(c[3].key, "");
    EXPECT_EQ(c[4].label, "止める");
    EXPECT_EQ(c[4].run, "stop");
    EXPECT_NE(c[0].id, c[1].id);
    // The script is pinned by its size of 414 and its 10 newlines. The stop line is 40 characters
    // long, so finding it at size minus 40 means the script ends with it.
    EXPECT_EQ(draft.script.size(), 414u);
    EXPECT_EQ(std::count(draft.script.begin(), draft.script.end(), '\n'), 10);
    EXPECT_EQ(draft.script.rfind("function stop() { tov.stopSpeaking(); }\n"), draft.script.size() - 40);
    EXPECT_TRUE(draft.rules2.empty());
    // The voice template needs neither rules nor network entries.
    EXPECT_TRUE(draft.network.empty());
}
