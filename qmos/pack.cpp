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
    uint32_t code;
    if (minutes >= 1 && minutes <= 60)
        code = minutes;
    else if (minutes == 90)
        code = 61;
    else if (minutes == 120)
        code = 62;
    else if (minutes == 180)
        code = 63;
    else
        return 0;
    return static_cast<uint8_t>((timer - 1u) * 64u + code);
}
