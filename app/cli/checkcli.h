#pragma once
// The headless check and stamp modes: "--check <path>" validates a
// configuration file (one object or an array of them) or an extension folder
// and prints one JSON report line; "--stamp <path>" stamps an extension folder.
// Both print to standard output only and end with status 0 or 1.
//
// The check writes its report as it goes: an array is read one element at a
// time and each item is written when it is judged, and an object's rules and
// schedules one element at a time, so neither the file's tree nor the report
// stands in memory whole. The items' scripts are checked side by side in the
// sandbox's workers while the file is read on; the items still come out in
// the file's order.

#include "model/orbeljson.h"
#include "store/storecheck.h"

#include <functional>
#include <ostream>
#include <string>

namespace CheckCLI {

//! The draft check in its two steps (StoreCheck::plan), over a draft and
//! all its schedules checked (of which the draft may hold only the first).
using PlannedCheck = std::function<StoreCheck::Plan(const Draft &, const Qm::ScheduleProblems &schedules)>;

//! The store's check, planned.
StoreCheck::Plan storePlan(const Draft &draft, const Qm::ScheduleProblems &schedules);

//! Writes the check report of a path, judged with `check` as the draft
//! check, and returns the exit status.
int checkReport(const std::string &path, const PlannedCheck &check, std::ostream &out);

//! Writes the stamp report of a folder and returns the exit status.
int stampReport(const std::string &path, const OrbelJSON::DraftCheck &check, std::ostream &out);

//! The modes themselves, with the store's draft check.
int check(const std::string &path, std::ostream &out);
int stamp(const std::string &path, std::ostream &out);

} // namespace CheckCLI
