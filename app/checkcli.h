#pragma once
// The headless check and stamp modes: "--check <path>" validates a
// configuration file (one object or an array of them) or an extension folder
// and prints one JSON report line; "--stamp <path>" stamps an extension folder.
// Both print to standard output only and end with status 0 or 1.

#include "app/modeoutcome.h"
#include "model/orbeljson.h"

#include <string>

namespace CheckCLI {

//! The check report of a path, judged with `check` as the draft check.
ModeOutcome checkReport(const std::string &path, const OrbelJSON::DraftCheck &check);

//! The stamp report of a folder.
ModeOutcome stampReport(const std::string &path, const OrbelJSON::DraftCheck &check);

//! The modes themselves, with the store's draft check: print the report and
//! return the process's exit status.
int check(const std::string &path);
int stamp(const std::string &path);

} // namespace CheckCLI
