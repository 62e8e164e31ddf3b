/*
 * Collects every problem of a draft into one list: a blank-name check for all drafts, then one of
 * three checks chosen by the draft's target (a rule program, a plugin or an extension). Script
 * problems are not found here directly: plan() returns them as a sandbox job, so they always come
 * after the others. problems() runs that job at once and appends its result, and check() turns the
 * list into an Outcome. The OrbelJSON overloads at the end hand StoreCheck::problems to the
 * model's reader as its check.
 */
#include "store/storecheck.h"

#include "model/builtins.h"

#include <QString>

#include <algorithm>
#include <set>

namespace {

// Blanks are the Unicode space separators and the tab; line breaks are not.
bool isBlank(QChar c)
{
    // The tab is tested on its own because its category is a control character, not a space
    // separator.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// Decoding first lets multi-byte spaces such as the ideographic space count as blank; an empty
// name also counts, since all_of is true on an empty range.
bool onlyBlanks(const std::string &text)
{
    const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return std::all_of(decoded.begin(), decoded.end(), isBlank);
}

void checkRuleProgram(const Draft &draft, const Qm::ScheduleProblems *schedules, ProblemList &problems)
{
    if (draft.devices.empty())
        problems.push_back("本体がありません");
    // Schedule problems passed in by the caller replace those worked out here from
    // draft.schedules; the missing-devices problem always comes before the rule problems.
    Qm::problems(draft.devices, draft.rules2, schedules ? *schedules : Qm::ScheduleProblems::of(draft.schedules),
                 problems);
}

void checkPlugin(const Draft &draft, StoreCheck::Plan &plan)
{
    ProblemList &problems = plan.problems;
    if (draft.zuntKind == ZuntKind::script) {
        // Only a syntax job is set up here; its problems join the list when the job runs.
        plan.script = ScriptSandbox::syntaxJob(draft.script);
    } else if (draft.zuntKind == ZuntKind::ai) {
        if (draft.prompt.empty())
            problems.push_back("AI への指示がありません");
    } else if (draft.zuntKind == ZuntKind::shortcut) {
        if (draft.shortcut.empty())
            problems.push_back("ショートカットの名前がありません");
    } else if (draft.zuntKind == ZuntKind::builtin) {
        // value_or sends an unset builtin through the same lookup as a name that is not a known
        // builtin.
        const std::string builtin = draft.builtin.value_or("");
        if (std::find(OrbelJSON::builtins.begin(), OrbelJSON::builtins.end(), builtin) == OrbelJSON::builtins.end())
            problems.push_back("組み込みを選んでください");
    }
}

void checkExtension(const Draft &draft, StoreCheck::Plan &plan)
{
    ProblemList &problems = plan.problems;
    std::vector<std::string> runs;
    bool buttonWithoutRun = false;
    bool valueWithoutKey = false;
    bool sameKeyTwice = false;
    bool choiceWithoutOptions = false;
    std::set<std::string> keys;
    // Each kind of fault only sets a flag, so it is reported once, in a fixed order after the
    // loop, however many controls share it.
    for (const Control &control : draft.controls) {
        if (control.type == ControlType::button) {
            if (control.run.empty())
                buttonWithoutRun = true;
            else
                runs.push_back(control.run);
            continue;
        }
        if (control.key.empty())
            valueWithoutKey = true;
        // Empty keys go into the set as well, so two keyless controls also raise the
        // same-key-twice problem.
        if (!keys.insert(control.key).second)
            sameKeyTwice = true;
        if (control.type == ControlType::choice && control.options.empty())
            choiceWithoutOptions = true;
    }
    if (buttonWithoutRun)
        problems.push_back("関数の名前が無いボタンがあります");
    if (valueWithoutKey)
        problems.push_back("名前 (key) が無い部品があります");
    if (sameKeyTwice)
        problems.push_back("同じ key が 2 つあります");
    // Only the Tovarine app refuses a choice without options.
    if (draft.target == Target::tov && choiceWithoutOptions)
        problems.push_back("選ぶ部品に選択肢がありません");
    // Button function names are passed with the script, whether or not other problems were found.
    plan.script = ScriptSandbox::errorsJob(draft.script, runs);
}

} // namespace

namespace StoreCheck {

Plan plan(const Draft &draft, const Qm::ScheduleProblems *schedules)
{
    Plan plan;
    // This check runs for every target, so its problem always leads the list.
    if (onlyBlanks(draft.name))
        plan.problems.push_back("名前がありません");
    // carriesRules() is asked before isPlugin(), so a target that answers yes to both gets the
    // rule check.
    if (draft.target.carriesRules())
        checkRuleProgram(draft, schedules, plan.problems);
    else if (draft.target.isPlugin())
        checkPlugin(draft, plan);
    else
        checkExtension(draft, plan);
    return plan;
}

ProblemList problems(const Draft &draft)
{
    Plan planned = plan(draft);
    // The job runs at once, and its problems follow all of the plan's own.
    if (planned.script)
        planned.problems.append(ScriptSandbox::run(*planned.script));
    return std::move(planned.problems);
}

Outcome check(const Draft &draft)
{
    ProblemList found = problems(draft);
    const bool ok = found.empty();
    return Outcome{ok, found.take()};
}

} // namespace StoreCheck

namespace OrbelJSON {

// Each bare overload forwards to the two-argument form with this file's problems() as the check.
Read read(const nlohmann::json &object) { return read(object, StoreCheck::problems); }

Read fromOrbelext(const std::filesystem::path &folder) { return fromOrbelext(folder, StoreCheck::problems); }

std::vector<std::string> stamp(const std::filesystem::path &folder) { return stamp(folder, StoreCheck::problems); }

} // namespace OrbelJSON
