#pragma once
// How the actions read the configuration text they are given, as JSON that
// must be one object, and write back the text they give. Texts beyond a size
// far above any item's configuration are refused unread, so that no caller
// can make an action parse without end.

#include "model/draft.h"
#include "shortcuts/intentresult.h"
#include "shortcuts/keptrecords.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

namespace Shortcuts {

//! Longest configuration text the actions read.
constexpr std::size_t kMaxOrbelBytes = 8u * 1024 * 1024;

//! The text as one JSON object; nothing when it is too long, not JSON, too
//! deeply nested or not an object.
std::optional<nlohmann::json> orbelObject(std::string_view text);

//! The draft an editing action works on: the lenient reading of the object,
//! so whatever has a valid "target" is accepted; nothing otherwise.
std::optional<Draft> draft(std::string_view text);

//! An action's own failure, told from the records its text keeps (a list
//! already at the action's limit), or nothing.
using EarlyFailure = std::function<std::optional<IntentResult>(const KeptRecords &)>;

//! What an editing action starts from: the draft(), or the result it fails
//! with at once. Before the text is parsed: `early`'s failure, or, when its
//! schedules, rules or controls alone would make the text written back longer
//! than kMaxResultBytes, that; then, when the text is not an item's
//! configuration, kNotAnOrbel.
std::variant<Draft, IntentResult> editable(std::string_view text, const EarlyFailure &early = nullptr);

//! What an action gives back of the draft it made: its configuration text,
//! or, as soon as that passes kMaxResultBytes, word that it is too long.
IntentResult written(const Draft &d);

//! The message of an editing action whose text is not an item's configuration.
inline constexpr std::string_view kNotAnOrbel = "Orbel の構成ではありません";

} // namespace Shortcuts
