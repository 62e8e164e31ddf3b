#pragma once
// Rules of the older v1 form that drafts may still carry: [event, action, value]
// with events 1..10 and actions 1..5. Checking them and turning them into
// Rule2 are independent: the conversion clamps what the check rejects.

#include "device/rule2.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RulesV1 {

using Rule = std::vector<std::int64_t>;

constexpr bool isEvent(std::int64_t ev) { return ev >= 1 && ev <= 10; }
constexpr bool isAct(std::int64_t act) { return act >= 1 && act <= 5; }

//! The problem texts of v1 rules, each prefixed "決まり n"; empty when all pass.
std::vector<std::string> problems(const std::vector<Rule> &rules);
//! The problem texts of the one rule numbered n (from 1) in its list.
std::vector<std::string> ruleProblems(const Rule &rule, std::size_t n);

//! The v2 form of each convertible rule, in order; the others are dropped silently.
std::vector<Rule2> toV2(const std::vector<Rule> &rules);
//! The v2 form of one rule; nothing when it cannot be converted.
std::optional<Rule2> ruleToV2(const Rule &rule);

} // namespace RulesV1
