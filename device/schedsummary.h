#pragma once
// The one-line text of a schedule, as the schedule-event menu of a rule and
// the Shortcuts actions show it.

#include "device/sched.h"

#include <string>

namespace Qm {

//! "7:30" for a daily schedule (hour, two-digit minute); "45 分ごと" for any
//! other kind, an unknown one included.
std::string summary(const Sched &sched);

} // namespace Qm
