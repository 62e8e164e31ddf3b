// The v1 converter on arbitrary bytes: a refused list leaves the program
// untouched; a loaded one keeps the bytes as given and holds only rules the
// v2 encoder accepts.
#include "qmos/qmos.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 512)
        return 0;
    qm_prog_t prog;
    memset(&prog, 0x5A, sizeof prog);
    qm_prog_t before;
    memcpy(&before, &prog, sizeof prog);
    if (!qm_prog_from_v1(&prog, data, static_cast<int32_t>(size))) {
        if (memcmp(&prog, &before, sizeof prog) != 0)
            __builtin_trap();
        return 0;
    }
    if (prog.format != 1 || prog.nrules > QM_V1_MAX_RULES || size != 2u + 2u * prog.nrules
        || prog.raw_len != size || memcmp(prog.raw, data, size) != 0)
        __builtin_trap();
    qmos_program_t p;
    memset(&p, 0, sizeof p);
    p.ver = prog.ver;
    p.nrules = prog.nrules;
    memcpy(p.rules, prog.rules, sizeof p.rules);
    for (uint8_t i = 0; i < prog.nrules; ++i) {
        if (prog.rules[i].ev > 10 || prog.rules[i].act > 5)
            __builtin_trap();
    }
    uint8_t out[QM_PROG_MAX_BYTES];
    if (qmos_encode_program(&p, out, sizeof out) != 6 + 3 * prog.nrules)
        __builtin_trap();
    return 0;
}
