#include "qmos/optical.h"

#include "qmos/crc.h"
#include "qmos/mem.h"

namespace {

// ---- Generators ----

const int32_t kPreambleCells = 16;
const int32_t kLeadZeros = 4;
const int32_t kTailZeros = 8;
const int32_t kA5Gap = 4;    // between the three face-command copies
const int32_t kCopyGap = 6;  // between program copies and parts

// Writes cells while they fit and counts all of them, so one pass both
// measures and fills.
struct CellWriter {
    uint8_t *out;
    int32_t cap;
    int32_t n;

    void put(uint8_t cell)
    {
        if (out && n < cap)
            out[n] = cell;
        ++n;
    }
    void zeros(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            put(0);
    }
    void frame(const uint8_t *bytes, int32_t len)
    {
        for (int32_t i = 0; i < kPreambleCells; ++i)
            put(static_cast<uint8_t>(i & 1));
        for (int32_t i = 0; i < len; ++i) {
            for (int bit = 7; bit >= 0; --bit) {
                const uint8_t b = static_cast<uint8_t>((bytes[i] >> bit) & 1u);
                put(b);
                put(static_cast<uint8_t>(1u - b));
            }
        }
    }
    int32_t result() const { return !out || n <= cap ? n : 0; }
};

// Fills the CRC-8 as the frame's last byte; returns the frame length.
int32_t seal(uint8_t *frame, int32_t body)
{
    frame[body] = qmos_crc8(frame, body);
    return body + 1;
}

// ---- Receiver ----

const int32_t kEnvRelax = 4096;        // envelope time constant in samples
const int64_t kMinSpan = 16;           // below this the signal is too weak
const uint32_t kSampleUs = 1000;
const uint32_t kCellUs = 50000;
const uint32_t kHalfCellUs = 25000;
const uint32_t kGapUs = 249999;        // 4.5 cells and more end a transmission
const uint32_t kIdleUs = 300000;       // 6 cells without an edge flush the buffer
const uint32_t kRunCapUs = 0xF0000000u; // a level's duration stops growing here
const uint32_t kKeyAgeCap = 0xF0000000u;
const uint32_t kRepeatUs = 60000000;   // a frame seen again within 60 s is a copy
const uint16_t kDecodeMinCells = 80;
const uint16_t kDecodeCells = 88;      // 8 preamble cells and the 5-byte shortest frame

uint8_t cell_at(const qm_optical_t *rx, int32_t k)
{
    return static_cast<uint8_t>((static_cast<uint32_t>(rx->cells[k >> 3]) >> (k & 7)) & 1u);
}

void append(qm_optical_t *rx, uint8_t level)
{
    if (rx->ncells >= QM_OPTICAL_MAX_CELLS)
        return;
    const int32_t k = rx->ncells;
    const uint8_t mask = static_cast<uint8_t>(1u << (k & 7));
    uint8_t &byte = rx->cells[k >> 3];
    byte = static_cast<uint8_t>(level ? (byte | mask) : (byte & ~mask));
    ++rx->ncells;
}

// Reads the Manchester byte whose first cell is at k; false on a pair of equal
// cells.
bool read_byte(const qm_optical_t *rx, int32_t k, uint8_t *out)
{
    uint8_t v = 0;
    for (int32_t j = 0; j < 8; ++j) {
        const uint8_t a = cell_at(rx, k + 2 * j);
        if (a == cell_at(rx, k + 2 * j + 1))
            return false;
        v = static_cast<uint8_t>(v << 1 | a);
    }
    *out = v;
    return true;
}

bool preamble_before(const qm_optical_t *rx, int32_t i)
{
    for (int32_t j = 0; j < 8; ++j) {
        if (cell_at(rx, i - 8 + j) != static_cast<uint8_t>(j & 1))
            return false;
    }
    return true;
}

uint32_t frame_key(const uint8_t *f, int32_t len)
{
    const uint32_t crc = f[len - 1];
    switch (f[0]) {
    case QM_FRAME_FACE:
        return 0xA5000000u + f[1] * 65536u + f[2] * 256u + f[3];
    case QM_FRAME_V1:
        return 0xA6000000u + f[1] * 65536u + f[3] * 256u + crc;
    default:
        return 0xA7000000u + f[3] * 65536u + f[4] * 256u + crc;
    }
}

void fill_record(const uint8_t *f, qm_frame_t *rec)
{
    qm_memset(rec, 0, sizeof *rec);
    rec->type = f[0];
    rec->target = f[1];
    rec->seq = f[3];
    if (f[0] == QM_FRAME_FACE) {
        rec->value = f[2];
    } else if (f[0] == QM_FRAME_V1) {
        rec->len = f[2];
        qm_memcpy(rec->payload, f + 4, f[2]);
    } else {
        rec->len = f[2];
        rec->part = f[4];
        qm_memcpy(rec->payload, f + 5, f[2]);
    }
}

enum Decoded { kNothing, kDelivered, kRepeat };

// Looks for a whole frame in the buffered cells. A non-final decode stops at
// a frame still coming in, to be repeated when more cells arrive.
Decoded decode(qm_optical_t *rx, bool final, qm_frame_t *rec)
{
    const int32_t count = rx->ncells;
    if (count < kDecodeCells)
        return kNothing;
    uint8_t f[QM_OPTICAL_V1_MAX + 5]; // the longest frame: a full v1 program
    for (int32_t i = 8; i + kDecodeMinCells <= count; ++i) {
        if (!preamble_before(rx, i) || !read_byte(rx, i, &f[0]))
            continue;
        int32_t len;
        if (f[0] == QM_FRAME_FACE) {
            len = 5;
        } else if (f[0] == QM_FRAME_V1 || f[0] == QM_FRAME_V2_PART) {
            if (!read_byte(rx, i + 16, &f[1]) || !read_byte(rx, i + 32, &f[2]))
                continue;
            const bool v1 = f[0] == QM_FRAME_V1;
            if (f[2] > (v1 ? QM_OPTICAL_V1_MAX : QM_OPTICAL_PART_MAX))
                continue;
            len = f[2] + (v1 ? 5 : 6);
        } else {
            continue;
        }
        if (i + 16 * len > count) {
            if (final)
                continue;
            return kNothing;
        }
        bool ok = true;
        for (int32_t b = 1; b < len && ok; ++b)
            ok = read_byte(rx, i + 16 * b, &f[b]);
        if (!ok || qmos_crc8(f, len - 1) != f[len - 1])
            continue;
        const uint32_t key = frame_key(f, len);
        if (key == rx->last_key && rx->since_key_us < kRepeatUs)
            return kRepeat;
        rx->last_key = key;
        rx->since_key_us = 0;
        fill_record(f, rec);
        return kDelivered;
    }
    return kNothing;
}

} // namespace

extern "C" int32_t qmos_optical_frames_a5(uint32_t value, uint32_t target, uint32_t seq,
                                          uint8_t *out, int32_t cap)
{
    uint8_t f[5] = {QM_FRAME_FACE, static_cast<uint8_t>(target), static_cast<uint8_t>(value),
                    static_cast<uint8_t>(seq), 0};
    const int32_t len = seal(f, 4);
    CellWriter w{out, cap, 0};
    w.zeros(kLeadZeros);
    for (int copy = 0; copy < 3; ++copy) {
        if (copy)
            w.zeros(kA5Gap);
        w.frame(f, len);
    }
    w.zeros(kTailZeros);
    return w.result();
}

extern "C" int32_t qmos_optical_frames_a6(const uint8_t *v1, int32_t len, uint32_t target,
                                          uint32_t seq, uint8_t *out, int32_t cap)
{
    if (len < 0 || len > QM_OPTICAL_V1_MAX || (len > 0 && !v1))
        return 0;
    uint8_t f[QM_OPTICAL_V1_MAX + 5] = {QM_FRAME_V1, static_cast<uint8_t>(target),
                                        static_cast<uint8_t>(len), static_cast<uint8_t>(seq)};
    if (len > 0)
        qm_memcpy(f + 4, v1, static_cast<uint32_t>(len));
    const int32_t flen = seal(f, 4 + len);
    CellWriter w{out, cap, 0};
    w.zeros(kLeadZeros);
    w.frame(f, flen);
    w.zeros(kCopyGap);
    w.frame(f, flen);
    w.zeros(kTailZeros);
    return w.result();
}

extern "C" int32_t qmos_optical_frames_a7(const uint8_t *v2, int32_t len, uint32_t target,
                                          uint32_t seq, uint8_t *out, int32_t cap)
{
    if (!v2 || len < 1 || len > QM_OPTICAL_V2_MAX)
        return 0;
    const int32_t parts = (len + QM_OPTICAL_PART_MAX - 1) / QM_OPTICAL_PART_MAX;
    CellWriter w{out, cap, 0};
    w.zeros(kLeadZeros);
    for (int32_t k = 0; k < parts; ++k) {
        const int32_t from = k * QM_OPTICAL_PART_MAX;
        const int32_t plen = len - from < QM_OPTICAL_PART_MAX ? len - from : QM_OPTICAL_PART_MAX;
        uint8_t f[QM_OPTICAL_PART_MAX + 6] = {QM_FRAME_V2_PART, static_cast<uint8_t>(target),
                                              static_cast<uint8_t>(plen), static_cast<uint8_t>(seq),
                                              static_cast<uint8_t>(parts + 16 * k)};
        qm_memcpy(f + 5, v2 + from, static_cast<uint32_t>(plen));
        const int32_t flen = seal(f, 5 + plen);
        w.frame(f, flen);
        w.zeros(kCopyGap);
        w.frame(f, flen);
        if (k < parts - 1)
            w.zeros(kCopyGap);
    }
    w.zeros(kTailZeros);
    return w.result();
}

extern "C" void qm_optical_init(qm_optical_t *rx)
{
    if (!rx)
        return;
    qm_memset(rx, 0, sizeof *rx);
    rx->env_min = 2147483647;
    rx->env_max = -2147483647;
}

extern "C" int qm_optical_feed(qm_optical_t *rx, int32_t x, qm_frame_t *rec)
{
    if (!rx || !rec)
        return 0;
    if ((rx->since_key_us & kKeyAgeCap) != kKeyAgeCap)
        rx->since_key_us += kSampleUs;

    // The envelope arithmetic runs in 64 bits: the difference of two samples,
    // and 6 times the span, do not fit 32 bits for large light levels. Every
    // result lies between two 32-bit values, so the stored fields stay exact.
    const int64_t xs = x;
    rx->env_min = static_cast<int32_t>(xs < rx->env_min ? xs : rx->env_min + (xs - rx->env_min) / kEnvRelax);
    rx->env_max = static_cast<int32_t>(xs > rx->env_max ? xs : rx->env_max - (rx->env_max - xs) / kEnvRelax);
    const int64_t span = static_cast<int64_t>(rx->env_max) - rx->env_min;
    if (span < kMinSpan)
        return 0;

    uint8_t level = rx->level;
    if (xs > rx->env_min + 6 * span / 10)
        level = 1;
    else if (xs < rx->env_min + 4 * span / 10)
        level = 0;

    if (level != rx->level) {
        const uint8_t old = rx->level;
        const uint32_t r = rx->run_us + kHalfCellUs;
        bool delivered = false;
        bool flushed = false;
        if (r < 2 * kHalfCellUs) {
            // a glitch: the old level did not last half a cell
        } else if (r > kGapUs) {
            const bool enough = rx->ncells >= kDecodeMinCells;
            append(rx, old);
            delivered = enough && decode(rx, true, rec) == kDelivered;
            rx->ncells = 0;
            flushed = true;
        } else {
            for (uint32_t c = r / kCellUs; c > 0; --c)
                append(rx, old);
        }
        rx->level = level;
        rx->run_us = 0;
        if (!flushed && rx->ncells >= kDecodeMinCells) {
            // A repeated copy is consumed like a delivered frame: left in the
            // buffer it would hide the frames behind it whenever a glitch in
            // the pause between copies keeps the buffer from being flushed.
            const Decoded got = decode(rx, false, rec);
            if (got != kNothing) {
                rx->ncells = 0;
                return got == kDelivered ? 1 : 0;
            }
        }
        if (delivered)
            return 1;
    }

    // Saturating, so that an hour-long steady level still counts as a gap.
    if (rx->run_us < kRunCapUs)
        rx->run_us += kSampleUs;
    if (rx->run_us > kIdleUs && rx->ncells > 0) {
        const bool enough = rx->ncells >= kDecodeMinCells;
        append(rx, rx->level);
        const bool delivered = enough && decode(rx, true, rec) == kDelivered;
        rx->ncells = 0;
        rx->run_us = 0;
        return delivered ? 1 : 0;
    }
    return 0;
}
