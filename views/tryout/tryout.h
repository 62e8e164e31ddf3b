#pragma once
// The try-out panel's own rules: which device it simulates, the event buttons
// a draft's rules call for, and the texts of its status row.

#include "device/rule2.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tryout {

//! The device shown: the picked one when the draft has it, else the draft's
//! first device, else "ring".
std::string shownDevice(const std::vector<std::string> &devices, const std::string &picked);

//! The display name of a device id, or the id itself.
std::string deviceName(const std::string &id);

struct EventButton {
    std::string title;
    std::uint8_t event = 0;
    std::uint8_t arg = 0;
    bool operator==(const EventButton &) const = default;
};

//! The four fixed taps and falls, then one button per rule event the user
//! cannot cause otherwise (3..7, 17, and 8 per friend), each title once.
std::vector<EventButton> eventButtons(const std::vector<Rule2> &rules);

//! "--:--" for an unknown clock, else "9:05" of the minute of the day.
std::string clockText(std::uint32_t clock);
//! "1 · 2:05": the timer's number and its minutes and seconds left.
std::string timerText(std::size_t index, std::int64_t msLeft);
//! "1 · 2:05" per running timer (ms left above 0).
std::vector<std::string> timerTexts(const std::array<std::int64_t, 4> &timers);
//! "123 バイト".
std::string byteText(std::size_t length);
//! The red status line of a draft that cannot be encoded: its first problem, or "—".
std::string problemText(const std::vector<std::string> &problems);

//! The speeds offered: simulated ms per real ms.
inline constexpr std::array<std::int64_t, 4> speeds{1, 10, 60, 600};

} // namespace Tryout
