// The main window's rules over the store, without a display: selection,
// edit stamp, coalesced saving, the draft list's rows, the new-draft menu and
// the action bar.

#include "app/window/actionbarmodel.h"
#include "app/window/draftlistmodel.h"
#include "app/window/newmenumodel.h"
#include "app/window/rootmodel.h"
#include "views/components/storeaccess.h"

#include "../store/storefixture.h"
#include "../store/waitfor.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaMethod>

namespace {

Draft named(Target target, const std::string &name, Moment updated)
{
    Draft d = Draft::blank(target);
    d.name = name;
    d.updated = updated;
    return d;
}

std::vector<std::string> titles(const std::vector<NewMenuModel::Entry> &entries)
{
    std::vector<std::string> list;
    for (const auto &e : entries)
        list.push_back(e.title);
    return list;
}

std::vector<std::string> titles(const std::vector<ActionBarModel::Button> &buttons)
{
    std::vector<std::string> list;
    for (const auto &b : buttons)
        list.push_back(b.title);
    return list;
}

} // namespace

using WindowRules = StoreTest;

TEST_F(WindowRules, EditStampsOnceAndNotFromTheEmptyState)
{
    Composer &c = start();
    Draft a = named(Target::shoe, "a", 10), b = named(Target::shoe, "b", 20);
    c.setDrafts({a, b});
    RootModel root(c);
    c.setSelectedID(a.id); // from the empty state: no stamp
    EXPECT_EQ(c.drafts()[0].updated, 10);

    Draft edited = c.drafts()[0];
    edited.name = "a2";
    c.updateDraft(edited);
    const Moment stamped = c.drafts()[0].updated;
    EXPECT_GT(stamped, 1000);
    c.updateDraft(c.drafts()[0]); // no change, no stamp
    EXPECT_EQ(c.drafts()[0].updated, stamped);

    c.setSelectedID(b.id); // another draft shown without the empty state between: stamped
    EXPECT_GT(c.drafts()[1].updated, 1000);
}

TEST_F(WindowRules, TargetChangeSelectsTheNewestAndKeepsAFittingSelection)
{
    Composer &c = start();
    Draft s1 = named(Target::shoe, "s1", 10), r1 = named(Target::ring, "r1", 10), r2 = named(Target::ring, "r2", 30);
    c.setDrafts({s1, r1, r2});
    RootModel root(c);
    root.shown();
    EXPECT_EQ(c.selectedID(), s1.id);
    c.setTarget(Target::ring);
    EXPECT_EQ(c.selectedID(), r2.id);
    EXPECT_EQ(c.drafts()[2].updated, 30); // selected by the turn: not stamped
    c.setTarget(Target::glm);
    EXPECT_FALSE(c.selectedID());
    c.setSelectedID(r1.id); // a selection of the new target made before the turn stays
    c.setTarget(Target::ring);
    EXPECT_EQ(c.selectedID(), r1.id);
}

TEST_F(WindowRules, SavingIsCoalescedAndFlushed)
{
    Composer &c = start();
    c.setDrafts({named(Target::shoe, "a", 10)});
    {
        DraftSaver saver(c, std::chrono::milliseconds(50));
        for (int i = 0; i < 5; ++i)
            saver.request();
        EXPECT_TRUE(saver.pending());
        EXPECT_TRUE(contents("drafts.json").isEmpty());
        EXPECT_TRUE(waitFor([&] { return !saver.pending(); }, 2000));
        EXPECT_TRUE(contents("drafts.json").contains("\"a\""));

        Draft d = c.drafts()[0];
        d.name = "b";
        c.updateDraft(d);
        saver.request();
    } // going away flushes
    EXPECT_TRUE(contents("drafts.json").contains("\"b\""));
}

TEST_F(WindowRules, ListOperationsSaveThroughTheSaverWhileItLives)
{
    Composer &c = start();
    c.setTarget(Target::ring);
    {
        DraftSaver saver(c, std::chrono::milliseconds(50));
        c.newDraft();
        EXPECT_TRUE(saver.pending()) << "the new draft waits for the coalesced save";
        EXPECT_TRUE(contents("drafts.json").isEmpty());
        ASSERT_TRUE(waitFor([&] { return !saver.pending(); }, 2000));
        EXPECT_TRUE(contents("drafts.json").contains("ZiZuva 1"));

        c.duplicate(c.drafts()[0]);
        EXPECT_TRUE(saver.pending());
        EXPECT_FALSE(contents("drafts.json").contains("のコピー"));
        saver.flush();
        EXPECT_TRUE(contents("drafts.json").contains("ZiZuva 1 のコピー"));

        c.deleteDraft(c.drafts()[0].id);
        EXPECT_TRUE(saver.pending());
    } // going away writes the deletion
    EXPECT_FALSE(contents("drafts.json").contains("\"ZiZuva 1\""));
    EXPECT_TRUE(contents("drafts.json").contains("のコピー"));

    // With the saver gone the store saves at once again, as headless users need.
    c.newDraft();
    EXPECT_TRUE(contents("drafts.json").contains("ZiZuva 2"));
}

TEST_F(WindowRules, FromTheQuitOnEveryChangeIsSavedAtOnce)
{
    Composer &c = start();
    DraftSaver saver(c, std::chrono::milliseconds(60000));
    c.newDraft();
    EXPECT_TRUE(saver.pending());
    // What QCoreApplication::exec() sends as the application ends.
    ASSERT_TRUE(QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance()));
    EXPECT_FALSE(saver.pending());
    EXPECT_TRUE(contents("drafts.json").contains("VoZivuz 1"));
    // A change that lands as the application ends (a late import) has no timer left to wait for.
    c.newDraft();
    EXPECT_FALSE(saver.pending());
    EXPECT_TRUE(contents("drafts.json").contains("VoZivuz 2"));
}

TEST_F(WindowRules, ListRowsKeepIdentityAndMoveOnAStamp)
{
    Composer &c = start();
    Draft a = named(Target::shoe, "a", 10), b = named(Target::shoe, "b", 20), r = named(Target::ring, "r", 5);
    c.setDrafts({a, b, r});
    DraftListModel list(c);
    EXPECT_EQ(list.ids(), (std::vector<QUuid>{b.id, a.id}));
    int resets = 0, moves = 0;
    QObject::connect(&list, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&list, &QAbstractItemModel::rowsMoved, [&] { ++moves; });
    Draft stamped = c.drafts()[0];
    stamped.updated = 30;
    c.updateDraft(stamped);
    EXPECT_EQ(list.ids(), (std::vector<QUuid>{a.id, b.id}));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(resets, 0);
    list.remove(a.id.toString());
    list.remove(a.id.toString()); // already gone: nothing
    EXPECT_EQ(list.ids(), std::vector<QUuid>{b.id});
}

TEST(NewMenu, EntriesFollowTheTarget)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(titles(NewMenuModel::entriesFor(Target::zunt)), (V{"空", "構成 (JSON) を読む…"}));
    EXPECT_EQ(titles(NewMenuModel::entriesFor(Target::tov)), (V{"空", "声で話す", "読み込む…", "構成 (JSON) を読む…"}));
    EXPECT_EQ(titles(NewMenuModel::entriesFor(Target::glm)), (V{"空", "読み込む…", "構成 (JSON) を読む…"}));
    const auto shoe = titles(NewMenuModel::entriesFor(Target::shoe));
    ASSERT_EQ(shoe.size(), 12u);
    EXPECT_EQ(shoe[1], "構成 (JSON) を読む…");
    EXPECT_EQ(titles(NewMenuModel::entriesFor(Target::pomo)).size(), 5u);
}

TEST_F(WindowRules, ATemplatePickedTwiceGivesTwoIds)
{
    Composer &c = start();
    NewMenuModel menu(c);
    menu.pick(2);
    menu.pick(2);
    ASSERT_EQ(c.drafts().size(), 2u);
    EXPECT_NE(c.drafts()[0].id, c.drafts()[1].id);
    c.deleteDraft(c.drafts()[0].id);
    EXPECT_EQ(c.drafts().size(), 1u);
}

TEST(ActionBar, ButtonsPerTarget)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(titles(ActionBarModel::buttonsFor(Draft(Target::pomo), false, true)), V{"Orbels で入れる"});
    EXPECT_EQ(titles(ActionBarModel::buttonsFor(Draft(Target::zunt), false, true)), (V{"Zuntrak に入れる", "開く"}));
    EXPECT_EQ(titles(ActionBarModel::buttonsFor(Draft(Target::glm), false, false)), (V{"入れる", "書き出す", "開く"}));
    EXPECT_EQ(titles(ActionBarModel::buttonsFor(Draft(Target::glm), true, true)),
              (V{"外す", "入れ直す", "書き出す", "Store に出す", "開く"}));
    Draft d(Target::snv);
    d.name = "名";
    EXPECT_EQ(ActionBarModel::publishText(d), "名 · Sonavel · ベータ");
    d.beta = false;
    EXPECT_EQ(ActionBarModel::publishText(d), "名 · Sonavel");
}

TEST_F(WindowRules, PublishNeedsAPressAndCancelForgetsIt)
{
    Composer &c = start();
    ActionBarModel bar(c);
    bar.confirmPublish(); // nothing pressed: nothing happens, no crash
    c.setTarget(Target::glm);
    Draft d = named(Target::glm, "g", 10);
    c.setDrafts({d});
    c.setSelectedID(d.id);
    bar.press("publish");
    EXPECT_EQ(bar.publishMessage(), "g · Glimmarel · ベータ");
    bar.cancelPublish();
    bar.confirmPublish();
    EXPECT_FALSE(c.busy());
}
