/*
 * Checks the device lookup tables and the one-byte argument packing. Each name lookup returns "?"
 * just past the end of its table, and the event lookup by name is an exact inverse of the name
 * table. Profiles 0 to 2 are checked field by field, and large device numbers fall back to profile
 * 2. Light, vibration and timer arguments are packed into one byte, and every timer minute code is
 * round-tripped through qmos_timer_minutes.
 */
#include "qmos/pack.h"
#include "qmos/tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DeviceTables, NamesAndTheirOutOfRangeMark)
{
    // Event 0 and event 20 sit on either side of the valid range 1..19, so both give the "?" mark.
    EXPECT_STREQ(qmos_event_name(1), "TAP2");
    EXPECT_STREQ(qmos_event_name(19), "SHAKE");
    EXPECT_STREQ(qmos_event_name(0), "?");
    EXPECT_STREQ(qmos_event_name(20), "?");
    EXPECT_STREQ(qmos_action_name(11), "STOP");
    EXPECT_STREQ(qmos_action_name(12), "?");
    EXPECT_STREQ(qmos_color_name(7), "rainbow");
    EXPECT_STREQ(qmos_color_name(8), "?");
    EXPECT_STREQ(qmos_pattern_name(3), "spin");
    EXPECT_STREQ(qmos_pattern_name(4), "?");
    EXPECT_STREQ(qmos_vib_name(5), "sos");
    EXPECT_STREQ(qmos_vib_name(8), "?");
    EXPECT_STREQ(qmos_device_name(1), "belt");
    EXPECT_STREQ(qmos_device_name(3), "?");
}

TEST(DeviceTables, EventFromNameIsExactAndCaseSensitive)
{
    // Every valid event name maps back to its own number.
    for (uint32_t ev = 1; ev <= 19; ++ev)
        EXPECT_EQ(qmos_event_from_name(qmos_event_name(ev)), ev);
    EXPECT_EQ(qmos_event_from_name("SHAKE"), 19);
    // Only an exact, case-sensitive match counts: lower case, a prefix, a longer name, the "?"
    // mark, an empty string and a null pointer all give 0.
    EXPECT_EQ(qmos_event_from_name("tap2"), 0);
    EXPECT_EQ(qmos_event_from_name("TAP"), 0);
    EXPECT_EQ(qmos_event_from_name("TAP22"), 0);
    EXPECT_EQ(qmos_event_from_name("?"), 0);
    EXPECT_EQ(qmos_event_from_name(""), 0);
    EXPECT_EQ(qmos_event_from_name(nullptr), 0);
}

TEST(DeviceTables, ProfilesKeepTheirNumbersAndLargeDeviceNumbersAreTheRing)
{
    EXPECT_EQ(qm_profile(0)->caps, 0x3F6u);
    EXPECT_EQ(qm_profile(1)->caps, 0x35Eu);
    EXPECT_EQ(qm_profile(2)->caps, 0x357u);
    EXPECT_STREQ(qm_profile(0)->name, "VoZivuz");
    EXPECT_EQ(qm_profile(0)->segments, 54);
    EXPECT_EQ(qm_profile(2)->leds, 36);
    EXPECT_EQ(qm_profile(2)->faces, 5);
    // Device 7 and the largest uint32 return the very same profile pointer as device 2, not a
    // copy.
    EXPECT_EQ(qm_profile(7), qm_profile(2));
    EXPECT_EQ(qm_profile(0xFFFFFFFFu), qm_profile(2));
}

TEST(DeviceArgument, Packing)
{
    // 0x6C is 011 01 100: colour 3 in the top three bits, pattern 1 in the next two and duration 4
    // in the low three.
    EXPECT_EQ(qmos_pack_light(3, 1, 4), 0x6C);
    EXPECT_EQ(qmos_pack_light(7, 7, 15), 0xFF); // pattern and duration masked
    EXPECT_EQ(qmos_pack_light(8, 0, 0), 0x00);  // colour overflows the byte
    // 0xA1 is 101 00001: pattern 5 in the top three bits and count 1 in the low five, so a count
    // of 33 keeps only 33 & 31 = 1.
    EXPECT_EQ(qmos_pack_vib(5, 1), 0xA1);
    EXPECT_EQ(qmos_pack_vib(1, 33), 0x21);
    // The timer number minus one fills the top two bits, and a minute code fills the low six:
    // codes 1 to 60 are minutes, and 61, 62 and 63 stand for 90, 120 and 180 minutes. So 0xFF is
    // timer 4 with code 63.
    EXPECT_EQ(qmos_pack_timer(4, 180), 0xFF);
    EXPECT_EQ(qmos_pack_timer(1, 1), 0x01);
    EXPECT_EQ(qmos_pack_timer(2, 60), 0x7C);
    EXPECT_EQ(qmos_pack_timer(3, 90), 0xBD);
    EXPECT_EQ(qmos_pack_timer(1, 120), 0x3E);
    // A timer outside 1..4 or a minute count without a code, here 61 or 0, packs to 0.
    EXPECT_EQ(qmos_pack_timer(5, 10), 0);
    EXPECT_EQ(qmos_pack_timer(0, 10), 0);
    EXPECT_EQ(qmos_pack_timer(1, 61), 0);
    EXPECT_EQ(qmos_pack_timer(1, 0), 0);
}

TEST(DeviceArgument, TimerMinutesRoundTripEveryCode)
{
    // Code 0 reads back as 0 minutes for any timer; 0xC0 is timer 4 with code 0.
    EXPECT_EQ(qmos_timer_minutes(0xC0), 0u);
    EXPECT_EQ(qmos_timer_minutes(0x3D), 90u);
    EXPECT_EQ(qmos_timer_minutes(0x3E), 120u);
    EXPECT_EQ(qmos_timer_minutes(0x3F), 180u);
    // All 4 * 63 nonzero codes must survive unpacking and repacking unchanged.
    for (uint32_t timer = 1; timer <= 4; ++timer) {
        for (uint32_t code = 1; code < 64; ++code) {
            const uint8_t arg = static_cast<uint8_t>((timer - 1) * 64 + code);
            EXPECT_EQ(qmos_pack_timer(timer, qmos_timer_minutes(arg)), arg) << "code " << code;
        }
    }
}

} // namespace
