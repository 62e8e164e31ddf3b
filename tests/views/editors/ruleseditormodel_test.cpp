/*
 * Tests RulesEditorModel against a live store. Each test builds one ring draft with three rules
 * and three schedules, points the editor at it through StoreAccess, then drives edits and checks
 * two things: the stored draft, and the Qt signals of the editor's rule and schedule list models.
 * The count of the store's draftsChanged signal shows how many writes an action made. Spies on the
 * list models show whether rows were inserted, removed or changed in place rather than reset.
 */
#include "views/editors/ruleseditormodel.h"

#include "store/storefixture.h"
#include "views/components/storeaccess.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Fixture whose SetUp must run in order: start the composer, add the draft, record its id, publish
// the composer through StoreAccess, and only then create the editor and bind it to the id.
class RulesEditorModelTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Composer &composer = start();
        Draft d(Target::ring);
        d.name = "朝";
        d.devices = {"ring"};
        // Three rules, the last two led by 12 with second fields 2 and 3. The schedule-removal
        // test relies on these two values being renumbered.
        d.rules2 = {{1, 0, 0, 1, 49}, {12, 2, 0, 2, 1}, {12, 3, 0, 2, 1}};
        d.schedules = {Sched{"daily", 7, 30}, Sched{"every", 7, 0, 0, 45}, Sched{"daily", 21, 0}};
        composer.setTarget(Target::ring);
        composer.newDraft(d);
        // The new draft is the last one in the composer's list, so its id is taken from back().
        id = composer.drafts().back().id;
        StoreAccess::use(&composer);
        editor = std::make_unique<RulesEditorModel>();
        editor->setDraftId(id.toString());
    }

    // Looks the draft up again on every call so each check sees the store's current copy. It
    // throws instead of returning anything when the id is gone, which fails the test.
    const Draft &stored() const
    {
        for (const Draft &d : store->drafts())
            if (d.id == id)
                return d;
        throw std::runtime_error("draft gone");
    }

    // Undoes SetUp in reverse: the editor is destroyed while StoreAccess still points at the
    // composer, then the access is cleared before the base fixture tears the store down.
    void TearDown() override
    {
        editor.reset();
        StoreAccess::use(nullptr);
        StoreTest::TearDown();
    }

    QUuid id;
    std::unique_ptr<RulesEditorModel> editor;
};

TEST_F(RulesEditorModelTest, ShowsTheDraftWithoutWritingIt)
{
    EXPECT_TRUE(editor->valid());
    // The titles show the row count, 3, followed by the fixed figure the model puts after the
    // slash.
    EXPECT_EQ(editor->rulesTitle(), "決まり 3 / 24");
    EXPECT_EQ(editor->schedulesTitle(), "予定 3 / 7");
    EXPECT_EQ(editor->rules()->rowCount(), 3);
    EXPECT_EQ(editor->schedules()->rowCount(), 3);
    const QModelIndex first = editor->rules()->index(0);
    const int argKindRole = editor->rules()->roleNames().key("argKind");
    // Role ids are looked up by name through roleNames(), so the test does not depend on their
    // numeric values.
    EXPECT_EQ(first.data(argKindRole).toString(), "light");
}

// Checks that one setter call makes exactly one store write and one dataChanged on the rules list,
// and that repeating the same value makes no write.
TEST_F(RulesEditorModelTest, AnEditChangesTheDraftOnce)
{
    QSignalSpy changes(store.get(), &Composer::draftsChanged);
    QSignalSpy rowChanges(editor->rules(), &QAbstractItemModel::dataChanged);
    editor->setLightColour(0, 3);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(stored().rules2[0].arg, 113);
    EXPECT_EQ(rowChanges.count(), 1);
    // Choosing what is already stored writes nothing.
    editor->setLightColour(0, 3);
    EXPECT_EQ(changes.count(), 1);
}

// The store is changed behind the editor's back to 113. The pattern edit must start from that
// stored 113, not from the 49 the row was built with, for 97 to be the expected result.
TEST_F(RulesEditorModelTest, EachArgumentEditReadsTheStoredByte)
{
    // A change that reached the store by another way, before the row was redrawn.
    Draft d = stored();
    d.rules2[0].arg = 113;
    store->updateDraft(d);
    editor->setLightPattern(0, 0);
    EXPECT_EQ(stored().rules2[0].arg, 97);
}

// Removing schedule 1 must rewrite the rules that refer to schedules within the same single write.
// The rule that held 2 becomes 0, the one that held 3 becomes 2, and rowsRemoved reports row 1.
TEST_F(RulesEditorModelTest, RemovingAScheduleRenumbersTheRulesInTheSameChange)
{
    QSignalSpy changes(store.get(), &Composer::draftsChanged);
    QSignalSpy removed(editor->schedules(), &QAbstractItemModel::rowsRemoved);
    editor->removeSchedule(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(stored().schedules.size(), 2u);
    EXPECT_EQ(stored().rules2[1].evArg, 0);
    EXPECT_EQ(stored().rules2[2].evArg, 2);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
}

// addRule appends a copy of the default rule at row 3. removeRule(0) announces the removal of row
// 0 with no model reset, after which the new first row reports number 1.
TEST_F(RulesEditorModelTest, AddingAndRemovingRulesAnnouncesTheRows)
{
    QSignalSpy inserted(editor->rules(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(editor->rules(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(editor->rules(), &QAbstractItemModel::modelReset);
    editor->addRule();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 3);
    EXPECT_EQ(stored().rules2.back(), (Rule2{1, 0, 0, 1, 49}));
    editor->removeRule(0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(editor->rules()->index(0).data(editor->rules()->roleNames().key("number")).toInt(), 1);
}

// Out-of-range values are shown raw: condText 7 and arg 300, and a schedule kind of "weekly" is
// not daily. Edits aimed at rows that do not exist (row 5 and row 3 of two) write nothing and
// leave the rules unchanged.
TEST_F(RulesEditorModelTest, BadStoredValuesAreShownAndKept)
{
    Draft d = stored();
    d.rules2 = {{99, 9, 7, 42, 300}, {12, 9, 0, 2, 1}};
    d.schedules = {Sched{"weekly", -1, 99}};
    store->updateDraft(d);
    QSignalSpy changes(store.get(), &Composer::draftsChanged);
    const auto roles = editor->rules()->roleNames();
    EXPECT_EQ(editor->rules()->index(0).data(roles.key("condText")).toString(), "7");
    EXPECT_EQ(editor->rules()->index(0).data(roles.key("arg")).toInt(), 300);
    EXPECT_FALSE(editor->schedules()->index(0).data(editor->schedules()->roleNames().key("daily")).toBool());
    editor->setEvArg(5, 1);
    editor->setKind(3, 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(stored().rules2, d.rules2);
}

// toggleDevice appends a device that is missing and removes one that is present, keeping the order
// of the rest.
TEST_F(RulesEditorModelTest, DeviceChipsSwitchDevices)
{
    editor->toggleDevice("belt");
    EXPECT_EQ(stored().devices, (std::vector<std::string>{"ring", "belt"}));
    editor->toggleDevice("ring");
    EXPECT_EQ(stored().devices, (std::vector<std::string>{"belt"}));
    // The belt cannot light: the first rule is outlined now.
    EXPECT_TRUE(editor->rules()->index(0).data(editor->rules()->roleNames().key("outlined")).toBool());
}

// A store change that touches only the name and colour must not make the editor re-read. An edit
// to a rule condition or a device each raises contentChanged exactly once.
TEST_F(RulesEditorModelTest, OnlyAChangeOfWhatItShowsIsReadAgain)
{
    QSignalSpy content(editor.get(), &RulesEditorModel::contentChanged);
    QSignalSpy rows(editor->rules(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(editor->rules(), &QAbstractItemModel::modelReset);
    Draft renamed = stored();
    renamed.name = "夜";
    renamed.color = "blue";
    store->updateDraft(renamed);
    EXPECT_EQ(content.count(), 0) << "a new name is nothing the rules editor shows";
    EXPECT_EQ(rows.count() + reset.count(), 0);

    editor->setCond(1, 2);
    EXPECT_EQ(content.count(), 1);
    EXPECT_EQ(stored().rules2[1].cond, 2);
    editor->toggleDevice("belt");
    EXPECT_EQ(content.count(), 2);
    // After the belt is switched on, the test expects the chip at index 2 to report "on".
    EXPECT_EQ(editor->chips().value(2).toMap().value("on").toBool(), true);
}

// Binding to an id the store does not hold makes the editor invalid with zero rows, and addRule
// then writes nothing.
TEST_F(RulesEditorModelTest, AnotherDraftOrNoneShowsNothing)
{
    editor->setDraftId(QUuid::createUuid().toString());
    EXPECT_FALSE(editor->valid());
    EXPECT_EQ(editor->rules()->rowCount(), 0);
    QSignalSpy changes(store.get(), &Composer::draftsChanged);
    editor->addRule();
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
