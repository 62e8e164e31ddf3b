#pragma once
// Time on the device: the periodic tick that ends lights and vibrations, fires
// timers, folds the clock, runs the program's schedules (catching up at most
// the 10 most recent minutes), reports stillness and keeps the energy budget;
// the sensor reports for steps, motion and battery; and when to tick next.

#include <stdint.h>

#include "qmos/os.h"

#ifdef __cplusplus
extern "C" {
#endif

// The longest the host may sleep between ticks.
#define QMOS_MAX_WAKE_MS 60000u

//! Does the work that is due at now; returns ms until the next tick is needed, 1..60000.
uint32_t qmos_tick(qmos_t *s, uint32_t now);
//! The same value as qmos_tick would return, without doing any work. Safe inside a host callback.
uint32_t qmos_next_wake(const qmos_t *s, uint32_t now);
//! Reports the steps counted today; fires each reached STEPS goal once a day.
void qmos_steps(qmos_t *s, uint32_t steps, uint32_t now);
//! Reports motion (non-zero: moving); a still period starts with the first still report.
void qmos_motion(qmos_t *s, int32_t moving, uint32_t now);
//! Reports the battery (percent, charging non-zero); fires CHARGE, CHARGED and LOW_BATT.
void qmos_battery(qmos_t *s, uint8_t percent, uint8_t charging, uint32_t now);

#ifdef __cplusplus
}

struct qm_state_t;
//! Closes a budget day: turns the day's lit and vibrating time into use and updates the level.
void qm_budget_day_end(qm_state_t *st, uint32_t now);
#endif
