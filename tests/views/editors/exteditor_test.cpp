/*
 * Tests the extension editor's models over the fixture's store: the preview model shows a draft's
 * controls by type and keeps their values in memory apart from the draft; the editor model
 * dry-runs a script function without waiting and lists the calls it made in a log; and the
 * permissions model lists and edits a draft's permission fields, with rows that depend on the
 * target. Each test adds a draft to the store first and then binds a model to the draft's id
 * string. A dry run's answer arrives through the event loop, so those tests wait on a signal spy
 * before they read the log.
 */
#include "views/components/listbinding.h"
#include "views/editors/exteditormodel.h"
#include "views/editors/extpreviewmodel.h"
#include "views/editors/permissionsmodel.h"

#include "model/templates.h"

#include "editorfixture.h"
#include "store/waitfor.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Waits for the next emission of the spy's signal: a dry run's answer comes
// through the event loop.
bool answered(QSignalSpy &spy)
{
    // The count is taken first, so an emission the spy already caught does not count as the
    // answer. The bool from waitFor is passed on, and callers assert on it.
    const qsizetype before = spy.count();
    return waitFor([&] { return spy.count() > before; });
}

// Builds a control whose label is the raw text of its type, so each row shows a label unless a
// test clears it. min and max keep their defaults.
Control control(std::string type, std::string key, double value = 0, std::vector<std::string> options = {})
{
    Control c;
    c.type = std::move(type);
    c.key = std::move(key);
    c.label = c.type.raw();
    c.value = value;
    c.options = std::move(options);
    return c;
}

// Each test binds a fresh ExtPreviewModel to one tov draft, then reads roles row by row.
class Preview : public EditorTest {
protected:
    // The draft is added before the preview is bound, so the bind finds it in the store. The id is
    // returned so a test can read or update the stored draft.
    QUuid extension(std::vector<Control> controls)
    {
        Draft draft(Target::tov);
        draft.name = "見本";
        draft.controls = std::move(controls);
        const QUuid id = add(draft);
        preview->bind(id.toString());
        return id;
    }

    // role reads any role by row, and idOf gives the control id string that setNumber, setText and
    // press take.
    QVariant role(int row, ExtPreviewModel::Role r) const { return preview->data(preview->index(row), r); }
    QString idOf(int row) const { return role(row, ExtPreviewModel::ControlIdRole).toString(); }

    void SetUp() override
    {
        EditorTest::SetUp();
        preview = std::make_unique<ExtPreviewModel>();
        // In Fatal mode the tester checks the model on each of its change signals, so an
        // inconsistent reset during bind or a draft update fails the test at once.
        tester = std::make_unique<QAbstractItemModelTester>(preview.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    std::unique_ptr<ExtPreviewModel> preview;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Six controls, one of each kind the test names, and the last of them has the type "dial".
TEST_F(Preview, ShowsEachControlByItsType)
{
    Control unnamed = control("button", "");
    unnamed.label = "";
    unnamed.run = "go";
    extension({unnamed, control("slider", "a"), control("toggle", "b"), control("choice", "c", 0, {"x", "y"}),
               control("text", "d"), control("dial", "e")});
    EXPECT_EQ(preview->name(), "見本");
    // The "dial" control in row 5 is expected to use the text view, the same as the "text"
    // control.
    const QStringList views{"button", "slider", "toggle", "choice", "text", "text"};
    for (int row = 0; row < views.size(); ++row)
        EXPECT_EQ(role(row, ExtPreviewModel::ViewRole), views[row]);
    // A control whose label is empty shows a single space.
    EXPECT_EQ(role(0, ExtPreviewModel::LabelRole), " ");
    EXPECT_EQ(role(3, ExtPreviewModel::OptionsRole).toStringList(), (QStringList{"x", "y"}));
    EXPECT_EQ(role(3, ExtPreviewModel::ChoiceRole), 0);
}

TEST_F(Preview, ControlsWithOneKeyShareOneValue)
{
    extension({control("slider", "k"), control("toggle", "k")});
    EXPECT_FALSE(role(1, ExtPreviewModel::OnRole).toBool());
    preview->setNumber(idOf(0), 0.3);
    EXPECT_TRUE(role(1, ExtPreviewModel::OnRole).toBool());
    EXPECT_DOUBLE_EQ(role(0, ExtPreviewModel::PositionRole).toDouble(), 0.3);
    preview->setNumber(idOf(1), 0);
    EXPECT_DOUBLE_EQ(role(0, ExtPreviewModel::PositionRole).toDouble(), 0);
}

// Rows hold the values 0.5, 7, 1e300 and -0.0, each with three options. 0.5 selects entry 0, and 7
// and 1e300 select nothing, which is reported as -1.
TEST_F(Preview, ChoicesSelectOnlyEntriesTheyHave)
{
    const std::vector<std::string> three{"a", "b", "c"};
    extension({control("choice", "p", 0.5, three), control("choice", "q", 7, three),
               control("choice", "r", 1e300, three), control("choice", "s", -0.0, three)});
    EXPECT_EQ(role(0, ExtPreviewModel::ChoiceRole), 0);
    EXPECT_EQ(role(1, ExtPreviewModel::ChoiceRole), -1);
    EXPECT_EQ(role(2, ExtPreviewModel::ChoiceRole), -1);
    // Setting a value later selects the entry with that index, here the last of the three.
    preview->setNumber(idOf(1), 2);
    EXPECT_EQ(role(1, ExtPreviewModel::ChoiceRole), 2);
}

// Each control keeps its own odd range: a max of 0 gives an empty range, min 5 with max 1 gives an
// inverted one, and one max is infinite. The roles show the repaired range that
// PreviewRules::sliderRange gives.
TEST_F(Preview, SlidersOfOddRangesStayUsable)
{
    Control empty = control("slider", "a", 0);
    empty.max = 0;
    Control inverted = control("slider", "b", 3);
    inverted.min = 5;
    inverted.max = 1;
    Control infinite = control("slider", "c", 0.5);
    infinite.max = std::numeric_limits<double>::infinity();
    extension({empty, inverted, infinite});
    EXPECT_DOUBLE_EQ(role(0, ExtPreviewModel::RangeHiRole).toDouble(), 0.0001);
    EXPECT_DOUBLE_EQ(role(1, ExtPreviewModel::RangeLoRole).toDouble(), 1);
    EXPECT_DOUBLE_EQ(role(1, ExtPreviewModel::RangeHiRole).toDouble(), 5.0001);
    // The value 3 lies inside the repaired range [1, 5.0001], so the position stays 3.
    EXPECT_DOUBLE_EQ(role(1, ExtPreviewModel::PositionRole).toDouble(), 3);
    EXPECT_DOUBLE_EQ(role(2, ExtPreviewModel::RangeHiRole).toDouble(), 1);
    EXPECT_DOUBLE_EQ(role(2, ExtPreviewModel::PositionRole).toDouble(), 0.5);
}

// The stored draft loses its only text control and then gets one back with the same type and key.
// The text typed before still shows.
TEST_F(Preview, ATextOutlivesItsControl)
{
    const QUuid id = extension({control("text", "name")});
    preview->setText(idOf(0), "ハナ");
    Draft draft = stored(id);
    draft.controls = {};
    store->updateDraft(draft);
    draft.controls = {control("text", "name")};
    store->updateDraft(draft);
    EXPECT_EQ(role(0, ExtPreviewModel::TextRole), "ハナ");
}

// changes is 0 after add, so it stays 0 only if setNumber and setText write nothing to the store.
// The stored slider value stays 0 after 0.9 is set in the preview.
TEST_F(Preview, NeverWritesTheDraftAndStartsAfreshForAnotherDraft)
{
    const QUuid id = extension({control("slider", "k"), control("text", "t")});
    preview->setNumber(idOf(0), 0.9);
    preview->setText(idOf(1), "typed");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(stored(id).controls[0].value, 0);

    // A second draft with the same keys shows its own values when bound. Nothing typed for the
    // first draft carries over.
    Draft other(Target::tov);
    other.controls = {control("slider", "k"), control("text", "t")};
    preview->bind(add(other).toString());
    EXPECT_DOUBLE_EQ(role(0, ExtPreviewModel::PositionRole).toDouble(), 0);
    EXPECT_EQ(role(1, ExtPreviewModel::TextRole), "");
}

// press emits run with the name of the button's function. An id that matches no control emits
// nothing, so the count stays 1.
TEST_F(Preview, AButtonNamesItsFunction)
{
    Control button = control("button", "");
    button.run = "talk";
    extension({button});
    QSignalSpy run(preview.get(), &ExtPreviewModel::run);
    preview->press(idOf(0));
    ASSERT_EQ(run.count(), 1);
    EXPECT_EQ(run.at(0).at(0), "talk");
    preview->press(QUuid::createUuid().toString());
    EXPECT_EQ(run.count(), 1);
}

using ExtEditor = EditorTest;

// Pressing the preview's button makes the editor dry-run that button's function. The function's
// single glm.flash call is logged with its string argument in double quotes, and the store gets no
// change.
TEST_F(ExtEditor, APreviewButtonDryRunsItsFunction)
{
    Draft draft(Target::glm);
    Control button = control("button", "");
    button.run = "go";
    draft.controls = {button};
    draft.script = "function go() { glm.flash('やあ'); }";
    const QUuid id = add(draft);
    ExtEditorModel editor;
    editor.setDraftId(id.toString());
    QSignalSpy logged(&editor, &ExtEditorModel::logChanged);
    // The control id is read from the editor's own preview model, so this goes through the same
    // press path a view would use.
    editor.preview()->press(editor.preview()->data(editor.preview()->index(0), ExtPreviewModel::ControlIdRole).toString());
    ASSERT_TRUE(answered(logged));
    EXPECT_EQ(logged.count(), 1);
    // The log title is the fixed prefix followed by the function name and "()".
    EXPECT_EQ(editor.logTitle(), "試す: go()");
    EXPECT_EQ(editor.log(), (QStringList{"glm.flash(\"やあ\")"}));
    EXPECT_EQ(changes, 0);

    // Another draft starts with no log and a fresh drafting state.
    editor.drafter()->setWish("w");
    // Before this, a wish is set and the log is not empty. Binding another glm draft clears both,
    // and it gives three permission rows and no controls.
    editor.setDraftId(add(Draft(Target::glm)).toString());
    EXPECT_TRUE(editor.log().isEmpty());
    EXPECT_EQ(editor.drafter()->wish(), "");
    EXPECT_EQ(editor.permissions()->rowCount(), 3);
    EXPECT_EQ(editor.controls()->rowCount(), 0);
}

// Dry-runs two functions of the voice template. The log shows only the calls each one made, and
// the stored draft stays equal to the copy taken before.
TEST_F(ExtEditor, ADryRunShowsTheCallsOfTheVoiceTemplate)
{
    const QUuid id = add(Templates::voiceTalk());
    const Draft before = stored(id);
    ExtEditorModel editor;
    editor.setDraftId(id.toString());
    EXPECT_TRUE(editor.log().isEmpty());

    QSignalSpy logged(&editor, &ExtEditorModel::logChanged);
    editor.dryRun("talk");
    ASSERT_TRUE(answered(logged));
    EXPECT_EQ(editor.logTitle(), "試す: talk()");
    // The template's talk() calls tov.text with "prompt" and then flashes a message. stop()
    // replaces that log with its single call.
    EXPECT_EQ(editor.log(), (QStringList{"tov.text(\"prompt\")", "tov.flash(\"言葉がありません\")"}));
    editor.dryRun("stop");
    ASSERT_TRUE(answered(logged));
    EXPECT_EQ(editor.log(), (QStringList{"tov.stopSpeaking()"}));
    EXPECT_EQ(stored(id), before);
    EXPECT_EQ(changes, 0);
}

// A dry run with an empty function name still answers. Its title ends in "()", and its only log
// line starts with the warning mark.
TEST_F(ExtEditor, AButtonWithoutAFunctionStillRuns)
{
    Draft draft(Target::tov);
    draft.script = "function go() {}";
    ExtEditorModel editor;
    editor.setDraftId(add(draft).toString());
    QSignalSpy logged(&editor, &ExtEditorModel::logChanged);
    editor.dryRun("");
    ASSERT_TRUE(answered(logged));
    EXPECT_EQ(editor.logTitle(), "試す: ()");
    ASSERT_EQ(editor.log().size(), 1);
    EXPECT_TRUE(editor.log()[0].startsWith("⚠︎ ")) << editor.log()[0].toStdString();
}

// The script flashes once and then loops forever. The dry run still answers: the call made before
// the loop is kept first, and a warning line ends the log.
TEST_F(ExtEditor, AScriptThatNeverEndsIsStopped)
{
    Draft draft(Target::tov);
    draft.script = "function go() { tov.flash(1); for (;;) {} }";
    ExtEditorModel editor;
    editor.setDraftId(add(draft).toString());
    QSignalSpy logged(&editor, &ExtEditorModel::logChanged);
    editor.dryRun("go");
    ASSERT_TRUE(answered(logged));
    ASSERT_FALSE(editor.log().isEmpty());
    EXPECT_EQ(editor.log().front(), "tov.flash(1)");
    EXPECT_TRUE(editor.log().back().startsWith("⚠︎ "));
}

// The press returns before the answer: the window goes on meanwhile, and a
// second press while the first runs is refused.
TEST_F(ExtEditor, ADryRunDoesNotWaitAndASecondPressIsRefused)
{
    // The log is still empty right after dryRun returns, while dryRunning is true. The "other"
    // press in the middle of the run is dropped, so the only answer is for "go".
    Draft draft(Target::tov);
    draft.script = "function go() { tov.flash('go'); }\nfunction other() { tov.flash('other'); }";
    ExtEditorModel editor;
    editor.setDraftId(add(draft).toString());
    QSignalSpy logged(&editor, &ExtEditorModel::logChanged);
    editor.dryRun("go");
    EXPECT_TRUE(editor.dryRunning());
    EXPECT_TRUE(editor.log().isEmpty());
    editor.dryRun("other");
    ASSERT_TRUE(answered(logged));
    EXPECT_FALSE(editor.dryRunning());
    EXPECT_EQ(editor.logTitle(), "試す: go()");
    EXPECT_EQ(editor.log(), (QStringList{"tov.flash(\"go\")"}));
    // The refused press ran nothing: the next answer is that of a new press.
    editor.dryRun("other");
    ASSERT_TRUE(answered(logged));
    EXPECT_EQ(editor.log(), (QStringList{"tov.flash(\"other\")"}));
}

// An answer for a draft the editor has left is not shown for the next one.
TEST_F(ExtEditor, AnAnswerForTheDraftLeftBehindIsDropped)
{
    // The first run is still going when the editor switches drafts, and the switch clears
    // dryRunning, so the second press is accepted.
    Draft first(Target::tov);
    first.script = "function go() { tov.flash('first'); }";
    Draft second(Target::tov);
    second.script = "function go() { tov.flash('second'); }";
    ExtEditorModel editor;
    editor.setDraftId(add(first).toString());
    QSignalSpy logged(&editor, &ExtEditorModel::logChanged);
    editor.dryRun("go");
    editor.setDraftId(add(second).toString());
    EXPECT_FALSE(editor.dryRunning());
    editor.dryRun("go");
    // The wait is on the log's content rather than on logChanged, so the check holds whatever the
    // dropped answer does to the signal. Only the second draft's call may appear.
    ASSERT_TRUE(waitFor([&] { return !editor.log().isEmpty(); }));
    EXPECT_EQ(editor.log(), (QStringList{"tov.flash(\"second\")"}));
}

// One target together with the labels its permission rows should show, in row order.
struct PermissionCase {
    Target target;
    QStringList labels;
};

// The fixture is parameterized for RowsFollowTheTarget, and the other tests below use it as a
// plain fixture.
class Permissions : public EditorTest, public testing::WithParamInterface<PermissionCase> {};

TEST_P(Permissions, RowsFollowTheTarget)
{
    PermissionsModel permissions;
    QAbstractItemModelTester tester(&permissions, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The model is bound after the tester is attached, so the tester checks the reset that the
    // bind causes.
    permissions.bind(add(Draft(GetParam().target)).toString());
    QStringList labels;
    for (int row = 0; row < permissions.rowCount(); ++row)
        labels << permissions.data(permissions.index(row), PermissionsModel::LabelRole).toString();
    EXPECT_EQ(labels, GetParam().labels);
}

// tov has four rows, glm three, snv two and zunt none. Each test instance is named by the target's
// raw text.
INSTANTIATE_TEST_SUITE_P(Targets, Permissions,
                         testing::Values(PermissionCase{Target::tov, {"通信先", "鍵", "声", "AI"}},
                                         PermissionCase{Target::glm, {"通信先", "鍵", "道具"}},
                                         PermissionCase{Target::snv, {"通信先", "鍵"}},
                                         PermissionCase{Target::zunt, {}}),
                         [](const testing::TestParamInfo<PermissionCase> &row) { return std::string(row.param.target.raw()); });

// An snv draft shows only its network and secrets rows. Its tools and speech are set directly on
// the draft, and editing the two rows must leave them unchanged.
TEST_F(Permissions, EditTheirFieldsAndKeepTheHiddenOnes)
{
    Draft draft(Target::snv);
    draft.tools = {"ffmpeg"};
    draft.speech = true;
    const QUuid id = add(draft);
    PermissionsModel permissions;
    permissions.bind(id.toString());
    // What the list fields write for the typed texts.
    permissions.setList(0, ListBinding::split("a.example, b.example"));
    permissions.setList(1, ListBinding::split("KEY、"));
    EXPECT_EQ(stored(id).network, (std::vector<std::string>{"a.example", "b.example"}));
    EXPECT_EQ(stored(id).secrets, (std::vector<std::string>{"KEY"}));
    EXPECT_EQ(permissions.data(permissions.index(0), PermissionsModel::ListRole).toStringList(),
              (QStringList{"a.example", "b.example"}));
    EXPECT_EQ(stored(id).tools, (std::vector<std::string>{"ffmpeg"}));
    EXPECT_TRUE(stored(id).speech);
    // Each setList writes the draft once, so two edits make two change notifications.
    EXPECT_EQ(changes, 2);
    // Row 5 does not exist and row 0 is a list rather than a toggle, so these calls write nothing
    // and the count stays 2.
    permissions.setList(5, {"x"});
    permissions.setOn(0, true);
    EXPECT_EQ(changes, 2);
}

// On a tov draft, rows 2 and 3 are toggles with hints that name the tov.say and tov.ask calls.
// Turning them on sets the draft's speech and ai fields.
TEST_F(Permissions, TovTogglesSetSpeechAndAi)
{
    const QUuid id = add(Draft(Target::tov));
    PermissionsModel permissions;
    permissions.bind(id.toString());
    EXPECT_EQ(permissions.data(permissions.index(2), PermissionsModel::HintRole), "読み上げ (tov.say)");
    EXPECT_EQ(permissions.data(permissions.index(3), PermissionsModel::HintRole), "端末の中 (tov.ask)");
    EXPECT_FALSE(permissions.data(permissions.index(2), PermissionsModel::IsListRole).toBool());
    permissions.setOn(2, true);
    permissions.setOn(3, true);
    EXPECT_TRUE(stored(id).speech);
    EXPECT_TRUE(stored(id).ai);
    EXPECT_TRUE(permissions.data(permissions.index(3), PermissionsModel::OnRole).toBool());
}

} // namespace
