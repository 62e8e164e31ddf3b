/*
 * Tests ScriptDrafting in two parts. instructions(draft) builds a prompt from a fixed opening,
 * then an API summary chosen by the draft's target, then a line of button functions and a line of
 * value names. scriptOf(answer) takes the script out of a model's answer by stripping code fences
 * and blanks, or returns a failure text. The table of answers marks where extraction stops being
 * lenient: several blocks, an empty answer and an overlong script are each refused.
 */
#include "store/scriptdrafting.h"

#include "model/apisummary.h"
#include "store/scriptsandbox.h"

#include "casename.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Every expected prompt starts with this, followed at once by the target's API summary.
const std::string opening = "あなたは Orbels の拡張機能の main.js を書く。JavaScript だけを出力する。説明とコードフェンスは書かない。\n"
                            "使える口: ";

// Builds a Control; run defaults to empty for controls that call no function.
Control control(std::string type, std::string key, std::string run = {})
{
    Control made;
    made.type = std::move(type);
    made.key = std::move(key);
    made.run = std::move(run);
    return made;
}

} // namespace

TEST(ScriptDraftingInstructions, NameTheApiTheButtonsAndTheValues)
{
    Draft draft(Target::glm);
    // Buttons give their run names, with an empty run kept between commas ("go, , stop"), and
    // their keys are never listed. Sliders and choices give "key(type)".
    draft.controls = {control("button", "", "go"), control("slider", "speed"), control("button", "ignored", ""),
                      control("choice", "mode"), control("button", "", "stop")};
    EXPECT_EQ(ScriptDrafting::instructions(draft),
              opening + ApiSummary::forApi("glm") + "\nボタンが呼ぶ関数 (必ず全部定義する): go, , stop\n"
                  + "値の名前: speed(slider), mode(choice)");
}

TEST(ScriptDraftingInstructions, EmptyPartsKeepTheirLines)
{
    // With no controls both lines stay empty, leaving "\n\n". A single unnamed button likewise
    // joins to an empty line.
    EXPECT_EQ(ScriptDrafting::instructions(Draft(Target::snv)), opening + ApiSummary::forApi("snv") + "\n\n");
    Draft onlyAnUnnamedButton(Target::tov);
    onlyAnUnnamedButton.controls = {control("button", "", "")};
    EXPECT_EQ(ScriptDrafting::instructions(onlyAnUnnamedButton), opening + ApiSummary::forApi("tov") + "\n\n");
}

TEST(ScriptDraftingInstructions, OtherDraftsGetThePageScriptSummary)
{
    // The zunt, shoe and pomo targets get ApiSummary::pageScript in place of an API summary.
    for (Target target : {Target::zunt, Target::shoe, Target::pomo})
        EXPECT_EQ(ScriptDrafting::instructions(Draft(target)), opening + ApiSummary::pageScript + "\n\n");
}

struct AnswerRow {
    std::string name;
    std::string answer;
    std::optional<std::string> script; //!< none: a failure starting with `failure`
    std::string failure;
};

class ScriptDraftingAnswer : public testing::TestWithParam<AnswerRow> {};

TEST_P(ScriptDraftingAnswer, GivesItsScriptOrAFailure)
{
    // Drafted carries either a script or a failure text.
    const ScriptDrafting::Drafted drafted = ScriptDrafting::scriptOf(GetParam().answer);
    EXPECT_EQ(drafted.script, GetParam().script);
    // A script must come with an empty failure. Otherwise only the failure's start is checked,
    // because some failures carry further text, such as a SyntaxError message.
    if (GetParam().script)
        EXPECT_EQ(drafted.failure, "");
    else
        EXPECT_THAT(drafted.failure, testing::StartsWith(GetParam().failure));
}

const std::string tooLong = "言語モデルの答えが長すぎます (1024 KiB まで)";

// An answer without a fence is syntax-checked as a script, so prose fails with SyntaxError. An
// unclosed fence runs to the end of the answer. A script of exactly ScriptSandbox::maxScriptBytes
// passes, and one byte more is refused.
INSTANTIATE_TEST_SUITE_P(
    Answers, ScriptDraftingAnswer,
    testing::Values(
        AnswerRow{"JavascriptFence", "```javascript\nfunction go() {}\n```", "function go() {}", ""},
        AnswerRow{"JsFence", "\n```js\nfunction go() {}\n```\n", "function go() {}", ""},
        AnswerRow{"BareFence", "```\nfunction go() {}\n```", "function go() {}", ""},
        AnswerRow{"ProseAroundOneBlock",
                  "はい、書きました。\n\n```javascript\nfunction go() {\n  tov.flash('やあ');\n}\n```\n\n押すと挨拶します。",
                  "function go() {\n  tov.flash('やあ');\n}", ""},
        AnswerRow{"UnclosedBlockRunsToTheEnd", "こうです:\n```js\nfunction go() {}\n", "function go() {}", ""},
        AnswerRow{"UnicodeBlanks", "\u3000\t\r\nfunction go() {}\u00a0\n", "function go() {}", ""},
        AnswerRow{"BareScript", "tov.flash(1);", "tov.flash(1);", ""},
        AnswerRow{"Empty", "", std::nullopt, "言語モデルの答えが空でした"},
        AnswerRow{"OnlyBlanks", " \n\u3000\n", std::nullopt, "言語モデルの答えが空でした"},
        AnswerRow{"OnlyAFence", "```", std::nullopt, "言語モデルの答えのコードが空でした"},
        AnswerRow{"ProseWithoutABlock", "すみません、その機能は書けません。", std::nullopt,
                  "言語モデルの答えにスクリプトがありません (スクリプト: SyntaxError"},
        AnswerRow{"TwoBlocks", "a\n```js\nb\n```\n```javascript\nc\n```", std::nullopt,
                  "言語モデルの答えにコードが 2 つあり"},
        AnswerRow{"LongerThanTheSandboxTakes",
                  "```js\n" + std::string(ScriptSandbox::maxScriptBytes + 1, ';') + "\n```", std::nullopt, tooLong},
        AnswerRow{"AsLongAsTheSandboxTakes", "```js\n" + std::string(ScriptSandbox::maxScriptBytes, ';') + "\n```",
                  std::string(ScriptSandbox::maxScriptBytes, ';'), ""}),
    CaseName());
