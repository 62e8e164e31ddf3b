/*
 * Exercises QmCore, which runs a program on a simulated device: starting, pausing and resuming
 * through a replaceable ticker, the trace of text lines and the signals it sends, speed limits,
 * sounds and vibrations through a Feedback, jumping the clock to the next schedule, and scenarios
 * run from a list of steps. Tests reach the engine's qmos state through core.state() to raise
 * events with qmos_event or qmos_server, then call refresh so the new lines reach the trace. Most
 * tests pause right after start, so time moves only where the test moves it.
 */
#include "device/feedback.h"
#include "device/qmcodec.h"
#include "device/qmcore.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Counts levelChange calls and keeps sound names in order, so tests see what the engine sent to
// the feedback.
class RecordingFeedback final : public Feedback {
public:
    void levelChange() override { ++ticks; }
    void playSound(std::string_view name) override { sounds.emplace_back(name); }
    int ticks = 0;
    std::vector<std::string> sounds;
};

// Encodes through Qm::encode, so a rule outside its ranges throws Qm::Bad here rather than
// reaching the engine.
Bytes programOf(std::vector<Rule2> rules, std::vector<Sched> schedules = {})
{
    Program program;
    program.rules = std::move(rules);
    program.schedules = std::move(schedules);
    return Qm::encode(program);
}

Rule2 rule(std::int64_t ev, std::int64_t act, std::int64_t arg = 0) { return Rule2{ev, 0, 0, act, arg}; }

QmCore::Step eventStep(std::uint32_t t, std::uint8_t ev, std::uint8_t arg = 0)
{
    QmCore::Step step;
    step.t = t;
    step.ev = ev;
    step.arg = arg;
    return step;
}

std::vector<std::string> lines(const QmCore &core) { return {core.trace().begin(), core.trace().end()}; }

bool contains(const std::vector<std::string> &trace, const std::string &line)
{
    return std::find(trace.begin(), trace.end(), line) != trace.end();
}

// Lets the engine's timer fire once (the event loop runs until `now` moves).
void waitForFiring(QmCore &core)
{
    // The loop quits on the first nowChanged or after five seconds, so a timer that never fires
    // ends in a failed time check rather than a hung test.
    QEventLoop loop;
    QObject::connect(&core, &QmCore::nowChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
}

class Engine : public testing::Test {
protected:
    void SetUp() override { core.setFeedback(&feedback); }
    RecordingFeedback feedback;
    QmCore core{"ring"};
};

TEST_F(Engine, StartTracesBootProgramAndTheLocalClock)
{
    core.start(programOf({}));
    core.pause();
    const auto trace = lines(core);
    // BOOT comes before the program loads, so it shows version 0 and no rules; the accepted
    // program is 6 bytes, 4 of header and 2 of CRC; the last line shows the engine's local clock.
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[0], "0 BOOT device=ring ver=0 rules=0");
    EXPECT_EQ(trace[1], "0 EVENT BOOT arg=0");
    EXPECT_EQ(trace[2], "0 PROGRAM ok ver=1 rules=0 bytes=6 from=api");
    EXPECT_EQ(trace[3], "0 CLOCK " + std::to_string(core.clock()));
    EXPECT_TRUE(core.loaded());
}

TEST_F(Engine, TicksThroughTheTickerItIsGiven)
{
    int interval = 0;
    int stops = 0;
    std::function<void()> tick;
    // The ticker receives the interval and the per-tick function and returns a stop function;
    // keeping both lets the test tick by hand and count stops.
    core.setTicker([&](int intervalMs, std::function<void()> each) {
        interval = intervalMs;
        tick = std::move(each);
        return std::function<void()>([&] { ++stops; });
    });
    core.setSpeed(3);
    core.start(programOf({}));
    ASSERT_TRUE(core.running());
    EXPECT_EQ(interval, QmCore::tickIntervalMs);
    tick();
    tick();
    EXPECT_EQ(core.now(), 2u * 3 * QmCore::tickIntervalMs) << "each firing runs speed × the interval";
    core.pause();
    EXPECT_FALSE(core.running());
    EXPECT_EQ(stops, 1);
    core.pause();
    EXPECT_EQ(stops, 1) << "a paused engine has nothing to stop";
    core.resume();
    EXPECT_TRUE(core.running());
}

TEST_F(Engine, ARefusedProgramLeavesTheDeviceRunning)
{
    // Five bytes are one short of the smallest program, so the load fails with reason=format, yet
    // the engine still handles event 1 and traces it as TAP2.
    core.start(Bytes{2, 1, 0, 0, 0});
    core.pause();
    EXPECT_FALSE(core.loaded());
    EXPECT_TRUE(contains(lines(core), "0 PROGRAM reject reason=format"));
    qmos_event(core.state(), 1, 0, core.now());
    core.refresh();
    EXPECT_EQ(core.trace().back(), "0 EVENT TAP2 arg=0");
}

TEST_F(Engine, AProgramTooLongForTheLengthFieldIsRefusedNotCut)
{
    // Cut to 16 bits the length would be 6: exactly the valid program in front.
    Bytes program = programOf({});
    program.resize(program.size() + 65536, 0);
    core.start(program);
    core.pause();
    EXPECT_FALSE(core.loaded());
    EXPECT_TRUE(contains(lines(core), "0 PROGRAM reject reason=format"));

    // runScenario loads its program separately and must refuse this one too.
    const auto run = core.runScenario(program, std::nullopt, std::nullopt, {}, 0);
    EXPECT_TRUE(contains(run, "0 PROGRAM reject reason=format"));
}

TEST_F(Engine, SignalsOnlyRealChanges)
{
    core.start(programOf({}));
    core.pause();
    int outputs = 0, traces = 0, speeds = 0;
    QObject::connect(&core, &QmCore::outputsChanged, [&] { ++outputs; });
    QObject::connect(&core, &QmCore::traceChanged, [&] { ++traces; });
    QObject::connect(&core, &QmCore::speedChanged, [&] { ++speeds; });

    // Each call here sets a value the engine already has, so none may signal.
    core.refresh();
    core.setBattery(80, false);
    core.setMoving(true);
    core.setSpeed(1);
    EXPECT_EQ(outputs, 0);
    EXPECT_EQ(traces, 0);
    EXPECT_EQ(speeds, 0);

    // 150 is clamped to 100, which is one change; setting 100 again is none.
    core.setBattery(150, false);
    EXPECT_EQ(core.battery(), 100);
    EXPECT_EQ(outputs, 1);
    core.setBattery(100, false);
    EXPECT_EQ(outputs, 1);

    // An event only adds a trace line, signalled at the next refresh.
    qmos_t *s = core.state();
    qmos_server(s, Bytes{2, 1, 0}.data(), 3, core.now());
    EXPECT_EQ(traces, 0); // lines wait for the next refresh
    core.refresh();
    EXPECT_EQ(traces, 1);
    // A second refresh with no new lines must not signal again.
    core.refresh();
    EXPECT_EQ(traces, 1);

    core.setSpeed(60);
    core.setSpeed(60);
    EXPECT_EQ(speeds, 1);
}

TEST_F(Engine, SpeedIsKeptWithinTheFastestChoice)
{
    // Speed is clamped into 0..maxSpeed, so a negative value gives speed 0 and each firing then
    // advances time by 0.
    core.setSpeed(100000);
    EXPECT_EQ(core.speed(), QmCore::maxSpeed);
    core.setSpeed(-5);
    EXPECT_EQ(core.speed(), 0);
}

struct SpeedCase {
    const char *name;
    std::int64_t speed;
    std::uint32_t afterOneFiring;
};

class EngineSpeed : public testing::TestWithParam<SpeedCase> {};

// One firing advances speed × tickIntervalMs of engine time: x10 gives 500 ms, x600 gives 30000
// ms. Only the 100 ms marks that firing reached are checked, so x1 checks none and x10 checks 100
// to 400.
TEST_P(EngineSpeed, OneFiringAdvancesBySpeedTimesFifty)
{
    RecordingFeedback feedback;
    QmCore core("ring");
    core.setFeedback(&feedback);
    // Five short vibrations: each queued one starts at the tick after the
    // previous ended, so the trace shows every tick at a 100 ms mark.
    core.start(programOf({rule(1, 2, 1), rule(1, 2, 1), rule(1, 2, 1), rule(1, 2, 1), rule(1, 2, 1)}));
    core.setSpeed(GetParam().speed);
    qmos_event(core.state(), 1, 0, 0);
    waitForFiring(core);
    core.pause();
    EXPECT_EQ(core.now(), GetParam().afterOneFiring);
    const auto trace = lines(core);
    for (std::uint32_t t = 100; t <= 400 && t <= core.now(); t += 100)
        EXPECT_TRUE(contains(trace, std::to_string(t) + " VIB pattern=short count=1")) << t;
}

INSTANTIATE_TEST_SUITE_P(Speeds, EngineSpeed,
                         testing::Values(SpeedCase{"x1", 1, 50}, SpeedCase{"x10", 10, 500},
                                         SpeedCase{"x60", 60, 3000}, SpeedCase{"x600", 600, 30000}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(Engine, KeepsTheLastThreeHundredLines)
{
    core.start(programOf({}));
    core.pause();
    for (std::uint32_t i = 0; i < 400; ++i)
        qmos_event(core.state(), 1, static_cast<std::uint8_t>(i), i);
    core.refresh();
    ASSERT_EQ(core.trace().size(), 300u);
    EXPECT_EQ(core.trace().front(), "100 EVENT TAP2 arg=100");
    EXPECT_EQ(core.trace().back(), "399 EVENT TAP2 arg=143");
}

TEST_F(Engine, VibrationsTickAndSoundsPlayThroughTheFeedback)
{
    QmCore belt("belt");
    belt.setFeedback(&feedback);
    // The action-2 rule gives one levelChange tick, and the three action-5 rules give one sound
    // each, with arguments 0 and 9 giving the same name.
    belt.start(programOf({rule(1, 2, 1), rule(1, 5, 3), rule(1, 5, 0), rule(1, 5, 9)}));
    belt.pause();
    qmos_event(belt.state(), 1, 0, belt.now());
    EXPECT_EQ(feedback.ticks, 1);
    EXPECT_EQ(feedback.sounds, (std::vector<std::string>{"Pop", "Tink", "Tink"}));

    feedback = {};
    // runScenario does not call the feedback, so neither counter moves.
    belt.runScenario(programOf({rule(1, 2, 1), rule(1, 5, 3)}), std::nullopt, std::nullopt,
                     {eventStep(0, 1)}, 0);
    EXPECT_EQ(feedback.ticks, 0);
    EXPECT_TRUE(feedback.sounds.empty());
}

TEST_F(Engine, AStartNeverRestoresAnEarlierState)
{
    // Action 3 with argument 2 sets face 2 and leaves saved() non-empty, yet the next start begins
    // again from face 0.
    core.start(programOf({rule(1, 3, 2)}));
    core.pause();
    qmos_event(core.state(), 1, 0, core.now());
    core.refresh();
    EXPECT_EQ(core.face(), 2);
    EXPECT_FALSE(core.saved().empty());
    core.start(programOf({rule(1, 3, 2)}));
    core.pause();
    EXPECT_EQ(core.face(), 0);
}

struct JumpCase {
    const char *name;
    std::uint32_t clock;
    Sched sched;
    std::uint32_t jumped;
};

class EngineJump : public testing::TestWithParam<JumpCase> {};

TEST_P(EngineJump, SetsTheClockAMinuteBeforeTheNextStart)
{
    QmCore core("ring");
    core.start(programOf({}));
    core.pause();
    qmos_set_clock(core.state(), GetParam().clock, core.now());
    core.jumpToNext({GetParam().sched});
    EXPECT_EQ(core.clock(), GetParam().jumped);
}

// The clock counts minutes: day3 is midnight of day 3 and 07:30 is minute 450, so a minute before
// is day3 + 449; at day3 + 449 that moment is now, so the jump goes a day ahead. The every row
// jumps to a minute before its from hour, 9 × 60 − 1 = 539, and a daily hour of 99 clamps to 23,
// giving 23 × 60 − 1.
constexpr std::uint32_t day3 = 3 * 1440;

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineJump,
    testing::Values(JumpCase{"oneMinuteAheadIsTomorrow", day3 + 449, Sched{"daily", 7, 30}, day3 + 1440 + 449},
                    JumpCase{"laterToday", day3 + 420, Sched{"daily", 7, 30}, day3 + 449},
                    JumpCase{"everyStartsAtItsFromHour", day3 + 420, Sched{"every", 7, 0, 0, 15, 9, 18},
                             day3 + 539},
                    JumpCase{"hoursFarOutOfRangeClamp", day3 + 420, Sched{"daily", 99, -7}, day3 + 23 * 60 - 1}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(Engine, JumpDoesNothingWithoutClockOrSchedules)
{
    // A scenario leaves the clock unset at 0xFFFFFFFF, and a jump then changes nothing; with a
    // clock set, an empty schedule list also changes nothing.
    core.runScenario(programOf({}), std::nullopt, std::nullopt, {}, 0);
    core.jumpToNext({Sched{"daily", 7, 30}});
    EXPECT_EQ(core.clock(), 0xFFFFFFFFu);
    EXPECT_EQ(qmos_clock(core.state(), 0), 0xFFFFFFFFu);

    core.start(programOf({}));
    core.pause();
    const std::uint32_t clock = core.clock();
    core.jumpToNext({});
    EXPECT_EQ(core.clock(), clock);
}

TEST_F(Engine, ScenarioTicksEveryHundredMsUpToUntil)
{
    // Queued vibrations start at ticks; the step at 250 lies after the last tick.
    const auto run = core.runScenario(programOf({rule(1, 2, 1), rule(1, 2, 1), rule(1, 2, 1), rule(1, 2, 1)}),
                                      std::nullopt, std::nullopt,
                                      {eventStep(250, 11), eventStep(0, 1)}, 250);
    // Within until = 250 the queued vibrations start at 0, 100 and 200, so the fourth, due at 300,
    // never starts; the step at time 0 runs although it is listed after the one at 250.
    EXPECT_TRUE(contains(run, "0 VIB pattern=short count=1"));
    EXPECT_TRUE(contains(run, "100 VIB pattern=short count=1"));
    EXPECT_TRUE(contains(run, "200 VIB pattern=short count=1"));
    EXPECT_FALSE(contains(run, "300 VIB pattern=short count=1"));
    EXPECT_FALSE(contains(run, "250 EVENT TAP3 arg=0"));
    // The scenario neither moves the live engine's time nor leaves it running.
    EXPECT_EQ(core.now(), 0u);
    EXPECT_FALSE(core.running());
}

TEST_F(Engine, ScenarioReturnsEveryLineAndTheTraceKeepsTheLast)
{
    std::vector<QmCore::Step> steps;
    for (std::uint32_t i = 0; i < 400; ++i)
        steps.push_back(eventStep(i * 100, 1, static_cast<std::uint8_t>(i)));
    const auto run = core.runScenario(programOf({}), std::nullopt, std::nullopt, steps, 40000);
    // A scenario boots with three lines and no CLOCK line, so 3 + 400 taps = 403, while the trace
    // keeps only the last 300.
    ASSERT_EQ(run.size(), 403u);
    EXPECT_EQ(run.front(), "0 BOOT device=ring ver=0 rules=0");
    EXPECT_EQ(core.trace().size(), 300u);
    EXPECT_EQ(core.trace().back(), run.back());
}

TEST_F(Engine, AStoppedScenarioEndsAfterTheStepInProgress)
{
    std::vector<QmCore::Step> steps;
    for (std::uint32_t i = 0; i < 400; ++i)
        steps.push_back(eventStep(i * 100, 1, static_cast<std::uint8_t>(i)));
    std::vector<std::string> seen;
    core.runScenario(programOf({}), std::nullopt, std::nullopt, steps, 40000, [&](std::string_view line) {
        seen.emplace_back(line);
        // stopScenario is called from inside the line callback; the run finishes the current step
        // and returns.
        if (seen.size() == 10)
            core.stopScenario();
    });
    // Booting makes three lines, each tap one: the tap at 600 ms made the tenth.
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.back(), "600 EVENT TAP2 arg=6");
    EXPECT_EQ(core.trace().back(), seen.back());

    // The next run goes to its end again.
    const auto again = core.runScenario(programOf({}), std::nullopt, std::nullopt, steps, 40000);
    EXPECT_EQ(again.size(), 403u);

    // Steps that share one time end at the stop too, not after all of them.
    std::vector<QmCore::Step> together(100000, eventStep(0, 1, 1));
    std::size_t count = 0;
    core.runScenario(programOf({}), std::nullopt, std::nullopt, together, 0, [&](std::string_view) {
        if (++count == 10)
            core.stopScenario();
    });
    EXPECT_EQ(count, 10u);
}

TEST_F(Engine, ScenarioClampsBatteryAndRefusesOverlongServerMessages)
{
    const Bytes program = programOf({rule(10, 8, 3)});
    // Battery is clamped to 0..100 rather than cut to a byte: −5 becomes 0 and raises LOW_BATT,
    // while 265, whose low byte is 9, is not read as 9 and does not.
    auto batteryRun = [&](std::int64_t percent) {
        return core.runScenario(program, std::nullopt, std::pair<std::int64_t, std::int64_t>{percent, 0}, {}, 0);
    };
    EXPECT_TRUE(contains(batteryRun(-5), "0 EVENT LOW_BATT arg=0"));
    EXPECT_FALSE(contains(batteryRun(265), "0 EVENT LOW_BATT arg=0")); // 265 is not 9 %

    Bytes message{2, 1, 0};
    // 65539 bytes, which mod 65536 is 3, so a length cut to 16 bits would read just the leading
    // bytes 2, 1, 0; the message must be refused instead, and no TAP2 event appears.
    message.resize(65536 + 3, 0);
    QmCore::Step step;
    step.server = message;
    const auto run = core.runScenario(program, std::nullopt, std::nullopt, {step}, 0);
    EXPECT_FALSE(contains(run, "0 EVENT TAP2 arg=0"));
}

} // namespace
