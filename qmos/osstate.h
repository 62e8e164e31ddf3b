#pragma once
// The layout of the device OS state inside the caller's qmos_t block. Only
// the library's own modules include this; callers see the opaque block.

#include <stdint.h>

#include "qmos/budget.h"
#include "qmos/hal.h"
#include "qmos/optical.h"
#include "qmos/os.h"
#include "qmos/program.h"
#include "qmos/tables.h"

#define QM_TIMERS 4
#define QM_VIB_QUEUE 4
#define QM_A7_PARTS 7
#define QM_A7_PART_BYTES 21

typedef struct qm_state_t {
    uint8_t device; // 0 shoe, 1 belt, 2 ring
    const qm_profile_t *profile;
    uint32_t caps_off; // capability bits treated as missing
    qm_hal_t hal;
    qm_prog_t prog; // format 0 until a program is loaded

    uint32_t clock_min;    // device minute valid at clock_ref; 0xFFFFFFFF unknown
    uint32_t clock_ref;    // host ms at which clock_min was valid
    uint32_t sched_cursor; // next device minute the schedule scan examines; 0xFFFFFFFF none
    uint32_t last_tick;    // host ms of the previous tick

    bool light_on;
    uint8_t light_color;
    uint8_t light_pattern;
    bool light_until_tap;     // started with duration 0, ends on a tap
    bool light_safety;        // started by the fall reaction
    uint32_t light_start;     // animation origin
    uint32_t light_end;
    uint32_t light_acc_start; // lit time before this is already counted

    bool vib_on;
    uint8_t vib_pattern;
    uint8_t vib_count;
    bool vib_safety;
    uint32_t vib_begin, vib_end;
    uint8_t vib_queue[QM_VIB_QUEUE][2]; // (pattern, count) waiting for the running one
    uint8_t vib_queue_len;

    uint8_t timers_running; // bit i: timer i + 1 runs
    uint32_t timer_deadline[QM_TIMERS];

    uint8_t mode;  // 0 or 1
    uint8_t quiet; // manual quiet 0 or 1
    uint8_t face;

    bool motion_known;
    bool moving;
    uint8_t still_fired;  // STILL thresholds reported in this still period
    uint32_t still_since; // host ms since which the wearer is still
    uint32_t steps_today;
    uint32_t steps_day;   // device day of steps_today; 0xFFFFFFFF unknown
    uint8_t steps_fired;  // STEPS goals reported today

    bool battery_known;
    uint8_t battery_percent;
    bool charging;
    bool low_armed; // LOW_BATT may fire
    bool full_done; // CHARGED fired during this charge

    qm_budget_t budget;
    uint32_t light_ms_total, vib_ms_total; // used time of the current budget day
    uint32_t budget_ms;                    // ms counted toward a day while the clock is unknown
    uint32_t budget_day;                   // device day of the budget; 0xFFFFFFFF unknown

    qm_optical_t optical; // optical receiver

    uint8_t a7_seq, a7_parts, a7_have; // multi-part optical transfer
    bool a7_active;
    uint8_t a7_len[QM_A7_PARTS];
    uint8_t a7_buf[QM_A7_PARTS * QM_A7_PART_BYTES];
    uint32_t a7_start; // host ms the transfer is taken to have started
    bool opt_last_valid;
    uint8_t opt_last_seq;
    uint16_t opt_last_crc;
    uint32_t opt_last_time;
} qm_state_t;

static_assert(sizeof(qm_state_t) <= QMOS_STATE_BYTES, "the OS state must fit its block");
static_assert(alignof(qm_state_t) <= QMOS_STATE_ALIGN, "the block must be aligned for the state");

//! The state kept in a caller's block.
inline qm_state_t *qm_state(qmos_t *s) { return reinterpret_cast<qm_state_t *>(s->buf); }
inline const qm_state_t *qm_state(const qmos_t *s)
{
    return reinterpret_cast<const qm_state_t *>(s->buf);
}
