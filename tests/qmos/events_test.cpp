// Events and actions: built-in reactions, rule matching and conditions, the
// eleven actions and every SKIP reason.

#include <gtest/gtest.h>

#include <functional>

#include "casename.h"
#include "fakehost.h"
#include "qmos/osstate.h"

namespace {

// Holds one fake host and one device state; start() must run first in each test, and it may run
// again to reset the device as another type.
struct Device : testing::Test {
    FakeHost host;
    qmos_t s{};
    qm_state_t *st() { return qm_state(&s); }
    void start(uint32_t device, ProgramBuilder program)
    {
        // Init and load come before the host is cleared, so the lines, calls and saves they
        // produce do not reach the checks.
        qmos_init(&s, device, &host.hal, 0);
        const Bytes b = program.bytes();
        ASSERT_FALSE(b.empty());
        // Load returns 1 on success.
        ASSERT_EQ(qmos_load_program(&s, b.data(), static_cast<uint16_t>(b.size()), 0), 1);
        host.take();
        host.takeCalls();
        host.saves.clear();
    }
};

// One row per skip reason: the device type, the single rule fired by TAP2, an optional setup step
// and the expected skip line.
struct SkipRow {
    std::string name;
    uint32_t device;
    qm_rule_t rule;
    std::function<void(qmos_t *)> before; // puts the device into the state under test
    const char *skip;                     // the line's text after the time
};

class SkipReasons : public testing::TestWithParam<SkipRow> {};

TEST_P(SkipReasons, AreTracedAndNothingElseHappens)
{
    const SkipRow &row = GetParam();
    FakeHost host;
    qmos_t s{};
    qmos_init(&s, row.device, &host.hal, 0);
    // Quiet hours from 22 to 6 are loaded in every row, so a setup step only has to move the clock
    // inside them.
    const Bytes b = ProgramBuilder().quiet(22, 6).rules({row.rule}).bytes();
    ASSERT_EQ(qmos_load_program(&s, b.data(), static_cast<uint16_t>(b.size()), 0), 1);
    if (row.before)
        row.before(&s);
    host.take();
    host.takeCalls();
    // A skipped action leaves exactly two trace lines, the event and its SKIP, and no host call.
    qmos_event(&s, QM_EV_TAP2, 0, 1000);
    EXPECT_EQ(host.take(), (Lines{"1000 EVENT TAP2 arg=0", std::string("1000 ") + row.skip}));
    EXPECT_TRUE(host.takeCalls().empty());
}

// Setting every bit turns every capability off.
void capsOff(qmos_t *s) { qmos_set_caps_off(s, 0xFFFFFFFF); }
void quietOn(qmos_t *s) { qm_state(s)->quiet = 1; }
// minuteOf(3, 0, 0) is 3 × 1440 = 4320, midnight on day 3, which lies inside the 22 to 6 quiet
// hours.
void atMidnight(qmos_t *s) { qmos_set_clock(s, minuteOf(3, 0, 0), 0); }
// A fall on the ring starts the safety light, which then blocks ordinary lights.
void afterFall(qmos_t *s) { qmos_event(s, QM_EV_FALL, 0, 500); }
void vibratingWithFullQueue(qmos_t *s)
{
    qm_state_t *st = qm_state(s);
    st->vib_on = true;
    st->vib_end = 100000;
    // Vibration runs until 100000 with four patterns already waiting, which counts as a full
    // queue.
    st->vib_queue_len = 4;
}

// Some reasons come from the argument rather than the state: face 5 is out of range on the ring,
// timer 0x40 has a zero minutes code, and timer stop 5 is rejected while 0 and 3 are accepted in
// the timer test.
INSTANTIATE_TEST_SUITE_P(
    DeviceActions, SkipReasons,
    testing::Values(
        SkipRow{"LightWithoutCapability", QM_DEV_SHOE, rule(QM_EV_TAP2, QM_ACT_LIGHT, 0), nullptr, "SKIP LIGHT reason=cap"},
        SkipRow{"LightCapabilityOff", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_LIGHT, 0), capsOff, "SKIP LIGHT reason=cap"},
        SkipRow{"LightManualQuiet", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_LIGHT, 0), quietOn, "SKIP LIGHT reason=quiet"},
        SkipRow{"LightQuietHours", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_LIGHT, 0), atMidnight, "SKIP LIGHT reason=quiet"},
        SkipRow{"LightDuringSafetyLight", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_LIGHT, 0), afterFall, "SKIP LIGHT reason=safety"},
        SkipRow{"VibCapabilityOff", QM_DEV_BELT, rule(QM_EV_TAP2, QM_ACT_VIB, 1), capsOff, "SKIP VIB reason=cap"},
        SkipRow{"VibQueueFull", QM_DEV_BELT, rule(QM_EV_TAP2, QM_ACT_VIB, 1), vibratingWithFullQueue, "SKIP VIB reason=full"},
        SkipRow{"EpaperFaceOutOfRange", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_EPAPER, 5), nullptr, "SKIP EPAPER reason=cap"},
        SkipRow{"EpaperCapabilityOff", QM_DEV_SHOE, rule(QM_EV_TAP2, QM_ACT_EPAPER, 0), capsOff, "SKIP EPAPER reason=cap"},
        SkipRow{"TimerMinutesCodeZero", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_TIMER, 0x40), nullptr, "SKIP TIMER reason=arg"},
        SkipRow{"SoundWithoutCapability", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_SOUND, 1), nullptr, "SKIP SOUND reason=cap"},
        SkipRow{"SoundManualQuiet", QM_DEV_BELT, rule(QM_EV_TAP2, QM_ACT_SOUND, 1), quietOn, "SKIP SOUND reason=quiet"},
        SkipRow{"SoundQuietHours", QM_DEV_BELT, rule(QM_EV_TAP2, QM_ACT_SOUND, 1), atMidnight, "SKIP SOUND reason=quiet"},
        SkipRow{"TimerStopFive", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_TIMER_STOP, 5), nullptr, "SKIP TIMER_STOP reason=arg"},
        SkipRow{"NotifyCapabilityOff", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_NOTIFY, 1), capsOff, "SKIP NOTIFY reason=cap"},
        SkipRow{"NfcWithoutCapability", QM_DEV_RING, rule(QM_EV_TAP2, QM_ACT_NFC_STATE, 1), nullptr, "SKIP NFC_STATE reason=cap"}),
    CaseName());

TEST_F(Device, EventsOutsideTheTableLeaveNoLine)
{
    start(QM_DEV_RING, ProgramBuilder());
    // Codes 0, 20 and 255 fall outside the event table and produce no trace line at all.
    qmos_event(&s, 0, 0, 1);
    qmos_event(&s, 20, 0, 1);
    qmos_event(&s, 255, 0, 1);
    EXPECT_TRUE(host.take().empty());
}

TEST_F(Device, FallOnTheRingStartsTheSafetyAlarmThatBlocksLightsAndSurvivesStop)
{
    start(QM_DEV_RING, ProgramBuilder().rules({rule(QM_EV_FALL, QM_ACT_LIGHT, qmos_pack_light(0, 0, 4)),
                                               rule(QM_EV_FALL, QM_ACT_STOP, 0)}));
    // The safety response comes first, an SOS vibration and a red blinking light for 10000 ms. The
    // rule's own light is therefore skipped, and its STOP does not end the safety light.
    qmos_event(&s, QM_EV_FALL, 0, 100);
    EXPECT_EQ(host.take(), (Lines{"100 EVENT FALL arg=0", "100 SAFETY FALL", "100 VIB pattern=sos count=1",
                                  "100 LIGHT color=red pattern=blink ms=10000", "100 SKIP LIGHT reason=safety",
                                  "100 STOP"}));
    // The host calls carry the same actions as numbers: the SOS pattern is 5, red is 3 and blink
    // is 1.
    EXPECT_EQ(host.takeCalls(), (Lines{"vib 5 1", "light 3 1 10000"}));
    uint8_t color = 0;
    EXPECT_EQ(qmos_light_state(&s, &color, nullptr), 1);
    // After STOP, the safety light is still on in red.
    EXPECT_EQ(color, 3);
}

TEST_F(Device, FallOnTheShoeAndBeltOnlyVibrates)
{
    for (uint32_t device : {QM_DEV_SHOE, QM_DEV_BELT}) {
        // start() reinitialises the device on each pass of the loop.
        start(device, ProgramBuilder());
        qmos_event(&s, QM_EV_FALL, 0, 0);
        EXPECT_EQ(host.take(), (Lines{"0 EVENT FALL arg=0", "0 SAFETY FALL", "0 VIB pattern=sos count=1"}));
    }
}

TEST_F(Device, TapEndsOnlyALightThatWaitsForIt)
{
    start(QM_DEV_RING, ProgramBuilder().rules({rule(QM_EV_SHAKE, QM_ACT_LIGHT, qmos_pack_light(1, 0, 7)),
                                               rule(QM_EV_FIND, QM_ACT_LIGHT, qmos_pack_light(1, 0, 4))}));
    qmos_event(&s, QM_EV_SHAKE, 0, 0);
    EXPECT_EQ(host.takeCalls(), (Lines{"light 1 0 300000"})); // "until tapped" runs at most 5 minutes
    qmos_event(&s, QM_EV_TAP3, 0, 2000);
    // The trace shows ms=0 for the light that waits for a tap, while the host got the five-minute
    // cap; TAP3 at 2000 turns it off.
    EXPECT_EQ(host.take(), (Lines{"0 EVENT SHAKE arg=0", "0 LIGHT color=green pattern=solid ms=0",
                                  "2000 EVENT TAP3 arg=0", "2000 LIGHT off"}));
    EXPECT_EQ(host.takeCalls(), (Lines{"light 0 0 0"}));
    // Light time counts from 0 to the tap at 2000.
    EXPECT_EQ(st()->light_ms_total, 2000u);

    qmos_event(&s, QM_EV_FIND, 0, 3000);
    // A timed light, 10000 ms here, ignores the tap and stays on.
    qmos_event(&s, QM_EV_TAP2, 0, 4000);
    EXPECT_EQ(host.take(), (Lines{"3000 EVENT FIND arg=0", "3000 LIGHT color=green pattern=solid ms=10000",
                                  "4000 EVENT TAP2 arg=0"}));
    EXPECT_EQ(qmos_light_state(&s, nullptr, nullptr), 1);
}

TEST_F(Device, StopEndsLightAndVibrationAndEmptiesTheQueue)
{
    start(QM_DEV_RING, ProgramBuilder().rules({rule(QM_EV_FIND, QM_ACT_LIGHT, qmos_pack_light(0, 0, 4)),
                                               rule(QM_EV_FIND, QM_ACT_VIB, qmos_pack_vib(1, 3)),
                                               rule(QM_EV_FIND, QM_ACT_VIB, qmos_pack_vib(2, 1)),
                                               rule(QM_EV_SHAKE, QM_ACT_STOP, 0)}));
    qmos_event(&s, QM_EV_FIND, 0, 0);
    // The second vibration waits in the queue behind the first.
    EXPECT_EQ(st()->vib_queue_len, 1);
    host.take();
    host.takeCalls();
    qmos_event(&s, QM_EV_SHAKE, 0, 500);
    EXPECT_EQ(host.take(), (Lines{"500 EVENT SHAKE arg=0", "500 STOP"}));
    EXPECT_EQ(host.takeCalls(), (Lines{"light 0 0 0", "vib 0 0"}));
    EXPECT_EQ(st()->vib_queue_len, 0);
    // Vibration time covers 0 up to the stop at 500.
    EXPECT_EQ(st()->vib_ms_total, 500u);
    EXPECT_EQ(qmos_light_state(&s, nullptr, nullptr), 0);
}

TEST_F(Device, EpaperStepsRoundTheFacesAndSaves)
{
    // Codes 255 and 254 step between faces and wrap round.
    start(QM_DEV_RING, ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_EPAPER, 255), rule(QM_EV_TAP3, QM_ACT_EPAPER, 254)}));
    qmos_event(&s, QM_EV_TAP2, 0, 0);
    // 255 lands on face 4, and 254 then brings it back to face 0.
    EXPECT_EQ(qmos_face(&s), 4);
    qmos_event(&s, QM_EV_TAP3, 0, 0);
    EXPECT_EQ(qmos_face(&s), 0);
    EXPECT_EQ(host.take(), (Lines{"0 EVENT TAP2 arg=0", "0 EPAPER face=4", "0 EVENT TAP3 arg=0", "0 EPAPER face=0"}));
    EXPECT_EQ(host.takeCalls(), (Lines{"epaper 4", "epaper 0"}));
    ASSERT_EQ(host.saves.size(), 2u);
    // Byte 6 of the saved block holds the face.
    EXPECT_EQ(host.saves[0][6], 4);
}

TEST_F(Device, QuietToggleTwiceReturnsAndSavesEachTime)
{
    // Argument 2 flips quiet on each firing.
    start(QM_DEV_RING, ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_QUIET, 2)}));
    qmos_event(&s, QM_EV_TAP2, 0, 0);
    qmos_event(&s, QM_EV_TAP2, 0, 1);
    EXPECT_EQ(host.take(), (Lines{"0 EVENT TAP2 arg=0", "0 QUIET on", "1 EVENT TAP2 arg=0", "1 QUIET off"}));
    ASSERT_EQ(host.saves.size(), 2u);
    // Byte 5 of the saved block holds the quiet flag.
    EXPECT_EQ(host.saves[0][5], 1);
    EXPECT_EQ(host.saves[1][5], 0);
}

TEST_F(Device, LaterRulesSeeWhatEarlierRulesOfTheSameEventChanged)
{
    // Each rule sees the state left by the rules before it in the same event.
    start(QM_DEV_BELT, ProgramBuilder().rules({rule(QM_EV_PASS, QM_ACT_MODE, 1),
                                               rule(QM_EV_PASS, QM_ACT_NOTIFY, 1, 0, QM_COND_MODE1),
                                               rule(QM_EV_PASS, QM_ACT_NOTIFY, 2, 0, QM_COND_MODE0),
                                               rule(QM_EV_PASS, QM_ACT_QUIET, 1),
                                               rule(QM_EV_PASS, QM_ACT_NOTIFY, 3, 0, QM_COND_NOT_QUIET),
                                               rule(QM_EV_PASS, QM_ACT_MODE, 2)}));
    qmos_event(&s, QM_EV_PASS, 0, 0);
    // NOTIFY 2 and 3 fail their conditions and leave no line, unlike a SKIP. MODE with argument 2
    // flips mode 1 back to 0.
    EXPECT_EQ(host.take(), (Lines{"0 EVENT PASS arg=0", "0 MODE 1", "0 NOTIFY msg=1", "0 QUIET on", "0 MODE 0"}));
}

TEST_F(Device, EventArgumentsSelectTheRule)
{
    // Event argument 0 acts as a wildcard for SCHEDULE but not for STILL.
    start(QM_DEV_BELT, ProgramBuilder().rules({rule(QM_EV_SCHEDULE, QM_ACT_NOTIFY, 3, 3),
                                               rule(QM_EV_SCHEDULE, QM_ACT_NOTIFY, 0, 0),
                                               rule(QM_EV_STILL, QM_ACT_NOTIFY, 2, 2),
                                               rule(QM_EV_STILL, QM_ACT_NOTIFY, 9, 0),
                                               rule(QM_EV_POMO_MSG, QM_ACT_NOTIFY, 8, 5),
                                               rule(QM_EV_TAP2, QM_ACT_NOTIFY, 1, 4)}));
    qmos_event(&s, QM_EV_SCHEDULE, 3, 0);
    qmos_event(&s, QM_EV_SCHEDULE, 2, 0);
    qmos_event(&s, QM_EV_STILL, 2, 0);
    qmos_event(&s, QM_EV_POMO_MSG, 4, 0);
    qmos_event(&s, QM_EV_TAP2, 0, 0); // other events ignore the rule's argument
    // SCHEDULE 3 fires both the evArg 3 and the evArg 0 rules, while SCHEDULE 2 fires only the
    // evArg 0 one. STILL 2 fires only its evArg 2 rule, and POMO_MSG 4 misses the rule for 5.
    EXPECT_EQ(host.take(), (Lines{"0 EVENT SCHEDULE arg=3", "0 NOTIFY msg=3", "0 NOTIFY msg=0",
                                  "0 EVENT SCHEDULE arg=2", "0 NOTIFY msg=0", "0 EVENT STILL arg=2",
                                  "0 NOTIFY msg=2", "0 EVENT POMO_MSG arg=4", "0 EVENT TAP2 arg=0",
                                  "0 NOTIFY msg=1"}));
}

TEST_F(Device, TimersStartRestartAndStop)
{
    start(QM_DEV_SHOE, ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_TIMER, qmos_pack_timer(4, 180)),
                                               rule(QM_EV_TAP3, QM_ACT_TIMER_STOP, 3),
                                               rule(QM_EV_SHAKE, QM_ACT_TIMER_STOP, 0)}));
    qmos_event(&s, QM_EV_TAP2, 0, 0);
    qmos_event(&s, QM_EV_TAP2, 0, 1000);
    // The second start at 1000 restarts timer 4, so the full 180 × 60000 = 10800000 ms remain.
    EXPECT_EQ(qmos_timer_left(&s, 4, 1000), 180u * 60000);
    qmos_event(&s, QM_EV_TAP3, 0, 2000);
    // Stopping id 3 leaves timer 4 running, now 1000 ms down.
    EXPECT_EQ(qmos_timer_left(&s, 4, 2000), 180u * 60000 - 1000);
    qmos_event(&s, QM_EV_SHAKE, 0, 3000);
    // A stop with id 0 ends timer 4 as well.
    EXPECT_EQ(qmos_timer_left(&s, 4, 3000), 0u);
    EXPECT_EQ(host.take(), (Lines{"0 EVENT TAP2 arg=0", "0 TIMER start id=4 min=180", "1000 EVENT TAP2 arg=0",
                                  "1000 TIMER start id=4 min=180", "2000 EVENT TAP3 arg=0", "2000 TIMER stop id=3",
                                  "3000 EVENT SHAKE arg=0", "3000 TIMER stop id=0"}));
}

TEST_F(Device, OutputActionsReachTheHost)
{
    start(QM_DEV_SHOE, ProgramBuilder().rules({rule(QM_EV_ROOM_IN, QM_ACT_NOTIFY, 200), rule(QM_EV_ROOM_IN, QM_ACT_NFC_STATE, 7),
                                               rule(QM_EV_ROOM_IN, QM_ACT_SOUND, 1)}));
    qmos_event(&s, QM_EV_ROOM_IN, 0, 0);
    // On the shoe, notify and NFC reach the host, but sound is skipped for lack of the capability.
    EXPECT_EQ(host.take(), (Lines{"0 EVENT ROOM_IN arg=0", "0 NOTIFY msg=200", "0 NFC state=7", "0 SKIP SOUND reason=cap"}));
    EXPECT_EQ(host.takeCalls(), (Lines{"notify 200", "nfc 7"}));
    // A second start switches to the belt, where sound 9 goes through.
    start(QM_DEV_BELT, ProgramBuilder().rules({rule(QM_EV_ROOM_IN, QM_ACT_SOUND, 9)}));
    qmos_event(&s, QM_EV_ROOM_IN, 0, 0);
    EXPECT_EQ(host.take(), (Lines{"0 EVENT ROOM_IN arg=0", "0 SOUND id=9"}));
    EXPECT_EQ(host.takeCalls(), (Lines{"sound 9"}));
}

} // namespace
