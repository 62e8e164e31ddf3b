/*
 * Tests ZuntEditorModel and ZuntChoices on zunt drafts added through EditorTest. The editor maps
 * the draft's kind string to a card and a picker index, and writes kind, input, prompt, shortcut
 * and built-in choices back to the stored draft. Each test counts store changes to check that
 * picker indices outside the lists, values that do not change, and edits to a removed draft write
 * nothing.
 */
#include "views/editors/zunteditormodel.h"
#include "views/editors/zuntchoices.h"

#include "casename.h"
#include "editorfixture.h"

#include <gtest/gtest.h>

namespace {

// Stored kind string, the card the editor should show for it, and the picker index expected, where
// -1 means no entry selected.
struct CardCase {
    std::string name;
    std::string kind;
    std::string card;
    int kindIndex;
};

class ZuntCard : public EditorTest, public testing::WithParamInterface<CardCase> {};

TEST_P(ZuntCard, FollowsTheKind)
{
    Draft draft(Target::zunt);
    draft.zuntKind = GetParam().kind;
    ZuntEditorModel editor;
    editor.setDraftId(add(draft).toString());
    EXPECT_EQ(editor.card().toStdString(), GetParam().card);
    EXPECT_EQ(editor.kindIndex(), GetParam().kindIndex);
}

// Matching is exact and case-sensitive. Unknown, upper-case and empty kinds all fall back to the
// script card with no picker entry selected.
INSTANTIATE_TEST_SUITE_P(Kinds, ZuntCard,
                         testing::Values(CardCase{"Script", "script", "script", 0}, CardCase{"Ai", "ai", "ai", 1},
                                         CardCase{"Shortcut", "shortcut", "shortcut", 2},
                                         CardCase{"Builtin", "builtin", "builtin", 3},
                                         CardCase{"UnknownKind", "widget", "script", -1},
                                         CardCase{"CaseMatters", "AI", "script", -1},
                                         CardCase{"Empty", "", "script", -1}),
                         CaseName());

using ZuntEditor = EditorTest;

// Each kind change is one store write, and the prompt, shortcut and script entered for other kinds
// stay in the draft.
TEST_F(ZuntEditor, SwitchingKindsKeepsTheOtherFields)
{
    Draft draft(Target::zunt);
    draft.prompt = "要約して";
    draft.shortcut = "翻訳";
    draft.script = "return 1";
    const QUuid id = add(draft);
    ZuntEditorModel editor;
    editor.setDraftId(id.toString());

    editor.setKind(1);
    EXPECT_EQ(editor.card(), "ai");
    EXPECT_EQ(editor.prompt(), "要約して");
    editor.setKind(2);
    EXPECT_EQ(editor.shortcut(), "翻訳");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(stored(id).zuntKind, "shortcut");
    EXPECT_EQ(stored(id).prompt, "要約して");
    EXPECT_EQ(stored(id).script, "return 1");
}

// With no built-in stored, the index is -1. Label 6 stores "fullscreen". Index 8, one past the
// eight labels, and -1 are both ignored, so the stored value stays.
TEST_F(ZuntEditor, BuiltinMenuShowsNothingUntilChosen)
{
    Draft draft(Target::zunt);
    draft.zuntKind = "builtin";
    const QUuid id = add(draft);
    ZuntEditorModel editor;
    editor.setDraftId(id.toString());
    EXPECT_EQ(editor.builtinIndex(), -1);

    ASSERT_EQ(editor.builtinLabels().indexOf("拡大"), 6);
    editor.setBuiltin(6);
    EXPECT_EQ(stored(id).builtin, "fullscreen");
    EXPECT_EQ(editor.builtinIndex(), 6);

    editor.setBuiltin(8);
    editor.setBuiltin(-1);
    EXPECT_EQ(stored(id).builtin, "fullscreen");
}

// Input index 2 stores "selection". Three distinct edits give three changes. Setting the same
// shortcut again, or an input index past the three labels, adds none.
TEST_F(ZuntEditor, InputAndTexts)
{
    const QUuid id = add(Draft(Target::zunt));
    ZuntEditorModel editor;
    editor.setDraftId(id.toString());
    EXPECT_EQ(editor.inputIndex(), 0);
    EXPECT_EQ(editor.inputLabels(), (QStringList{"URL", "本文", "選択"}));
    EXPECT_EQ(editor.kindLabels(), (QStringList{"スクリプト", "AI", "ショートカット", "組み込み"}));
    editor.setInput(2);
    editor.setPrompt("まとめて");
    editor.setShortcut("送る");
    EXPECT_EQ(stored(id).zuntInput, "selection");
    EXPECT_EQ(stored(id).prompt, "まとめて");
    EXPECT_EQ(stored(id).shortcut, "送る");
    EXPECT_EQ(changes, 3);

    editor.setShortcut("送る");
    editor.setInput(3);
    EXPECT_EQ(changes, 3);
}

// Once the draft is removed, setters write nothing and the getters fall back to defaults: the
// script card and an empty prompt.
TEST_F(ZuntEditor, AGoneDraftTakesNoEdits)
{
    const QUuid id = add(Draft(Target::zunt));
    ZuntEditorModel editor;
    editor.setDraftId(id.toString());
    remove(id);
    changes = 0;
    editor.setKind(1);
    editor.setPrompt("x");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(editor.card(), "script");
    EXPECT_EQ(editor.prompt(), "");
}

// builtinIndex returns a name's position in the eight-entry list, and -1 for an empty or absent
// name.
TEST(ZuntChoices, BuiltinLabelsMatchTheValidatorsNames)
{
    EXPECT_EQ(ZuntChoices::builtinIndex("debug"), 0);
    EXPECT_EQ(ZuntChoices::builtinIndex("lite"), 7);
    EXPECT_EQ(ZuntChoices::builtinIndex(""), -1);
    EXPECT_EQ(ZuntChoices::builtinIndex(std::nullopt), -1);
    EXPECT_EQ(ZuntChoices::builtinLabels.size(), 8u);
}

} // namespace
