/*
 * Checks, encodes and decodes v2 programs and converts v2 bytes or a v1 rule list into the
 * run-time qm_prog_t. The decoder walks the optional clock, quiet and schedule sections in that
 * fixed order, then the rules. Both converters validate everything before zeroing prog, then fill
 * it, build the STILL and STEPS masks and copy the accepted bytes into raw.
 */
#include "qmos/program.h"

#include "qmos/crc.h"
#include "qmos/mem.h"
#include "qmos/pack.h"
#include "qmos/tables.h"

namespace {

// Hour 0..23 and minute 0..59; the weekday byte is not checked here.
bool daily_ok(const uint8_t *e)
{
    return e[1] <= 23 && e[2] <= 59;
}

// Interval at least 1 minute and both window hours 0..23; any larger interval byte passes.
bool every_ok(const uint8_t *e)
{
    return e[1] >= 1 && e[2] <= 23 && e[3] <= 23;
}

// The encoder needs evArg 0..7 and cond 0..3 since they are packed into 3 and 2 bits.
bool rule_ok(const qm_rule_t &r)
{
    return r.ev >= 1 && r.ev <= QM_EV_COUNT && r.evArg <= 7 && r.cond <= 3 && r.act >= 1
           && r.act <= QM_ACT_COUNT;
}

// The masks of the STILL and STEPS thresholds some rule waits for, so the
// time keeping only watches those.
void build_masks(qm_prog_t *prog)
{
    for (uint8_t i = 0; i < prog->nrules; ++i) {
        const qm_rule_t &r = prog->rules[i];
        // evArg & 7 keeps the shift inside the byte: STILL with argument 3 sets 0x08. The masks
        // start at zero because both callers zero prog first.
        const uint8_t bit = static_cast<uint8_t>(1u << (r.evArg & 7u));
        if (r.ev == QM_EV_STILL)
            prog->still_mask = static_cast<uint8_t>(prog->still_mask | bit);
        else if (r.ev == QM_EV_STEPS)
            prog->steps_mask = static_cast<uint8_t>(prog->steps_mask | bit);
    }
}

// v1 colour numbers 0..15 to light colours: 0..4 keep their numbers, 5 is
// rainbow, all others white.
const uint8_t v1color[16] = {0, 1, 2, 3, 4, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// 0 or 1 s gives index 0, 2 s gives 1, 3 s gives 2, 4 or 5 s give 3, longer gives 4.
uint8_t v1_light_duration(uint8_t seconds)
{
    if (seconds <= 1)
        return 0;
    if (seconds <= 3)
        return static_cast<uint8_t>(seconds - 1);
    if (seconds <= 5)
        return 3;
    return 4;
}

// Rounds up to the next code: 0 becomes 1 minute, 75 becomes 61 (90 minutes), anything above 120
// becomes 63.
uint8_t v1_timer_code(uint8_t minutes)
{
    if (minutes <= 1)
        return 1;
    if (minutes <= 60)
        return minutes;
    if (minutes <= 90)
        return 61;
    if (minutes <= 120)
        return 62;
    return 63;
}

uint8_t v1_arg(uint8_t act, uint8_t v)
{
    switch (act) {
    case QM_ACT_LIGHT:
        // High nibble picks the colour, low nibble the seconds, pattern 0: 0x53 gives rainbow 7
        // and duration 2, so 7 * 32 + 2 = 226.
        return qmos_pack_light(v1color[v >> 4], 0, v1_light_duration(static_cast<uint8_t>(v & 15u)));
    case QM_ACT_VIB:
        return qmos_pack_vib(0, v == 0 ? 1u : (v > 31 ? 31u : v));
    case QM_ACT_EPAPER:
        return 254; // next face
    case QM_ACT_TIMER:
        return v1_timer_code(v); // timer 1
    default:
        return v; // SOUND
    }
}

} // namespace

extern "C" int32_t qmos_encode_program(const qmos_program_t *p, uint8_t *out, int32_t cap)
{
    // Counts are checked first; buf holds QM_PROG_MAX_BYTES, more than the 113 the largest
    // accepted record needs.
    if (!p || p->nrules > QM_MAX_RULES || p->nsched > QM_MAX_SCHED)
        return 0;
    uint8_t buf[QM_PROG_MAX_BYTES];
    int32_t n = 0;
    buf[n++] = 2;
    buf[n++] = p->ver;
    buf[n++] = p->nrules;
    buf[n++] = 0;
    uint8_t flags = 0;
    if (p->has_clock) {
        flags |= QM_FLAG_CLOCK;
        for (int shift = 0; shift < 32; shift += 8)
            buf[n++] = static_cast<uint8_t>(p->clock >> shift);
    }
    if (p->has_quiet) {
        if (p->quiet_from > 23 || p->quiet_to > 23)
            return 0;
        flags |= QM_FLAG_QUIET;
        buf[n++] = p->quiet_from;
        buf[n++] = p->quiet_to;
    }
    if (p->nsched) {
        flags |= QM_FLAG_SCHED;
        buf[n++] = p->nsched;
        for (uint8_t i = 0; i < p->nsched; ++i) {
            const uint8_t *e = p->sched[i];
            if (e[0] == QM_SCHED_DAILY) {
                if (!daily_ok(e))
                    return 0;
                buf[n++] = e[0];
                buf[n++] = e[1];
                buf[n++] = e[2];
                // Bit 7 of the weekday byte is cleared here, while the decoder keeps it as sent.
                buf[n++] = static_cast<uint8_t>(e[3] & 0x7Fu);
            } else if (e[0] == QM_SCHED_EVERY) {
                if (!every_ok(e))
                    return 0;
                for (int k = 0; k < 4; ++k)
                    buf[n++] = e[k];
            } else {
                return 0;
            }
        }
    }
    for (uint8_t i = 0; i < p->nrules; ++i) {
        const qm_rule_t &r = p->rules[i];
        if (!rule_ok(r))
            return 0;
        // ev takes bits 0-4 and evArg bits 5-7, act bits 0-5 and cond bits 6-7: ev 3 with evArg 2
        // gives 3 + 64 = 67.
        buf[n++] = static_cast<uint8_t>(r.ev + 32u * r.evArg);
        buf[n++] = static_cast<uint8_t>(r.act + 64u * r.cond);
        buf[n++] = r.arg;
    }
    buf[3] = flags;
    const uint16_t crc = qmos_crc16(buf, n);
    buf[n++] = static_cast<uint8_t>(crc >> 8);
    buf[n++] = static_cast<uint8_t>(crc);
    // The cap check comes after encoding so nothing reaches out unless the whole record is valid
    // and fits.
    if (!out || cap < n)
        return 0;
    qm_memcpy(out, buf, static_cast<uint32_t>(n));
    return n;
}

extern "C" int qmos_decode_program(const uint8_t *b, int32_t len, qmos_program_t *p)
{
    if (!p)
        return 0;
    qm_memset(p, 0, sizeof *p);
    if (!b || len < QM_V2_MIN_BYTES || len > QM_PROG_MAX_BYTES || b[0] != 2)
        return 0;
    const int32_t end = len - 2; // where the CRC starts
    const uint16_t stored = static_cast<uint16_t>(b[end] << 8 | b[end + 1]);
    if (qmos_crc16(b, end) != stored)
        return 0;
    const uint8_t nrules = b[2];
    const uint8_t flags = b[3];
    if (nrules > QM_MAX_RULES || flags > 7)
        return 0;
    p->ver = b[1];
    int32_t pos = 4;
    if (flags & QM_FLAG_CLOCK) {
        if (len < 10)
            return 0;
        p->has_clock = true;
        p->clock = static_cast<uint32_t>(b[4]) | static_cast<uint32_t>(b[5]) << 8
                   | static_cast<uint32_t>(b[6]) << 16 | static_cast<uint32_t>(b[7]) << 24;
        pos = 8;
    }
    if (flags & QM_FLAG_QUIET) {
        if (pos + 2 > end)
            return 0;
        p->has_quiet = true;
        p->quiet_from = b[pos];
        p->quiet_to = b[pos + 1];
        if (p->quiet_from > 23 || p->quiet_to > 23)
            return 0;
        pos += 2;
    }
    if (flags & QM_FLAG_SCHED) {
        if (pos >= end)
            return 0;
        const uint8_t count = b[pos];
        if (count < 1 || count > QM_MAX_SCHED || pos + 1 + 4 * count > end)
            return 0;
        ++pos;
        for (uint8_t i = 0; i < count; ++i, pos += 4) {
            uint8_t *e = p->sched[i];
            qm_memcpy(e, b + pos, 4);
            // nsched grows per copied entry, so a failure keeps the entries read so far.
            p->nsched = static_cast<uint8_t>(i + 1);
            if (e[0] == QM_SCHED_DAILY) {
                if (!daily_ok(e)) // weekday bits are kept as sent
                    return 0;
            } else if (e[0] == QM_SCHED_EVERY) {
                if (!every_ok(e))
                    return 0;
            } else {
                return 0;
            }
        }
    }
    // The rest must be exactly 3 bytes per rule: with no sections and 2 rules len must be 4 + 6 +
    // 2 = 12.
    if (pos + 3 * nrules != end)
        return 0;
    for (uint8_t i = 0; i < nrules; ++i, pos += 3) {
        qm_rule_t &r = p->rules[i];
        r.ev = static_cast<uint8_t>(b[pos] & 31u);
        r.evArg = static_cast<uint8_t>(b[pos] >> 5);
        r.act = static_cast<uint8_t>(b[pos + 1] & 63u);
        r.cond = static_cast<uint8_t>(b[pos + 1] >> 6);
        r.arg = b[pos + 2];
        p->nrules = static_cast<uint8_t>(i + 1);
        // evArg and cond need no check because their bit fields cannot exceed 7 and 3.
        if (r.ev < 1 || r.ev > QM_EV_COUNT || r.act < 1 || r.act > QM_ACT_COUNT)
            return 0;
    }
    return 1;
}

extern "C" int qm_prog_from_v2(qm_prog_t *prog, const uint8_t *bytes, int32_t len, uint32_t *clock)
{
    qmos_program_t p;
    // Decoding into a local record keeps prog unchanged when the bytes are refused.
    if (!prog || !qmos_decode_program(bytes, len, &p))
        return 0;
    qm_memset(prog, 0, sizeof *prog);
    prog->format = 2;
    prog->ver = p.ver;
    prog->nrules = p.nrules;
    prog->quiet_active = p.has_quiet && p.quiet_from != p.quiet_to;
    prog->quiet_from = p.quiet_from;
    prog->quiet_to = p.quiet_to;
    prog->nsched = p.nsched;
    qm_memcpy(prog->sched, p.sched, sizeof prog->sched);
    qm_memcpy(prog->rules, p.rules, sizeof prog->rules);
    build_masks(prog);
    // The decoder limited len to QM_PROG_MAX_BYTES, so the copy fits raw.
    prog->raw_len = static_cast<uint16_t>(len);
    qm_memcpy(prog->raw, bytes, static_cast<uint32_t>(len));
    if (clock)
        *clock = p.has_clock ? p.clock : QM_CLOCK_UNKNOWN;
    return 1;
}

extern "C" int qm_prog_from_v1(qm_prog_t *prog, const uint8_t *b, int32_t len)
{
    if (!prog || !b || len < 2)
        return 0;
    const uint8_t count = b[1];
    // Exactly two bytes per rule after the header: 3 rules need len 8.
    if (count > QM_V1_MAX_RULES || len != 2 + 2 * count)
        return 0;
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t evact = b[2 + 2 * i];
        const uint8_t act = static_cast<uint8_t>(evact & 15u);
        // 16..175 keeps the event nibble at 1..10; everything is checked before prog is touched.
        if (evact < 16 || evact > 175 || act < 1 || act > 5)
            return 0;
    }
    qm_memset(prog, 0, sizeof *prog);
    prog->format = 1;
    prog->ver = b[0];
    prog->nrules = count;
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t evact = b[2 + 2 * i];
        qm_rule_t &r = prog->rules[i];
        r.ev = static_cast<uint8_t>(evact >> 4);
        r.act = static_cast<uint8_t>(evact & 15u);
        // v1 has no event argument or condition, so evArg and cond stay 0.
        r.arg = v1_arg(r.act, b[3 + 2 * i]);
    }
    build_masks(prog);
    prog->raw_len = static_cast<uint16_t>(len);
    qm_memcpy(prog->raw, b, static_cast<uint32_t>(len));
    return 1;
}
