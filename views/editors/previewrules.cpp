/*
 * Implements the slider and choice rules, checking that values are finite and in range before each
 * conversion.
 */
#include "views/editors/previewrules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace PreviewRules {

namespace {
constexpr double smallestWidth = 0.0001;
// 2^63: the first double beyond the signed 64-bit range.
constexpr double int64End = 9223372036854775808.0;
} // namespace

Range sliderRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return {};
    const double lo = max < min ? max : min;
    const double hi = min + smallestWidth <= max ? max : min + smallestWidth;
    // For example, min = max = 1e20 gives hi = 1e20 because the added 0.0001 is lost, so the range
    // falls back to 0 to 1.
    if (!(hi > lo) || !std::isfinite(hi - lo))
        return {};
    return {lo, hi};
}

double sliderPosition(const Range &range, double n)
{
    // std::clamp would pass NaN through unchanged, so every non-finite value, infinities included,
    // goes to the low end here.
    if (!std::isfinite(n))
        return range.lo;
    return std::clamp(n, range.lo, range.hi);
}

std::optional<std::size_t> choiceIndex(double n, std::size_t count)
{
    if (!std::isfinite(n))
        return std::nullopt;
    const double whole = std::trunc(n);
    // This check comes before the cast, which would be undefined outside the int64 range.
    if (whole < -int64End || whole >= int64End)
        return std::nullopt;
    const auto index = static_cast<std::int64_t>(whole);
    if (index < 0 || std::uint64_t(index) >= count)
        return std::nullopt;
    return std::size_t(index);
}

} // namespace PreviewRules
