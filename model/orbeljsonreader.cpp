#include "model/orbeljson.h"

#include "device/qmjson.h"
#include "device/rulesv1.h"
#include "model/symbols.h"
#include "support/jsonvalue.h"

#include <algorithm>
#include <cmath>

using nlohmann::json;
using JsonValue::member;

namespace OrbelJSON {
namespace {

const json kNoObject = json::object();

// The problems of one object as they are found: the first kMaxProblems are
// kept and the rest only counted, so that an object with millions of faults
// holds no more than a page of them.
class ProblemList {
public:
    void push_back(std::string problem)
    {
        if (kept_.size() < kMaxProblems)
            kept_.push_back(std::move(problem));
        else
            ++more_;
    }
    void append(const std::vector<std::string> &problems)
    {
        for (const std::string &problem : problems)
            push_back(problem);
    }
    bool empty() const { return kept_.empty(); }
    //! The kept problems, then one line saying how many more there were.
    std::vector<std::string> take()
    {
        if (more_ > 0)
            kept_.push_back("ほか " + std::to_string(more_) + " 件の問題");
        more_ = 0;
        return std::move(kept_);
    }

private:
    std::vector<std::string> kept_;
    std::size_t more_ = 0;
};

bool isWholePart(const json *value, double wanted)
{
    return value && value->is_number() && std::trunc(value->get<double>()) == wanted;
}

bool contains(const std::vector<std::string> &list, const std::string &name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool isBuiltin(const std::string &name)
{
    return std::find(builtins.begin(), builtins.end(), name) != builtins.end();
}

// Member names of an object that are not in `allowed`, in ascending order
// (the parsed object keeps its keys sorted).
template <typename Report>
void eachUnlisted(const json &object, const std::set<std::string, std::less<>> &allowed, Report report)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.count(it.key()))
            report(it.key());
}

std::vector<Rule2> v2Rules(const json *rules)
{
    std::vector<Rule2> result;
    if (!JsonValue::isArrayOfObjects(rules))
        return result;
    for (const json &element : *rules) {
        const auto ev = JsonValue::truncated(member(element, "ev"));
        const auto act = JsonValue::truncated(member(element, "act"));
        if (!ev || !act)
            continue;
        Rule2 rule;
        rule.ev = *ev;
        rule.act = *act;
        rule.evArg = JsonValue::truncated(member(element, "evArg")).value_or(0);
        rule.cond = JsonValue::truncated(member(element, "cond")).value_or(0);
        rule.arg = JsonValue::truncated(member(element, "arg")).value_or(0);
        result.push_back(rule);
    }
    return result;
}

std::vector<Sched> v2Schedules(const json *schedules)
{
    std::vector<Sched> result;
    if (!JsonValue::isArrayOfObjects(schedules))
        return result;
    for (const json &element : *schedules)
        result.push_back(Qm::sched(element));
    return result;
}

// Every element an array of values: numbers with the fraction dropped, -1 for
// anything else; the empty list when one element is not an array.
std::vector<RulesV1::Rule> v1Rules(const json *rules)
{
    std::vector<RulesV1::Rule> result;
    if (!rules || !rules->is_array())
        return result;
    for (const json &element : *rules) {
        if (!element.is_array())
            return {};
        RulesV1::Rule rule;
        for (const json &value : element)
            rule.push_back(JsonValue::truncated(value).value_or(-1));
        result.push_back(std::move(rule));
    }
    return result;
}

Control control(const json &object)
{
    Control c;
    if (auto type = JsonValue::text(member(object, "type")))
        c.type = std::move(*type);
    c.label = JsonValue::text(member(object, "label")).value_or("");
    c.key = JsonValue::text(member(object, "key")).value_or("");
    c.run = JsonValue::text(member(object, "run")).value_or("");
    c.min = JsonValue::number(member(object, "min")).value_or(0);
    c.max = JsonValue::number(member(object, "max")).value_or(1);
    c.value = JsonValue::number(member(object, "value")).value_or(0);
    c.options = JsonValue::texts(member(object, "options")).value_or(std::vector<std::string>{});
    return c;
}

void readZunt(const json &zunt, Draft &d)
{
    d.zuntKind = JsonValue::text(member(zunt, "kind")).value_or("script");
    d.zuntInput = JsonValue::text(member(zunt, "input")).value_or("url");
    d.prompt = JsonValue::text(member(zunt, "prompt")).value_or("");
    d.shortcut = JsonValue::text(member(zunt, "shortcut")).value_or("");
    d.script = JsonValue::text(member(zunt, "script")).value_or("");
    d.builtin = JsonValue::text(member(zunt, "builtin"));
}

void readExt(const json &ext, Draft &d)
{
    d.controls.clear();
    if (const json *controls = member(ext, "controls"); JsonValue::isArrayOfObjects(controls))
        for (const json &element : *controls)
            d.controls.push_back(control(element));
    const std::vector<std::string> none;
    d.network = JsonValue::texts(member(ext, "network")).value_or(none);
    d.secrets = JsonValue::texts(member(ext, "secrets")).value_or(none);
    d.tools = JsonValue::texts(member(ext, "tools")).value_or(none);
    d.speech = JsonValue::flag(member(ext, "speech")).value_or(false);
    d.ai = JsonValue::flag(member(ext, "ai")).value_or(false);
    d.script = JsonValue::text(member(ext, "script")).value_or("");
}

void checkV2Rules(const json &object, ProblemList &problems)
{
    const json *rules = member(object, "rules");
    if (rules && rules->is_array()) {
        size_t n = 0;
        for (const json &element : *rules) {
            const std::string prefix = "決まり " + std::to_string(++n) + ": ";
            if (!element.is_object()) {
                problems.push_back(prefix + "v2 は {ev, evArg, cond, act, arg} の形");
                continue;
            }
            eachUnlisted(element, ruleKeys, [&](const std::string &name) {
                problems.push_back(prefix + "非対応の項目 " + name);
            });
            if (!element.contains("ev"))
                problems.push_back(prefix + "ev がありません");
            if (!element.contains("act"))
                problems.push_back(prefix + "act がありません");
            // Members in name order, so that the report is the same on every run.
            for (auto it = element.begin(); it != element.end(); ++it)
                if (!JsonValue::whole(it.value()))
                    problems.push_back(prefix + it.key() + " が整数ではありません");
        }
    }
    if (rules && !rules->is_array())
        problems.push_back("rules が配列ではありません");

    const json *schedules = member(object, "schedules");
    if (schedules && schedules->is_array()) {
        size_t n = 0;
        for (const json &element : *schedules) {
            const std::string prefix = "予定 " + std::to_string(++n);
            if (!element.is_object()) {
                problems.push_back(prefix + ": {kind, …} の形ではありません");
                continue;
            }
            eachUnlisted(element, schedKeys, [&](const std::string &name) {
                problems.push_back(prefix + ": 非対応の項目 " + name);
            });
        }
    }
}

void checkRuleProgram(const json &object, Draft &d, ProblemList &problems)
{
    if (object.contains("zunt") || object.contains("ext"))
        problems.push_back(std::string(d.target.title()) + " に zunt / ext は使えません");
    if (isV2(object)) {
        checkV2Rules(object, problems);
    } else {
        if (object.contains("schedules"))
            problems.push_back("予定 (schedules) は v 2 だけ");
        problems.append(RulesV1::problems(d.rules));
    }
    d.rules.clear();
}

void checkPlugin(const json &object, const Draft &d, ProblemList &problems)
{
    if (object.contains("ext") || object.contains("rules"))
        problems.push_back("Zuntrak に ext / rules は使えません");
    if (const json *zunt = member(object, "zunt"); zunt && zunt->is_object())
        eachUnlisted(*zunt, zuntKeys, [&](const std::string &name) {
            problems.push_back("非対応の項目: zunt." + name);
        });
    if (!d.zuntKind.known())
        problems.push_back("非対応の種類: " + d.zuntKind.raw());
    if (!d.zuntInput.known())
        problems.push_back("非対応の渡すもの: " + d.zuntInput.raw());
    if (d.zuntKind == ZuntKind::builtin && !isBuiltin(d.builtin.value_or("")))
        problems.push_back("非対応の組み込み: " + (d.builtin ? *d.builtin : std::string("なし")));
}

void checkExtension(const json &object, const Draft &d, ProblemList &problems)
{
    if (object.contains("zunt") || object.contains("rules"))
        problems.push_back(std::string(d.target.title()) + " に zunt / rules は使えません");
    if (const json *ext = member(object, "ext"); ext && ext->is_object()) {
        eachUnlisted(*ext, extKeys, [&](const std::string &name) {
            problems.push_back("非対応の項目: ext." + name);
        });
        if (const json *controls = member(*ext, "controls"); JsonValue::isArrayOfObjects(controls)) {
            size_t n = 0;
            for (const json &element : *controls) {
                const std::string prefix = "部品 " + std::to_string(++n) + ": 非対応の項目 ";
                eachUnlisted(element, controlKeys, [&](const std::string &name) {
                    problems.push_back(prefix + name);
                });
            }
        }
    }
    for (const Control &c : d.controls)
        if (!c.type.known())
            problems.push_back("非対応の部品: " + c.type.raw());
    if ((d.target == Target::tov || d.target == Target::snv) && !d.tools.empty())
        problems.push_back("道具 (tools) は Glimmarel だけ");
    if ((d.target == Target::glm || d.target == Target::snv) && (d.speech || d.ai))
        problems.push_back("声・AI は Tovarine だけ");
}

} // namespace

bool isV2(const json &object)
{
    const json *v = member(object, "v");
    if (v && v->is_number())
        return isWholePart(v, 2);
    const json *rules = member(object, "rules");
    return rules && rules->is_array() && !rules->empty() && rules->front().is_object();
}

std::optional<Draft> loose(const json &object)
{
    const auto raw = JsonValue::text(member(object, "target"));
    const auto target = raw ? Target::fromRaw(*raw) : std::nullopt;
    if (!target)
        return std::nullopt;
    Draft d(*target);
    d.name = JsonValue::text(member(object, "name")).value_or("");
    d.symbol = JsonValue::text(member(object, "symbol")).value_or(d.symbol);
    d.color = JsonValue::text(member(object, "color")).value_or(d.color);
    d.beta = JsonValue::flag(member(object, "beta")).value_or(true);
    d.version = JsonValue::whole(member(object, "version")).value_or(1);

    if (auto devices = JsonValue::texts(member(object, "devices")))
        d.devices = std::move(*devices);
    else if (d.target == Target::shoe || d.target == Target::ring || d.target == Target::belt)
        d.devices = {std::string(d.target.raw())};

    if (isV2(object)) {
        d.rules2 = v2Rules(member(object, "rules"));
        d.schedules = v2Schedules(member(object, "schedules"));
    } else {
        d.rules = v1Rules(member(object, "rules"));
        d.rules2 = RulesV1::toV2(d.rules);
    }
    if (const json *zunt = member(object, "zunt"); zunt && zunt->is_object())
        readZunt(*zunt, d);
    if (const json *ext = member(object, "ext"); ext && ext->is_object())
        readExt(*ext, d);
    return d;
}

Read read(const json &given, const DraftCheck &check)
{
    const json &object = given.is_object() ? given : kNoObject;
    Read result;
    ProblemList problems;

    if (const auto format = JsonValue::text(member(object, "format")); format && *format != "orbel.compose")
        return {std::nullopt, {"形が違います (orbel.compose ではありません)"}};

    eachUnlisted(object, topKeys, [&](const std::string &name) { problems.push_back("非対応の項目: " + name); });

    std::optional<Draft> draft = loose(object);
    if (!draft) {
        const json *target = member(object, "target");
        problems.push_back("非対応の対象: " + (target ? JsonValue::plain(*target) : std::string("なし")));
        result.problems = problems.take();
        return result;
    }
    if (const json *v = member(object, "v"); v && !isWholePart(v, 1) && !isWholePart(v, 2))
        problems.push_back("非対応の版: v " + JsonValue::plain(*v));

    Draft &d = *draft;
    if (!Symbols::known(d.symbol))
        problems.push_back("非対応のアイコン: " + d.symbol);
    if (!contains(colors, d.color))
        problems.push_back("非対応の色: " + d.color);

    if (d.target.carriesRules())
        checkRuleProgram(object, d, problems);
    else if (d.target.isPlugin())
        checkPlugin(object, d, problems);
    else
        checkExtension(object, d, problems);

    if (check)
        problems.append(check(d));
    if (problems.empty()) {
        d.rules.clear();
        result.draft = std::move(d);
    }
    result.problems = problems.take();
    return result;
}

} // namespace OrbelJSON
