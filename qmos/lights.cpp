/*
 * Renders the running light into a caller's RGB buffer, computed afresh from the light's start
 * time, colour and pattern, so nothing in the state changes between frames. A pattern value scales
 * each LED's colour: a blink square wave, a breath interpolated from the cosine table, or a
 * per-LED value for spin. Rainbow swaps in a rotating per-LED hue, and a non-safety light is
 * dimmed by the budget.
 */
#include "qmos/lights.h"

#include "qmos/osstate.h"

const uint32_t qmos_light_rgb[8] = {0xFFF4E5, 0x34C759, 0xFF9500, 0xFF3B30,
                                    0x0A84FF, 0x8E6CF1, 0xFF4F8B, 0x000000};

// One breath: round(255 * (1 - cos(2 pi i / 64)) / 2).
static const uint8_t breathe_tbl[65] = {
    0,   1,   2,   5,   10,  15,  21,  29,  37,  47,  57,  67,  79,  90,  103, 115, 127,
    140, 152, 165, 176, 188, 198, 208, 218, 226, 234, 240, 245, 250, 253, 254, 255, 254,
    253, 250, 245, 240, 234, 226, 218, 208, 198, 188, 176, 165, 152, 140, 128, 115, 103,
    90,  79,  67,  57,  47,  37,  29,  21,  15,  10,  5,   2,   1,   0};

enum { kSolid = 0, kBlink = 1, kBreathe = 2, kSpin = 3 };
static const uint32_t kRainbow = 7;
static const uint32_t kBlinkMs = 1000, kBreatheMs = 2000, kSpinMs = 1200, kRainbowMs = 3000;
static const uint32_t kHues = 1536;      // six sextants of 256
static const uint64_t kGlowUnits = 1280; // five LED widths

static uint32_t pattern_value(uint32_t pattern, uint32_t t)
{
    switch (pattern) {
    case kBlink:
        return t % kBlinkMs < kBlinkMs / 2 ? 255 : 0;
    case kBreathe: {
        const uint32_t u = (t % kBreatheMs) * 64;
        const uint32_t g = u / kBreatheMs, h = u % kBreatheMs;
        // Interpolates between table steps 31.25 ms apart; g is at most 63, so g + 1 stays inside
        // the 65 entries. Example t = 510: u = 32640, g = 16, h = 640, giving (1360 * 127 + 640 *
        // 140) / 2000 = 131.
        return ((kBreatheMs - h) * breathe_tbl[g] + h * breathe_tbl[g + 1]) / kBreatheMs;
    }
    default:
        return 255;
    }
}

// Distances are wide: n * 256 outgrows 32 bits for a long strip.
static uint32_t spin_value(uint64_t led, uint64_t n, uint32_t t)
{
    const uint64_t circle = n * 256;
    const uint64_t spot = circle * (t % kSpinMs) / kSpinMs;
    const uint64_t at = led * 256;
    uint64_t d = at > spot ? at - spot : spot - at;
    // Takes the shorter way round the ring. Example n = 12, t = 300: spot is 768 (LED 3), LED 11
    // at 2816 has d = 2048, which becomes 1024, giving 255 - 204 = 51.
    if (d > n * 128)
        d = circle - d;
    return d < kGlowUnits ? static_cast<uint32_t>(255 - 255 * d / kGlowUnits) : 0;
}

static void rainbow(uint64_t led, uint64_t n, uint32_t t, uint32_t rgb[3])
{
    const uint64_t turn = static_cast<uint64_t>(t % kRainbowMs) * kHues / kRainbowMs;
    // Each LED is offset by its share of the 1536 hues and the whole wheel turns once per 3 s; h /
    // 256 picks the sextant and x the ramp within it.
    const uint32_t h = static_cast<uint32_t>((led * kHues / n + turn) % kHues);
    const uint32_t x = h & 255;
    switch (h / 256) {
    case 0: rgb[0] = 255, rgb[1] = x, rgb[2] = 0; break;
    case 1: rgb[0] = 255 - x, rgb[1] = 255, rgb[2] = 0; break;
    case 2: rgb[0] = 0, rgb[1] = 255, rgb[2] = x; break;
    case 3: rgb[0] = 0, rgb[1] = 255 - x, rgb[2] = 255; break;
    case 4: rgb[0] = x, rgb[1] = 0, rgb[2] = 255; break;
    default: rgb[0] = 255, rgb[1] = 0, rgb[2] = 255 - x; break;
    }
}

void qmos_light_frame(const qmos_t *s, uint32_t now, uint8_t *out, int32_t n)
{
    if (!out || n < 1)
        return;
    const uint64_t leds = static_cast<uint64_t>(n);
    const qm_state_t *st = s ? qm_state(s) : nullptr;
    if (!st || !st->light_on) {
        for (uint64_t i = 0; i < leds * 3; ++i)
            out[i] = 0;
        return;
    }
    // The signed difference keeps t right across a wrap of the ms counter and clamps a start later
    // than now to 0.
    const int32_t since = static_cast<int32_t>(now - st->light_start);
    const uint32_t t = since > 0 ? static_cast<uint32_t>(since) : 0;
    uint32_t pattern = st->light_pattern & 3;
    uint32_t brightness = 255;
    if (!st->light_safety) {
        brightness = st->budget.level == 0 ? 255 : 128;
        // From budget level 2 the moving patterns fall back to solid, still at half brightness.
        if (st->budget.level >= 2 && (pattern == kBreathe || pattern == kSpin))
            pattern = kSolid;
    }
    const uint32_t color = st->light_color & 7;
    const uint32_t shared = pattern_value(pattern, t);
    uint32_t rgb[3] = {qmos_light_rgb[color] >> 16 & 255, qmos_light_rgb[color] >> 8 & 255,
                       qmos_light_rgb[color] & 255};
    for (uint64_t i = 0; i < leds; ++i) {
        const uint32_t v = pattern == kSpin ? spin_value(i, leds, t) : shared;
        if (color == kRainbow)
            rainbow(i, leds, t, rgb);
        const uint32_t scale = v * brightness;
        for (uint32_t c = 0; c < 3; ++c)
            out[i * 3 + c] = static_cast<uint8_t>(rgb[c] * scale / 65025);
    }
}
