/*
 * Turns each action's plain values into a draft and returns its configuration text through
 * written(). The edit actions first ask editable(orbel) for the item, which yields either a failed
 * result, returned as it stands, or a draft to change; fields are set only after that succeeds.
 */
#include "shortcuts/textintents.h"

#include "model/splitlist.h"
#include "shortcuts/intenttext.h"

namespace Shortcuts {
namespace {

// An absent text is split as an empty one, so the caller's list replaces the draft's list whether
// or not the parameter was given.
std::vector<std::string> listOf(const std::optional<std::string> &text)
{
    return splitList(text.value_or(""));
}

} // namespace

IntentResult NewOrbelIntent::perform() const
{
    Draft d(Target(static_cast<Target::Value>(target))); // the cases are the targets' values
    d.name = name;
    d.symbol = symbol;
    d.color = std::string(rawValue(color));
    switch (target) {
    case OrbelTargetEnum::shoe:
    case OrbelTargetEnum::ring:
    // Each of these targets lists its own raw value as its one device, and pomo lists all three;
    // every other target keeps the draft's default devices.
    case OrbelTargetEnum::belt: d.devices = {std::string(rawValue(target))}; break;
    case OrbelTargetEnum::pomo: d.devices = {"ring", "shoe", "belt"}; break;
    default: break;
    }
    return written(d);
}

IntentResult AddControlIntent::perform() const
{
    auto start = editable(orbel);
    if (auto *failed = std::get_if<IntentResult>(&start))
        return *failed;
    Draft *d = &std::get<Draft>(start);
    Control control;
    control.type = rawValue(type);
    control.label = label;
    // A button's name is the function it runs; every other control type uses the name as its key.
    if (type == ControlTypeEnum::button)
        control.run = name;
    else
        control.key = name;
    // A slider starts halfway, at 0.5.
    if (type == ControlTypeEnum::slider)
        control.value = 0.5;
    control.options = listOf(options);
    d->controls.push_back(std::move(control));
    return written(*d);
}

IntentResult SetScriptIntent::perform() const
{
    auto start = editable(orbel);
    if (auto *failed = std::get_if<IntentResult>(&start))
        return *failed;
    Draft *d = &std::get<Draft>(start);
    d->script = script;
    return written(*d);
}

IntentResult SetPermissionsIntent::perform() const
{
    auto start = editable(orbel);
    if (auto *failed = std::get_if<IntentResult>(&start))
        return *failed;
    Draft *d = &std::get<Draft>(start);
    d->network = listOf(network);
    d->secrets = listOf(secrets);
    d->tools = listOf(tools);
    d->speech = speech;
    d->ai = ai;
    return written(*d);
}

IntentResult SetZuntIntent::perform() const
{
    auto start = editable(orbel);
    if (auto *failed = std::get_if<IntentResult>(&start))
        return *failed;
    Draft *d = &std::get<Draft>(start);
    d->zuntKind = rawValue(kind);
    d->zuntInput = rawValue(input);
    // Only the field this kind reads is set, and the others keep what the draft had; an absent
    // text becomes empty for ai and shortcut, builtin keeps the optional as it is, and script
    // takes no text.
    switch (kind) {
    case ZuntKindEnum::ai: d->prompt = text.value_or(""); break;
    case ZuntKindEnum::shortcut: d->shortcut = text.value_or(""); break;
    case ZuntKindEnum::builtin: d->builtin = text; break;
    case ZuntKindEnum::script: break;
    }
    return written(*d);
}

} // namespace Shortcuts
