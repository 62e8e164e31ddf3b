#pragma once
// How many schedules an editing action's draft would carry into its text,
// counted over the events of the text without building its tree: a text of
// millions of small schedules is a few megabytes, but its tree, its draft and
// the text written back take gigabytes before the answer is found too long.

#include <cstddef>
#include <string_view>

namespace Shortcuts {

//! The schedules the lenient reading of `text` keeps and writes back (those
//! of an item that carries rules, in the v2 form, when every element of its
//! "schedules" is an object); 0 when the text is no object JsonRead::parse reads.
std::size_t keptSchedules(std::string_view text);

//! The fewest bytes each kept schedule adds to the configuration text written back.
std::size_t leastScheduleBytes();

} // namespace Shortcuts
