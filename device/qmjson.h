#pragma once
// The JSON of device programs: the fields of a rule and of a schedule, one
// table each that every form walks (the drafts file: every key, strictly;
// program JSON, configuration text and hand-overs: as below), and tolerant readers of program JSON as people and other apps
// write it. The tolerant readers never fail: what they cannot read takes a
// default, and nothing is range tested here (Qm::encode and Qm::problems do that).

#include "device/program.h"
#include "device/rule2.h"
#include "device/sched.h"
#include "support/jsonfields.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <tuple>

//! A rule's field: the drafts file reads all five strictly; program JSON
//! drops a rule that lacks a required one and gives the others 0.
struct RuleField : JsonField<Rule2, std::int64_t> {
    bool required = false;
};

template <>
struct JsonRecord<Rule2> {
    static constexpr std::tuple fields{
        RuleField{{"ev", &Rule2::ev}, true},      RuleField{{"evArg", &Rule2::evArg}},
        RuleField{{"cond", &Rule2::cond}},        RuleField{{"act", &Rule2::act}, true},
        RuleField{{"arg", &Rule2::arg}},
    };
};

//! A schedule's field: the drafts file reads all seven strictly; program JSON
//! writes and reads only those of the schedule's kind (a kind other than
//! daily is written as every), and a field it lacks reads as `leftOut`, a
//! value that encoding and validation refuse rather than an invented time.
template <typename T>
struct SchedField : JsonField<Sched, T> {
    std::optional<SchedKind> kindOnly; //!< none: every kind (the kind itself)
    std::int64_t leftOut = 0;
};
template <typename T>
SchedField(JsonField<Sched, T>, std::optional<SchedKind>, std::int64_t) -> SchedField<T>;

template <>
struct JsonRecord<Sched> {
    static constexpr std::tuple fields{
        SchedField{JsonField{"kind", &Sched::kind}, std::nullopt, 0},
        SchedField{JsonField{"h", &Sched::h}, SchedKind::daily, -1},
        SchedField{JsonField{"m", &Sched::m}, SchedKind::daily, -1},
        SchedField{JsonField{"days", &Sched::days}, SchedKind::daily, 0},
        SchedField{JsonField{"min", &Sched::min}, SchedKind::every, 0},
        SchedField{JsonField{"from", &Sched::from}, SchedKind::every, -1},
        SchedField{JsonField{"to", &Sched::to}, SchedKind::every, -1},
    };
};

namespace Qm {

//! A program from a JSON object: "ver" (else 1), "clock", "quiet", "schedules", "rules".
Program program(const nlohmann::json &json);
Program program(const nlohmann::ordered_json &json);

//! A schedule from a JSON object: its kind's fields, each `leftOut` when missing.
Sched sched(const nlohmann::json &json);
Sched sched(const nlohmann::ordered_json &json);

//! A rule from program JSON, `number(key)` reading each field; nothing when a
//! required one is missing.
template <typename Number>
std::optional<Rule2> rule(Number number)
{
    Rule2 rule;
    bool complete = true;
    forEachField(JsonRecord<Rule2>::fields, [&](const RuleField &field) {
        if (const std::optional<std::int64_t> value = number(field.key))
            rule.*field.member = *value;
        else if (field.required)
            complete = false;
    });
    return complete ? std::optional<Rule2>(rule) : std::nullopt;
}

//! The program JSON of a rule (every field) and of a schedule (its kind's fields).
nlohmann::json ruleObject(const Rule2 &rule);
nlohmann::json schedObject(const Sched &sched);

} // namespace Qm
