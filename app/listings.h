#pragma once
// The two headless listings: "--read-drafts <path>" prints one line per draft
// of a drafts file with its v1 and v2 rules, "--templates" one JSON line per
// built-in rule template with its encoded device program. Neither touches the store.

#include "app/modeoutcome.h"
#include "model/draft.h"

#include <string>

namespace Listings {

//! The drafts listing of a file (status 0, or 1 after an "NG" line).
ModeOutcome drafts(const std::string &path);

//! One draft's line, without the line feed.
std::string draftLine(const Draft &draft);

//! The template listing (always status 0).
ModeOutcome templates();

} // namespace Listings
