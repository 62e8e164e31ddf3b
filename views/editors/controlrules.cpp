#include "views/editors/controlrules.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace ControlRules {

int typeIndex(std::string_view type)
{
    const auto it = std::find_if(types.begin(), types.end(), [&](const TypeEntry &e) { return e.stored == type; });
    return it == types.end() ? -1 : int(std::distance(types.begin(), it));
}

Control added(std::string_view type, std::size_t count)
{
    const std::string n = std::to_string(count + 1);
    Control control;
    control.type = std::string(type);
    control.min = 0;
    control.max = 1;
    control.value = 0;
    if (type == "button") {
        control.label = "動かす";
        control.run = "go" + n;
        return control;
    }
    control.label = "値 " + n;
    control.key = "v" + n;
    if (type == "slider")
        control.value = 0.5;
    if (type == "choice")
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
    if (by == 0 || j < 0 || j >= std::ssize(controls))
        return false;
    std::swap(controls[std::size_t(i)], controls[std::size_t(j)]);
    return true;
}

bool remove(std::vector<Control> &controls, QUuid id)
{
    return std::erase_if(controls, [&](const Control &c) { return c.id == id; }) > 0;
}

Lines linesFor(std::string_view type)
{
    return {type == "button", type == "slider", type == "choice"};
}

} // namespace ControlRules
