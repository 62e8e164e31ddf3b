/*
 * Drives the device through time. Each tick ends lights and vibrations that are due, fires due
 * timers, folds the clock, scans the program's schedules from a cursor, reports stillness and
 * closes budget days, then says how long the host may sleep. The step, motion and battery reports
 * keep once-per-day or once-per-period flags in the shared state and dispatch their events through
 * qm_dispatch. Deadlines are compared as signed 32-bit differences, so they keep working when the
 * ms counter wraps.
 */
#include "qmos/ticker.h"

#include "qmos/events.h"
#include "qmos/osstate.h"
#include "qmos/trace.h"

static const uint32_t kMsPerMinute = 60000;
static const uint32_t kMinutesPerDay = 1440;
static const uint32_t kMsPerDay = 86400000;
// Folding keeps the elapsed part of the clock below an hour plus a minute.
static const uint32_t kFoldAfterMs = 3600000;
// Schedules missed by more than this many minutes are dropped.
static const uint32_t kCatchUpMinutes = 10;
// Energy of a day with nothing lit or vibrating.
static const uint32_t kStandingUse = 144;
static const uint8_t kLowPercent = 19, kRearmPercent = 30, kFullPercent = 100;

// A now before since (a signed difference of zero or less) counts as no time, so a late or
// out-of-order timestamp never yields a huge elapsed value.
static uint32_t elapsed_ms(uint32_t now, uint32_t since)
{
    const int32_t d = static_cast<int32_t>(now - since);
    return d > 0 ? static_cast<uint32_t>(d) : 0;
}

static void fold_clock(qm_state_t *st, uint32_t now)
{
    if (st->clock_min == QM_CLOCK_UNKNOWN)
        return;
    const uint32_t elapsed = elapsed_ms(now, st->clock_ref);
    // Whole minutes move from the ms reference into clock_min and the remainder stays. Example:
    // 3,725,000 ms elapsed gives k = 62, so clock_min grows by 62 and clock_ref by 3,720,000,
    // leaving 5,000 ms.
    if (elapsed < kFoldAfterMs)
        return;
    const uint32_t k = elapsed / kMsPerMinute;
    const uint64_t folded = static_cast<uint64_t>(st->clock_min) + k;
    // A clock that runs off the top of the range is as good as unknown.
    st->clock_min = folded >= QM_CLOCK_UNKNOWN ? QM_CLOCK_UNKNOWN : static_cast<uint32_t>(folded);
    st->clock_ref += k * kMsPerMinute;
}

static void end_light(qm_state_t *st, uint32_t now)
{
    if (st->light_on && static_cast<int32_t>(now - st->light_end) >= 0)
        qm_light_off(st, now, true);
}

static void end_vibration(qm_state_t *st, uint32_t now)
{
    if (!st->vib_on || static_cast<int32_t>(now - st->vib_end) < 0)
        return;
    qm_count_vib(st, now);
    st->vib_on = false;
    st->vib_safety = false;
    // The queue is first in, first out: the head entry's pattern and count start next and the rest
    // shift down one place.
    if (st->vib_queue_len == 0)
        return;
    const uint8_t pattern = st->vib_queue[0][0], count = st->vib_queue[0][1];
    st->vib_queue_len = static_cast<uint8_t>(st->vib_queue_len - 1);
    for (uint32_t i = 0; i < st->vib_queue_len; ++i) {
        st->vib_queue[i][0] = st->vib_queue[i + 1][0];
        st->vib_queue[i][1] = st->vib_queue[i + 1][1];
    }
    qm_vib_start(st, now, pattern, count, false);
}

static void fire_timers(qm_state_t *st, uint32_t now)
{
    for (uint32_t i = 0; i < QM_TIMERS; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        if (!(st->timers_running & bit) || static_cast<int32_t>(now - st->timer_deadline[i]) < 0)
            continue;
        // The bit is cleared before dispatching, so a rule that restarts this timer keeps its new
        // deadline; the event argument is the timer number counted from 1.
        st->timers_running = static_cast<uint8_t>(st->timers_running & ~bit);
        qm_trace_kv(&st->hal, now, "TIMER fire", "id", i + 1);
        qm_dispatch(st, QM_EV_TIMER, static_cast<uint8_t>(i + 1), now);
    }
}

static bool schedule_fires(const uint8_t entry[4], uint32_t t, uint32_t weekdayBit)
{
    // A DAILY entry holds hour, minute and a weekday mask in which 0 means every day, and it
    // matches exactly one minute of the day.
    if (entry[0] == QM_SCHED_DAILY)
        return t == entry[1] * 60u + entry[2] && (entry[3] == 0 || (entry[3] & weekdayBit));
    // An EVERY entry with an interval of 0 never fires.
    if (entry[0] != QM_SCHED_EVERY || entry[1] == 0)
        return false;
    // The window runs from one whole hour to another; equal hours mean all day, and a start after
    // the end wraps past midnight. Example: every 30 from 22 to 6 gives from 1320 and to 360; at t
    // = 30 it is inside, and (30 + 1440 - 1320) % 1440 = 150 is a multiple of 30, so it fires.
    const uint32_t from = entry[2] * 60u, to = entry[3] * 60u;
    const bool inside = from == to || (from < to && from <= t && t < to) ||
                        (from > to && (t >= from || t < to));
    return inside && ((t + kMinutesPerDay - from) % kMinutesPerDay) % entry[1] == 0;
}

static void run_schedules(qm_state_t *st, uint32_t minute, uint32_t now)
{
    // sched_cursor is the next minute not yet scanned. A cursor past minute means those minutes
    // are done or the clock went back, so nothing runs twice.
    if (st->sched_cursor == QM_CLOCK_UNKNOWN || st->sched_cursor > minute)
        return;
    // A gap longer than the catch-up window starts at minute - 9, so at most 10 minutes run.
    // Example: cursor 100 and minute 130 scan 121..130.
    const uint32_t start =
        minute - st->sched_cursor > kCatchUpMinutes - 1 ? minute - (kCatchUpMinutes - 1) : st->sched_cursor;
    for (uint32_t i = start;; ++i) {
        const uint32_t t = i % kMinutesPerDay;
        // The day number i / 1440 picks the weekday bit with an offset of 3, so day 0 tests bit 3
        // (0x08) of a DAILY mask.
        const uint32_t weekdayBit = 1u << ((i / kMinutesPerDay + 3) % 7);
        // The count is read afresh: a rule may have loaded another program.
        for (uint32_t j = 0; j < st->prog.nsched && j < QM_MAX_SCHED; ++j) {
            if (schedule_fires(st->prog.sched[j], t, weekdayBit))
                qm_dispatch(st, QM_EV_SCHEDULE, static_cast<uint8_t>(j + 1), now);
        }
        // The scan includes minute itself, and this break is the loop's only exit.
        if (i == minute)
            break;
    }
    // The cursor at minute + 1 reaching 0xFFFFFFFF means the clock has run out: nothing more to scan.
    st->sched_cursor = minute + 1;
}

static void watch_stillness(qm_state_t *st, uint32_t now)
{
    // Only a known still period counts. qmos_motion clears still_fired on movement, so each
    // threshold fires once per still period, with its table index as the event argument.
    if (!st->motion_known || st->moving || st->prog.still_mask == 0)
        return;
    const uint32_t still = elapsed_ms(now, st->still_since);
    for (uint32_t i = 0; i < 8; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        if ((st->prog.still_mask & bit) && !(st->still_fired & bit) &&
            still >= qmos_still_min[i] * kMsPerMinute) {
            st->still_fired = static_cast<uint8_t>(st->still_fired | bit);
            qm_dispatch(st, QM_EV_STILL, static_cast<uint8_t>(i), now);
        }
    }
}

void qm_budget_day_end(qm_state_t *st, uint32_t now)
{
    // An ongoing light's time is added and its start moved to now, so the same ms are not counted
    // again in the next day.
    uint64_t lit = st->light_ms_total;
    if (st->light_on) {
        lit += elapsed_ms(now, st->light_acc_start);
        st->light_acc_start = now;
    }
    // Example: an hour lit (3,600,000 ms) gives 100, and 9,000 ms of vibration gives 7,875 / 45 =
    // 175; with the standing 144 the day's use is 419.
    const uint64_t use64 = lit / 36 + (7ull * st->vib_ms_total / 8) / 45 + kStandingUse;
    const uint32_t use = use64 > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(use64);
    st->light_ms_total = 0;
    st->vib_ms_total = 0;
    const uint8_t old = st->budget.level;
    const uint8_t level = qm_budget_end_of_day(&st->budget, use);
    if (level != old)
        qm_trace_kv(&st->hal, now, "BUDGET", "level", level);
}

static void keep_budget(qm_state_t *st, uint32_t minute, uint32_t prev, uint32_t now)
{
    // Budget keeping runs only on profiles that are allowed to light.
    if (!qm_allowed(st, QM_CAP_LIGHT))
        return;
    if (minute == QM_CLOCK_UNKNOWN) {
        // One day closes per tick; what is left over waits, held below the top of the range.
        const uint64_t counted = static_cast<uint64_t>(st->budget_ms) + elapsed_ms(now, prev);
        st->budget_ms = counted > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(counted);
        if (st->budget_ms >= kMsPerDay) {
            st->budget_ms -= kMsPerDay;
            qm_budget_day_end(st, now);
        }
        return;
    }
    const uint32_t day = minute / kMinutesPerDay;
    // The first known day is only recorded, not closed. budget_ms is cleared on every clocked
    // tick, so time counted without a clock is dropped once the clock is known.
    if (st->budget_day == QM_CLOCK_UNKNOWN) {
        st->budget_day = day;
    } else if (day != st->budget_day) {
        st->budget_day = day;
        qm_budget_day_end(st, now);
    }
    st->budget_ms = 0;
}

uint32_t qmos_tick(qmos_t *s, uint32_t now)
{
    if (!s)
        return QMOS_MAX_WAKE_MS;
    qm_state_t *st = qm_state(s);
    const uint32_t prev = st->last_tick;
    st->last_tick = now;
    fold_clock(st, now);
    // Expired lights and vibrations end before any event is dispatched, so rules run by the
    // timers, schedules or stillness below start from the ended state.
    end_light(st, now);
    end_vibration(st, now);
    fire_timers(st, now);
    // Schedules need a known clock minute; stillness and the budget run either way.
    const uint32_t minute = qm_clock_now(st, now);
    if (minute != QM_CLOCK_UNKNOWN)
        run_schedules(st, minute, now);
    watch_stillness(st, now);
    // The minute is read again: a rule may have set the clock meanwhile.
    keep_budget(st, qm_clock_now(st, now), prev, now);
    return qmos_next_wake(s, now);
}

static void earliest(uint32_t *best, uint32_t deadline, uint32_t now)
{
    const int32_t d = static_cast<int32_t>(deadline - now);
    // An overdue or nearly due deadline asks for 1 ms, never 0.
    const uint32_t wait = d < 2 ? 1 : static_cast<uint32_t>(d);
    if (wait < *best)
        *best = wait;
}

uint32_t qmos_next_wake(const qmos_t *s, uint32_t now)
{
    uint32_t best = QMOS_MAX_WAKE_MS;
    if (!s)
        return best;
    const qm_state_t *st = qm_state(s);
    if (st->light_on)
        earliest(&best, st->light_end, now);
    if (st->vib_on)
        earliest(&best, st->vib_end, now);
    for (uint32_t i = 0; i < QM_TIMERS; ++i) {
        if (st->timers_running & (1u << i))
            earliest(&best, st->timer_deadline[i], now);
    }
    if (st->prog.nsched != 0 && qm_clock_now(st, now) != QM_CLOCK_UNKNOWN) {
        // With schedules and a clock, the host wakes at the next minute boundary. Example: 12,500
        // ms past the reference's last whole minute gives 47,500 ms.
        const uint32_t toMinute = kMsPerMinute - elapsed_ms(now, st->clock_ref) % kMsPerMinute;
        if (toMinute < best)
            best = toMinute;
    }
    // Each unfired stillness threshold is a deadline counted from still_since.
    if (st->motion_known && !st->moving) {
        for (uint32_t i = 0; i < 8; ++i) {
            const uint8_t bit = static_cast<uint8_t>(1u << i);
            if ((st->prog.still_mask & bit) && !(st->still_fired & bit))
                earliest(&best, st->still_since + qmos_still_min[i] * kMsPerMinute, now);
        }
    }
    return best;
}

void qmos_steps(qmos_t *s, uint32_t steps, uint32_t now)
{
    if (!s)
        return;
    qm_state_t *st = qm_state(s);
    const uint32_t minute = qm_clock_now(st, now);
    if (minute != QM_CLOCK_UNKNOWN) {
        const uint32_t day = minute / kMinutesPerDay;
        // A new clock day clears the goals already reached, so each goal can fire again.
        if (day != st->steps_day) {
            st->steps_day = day;
            st->steps_fired = 0;
        }
    } else if (steps < st->steps_today) {
        st->steps_fired = 0; // without a clock, a count going down means a new day
    }
    st->steps_today = steps;
    for (uint32_t i = 0; i < 8; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        // Bit i of steps_mask selects goal qmos_steps_goal[i], with i as the event argument, and
        // each goal fires at most once per day.
        if ((st->prog.steps_mask & bit) && !(st->steps_fired & bit) && steps >= qmos_steps_goal[i]) {
            st->steps_fired = static_cast<uint8_t>(st->steps_fired | bit);
            qm_dispatch(st, QM_EV_STEPS, static_cast<uint8_t>(i), now);
        }
    }
}

void qmos_motion(qmos_t *s, int32_t moving, uint32_t now)
{
    if (!s)
        return;
    qm_state_t *st = qm_state(s);
    if (moving != 0) {
        st->moving = true;
        // Movement clears still_fired so that every threshold can fire again in the next still
        // period.
        st->still_fired = 0;
    } else {
        // The still period starts only on the first report or a change to still, so repeated still
        // reports do not restart it.
        if (!st->motion_known || st->moving)
            st->still_since = now;
        st->moving = false;
    }
    st->motion_known = true;
}

void qmos_battery(qmos_t *s, uint8_t percent, uint8_t charging, uint32_t now)
{
    if (!s)
        return;
    qm_state_t *st = qm_state(s);
    const bool isCharging = charging != 0;
    // A first report that says charging counts as a start, while a stop needs an earlier charging
    // report.
    const bool started = isCharging && (!st->battery_known || !st->charging);
    const bool stopped = !isCharging && st->battery_known && st->charging;
    st->battery_known = true;
    st->battery_percent = percent > kFullPercent ? kFullPercent : percent;
    st->charging = isCharging;
    if (started) {
        st->low_armed = true;
        qm_dispatch(st, QM_EV_CHARGE, 0, now);
    }
    if (stopped)
        st->full_done = false;
    // Full while charging is handled once per charge: the budget restarts, the totals clear and
    // CHARGED is dispatched. full_done is cleared only when charging stops.
    if (isCharging && percent >= kFullPercent) {
        if (!st->full_done) {
            st->full_done = true;
            const uint8_t oldLevel = st->budget.level;
            qm_budget_init(&st->budget, QM_BUDGET_CAPACITY, QM_BUDGET_DAYS);
            st->light_ms_total = 0;
            st->vib_ms_total = 0;
            if (oldLevel != 0 && qm_allowed(st, QM_CAP_LIGHT))
                qm_trace_kv(&st->hal, now, "BUDGET", "level", 0);
            qm_dispatch(st, QM_EV_CHARGED, 0, now);
        }
        st->low_armed = true;
        return;
    }
    // LOW_BATT has hysteresis. It fires at 19% or less while discharging and armed, then needs 30%
    // or more, a charge start or a full charge to rearm. Example: 25 does nothing, 19 fires, 15
    // does nothing, and 30 rearms.
    if (percent >= kRearmPercent)
        st->low_armed = true;
    if (percent <= kLowPercent && !isCharging && st->low_armed) {
        st->low_armed = false;
        qm_dispatch(st, QM_EV_LOW_BATT, 0, now);
    }
}
