/*
 * Tests the check that turns a draft's devices, rules and schedules into ordered Japanese problem
 * texts, numbering rules and schedules from 1. It also covers the capability, event-argument, app
 * and timer helpers the check builds on. Parameterised tables give the expected texts for each
 * case. A randomised run ties the checks to Qm::encode so that any draft passing them encodes.
 */
#include "device/qmproblems.h"

#include "device/qmcodec.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Texts = std::vector<std::string>;
using Devices = std::vector<std::string>;

// A vibrate rule (event 1, action 2, argument 1) that every listed device accepts.
const Rule2 vibrate{1, 0, 0, 2, 1};

struct ProblemCase {
    std::string name;
    Devices devices;
    std::vector<Rule2> rules;
    std::vector<Sched> schedules;
    Texts expected;
    friend void PrintTo(const ProblemCase &row, std::ostream *os) { *os << row.name; }
};

class QmProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(QmProblems, ListsTheTextsInOrder)
{
    const ProblemCase &row = GetParam();
    EXPECT_EQ(Qm::problems(row.devices, row.rules, row.schedules), row.expected);
}

// The fields min, from and to keep the Sched defaults 60, 9 and 18.
Sched daily(std::int64_t h, std::int64_t m, std::int64_t days) { return Sched{"daily", h, m, days}; }
Sched every(std::int64_t min, std::int64_t from, std::int64_t to)
{
    return Sched{"every", 7, 0, 0, min, from, to};
}

// An unknown device name gets a text each time it appears. With no known device no action is
// allowed, so every rule fails the device check.
INSTANTIATE_TEST_SUITE_P(
    Devices, QmProblems,
    testing::Values(
        ProblemCase{"valid", {"shoe"}, {vibrate}, {}, {}},
        ProblemCase{"noRules", {"ring"}, {}, {}, {"決まりがありません"}},
        ProblemCase{"unknownDeviceEachTime", {"watch", "shoe", "watch"}, {vibrate}, {},
                    {"非対応の本体: watch", "非対応の本体: watch"}},
        ProblemCase{"noDevicesCanDoNothing", {}, {vibrate, {1, 0, 0, 4, 1}}, {},
                    {"決まり 1: この本体ではできない動作", "決まり 2: この本体ではできない動作"}},
        ProblemCase{"onlyUnknownDevices", {"watch"}, {vibrate}, {},
                    {"非対応の本体: watch", "決まり 1: この本体ではできない動作"}}),
    CaseName());

// The limits are 24 rules and 7 schedules. An over-long list gives one text, and its schedules are
// still checked one by one.
INSTANTIATE_TEST_SUITE_P(
    Counts, QmProblems,
    testing::Values(
        ProblemCase{"25Rules", {"shoe"}, std::vector<Rule2>(25, vibrate), {}, {"決まりは 24 個まで"}},
        ProblemCase{"8Schedules", {"shoe"}, {vibrate}, std::vector<Sched>(8, daily(7, 0, 0)),
                    {"予定は 7 個まで"}},
        ProblemCase{"8SchedulesStillTested", {"shoe"}, {vibrate},
                    [] { std::vector<Sched> s(8, daily(7, 0, 0)); s[7] = Sched{"x"}; return s; }(),
                    {"予定は 7 個まで", "予定 8: 非対応の種類 x"}}),
    CaseName());

// A daily schedule gets one time text however many of h (0–23), m (0–59) and days (0–127) are out.
// An every schedule needs min 1–255 and from and to 0–23. Any other kind, even an empty one, is
// named in the text.
INSTANTIATE_TEST_SUITE_P(
    Schedules, QmProblems,
    testing::Values(
        ProblemCase{"dailyDays128", {"shoe"}, {vibrate}, {daily(7, 0, 128)}, {"予定 1: 時刻が範囲外"}},
        ProblemCase{"dailyHourAndMinuteOneText", {"shoe"}, {vibrate}, {daily(24, 60, -1)},
                    {"予定 1: 時刻が範囲外"}},
        ProblemCase{"dailyEdges", {"shoe"}, {vibrate}, {daily(23, 59, 127), daily(0, 0, 0)}, {}},
        ProblemCase{"everyMinZero", {"shoe"}, {vibrate}, {every(0, 9, 18)}, {"予定 1: くり返しが範囲外"}},
        ProblemCase{"everyHours", {"shoe"}, {vibrate}, {every(255, 0, 23), every(1, -1, 0), every(5, 0, 24)},
                    {"予定 2: くり返しが範囲外", "予定 3: くり返しが範囲外"}},
        ProblemCase{"weekly", {"shoe"}, {vibrate}, {Sched{"weekly"}}, {"予定 1: 非対応の種類 weekly"}},
        ProblemCase{"emptyKind", {"shoe"}, {vibrate}, {Sched{""}}, {"予定 1: 非対応の種類 "}}),
    CaseName());

// An unknown event (0, -3), an unknown action (12) or an event argument of 8 gives one text and
// ends that rule's checks, as the unreported 999 arguments show. A condition out of range (5, -1)
// is reported and checking goes on to the argument.
INSTANTIATE_TEST_SUITE_P(
    RuleFields, QmProblems,
    testing::Values(
        ProblemCase{"eventStopsTheRule", {"shoe"}, {{0, 0, 0, 0, 0}}, {}, {"決まり 1: 非対応の出来事 0"}},
        ProblemCase{"negativeEvent", {"shoe"}, {{-3, 9, 9, 9, 999}}, {}, {"決まり 1: 非対応の出来事 -3"}},
        ProblemCase{"actionStopsTheRule", {"shoe"}, {{19, 9, 9, 12, 999}}, {}, {"決まり 1: 非対応の動作 12"}},
        ProblemCase{"eventArgumentStopsTheRule", {"shoe"}, {{1, 8, 9, 1, 999}}, {},
                    {"決まり 1: 出来事の値が範囲外"}},
        ProblemCase{"conditionGoesOn", {"shoe"}, {{1, 0, 5, 2, 1}}, {}, {"決まり 1: 条件が範囲外"}},
        ProblemCase{"conditionThenArgument", {"shoe"}, {{1, 0, -1, 2, 256}}, {},
                    {"決まり 1: 条件が範囲外", "決まり 1: 動作の値が範囲外"}},
        ProblemCase{"argumentStopsTheRule", {"shoe"}, {{1, 3, 0, 1, -1}}, {}, {"決まり 1: 動作の値が範囲外"}},
        ProblemCase{"numberedFromOne", {"shoe"}, {vibrate, vibrate, {0, 0, 0, 2, 1}}, {},
                    {"決まり 3: 非対応の出来事 0"}}),
    CaseName());

// Events 8, 13 and 14 take any event argument, and timer event 9 stops at 4. With one schedule,
// event 12 accepts 0 and 1 but not 2. Other events get a text for a non-zero argument but are
// still checked further, their texts coming before the device and action-argument texts.
INSTANTIATE_TEST_SUITE_P(
    EventArguments, QmProblems,
    testing::Values(
        ProblemCase{"friendStillStepsTakeAny", {"shoe"}, {{8, 7, 0, 2, 1}, {13, 7, 0, 2, 1}, {14, 7, 0, 2, 1}},
                    {}, {}},
        ProblemCase{"timerAbove4", {"shoe"}, {{9, 5, 0, 2, 1}, {9, 4, 0, 2, 1}}, {}, {"決まり 1: タイマーは 1〜4"}},
        ProblemCase{"missingSchedule", {"shoe"}, {{12, 2, 0, 2, 1}, {12, 1, 0, 2, 1}, {12, 0, 0, 2, 1}},
                    {daily(7, 0, 0)}, {"決まり 1: 予定 2 がありません"}},
        ProblemCase{"noArgument", {"shoe"}, {{1, 1, 0, 2, 1}}, {}, {"決まり 1: この出来事に値はありません"}},
        ProblemCase{"eventThenActionThenArgument", {"shoe"}, {{2, 1, 0, 1, 99}}, {},
                    {"決まり 1: この出来事に値はありません", "決まり 1: この本体ではできない動作"}},
        ProblemCase{"allThree", {"belt"}, {{9, 6, 3, 1, 0}, {9, 6, 0, 11, 5}}, {},
                    {"決まり 1: タイマーは 1〜4", "決まり 1: この本体ではできない動作", "決まり 2: タイマーは 1〜4",
                     "決まり 2: 止めるに値はありません"}}),
    CaseName());

// E-paper takes faces 0–8 plus 254 and 255, narrowed to 0–4 when ring is the only device. A timer
// argument of 0 or 64, which packTimer gives for unusable minutes, has no minutes. Sound takes
// 1–8, timer stop 0–4, actions 7 and 10 take 0–2, notify 0–7, heel state 0–15, and stop only 0.
INSTANTIATE_TEST_SUITE_P(
    Actions, QmProblems,
    testing::Values(
        ProblemCase{"lightOnShoe", {"shoe"}, {{1, 0, 0, 1, 49}}, {}, {"決まり 1: この本体ではできない動作"}},
        ProblemCase{"lightOnRing", {"ring"}, {{1, 0, 0, 1, 255}, {1, 0, 0, 2, 0}}, {}, {}},
        ProblemCase{"soundOnBeltOnly", {"shoe", "ring", "belt"}, {{1, 0, 0, 5, 1}}, {}, {}},
        ProblemCase{"nfcOnRing", {"ring"}, {{1, 0, 0, 9, 0}}, {}, {"決まり 1: この本体ではできない動作"}},
        ProblemCase{"epaperFaces", {"shoe"}, {{1, 0, 0, 3, 8}, {1, 0, 0, 3, 9}, {1, 0, 0, 3, 253},
                                            {1, 0, 0, 3, 254}, {1, 0, 0, 3, 255}}, {},
                    {"決まり 2: 電子ペーパーの面は 0〜8", "決まり 3: 電子ペーパーの面は 0〜8"}},
        ProblemCase{"epaperOnRingOnly", {"ring"}, {{1, 0, 0, 3, 6}, {1, 0, 0, 3, 4}, {1, 0, 0, 3, 254},
                                                {1, 0, 0, 3, 9}}, {},
                    {"決まり 1: ZiZuva の電子ペーパーは 0〜4", "決まり 4: 電子ペーパーの面は 0〜8"}},
        ProblemCase{"epaperRingWithShoe", {"ring", "shoe"}, {{1, 0, 0, 3, 6}}, {}, {}},
        ProblemCase{"timerWithoutMinutes", {"shoe"}, {{1, 0, 0, 4, 64}, {1, 0, 0, 4, 0}, {1, 0, 0, 4, 255}}, {},
                    {"決まり 1: タイマーの分がありません", "決まり 2: タイマーの分がありません"}},
        ProblemCase{"sound", {"belt"}, {{1, 0, 0, 5, 0}, {1, 0, 0, 5, 8}, {1, 0, 0, 5, 9}}, {},
                    {"決まり 1: 音は 1〜8", "決まり 3: 音は 1〜8"}},
        ProblemCase{"timerStop", {"shoe"}, {{9, 0, 0, 6, 5}, {9, 0, 0, 6, 4}}, {}, {"決まり 1: タイマーは 0〜4"}},
        ProblemCase{"quietAndMode", {"shoe"}, {{1, 0, 0, 7, 3}, {1, 0, 0, 10, 3}, {1, 0, 0, 7, 2}}, {},
                    {"決まり 1: 0 / 1 / 2 (切り替え)", "決まり 2: 0 / 1 / 2 (切り替え)"}},
        ProblemCase{"notify", {"ring"}, {{1, 0, 0, 8, 8}, {1, 0, 0, 8, 7}}, {}, {"決まり 1: 知らせは 0〜7"}},
        ProblemCase{"heelState", {"shoe"}, {{1, 0, 0, 9, 16}, {1, 0, 0, 9, 15}}, {},
                    {"決まり 1: かかとの状態は 0〜15"}},
        ProblemCase{"stop", {"ring"}, {{1, 0, 0, 11, 1}, {1, 0, 0, 11, 0}}, {}, {"決まり 1: 止めるに値はありません"}}),
    CaseName());

// Known names add their actions to one union. Unknown names, including a different case such as
// Ring, add none, and an empty list allows nothing. Action 5 is belt-only, 1 is ring-only and 9 is
// shoe-only.
TEST(QmAllowed, FollowsTheCapabilities)
{
    using Set = std::set<std::int64_t>;
    EXPECT_EQ(Qm::allowed({"shoe"}), (Set{2, 3, 4, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Qm::allowed({"belt"}), (Set{2, 3, 4, 5, 6, 7, 8, 10, 11}));
    EXPECT_EQ(Qm::allowed({"ring"}), (Set{1, 2, 3, 4, 6, 7, 8, 10, 11}));
    EXPECT_EQ(Qm::allowed({"ring", "watch", "shoe"}), (Set{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(Qm::allowed({}).empty());
    EXPECT_TRUE(Qm::allowed({"watch", "Ring"}).empty());
}

TEST(QmArgKind, NamesTheFiveEventsWithArguments)
{
    EXPECT_EQ(Qm::argKind(8), Qm::ArgKind::Friend);
    EXPECT_EQ(Qm::argKind(9), Qm::ArgKind::Timer);
    EXPECT_EQ(Qm::argKind(12), Qm::ArgKind::Schedule);
    EXPECT_EQ(Qm::argKind(13), Qm::ArgKind::Still);
    EXPECT_EQ(Qm::argKind(14), Qm::ArgKind::Steps);
    for (std::int64_t other : {-1, 0, 1, 10, 11, 19, 20})
        EXPECT_EQ(Qm::argKind(other), Qm::ArgKind::None) << other;
}

// Apps come in order of first use with duplicates left out: events 4, 8 and 5 bring room, pomo and
// pass, events 1 and 3 add nothing new, and events 7 and 6 give one app between them.
TEST(QmRequiredApps, ListsEachAppOnceInFirstUse)
{
    const std::vector<Rule2> rules{{4, 0, 0, 2, 1}, {8, 0, 0, 2, 1}, {1, 0, 0, 2, 1},
                                   {5, 0, 0, 2, 1}, {3, 0, 0, 2, 1}};
    EXPECT_EQ(Qm::requiredApps(rules),
              (std::vector<Qm::App>{{"room", "入退室"}, {"pomo", "Pomo"}, {"pass", "すれ違い"}}));
    EXPECT_EQ(Qm::requiredApps({{7, 0, 0, 2, 1}, {6, 0, 0, 2, 1}}), (std::vector<Qm::App>{{"onsen", "温泉"}}));
    EXPECT_TRUE(Qm::requiredApps({vibrate}).empty());
}

TEST(QmPackTimer, ClampsTheTimerAndCodesTheMinutes)
{
    // The expected values fit (clamped timer − 1) × 64 plus a minute code, with minutes 1–60 as
    // themselves and 90, 120 and 180 as 61, 62 and 63. For example, timer 9 clamps to 4 and 45
    // minutes give 3 × 64 + 45 = 237, while unlisted minutes such as 100 give code 0.
    EXPECT_EQ(Qm::packTimer(0, 90), 61);
    EXPECT_EQ(Qm::packTimer(9, 45), 237);
    EXPECT_EQ(Qm::packTimer(2, 100), 64);
    EXPECT_EQ(Qm::packTimer(4, 180), 255);
    EXPECT_EQ(Qm::packTimer(1, 120), 62);
    EXPECT_EQ(Qm::packTimer(3, 60), 188);
    EXPECT_EQ(Qm::packTimer(1, 0), 0);
    // Minutes that only their low 32 bits would make valid have no code.
    EXPECT_EQ(Qm::packTimer(1, -90), 0);
    EXPECT_EQ(Qm::packTimer(1, (std::int64_t{1} << 32) + 90), 0);
}

TEST(QmEventName, GivesTheMenuNameOrTheNumber)
{
    EXPECT_EQ(Qm::eventName(8), "Pomo のメッセージ");
    EXPECT_EQ(Qm::eventName(19), "振った");
    EXPECT_EQ(Qm::eventName(20), "20");
    EXPECT_EQ(Qm::eventName(0), "0");
    EXPECT_EQ(Qm::eventName(-3), "-3");
}

} // namespace

namespace {

// A draft that passes every check must encode, and one the encoder refuses
// must have a problem: the checks are at least as strict as the encoder.
TEST(QmProblemsAgainstEncode, APassingDraftAlwaysEncodes)
{
    // A fixed seed keeps the 20000 drafts the same on every run.
    std::mt19937_64 rng(99);
    const auto pick = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
    };
    // One value in twenty is drawn up to 2 past either bound, so drafts often sit just outside a
    // checked range.
    const auto near = [&](std::int64_t low, std::int64_t high) {
        return pick(0, 19) == 0 ? pick(low - 2, high + 2) : pick(low, high);
    };
    const Devices devices[] = {{"shoe"}, {"belt"}, {"ring"}, {"ring", "shoe", "belt"}};
    int passing = 0;
    for (int i = 0; i < 20000; ++i) {
        Program p;
        // The inner pick caps half the drafts at 3 schedules and the rest at 8, one over the limit
        // of 7; rules likewise go up to 3 or 25.
        for (std::int64_t n = pick(0, pick(0, 1) ? 3 : 8); n > 0; --n) {
            Sched s;
            s.kind = pick(0, 30) == 0 ? "monthly" : pick(0, 1) ? "daily" : "every";
            s.h = near(0, 23);
            s.m = near(0, 59);
            s.days = near(0, 127);
            s.min = near(1, 255);
            s.from = near(0, 23);
            s.to = near(0, 23);
            p.schedules.push_back(s);
        }
        for (std::int64_t n = pick(0, pick(0, 1) ? 3 : 25); n > 0; --n)
            p.rules.push_back(Rule2{near(1, 19), pick(0, 3) ? 0 : near(0, 7), near(0, 3), near(1, 11),
                                    near(0, 255)});
        // Devices rotate through each single device and all three together.
        const auto texts = Qm::problems(devices[i % 4], p.rules, p.schedules);
        bool encodes = true;
        try {
            Qm::encode(p);
        } catch (const Qm::Bad &) {
            encodes = false;
        }
        if (texts.empty()) {
            ++passing;
            ASSERT_TRUE(encodes) << "draft " << i;
        }
        if (!encodes) {
            ASSERT_FALSE(texts.empty()) << "draft " << i;
        }
    }
    // Makes sure enough drafts pass that the encode-must-succeed branch is really exercised.
    EXPECT_GT(passing, 500);
}

} // namespace
