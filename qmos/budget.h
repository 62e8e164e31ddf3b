#pragma once
// The energy budget of a device with a light: a period of `days` days with
// `capacity` energy units. Each closed day updates a smoothed daily use and
// from it a saving level 0..3 (1 dims the light, 2 also draws breathe and
// spin as solid).

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QM_BUDGET_CAPACITY 54000u
#define QM_BUDGET_DAYS 30u

typedef struct qm_budget_t {
    uint32_t capacity; // energy units for the whole period
    uint32_t days;     // length of the period
    uint32_t day;      // days closed so far
    uint32_t used;     // units used so far
    uint32_t avg;      // smoothed daily use
    uint8_t level;     // saving level 0..3
} qm_budget_t;

//! Sets capacity and days and zeroes the rest. Safe inside a host callback.
void qm_budget_init(qm_budget_t *b, uint32_t capacity, uint32_t days);
//! Closes one day that used `use` units; returns the new level. Safe inside a host callback.
uint8_t qm_budget_end_of_day(qm_budget_t *b, uint32_t use);

#ifdef __cplusplus
}
#endif
