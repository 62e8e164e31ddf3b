/*
 * Builds the display of one rule from a draft and applies edits to the draft's rules2 list. view
 * fills a View from the rule and the draft, with menus that keep the stored value even when the
 * filters or tables would not list it. Each edit checks its index through ruleAt and returns
 * whether it changed the draft.
 */
#include "views/editors/rulerow.h"

#include "device/qm.h"
#include "device/qmproblems.h"
#include "device/schedsummary.h"

#include <algorithm>

namespace RuleRow {
namespace {

Rule2 *ruleAt(Draft &d, std::int64_t i)
{
    // Negative indexes are rejected before the cast, which would otherwise wrap them to huge
    // sizes.
    if (i < 0 || static_cast<std::size_t>(i) >= d.rules2.size())
        return nullptr;
    return &d.rules2[static_cast<std::size_t>(i)];
}

// These are the only events the pomo target's menu offers besides the current one.
bool pomoEvent(std::int64_t ev) { return ev == 1 || ev == 11 || ev == 8; }

// The menu of a name table in its own order, filtered, with the current value
// kept; a current value the table does not know goes last, as its number.
template <typename Table, typename Keep>
Choices menu(const Table &table, std::int64_t current, Keep keep)
{
    Choices choices;
    bool listed = false;
    for (const auto &[number, name] : table) {
        if (number == current || keep(number))
            choices.push_back({std::string(name), number});
        // listed records whether the table holds the current value at all; a current 99 that the
        // table lacks ends the menu as the text "99".
        listed = listed || number == current;
    }
    if (!listed)
        choices.push_back({std::to_string(current), current});
    return choices;
}

EvArgPicker evArgPicker(const Draft &d, const Rule2 &rule)
{
    const std::int64_t value = rule.evArg;
    // Each argument kind sets its own id, label, width and choices, with a leading 0 entry for
    // friend, timer and schedule.
    switch (Qm::argKind(rule.ev)) {
    case Qm::ArgKind::Friend: {
        EvArgPicker picker{"friend", "友だち", 110, {{"だれでも", 0}}};
        for (std::int64_t n = 1; n <= 7; ++n)
            picker.choices.push_back({"友だち " + std::to_string(n), n});
        return picker;
    }
    case Qm::ArgKind::Timer: {
        EvArgPicker picker{"timer", "タイマー", 90, {{"どれでも", 0}}};
        for (std::int64_t n = 1; n <= 4; ++n)
            picker.choices.push_back({std::to_string(n), n});
        return picker;
    }
    case Qm::ArgKind::Schedule: {
        EvArgPicker picker{"schedule", "予定", 150, {{"どれでも", 0}}};
        const auto count = static_cast<std::int64_t>(d.schedules.size());
        for (std::int64_t k = 1; k <= count; ++k)
            picker.choices.push_back(
                {std::to_string(k) + " · " + Qm::summary(d.schedules[static_cast<std::size_t>(k - 1)]), k});
        // A stored number beyond the draft's schedules stays selectable: with two schedules and
        // evArg 5, the menu ends with "5".
        if (value > count)
            picker.choices.push_back({std::to_string(value), value});
        return picker;
    }
    case Qm::ArgKind::Still: {
        EvArgPicker picker{"still", "分", 90, {}};
        for (std::size_t k = 1; k <= 7; ++k)
            picker.choices.push_back({std::to_string(Qm::stillMin()[k]) + " 分", static_cast<std::int64_t>(k)});
        // Table index 0 is offered, last, only when it is already stored.
        if (value == 0)
            picker.choices.push_back({std::to_string(Qm::stillMin()[0]) + " 分", 0});
        return picker;
    }
    case Qm::ArgKind::Steps: {
        EvArgPicker picker{"steps", "歩数", 100, {}};
        for (std::size_t k = 1; k <= 7; ++k)
            picker.choices.push_back({std::to_string(Qm::stepsGoal()[k]) + " 歩", static_cast<std::int64_t>(k)});
        if (value == 0)
            picker.choices.push_back({std::to_string(Qm::stepsGoal()[0]) + " 歩", 0});
        return picker;
    }
    case Qm::ArgKind::None: break;
    }
    return {};
}

std::vector<std::string> capabilityMarks(const std::vector<std::string> &devices, std::int64_t act)
{
    const auto needs = Qm::actNeeds(act);
    std::vector<std::string> marks;
    std::vector<std::string> seen;
    for (const std::string &id : devices) {
        // One mark per device, however often an import lists it.
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        const Qm::Device *model = Qm::device(id);
        // An id unknown to Qm::device is marked by the id itself. A known device is marked by its
        // name only when the action has needs and the device's capability bits share none of them.
        if (!model)
            marks.push_back(id);
        else if (needs && (model->caps & *needs) == 0)
            marks.emplace_back(model->name);
    }
    return marks;
}

} // namespace

View view(const Draft &d, std::size_t i, const std::set<std::int64_t> &can)
{
    const Rule2 &rule = d.rules2.at(i);
    View row;
    row.number = static_cast<std::int64_t>(i) + 1;
    row.rule = rule;
    const bool pomo = d.target == Target::pomo;
    // On the pomo target only pomoEvent's events pass the filter; on other targets every event
    // does.
    row.events = menu(Qm::events, rule.ev, [pomo](std::int64_t ev) { return !pomo || pomoEvent(ev); });
    row.evArg = evArgPicker(d, rule);
    row.actions = menu(Qm::acts, rule.act, [&can](std::int64_t act) { return can.contains(act); });
    if (rule.cond != 0)
        row.condText = rule.cond > 0 && rule.cond < static_cast<std::int64_t>(Qm::conds.size())
                           ? std::string(Qm::conds[static_cast<std::size_t>(rule.cond)])
                           : std::to_string(rule.cond);
    row.argKind = ArgEditor::kindOf(rule.act);
    // All three argument views are decoded from the same arg whatever the action is; argKind tells
    // which one applies.
    row.light = Qm::LightArg::read(rule.arg);
    row.vib = Qm::VibArg::read(rule.arg);
    row.timer = Qm::TimerArg::read(rule.arg);
    if (row.argKind == ArgEditor::Kind::TimerStart)
        row.timerMinutes = ArgEditor::timerMinutes(rule.arg);
    row.faceCount = ArgEditor::faceCount(d.devices);
    row.marks = capabilityMarks(d.devices, rule.act);
    row.outlined = !can.contains(rule.act);
    return row;
}

Choices conditions()
{
    Choices choices;
    std::int64_t value = 0;
    // Each condition is tagged with its position, so tag n names Qm::conds[n].
    for (const std::string_view name : Qm::conds)
        choices.push_back({std::string(name), value++});
    return choices;
}

bool chooseEvent(Draft &d, std::int64_t i, std::int64_t ev)
{
    Rule2 *rule = ruleAt(d, i);
    if (!rule)
        return false;
    rule->ev = ev;
    const Qm::ArgKind kind = Qm::argKind(ev);
    // The old argument may not fit the new event's kind, so it is reset. 5 and 4 are indexes into
    // the steps and still tables as evArgPicker offers them.
    rule->evArg = kind == Qm::ArgKind::Steps ? 5 : kind == Qm::ArgKind::Still ? 4 : 0;
    return true;
}

bool chooseAction(Draft &d, std::int64_t i, std::int64_t act)
{
    Rule2 *rule = ruleAt(d, i);
    if (!rule)
        return false;
    rule->act = act;
    rule->arg = Qm::defaultArg(act);
    return true;
}

bool setCond(Draft &d, std::int64_t i, std::int64_t cond)
{
    Rule2 *rule = ruleAt(d, i);
    if (rule)
        rule->cond = cond;
    return rule != nullptr;
}

bool setEvArg(Draft &d, std::int64_t i, std::int64_t evArg)
{
    Rule2 *rule = ruleAt(d, i);
    if (rule)
        rule->evArg = evArg;
    return rule != nullptr;
}

bool changeArg(Draft &d, std::int64_t i, std::int64_t (*change)(std::int64_t, std::int64_t), std::int64_t value)
{
    Rule2 *rule = ruleAt(d, i);
    if (rule)
        rule->arg = change(rule->arg, value);
    return rule != nullptr;
}

bool setArg(Draft &d, std::int64_t i, std::int64_t arg)
{
    Rule2 *rule = ruleAt(d, i);
    if (rule)
        rule->arg = arg;
    return rule != nullptr;
}

bool remove(Draft &d, std::int64_t i)
{
    if (!ruleAt(d, i))
        return false;
    // Later rules move up one place, so each of their shown numbers drops by one.
    d.rules2.erase(d.rules2.begin() + i);
    return true;
}

} // namespace RuleRow
