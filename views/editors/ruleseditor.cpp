/*
 * Derives the rules editor's display values from a Draft and applies its add and device-toggle
 * edits directly to the Draft it is given. The titles and the can-add checks share maxRules and
 * maxSchedules. Each add function calls its can-add check before appending, so a full list is left
 * unchanged and the call returns false.
 */
#include "views/editors/ruleseditor.h"

#include "device/qmarg.h"
#include "device/qmproblems.h"

#include <algorithm>

namespace RulesEditor {

std::vector<Chip> chips(const Draft &d)
{
    std::vector<Chip> chips;
    // Iterating a fixed list keeps the chips in the order shoe, ring, belt, whatever order
    // d.devices holds.
    for (const Target target : {Target::shoe, Target::ring, Target::belt}) {
        const std::string id(target.raw());
        const bool on = std::find(d.devices.begin(), d.devices.end(), id) != d.devices.end();
        chips.push_back({id, std::string(target.title()), on});
    }
    return chips;
}

void toggleDevice(Draft &d, const std::string &id)
{
    const auto found = std::find(d.devices.begin(), d.devices.end(), id);
    if (found == d.devices.end())
        d.devices.push_back(id);
    else
        std::erase(d.devices, id);
}

std::string rulesTitle(const Draft &d)
{
    return "決まり " + std::to_string(d.rules2.size()) + " / " + std::to_string(maxRules);
}

std::string schedulesTitle(const Draft &d)
{
    return "予定 " + std::to_string(d.schedules.size()) + " / " + std::to_string(maxSchedules);
}

bool canAddRule(const Draft &d) { return d.rules2.size() < maxRules; }
bool canAddSchedule(const Draft &d) { return d.schedules.size() < maxSchedules; }

std::vector<std::string> requirementBadges(const Draft &d)
{
    std::vector<std::string> badges;
    for (const auto &[id, name] : Qm::requiredApps(d.rules2))
        badges.push_back("要: " + std::string(name));
    return badges;
}

Rule2 newRule(const Draft &d)
{
    const std::set<std::int64_t> allowed = Qm::allowed(d.devices);
    // Light (1) wins when allowed. Otherwise the smallest allowed action is used, unless vibrate
    // (2) is allowed: {3, 5} gives 3, {2, 3} gives 2, and an empty set gives 2.
    std::int64_t act = 2;
    if (allowed.contains(1))
        act = 1;
    else if (!allowed.empty() && !allowed.contains(2))
        act = *allowed.begin();
    return Rule2{d.target == Target::pomo ? 8 : 1, 0, 0, act, Qm::defaultArg(act)};
}

bool addRule(Draft &d)
{
    if (!canAddRule(d))
        return false;
    d.rules2.push_back(newRule(d));
    return true;
}

bool addDaily(Draft &d)
{
    if (!canAddSchedule(d))
        return false;
    d.schedules.push_back(Sched{"daily", 7, 30, 0, 60, 9, 18});
    return true;
}

bool addEvery(Draft &d)
{
    if (!canAddSchedule(d))
        return false;
    d.schedules.push_back(Sched{"every", 7, 0, 0, 60, 9, 18});
    return true;
}

} // namespace RulesEditor
