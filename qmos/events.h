#pragma once
// Events and actions: an event is traced, triggers the device's built-in
// reactions (a tap ends a light that waits for it, a fall starts the safety
// alarm) and then runs every matching rule of the program in order. An action
// that cannot run is traced "SKIP" with its reason: cap, quiet, safety, full
// or arg.

#include <stdint.h>

#include "qmos/os.h"

#ifdef __cplusplus
extern "C" {
#endif

//! Injects event 1..19 with its argument; other event numbers are ignored without a trace.
void qmos_event(qmos_t *s, uint8_t event, uint8_t arg, uint32_t now);

#ifdef __cplusplus
}

// Shared inside the library.
struct qm_state_t;

//! Light that a tap ends: the longest time it runs without one.
#define QM_LIGHT_UNTIL_TAP_MS 300000u

//! Traces an event, runs the built-in reactions and the matching rules.
void qm_dispatch(qm_state_t *st, uint8_t event, uint8_t arg, uint32_t now);
//! Carries out one action with its argument byte; numbers outside 1..11 do nothing.
void qm_act(qm_state_t *st, uint8_t action, uint8_t arg, uint32_t now);
//! True when the device has the capability bit and it is not switched off.
bool qm_allowed(const qm_state_t *st, uint32_t cap);
//! Starts a light (ms 0: until tapped, at most QM_LIGHT_UNTIL_TAP_MS).
void qm_light_set(qm_state_t *st, uint32_t now, uint8_t color, uint8_t pattern, uint32_t ms,
                  bool safety);
//! Ends the running light: counts its lit time and turns it off, tracing "LIGHT off" when asked.
void qm_light_off(qm_state_t *st, uint32_t now, bool traced);
//! Starts a vibration; a running one is not counted here.
void qm_vib_start(qm_state_t *st, uint32_t now, uint8_t pattern, uint8_t count, bool safety);
//! Adds the lit time since light_acc_start to the day's total.
void qm_count_lit(qm_state_t *st, uint32_t now);
//! Adds the running vibration's time so far to the day's total.
void qm_count_vib(qm_state_t *st, uint32_t now);
#endif
