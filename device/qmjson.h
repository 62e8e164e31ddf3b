#pragma once
// The JSON of device programs: the fields of a rule and of a schedule as
// every record coding writes and reads them (the drafts file: every key,
// strictly), and tolerant readers of program JSON as people and other apps
// write it. The tolerant readers never fail: what they cannot read takes a
// default, and nothing is range tested here (Qm::encode and Qm::problems do that).

#include "device/program.h"
#include "device/rule2.h"
#include "device/sched.h"
#include "support/jsonfields.h"

#include <nlohmann/json.hpp>

#include <tuple>

//! "ev", "evArg", "cond", "act", "arg": all five whole numbers.
template <>
struct JsonRecord<Rule2> {
    static constexpr std::tuple fields{
        JsonField{"ev", &Rule2::ev},     JsonField{"evArg", &Rule2::evArg}, JsonField{"cond", &Rule2::cond},
        JsonField{"act", &Rule2::act},   JsonField{"arg", &Rule2::arg},
    };
};

//! "kind" (any text) and "h", "m", "days", "min", "from", "to", all whole numbers.
template <>
struct JsonRecord<Sched> {
    static constexpr std::tuple fields{
        JsonField{"kind", &Sched::kind}, JsonField{"h", &Sched::h},       JsonField{"m", &Sched::m},
        JsonField{"days", &Sched::days}, JsonField{"min", &Sched::min},   JsonField{"from", &Sched::from},
        JsonField{"to", &Sched::to},
    };
};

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
