#pragma once
// The device OS core: the caller-owned state block, start-up with the restore
// of the saved state, program loading from every source, server messages,
// clock setting and the read-only getters.
//
// Every call takes the caller's block and the host time `now` in ms (free
// running, wrapping; it must not run backwards by more than 2^31 ms). Bad
// input is answered with a result code and a trace line, never a crash.
// Callbacks run synchronously inside the call that causes them. The getters
// are safe inside a host callback; calls that change the state should not be
// made from one (the core stays within its block if they are).

#include <stdint.h>

#include "qmos/hal.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QMOS_STATE_BYTES 1536
#define QMOS_STATE_ALIGN 8

// The caller-owned state block; opaque to callers.
typedef struct qmos_t {
#ifdef __cplusplus
    alignas(QMOS_STATE_ALIGN)
#else
    _Alignas(QMOS_STATE_ALIGN)
#endif
        uint8_t buf[QMOS_STATE_BYTES];
} qmos_t;

// Saved-state block: "Qm", version 1, program format, mode, quiet, face,
// program length (16-bit little-endian), the program bytes as loaded.
#define QMOS_SAVE_HEADER_BYTES 9
#define QMOS_SAVE_MAX_BYTES 137
#define QMOS_SAVE_VERSION 1

//! Starts the OS afresh for device 0 shoe, 1 belt, 2 ring (larger numbers: ring), restores
//! the saved state through hal->load, traces BOOT and dispatches the BOOT event. hal may be
//! null (the OS then runs without output); it is copied.
void qmos_init(qmos_t *s, uint32_t device, const qm_hal_t *hal, uint32_t now);
//! Loads a v2 program (source "api"); its clock, if any, replaces the device clock.
//! Returns 1 accepted, 0 refused ("PROGRAM reject" traced, the old program stays).
int qmos_load_program(qmos_t *s, const uint8_t *bytes, uint16_t len, uint32_t now);
//! Loads a v1 rule list (source "api"). Returns 1 accepted, 0 refused.
int qmos_load_v1(qmos_t *s, const uint8_t *bytes, uint16_t len, uint32_t now);
//! Sets the device clock to `minutes` since 2026-01-01 00:00; 0xFFFFFFFF is ignored.
void qmos_set_clock(qmos_t *s, uint32_t minutes, uint32_t now);
//! Treats the given capability bits as missing.
void qmos_set_caps_off(qmos_t *s, uint32_t mask);
//! Handles one server message: 1 v2 program, 2 event, 3 clock, 4 v1 program.
//! Returns 1 handled, 0 not.
int qmos_server(qmos_t *s, const uint8_t *msg, uint16_t len, uint32_t now);

//! Current e-paper face. Safe inside a host callback (as are all getters below).
uint8_t qmos_face(const qmos_t *s);
//! Current mode, 0 or 1.
uint8_t qmos_mode(const qmos_t *s);
//! Rules of the loaded program.
uint8_t qmos_rule_count(const qmos_t *s);
//! Version byte of the loaded program.
uint8_t qmos_program_ver(const qmos_t *s);
//! Device number 0..2.
uint8_t qmos_device(const qmos_t *s);
//! Last reported battery percent 0..100.
uint8_t qmos_battery_percent(const qmos_t *s);
//! Energy budget saving level 0..3.
uint8_t qmos_budget_level(const qmos_t *s);
//! Last reported step count.
uint32_t qmos_steps_today(const qmos_t *s);
//! 1 when manual quiet is on or the current hour lies in the program's quiet hours.
int qmos_quiet(const qmos_t *s, uint32_t now);
//! Current device minute, or 0xFFFFFFFF when the clock is unknown.
uint32_t qmos_clock(const qmos_t *s, uint32_t now);
//! 1 and the running light's colour and pattern (either output may be null), or 0 with
//! the outputs untouched when no light runs.
int qmos_light_state(const qmos_t *s, uint8_t *color, uint8_t *pattern);
//! ms until timer 1..4 fires (never negative); 0 when it does not run or id is not 1..4.
uint32_t qmos_timer_left(const qmos_t *s, uint32_t id, uint32_t now);

#ifdef __cplusplus
}

// Shared inside the library.
struct qm_state_t;

// How a loaded v2 program's clock is used.
enum { QM_CLOCK_ALWAYS = 1, QM_CLOCK_IF_UNKNOWN = 2 };

//! Current device minute at now, or 0xFFFFFFFF when unknown.
uint32_t qm_clock_now(const qm_state_t *st, uint32_t now);
//! True when the current hour lies in the program's quiet hours.
bool qm_in_quiet_hours(const qm_state_t *st, uint32_t now);
//! Sets the clock with the schedule cursor rule and traces CLOCK; 0xFFFFFFFF is ignored.
void qm_set_clock(qm_state_t *st, uint32_t minutes, uint32_t now);
//! Writes the saved-state block through hal.save.
void qm_save_state(qm_state_t *st);
//! Loads v2 bytes from a source; the clock mode says when the program's clock is applied,
//! taken as valid at ref. Returns 1 accepted, 0 refused.
int qm_load_v2(qm_state_t *st, const uint8_t *bytes, uint32_t len, uint32_t now,
               const char *source, int clock_mode, uint32_t ref);
//! Loads v1 bytes from a source. Returns 1 accepted, 0 refused.
int qm_load_v1(qm_state_t *st, const uint8_t *bytes, uint32_t len, uint32_t now,
               const char *source);
#endif
