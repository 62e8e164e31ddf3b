#pragma once
// The host API summaries: one text per script object of the host apps, shown
// as the script card's help and given to the language model that drafts
// scripts, plus the summary of a page script for every other draft.

#include <string>
#include <string_view>

namespace ApiSummary {

//! The summary of the script object `api`: "glm", "snv", else "tov".
const std::string &forApi(std::string_view api);

//! What a page script may do (a search plugin's script runs in the page).
extern const std::string pageScript;

} // namespace ApiSummary
