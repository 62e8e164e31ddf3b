// The v2 program decoder on arbitrary bytes. A program it accepts must encode
// back to the very same bytes, unless a daily schedule carried weekday bit 7,
// which the encoder masks away.
#include "qmos/qmos.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 512)
        return 0;
    const int32_t len = static_cast<int32_t>(size);
    qmos_program_t p;
    if (!qmos_decode_program(data, len, &p))
        return 0;
    if (p.nrules > QM_MAX_RULES || p.nsched > QM_MAX_SCHED)
        __builtin_trap();
    bool masked = false;
    for (uint8_t i = 0; i < p.nsched; ++i)
        masked |= p.sched[i][0] == QM_SCHED_DAILY && (p.sched[i][3] & 0x80);
    uint8_t out[QM_PROG_MAX_BYTES];
    const int32_t n = qmos_encode_program(&p, out, sizeof out);
    if (n != len)
        __builtin_trap();
    if (!masked && memcmp(out, data, size) != 0)
        __builtin_trap();
    return 0;
}
