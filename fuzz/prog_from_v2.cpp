// The v2 converter on arbitrary bytes: it loads exactly what the decoder
// accepts, keeps the bytes as given, and leaves the program untouched when it
// refuses.
#include "qmos/qmos.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 512)
        return 0;
    const int32_t len = static_cast<int32_t>(size);
    qm_prog_t prog;
    // The 0xA5 fill and the clock value are sentinels: a refused load must leave both exactly as
    // they were.
    memset(&prog, 0xA5, sizeof prog);
    qm_prog_t before;
    memcpy(&before, &prog, sizeof prog);
    uint32_t clock = 0x12345678;
    qmos_program_t p;
    // The decoder serves as the reference: the converter must accept exactly the inputs it
    // accepts.
    const int valid = qmos_decode_program(data, len, &p);
    const int loaded = qm_prog_from_v2(&prog, data, len, &clock);
    if (loaded != valid)
        __builtin_trap();
    if (!loaded) {
        if (memcmp(&prog, &before, sizeof prog) != 0 || clock != 0x12345678)
            __builtin_trap();
        return 0;
    }
    if (prog.format != 2 || prog.raw_len != size || memcmp(prog.raw, data, size) != 0)
        __builtin_trap();
    // A loaded program hands over its own clock, or QM_CLOCK_UNKNOWN when it has none.
    if (clock != (p.has_clock ? p.clock : QM_CLOCK_UNKNOWN))
        __builtin_trap();
    // Each still or steps rule sets the bit of its event argument: still rules with arguments 0
    // and 2 give a still mask of 5.
    uint8_t still = 0, steps = 0;
    for (uint8_t i = 0; i < prog.nrules; ++i) {
        if (prog.rules[i].ev == QM_EV_STILL)
            still = static_cast<uint8_t>(still | 1u << prog.rules[i].evArg);
        if (prog.rules[i].ev == QM_EV_STEPS)
            steps = static_cast<uint8_t>(steps | 1u << prog.rules[i].evArg);
    }
    if (prog.still_mask != still || prog.steps_mask != steps)
        __builtin_trap();
    return 0;
}
