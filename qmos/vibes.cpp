/*
 * Gives the motor amplitude of the running vibration. One period is the pattern's repetition
 * length plus a 300 ms gap. The time since vib_begin picks the repetition and the offset within
 * it, and amplitude() shapes the pattern.
 */
#include "qmos/vibes.h"

#include "qmos/osstate.h"

const uint16_t qmos_vib_ms[8] = {80, 400, 280, 480, 880, 2100, 600, 40};

// Amplitude at tt ms into one repetition (tt below the pattern's length).
static uint8_t amplitude(uint8_t pattern, uint32_t tt)
{
    switch (pattern) {
    case 0: // short
    case 1: // long
        return 255;
    case 2: // double
        return tt < 80 || tt >= 200 ? 255 : 0;
    case 3: // triple
        return tt < 80 || (tt >= 200 && tt < 280) || tt >= 400 ? 255 : 0;
    case 4: // heartbeat
        if (tt < 60)
            return 200;
        return tt >= 160 && tt < 280 ? 255 : 0;
    case 5: // sos: three short, three long, three short
        if (tt < 480)
            return tt % 160 < 80 ? 255 : 0;
        if (tt < 1620)
            return (tt - 480) % 380 < 300 ? 255 : 0;
        return (tt - 1620) % 160 < 80 ? 255 : 0;
    case 6: // rise
        // Rises linearly from 60 at 0 ms to 254 at 599 ms.
        return static_cast<uint8_t>(60 + tt * 195 / 600);
    default: // soft
        return 110;
    }
}

uint8_t qmos_vib_level(const qmos_t *s, uint32_t now)
{
    if (!s)
        return 0;
    const qm_state_t *st = qm_state(s);
    if (!st->vib_on || static_cast<int32_t>(now - st->vib_begin) < 0)
        return 0;
    const uint32_t t = now - st->vib_begin;
    const uint8_t pattern = st->vib_pattern & 7;
    const uint32_t length = qmos_vib_ms[pattern];
    const uint32_t period = length + QM_VIB_GAP_MS;
    // Example: double (280 ms) has a 580 ms period. At t = 700 it is in repetition 1 at tt = 120,
    // between the pulses, so the result is 0.
    if (t / period >= st->vib_count)
        return 0;
    const uint32_t tt = t % period;
    return tt >= length ? 0 : amplitude(pattern, tt);
}
