/*
 * Tests the AI script drafter and the script card against the EditorTest fixture. That fixture
 * supplies a store, a counter of draft changes and a fake language model whose requests the test
 * answers, fails or inspects by index. The drafter sends the wish as a prompt, and when the answer
 * arrives it writes into the draft it was asked for, matched by id. The tests cover which draft
 * receives a late answer, when the busy state ends, how failures and cancels show on the drafter's
 * own status, and how one replacement can be undone. The script card tests cover API help
 * visibility and asynchronous syntax reports.
 */
#include "views/editors/scriptdrafter.h"
#include "views/editors/scriptcardmodel.h"

#include "casename.h"
#include "editorfixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One row of the button table: wish text, whether drafting is under way, what the availability
// callback returns, the expected enabled state, and how often the callback must run.
struct ButtonCase {
    std::string name;
    QString wish;
    bool drafting;
    bool available;
    bool enabled;
    int asks; // how often the model was asked whether it is there
};

class DraftButton : public testing::TestWithParam<ButtonCase> {};

TEST_P(DraftButton, AsksTheModelOnlyWhenWishAndStateAllow)
{
    const ButtonCase &row = GetParam();
    int asks = 0;
    // The callback counts its calls, which proves that model availability is only asked for once
    // the wish is non-empty and no drafting is under way. A lone space counts as a wish.
    const bool enabled = ScriptDrafter::enabledFor(row.wish, row.drafting, [&] {
        ++asks;
        return row.available;
    });
    EXPECT_EQ(enabled, row.enabled);
    EXPECT_EQ(asks, row.asks);
}

INSTANTIATE_TEST_SUITE_P(States, DraftButton,
                         testing::Values(ButtonCase{"Ready", "挨拶", false, true, true, 1},
                                         ButtonCase{"OneCharacter", "a", false, true, true, 1},
                                         ButtonCase{"BlankIsAWish", " ", false, true, true, 1},
                                         ButtonCase{"NoWish", "", false, true, false, 0},
                                         ButtonCase{"NoWishWhileDrafting", "", true, true, false, 0},
                                         ButtonCase{"Drafting", "挨拶", true, true, false, 0},
                                         ButtonCase{"NoModel", "挨拶", false, false, false, 1}),
                         CaseName());

TEST(DraftButton, ReadsAnEllipsisWhileDrafting)
{
    EXPECT_EQ(ScriptDrafter::titleFor(false), "AI で書く");
    EXPECT_EQ(ScriptDrafter::titleFor(true), "…");
}

// Adds tov drafts named "挨拶" and returns the id the fixture assigned.
class Drafting : public EditorTest {
protected:
    QUuid tov()
    {
        Draft draft = Draft::blank(Target::tov);
        draft.name = "挨拶";
        return add(draft);
    }
};

TEST_F(Drafting, WritesTheAnswerIntoTheScriptAndKeepsTheWish)
{
    const QUuid id = tov();
    ScriptDrafter drafter;
    drafter.setDraftId(id.toString());
    EXPECT_FALSE(drafter.buttonEnabled());
    drafter.setWish("挨拶して");
    EXPECT_TRUE(drafter.buttonEnabled());

    // While drafting, the button shows an ellipsis and is disabled, so a second start sends no
    // second request.
    drafter.start();
    EXPECT_TRUE(drafter.drafting());
    EXPECT_EQ(drafter.buttonTitle(), "…");
    EXPECT_FALSE(drafter.buttonEnabled());
    drafter.start(); // the disabled button starts nothing
    ASSERT_EQ(model.requests.size(), 1u);
    EXPECT_EQ(model.requests[0].prompt, "挨拶して");

    // The answer arrives inside a js code fence; only the code between the fences is stored. The
    // wish text survives the round trip and the store changes exactly once.
    model.answer(0, "```js\nfunction go() { tov.flash(\"やあ\"); }\n```");
    EXPECT_EQ(stored(id).script, "function go() { tov.flash(\"やあ\"); }");
    EXPECT_FALSE(drafter.drafting());
    EXPECT_EQ(drafter.buttonTitle(), "AI で書く");
    EXPECT_EQ(drafter.wish(), "挨拶して");
    EXPECT_EQ(changes, 1);
}

// The answer is matched to its draft by id rather than by the current selection. It overwrites
// only the script, so the rename made meanwhile stays and the other, now selected, draft is
// untouched.
TEST_F(Drafting, ALateAnswerReplacesOnlyTheScriptOfTheDraftThatAsked)
{
    const QUuid asked = tov();
    const QUuid other = tov();
    ScriptDrafter drafter;
    drafter.setDraftId(asked.toString());
    drafter.setWish("w");
    drafter.start();

    // Meanwhile the user renames the draft, edits its script and moves on.
    Draft renamed = stored(asked);
    renamed.name = "新しい名前";
    renamed.script = "// typed meanwhile";
    store->updateDraft(renamed);
    store->setSelectedID(other);
    const Draft otherBefore = stored(other);

    model.answer(0, "function go() {}");
    EXPECT_EQ(stored(asked).script, "function go() {}");
    EXPECT_EQ(stored(asked).name, "新しい名前");
    EXPECT_EQ(stored(other), otherBefore);
}

// When the asking draft was removed, the answer makes no store change at all, yet the drafter
// still leaves its busy state.
TEST_F(Drafting, AnAnswerForAGoneDraftIsDropped)
{
    const QUuid asked = tov();
    const QUuid other = tov();
    ScriptDrafter drafter;
    drafter.setDraftId(asked.toString());
    drafter.setWish("w");
    drafter.start();
    remove(asked);
    const std::vector<Draft> before = store->drafts();
    changes = 0;

    model.answer(0, "function go() {}");
    EXPECT_EQ(store->drafts(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(drafter.drafting());
    EXPECT_NE(stored(other).script, "function go() {}");
}

// Answer 0 belongs to the destroyed first drafter. It is still written to the draft but does not
// end the second drafter's wait; only answer 1, its own request, does.
TEST_F(Drafting, OnlyTheEditorThatAskedLeavesItsDraftingState)
{
    const QUuid id = tov();
    auto first = std::make_unique<ScriptDrafter>();
    first->setDraftId(id.toString());
    first->setWish("one");
    first->start();
    first.reset(); // the window made a new editor for another draft and back

    ScriptDrafter second;
    second.setDraftId(id.toString());
    second.setWish("two");
    second.start();
    ASSERT_EQ(model.requests.size(), 2u);

    model.answer(0, "// first");
    EXPECT_TRUE(second.drafting());
    EXPECT_EQ(stored(id).script, "// first");
    model.answer(1, "// second");
    EXPECT_FALSE(second.drafting());
    EXPECT_EQ(stored(id).script, "// second");
}

// Rebinding to another draft clears the busy state and the wish. The pending answer 0 still lands
// in the draft that asked, and the drafter stays busy with request 1.
TEST_F(Drafting, ABoundDrafterMovedToAnotherDraftStartsAfresh)
{
    const QUuid asked = tov();
    const QUuid next = tov();
    ScriptDrafter drafter;
    drafter.setDraftId(asked.toString());
    drafter.setWish("w");
    drafter.start();
    drafter.setDraftId(next.toString());
    EXPECT_FALSE(drafter.drafting());
    EXPECT_EQ(drafter.wish(), "");
    drafter.setWish("v");
    drafter.start();
    model.answer(0, "// for the first");
    EXPECT_TRUE(drafter.drafting());
    EXPECT_EQ(stored(asked).script, "// for the first");
    EXPECT_NE(stored(next).script, "// for the first");
}

// A failure message stays on the drafter's status rather than the store's transient status, leaves
// the script as it was, and offers no undo. An empty answer is treated as a failure with its own
// message. Any next action, such as a new wish, clears the status.
TEST_F(Drafting, AFailureLeavesTheScriptAndStaysOnTheStatusLineUntilTheNextAction)
{
    const QUuid id = tov();
    const std::string script = stored(id).script;
    ScriptDrafter drafter;
    drafter.setDraftId(id.toString());
    drafter.setWish("w");
    drafter.start();
    EXPECT_EQ(drafter.status(), "言語モデルが書いています…");
    model.fail(0, "モデルがありません");
    EXPECT_EQ(stored(id).script, script);
    EXPECT_FALSE(drafter.drafting());
    EXPECT_EQ(drafter.status(), "モデルがありません");
    EXPECT_FALSE(drafter.canUndo());
    EXPECT_FALSE(store->status()) << "not a report that clears itself";

    // An answer with no usable script fails the same way.
    drafter.start();
    model.answer(1, "");
    EXPECT_EQ(stored(id).script, script);
    EXPECT_EQ(drafter.status(), "言語モデルの答えが空でした");

    drafter.setWish("w2"); // the next action
    EXPECT_EQ(drafter.status(), "");
}

// One accepted answer raises canUndoChanged once. undo restores the earlier script in a single
// step, and a second undo has nothing left and changes nothing.
TEST_F(Drafting, AReplacementIsUndoneInOneStep)
{
    const QUuid id = tov();
    const std::string mine = stored(id).script;
    ScriptDrafter drafter;
    drafter.setDraftId(id.toString());
    drafter.setWish("w");
    drafter.start();
    QSignalSpy undoable(&drafter, &ScriptDrafter::canUndoChanged);
    model.answer(0, "function go() { tov.flash('AI'); }");
    EXPECT_EQ(stored(id).script, "function go() { tov.flash('AI'); }");
    EXPECT_EQ(drafter.status(), "スクリプトを書き換えました");
    EXPECT_TRUE(drafter.canUndo());
    EXPECT_EQ(undoable.count(), 1);

    drafter.undo();
    EXPECT_EQ(stored(id).script, mine);
    EXPECT_FALSE(drafter.canUndo());
    EXPECT_EQ(drafter.status(), "元に戻しました");
    drafter.undo(); // nothing more to undo
    EXPECT_EQ(stored(id).script, mine);
}

// The undo for an answer that arrived after its drafter was destroyed is still offered by a new
// drafter bound to the same draft.
TEST_F(Drafting, AnAnswerThatLandsAfterItsEditorWentIsUndoneByTheNextOne)
{
    const QUuid id = tov();
    const std::string mine = stored(id).script;
    auto first = std::make_unique<ScriptDrafter>();
    first->setDraftId(id.toString());
    first->setWish("w");
    first->start();
    first.reset();
    model.answer(0, "// drafted");

    ScriptDrafter next;
    next.setDraftId(id.toString());
    EXPECT_TRUE(next.canUndo());
    next.undo();
    EXPECT_EQ(stored(id).script, mine);
}

// A store update to the script made by hand drops the offered undo and clears the status. A later
// undo then keeps the hand-edited text.
TEST_F(Drafting, AnEditByHandEndsTheUndoAndTheStatus)
{
    const QUuid id = tov();
    ScriptDrafter drafter;
    drafter.setDraftId(id.toString());
    drafter.setWish("w");
    drafter.start();
    model.answer(0, "// drafted");
    ASSERT_TRUE(drafter.canUndo());

    Draft typed = stored(id);
    typed.script += "\n// mine";
    store->updateDraft(typed);
    EXPECT_FALSE(drafter.canUndo());
    EXPECT_EQ(drafter.status(), "");
    drafter.undo();
    EXPECT_EQ(stored(id).script, "// drafted\n// mine");
}

// Cancelling with nothing under way sets no status. A real cancel marks the request cancelled and
// enables the button again, and the answer that still arrives afterwards is ignored, so no change
// is counted.
TEST_F(Drafting, ACancelledDraftingWritesNothing)
{
    const QUuid id = tov();
    const std::string script = stored(id).script;
    ScriptDrafter drafter;
    drafter.setDraftId(id.toString());
    drafter.setWish("w");
    drafter.cancel(); // nothing under way
    EXPECT_EQ(drafter.status(), "");
    drafter.start();
    drafter.cancel();
    EXPECT_TRUE(model.requests[0].cancelled);
    EXPECT_FALSE(drafter.drafting());
    EXPECT_TRUE(drafter.buttonEnabled());
    EXPECT_EQ(drafter.status(), "書くのをやめました");
    model.answer(0, "// too late");
    EXPECT_EQ(stored(id).script, script);
    EXPECT_EQ(changes, 0);
}

// With the fake model unavailable, the button stays off and start sends no request.
TEST_F(Drafting, IsNotOfferedWithoutAModel)
{
    model.available = false;
    ScriptDrafter drafter;
    drafter.setDraftId(tov().toString());
    drafter.setWish("w");
    EXPECT_FALSE(drafter.buttonEnabled());
    drafter.start();
    EXPECT_TRUE(model.requests.empty());
    EXPECT_FALSE(drafter.drafting());
}

using ScriptCard = EditorTest;

// The API help button is shown for a tov draft and hidden for a zunt draft. Each card's summary
// equals Draft::apiSummary for its target, and toggleAPI flips showAPI each call.
TEST_F(ScriptCard, OffersTheApiHelpForExtensionsOnly)
{
    ScriptCardModel card;
    card.setDraftId(add(Draft::blank(Target::tov)).toString());
    EXPECT_TRUE(card.apiButtonShown());
    EXPECT_EQ(card.apiSummary().toStdString(), Draft(Target::tov).apiSummary());
    EXPECT_FALSE(card.showAPI());
    card.toggleAPI();
    EXPECT_TRUE(card.showAPI());
    card.toggleAPI();
    EXPECT_FALSE(card.showAPI());

    ScriptCardModel glm;
    glm.setDraftId(add(Draft::blank(Target::glm)).toString());
    EXPECT_EQ(glm.apiSummary().toStdString(), Draft(Target::glm).apiSummary());

    ScriptCardModel zunt;
    zunt.setDraftId(add(Draft::blank(Target::zunt)).toString());
    EXPECT_FALSE(zunt.apiButtonShown());
}

TEST_F(ScriptCard, EditsTheScriptAndShowsItsSyntaxProblem)
{
    const QUuid id = add(Draft::blank(Target::zunt));
    ScriptCardModel card;
    card.setDraftId(id.toString());
    QSignalSpy problems(&card, &ScriptCardModel::syntaxProblemChanged);

    // setScript writes through to the store at once. The syntax check reports later, so the test
    // waits up to five seconds for syntaxProblemChanged.
    card.setScript("function go( {");
    EXPECT_EQ(stored(id).script, "function go( {");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(card.script(), "function go( {");
    ASSERT_TRUE(problems.wait(5000));
    EXPECT_TRUE(card.syntaxProblem().startsWith("スクリプト: ")) << card.syntaxProblem().toStdString();

    // A script that parses clears the problem text, again reported asynchronously.
    card.setScript("return 1");
    ASSERT_TRUE(problems.wait(5000));
    EXPECT_EQ(card.syntaxProblem(), "");
}

} // namespace
