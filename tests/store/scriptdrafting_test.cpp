#include "store/scriptdrafting.h"

#include "model/apisummary.h"

#include "casename.h"

#include <gtest/gtest.h>

namespace {

const std::string opening = "あなたは Orbels の拡張機能の main.js を書く。JavaScript だけを出力する。説明とコードフェンスは書かない。\n"
                            "使える口: ";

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
    draft.controls = {control("button", "", "go"), control("slider", "speed"), control("button", "ignored", ""),
                      control("choice", "mode"), control("button", "", "stop")};
    EXPECT_EQ(ScriptDrafting::instructions(draft),
              opening + ApiSummary::forApi("glm") + "\nボタンが呼ぶ関数 (必ず全部定義する): go, , stop\n"
                  + "値の名前: speed(slider), mode(choice)");
}

TEST(ScriptDraftingInstructions, EmptyPartsKeepTheirLines)
{
    EXPECT_EQ(ScriptDrafting::instructions(Draft(Target::snv)), opening + ApiSummary::forApi("snv") + "\n\n");
    Draft onlyAnUnnamedButton(Target::tov);
    onlyAnUnnamedButton.controls = {control("button", "", "")};
    EXPECT_EQ(ScriptDrafting::instructions(onlyAnUnnamedButton), opening + ApiSummary::forApi("tov") + "\n\n");
}

TEST(ScriptDraftingInstructions, OtherDraftsGetThePageScriptSummary)
{
    for (Target target : {Target::zunt, Target::shoe, Target::pomo})
        EXPECT_EQ(ScriptDrafting::instructions(Draft(target)), opening + ApiSummary::pageScript + "\n\n");
}

struct AnswerRow {
    std::string name;
    std::string answer;
    std::string script;
};

class ScriptDraftingAnswer : public testing::TestWithParam<AnswerRow> {};

TEST_P(ScriptDraftingAnswer, ComesBackBare)
{
    EXPECT_EQ(ScriptDrafting::cleanAnswer(GetParam().answer), GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ScriptDraftingAnswer,
    testing::Values(AnswerRow{"JavascriptFence", "```javascript\nfunction go() {}\n```", "function go() {}"},
                    AnswerRow{"JsFence", "\n```js\nfunction go() {}\n```\n", "function go() {}"},
                    AnswerRow{"BareFence", "```\nfunction go() {}\n```", "function go() {}"},
                    AnswerRow{"FencesInside", "a\n```js\nb\n```\n```javascript\nc```", "a\n\nb\n\n\nc"},
                    AnswerRow{"UnicodeBlanks", "\u3000\t\r\nfunction go() {}\u00a0\n", "function go() {}"},
                    AnswerRow{"OnlyAFence", "```", ""},
                    AnswerRow{"Unchanged", "tov.flash(1);", "tov.flash(1);"}),
    CaseName());
