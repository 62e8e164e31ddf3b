// Arbitrary bytes through every way a program reaches the device: the API
// (v2 and v1), the server (v2 and v1), a completed optical transfer and the
// restore of a saved-state block at start-up.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "qmos/osstate.h"
#include "qmos/qmos.h"

namespace {

struct Stored {
    const uint8_t *data;
    size_t size;
    int32_t claim; // what load claims to have copied, possibly more than it did
};

void checkLine(void *, const char *line)
{
    if (std::strlen(line) > 111)
        std::abort();
}

int32_t loadStored(void *ctx, uint8_t *buf, uint16_t cap)
{
    const Stored *st = static_cast<const Stored *>(ctx);
    const size_t n = st->size < cap ? st->size : cap;
    std::memcpy(buf, st->data, n);
    return st->claim;
}

void checkProgram(const qmos_t *s)
{
    const qm_state_t *st = qm_state(s);
    if (st->prog.nrules > 24 || st->prog.nsched > 7 || st->prog.raw_len > 128 || st->face >= st->profile->faces)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t device = data[0] % 3;
    const int32_t claims[] = {static_cast<int32_t>(size - 2), 137, 100000, -1};
    Stored stored{data + 2, size - 2, claims[data[1] & 3]};
    qm_hal_t hal{};
    hal.ctx = &stored;
    hal.trace = checkLine;
    hal.load = loadStored;

    qmos_t s;
    qmos_init(&s, device, &hal, 0);
    checkProgram(&s);

    const uint8_t *bytes = data + 2;
    const uint16_t len = static_cast<uint16_t>(size - 2 > 0xFFFF ? 0xFFFF : size - 2);
    qmos_load_program(&s, bytes, len, 1);
    checkProgram(&s);
    qmos_load_v1(&s, bytes, len, 2);
    checkProgram(&s);
    qm_load_v2(qm_state(&s), bytes, len > 147 ? 147 : len, 3, "optical", QM_CLOCK_ALWAYS, 0);
    checkProgram(&s);

    uint8_t msg[1 + 200];
    const size_t n = size - 2 < 200 ? size - 2 : 200;
    std::memcpy(msg + 1, bytes, n);
    for (uint8_t type : {1, 4}) {
        msg[0] = type;
        qmos_server(&s, msg, static_cast<uint16_t>(n + 1), 4);
        checkProgram(&s);
    }
    // Run what was loaded for a while.
    uint32_t now = 5;
    for (int i = 0; i < 8; ++i) {
        qmos_event(&s, static_cast<uint8_t>(i * 3 + 1), static_cast<uint8_t>(i), now);
        now += qmos_tick(&s, now);
    }
    return 0;
}
