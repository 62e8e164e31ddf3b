/*
 * Reads and packs a rule's argument byte for each action. read takes each field out with bits,
 * pack hands the fields to the device library's packers, and defaultArg builds its defaults
 * through those same packers, so a default reads back as the fields it was packed from.
 */
#include "device/qmarg.h"

#include "device/qmproblems.h"
#include "qmos/pack.h"

namespace Qm {
namespace {

// Shift, then mask: arg 49 gives colour 49 >> 5 = 1, pattern (49 >> 3) & 3 = 2 and duration 49 & 7
// = 1.
std::int64_t bits(std::int64_t arg, int shift, std::int64_t mask) { return (arg >> shift) & mask; }

} // namespace

std::int64_t defaultArg(std::int64_t act)
{
    switch (act) {
    case QM_ACT_LIGHT: return LightArg{1, 2, 1}.pack();
    case QM_ACT_VIB: return VibArg{0, 1}.pack();
    case QM_ACT_EPAPER: return faceNext;
    case QM_ACT_TIMER: return TimerArg{1, 25}.pack();
    case QM_ACT_SOUND: return soundRange.low;
    case QM_ACT_QUIET:
    case QM_ACT_MODE: return 2; // toggle
    default: return 0;
    }
}

LightArg LightArg::read(std::int64_t arg) { return {bits(arg, 5, 7), bits(arg, 3, 3), bits(arg, 0, 7)}; }

// The device library packs; its masks keep the low bits of any integer.
std::int64_t LightArg::pack() const
{
    return qmos_pack_light(static_cast<std::uint32_t>(colour), static_cast<std::uint32_t>(pattern),
                           static_cast<std::uint32_t>(duration));
}

VibArg VibArg::read(std::int64_t arg)
{
    const std::int64_t count = bits(arg, 0, 31);
    return {bits(arg, 5, 7), count <= 1 ? 1 : count};
}

std::int64_t VibArg::pack() const
{
    return qmos_pack_vib(static_cast<std::uint32_t>(pattern), static_cast<std::uint32_t>(count));
}

TimerArg TimerArg::read(std::int64_t arg)
{
    // Bits 6-7 hold the timer number minus one: arg 25 reads as timer 1 with code 25.
    const auto code = static_cast<std::uint8_t>(bits(arg, 0, 63));
    return {bits(arg, 6, 3) + 1, static_cast<std::int64_t>(qmos_timer_minutes(code))};
}

std::int64_t TimerArg::pack() const { return packTimer(number, minutes); }

} // namespace Qm
