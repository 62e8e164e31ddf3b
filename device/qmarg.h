#pragma once
// The fields of a rule's one argument byte, by action, and the byte a rule
// gets when its action is chosen. Reading masks every field to its width, so
// any stored integer (an import can hold anything) reads as some field values;
// packing masks again, so the result always fits in a byte.

#include <cstdint>

namespace Qm {

//! The argument a rule gets when its action is chosen (the editors and the
//! Shortcuts actions share it): light 49, vibrate 1, e-paper 254 (next face),
//! timer 25 (timer 1, 25 minutes), sound 1, quiet and mode 2 (toggle), else 0.
std::int64_t defaultArg(std::int64_t act);

//! LIGHT: colour in bits 5-7, pattern in bits 3-4, duration index in bits 0-2.
struct LightArg {
    std::int64_t colour = 0;
    std::int64_t pattern = 0;
    std::int64_t duration = 0;

    static LightArg read(std::int64_t arg);
    std::int64_t pack() const;
    bool operator==(const LightArg &) const = default;
};

//! VIBRATE: pattern in bits 5-7, count in bits 0-4; a count field of 0 reads as 1,
//! since the device plays a pattern at least once.
struct VibArg {
    std::int64_t pattern = 0;
    std::int64_t count = 1;

    static VibArg read(std::int64_t arg);
    std::int64_t pack() const;
    bool operator==(const VibArg &) const = default;
};

//! TIMER: timer number 1..4 from bits 6-7, minutes from the code in bits 0-5
//! (1..60 as is, 61 → 90, 62 → 120, 63 → 180, 0 → 0 for none).
struct TimerArg {
    std::int64_t number = 1;
    std::int64_t minutes = 0;

    static TimerArg read(std::int64_t arg);
    //! Qm::packTimer of the number and the minutes.
    std::int64_t pack() const;
    bool operator==(const TimerArg &) const = default;
};

//! The e-paper argument values that are no face of their own.
inline constexpr std::int64_t faceNext = 254;
inline constexpr std::int64_t facePrevious = 255;

} // namespace Qm
