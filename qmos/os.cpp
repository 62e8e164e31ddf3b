/*
 * Keeps the device's wall clock, loads and persists programs, and provides the public entry points
 * over the shared state. The clock is a minute count valid at a reference ms and advanced on read;
 * the schedule cursor follows it but survives small corrections. Programs arrive as v1 or v2 bytes
 * from the API or server, are traced as accepted or rejected, and only accepted ones are saved.
 * For a null instance, public functions do nothing or return 0 or the unknown clock.
 */
#include "qmos/os.h"

#include "qmos/crc.h"
#include "qmos/events.h"
#include "qmos/mem.h"
#include "qmos/optical.h"
#include "qmos/osstate.h"
#include "qmos/trace.h"

static const uint32_t kMsPerMinute = 60000;
// A clock set within this many minutes of the schedule cursor keeps the
// cursor, so the skipped minutes are caught up or the repeated ones not run again.
static const uint32_t kCursorKeepMinutes = 10;

uint32_t qm_clock_now(const qm_state_t *st, uint32_t now)
{
    if (st->clock_min == QM_CLOCK_UNKNOWN)
        return QM_CLOCK_UNKNOWN;
    // Example: clock_min 600 set at ref 1000, read at now 126000, gives 600 + 125000 / 60000 =
    // 602; a now before ref counts as no time passed.
    int32_t elapsed = static_cast<int32_t>(now - st->clock_ref);
    if (elapsed < 0)
        elapsed = 0;
    // Wide: a clock near the top of the range must not wrap round to a small minute.
    const uint64_t minute =
        static_cast<uint64_t>(st->clock_min) + static_cast<uint32_t>(elapsed) / kMsPerMinute;
    // A sum that reaches the unknown marker is reported as unknown rather than as a time.
    return minute >= QM_CLOCK_UNKNOWN ? QM_CLOCK_UNKNOWN : static_cast<uint32_t>(minute);
}

bool qm_in_quiet_hours(const qm_state_t *st, uint32_t now)
{
    if (!st->prog.quiet_active)
        return false;
    const uint32_t minute = qm_clock_now(st, now);
    if (minute == QM_CLOCK_UNKNOWN)
        return false;
    // Only the hour of the day matters, so quiet hours repeat every 1440 minutes.
    const uint32_t hour = (minute % 1440) / 60;
    const uint32_t from = st->prog.quiet_from, to = st->prog.quiet_to;
    // Example from 22 to 7: hours 23 and 3 are quiet, hour 12 is not; equal from and to make every
    // hour quiet.
    if (from < to)
        return from <= hour && hour < to;
    return hour >= from || hour < to; // the span wraps midnight
}

static void move_cursor(qm_state_t *st, uint32_t minute)
{
    const uint64_t cursor = st->sched_cursor, m = minute;
    // Wide sums keep cursor + 10 from wrapping. Example cursor 600: a clock of 605 or 592 keeps
    // 600, and 620 moves it to 620.
    if (cursor == QM_CLOCK_UNKNOWN || m + kCursorKeepMinutes < cursor ||
        m > cursor + kCursorKeepMinutes)
        st->sched_cursor = minute;
}

static void trace_clock(qm_state_t *st, uint32_t minute, uint32_t now)
{
    if (!st->hal.trace)
        return;
    qm_line_t line;
    qm_line_start(&line, now, "CLOCK");
    qm_line_raw(&line, " ");
    qm_line_u(&line, minute);
    qm_line_send(&st->hal, &line);
}

void qm_set_clock(qm_state_t *st, uint32_t minutes, uint32_t now)
{
    // The unknown marker cannot be set as a time; such a call changes nothing and traces nothing.
    if (minutes == QM_CLOCK_UNKNOWN)
        return;
    const bool wasUnknown = qm_clock_now(st, now) == QM_CLOCK_UNKNOWN;
    st->clock_min = minutes;
    st->clock_ref = now;
    // A clock that was unknown has no cursor worth keeping, so the cursor jumps straight to the
    // new minute.
    if (wasUnknown)
        st->sched_cursor = minutes;
    else
        move_cursor(st, minutes);
    trace_clock(st, minutes, now);
}

void qm_save_state(qm_state_t *st)
{
    if (!st->hal.save)
        return;
    uint8_t block[QMOS_SAVE_MAX_BYTES];
    // With no program (format 0) only the header is saved; the length is capped at the largest
    // program.
    uint32_t len = st->prog.format != 0 ? st->prog.raw_len : 0;
    if (len > QM_PROG_MAX_BYTES)
        len = QM_PROG_MAX_BYTES;
    // Header: tag 'Q' 'm', save version, program format, mode, quiet, face, then the program
    // length little-endian in bytes 7 and 8; restore reads the same offsets.
    block[0] = 'Q';
    block[1] = 'm';
    block[2] = QMOS_SAVE_VERSION;
    block[3] = st->prog.format;
    block[4] = st->mode;
    block[5] = st->quiet;
    block[6] = st->face;
    block[7] = static_cast<uint8_t>(len & 0xFF);
    block[8] = static_cast<uint8_t>(len >> 8);
    qm_memcpy(block + QMOS_SAVE_HEADER_BYTES, st->prog.raw, len);
    st->hal.save(st->hal.ctx, block, static_cast<uint16_t>(QMOS_SAVE_HEADER_BYTES + len));
}

static void trace_accepted(qm_state_t *st, uint32_t len, const char *source, uint32_t now)
{
    if (!st->hal.trace)
        return;
    qm_line_t line;
    qm_line_start(&line, now, "PROGRAM ok");
    qm_line_kv(&line, "ver", st->prog.ver);
    qm_line_kv(&line, "rules", st->prog.nrules);
    qm_line_kv(&line, "bytes", len);
    qm_line_ks(&line, "from", source);
    qm_line_send(&st->hal, &line);
}

static void trace_rejected(qm_state_t *st, const char *reason, uint32_t now)
{
    if (!st->hal.trace)
        return;
    qm_line_t line;
    qm_line_start(&line, now, "PROGRAM reject");
    qm_line_ks(&line, "reason", reason);
    qm_line_send(&st->hal, &line);
}

// "crc" only for bytes whose header announces exactly their length and whose
// CRC then fails; anything else is "format". The schedule count is read only
// when it lies inside the bytes: a missing count makes the header unreadable.
static const char *reject_reason(const uint8_t *bytes, uint32_t len)
{
    if (!bytes || len < QM_V2_MIN_BYTES || len > QM_PROG_MAX_BYTES || bytes[0] != 2 || bytes[3] > 7)
        return "format";
    const uint8_t flags = bytes[3];
    // This is the length the header implies: four header bytes, two CRC bytes, three per count in
    // byte 2, plus the optional sections. Example with 2 in byte 2, clock and quiet flags and no
    // schedule: 4 + 2 + 6 + 4 + 2 = 18.
    uint32_t announced = 4 + 2 + 3u * bytes[2];
    uint32_t sectionsEnd = 4;
    if (flags & QM_FLAG_CLOCK)
        sectionsEnd += 4;
    if (flags & QM_FLAG_QUIET)
        sectionsEnd += 2;
    announced += sectionsEnd - 4;
    if (flags & QM_FLAG_SCHED) {
        if (sectionsEnd >= len)
            return "format";
        announced += 1 + 4u * bytes[sectionsEnd];
    }
    if (announced != len)
        return "format";
    // CRC-16 stored big-endian in the last two bytes, over every byte before them.
    const uint16_t stored = static_cast<uint16_t>(bytes[len - 2] << 8 | bytes[len - 1]);
    return qmos_crc16(bytes, static_cast<int32_t>(len - 2)) != stored ? "crc" : "format";
}

int qm_load_v2(qm_state_t *st, const uint8_t *bytes, uint32_t len, uint32_t now,
               const char *source, int clock_mode, uint32_t ref)
{
    uint32_t clock = QM_CLOCK_UNKNOWN;
    if (!bytes || len > QM_PROG_MAX_BYTES ||
        !qm_prog_from_v2(&st->prog, bytes, static_cast<int32_t>(len), &clock)) {
        trace_rejected(st, reject_reason(bytes, len), now);
        return 0;
    }
    trace_accepted(st, len, source, now);
    // A program's clock applies with QM_CLOCK_ALWAYS, or in any mode while the device has none;
    // with QM_CLOCK_IF_UNKNOWN and a known clock it is ignored.
    if (clock != QM_CLOCK_UNKNOWN) {
        const bool wasUnknown = qm_clock_now(st, now) == QM_CLOCK_UNKNOWN;
        if (clock_mode == QM_CLOCK_ALWAYS || wasUnknown) {
            st->clock_min = clock;
            st->clock_ref = ref;
            // clock is the minute valid at ref, so the minute at now is read back for the cursor
            // and trace.
            const uint32_t minute = qm_clock_now(st, now);
            // Only an ALWAYS load over a known clock keeps the cursor through move_cursor; every
            // other case jumps it.
            if (clock_mode == QM_CLOCK_IF_UNKNOWN || wasUnknown)
                st->sched_cursor = minute;
            else
                move_cursor(st, minute);
            trace_clock(st, minute, now);
        }
    }
    // Reached only after a successful parse, so a rejected program leaves the stored block as it
    // was.
    qm_save_state(st);
    return 1;
}

int qm_load_v1(qm_state_t *st, const uint8_t *bytes, uint32_t len, uint32_t now,
               const char *source)
{
    if (!bytes || len > QM_PROG_MAX_BYTES ||
        !qm_prog_from_v1(&st->prog, bytes, static_cast<int32_t>(len))) {
        trace_rejected(st, "format", now);
        return 0;
    }
    trace_accepted(st, len, source, now);
    qm_save_state(st);
    return 1;
}

// Brings back program, mode, quiet and face from the host's stored block.
static void restore(qm_state_t *st, uint32_t now)
{
    if (!st->hal.load)
        return;
    uint8_t block[QMOS_SAVE_MAX_BYTES];
    qm_memset(block, 0, sizeof block);
    int32_t count = st->hal.load(st->hal.ctx, block, QMOS_SAVE_MAX_BYTES);
    // The host may claim more than fits: only what the buffer holds counts.
    if (count < 0)
        count = 0;
    if (count > QMOS_SAVE_MAX_BYTES)
        count = QMOS_SAVE_MAX_BYTES;
    const uint32_t have = static_cast<uint32_t>(count);
    if (have < QMOS_SAVE_HEADER_BYTES || block[0] != 'Q' || block[1] != 'm' ||
        block[2] != QMOS_SAVE_VERSION)
        return;
    const uint32_t len = static_cast<uint32_t>(block[7] | block[8] << 8);
    // A program is parsed only when the block holds all len bytes; format 1 is v1, format 2 is v2,
    // and any other format parses nothing.
    if (len != 0 && have >= len + QMOS_SAVE_HEADER_BYTES) {
        const uint8_t *program = block + QMOS_SAVE_HEADER_BYTES;
        int ok = 0;
        if (block[3] == 1) {
            ok = qm_prog_from_v1(&st->prog, program, static_cast<int32_t>(len));
        } else if (block[3] == 2) {
            uint32_t ignoredClock; // a restored program's clock is stale
            ok = qm_prog_from_v2(&st->prog, program, static_cast<int32_t>(len), &ignoredClock);
        }
        if (ok)
            trace_accepted(st, len, "load", now);
    }
    // Mode, quiet and face come back whenever the header is valid, even if the program was missing
    // or failed; a face not below the profile's face count falls back to 0.
    st->mode = block[4] != 0;
    st->quiet = block[5] != 0;
    st->face = block[6] < st->profile->faces ? block[6] : 0;
}

void qmos_init(qmos_t *s, uint32_t device, const qm_hal_t *hal, uint32_t now)
{
    if (!s)
        return;
    qm_state_t *st = qm_state(s);
    qm_memset(st, 0, sizeof *st);
    // Any device number above QM_DEV_RING is taken as the ring.
    st->device = static_cast<uint8_t>(device > QM_DEV_RING ? uint32_t{QM_DEV_RING} : device);
    st->profile = qm_profile(st->device);
    // The table is copied, so the caller's qm_hal_t need not outlive this call; a null hal leaves
    // every callback null.
    if (hal)
        st->hal = *hal;
    st->clock_min = QM_CLOCK_UNKNOWN;
    st->sched_cursor = QM_CLOCK_UNKNOWN;
    st->budget_day = QM_CLOCK_UNKNOWN;
    st->steps_day = QM_CLOCK_UNKNOWN;
    st->low_armed = true;
    st->last_tick = now;
    qm_optical_init(&st->optical);
    qm_budget_init(&st->budget, QM_BUDGET_CAPACITY, QM_BUDGET_DAYS);
    // restore runs after profile and hal are set, since it checks the face against the profile and
    // calls load and trace. The BOOT line and event follow, so they report the restored program
    // and its rules can react.
    restore(st, now);

    if (st->hal.trace) {
        qm_line_t line;
        qm_line_start(&line, now, "BOOT");
        qm_line_ks(&line, "device", qmos_device_name(st->device));
        qm_line_kv(&line, "ver", st->prog.ver);
        qm_line_kv(&line, "rules", st->prog.nrules);
        qm_line_send(&st->hal, &line);
    }
    qm_dispatch(st, QM_EV_BOOT, 0, now);
}

int qmos_load_program(qmos_t *s, const uint8_t *bytes, uint16_t len, uint32_t now)
{
    if (!s)
        return 0;
    return qm_load_v2(qm_state(s), bytes, len, now, "api", QM_CLOCK_ALWAYS, now);
}

int qmos_load_v1(qmos_t *s, const uint8_t *bytes, uint16_t len, uint32_t now)
{
    if (!s)
        return 0;
    return qm_load_v1(qm_state(s), bytes, len, now, "api");
}

void qmos_set_clock(qmos_t *s, uint32_t minutes, uint32_t now)
{
    if (s)
        qm_set_clock(qm_state(s), minutes, now);
}

void qmos_set_caps_off(qmos_t *s, uint32_t mask)
{
    if (s)
        qm_state(s)->caps_off = mask;
}

enum { kServerProgram = 1, kServerEvent = 2, kServerClock = 3, kServerProgramV1 = 4 };

int qmos_server(qmos_t *s, const uint8_t *msg, uint16_t len, uint32_t now)
{
    // len 0 is rejected before msg[0] is read; the body is everything after the kind byte.
    if (!s || !msg || len == 0)
        return 0;
    qm_state_t *st = qm_state(s);
    const uint8_t *body = msg + 1;
    const uint32_t bodyLen = len - 1u;
    switch (msg[0]) {
    case kServerProgram:
        return qm_load_v2(st, body, bodyLen, now, "server", QM_CLOCK_IF_UNKNOWN, now);
    case kServerEvent:
        // An event message is the kind byte, an event number 1..QM_EV_COUNT and one argument byte.
        if (len != 3 || body[0] < 1 || body[0] > QM_EV_COUNT)
            return 0;
        qm_dispatch(st, body[0], body[1], now);
        return 1;
    case kServerClock:
        if (len != 5)
            return 0;
        // The minutes are little-endian: bytes 3C 00 00 00 set minute 60.
        qm_set_clock(st,
                     static_cast<uint32_t>(body[0]) | static_cast<uint32_t>(body[1]) << 8 |
                         static_cast<uint32_t>(body[2]) << 16 | static_cast<uint32_t>(body[3]) << 24,
                     now);
        return 1;
    case kServerProgramV1:
        return qm_load_v1(st, body, bodyLen, now, "server-v1");
    default:
        return 0;
    }
}

uint8_t qmos_face(const qmos_t *s) { return s ? qm_state(s)->face : 0; }
uint8_t qmos_mode(const qmos_t *s) { return s ? qm_state(s)->mode : 0; }
uint8_t qmos_rule_count(const qmos_t *s) { return s ? qm_state(s)->prog.nrules : 0; }
uint8_t qmos_program_ver(const qmos_t *s) { return s ? qm_state(s)->prog.ver : 0; }
uint8_t qmos_device(const qmos_t *s) { return s ? qm_state(s)->device : 0; }
uint8_t qmos_battery_percent(const qmos_t *s) { return s ? qm_state(s)->battery_percent : 0; }
uint8_t qmos_budget_level(const qmos_t *s) { return s ? qm_state(s)->budget.level : 0; }
uint32_t qmos_steps_today(const qmos_t *s) { return s ? qm_state(s)->steps_today : 0; }

int qmos_quiet(const qmos_t *s, uint32_t now)
{
    if (!s)
        return 0;
    const qm_state_t *st = qm_state(s);
    // Quiet when switched on by hand or when the clock falls inside the program's quiet hours.
    return st->quiet || qm_in_quiet_hours(st, now) ? 1 : 0;
}

uint32_t qmos_clock(const qmos_t *s, uint32_t now)
{
    return s ? qm_clock_now(qm_state(s), now) : QM_CLOCK_UNKNOWN;
}

int qmos_light_state(const qmos_t *s, uint8_t *color, uint8_t *pattern)
{
    if (!s || !qm_state(s)->light_on)
        return 0;
    if (color)
        *color = qm_state(s)->light_color;
    if (pattern)
        *pattern = qm_state(s)->light_pattern;
    return 1;
}

uint32_t qmos_timer_left(const qmos_t *s, uint32_t id, uint32_t now)
{
    if (!s || id < 1 || id > QM_TIMERS)
        return 0;
    const qm_state_t *st = qm_state(s);
    // Timer ids are 1-based: id 1 is bit 0 of timers_running.
    if (!(st->timers_running & (1u << (id - 1))))
        return 0;
    // The signed difference gives the right remaining ms across a counter wrap, and 0 once the
    // deadline has passed.
    const int32_t left = static_cast<int32_t>(st->timer_deadline[id - 1] - now);
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}
