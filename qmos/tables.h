#pragma once
// The device's fixed tables: names of events, actions, colours, patterns,
// vibrations and devices, the device profiles, and the light, stillness and
// step tables. All of them are constant; nothing here keeps state.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Event numbers of a rule (1..19).
enum {
    QM_EV_TAP2 = 1,
    QM_EV_FALL = 2,
    QM_EV_PASS = 3,
    QM_EV_ROOM_IN = 4,
    QM_EV_ROOM_OUT = 5,
    QM_EV_ONSEN_IN = 6,
    QM_EV_ONSEN_OUT = 7,
    QM_EV_POMO_MSG = 8,
    QM_EV_TIMER = 9,
    QM_EV_LOW_BATT = 10,
    QM_EV_TAP3 = 11,
    QM_EV_SCHEDULE = 12,
    QM_EV_STILL = 13,
    QM_EV_STEPS = 14,
    QM_EV_CHARGE = 15,
    QM_EV_CHARGED = 16,
    QM_EV_FIND = 17,
    QM_EV_BOOT = 18,
    QM_EV_SHAKE = 19,
    QM_EV_COUNT = 19
};

// Action numbers of a rule (1..11).
enum {
    QM_ACT_LIGHT = 1,
    QM_ACT_VIB = 2,
    QM_ACT_EPAPER = 3,
    QM_ACT_TIMER = 4,
    QM_ACT_SOUND = 5,
    QM_ACT_TIMER_STOP = 6,
    QM_ACT_QUIET = 7,
    QM_ACT_NOTIFY = 8,
    QM_ACT_NFC_STATE = 9,
    QM_ACT_MODE = 10,
    QM_ACT_STOP = 11,
    QM_ACT_COUNT = 11
};

// Rule conditions (2 bits).
enum {
    QM_COND_ALWAYS = 0,
    QM_COND_NOT_QUIET = 1,
    QM_COND_MODE1 = 2,
    QM_COND_MODE0 = 3
};

// Capability bits of a profile, each the permission for one action. TIMER,
// TIMER_STOP, QUIET, MODE and STOP need none.
enum {
    QM_CAP_LIGHT = 0x01,
    QM_CAP_VIB = 0x02,
    QM_CAP_EPAPER = 0x04,
    QM_CAP_SOUND = 0x08,
    QM_CAP_NOTIFY = 0x10,
    QM_CAP_NFC_STATE = 0x20
};

// Device numbers.
enum { QM_DEV_SHOE = 0, QM_DEV_BELT = 1, QM_DEV_RING = 2, QM_DEV_COUNT = 3 };

// The light duration index that means "until tapped".
#define QM_LIGHT_UNTIL_TAP 7u

typedef struct qm_profile_t {
    uint32_t id;       // device number 0, 1, 2
    const char *name;  // display name
    uint32_t caps;     // QM_CAP_* bits (and four more that carry no behaviour)
    uint8_t faces;     // e-paper faces
    uint8_t segments;  // e-paper cells
    uint8_t leds;      // ring LEDs
} qm_profile_t;

// Index 0 of the event and action tables holds "?".
extern const char *const qm_ev_names[20];
extern const char *const qm_act_names[12];
extern const char *const color_names[8];
extern const char *const pattern_names[4];
extern const char *const vib_names[8];
extern const char *const device_names[3];
extern const qm_profile_t profiles[3];

// Light durations in ms by duration index; 0 (index 7) means until tapped.
extern const uint32_t qmos_light_ms[8];
// Stillness thresholds in minutes and step goals by event argument; index 0
// is a default that repeats a later entry.
extern const uint16_t qmos_still_min[8];
extern const uint16_t qmos_steps_goal[8];

//! The constant profile of a device; numbers 3 and above give the ring's. Safe inside a host callback.
const qm_profile_t *qm_profile(uint32_t device);

//! Name of event 1..19, else "?". Safe inside a host callback.
const char *qmos_event_name(uint32_t ev);
//! Name of action 1..11, else "?". Safe inside a host callback.
const char *qmos_action_name(uint32_t act);
//! Name of light colour 0..7, else "?". Safe inside a host callback.
const char *qmos_color_name(uint32_t color);
//! Name of light pattern 0..3, else "?". Safe inside a host callback.
const char *qmos_pattern_name(uint32_t pattern);
//! Name of vibration pattern 0..7, else "?". Safe inside a host callback.
const char *qmos_vib_name(uint32_t pattern);
//! Name of device 0..2 ("shoe", "belt", "ring"), else "?". Safe inside a host callback.
const char *qmos_device_name(uint32_t device);
//! Event number 1..19 of the exact, case-sensitive name; 0 when none matches or name is null.
//! Safe inside a host callback.
uint8_t qmos_event_from_name(const char *name);

#ifdef __cplusplus
}
#endif
