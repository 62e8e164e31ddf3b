// The optical receiver on arbitrary light. Bytes 1..8 choose the dark and lit
// levels, anywhere in the 32-bit range; byte 0 picks the form:
// - mostly: the rest are runs of light (bit 7 the level, the low bits the
//   length in ms), at most kRunSamples samples; whatever the receiver delivers
//   must be a well-formed frame;
// - when its low four bits are 1: the rest is a short v1 program (or, at 3
//   bytes, a face command) sent cleanly, which must come back bit-exact and
//   only once.
// A frame takes thousands of samples, so each input is costly: fewer inputs.
// fuzz-runs: 20000
#include "qmos/qmos.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace {

int32_t level_from(const uint8_t *b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8
                                | static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

void check_frame(const qm_frame_t &f)
{
    switch (f.type) {
    case QM_FRAME_FACE:
        if (f.len || f.part)
            __builtin_trap();
        break;
    case QM_FRAME_V1:
        if (f.len > QM_OPTICAL_V1_MAX || f.part || f.value)
            __builtin_trap();
        break;
    case QM_FRAME_V2_PART:
        if (f.len > QM_OPTICAL_PART_MAX || f.value)
            __builtin_trap();
        break;
    default:
        __builtin_trap();
    }
}

int feed(qm_optical_t *rx, int32_t x, qm_frame_t *rec)
{
    const int got = qm_optical_feed(rx, x, rec);
    if (rx->ncells > QM_OPTICAL_MAX_CELLS)
        __builtin_trap();
    if (got)
        check_frame(*rec);
    return got;
}

const int32_t kRunSamples = 6000; // room for a whole face-command copy
const size_t kRoundTripMax = 4;

void runs(const uint8_t *data, size_t size, int32_t dark, int32_t lit)
{
    qm_optical_t rx;
    qm_optical_init(&rx);
    qm_frame_t rec;
    int32_t budget = kRunSamples;
    for (size_t i = 0; i < size && budget > 0; ++i) {
        const int32_t x = data[i] & 0x80 ? lit : dark;
        for (uint32_t ms = 0; ms < (data[i] & 0x7Fu) && budget > 0; ++ms, --budget)
            feed(&rx, x, &rec);
    }
    for (int ms = 0; ms < 400; ++ms)
        feed(&rx, dark, &rec);
}

void round_trip(const uint8_t *data, size_t size, int32_t dark, int32_t lit)
{
    // Levels too close together are a weak signal; keep them apart.
    const int64_t gap = static_cast<int64_t>(lit) - dark;
    if (gap < 64)
        return;
    uint8_t cells[QM_OPTICAL_A5_CELLS + 32 * kRoundTripMax];
    const bool face = size == 3;
    const size_t len = size > kRoundTripMax ? kRoundTripMax : size;
    const int32_t n = face ? qmos_optical_frames_a5(data[0], data[1], data[2], cells, sizeof cells)
                           : qmos_optical_frames_a6(data, static_cast<int32_t>(len), 1, 2, cells,
                                                    sizeof cells);
    if (n <= 0)
        __builtin_trap();
    qm_optical_t rx;
    qm_optical_init(&rx);
    qm_frame_t rec;
    int delivered = 0;
    for (int32_t c = 0; c < n; ++c) {
        for (int ms = 0; ms < 50; ++ms) {
            if (feed(&rx, cells[c] ? lit : dark, &rec)) {
                ++delivered;
                const bool same = face ? rec.type == QM_FRAME_FACE && rec.value == data[0]
                                             && rec.target == data[1] && rec.seq == data[2]
                                       : rec.type == QM_FRAME_V1 && rec.len == len
                                             && memcmp(rec.payload, data, len) == 0;
                if (!same)
                    __builtin_trap();
            }
        }
    }
    for (int ms = 0; ms < 400; ++ms)
        delivered += feed(&rx, dark, &rec);
    if (delivered != 1)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9 || size > 512)
        return 0;
    const int32_t dark = level_from(data + 1);
    const int32_t lit = level_from(data + 5);
    if ((data[0] & 0x0F) == 1)
        round_trip(data + 9, size - 9, dark, lit);
    else
        runs(data + 9, size - 9, dark, lit);
    return 0;
}
