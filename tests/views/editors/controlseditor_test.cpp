/*
 * Tests ControlsEditorModel, the list model that edits the controls of one draft held by the
 * fixture's store. Each test adds a draft and binds the model to its id, then edits through the
 * model and checks the stored draft, the roles reported per row and the signals emitted. The
 * fixture's changes count rises once per edit that alters the draft, so edits that alter nothing
 * must leave it unchanged. A QAbstractItemModelTester in fatal mode checks the model's consistency
 * on every change.
 */
#include "views/editors/controlseditormodel.h"
#include "views/editors/controlrules.h"
#include "views/components/listbinding.h"

#include "editorfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

class ControlsEditor : public EditorTest {
protected:
    // Adds a draft with the given controls and binds the editor to it, returning the id for
    // reading the stored draft back.
    QUuid extension(std::vector<Control> controls = {})
    {
        Draft draft(Target::tov);
        draft.controls = std::move(controls);
        const QUuid id = add(draft);
        editor->bind(id.toString());
        return id;
    }

    // Reads a row's role through the model's own data call, as a view would.
    QVariant role(int row, ControlsEditorModel::Role r) const { return editor->data(editor->index(row), r); }
    QString idOf(int row) const { return role(row, ControlsEditorModel::ControlIdRole).toString(); }

    void SetUp() override
    {
        EditorTest::SetUp();
        editor = std::make_unique<ControlsEditorModel>();
        // Declared after editor, so it is destroyed first and never watches a deleted model.
        tester = std::make_unique<QAbstractItemModelTester>(editor.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    std::unique_ptr<ControlsEditorModel> editor;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ControlsEditor, AnEmptyListHasNoRows)
{
    extension();
    EXPECT_EQ(editor->rowCount(), 0);
    EXPECT_EQ(editor->typeNames(), (QStringList{"ボタン", "スライダー", "スイッチ", "文字", "選ぶ"}));
}

TEST_F(ControlsEditor, AddingAndRenamingChangeTheDraftOnceEach)
{
    const QUuid id = extension();
    QSignalSpy inserted(editor.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(editor.get(), &QAbstractItemModel::modelReset);

    // Adding a button writes the draft once and inserts one row, with no reset.
    editor->add(0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(editor->rowCount(), 1);
    EXPECT_EQ(role(0, ControlsEditorModel::RunRole), "go1");
    EXPECT_TRUE(role(0, ControlsEditorModel::ShowsRunRole).toBool());

    QSignalSpy redrawn(editor.get(), &QAbstractItemModel::dataChanged);
    editor->setLabel(idOf(0), "始める");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(stored(id).controls.at(0).label, "始める");
    EXPECT_EQ(role(0, ControlsEditorModel::LabelRole), "始める");

    // Setting the same label again writes nothing.
    editor->setLabel(idOf(0), "始める");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(ControlsEditor, NumbersAreCountedNotMadeUnique)
{
    const QUuid id = extension();
    // Keys count the controls present: after two sliders, removing the first leaves v2, and the
    // next slider is numbered from a count of 1, so it is v2 as well.
    editor->add(1);
    editor->add(1);
    editor->remove(idOf(0));
    editor->add(1);
    const std::vector<Control> &controls = stored(id).controls;
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0].key, "v2");
    EXPECT_EQ(controls[1].key, "v2");
    EXPECT_EQ(controls[1].label, "値 2");
}

TEST_F(ControlsEditor, MovesSwapNeighboursAndDoNothingAtTheEnds)
{
    const QUuid id = extension();
    for (int type = 0; type < 3; ++type)
        editor->add(type);
    changes = 0;
    QSignalSpy moved(editor.get(), &QAbstractItemModel::rowsMoved);

    // Moves past either end change nothing.
    editor->move(idOf(0), -1);
    editor->move(idOf(2), +1);
    EXPECT_EQ(changes, 0);

    const QString first = idOf(0);
    editor->move(first, +1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(idOf(1), first);
    // The stored order follows the model, with the button now second and the slider first.
    EXPECT_EQ(stored(id).controls[1].id, QUuid(first));
    EXPECT_EQ(stored(id).controls[0].type, "slider");

    editor->move(first, -1);
    EXPECT_EQ(idOf(0), first);
    // An unknown id changes nothing, so the count stays at the two real moves.
    editor->move(QUuid::createUuid().toString(), 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsEditor, ChangingTheTypeKeepsEveryOtherField)
{
    const QUuid id = extension();
    editor->add(0);
    // Type index 1 is slider; the label, key, run name and value stay as the button had them,
    // while the shown lines switch to the range fields.
    editor->setType(idOf(0), 1);
    const Control &c = stored(id).controls.at(0);
    EXPECT_EQ(c.type, "slider");
    EXPECT_EQ(c.label, "動かす");
    EXPECT_EQ(c.key, "");
    EXPECT_EQ(c.run, "go1");
    EXPECT_EQ(c.value, 0);
    EXPECT_FALSE(role(0, ControlsEditorModel::ShowsRunRole).toBool());
    EXPECT_TRUE(role(0, ControlsEditorModel::ShowsRangeRole).toBool());
    EXPECT_EQ(role(0, ControlsEditorModel::MinTextRole), "0");
    EXPECT_EQ(role(0, ControlsEditorModel::MaxTextRole), "1");
    EXPECT_EQ(role(0, ControlsEditorModel::ValueTextRole), "0");

    changes = 0;
    // Indices outside the five types are ignored.
    editor->setType(idOf(0), 5);
    editor->setType(idOf(0), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(ControlsEditor, AnUnknownTypeShowsNoEntryAndTheKeyField)
{
    Control dial;
    dial.type = "dial";
    extension({dial});
    // A stored type outside the list keeps its name, reports index -1 and shows no optional lines.
    EXPECT_EQ(role(0, ControlsEditorModel::TypeIndexRole), -1);
    EXPECT_FALSE(role(0, ControlsEditorModel::ShowsRunRole).toBool());
    EXPECT_FALSE(role(0, ControlsEditorModel::ShowsRangeRole).toBool());
    EXPECT_FALSE(role(0, ControlsEditorModel::ShowsOptionsRole).toBool());
}

TEST_F(ControlsEditor, OptionsAreTypedAsAList)
{
    const QUuid id = extension();
    editor->add(4);
    // What the options field writes for the typed text, and shows for the stored list.
    editor->setOptions(idOf(0), ListBinding::split("A、B, C"));
    EXPECT_EQ(stored(id).controls.at(0).options, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ListBinding::join(role(0, ControlsEditorModel::OptionsRole).toStringList()), "A、B、C");
}

TEST_F(ControlsEditor, NumberFieldsRefuseWhatIsNoFiniteNumber)
{
    const QUuid id = extension();
    editor->add(1);
    using N = ControlsEditorModel::Number;
    const QLocale locale;
    // commitNumber returns the text the field should show afterwards, which is the locale's form
    // of the stored number.
    EXPECT_EQ(editor->commitNumber(idOf(0), N::max, locale.toString(2.5)), locale.toString(2.5));
    EXPECT_EQ(stored(id).controls.at(0).max, 2.5);
    changes = 0;
    for (const char *bad : {"inf", "nan", "1e999", "-1e999", "", "zwei"})
        EXPECT_EQ(editor->commitNumber(idOf(0), N::min, bad), "0") << bad;
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(stored(id).controls.at(0).min, 0);
    EXPECT_EQ(editor->commitNumber(idOf(0), N::value, "-3"), "-3");
    EXPECT_EQ(stored(id).controls.at(0).value, -3);
    // An unknown id yields empty text.
    EXPECT_EQ(editor->commitNumber(QUuid::createUuid().toString(), N::value, "1"), "");
}

TEST_F(ControlsEditor, FollowsChangesMadeElsewhere)
{
    const QUuid id = extension();
    editor->add(0);
    editor->add(3);
    Draft changed = stored(id);
    changed.controls[1].key = "name";
    changed.controls.push_back(ControlRules::added(ControlType::toggle, 2));
    QSignalSpy inserted(editor.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy redrawn(editor.get(), &QAbstractItemModel::dataChanged);
    // An update made elsewhere arrives as fine-grained signals, one inserted row and one changed
    // row, rather than a reset.
    store->updateDraft(changed);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(editor->controls(), changed.controls);

    changed.controls = {changed.controls[2], changed.controls[0]};
    // Reordering and dropping controls in the stored draft are followed too.
    store->updateDraft(changed);
    EXPECT_EQ(editor->controls(), changed.controls);

    remove(id);
    // Once the draft is removed the model is empty, and further adds write nothing.
    EXPECT_EQ(editor->rowCount(), 0);
    changes = 0;
    editor->add(0);
    EXPECT_EQ(changes, 0);
}

TEST_F(ControlsEditor, OddStoredNumbersAreShownAsTheyAre)
{
    Control big;
    big.type = "slider";
    big.min = std::numeric_limits<double>::lowest();
    big.max = 1e300;
    extension({big});
    // Extreme stored numbers are shown unclamped, in the locale's shortest form.
    EXPECT_EQ(role(0, ControlsEditorModel::MaxTextRole), QLocale().toString(1e300, 'g', QLocale::FloatingPointShortest));
}

} // namespace
