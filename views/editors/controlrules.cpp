/*
 * Defaults, moves, deletion and shown lines for the controls editor, all as plain functions over a
 * control list. Nothing here touches the store: the callers apply these functions to a copy of the
 * draft and write that copy back.
 */
#include "views/editors/controlrules.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace ControlRules {

int typeIndex(const Control::Type &type)
{
    // A type outside the known five has no enum value, so it maps to -1 and the picker shows no
    // entry.
    return type.known() ? int(*type.known()) : -1;
}

Control added(ControlType type, std::size_t count)
{
    // With two controls already in the list, n is "3": a button gets "go3", any other type gets
    // "v3" and "値 3".
    const std::string n = std::to_string(count + 1);
    Control control;
    control.type = type;
    control.min = 0;
    control.max = 1;
    control.value = 0;
    if (type == ControlType::button) {
        control.label = "動かす";
        // A button returns here, so it keeps an empty key and only other types get the numbered
        // key.
        control.run = "go" + n;
        return control;
    }
    control.label = "値 " + n;
    control.key = "v" + n;
    if (type == ControlType::slider)
        control.value = 0.5;
    if (type == ControlType::choice)
        control.options = {"A", "B"};
    return control;
}

bool move(std::vector<Control> &controls, QUuid id, int by)
{
    const auto it = std::find_if(controls.begin(), controls.end(), [&](const Control &c) { return c.id == id; });
    if (it == controls.end())
        return false;
    const std::ptrdiff_t i = std::distance(controls.begin(), it);
    const std::ptrdiff_t j = i + by;
    // For three controls, moving the last one by +1 gives j = 3, which is rejected. A zero move is
    // refused too.
    if (by == 0 || j < 0 || j >= std::ssize(controls))
        return false;
    std::swap(controls[std::size_t(i)], controls[std::size_t(j)]);
    return true;
}

bool remove(std::vector<Control> &controls, QUuid id)
{
    // erase_if returns the number of elements removed, so duplicates of `id` all go and the result
    // is true.
    return std::erase_if(controls, [&](const Control &c) { return c.id == id; }) > 0;
}

Lines linesFor(const Control::Type &type)
{
    return {type.is(ControlType::button), type.is(ControlType::slider), type.is(ControlType::choice)};
}

} // namespace ControlRules
