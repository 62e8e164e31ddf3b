/*
 * Packs the argument byte of LIGHT, VIB and TIMER rule actions with fixed multipliers and masks,
 * and converts TIMER minutes codes both ways, giving 0 for minutes or timers without a code.
 */
#include "qmos/pack.h"

extern "C" uint8_t qmos_pack_light(uint32_t color, uint32_t pattern, uint32_t duration)
{
    return static_cast<uint8_t>((color * 32u + (pattern & 3u) * 8u + (duration & 7u)) & 0xFFu);
}

extern "C" uint8_t qmos_pack_vib(uint32_t pattern, uint32_t count)
{
    return static_cast<uint8_t>((pattern * 32u + (count & 31u)) & 0xFFu);
}

extern "C" uint32_t qmos_timer_minutes(uint8_t arg)
{
    const uint32_t code = arg & 63u;
    switch (code) {
    case 61: return 90;
    case 62: return 120;
    case 63: return 180;
    default: return code; // 1..60 as is, 0 invalid
    }
}

extern "C" uint8_t qmos_pack_timer(uint32_t timer, uint32_t minutes)
{
    if (timer < 1 || timer > 4)
        return 0;
    // The minutes code whose minutes these are: qmos_timer_minutes is the one table.
    for (uint8_t code = 1; code < 64; ++code) {
        if (qmos_timer_minutes(code) == minutes)
            return static_cast<uint8_t>((timer - 1u) * 64u + code);
    }
    return 0;
}
