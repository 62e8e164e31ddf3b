/*
 * Holds the constant name tables, device profiles and the light, stillness and step tables, with
 * lookups over them. Each lookup checks its index and falls back to "?" or, for profiles, to the
 * ring's entry, so callers may pass any number. The name-to-event search runs the other way over
 * the same event table.
 */
#include "qmos/tables.h"

extern "C" {

const char *const qm_ev_names[20] = {
    "?",        "TAP2",      "FALL",     "PASS",     "ROOM_IN", "ROOM_OUT", "ONSEN_IN",
    "ONSEN_OUT", "POMO_MSG", "TIMER",    "LOW_BATT", "TAP3",    "SCHEDULE", "STILL",
    "STEPS",    "CHARGE",    "CHARGED",  "FIND",     "BOOT",    "SHAKE",
};

const char *const qm_act_names[12] = {
    "?",     "LIGHT",      "VIB",   "EPAPER",    "TIMER", "SOUND",
    "TIMER_STOP", "QUIET", "NOTIFY", "NFC_STATE", "MODE",  "STOP",
};

const char *const color_names[8] = {"white", "green", "amber",  "red",
                                    "blue",  "purple", "pink", "rainbow"};
const char *const pattern_names[4] = {"solid", "blink", "breathe", "spin"};
const char *const vib_names[8] = {"short", "long", "double", "triple",
                                  "heartbeat", "sos", "rise", "soft"};
const char *const device_names[3] = {"shoe", "belt", "ring"};

// Bits 0x40, 0x80, 0x100 and 0x200 carry no behaviour; they stay as the
// devices report them.
const qm_profile_t profiles[3] = {
    {0, "VoZivuz", 0x3F6, 9, 54, 0},
    {1, "DeDeza", 0x35E, 9, 6, 0},
    {2, "ZiZuva", 0x357, 5, 1, 36},
};

const uint32_t qmos_light_ms[8] = {1000, 2000, 3000, 5000, 10000, 30000, 60000, 0};
const uint16_t qmos_still_min[8] = {60, 15, 30, 45, 60, 90, 120, 180};
const uint16_t qmos_steps_goal[8] = {10000, 1000, 3000, 5000, 8000, 10000, 15000, 20000};

const qm_profile_t *qm_profile(uint32_t device)
{
    // Every device number 3 or above, not only QM_DEV_RING, gets the ring's profile, so the result
    // is never null.
    return &profiles[device < QM_DEV_COUNT ? device : uint32_t{QM_DEV_RING}];
}

const char *qmos_event_name(uint32_t ev)
{
    // Zero and numbers past 19 both give "?"; slot 0 of the table is never read through this
    // check.
    return ev >= 1 && ev <= QM_EV_COUNT ? qm_ev_names[ev] : "?";
}

const char *qmos_action_name(uint32_t act)
{
    return act >= 1 && act <= QM_ACT_COUNT ? qm_act_names[act] : "?";
}

const char *qmos_color_name(uint32_t color)
{
    return color < 8 ? color_names[color] : "?";
}

const char *qmos_pattern_name(uint32_t pattern)
{
    return pattern < 4 ? pattern_names[pattern] : "?";
}

const char *qmos_vib_name(uint32_t pattern)
{
    return pattern < 8 ? vib_names[pattern] : "?";
}

const char *qmos_device_name(uint32_t device)
{
    return device < QM_DEV_COUNT ? device_names[device] : "?";
}

static bool same_text(const char *a, const char *b)
{
    // Walks both strings while they agree; the result is true only when both end at the same
    // place, so "TAP" does not match "TAP2" and neither does a longer name.
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

uint8_t qmos_event_from_name(const char *name)
{
    if (!name)
        return 0;
    // The search starts at 1, so slot 0's "?" is never a match and "?" yields 0 like any unknown
    // name.
    for (uint8_t ev = 1; ev <= QM_EV_COUNT; ++ev) {
        if (same_text(name, qm_ev_names[ev]))
            return ev;
    }
    return 0;
}

} // extern "C"
