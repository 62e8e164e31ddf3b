/*
 * Builds the starter draft of each target and names each target's script object. blank starts from
 * the Draft(target) defaults and fills in the fields of one target group. The script-host targets
 * get a starter script whose function name the starter button's run must match.
 */
#include "model/draft.h"

namespace {

// For "glm" this gives a function go whose one statement calls glm.flash.
std::string starterScript(std::string_view api)
{
    std::string script = "function go() {\n  ";
    script += api;
    script += ".flash(\"こんにちは\");\n}\n";
    return script;
}

Control starterButton()
{
    Control button;
    button.type = ControlType::button;
    button.label = "動かす";
    // This must match the function name that starterScript defines.
    button.run = "go";
    return button;
}

// evArg and cond are always 0 here; only the event, action and argument differ between starter
// rules.
Rule2 rule(std::int64_t ev, std::int64_t act, std::int64_t arg)
{
    Rule2 r;
    r.ev = ev;
    r.evArg = 0;
    r.cond = 0;
    r.act = act;
    r.arg = arg;
    return r;
}

} // namespace

Draft Draft::blank(Target target)
{
    Draft d(target);
    switch (target) {
    case Target::shoe:
    case Target::belt:
        // Shoe and belt share this branch; the device id is the target's own raw text.
        d.devices = {std::string(target.raw())};
        d.symbol = "bell";
        d.color = "green";
        d.rules2 = {rule(1, 2, 1)};
        break;
    case Target::ring:
        d.devices = {"ring"};
        d.symbol = "bell";
        d.color = "green";
        d.rules2 = {rule(1, 1, 49)};
        break;
    case Target::pomo:
        d.devices = {"ring", "shoe"};
        d.symbol = "iphone.radiowaves.left.and.right";
        d.color = "blue";
        d.rules2 = {rule(8, 1, 153), rule(8, 2, 1)};
        break;
    case Target::zunt:
        d.symbol = "text.alignleft";
        d.color = "blue";
        // An immediately called function, so the last expression's value is the page title.
        d.script = "(function(){\n  return document.title;\n})()";
        break;
    case Target::tov:
    case Target::glm:
    case Target::snv:
        // snv differs by symbol, glm by colour; tov gets "sparkles" and "purple".
        d.symbol = target == Target::snv ? "slider.vertical.3" : "sparkles";
        d.color = target == Target::glm ? "pink" : "purple";
        d.controls = {starterButton()};
        // api() reads target, which the constructor has already set.
        d.script = starterScript(d.api());
        break;
    }
    return d;
}

std::string_view Draft::api() const
{
    switch (target) {
    case Target::glm: return "glm";
    case Target::snv: return "snv";
    // This covers the device targets and zunt as well as tov.
    default: return "tov";
    }
}
