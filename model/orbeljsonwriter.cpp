#include "model/orbeljson.h"

#include "model/controljson.h"
#include "model/permissionfields.h"
#include "support/jsonwriter.h"

using nlohmann::json;

namespace OrbelJSON {
namespace {

json zuntSection(const Draft &d)
{
    json zunt{{"kind", d.zuntKind}, {"input", d.zuntInput}};
    if (!d.prompt.empty())
        zunt["prompt"] = d.prompt;
    if (!d.shortcut.empty())
        zunt["shortcut"] = d.shortcut;
    if (!d.script.empty())
        zunt["script"] = d.script;
    if (d.builtin && !d.builtin->empty())
        zunt["builtin"] = *d.builtin;
    return zunt;
}

// "controls", the permissions in their table's order, "script".
json extSection(const Draft &d)
{
    json ext = json::object();
    json &controls = ext["controls"] = json::array();
    for (const Control &c : d.controls)
        controls.push_back(ControlJson::config(c));
    Permissions::forEach([&](const auto &field) { ext[std::string(field.key)] = d.*field.member; });
    ext["script"] = d.script;
    return ext;
}

} // namespace

json object(const Draft &d)
{
    json o{{"format", "orbel.compose"},
           {"v", d.target.carriesRules() ? 2 : 1},
           {"target", std::string(d.target.raw())},
           {"name", d.name},
           {"symbol", d.symbol},
           {"color", d.color},
           {"beta", d.beta},
           {"version", d.version}};
    if (d.target.carriesRules()) {
        o["devices"] = d.devices;
        json rules = json::array();
        for (const Rule2 &r : d.rules2)
            rules.push_back(Qm::ruleObject(r));
        o["rules"] = std::move(rules);
        if (!d.schedules.empty()) {
            json schedules = json::array();
            for (const Sched &s : d.schedules)
                schedules.push_back(Qm::schedObject(s));
            o["schedules"] = std::move(schedules);
        }
    } else if (d.target.isPlugin()) {
        o["zunt"] = zuntSection(d);
    } else {
        o["ext"] = extSection(d);
    }
    return o;
}

std::string encode(const Draft &d)
{
    try {
        return Json::write(object(d), Json::Layout::Pretty);
    } catch (const Json::NotWritable &) {
        return "{}";
    }
}

} // namespace OrbelJSON
