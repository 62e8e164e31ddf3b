#pragma once
// The draft check: every problem of a draft, in a fixed order, none of the
// checks stopping the later ones. It needs no store, so the headless checks
// judge drafts without loading any, and reading configuration loads, creates
// and writes nothing. The model's reader takes the check as an argument; the
// OrbelJSON calls below give it this one.

#include "device/qmproblems.h"
#include "model/orbeljson.h"
#include "store/scriptsandbox.h"
#include "support/problemlist.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace StoreCheck {

struct Outcome {
    bool ok;
    std::vector<std::string> problems;
};
//! The problems of a draft, in order, at most ProblemList::maxKept of
//! them and then their count; ok when there are none.
Outcome check(const Draft &draft);
//! The same problems, still open for more (the configuration reader's).
ProblemList problems(const Draft &draft);

//! The same check in two steps: every problem but the script's, and the
//! sandbox job that finds the script's, which come last. check() runs the
//! job at once; a caller with many drafts lets the sandbox run their jobs
//! side by side (ScriptSandbox::submit). Given `schedules`, the check
//! takes the draft's schedules from there (a reader checked them one at a
//! time and kept only the first in the draft).
struct Plan {
    ProblemList problems;
    std::optional<ScriptSandbox::Job> script;
};
Plan plan(const Draft &draft, const Qm::ScheduleProblems *schedules = nullptr);

} // namespace StoreCheck

namespace OrbelJSON {

//! read, fromOrbelext and stamp with the store's draft check.
Read read(const nlohmann::json &object);
Read fromOrbelext(const std::filesystem::path &folder);
std::vector<std::string> stamp(const std::filesystem::path &folder);

} // namespace OrbelJSON
