/*
 * Runs StoreCheck::check on drafts built for each target and compares the ordered list of problem
 * strings it returns; a few tests also dry-run a draft's script through ScriptSandbox::tryRun.
 * Most drafts start from named(), so only the field a test changes can add a problem. The expected
 * lists fix both the wording and the order of problems, so reordering the checks breaks these
 * tests. Plugin kinds are covered by a table whose rows each change one field.
 */
#include "store/composer.h"

#include "device/qmproblems.h"
#include "store/scriptsandbox.h"
#include "store/storecheck.h"

#include "casename.h"
#include "storefixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// Fills only the four Control fields the checks read. run defaults to empty, and for a button an
// empty run counts as a missing function name.
Control control(std::string type, std::string key, std::string run = {}, std::vector<std::string> options = {})
{
    Control made;
    made.type = std::move(type);
    made.key = std::move(key);
    made.run = std::move(run);
    made.options = std::move(options);
    return made;
}

// A blank draft for the target with a non-empty name, so the name rule passes and any problem
// comes from the field the test changes.
Draft named(Target target)
{
    Draft draft = Draft::blank(target);
    draft.name = "名前";
    return draft;
}

} // namespace

class DraftCheck : public StoreTest {};

// The draft made by newDraft passes, while Draft::blank for the same target fails with the name
// problem and nothing else.
TEST_F(DraftCheck, BlankExtensionAddedThroughTheStorePasses)
{
    Composer &composer = start();
    composer.setTarget(Target::tov);
    composer.newDraft();
    ASSERT_NE(composer.selected(), nullptr);
    const StoreCheck::Outcome result = StoreCheck::check(*composer.selected());
    EXPECT_TRUE(result.ok);
    EXPECT_THAT(result.problems, IsEmpty());

    const StoreCheck::Outcome unnamed = StoreCheck::check(Draft::blank(Target::tov));
    EXPECT_FALSE(unnamed.ok);
    EXPECT_THAT(unnamed.problems, ElementsAre("名前がありません"));
}

TEST_F(DraftCheck, NameOfOnlyBlanksIsMissingButALineFeedIsAName)
{
    // An empty string, an ASCII space, an ideographic space with a tab and a no-break space, and
    // an em space all count as blank. A lone line feed does not, so the blank test does not cover
    // every whitespace character.
    for (const std::string name : {"", " ", "\u3000\t\u00a0", "\u2003"}) {
        Draft draft = named(Target::glm);
        draft.name = name;
        EXPECT_THAT(StoreCheck::check(draft).problems, ElementsAre("名前がありません")) << name;
    }
    Draft lineFeed = named(Target::glm);
    lineFeed.name = "\n";
    EXPECT_TRUE(StoreCheck::check(lineFeed).ok);
}

TEST_F(DraftCheck, RuleProgramsAddTheDeviceProblems)
{
    Draft draft = named(Target::ring);
    draft.devices.clear();
    draft.rules2.clear();
    // With devices and rules cleared, the store's own device problem comes first, followed by
    // whatever Qm::problems reports for no devices, no rules and the draft's schedules. The ASSERT
    // stops the comparison from passing trivially if Qm reports nothing.
    std::vector<std::string> expected = {"本体がありません"};
    const auto device = Qm::problems({}, {}, draft.schedules);
    expected.insert(expected.end(), device.begin(), device.end());
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(StoreCheck::check(draft).problems, expected);

    // A blank named draft of each of these targets must pass with no changes.
    for (Target target : {Target::shoe, Target::ring, Target::belt, Target::pomo})
        EXPECT_TRUE(StoreCheck::check(named(target)).ok) << target.raw();
}

// One table row: name labels the case, kind goes into zuntKind, change edits the draft, and
// problems is the exact expected list.
struct PluginRow {
    std::string name;
    std::string kind;
    std::function<void(Draft &)> change;
    std::vector<std::string> problems;
};

class PluginCheck : public StoreTest, public testing::WithParamInterface<PluginRow> {};

TEST_P(PluginCheck, ByKind)
{
    Draft draft = named(Target::zunt);
    draft.zuntKind = GetParam().kind;
    GetParam().change(draft);
    EXPECT_EQ(StoreCheck::check(draft).problems, GetParam().problems);
}

// A script is parsed, so unbalanced braces give a SyntaxError. One space is enough for an ai
// prompt. builtin is matched case-sensitively, so 'Lite' fails and 'fullscreen' passes. An unknown
// kind skips these checks, even with a broken script.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PluginCheck,
    testing::Values(
        PluginRow{"StarterScript", "script", [](Draft &) {}, {}},
        PluginRow{"BareReturn", "script", [](Draft &d) { d.script = "return 1;"; }, {}},
        PluginRow{"UnbalancedBraces", "script", [](Draft &d) { d.script = "if (x) {"; },
                  {"スクリプト: SyntaxError: Unexpected end of script"}},
        PluginRow{"AiWithABlankPrompt", "ai", [](Draft &d) { d.prompt = " "; }, {}},
        PluginRow{"AiWithoutPrompt", "ai", [](Draft &) {}, {"AI への指示がありません"}},
        PluginRow{"ShortcutWithoutName", "shortcut", [](Draft &) {}, {"ショートカットの名前がありません"}},
        PluginRow{"ShortcutNamed", "shortcut", [](Draft &d) { d.shortcut = "要約"; }, {}},
        PluginRow{"BuiltinAbsent", "builtin", [](Draft &) {}, {"組み込みを選んでください"}},
        PluginRow{"BuiltinWrongCase", "builtin", [](Draft &d) { d.builtin = "Lite"; }, {"組み込みを選んでください"}},
        PluginRow{"BuiltinKnown", "builtin", [](Draft &d) { d.builtin = "fullscreen"; }, {}},
        PluginRow{"UnknownKind", "other", [](Draft &d) { d.script = "{"; }, {}}),
    CaseName());

TEST_F(DraftCheck, ExtensionControlsInTheirOrder)
{
    Draft draft = named(Target::tov);
    draft.name = " ";
    draft.controls = {control("button", "", ""), control("slider", ""), control("toggle", ""),
                      control("choice", "style"), control("button", "", ""), control("button", "", "stop"),
                      control("button", "", "go")};
    // The blank-name problem comes first, then the control problems in a fixed order. Each kind of
    // problem is reported once, even though two buttons lack a function. 'stop' is reported
    // missing but 'go' is not, so the check finds go in the blank tov script.
    EXPECT_THAT(StoreCheck::check(draft).problems,
                ElementsAre("名前がありません", "関数の名前が無いボタンがあります", "名前 (key) が無い部品があります",
                            "同じ key が 2 つあります", "選ぶ部品に選択肢がありません",
                            "ボタンの関数「stop」がスクリプトにありません"));
}

// The same choice control with no options goes on three targets, and only tov reports it.
TEST_F(DraftCheck, ChoiceWithoutOptionsMattersOnlyForTovarine)
{
    for (Target target : {Target::tov, Target::glm, Target::snv}) {
        Draft draft = named(target);
        draft.controls.push_back(control("choice", "style"));
        const auto problems = StoreCheck::check(draft).problems;
        if (target == Target::tov)
            EXPECT_THAT(problems, ElementsAre("選ぶ部品に選択肢がありません"));
        else
            EXPECT_THAT(problems, IsEmpty()) << target.raw();
    }
}

// When the script throws while loading, only that error is reported and button functions are not
// matched, so 'missing' is not listed.
TEST_F(DraftCheck, ScriptThatThrowsHidesTheFunctionNames)
{
    Draft draft = named(Target::snv);
    draft.script = "function go() {}\nphotos.open();";
    draft.controls.push_back(control("button", "", "missing"));
    EXPECT_THAT(StoreCheck::check(draft).problems,
                ElementsAre("スクリプト: ReferenceError: Can't find variable: photos"));
}

// A run value is matched as a whole function name and never evaluated. 'mark(), go' is reported
// missing, and tryRun turns 'go; tov.flash(ran)' into the missing-function warning instead of
// running it.
TEST_F(DraftCheck, ImportedFunctionNamesNeverRunAsCode)
{
    Draft draft = named(Target::tov);
    draft.script = "var ran = false;\nfunction go() {}\nfunction mark() { ran = true; }";
    draft.controls = {control("button", "", "go"), control("button", "", "mark(), go")};
    EXPECT_THAT(StoreCheck::check(draft).problems, ElementsAre("ボタンの関数「mark(), go」がスクリプトにありません"));
    EXPECT_THAT(ScriptSandbox::tryRun(draft.script, "go; tov.flash(ran)"),
                ElementsAre("⚠︎ ボタンの関数「go; tov.flash(ran)」がスクリプトにありません"));
}

// tryRun returns the lines the named function produces, here one glm.flash call. An undefined
// function comes back as a ⚠︎ line carrying the engine's error.
TEST_F(DraftCheck, DryRunOfTheDraftsScript)
{
    Draft draft = named(Target::glm);
    EXPECT_THAT(ScriptSandbox::tryRun(draft.script, "go"), ElementsAre("glm.flash(\"こんにちは\")"));
    EXPECT_THAT(ScriptSandbox::tryRun(draft.script, "stop"), ElementsAre("⚠︎ ReferenceError: Can't find variable: stop"));
}
