#pragma once
// What one schedule row shows and how its edits change the draft. Removing a
// schedule also renumbers the schedule-event rules, in the same change of the
// draft, so that no half-done state is ever written.

#include "device/sched.h"
#include "model/draft.h"
#include "views/editors/choice.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace SchedRow {

//! Weekday labels of the bits 0..6 of Sched::days (bit 0 Monday).
inline constexpr std::array<std::string_view, 7> dayName{"月", "火", "水", "木", "金", "土", "日"};
//! The offered repeat intervals in minutes.
inline constexpr std::array<std::int64_t, 11> everyChoices{5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 240};

struct View {
    std::int64_t number = 0; //!< the schedule's position counted from 1
    Sched sched;
    //! Daily controls for "daily"; interval controls for every other kind.
    bool daily = true;
    Choices minutes;
    Choices intervals;
    std::array<bool, 7> dayOn{};

    bool operator==(const View &) const = default;
};

//! The row of schedule i. Requires a valid i.
View view(const Draft &d, std::size_t i);

//! "毎日" → "daily", "くり返し" → "every" (tagged by position 0 and 1).
Choices kinds();
//! Hours 0..23 as plain numbers.
Choices hours();
//! Hours 0..23 as "n 時".
Choices windowHours();
//! 0, 5, ..., 55 and the stored minute, ascending, as two digits.
Choices minuteChoices(std::int64_t stored);
//! everyChoices and the stored interval, ascending, as "n 分".
Choices intervalChoices(std::int64_t stored);

// Edits of schedule i; each returns false (and leaves d alone) when there is no schedule i.
//! Writes only the kind: the other fields come back when it is switched back.
bool setKind(Draft &d, std::int64_t i, SchedKind kind);
bool setHour(Draft &d, std::int64_t i, std::int64_t h);
bool setMinute(Draft &d, std::int64_t i, std::int64_t m);
//! Flips bit n (0..6) of the weekdays.
bool toggleDay(Draft &d, std::int64_t i, std::int64_t n);
bool setInterval(Draft &d, std::int64_t i, std::int64_t min);
bool setFrom(Draft &d, std::int64_t i, std::int64_t from);
bool setTo(Draft &d, std::int64_t i, std::int64_t to);
//! Removes schedule i; schedule-event rules naming it then name any schedule
//! (0), those naming a later one move down by one, all others stay.
bool remove(Draft &d, std::int64_t i);

} // namespace SchedRow
