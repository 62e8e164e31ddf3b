/*
 * Tests the actions that add one rule or one schedule to a configuration text. Each action reads
 * its input text and appends the new entry. Its 64-bit inputs are clamped or stepped into the
 * small fields that rules and schedules hold. The action returns the new configuration text, which
 * these tests read back through resultDraft or resultJson. Limits are checked too: at most 24
 * rules and 7 schedules, and text that is not a configuration object fails with its own message.
 */
#include "shortcuts/ruleintents.h"

#include "intentsfixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Shortcuts;
using nlohmann::json;

namespace {

// The extremes of the actions' 64-bit inputs, used to show that each field clamps rather than
// wraps.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// A shoe configuration with no rules, the starting text of most cases.
const std::string kShoe = R"({"target": "shoe", "name": "x", "devices": ["shoe"]})";

// The last rule of a result, after expecting exactly one. It returns a default Rule2 when there is
// none, so the caller's checks still run.
Rule2 onlyRule(const IntentResult &result)
{
    const Draft d = resultDraft(result);
    EXPECT_EQ(d.rules2.size(), 1u);
    return d.rules2.empty() ? Rule2{} : d.rules2.back();
}

AddRuleIntent rule(OrbelEventEnum event, OrbelActionEnum action)
{
    return AddRuleIntent{kShoe, event, action};
}

// A shoe v2 configuration holding count identical rules, used to reach the rule limit.
std::string withRules(std::size_t count)
{
    std::string rules;
    for (std::size_t i = 0; i < count; ++i)
        rules += std::string(i ? "," : "") + R"({"ev": 1, "evArg": 0, "cond": 0, "act": 11, "arg": 0})";
    return R"({"target": "shoe", "v": 2, "name": "x", "rules": [)" + rules + "]}";
}

// A ring v2 configuration holding count daily 7:00 schedules, used to reach the schedule limit.
std::string withSchedules(std::size_t count)
{
    std::string schedules;
    for (std::size_t i = 0; i < count; ++i)
        schedules += std::string(i ? "," : "") + R"({"kind": "daily", "h": 7, "m": 0, "days": 0})";
    return R"({"target": "ring", "v": 2, "name": "x", "schedules": [)" + schedules + "]}";
}

} // namespace

TEST(AddRuleIntent, EventArgumentsTakeTheNearestStep)
{
    struct Row {
        OrbelEventEnum event;
        std::int64_t value;
        std::int64_t evArg;
    };
    // Each row gives the event, the value put in and the expected evArg. For still, 75 gives 4 and
    // 100 gives 5, while kMax gives 7 and kMin gives 4. Events such as tap2, shake and schedule
    // write 0 whatever the value.
    for (const Row &row : {
             Row{OrbelEventEnum::still, 0, 4}, Row{OrbelEventEnum::still, 75, 4}, Row{OrbelEventEnum::still, 100, 5},
             Row{OrbelEventEnum::still, 1, 1}, Row{OrbelEventEnum::still, kMax, 7}, Row{OrbelEventEnum::still, kMin, 4},
             Row{OrbelEventEnum::steps, 4000, 2}, Row{OrbelEventEnum::steps, -3, 5}, Row{OrbelEventEnum::steps, kMax, 7},
             Row{OrbelEventEnum::steps, 10000, 5},
             Row{OrbelEventEnum::pomoMessage, 9, 7}, Row{OrbelEventEnum::pomoMessage, -1, 0},
             Row{OrbelEventEnum::timer, 3, 3}, Row{OrbelEventEnum::schedule, kMin, 0},
             Row{OrbelEventEnum::tap2, 5, 0}, Row{OrbelEventEnum::shake, kMax, 0},
         }) {
        AddRuleIntent intent = rule(row.event, OrbelActionEnum::stop);
        intent.eventValue = row.value;
        const Rule2 r = onlyRule(intent.perform());
        EXPECT_EQ(r.ev, number(row.event));
        EXPECT_EQ(r.evArg, row.evArg) << rawValue(row.event) << " " << row.value;
    }
}

TEST(AddRuleIntent, ArgumentBytes)
{
    struct Row {
        const char *name;
        AddRuleIntent intent;
        std::int64_t arg;
    };
    const auto with = [](OrbelActionEnum action, auto set) {
        AddRuleIntent intent = rule(OrbelEventEnum::tap2, action);
        set(intent);
        return intent;
    };
    using A = OrbelActionEnum;
    // The expected bytes written as sums show the packing. Vibrate puts its pattern times 32 above
    // a count capped at 31, so 40 becomes 31. Timer puts the timer number, capped at 3, times 64
    // above a six-bit duration.
    const std::vector<Row> rows{
        {"light defaults", with(A::light, [](auto &) {}), 1 * 32 + 0 + 1},
        {"light tie", with(A::light, [](auto &i) { i.lightColor = LightColorEnum::rainbow; i.lightPattern = LightPatternEnum::blink; i.seconds = 4; }), 234},
        {"light until tapped", with(A::light, [](auto &i) { i.seconds = 0; }), 32 + 7},
        {"light long", with(A::light, [](auto &i) { i.seconds = 1000; }), 32 + 6},
        {"light extremes", with(A::light, [](auto &i) { i.seconds = kMax; i.lightColor = LightColorEnum::white; }), 6},
        {"light lowest", with(A::light, [](auto &i) { i.seconds = kMin; }), 32 + 7},
        {"vibrate none", with(A::vibrate, [](auto &i) { i.count = 0; }), 1},
        {"vibrate many", with(A::vibrate, [](auto &i) { i.count = 40; i.vibPattern = VibPatternEnum::soft; }), 7 * 32 + 31},
        {"epaper next", with(A::epaperNext, [](auto &i) { i.count = 5; }), 254},
        {"epaper face", with(A::epaper, [](auto &i) { i.count = 12; }), 8},
        {"epaper low", with(A::epaper, [](auto &i) { i.count = kMin; }), 0},
        {"timer 75", with(A::timer, [](auto &i) { i.count = 75; }), 60},
        {"timer 0", with(A::timer, [](auto &i) { i.count = 0; }), 1},
        {"timer 500", with(A::timer, [](auto &i) { i.count = 500; }), 63},
        {"timer 100", with(A::timer, [](auto &i) { i.count = 100; }), 61},
        {"timer number 9", with(A::timer, [](auto &i) { i.count = 5; i.timerNumber = 9; }), 3 * 64 + 5},
        {"timer lowest", with(A::timer, [](auto &i) { i.count = kMin; i.timerNumber = kMin; }), 1},
        {"timer highest", with(A::timer, [](auto &i) { i.count = kMax; i.timerNumber = kMax; }), 3 * 64 + 63},
        {"sound", with(A::sound, [](auto &i) { i.count = 9; }), 8},
        {"sound low", with(A::sound, [](auto &i) { i.count = 0; }), 1},
        {"stop all timers", with(A::timerStop, [](auto &i) { i.timerNumber = 0; }), 0},
        {"stop negative", with(A::timerStop, [](auto &i) { i.timerNumber = -2; }), 0},
        {"stop timer 3", with(A::timerStop, [](auto &i) { i.timerNumber = 3; }), 3},
        {"quiet", with(A::quiet, [](auto &i) { i.count = 3; }), 2},
        {"mode", with(A::mode, [](auto &i) { i.count = -1; }), 0},
        {"notify", with(A::notify, [](auto &i) { i.count = 8; }), 7},
        {"nfc", with(A::nfcState, [](auto &i) { i.count = 99; }), 15},
        {"stop", with(A::stop, [](auto &i) { i.count = 5; }), 0},
    };
    for (const Row &row : rows) {
        // Each row's action must also reach the rule unchanged as its act.
        const Rule2 r = onlyRule(row.intent.perform());
        EXPECT_EQ(r.arg, row.arg) << row.name;
        EXPECT_EQ(r.act, number(row.intent.action)) << row.name;
    }
}

TEST(AddRuleIntent, WritesTheConditionAndAppends)
{
    AddRuleIntent first = rule(OrbelEventEnum::fall, OrbelActionEnum::vibrate);
    first.condition = ConditionEnum::mode0;
    AddRuleIntent second = rule(OrbelEventEnum::tap3, OrbelActionEnum::epaper);
    // The first action's output text becomes the second action's input, so the second rule is
    // appended after the first.
    second.orbel = first.perform().text;
    const Draft d = resultDraft(second.perform());
    ASSERT_EQ(d.rules2.size(), 2u);
    // The values follow Rule2's member order; only the first rule was given a condition.
    EXPECT_EQ(d.rules2[0], (Rule2{2, 0, 3, 2, 1}));
    EXPECT_EQ(d.rules2[1], (Rule2{11, 0, 0, 3, 1}));
}

TEST(AddRuleIntent, StopsAtTwentyFourRules)
{
    AddRuleIntent intent = rule(OrbelEventEnum::tap2, OrbelActionEnum::light);
    intent.orbel = withRules(23);
    // 23 rules leave room for one more, reaching 24; with 24 already present the action fails with
    // the limit message.
    EXPECT_EQ(resultDraft(intent.perform()).rules2.size(), 24u);
    intent.orbel = withRules(24);
    EXPECT_EQ(errorOf(intent.perform()), "決まりは 24 個まで");
    // A JSON array is not a configuration, even when it holds one.
    intent.orbel = R"([{"target": "shoe"}])";
    EXPECT_EQ(errorOf(intent.perform()), "Orbel の構成ではありません");
}

TEST(AddRuleIntent, AddsToAnyTargetButOnlyRuleTargetsWriteIt)
{
    AddRuleIntent intent = rule(OrbelEventEnum::tap2, OrbelActionEnum::light);
    intent.orbel = itemOf("tov");
    // A tov configuration comes back without a rules key, while pomo writes the added rule.
    const json tov = resultJson(intent.perform());
    EXPECT_FALSE(tov.contains("rules"));
    intent.orbel = itemOf("pomo");
    EXPECT_EQ(resultJson(intent.perform())["rules"].size(), 1u);
}

TEST(AddScheduleIntent, ClampsTheKindsOwnFields)
{
    AddScheduleIntent daily{kShoe};
    // The out-of-range hour and minute clamp to 23 and 0, and weekdays sets days to 31. The
    // trailing 60, 9 and 18 are the same as in the default schedule checked at the end.
    daily.hour = 25;
    daily.minute = -5;
    daily.weekdays = true;
    daily.every = 0; // the other kind's fields are ignored
    Draft d = resultDraft(daily.perform());
    ASSERT_EQ(d.schedules.size(), 1u);
    EXPECT_EQ(d.schedules[0], (Sched{"daily", 23, 0, 31, 60, 9, 18}));

    AddScheduleIntent every{kShoe, ScheduleKindEnum::every};
    // For the every kind, an interval of 0 becomes 1 and the hours clamp into 0 to 23; the hour is
    // ignored.
    every.every = 0;
    every.from = -1;
    every.to = 30;
    every.hour = 3;
    d = resultDraft(every.perform());
    ASSERT_EQ(d.schedules.size(), 1u);
    EXPECT_EQ(d.schedules[0].kind, SchedKind::every);
    EXPECT_EQ(d.schedules[0].min, 1);
    EXPECT_EQ(d.schedules[0].from, 0);
    EXPECT_EQ(d.schedules[0].to, 23);

    // At the 64-bit extremes the interval stops at 255, and the hours still land on 0 and 23.
    every.every = kMax;
    every.from = kMin;
    every.to = kMax;
    d = resultDraft(every.perform());
    EXPECT_EQ(d.schedules[0].min, 255);
    EXPECT_EQ(d.schedules[0].from, 0);
    EXPECT_EQ(d.schedules[0].to, 23);

    // With nothing set, the schedule is daily at 7:00 with days 0.
    d = resultDraft(AddScheduleIntent{kShoe}.perform());
    EXPECT_EQ(d.schedules[0], (Sched{"daily", 7, 0, 0, 60, 9, 18}));
}

TEST(AddScheduleIntent, StopsAtSevenSchedules)
{
    // Six schedules take a seventh, but seven are full and the action fails with the limit
    // message. Text that is not JSON fails with the configuration message.
    EXPECT_EQ(resultDraft(AddScheduleIntent{withSchedules(6)}.perform()).schedules.size(), 7u);
    EXPECT_EQ(errorOf(AddScheduleIntent{withSchedules(7)}.perform()), "予定は 7 個まで");
    EXPECT_EQ(errorOf(AddScheduleIntent{"abc"}.perform()), "Orbel の構成ではありません");
}
