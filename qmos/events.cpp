/*
 * Runs the device's event and action logic over one qm_state_t. qmos_event passes a valid event to
 * qm_dispatch, which traces it and applies the built-in tap and fall behaviour. It then runs each
 * matching rule of the loaded program through qm_act, in order. Each action handler checks
 * capabilities and quiet time, updates the light, motor, timer, face, quiet or mode state, traces,
 * and calls the host callback if one is set. Lit time and motor time are added to saturating daily
 * totals. A light or motor started by the fall alarm is marked safety, and ordinary actions and
 * STOP leave it running.
 */
#include "qmos/events.h"

#include "qmos/osstate.h"
#include "qmos/pack.h"
#include "qmos/trace.h"
#include "qmos/vibes.h"

static const uint8_t kFallVibPattern = 5; // sos
static const uint8_t kFallLightColor = 3; // red
static const uint8_t kFallLightPattern = 1; // blink
static const uint32_t kFallLightMs = 10000;
static const uint32_t kMsPerMinute = 60000;

// The signed difference survives the millisecond clock wrapping: since 0xFFFFFF00 and now 0x100
// give 512. A now earlier than since gives 0.
static uint32_t elapsed_ms(uint32_t now, uint32_t since)
{
    const int32_t d = static_cast<int32_t>(now - since);
    return d > 0 ? static_cast<uint32_t>(d) : 0;
}

// The day's totals feed the energy budget; a total that cannot grow further stays full.
static uint32_t add_saturated(uint32_t total, uint32_t add)
{
    return total > 0xFFFFFFFFu - add ? 0xFFFFFFFFu : total + add;
}

void qm_count_lit(qm_state_t *st, uint32_t now)
{
    // Moves the start of the lit interval to now, so a later call counts only the time since this
    // one.
    st->light_ms_total = add_saturated(st->light_ms_total, elapsed_ms(now, st->light_acc_start));
    st->light_acc_start = now;
}

void qm_count_vib(qm_state_t *st, uint32_t now)
{
    // Clamped to the planned length, so a call made after the pattern has ended counts only its
    // planned time.
    uint32_t ran = elapsed_ms(now, st->vib_begin);
    const uint32_t length = st->vib_end - st->vib_begin;
    if (ran > length)
        ran = length;
    st->vib_ms_total = add_saturated(st->vib_ms_total, ran);
}

bool qm_allowed(const qm_state_t *st, uint32_t cap)
{
    // A capability counts only if the device profile has it and it has not been switched off in
    // caps_off.
    return (st->profile->caps & ~st->caps_off & cap) != 0;
}

void qm_light_set(qm_state_t *st, uint32_t now, uint8_t color, uint8_t pattern, uint32_t ms,
                  bool safety)
{
    // When one light replaces another, the time the first was lit is added before the start is
    // reset.
    if (st->light_on)
        qm_count_lit(st, now);
    // A zero length means until tap; the host still gets a finite QM_LIGHT_UNTIL_TAP_MS, while the
    // trace records the 0 as given.
    const uint32_t duration = ms != 0 ? ms : QM_LIGHT_UNTIL_TAP_MS;
    st->light_on = true;
    st->light_color = color;
    st->light_pattern = pattern;
    st->light_until_tap = ms == 0;
    st->light_safety = safety;
    st->light_acc_start = now;
    st->light_start = now;
    st->light_end = now + duration;
    if (st->hal.trace) {
        qm_line_t line;
        qm_line_start(&line, now, "LIGHT");
        qm_line_ks(&line, "color", qmos_color_name(color));
        qm_line_ks(&line, "pattern", qmos_pattern_name(pattern));
        qm_line_kv(&line, "ms", ms);
        qm_line_send(&st->hal, &line);
    }
    if (st->hal.light)
        st->hal.light(st->hal.ctx, color, pattern, duration);
}

void qm_light_off(qm_state_t *st, uint32_t now, bool traced)
{
    qm_count_lit(st, now);
    st->light_on = false;
    st->light_until_tap = false;
    st->light_safety = false;
    if (traced)
        qm_trace(&st->hal, now, "LIGHT off");
    if (st->hal.light)
        st->hal.light(st->hal.ctx, 0, 0, 0);
}

void qm_vib_start(qm_state_t *st, uint32_t now, uint8_t pattern, uint8_t count, bool safety)
{
    st->vib_on = true;
    st->vib_pattern = pattern;
    st->vib_count = count;
    st->vib_safety = safety;
    st->vib_begin = now;
    // count pulses from the table with a gap between each pair and none after the last; count 3
    // gives three pulses and two gaps. The pattern is masked to its low three bits to index the
    // table.
    st->vib_end = now + (qmos_vib_ms[pattern & 7] + QM_VIB_GAP_MS) * count - QM_VIB_GAP_MS;
    if (st->hal.trace) {
        qm_line_t line;
        qm_line_start(&line, now, "VIB");
        qm_line_ks(&line, "pattern", qmos_vib_name(pattern));
        qm_line_kv(&line, "count", count);
        qm_line_send(&st->hal, &line);
    }
    if (st->hal.vib)
        st->hal.vib(st->hal.ctx, pattern, count);
}

// The one place the motor is stopped early (STOP); its natural end needs no call.
static void vib_stop(qm_state_t *st, uint32_t now)
{
    qm_count_vib(st, now);
    st->vib_on = false;
    if (st->hal.vib)
        st->hal.vib(st->hal.ctx, 0, 0);
}

// A skipped action changes no state; it only leaves a SKIP line with a reason when tracing is on.
static void skip(qm_state_t *st, uint32_t now, uint8_t action, const char *reason)
{
    if (!st->hal.trace)
        return;
    qm_line_t line;
    qm_line_start(&line, now, "SKIP");
    qm_line_s(&line, qmos_action_name(action));
    qm_line_ks(&line, "reason", reason);
    qm_line_send(&st->hal, &line);
}

static bool quiet_now(const qm_state_t *st, uint32_t now)
{
    return st->quiet || qm_in_quiet_hours(st, now);
}

static void act_light(qm_state_t *st, uint8_t arg, uint32_t now)
{
    // Checks run in this order: capability, then quiet time, then a running safety light. The fall
    // alarm's light is therefore never replaced by a rule.
    if (!qm_allowed(st, QM_CAP_LIGHT))
        return skip(st, now, QM_ACT_LIGHT, "cap");
    if (quiet_now(st, now))
        return skip(st, now, QM_ACT_LIGHT, "quiet");
    if (st->light_on && st->light_safety)
        return skip(st, now, QM_ACT_LIGHT, "safety");
    // The arg packs colour in bits 5..7, pattern in bits 3..4 and a duration index in bits 0..2.
    // Example: 169 gives colour 5, pattern 1, index 1.
    qm_light_set(st, now, static_cast<uint8_t>(arg >> 5), static_cast<uint8_t>((arg >> 3) & 3),
                 qmos_light_ms[arg & 7], false);
}

static void act_vib(qm_state_t *st, uint8_t arg, uint32_t now)
{
    if (!qm_allowed(st, QM_CAP_VIB))
        return skip(st, now, QM_ACT_VIB, "cap");
    const uint8_t pattern = static_cast<uint8_t>(arg >> 5);
    // The pattern is in the top three bits and the count in the low five; a count of 0 or 1 gives
    // one pulse.
    const uint8_t count = (arg & 31) > 1 ? static_cast<uint8_t>(arg & 31) : 1;
    // While the motor is running, the request is queued instead of cutting in; once the queue is
    // full it is dropped with reason "full".
    if (!st->vib_on)
        return qm_vib_start(st, now, pattern, count, false);
    if (st->vib_queue_len >= QM_VIB_QUEUE)
        return skip(st, now, QM_ACT_VIB, "full");
    st->vib_queue[st->vib_queue_len][0] = pattern;
    st->vib_queue[st->vib_queue_len][1] = count;
    st->vib_queue_len = static_cast<uint8_t>(st->vib_queue_len + 1);
}

// Two arg values step through the faces instead of naming one.
static const uint8_t kFaceNext = 254, kFacePrevious = 255;

static void act_epaper(qm_state_t *st, uint8_t arg, uint32_t now)
{
    const uint32_t faces = st->profile->faces;
    if (!qm_allowed(st, QM_CAP_EPAPER) || faces == 0)
        return skip(st, now, QM_ACT_EPAPER, "cap");
    uint32_t face = arg;
    // Stepping wraps: with 10 faces, previous from face 0 gives 9 and next from face 9 gives 0.
    if (arg == kFacePrevious)
        face = (st->face + faces - 1) % faces;
    else if (arg == kFaceNext)
        face = (st->face + 1u) % faces;
    // Any other arg must be an existing face number; otherwise it is skipped with reason "cap".
    if (face >= faces)
        return skip(st, now, QM_ACT_EPAPER, "cap");
    st->face = static_cast<uint8_t>(face);
    qm_trace_kv(&st->hal, now, "EPAPER", "face", face);
    if (st->hal.epaper)
        st->hal.epaper(st->hal.ctx, st->face);
    // The face is saved so it survives a restart, as are quiet and mode.
    qm_save_state(st);
}

static void act_timer(qm_state_t *st, uint8_t arg, uint32_t now)
{
    const uint32_t minutes = qmos_timer_minutes(arg);
    if (minutes == 0)
        return skip(st, now, QM_ACT_TIMER, "arg");
    // The top two bits select one of four timers; the trace shows it numbered from 1, the same
    // number act_timer_stop takes.
    const uint32_t n = arg >> 6;
    st->timers_running = static_cast<uint8_t>(st->timers_running | 1u << n);
    // Restarting a running timer replaces its deadline; the sum wraps along with the clock.
    st->timer_deadline[n] = now + minutes * kMsPerMinute;
    if (st->hal.trace) {
        qm_line_t line;
        qm_line_start(&line, now, "TIMER start");
        qm_line_kv(&line, "id", n + 1);
        qm_line_kv(&line, "min", minutes);
        qm_line_send(&st->hal, &line);
    }
}

static void act_sound(qm_state_t *st, uint8_t arg, uint32_t now)
{
    if (!qm_allowed(st, QM_CAP_SOUND))
        return skip(st, now, QM_ACT_SOUND, "cap");
    if (quiet_now(st, now))
        return skip(st, now, QM_ACT_SOUND, "quiet");
    qm_trace_kv(&st->hal, now, "SOUND", "id", arg);
    if (st->hal.sound)
        st->hal.sound(st->hal.ctx, arg);
}

static void act_timer_stop(qm_state_t *st, uint8_t arg, uint32_t now)
{
    if (arg > QM_TIMERS)
        return skip(st, now, QM_ACT_TIMER_STOP, "arg");
    // arg 0 stops all timers; 1..QM_TIMERS stops the one with that number; anything larger is
    // skipped with reason "arg".
    if (arg == 0)
        st->timers_running = 0;
    else
        st->timers_running = static_cast<uint8_t>(st->timers_running & ~(1u << (arg - 1)));
    qm_trace_kv(&st->hal, now, "TIMER stop", "id", arg);
}

static void act_quiet(qm_state_t *st, uint8_t arg, uint32_t now)
{
    // 0 turns quiet off, 1 turns it on, and any other value toggles it.
    st->quiet = arg == 0 ? 0 : arg == 1 ? 1 : static_cast<uint8_t>(!st->quiet);
    qm_trace(&st->hal, now, st->quiet ? "QUIET on" : "QUIET off");
    qm_save_state(st);
}

static void act_notify(qm_state_t *st, uint8_t arg, uint32_t now)
{
    if (!qm_allowed(st, QM_CAP_NOTIFY))
        return skip(st, now, QM_ACT_NOTIFY, "cap");
    qm_trace_kv(&st->hal, now, "NOTIFY", "msg", arg);
    if (st->hal.notify)
        st->hal.notify(st->hal.ctx, arg);
}

static void act_nfc(qm_state_t *st, uint8_t arg, uint32_t now)
{
    if (!qm_allowed(st, QM_CAP_NFC_STATE))
        return skip(st, now, QM_ACT_NFC_STATE, "cap");
    qm_trace_kv(&st->hal, now, "NFC", "state", arg);
    if (st->hal.nfc_state)
        st->hal.nfc_state(st->hal.ctx, arg);
}

static void act_mode(qm_state_t *st, uint8_t arg, uint32_t now)
{
    // Same encoding as quiet: 0 or 1 sets the mode, and any other value toggles it.
    st->mode = arg <= 1 ? arg : static_cast<uint8_t>(st->mode == 0 ? 1 : 0);
    if (st->hal.trace) {
        qm_line_t line;
        qm_line_start(&line, now, "MODE");
        qm_line_raw(&line, " ");
        qm_line_u(&line, st->mode);
        qm_line_send(&st->hal, &line);
    }
    qm_save_state(st);
}

static void act_stop(qm_state_t *st, uint32_t now)
{
    qm_trace(&st->hal, now, "STOP");
    // Safety output is left running. The vibration queue is emptied in every case, so queued
    // patterns do not start after a STOP.
    if (st->light_on && !st->light_safety)
        qm_light_off(st, now, false);
    st->vib_queue_len = 0;
    if (st->vib_on && !st->vib_safety)
        vib_stop(st, now);
}

void qm_act(qm_state_t *st, uint8_t action, uint8_t arg, uint32_t now)
{
    switch (action) {
    case QM_ACT_LIGHT: return act_light(st, arg, now);
    case QM_ACT_VIB: return act_vib(st, arg, now);
    case QM_ACT_EPAPER: return act_epaper(st, arg, now);
    case QM_ACT_TIMER: return act_timer(st, arg, now);
    case QM_ACT_SOUND: return act_sound(st, arg, now);
    case QM_ACT_TIMER_STOP: return act_timer_stop(st, arg, now);
    case QM_ACT_QUIET: return act_quiet(st, arg, now);
    case QM_ACT_NOTIFY: return act_notify(st, arg, now);
    case QM_ACT_NFC_STATE: return act_nfc(st, arg, now);
    case QM_ACT_MODE: return act_mode(st, arg, now);
    case QM_ACT_STOP: return act_stop(st, now);
    // Unknown action codes are ignored without a trace.
    default: return;
    }
}

static void fall_alarm(qm_state_t *st, uint32_t now)
{
    qm_trace(&st->hal, now, "SAFETY FALL");
    // Whatever the motor is doing, including an earlier safety pattern, is counted and replaced by
    // the alarm pattern, which is marked safety.
    if (qm_allowed(st, QM_CAP_VIB)) {
        if (st->vib_on) {
            qm_count_vib(st, now);
            st->vib_on = false;
            st->vib_safety = false;
        }
        qm_vib_start(st, now, kFallVibPattern, 1, true);
    }
    if (qm_allowed(st, QM_CAP_LIGHT))
        qm_light_set(st, now, kFallLightColor, kFallLightPattern, kFallLightMs, true);
}

static bool arg_matches(uint8_t event, uint8_t ruleArg, uint8_t arg)
{
    // For these three events a rule arg of 0 matches any event arg; still and steps need an exact
    // match; every other event ignores the arg.
    switch (event) {
    case QM_EV_POMO_MSG:
    case QM_EV_TIMER:
    case QM_EV_SCHEDULE:
        return ruleArg == 0 || ruleArg == arg;
    case QM_EV_STILL:
    case QM_EV_STEPS:
        return ruleArg == arg;
    default:
        return true;
    }
}

static bool condition_holds(const qm_state_t *st, uint8_t cond, uint32_t now)
{
    switch (cond) {
    case QM_COND_NOT_QUIET: return !quiet_now(st, now);
    case QM_COND_MODE1: return st->mode == 1;
    case QM_COND_MODE0: return st->mode == 0;
    // An unknown condition code holds, so the rule runs as if unconditional.
    default: return true;
    }
}

void qm_dispatch(qm_state_t *st, uint8_t event, uint8_t arg, uint32_t now)
{
    if (st->hal.trace) {
        qm_line_t line;
        qm_line_start(&line, now, "EVENT");
        qm_line_s(&line, qmos_event_name(event));
        qm_line_kv(&line, "arg", arg);
        qm_line_send(&st->hal, &line);
    }
    // A double or triple tap turns off a tap-dismissed light before the rules run, so a rule on
    // the same tap can light it again.
    if (event == QM_EV_TAP2 || event == QM_EV_TAP3) {
        if (st->light_on && st->light_until_tap && !st->light_safety)
            qm_light_off(st, now, true);
    } else if (event == QM_EV_FALL) {
        // The alarm runs before the rules, so rules on the fall event find the safety light and
        // motor already running and cannot replace them.
        fall_alarm(st, now);
    }
    // Each rule sees the state the earlier ones left. The count is read afresh
    // every time and each rule is copied, so a callback that loads another
    // program cannot lead the loop astray.
    for (uint32_t i = 0; i < st->prog.nrules && i < QM_MAX_RULES; ++i) {
        // Rules run in program order, and every matching rule acts, not only the first.
        const qm_rule_t rule = st->prog.rules[i];
        if (rule.ev != event || !arg_matches(event, rule.evArg, arg) ||
            !condition_holds(st, rule.cond, now))
            continue;
        qm_act(st, rule.act, rule.arg, now);
    }
}

void qmos_event(qmos_t *s, uint8_t event, uint8_t arg, uint32_t now)
{
    // Valid events are numbered 1 to QM_EV_COUNT; a null handle or any other number is ignored
    // without a trace.
    if (!s || event < 1 || event > QM_EV_COUNT)
        return;
    qm_dispatch(qm_state(s), event, arg, now);
}
