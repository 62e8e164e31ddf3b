#include "model/orbeljson.h"

#include "support/jsonwriter.h"

using nlohmann::json;

namespace OrbelJSON {
namespace {

json ruleObject(const Rule2 &r)
{
    json o = json::object();
    forEachField(JsonRecord<Rule2>::fields, [&](const auto &field) { o[std::string(field.key)] = r.*field.member; });
    return o;
}

json schedObject(const Sched &s)
{
    if (s.kind == SchedKind::daily)
        return {{"kind", "daily"}, {"h", s.h}, {"m", s.m}, {"days", s.days}};
    return {{"kind", "every"}, {"min", s.min}, {"from", s.from}, {"to", s.to}};
}

json controlObject(const Control &c)
{
    json o{{"type", c.type}, {"label", c.label}};
    if (!c.key.empty())
        o["key"] = c.key;
    if (!c.run.empty())
        o["run"] = c.run;
    if (c.type == ControlType::slider) {
        o["min"] = c.min;
        o["max"] = c.max;
    }
    if (c.type == ControlType::slider || c.type == ControlType::toggle || c.type == ControlType::choice)
        o["value"] = c.value;
    if (!c.options.empty())
        o["options"] = c.options;
    return o;
}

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

json extSection(const Draft &d)
{
    json controls = json::array();
    for (const Control &c : d.controls)
        controls.push_back(controlObject(c));
    return {{"controls", std::move(controls)}, {"network", d.network}, {"secrets", d.secrets},
            {"tools", d.tools}, {"speech", d.speech}, {"ai", d.ai}, {"script", d.script}};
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
            rules.push_back(ruleObject(r));
        o["rules"] = std::move(rules);
        if (!d.schedules.empty()) {
            json schedules = json::array();
            for (const Sched &s : d.schedules)
                schedules.push_back(schedObject(s));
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
