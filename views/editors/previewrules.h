#pragma once
// How the live preview of an extension reads its controls: the range and
// position of a slider and the entry a choice selects. Stored values can be
// anything the drafts file or an import held, so every rule here has a safe
// answer for empty, inverted, huge or non-finite numbers.

#include <cstddef>
#include <optional>

namespace PreviewRules {

struct Range {
    double lo = 0;
    double hi = 1;
    bool operator==(const Range &) const = default;
};

//! lo is the smaller of min and max; hi is max, or min + 0.0001 when max is
//! not at least that far above min. A range that would still be empty or
//! whose width is not finite (non-finite bounds, or min + 0.0001 lost to
//! rounding, or a width beyond the largest double) falls back to 0 to 1.
Range sliderRange(double min, double max);

//! Where the slider's knob stands for the number `n` (the preview's value, else
//! the control's): n kept inside the range, the low end when n is not finite.
double sliderPosition(const Range &range, double n);

//! The entry a choice of `count` options selects for the number `n`: n
//! rounded toward zero; nothing when n is not finite, its integer part lies
//! outside the signed 64-bit range, or it names no entry.
std::optional<std::size_t> choiceIndex(double n, std::size_t count);

//! Whether a toggle with the number `n` is on.
inline bool toggleOn(double n) { return n > 0; }

} // namespace PreviewRules
