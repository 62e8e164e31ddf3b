#pragma once
// The two headless listings: "--read-drafts <path>" prints one line per draft
// of a drafts file with its v1 and v2 rules, "--templates" one JSON line per
// built-in rule template with its encoded device program. Neither touches the store.

#include "model/draft.h"

#include <ostream>
#include <string>

namespace Listings {

//! Writes the drafts listing of a file; returns the status (0, or 1 after an "NG" line).
int drafts(const std::string &path, std::ostream &out);

//! One draft's line, without the line feed; the name is escaped, so that it
//! stays on its line whatever it holds.
std::string draftLine(const Draft &draft);

//! Writes the template listing (always status 0).
int templates(std::ostream &out);

} // namespace Listings
