#pragma once
// Tolerant readers of program JSON as people and other apps write it. They
// never fail: what they cannot read takes a default, and nothing is range
// tested here (Qm::encode and Qm::problems do that).

#include "device/program.h"
#include "device/sched.h"

#include <nlohmann/json.hpp>

namespace Qm {

//! A program from a JSON object: "ver" (else 1), "clock", "quiet", "schedules", "rules".
Program program(const nlohmann::json &json);
Program program(const nlohmann::ordered_json &json);

//! A schedule from a JSON object. A daily one lacking "h" or "m" gets -1, an
//! every one lacking "min" 0 and lacking "from"/"to" -1, so that encoding and
//! validation refuse it instead of inventing a time.
Sched sched(const nlohmann::json &json);
Sched sched(const nlohmann::ordered_json &json);

} // namespace Qm
