#pragma once
// What the language model is told when it drafts a draft's script, and how
// its answer is cleaned up into a bare script.

#include "model/draft.h"

#include <string>

namespace ScriptDrafting {

//! The instructions: output JavaScript only, the host API (or the page-script
//! summary for a draft that is not a script extension), the functions the
//! buttons call and the names of the values, each on a line of its own.
std::string instructions(const Draft &draft);

//! The answer without code fences ("```javascript", "```js", "```", in that
//! order) and without blanks and line breaks at both ends.
std::string cleanAnswer(const std::string &answer);

} // namespace ScriptDrafting
