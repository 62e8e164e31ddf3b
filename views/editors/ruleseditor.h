#pragma once
// The rules editor's own rules: the device chips, the card titles and limits,
// the companion-app badges, and what the add buttons append.

#include "model/draft.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RulesEditor {

//! The limits of a device program.
inline constexpr std::size_t maxRules = 24;
inline constexpr std::size_t maxSchedules = 7;

struct Chip {
    std::string id;    //!< "shoe", "ring" or "belt"
    std::string title; //!< the product name
    bool on = false;

    bool operator==(const Chip &) const = default;
};

//! The three chips, always shoe, ring, belt.
std::vector<Chip> chips(const Draft &d);
//! Switches a chip: an id that is on is removed wherever it stands; one that is off goes last.
void toggleDevice(Draft &d, const std::string &id);

//! "決まり 3 / 24", counting what is stored.
std::string rulesTitle(const Draft &d);
//! "予定 2 / 7".
std::string schedulesTitle(const Draft &d);
bool canAddRule(const Draft &d);
bool canAddSchedule(const Draft &d);

//! "要: 温泉" per companion app the rules need, in first-use order.
std::vector<std::string> requirementBadges(const Draft &d);

//! The rule the add button appends: event 8 for pomo (else 1), the first
//! action the devices can perform (light, else vibrate, else the smallest;
//! vibrate when none), with its default argument.
Rule2 newRule(const Draft &d);
//! Each appends when below its limit and says whether it did.
bool addRule(Draft &d);
bool addDaily(Draft &d);
bool addEvery(Draft &d);

} // namespace RulesEditor
