#pragma once
// The fields of a rule's one argument byte, by action, and the byte a rule
// gets when its action is chosen. Reading masks every field to its width, so
// any stored integer (an import can hold anything) reads as some field values;
// packing masks again, so the result always fits in a byte.

#include "qmos/tables.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Qm {

//! The values an argument field allows, low to high. The argument editors'
//! steppers and pickers, the bus actions' clamps and the checks read them here.
struct ArgRange {
    std::int64_t low;
    std::int64_t high;

    constexpr bool holds(std::int64_t value) const { return value >= low && value <= high; }
    constexpr std::int64_t clamp(std::int64_t value) const { return std::clamp(value, low, high); }
    //! "low〜high", as the checks name the range.
    std::string text() const { return std::to_string(low) + "〜" + std::to_string(high); }
};

//! The event argument of the events that take one (friend, timer, schedule).
inline constexpr ArgRange eventValueRange{0, 7};
//! VIBRATE's count field.
inline constexpr ArgRange vibCountRange{1, 31};
//! E-PAPER's faces, and those of a ring alone.
inline constexpr ArgRange faceRange{0, 8};
inline constexpr ArgRange ringFaceRange{0, 4};
//! The timers of TIMER (and of the timer event), and TIMER_STOP's, where 0 stops them all.
inline constexpr ArgRange timerNumberRange{1, 4};
inline constexpr ArgRange timerStopRange{0, 4};
//! SOUND's sound numbers.
inline constexpr ArgRange soundRange{1, 8};
//! QUIET's and MODE's off, on and toggle.
inline constexpr ArgRange switchRange{0, 2};
//! NOTIFY's messages.
inline constexpr ArgRange notifyRange{0, 7};
//! NFC_STATE's states.
inline constexpr ArgRange nfcStateRange{0, 15};

//! A schedule's fields: a daily one's time and weekday bits, a repeating
//! one's interval in minutes and its hours.
inline constexpr ArgRange hourRange{0, 23};
inline constexpr ArgRange minuteRange{0, 59};
inline constexpr ArgRange daysRange{0, 127};
inline constexpr ArgRange intervalRange{1, 255};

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
