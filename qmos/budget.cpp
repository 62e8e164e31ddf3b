/*
 * Tracks a device's energy budget day by day. qm_budget_init sets the period, and each
 * qm_budget_end_of_day call adds one day's use and returns the saving level.
 */
#include "qmos/budget.h"

void qm_budget_init(qm_budget_t *b, uint32_t capacity, uint32_t days)
{
    b->capacity = capacity;
    b->days = days;
    b->day = 0;
    b->used = 0;
    b->avg = 0;
    b->level = 0;
}

static uint32_t saturate(uint64_t v)
{
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

uint8_t qm_budget_end_of_day(qm_budget_t *b, uint32_t use)
{
    // The day count stops at the largest uint32_t value instead of wrapping to 0.
    if (b->day != 0xFFFFFFFFu)
        b->day += 1;
    b->used = saturate(static_cast<uint64_t>(b->used) + use);
    // An avg of 0 counts as no history, so the day's use is taken whole. Otherwise use has weight
    // one third: avg 1800 and use 900 give (900 + 3600) / 3 = 1500.
    b->avg = b->avg == 0 ? use : static_cast<uint32_t>((use + 2ull * b->avg) / 3);
    // Once the period is over, saving stops: the level returns to 0.
    if (b->days <= b->day) {
        b->level = 0;
        return 0;
    }
    const uint32_t daysLeft = b->days - b->day;
    const uint32_t left = b->capacity > b->used ? b->capacity - b->used : 0;

    uint8_t candidate;
    bool relaxed = false;
    // Fewer units left than days left means under one unit per day, so saving goes straight to the
    // highest level.
    if (daysLeft > left) {
        candidate = 3;
    } else {
        const uint32_t allowance = left / daysLeft; // at least 1: left >= daysLeft >= 1
        const uint64_t ratio = static_cast<uint64_t>(b->avg) * 100 / allowance;
        // Example: capacity 54000, 30 days, first day 1800. Then daysLeft is 29, left is 52200,
        // allowance is 1800 and ratio is 100, so the candidate is 1.
        candidate = ratio > 140 ? 3 : ratio >= 116 ? 2 : ratio >= 96 ? 1 : 0;
        relaxed = ratio < 80;
    }
    // The level rises at once to the candidate. It falls only one step per day, and only while the
    // ratio is below 80.
    if (candidate > b->level)
        b->level = candidate;
    else if (candidate < b->level && relaxed)
        b->level = static_cast<uint8_t>(b->level - 1);
    return b->level;
}
