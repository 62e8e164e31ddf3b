#pragma once
// How many schedules, rules and controls an editing action's draft would
// carry into its text, counted over the events of the text without building
// its tree: a text of millions of small records is a few megabytes, but its
// tree, its draft and the text written back take gigabytes before the answer
// is found too long.

#include <cstddef>
#include <string_view>

namespace Shortcuts {

struct KeptRecords {
    //! Those of an item that carries rules, in the v2 form, when every
    //! element of its "schedules" is an object.
    std::size_t schedules = 0;
    //! Those of an item that carries rules, in either form.
    std::size_t rules = 0;
    //! Those of an extension item, when every element of its ext's
    //! "controls" is an object.
    std::size_t controls = 0;
};

//! The records the lenient reading of `text` keeps and writes back; none when
//! the text is no object JsonRead::parse reads. A member named twice counts
//! as its last, as in the parsed tree.
KeptRecords keptRecords(std::string_view text);

//! The fewest bytes each kept schedule adds to the configuration text written back.
std::size_t leastScheduleBytes();
//! The fewest bytes each kept rule adds to it.
std::size_t leastRuleBytes();
//! The fewest bytes each kept control adds to it.
std::size_t leastControlBytes();

//! Whether the records kept alone would make the text written back longer
//! than `limit`.
bool keptRecordsPass(const KeptRecords &kept, std::size_t limit);

} // namespace Shortcuts
