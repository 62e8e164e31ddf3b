#include "views/editors/ruleseditormodel.h"

#include "store/storefixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class RulesEditorModelTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Composer &composer = start();
        Draft d(Target::ring);
        d.name = "朝";
        d.devices = {"ring"};
        d.rules2 = {{1, 0, 0, 1, 49}, {12, 2, 0, 2, 1}, {12, 3, 0, 2, 1}};
        d.schedules = {Sched{"daily", 7, 30}, Sched{"every", 7, 0, 0, 45}, Sched{"daily", 21, 0}};
        composer.setTarget(Target::ring);
        composer.newDraft(d);
        id = composer.drafts().back().id;
        model.setComposer(&composer);
        model.setDraftId(id.toString());
    }

    const Draft &stored() const
    {
        for (const Draft &d : store->drafts())
            if (d.id == id)
                return d;
        throw std::runtime_error("draft gone");
    }

    QUuid id;
    RulesEditorModel model;
};

TEST_F(RulesEditorModelTest, ShowsTheDraftWithoutWritingIt)
{
    EXPECT_TRUE(model.exists());
    EXPECT_EQ(model.rulesTitle(), "決まり 3 / 24");
    EXPECT_EQ(model.schedulesTitle(), "予定 3 / 7");
    EXPECT_EQ(model.rules()->rowCount(), 3);
    EXPECT_EQ(model.schedules()->rowCount(), 3);
    const QModelIndex first = model.rules()->index(0);
    const int argKindRole = model.rules()->roleNames().key("argKind");
    EXPECT_EQ(first.data(argKindRole).toString(), "light");
}

TEST_F(RulesEditorModelTest, AnEditChangesTheDraftOnce)
{
    QSignalSpy changes(store.get(), &Composer::draftsChanged);
    QSignalSpy rowChanges(model.rules(), &QAbstractItemModel::dataChanged);
    model.setLightColour(0, 3);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(stored().rules2[0].arg, 113);
    EXPECT_EQ(rowChanges.count(), 1);
    // Choosing what is already stored writes nothing.
    model.setLightColour(0, 3);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(RulesEditorModelTest, EachArgumentEditReadsTheStoredByte)
{
    // A change that reached the store by another way, before the row was redrawn.
    Draft d = stored();
    d.rules2[0].arg = 113;
    store->updateDraft(d);
    model.setLightPattern(0, 0);
    EXPECT_EQ(stored().rules2[0].arg, 97);
}

TEST_F(RulesEditorModelTest, RemovingAScheduleRenumbersTheRulesInTheSameChange)
{
    QSignalSpy changes(store.get(), &Composer::draftsChanged);
    QSignalSpy removed(model.schedules(), &QAbstractItemModel::rowsRemoved);
    model.removeSchedule(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(stored().schedules.size(), 2u);
    EXPECT_EQ(stored().rules2[1].evArg, 0);
    EXPECT_EQ(stored().rules2[2].evArg, 2);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
}

TEST_F(RulesEditorModelTest, AddingAndRemovingRulesAnnouncesTheRows)
{
    QSignalSpy inserted(model.rules(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.rules(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model.rules(), &QAbstractItemModel::modelReset);
    model.addRule();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 3);
    EXPECT_EQ(stored().rules2.back(), (Rule2{1, 0, 0, 1, 49}));
    model.removeRule(0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.rules()->index(0).data(model.rules()->roleNames().key("number")).toInt(), 1);
}

TEST_F(RulesEditorModelTest, BadStoredValuesAreShownAndKept)
{
    Draft d = stored();
    d.rules2 = {{99, 9, 7, 42, 300}, {12, 9, 0, 2, 1}};
    d.schedules = {Sched{"weekly", -1, 99}};
    store->updateDraft(d);
    QSignalSpy changes(store.get(), &Composer::draftsChanged);
    const auto roles = model.rules()->roleNames();
    EXPECT_EQ(model.rules()->index(0).data(roles.key("condText")).toString(), "7");
    EXPECT_EQ(model.rules()->index(0).data(roles.key("arg")).toInt(), 300);
    EXPECT_FALSE(model.schedules()->index(0).data(model.schedules()->roleNames().key("daily")).toBool());
    model.setEvArg(5, 1);
    model.setKind(3, 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(stored().rules2, d.rules2);
}

TEST_F(RulesEditorModelTest, DeviceChipsSwitchDevices)
{
    model.toggleDevice("belt");
    EXPECT_EQ(stored().devices, (std::vector<std::string>{"ring", "belt"}));
    model.toggleDevice("ring");
    EXPECT_EQ(stored().devices, (std::vector<std::string>{"belt"}));
    // The belt cannot light: the first rule is outlined now.
    EXPECT_TRUE(model.rules()->index(0).data(model.rules()->roleNames().key("outlined")).toBool());
}

TEST_F(RulesEditorModelTest, AnotherDraftOrNoneShowsNothing)
{
    model.setDraftId(QUuid::createUuid().toString());
    EXPECT_FALSE(model.exists());
    EXPECT_EQ(model.rules()->rowCount(), 0);
    QSignalSpy changes(store.get(), &Composer::draftsChanged);
    model.addRule();
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
