// Time on the device: schedules with their catch-up window, timers, the end
// of lights and vibrations, stillness, steps, battery, the energy budget and
// the next wake-up, traced line by line.

#include <gtest/gtest.h>

#include "casename.h"
#include "fakehost.h"
#include "qmos/osstate.h"

namespace {

// One minute of host time in ms; ticks land at m * kMinute.
const uint32_t kMinute = 60000;

// start() reinitialises the state for a device with a FakeHost and loads a program. It then drains
// the traced lines and host calls so that each check sees only what follows. Since it resets s,
// one test can call it several times for independent cases.
struct DeviceTime : testing::Test {
    FakeHost host;
    qmos_t s{};
    qm_state_t *st() { return qm_state(&s); }
    void start(uint32_t device, const ProgramBuilder &program)
    {
        qmos_init(&s, device, &host.hal, 0);
        const Bytes b = program.bytes();
        ASSERT_FALSE(b.empty());
        // The program length is cast to uint16_t, so a test program must stay below 65536 bytes; a
        // load returns 1 on success.
        ASSERT_EQ(qmos_load_program(&s, b.data(), static_cast<uint16_t>(b.size()), 0), 1);
        host.take();
        host.takeCalls();
    }
    // Ticks once a minute from the minute `from` (inclusive) to `to` (inclusive).
    void tickMinutes(uint32_t from, uint32_t to)
    {
        for (uint32_t m = from; m <= to; ++m)
            qmos_tick(&s, m * kMinute);
    }
    // The lines traced since the last call that hold the given text.
    Lines linesWith(const std::string &text)
    {
        // Every line traced so far is consumed, matching or not, so the next call sees only newer
        // lines.
        Lines out;
        for (const std::string &l : host.take())
            if (l.find(text) != std::string::npos)
                out.push_back(l);
        return out;
    }
};

// The clock is set at host time 0 to `clock`, so host minute k is device minute clock + k.
TEST_F(DeviceTime, DailyScheduleFiresOnceAndCatchesUpAShortGap)
{
    const uint32_t at0725 = minuteOf(0, 7, 25);
    // The clock reads 07:25 at host time 0, so 07:30 is host minute 5: the trace shows 5 * 60000 =
    // 300000.
    start(QM_DEV_BELT, ProgramBuilder().daily(7, 30).rules({rule(QM_EV_SCHEDULE, QM_ACT_NOTIFY, 1)}));
    qmos_set_clock(&s, at0725, 0);
    tickMinutes(0, 10);
    EXPECT_EQ(linesWith("SCHEDULE"), (Lines{"300000 EVENT SCHEDULE arg=1"}));

    start(QM_DEV_BELT, ProgramBuilder().daily(7, 30));
    qmos_set_clock(&s, at0725, 0);
    // Minutes 07:29 to 07:32 are never ticked; the tick at 07:33 still fires the missed 07:30
    // once, stamped with that tick's time 480000.
    tickMinutes(0, 3);  // up to 07:28
    tickMinutes(8, 8);  // 07:33
    EXPECT_EQ(linesWith("SCHEDULE"), (Lines{"480000 EVENT SCHEDULE arg=1"}));

    start(QM_DEV_BELT, ProgramBuilder().daily(7, 30));
    qmos_set_clock(&s, at0725, 0);
    tickMinutes(0, 0);
    tickMinutes(20, 21); // 07:45: 07:30 lies outside the ten most recent minutes
    EXPECT_TRUE(linesWith("SCHEDULE").empty());
}

TEST_F(DeviceTime, DailyScheduleKeepsToItsWeekdays)
{
    start(QM_DEV_BELT, ProgramBuilder().daily(9, 0, 1)); // Mondays
    qmos_set_clock(&s, minuteOf(0, 8, 59), 0);           // 2026-01-01, a Thursday
    tickMinutes(0, 2);
    EXPECT_TRUE(linesWith("SCHEDULE").empty());
    qmos_set_clock(&s, minuteOf(4, 8, 59), 0); // 2026-01-05, a Monday
    tickMinutes(0, 2);
    // After the clock is set to 08:59 of a Monday, host minute 1 is 09:00, which is traced at
    // 60000.
    EXPECT_EQ(linesWith("SCHEDULE"), (Lines{"60000 EVENT SCHEDULE arg=1"}));
}

TEST_F(DeviceTime, EveryScheduleFiresInsideItsWindowAcrossMidnight)
{
    // The first schedule runs every 15 minutes from 22:00 to 06:00 across midnight, as arg=1. The
    // second, every 30 minutes with equal start and end hours, covers the whole day as arg=2.
    start(QM_DEV_BELT, ProgramBuilder().every(15, 22, 6).every(30, 9, 9));
    qmos_set_clock(&s, minuteOf(0, 0, 0), 0);
    tickMinutes(0, 1440);
    uint32_t first = 0, second = 0;
    bool at0600 = false, at2145 = false, at2200 = false, at0545 = false;
    for (const std::string &l : host.take()) {
        if (l.find("EVENT SCHEDULE") == std::string::npos)
            continue;
        // std::stoul reads the leading timestamp of the line and stops at the first space.
        const uint32_t minute = static_cast<uint32_t>(std::stoul(l)) / kMinute;
        if (l.find("arg=1") != std::string::npos) {
            ++first;
            at0600 |= minute == 360;
            at2145 |= minute == 1305;
            at2200 |= minute == 1320;
            at0545 |= minute == 345;
        } else {
            ++second;
            EXPECT_EQ(minute % 30, 0u);
        }
    }
    // 00:00..05:45 (24) on the first day and 22:00..23:45 (8) plus 00:00 of the next.
    EXPECT_EQ(first, 24u + 8u + 1u);
    EXPECT_TRUE(at2200 && at0545);
    // The window includes its start 22:00 but not its end 06:00, and 21:45 lies outside it.
    EXPECT_FALSE(at0600 || at2145);
    // Minutes 0 to 1440 hold 1440 / 30 + 1 = 49 multiples of 30.
    EXPECT_EQ(second, 49u);
}

TEST_F(DeviceTime, ClockStepsBackAndForwardDoNotRepeatOrReplayMinutes)
{
    // An every-minute schedule with equal window hours fires on every device minute.
    start(QM_DEV_BELT, ProgramBuilder().every(1, 0, 0));
    qmos_set_clock(&s, 1000, 0);
    tickMinutes(0, 2); // minutes 1000..1002
    EXPECT_EQ(linesWith("EVENT SCHEDULE").size(), 3u);
    qmos_set_clock(&s, 997, 3 * kMinute); // back by 5 from 1002's successor
    tickMinutes(3, 8);                    // minutes 997..1002: already run
    EXPECT_TRUE(linesWith("EVENT SCHEDULE").empty());
    tickMinutes(9, 9); // 1003
    EXPECT_EQ(linesWith("EVENT SCHEDULE").size(), 1u);
    qmos_set_clock(&s, 1034, 9 * kMinute); // forward by 30
    tickMinutes(9, 9);
    // Only minute 1034 fires: the minutes skipped by the forward step are not replayed.
    EXPECT_EQ(linesWith("EVENT SCHEDULE"), (Lines{"540000 EVENT SCHEDULE arg=1"}));
}

TEST_F(DeviceTime, TimerFiresAndDispatchesItsEvent)
{
    // The packed argument starts timer 2 for one minute. Only the notify rule whose last argument
    // is 2 answers the timer's event, as the single NOTIFY line shows.
    start(QM_DEV_BELT, ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_TIMER, qmos_pack_timer(2, 1)),
                                               rule(QM_EV_TIMER, QM_ACT_NOTIFY, 2, 2),
                                               rule(QM_EV_TIMER, QM_ACT_NOTIFY, 1, 1)}));
    qmos_event(&s, QM_EV_TAP2, 0, 500);
    // qmos_tick returns the ms until the next deadline: 60500 - 30500 = 30000. Once nothing is
    // pending it returns 60000.
    EXPECT_EQ(qmos_tick(&s, 30500), 30000u);
    EXPECT_EQ(qmos_tick(&s, 60499), 1u);
    EXPECT_EQ(qmos_tick(&s, 60500), 60000u);
    EXPECT_EQ(qmos_tick(&s, 70000), 60000u);
    EXPECT_EQ(host.take(), (Lines{"500 EVENT TAP2 arg=0", "500 TIMER start id=2 min=1", "60500 TIMER fire id=2",
                                  "60500 EVENT TIMER arg=2", "60500 NOTIFY msg=2"}));
}

TEST_F(DeviceTime, LightEndsAtItsTime)
{
    // Colour 3 with pattern 1 and duration code 4 traces as red, blink, 10000 ms.
    start(QM_DEV_RING, ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_LIGHT, qmos_pack_light(3, 1, 4))}));
    qmos_event(&s, QM_EV_TAP2, 0, 1500);
    // The light ends at 1500 + 10000 = 11500, so 1500 ms remain.
    EXPECT_EQ(qmos_tick(&s, 10000), 1500u);
    EXPECT_EQ(qmos_tick(&s, 11500), 60000u);
    EXPECT_EQ(host.take(), (Lines{"1500 EVENT TAP2 arg=0", "1500 LIGHT color=red pattern=blink ms=10000", "11500 LIGHT off"}));
    EXPECT_EQ(host.takeCalls(), (Lines{"light 3 1 10000", "light 0 0 0"}));
    // The light's whole run is added to light_ms_total when it ends.
    EXPECT_EQ(st()->light_ms_total, 10000u);
}

TEST_F(DeviceTime, VibrationQueueDrainsInOrder)
{
    start(QM_DEV_BELT, ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_VIB, qmos_pack_vib(0, 2)),
                                               rule(QM_EV_TAP2, QM_ACT_VIB, qmos_pack_vib(1, 0)),
                                               rule(QM_EV_TAP2, QM_ACT_VIB, qmos_pack_vib(7, 1)),
                                               rule(QM_EV_TAP2, QM_ACT_VIB, qmos_pack_vib(2, 3)),
                                               rule(QM_EV_TAP2, QM_ACT_VIB, qmos_pack_vib(3, 1)),
                                               rule(QM_EV_TAP2, QM_ACT_VIB, qmos_pack_vib(4, 1))}));
    qmos_event(&s, QM_EV_TAP2, 0, 0);
    // The first rule starts at once and the next four are queued; the sixth is skipped because the
    // queue is full.
    EXPECT_EQ(host.take(), (Lines{"0 EVENT TAP2 arg=0", "0 VIB pattern=short count=2", "0 SKIP VIB reason=full"}));
    // short x2 lasts (80 + 300) * 2 - 300 = 460 ms.
    EXPECT_EQ(qmos_tick(&s, 100), 360u);
    EXPECT_EQ(qmos_tick(&s, 460), 400u);  // long x1: 400 ms
    EXPECT_EQ(qmos_tick(&s, 860), 40u);   // soft x1: 40 ms
    EXPECT_EQ(qmos_tick(&s, 900), 1440u); // double x3: 580 * 3 - 300
    EXPECT_EQ(qmos_tick(&s, 2340), 480u); // triple
    EXPECT_EQ(qmos_tick(&s, 2820), 60000u);
    EXPECT_EQ(host.take(), (Lines{"460 VIB pattern=long count=1", "860 VIB pattern=soft count=1",
                                  "900 VIB pattern=double count=3", "2340 VIB pattern=triple count=1"}));
    EXPECT_EQ(host.takeCalls(), (Lines{"vib 0 2", "vib 1 1", "vib 7 1", "vib 2 3", "vib 3 1"}));
    // The total is the sum of all five runs: 460 + 400 + 40 + 1440 + 480 = 2820 ms.
    EXPECT_EQ(st()->vib_ms_total, 2820u);
}

TEST_F(DeviceTime, StillnessThresholdsFireOncePerStillPeriod)
{
    // Fifteen still minutes trace arg=1 and thirty trace arg=2; each rule notifies only for its
    // own arg.
    start(QM_DEV_BELT, ProgramBuilder().rules({rule(QM_EV_STILL, QM_ACT_NOTIFY, 1, 1),
                                               rule(QM_EV_STILL, QM_ACT_NOTIFY, 2, 2)}));
    qmos_motion(&s, 0, 0);
    EXPECT_EQ(qmos_next_wake(&s, 0), 60000u);
    qmos_motion(&s, 0, 5 * kMinute); // a repeated still report keeps the earlier time
    // At 14:59 the next wake is 1000 ms away: 15 minutes after the first still report, not the
    // repeated one at 5 minutes.
    EXPECT_EQ(qmos_next_wake(&s, 14 * kMinute + 59000), 1000u);
    tickMinutes(1, 31);
    EXPECT_EQ(linesWith("EVENT STILL"), (Lines{"900000 EVENT STILL arg=1", "1800000 EVENT STILL arg=2"}));
    qmos_motion(&s, 1, 32 * kMinute);
    qmos_motion(&s, 0, 33 * kMinute);
    tickMinutes(34, 48);
    // Moving at minute 32 ends the still period, and the new one from minute 33 reaches arg=1 at
    // 33 + 15 = 48 minutes, which is 2880000.
    EXPECT_EQ(linesWith("EVENT STILL"), (Lines{"2880000 EVENT STILL arg=1"}));
}

TEST_F(DeviceTime, StepGoalsFireOnceADay)
{
    start(QM_DEV_BELT, ProgramBuilder().rules({rule(QM_EV_STEPS, QM_ACT_NOTIFY, 1, 1)}));
    qmos_steps(&s, 900, 0);
    // The goal fires once a day, so reaching 1200 and then 1500 traces only one event.
    qmos_steps(&s, 1200, 0);
    qmos_steps(&s, 1500, 0);
    EXPECT_EQ(qmos_steps_today(&s), 1500u);
    qmos_steps(&s, 800, 0); // without a clock, fewer steps mean a new day
    qmos_steps(&s, 1000, 0);
    EXPECT_EQ(linesWith("EVENT STEPS"), (Lines{"0 EVENT STEPS arg=1", "0 EVENT STEPS arg=1"}));

    qmos_set_clock(&s, minuteOf(0, 23, 59), 0);
    qmos_steps(&s, 2000, 0); // the first known day is a new day
    qmos_steps(&s, 2500, 0);
    // One host minute after 23:59 is the next day, so 100 starts a new count and 1000 fires again.
    qmos_steps(&s, 100, kMinute); // next day
    qmos_steps(&s, 1000, kMinute);
    EXPECT_EQ(linesWith("EVENT STEPS"), (Lines{"0 EVENT STEPS arg=1", "60000 EVENT STEPS arg=1"}));
}

TEST_F(DeviceTime, BatteryEventsFireOnceAndRearm)
{
    start(QM_DEV_BELT, ProgramBuilder());
    qmos_battery(&s, 19, 0, 0);
    // LOW_BATT fires once at 19%. Neither 18% nor a rise to 25% rearms it, but 30% does, so 19%
    // fires again at time 5.
    qmos_battery(&s, 18, 0, 1);
    qmos_battery(&s, 25, 0, 2);
    qmos_battery(&s, 19, 0, 3);
    qmos_battery(&s, 30, 0, 4);
    qmos_battery(&s, 19, 0, 5);
    qmos_battery(&s, 100, 1, 6);
    qmos_battery(&s, 100, 1, 7);
    // CHARGE and CHARGED fire once at time 6; unplugging at 90% at time 9 rearms both for time 10.
    qmos_battery(&s, 200, 1, 8); // stored as 100
    EXPECT_EQ(qmos_battery_percent(&s), 100);
    qmos_battery(&s, 90, 0, 9);
    qmos_battery(&s, 100, 1, 10);
    EXPECT_EQ(host.take(), (Lines{"0 EVENT LOW_BATT arg=0", "5 EVENT LOW_BATT arg=0", "6 EVENT CHARGE arg=0",
                                  "6 EVENT CHARGED arg=0", "10 EVENT CHARGE arg=0", "10 EVENT CHARGED arg=0"}));
}

TEST_F(DeviceTime, NextWakeIsTheNearestDeadline)
{
    start(QM_DEV_RING, ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_LIGHT, qmos_pack_light(0, 0, 0)),
                                               rule(QM_EV_TAP3, QM_ACT_TIMER, qmos_pack_timer(1, 1))}));
    EXPECT_EQ(qmos_tick(&s, 0), 60000u);
    qmos_event(&s, QM_EV_TAP2, 0, 0);
    // A light with duration code 0 ends 1000 ms after it starts.
    EXPECT_EQ(qmos_next_wake(&s, 0), 1000u);
    EXPECT_EQ(qmos_next_wake(&s, 999), 1u);
    EXPECT_EQ(qmos_next_wake(&s, 998), 2u);
    // A deadline already past gives 1, never 0.
    EXPECT_EQ(qmos_next_wake(&s, 5000), 1u); // overdue
    qmos_tick(&s, 1000);
    qmos_event(&s, QM_EV_TAP3, 0, 1000);
    // The one-minute timer started at 1000 is due at 61000, so at 61001 it is overdue.
    EXPECT_EQ(qmos_next_wake(&s, 61001), 1u);
    qmos_tick(&s, 61001);
    EXPECT_EQ(qmos_next_wake(&s, 61001), 60000u);
}

TEST_F(DeviceTime, ScheduleWakeIsTheNextWholeMinute)
{
    start(QM_DEV_BELT, ProgramBuilder().daily(7, 0));
    // With the clock unknown, a schedule wakes at the idle 60000 ms.
    EXPECT_EQ(qmos_next_wake(&s, 100), 60000u);
    qmos_set_clock(&s, 5, 1000);
    EXPECT_EQ(qmos_next_wake(&s, 1000), 60000u);
    // The clock was set at host 1000, so device minutes turn at 61000: 40000 ms after 21000.
    EXPECT_EQ(qmos_next_wake(&s, 21000), 40000u);
}

TEST_F(DeviceTime, ClockFoldsAfterAnHourWithoutChangingIt)
{
    start(QM_DEV_BELT, ProgramBuilder());
    qmos_set_clock(&s, 100, 0);
    qmos_tick(&s, 3599999);
    EXPECT_EQ(st()->clock_ref, 0u);
    qmos_tick(&s, 3600000 + 30000);
    // Folding moves clock_ref on by 3600000 and clock_min by 60: 100 + 60 = 160, and 30 s later it
    // still reads 160.
    EXPECT_EQ(st()->clock_min, 160u);
    EXPECT_EQ(st()->clock_ref, 3600000u);
    EXPECT_EQ(qmos_clock(&s, 3600000 + 30000), 160u);
    // Near the top, folding runs into "unknown" rather than round to small minutes.
    qmos_set_clock(&s, 0xFFFFFFF0u, 0);
    qmos_tick(&s, 3600000);
    EXPECT_EQ(qmos_clock(&s, 3600000), QM_CLOCK_UNKNOWN);
}

TEST_F(DeviceTime, ScheduleScanAtTheTopOfTheClockRange)
{
    start(QM_DEV_BELT, ProgramBuilder().every(1, 0, 0));
    qmos_set_clock(&s, 0xFFFFFFFDu, 0);
    qmos_tick(&s, 0);
    qmos_tick(&s, kMinute);
    qmos_tick(&s, 2 * kMinute); // the clock has run out
    qmos_tick(&s, 3 * kMinute);
    // Minutes 0xFFFFFFFD and 0xFFFFFFFE fire; from the third tick the clock has run out and
    // nothing more fires.
    EXPECT_EQ(linesWith("EVENT SCHEDULE").size(), 2u);
}

// One case: its test name, one day's use per entry in order, and the level expected after the last
// day.
struct BudgetRow {
    std::string name;
    std::vector<uint32_t> uses;
    uint8_t level;
};

class BudgetLevels : public testing::TestWithParam<BudgetRow> {};

TEST_P(BudgetLevels, FollowTheSmoothedUse)
{
    qm_budget_t b;
    // 54000 units over 30 days give 1800 units a day.
    qm_budget_init(&b, 54000, 30);
    uint8_t level = 0;
    // Each entry closes one day, and the returned level must match b.level.
    for (uint32_t use : GetParam().uses)
        level = qm_budget_end_of_day(&b, use);
    EXPECT_EQ(level, GetParam().level);
    EXPECT_EQ(b.level, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceTime, BudgetLevels,
    testing::Values(BudgetRow{"RatioHundredIsLevelOne", {1800}, 1},
                    BudgetRow{"LowUseStaysNormal", {1000, 1000, 1000}, 0},
                    BudgetRow{"RatioAbove115IsTwo", {2100}, 2},   // 2100 * 100 / 1790 = 117
                    BudgetRow{"RatioAbove140IsThree", {2600}, 3}, // 145
                    BudgetRow{"MoreDaysThanUnitsIsThree", {54000}, 3},
                    BudgetRow{"RelaxesOnlyOneStepADay", {2600, 100, 100}, 2}, // 3, kept at ratio 96, then 2
                    BudgetRow{"NoRelaxingAbove80", {1800, 1500}, 1},
                    BudgetRow{"PeriodOverResets", std::vector<uint32_t>(30, 5000), 0},
                    BudgetRow{"HugeUseDoesNotWrap", {0xFFFFFFFFu, 0xFFFFFFFFu}, 3}),
    CaseName());

TEST_F(DeviceTime, BudgetDayCloseTracesTheNewLevelAndAFullChargeResetsIt)
{
    start(QM_DEV_RING, ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_LIGHT, qmos_pack_light(0, 0, 6))}));
    // A minute of light is 60000 / 36 = 1666 units: with the standing 144, ratio 1810/1800.
    qmos_event(&s, QM_EV_TAP2, 0, 0);
    qmos_tick(&s, 60000);
    host.take();
    qmos_tick(&s, 86400000); // clock unknown: a day is 86400000 ms of ticking
    EXPECT_EQ(host.take(), (Lines{"86400000 BUDGET level=1"}));
    EXPECT_EQ(qmos_budget_level(&s), 1);
    // A full charge resets the budget level to 0, traced between CHARGE and CHARGED.
    qmos_battery(&s, 100, 1, 86400001);
    EXPECT_EQ(host.take(), (Lines{"86400001 EVENT CHARGE arg=0", "86400001 BUDGET level=0",
                                  "86400001 EVENT CHARGED arg=0"}));
    EXPECT_EQ(qmos_budget_level(&s), 0);
}

TEST_F(DeviceTime, BudgetDaysFollowTheClockAndOnlyDevicesWithALightKeepOne)
{
    start(QM_DEV_RING, ProgramBuilder());
    qmos_set_clock(&s, minuteOf(0, 23, 59), 0);
    // At host 1000 the clock still reads 23:59; it crosses midnight at host minute 1, and only
    // then does the budget day move.
    qmos_tick(&s, 1000);
    EXPECT_EQ(st()->budget_day, 0u);
    qmos_tick(&s, kMinute);
    EXPECT_EQ(st()->budget_day, 1u);
    EXPECT_EQ(st()->budget.day, 1u);

    start(QM_DEV_BELT, ProgramBuilder());
    qmos_tick(&s, 86400000);
    // A belt's budget day stays 0 even after 86400000 ms of ticking.
    EXPECT_EQ(st()->budget.day, 0u);
}

} // namespace
