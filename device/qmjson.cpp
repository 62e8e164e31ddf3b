/*
 * Reads programs and schedules from plain or ordered nlohmann JSON and writes rules and schedules
 * back as objects. The readers are templates over the JSON type, exposed through plain overloads.
 * Numbers go through JsonNumber's loose readers, and field lists come from JsonRecord tables
 * walked with forEachField, so reading and writing use the same keys. Missing or wrongly typed
 * members are skipped or defaulted rather than refused.
 */
#include "device/qmjson.h"

#include "support/jsonnumber.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

namespace Qm {
namespace {

// Gives null for a non-object or a missing key; the pointer points into json and lives as long as
// json does.
template <typename BasicJson>
const BasicJson *member(const BasicJson &json, const char *key)
{
    if (!json.is_object())
        return nullptr;
    const auto found = json.find(key);
    return found == json.end() ? nullptr : &*found;
}

// An array whose every element is an object, or null.
template <typename BasicJson>
const BasicJson *arrayOfObjects(const BasicJson &json, const char *key)
{
    const BasicJson *list = member(json, key);
    if (!list || !list->is_array())
        return nullptr;
    // A single non-object entry rejects the whole list, so [{}, 3] yields nothing.
    const bool allObjects =
        std::all_of(list->begin(), list->end(), [](const BasicJson &e) { return e.is_object(); });
    return allObjects ? list : nullptr;
}

// The kind first (it leads the table), then the fields of that kind; a
// missing kind is the empty text, which no schedule fires on.
template <typename BasicJson>
Sched readSched(const BasicJson &json)
{
    Sched sched;
    forEachField(JsonRecord<Sched>::fields, [&](const auto &field) {
        const std::string key(field.key);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(sched.*field.member)>, std::int64_t>) {
            // Only number fields tied to the kind already read are filled; an absent number takes
            // the field's leftOut value.
            if (field.kindOnly && sched.kind.is(*field.kindOnly))
                sched.*field.member = JsonNumber::looseField(json, key.c_str()).value_or(field.leftOut);
        } else {
            const BasicJson *kind = member(json, key.c_str());
            sched.*field.member = kind && kind->is_string() ? kind->template get<std::string>() : std::string();
        }
    });
    return sched;
}

template <typename BasicJson>
Program readProgram(const BasicJson &json)
{
    Program program;
    // Version 1 when looseField gives nothing.
    program.ver = JsonNumber::looseField(json, "ver").value_or(1);
    if (const auto clock = JsonNumber::looseField(json, "clock"))
        program.clock = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*clock) & 0xFFFFFFFFu);
    if (const BasicJson *quiet = member(json, "quiet"); quiet && quiet->is_array()) {
        // A quiet array, even an empty one, sets the optional; elements that are not numbers are
        // dropped.
        program.quiet.emplace();
        for (const BasicJson &hour : *quiet)
            if (const auto value = JsonNumber::looseInt(hour))
                program.quiet->push_back(*value);
    }
    if (const BasicJson *schedules = arrayOfObjects(json, "schedules"))
        for (const BasicJson &entry : *schedules)
            program.schedules.push_back(readSched(entry));
    if (const BasicJson *rules = arrayOfObjects(json, "rules")) {
        for (const BasicJson &entry : *rules)
            if (const auto read = rule([&](std::string_view key) {
                    return JsonNumber::looseField(entry, std::string(key).c_str());
                }))
                program.rules.push_back(*read);
    }
    return program;
}

} // namespace

Program program(const nlohmann::json &json) { return readProgram(json); }
Program program(const nlohmann::ordered_json &json) { return readProgram(json); }
Sched sched(const nlohmann::json &json) { return readSched(json); }
Sched sched(const nlohmann::ordered_json &json) { return readSched(json); }

nlohmann::json ruleObject(const Rule2 &rule)
{
    nlohmann::json object = nlohmann::json::object();
    // Every field in the Rule2 table is written, whatever its value.
    forEachField(JsonRecord<Rule2>::fields,
                 [&](const RuleField &field) { object[std::string(field.key)] = rule.*field.member; });
    return object;
}

nlohmann::json schedObject(const Sched &sched)
{
    // Any kind other than daily is written as every, together with only the number fields of that
    // kind.
    const SchedKind kind = sched.kind == SchedKind::daily ? SchedKind::daily : SchedKind::every;
    nlohmann::json object = nlohmann::json::object();
    forEachField(JsonRecord<Sched>::fields, [&](const auto &field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(sched.*field.member)>, std::int64_t>) {
            if (field.kindOnly == kind)
                object[std::string(field.key)] = sched.*field.member;
        } else {
            object[std::string(field.key)] = std::string(Sched::Kind(kind).raw());
        }
    });
    return object;
}

} // namespace Qm
