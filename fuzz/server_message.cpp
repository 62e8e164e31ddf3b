// Server messages of any bytes: the device answers with a result code and
// trace lines, never reads or writes past what it was given, and every line
// and saved block it produces keeps to its size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qmos/qmos.h"

namespace {

void checkLine(void *, const char *line)
{
    if (std::strlen(line) > 111)
        std::abort();
}

int32_t checkSave(void *, const uint8_t *data, uint16_t len)
{
    if (len < 9 || len > 137 || data[0] != 'Q' || data[1] != 'm')
        std::abort();
    return len;
}

} // namespace

// Input: one byte for the device, then messages, each a length byte and that many bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qm_hal_t hal{};
    hal.trace = checkLine;
    hal.save = checkSave;
    qmos_t s;
    std::memset(&s, 0xA5, sizeof s);
    qmos_init(&s, data[0], &hal, 0);
    uint32_t now = 0;
    size_t at = 1;
    while (at < size) {
        const size_t len = data[at] < size - at - 1 ? data[at] : size - at - 1;
        const int r = qmos_server(&s, data + at + 1, static_cast<uint16_t>(len), now);
        if (r != 0 && r != 1)
            std::abort();
        now += qmos_tick(&s, now);
        at += 1 + len;
    }
    // The whole input as a single message, too.
    qmos_server(&s, data + 1, static_cast<uint16_t>(size - 1 > 0xFFFF ? 0xFFFF : size - 1), now);
    return 0;
}
