#include "device/qmjson.h"

#include "support/jsonnumber.h"

#include <algorithm>

namespace Qm {
namespace {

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
    const bool allObjects =
        std::all_of(list->begin(), list->end(), [](const BasicJson &e) { return e.is_object(); });
    return allObjects ? list : nullptr;
}

template <typename BasicJson>
Sched readSched(const BasicJson &json)
{
    Sched sched;
    const BasicJson *kind = member(json, "kind");
    sched.kind = kind && kind->is_string() ? kind->template get<std::string>() : std::string();
    const auto number = [&](const char *key, std::int64_t fallback) {
        return JsonNumber::looseField(json, key).value_or(fallback);
    };
    if (sched.kind == SchedKind::daily) {
        sched.h = number("h", -1);
        sched.m = number("m", -1);
        sched.days = number("days", 0);
    } else if (sched.kind == SchedKind::every) {
        sched.min = number("min", 0);
        sched.from = number("from", -1);
        sched.to = number("to", -1);
    }
    return sched;
}

template <typename BasicJson>
Program readProgram(const BasicJson &json)
{
    Program program;
    program.ver = JsonNumber::looseField(json, "ver").value_or(1);
    if (const auto clock = JsonNumber::looseField(json, "clock"))
        program.clock = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*clock) & 0xFFFFFFFFu);
    if (const BasicJson *quiet = member(json, "quiet"); quiet && quiet->is_array()) {
        program.quiet.emplace();
        for (const BasicJson &hour : *quiet)
            if (const auto value = JsonNumber::looseInt(hour))
                program.quiet->push_back(*value);
    }
    if (const BasicJson *schedules = arrayOfObjects(json, "schedules"))
        for (const BasicJson &entry : *schedules)
            program.schedules.push_back(readSched(entry));
    if (const BasicJson *rules = arrayOfObjects(json, "rules")) {
        for (const BasicJson &entry : *rules) {
            const auto ev = JsonNumber::looseField(entry, "ev");
            const auto act = JsonNumber::looseField(entry, "act");
            if (!ev || !act)
                continue;
            program.rules.push_back(Rule2{*ev, JsonNumber::looseField(entry, "evArg").value_or(0),
                                          JsonNumber::looseField(entry, "cond").value_or(0), *act,
                                          JsonNumber::looseField(entry, "arg").value_or(0)});
        }
    }
    return program;
}

} // namespace

Program program(const nlohmann::json &json) { return readProgram(json); }
Program program(const nlohmann::ordered_json &json) { return readProgram(json); }
Sched sched(const nlohmann::json &json) { return readSched(json); }
Sched sched(const nlohmann::ordered_json &json) { return readSched(json); }

} // namespace Qm
