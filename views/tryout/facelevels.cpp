/*
 * Pure functions: face numbers and cell positions to darkness levels, levels to paper grey, and
 * vibration amplitude to a sine offset.
 */
#include "views/tryout/facelevels.h"

#include <algorithm>
#include <cmath>

namespace FaceLevels {

Grey paper(double level)
{
    // Level 0 gives 0.95 and level 1 gives 0.15.
    const double g = 0.95 - 0.8 * level;
    return {g, g, 0.97 * g};
}

double cell(std::int64_t face, std::int64_t x, std::int64_t r, std::int64_t n)
{
    switch (face) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: return static_cast<double>(face) / 4;
    case 5: return n > 0 ? static_cast<double>(x) / static_cast<double>(n) : 0;
    case 6: return x % 2 == 0 ? 0.08 : 0.9;
    case 7: return (x + r) % 3 == 0 ? 0.88 : 0.08;
    case 8: return (x + r) % 2 == 0 ? 0.9 : 0.08;
    default: return 0;
    }
}

double ringDisc(std::int64_t face) { return static_cast<double>(std::clamp<std::int64_t>(face, 0, 4)) / 4; }

double jitter(std::int64_t vib, double t)
{
    const double amplitude = static_cast<double>(std::clamp<std::int64_t>(vib, 0, 255)) / 255 * 3;
    // 90 radians a second is about 14.3 swings a second; at vib 255 the offset spans ±3 points.
    return amplitude * std::sin(90 * t);
}

} // namespace FaceLevels
