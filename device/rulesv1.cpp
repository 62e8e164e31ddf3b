#include "device/rulesv1.h"

#include "device/nearest.h"
#include "device/qm.h"
#include "device/qmarg.h"

#include <algorithm>

namespace RulesV1 {
namespace {

// The action's test of its value; empty when it passes.
std::string valueProblem(std::int64_t act, std::int64_t v)
{
    switch (act) {
    case 1:
        // Colour in the bits above the low four (0..5), seconds in the low four (1..15).
        // A negative value is no colour at all, even though its low bits look like seconds.
        return v < 0 || v > 95 || (v & 15) == 0 ? "光の色か秒が範囲外" : "";
    case 2: return v >= 1 && v <= 5 ? "" : "震える回数は 1〜5";
    case 4: return v >= 1 && v <= 240 ? "" : "タイマーは 1〜240 分";
    case 5: return v >= 1 && v <= 8 ? "" : "音は 1〜8";
    default: return "";
    }
}

std::int64_t lightArg(std::int64_t v)
{
    std::int64_t colour = v < 0 ? 0 : v >> 4;
    if (colour == 5)
        colour = 7; // the v1 rainbow
    else if (colour >= 6)
        colour = 4;
    std::int64_t seconds = v & 15;
    if (seconds == 0)
        seconds = 1;
    // The nearest light duration; a tie goes to the longer one.
    const std::size_t best = Qm::nearestIndex(seconds, Qm::lightSeconds(), Qm::Tie::later);
    return Qm::LightArg{colour, 0, static_cast<std::int64_t>(best)}.pack();
}

// The minutes code of the nearest minutes a timer can be set to; a tie goes to the shorter.
std::int64_t timerCode(std::int64_t minutes)
{
    return static_cast<std::int64_t>(Qm::nearestIndex(minutes, Qm::timerChoices())) + 1;
}

} // namespace

std::vector<std::string> ruleProblems(const Rule &rule, std::size_t n)
{
    const std::string prefix = "決まり " + std::to_string(n) + ": ";
    if (rule.size() != 3)
        return {prefix + "[出来事, 動作, 値] の 3 つではありません"};
    std::vector<std::string> out;
    if (!isEvent(rule[0]))
        out.push_back(prefix + "非対応の出来事 " + std::to_string(rule[0]));
    if (!isAct(rule[1])) {
        out.push_back(prefix + "非対応の動作 " + std::to_string(rule[1]));
        return out;
    }
    if (const std::string problem = valueProblem(rule[1], rule[2]); !problem.empty())
        out.push_back(prefix + problem);
    return out;
}

std::vector<std::string> problems(const std::vector<Rule> &rules)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rules.size(); ++i)
        for (std::string &problem : ruleProblems(rules[i], i + 1))
            out.push_back(std::move(problem));
    return out;
}

std::optional<Rule2> ruleToV2(const Rule &rule)
{
    if (rule.size() != 3 || !isEvent(rule[0]) || !isAct(rule[1]))
        return std::nullopt;
    const std::int64_t v = rule[2];
    std::int64_t arg = 0;
    switch (rule[1]) {
    case 1: arg = lightArg(v); break;
    case 2: arg = std::clamp<std::int64_t>(v, 1, 31); break;
    case 3: arg = 254; break; // next face
    case 4: arg = timerCode(v); break;
    case 5: arg = std::clamp<std::int64_t>(v, 1, 8); break;
    }
    return Rule2{rule[0], 0, 0, rule[1], arg};
}

std::vector<Rule2> toV2(const std::vector<Rule> &rules)
{
    std::vector<Rule2> out;
    for (const Rule &rule : rules)
        if (const auto converted = ruleToV2(rule))
            out.push_back(*converted);
    return out;
}

} // namespace RulesV1
