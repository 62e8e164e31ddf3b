#include "shortcuts/keptschedules.h"

#include "model/orbeljson.h"
#include "support/jsonread.h"

#include <algorithm>
#include <string>

namespace Shortcuts {
namespace {

using nlohmann::json;

// Keeps of the top object only what decides whether its schedules are kept:
// its "target", its "v", whether its rules start with an object, and how many
// of its "schedules" there are. A member named twice counts as its last, as
// in the parsed tree.
struct ScheduleWatcher : JsonRead::Watcher {
    bool number_integer(number_integer_t n) override { return scalar(json(n)); }
    bool number_unsigned(number_unsigned_t n) override { return scalar(json(n)); }
    bool number_float(number_float_t n, const string_t &) override { return scalar(json(n)); }
    bool string(string_t &text) override { return scalar(json(text)); }
    bool key(string_t &name) override
    {
        if (depth == 1) {
            member = name;
            if (name == "schedules") {
                schedulesArray = false;
                count = 0;
                allObjects = true;
            } else if (name == "rules") {
                rulesOpen = false;
                rulesStartWithObject = false;
            }
        }
        return true;
    }
    bool value() override { return scalar(json()); }
    bool open(bool object) override
    {
        if (depth == 0)
            topObject = object;
        else if (depth == 1)
            take(json(), !object);
        else if (depth == 2)
            element(object);
        ++depth;
        return true;
    }

    bool scalar(const json &value)
    {
        if (depth == 1)
            take(value, false);
        else if (depth == 2)
            element(false);
        return true;
    }
    // The value of a member of the top object; `array` when it opens one.
    void take(const json &value, bool array)
    {
        if (member == "target" || member == "v")
            facts[member] = value;
        else if (member == "schedules")
            schedulesArray = array;
        else if (member == "rules")
            rulesOpen = array;
    }
    void element(bool object)
    {
        if (member == "schedules" && schedulesArray) {
            ++count;
            allObjects = allObjects && object;
        } else if (member == "rules" && rulesOpen) {
            rulesStartWithObject = object;
            rulesOpen = false;
        }
    }

    bool topObject = false;
    std::string member;
    json facts = json::object();
    bool rulesOpen = false;
    bool rulesStartWithObject = false;
    bool schedulesArray = false;
    bool allObjects = true;
    std::size_t count = 0;
};

} // namespace

std::size_t keptSchedules(std::string_view text)
{
    ScheduleWatcher watcher;
    if (!JsonRead::walk(text, watcher) || !watcher.topObject || !watcher.schedulesArray || !watcher.allObjects)
        return 0;
    json facts = std::move(watcher.facts);
    facts["rules"] = watcher.rulesStartWithObject ? json::array({json::object()}) : json::array();
    const auto d = OrbelJSON::loose(facts);
    return d && d->target.carriesRules() && OrbelJSON::isV2(facts) ? watcher.count : 0;
}

std::size_t leastScheduleBytes()
{
    // A schedule's members are written whatever their values; numbers of one
    // digit are the shortest. One more schedule adds its element and a comma.
    static const std::size_t least = [] {
        std::size_t fewest = SIZE_MAX;
        for (const SchedKind kind : {SchedKind::daily, SchedKind::every}) {
            Draft d(Target::ring);
            Sched shortest{kind, 0, 0, 0, 0, 0, 0};
            d.schedules = {shortest, shortest};
            const std::size_t two = OrbelJSON::encode(d).size();
            d.schedules.push_back(shortest);
            fewest = std::min(fewest, OrbelJSON::encode(d).size() - two);
        }
        return fewest;
    }();
    return least;
}

} // namespace Shortcuts
