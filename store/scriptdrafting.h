#pragma once
// What the language model is told when it drafts a draft's script, and how
// its answer becomes a script, or a failure that leaves the user's script as
// it is: an answer is never allowed to empty the script, to put prose into
// it, or to make it larger than the sandbox takes.

#include "model/draft.h"

#include <optional>
#include <string>

namespace ScriptDrafting {

//! The instructions: output JavaScript only, the host API (or the page-script
//! summary for a draft that is not a script extension), the functions the
//! buttons call and the names of the values, each on a line of its own.
std::string instructions(const Draft &draft);

//! The script in an answer, or why there is none.
struct Drafted {
    std::optional<std::string> script;
    std::string failure; //!< for the status line, when there is no script
};

//! The script of an answer, without blanks and line breaks at both ends.
//! An answer with one fenced code block ("```" lines, with or without a
//! language after the opening one; an unclosed block runs to the end) gives
//! that block's code and drops the prose around it; one without a fence
//! gives the whole answer, if it compiles as a script, so that prose alone
//! is refused. An answer that is empty, holds more than one block, or whose
//! script is longer than the sandbox takes, gives a failure.
Drafted scriptOf(const std::string &answer);

} // namespace ScriptDrafting
