// The main window's rules over the store, without a display: selection,
// edit stamp, saving, the draft list's rows, the new-draft menu and
// the action bar.

#include "app/window/actionbarmodel.h"
#include "app/window/draftlistmodel.h"
#include "app/window/newmenumodel.h"
#include "app/window/rootmodel.h"
#include "model/templates.h"
#include "store/bundleservice.h"
#include "views/components/storeaccess.h"

#include "../components/fakeclock.h"
#include "../store/storefixture.h"
#include "../store/waitfor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QFile>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a blank draft with a chosen name and update moment, so a test fixes the list's order
// through `updated`: the list tests below expect a higher value to put a row higher.
Draft named(Target target, const std::string &name, Moment updated)
{
    Draft d = Draft::blank(target);
    d.name = name;
    d.updated = updated;
    return d;
}

// Reduces menu entries to their titles, in order, so a whole menu compares against one vector of
// strings.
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
    // The RootModel is made before the selections below, since the stamping and selection rules
    // checked here are expected to act while it exists.
    RootModel root(c);
    c.setSelectedID(a.id); // from the empty state: no stamp
    EXPECT_EQ(c.drafts()[0].updated, 10);

    Draft edited = c.drafts()[0];
    edited.name = "a2";
    c.updateDraft(edited);
    const Moment stamped = c.drafts()[0].updated;
    // A stamp is the current moment, so any value above 1000 tells it apart from the seeded 10 and
    // 20.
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
    // With nothing selected, shown() is expected to pick the newest draft of the current target;
    // s1 is the only shoe draft here.
    root.shown();
    EXPECT_EQ(c.selectedID(), s1.id);
    // Turning to ring picks r2 over r1 because its updated 30 beats 10.
    c.setTarget(Target::ring);
    EXPECT_EQ(c.selectedID(), r2.id);
    EXPECT_EQ(c.drafts()[2].updated, 30); // selected by the turn: not stamped
    c.setTarget(Target::glm);
    // glm has no drafts, so the selection empties instead of keeping a ring draft.
    EXPECT_FALSE(c.selectedID());
    c.setSelectedID(r1.id); // a selection of the new target made before the turn stays
    c.setTarget(Target::ring);
    EXPECT_EQ(c.selectedID(), r1.id);
}

TEST_F(WindowRules, EveryChangeStartsItsSaveAtOnceOnTheWriterThread)
{
    Composer &c = start();
    c.setDrafts({named(Target::shoe, "a", 10)});
    {
        // While the DraftSaver lives, the store saves on its writer thread; its end puts the store
        // back to saving at once, as checked after the block.
        DraftSaver saver(c);
        EXPECT_EQ(c.saving(), Composer::Saving::onWriterThread);
        saver.request();
        // No timer to wait for: the write is under way, and its report comes by the event loop.
        ASSERT_TRUE(waitFor([&] { return contents("drafts.json").contains("\"a\""); }));

        Draft d = c.drafts()[0];
        d.name = "b";
        c.updateDraft(d);
        saver.request();
        // flush() waits for the pending write, so the file can be read right after without
        // waitFor.
        saver.flush();
        EXPECT_TRUE(contents("drafts.json").contains("\"b\""));

        // The list operations save by themselves, through the same writer.
        c.newDraft();
        saver.flush();
        EXPECT_TRUE(contents("drafts.json").contains("VoZivuz 2"));
        d.name = "c";
        c.updateDraft(d);
        saver.request();
    } // going away waits for the write and saves at once again, as headless users need
    EXPECT_EQ(c.saving(), Composer::Saving::atOnce);
    EXPECT_TRUE(contents("drafts.json").contains("\"c\""));
    // With the saver gone, a delete writes the file before it returns, so no wait is needed.
    c.deleteDraft(c.drafts()[0].id);
    EXPECT_FALSE(contents("drafts.json").contains("\"c\""));
}

TEST_F(WindowRules, ListRowsKeepIdentityAndMoveOnAStamp)
{
    Composer &c = start();
    Draft a = named(Target::shoe, "a", 10), b = named(Target::shoe, "b", 20), r = named(Target::ring, "r", 5);
    c.setDrafts({a, b, r});
    DraftListModel list(c);
    // Only drafts of the current target get rows, newest first: b (20) above a (10), while r is a
    // ring draft.
    EXPECT_EQ(list.ids(), (std::vector<QUuid>{b.id, a.id}));
    int resets = 0, moves = 0;
    QObject::connect(&list, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&list, &QAbstractItemModel::rowsMoved, [&] { ++moves; });
    Draft stamped = c.drafts()[0];
    stamped.updated = 30;
    // Raising a to 30 moves its row to the top with a single rowsMoved and no reset, so views keep
    // their items.
    c.updateDraft(stamped);
    EXPECT_EQ(list.ids(), (std::vector<QUuid>{a.id, b.id}));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(resets, 0);
    list.remove(a.id.toString());
    list.remove(a.id.toString()); // already gone: nothing
    EXPECT_EQ(list.ids(), std::vector<QUuid>{b.id});
}

//! What a list model told its views, one line per signal: "remove 1-1",
//! "insert 0-0", "reset", "data 0-2".
class RowSignals {
public:
    explicit RowSignals(QAbstractItemModel &model)
    {
        // The range factory makes one handler per tag, each logging the first and last row of its
        // signal.
        const auto range = [this](const char *what) {
            return [this, what](const QModelIndex &, int first, int last) {
                log.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
            };
        };
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, range("remove"));
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, range("insert"));
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, [this] { log.push_back("move"); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { log.push_back("reset"); });
        // dataChanged logs the rows of its top-left and bottom-right indexes; after each change
        // the list is expected to report every row, such as 0-2 for three rows.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this](const QModelIndex &a, const QModelIndex &b) {
            log.push_back("data " + std::to_string(a.row()) + "-" + std::to_string(b.row()));
        });
    }
    //! The lines so far, cleared.
    std::vector<std::string> take() { return std::exchange(log, {}); }

private:
    std::vector<std::string> log;
};

TEST_F(WindowRules, ListRowsOfAddedAndDeletedDraftsComeAndGoAlone)
{
    using V = std::vector<std::string>;
    Composer &c = start();
    Draft a = named(Target::shoe, "a", 40), b = named(Target::shoe, "b", 30), d = named(Target::shoe, "d", 20),
          e = named(Target::shoe, "e", 10), r = named(Target::ring, "r", 50);
    c.setDrafts({a, b, r, d, e});
    DraftListModel list(c);
    RowSignals told(list);
    // Rows are newest first: a 40, b 30, d 20, e 10, with the ring draft r left out.
    ASSERT_EQ(list.ids(), (std::vector<QUuid>{a.id, b.id, d.id, e.id}));

    list.remove(b.id.toString()); // the context menu's delete, and a swipe's
    // Removing b at row 1 gives one remove, then one data change over the three rows left.
    EXPECT_EQ(told.take(), (V{"remove 1-1", "data 0-2"}));
    EXPECT_EQ(list.ids(), (std::vector<QUuid>{a.id, d.id, e.id}));
    EXPECT_EQ(list.data(list.index(1), DraftListModel::NameRole).toString(), "d") << "rows still find their drafts";

    c.deleteDraft(r.id); // another target's draft: no row goes
    EXPECT_EQ(told.take(), (V{"data 0-2"}));

    list.duplicate(d.id.toString()); // the copy is the newest: it comes at the top
    EXPECT_EQ(told.take(), (V{"insert 0-0", "data 0-3"}));
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.data(list.index(0), DraftListModel::NameRole).toString(), "d のコピー");

    Draft f = named(Target::shoe, "f", 15), g = named(Target::shoe, "g", 5);
    std::vector<Draft> more = c.drafts(); // two apart, in one change
    more.push_back(f);
    more.push_back(g);
    c.setDrafts(more);
    // After the copy the rows are copy, a 40, d 20, e 10; f (15) lands between d and e at row 3,
    // and g (5) at the end, row 5.
    EXPECT_EQ(told.take(), (V{"insert 3-3", "insert 5-5", "data 0-5"}));
    more.erase(more.begin()); // a
    more.pop_back();          // g
    c.setDrafts(more);
    // The removals are expected bottom first, g at 5 before a at 1, so the first does not shift
    // the row of the second; four rows remain: copy, d, f, e.
    EXPECT_EQ(told.take(), (V{"remove 5-5", "remove 1-1", "data 0-3"}));

    // A change of order among the rows is expected to reset the model instead of moving rows.
    more.back().updated = more[2].updated + 1; // f overtakes the copy: the rows' order changes
    c.setDrafts(more);
    EXPECT_EQ(told.take(), (V{"reset"}));
    EXPECT_EQ(list.data(list.index(0), DraftListModel::NameRole).toString(), "f");
    more.back().name = "f2"; // the same rows with other values
    c.setDrafts(more);
    EXPECT_EQ(told.take(), (V{"data 0-3"}));
    EXPECT_EQ(list.data(list.index(0), DraftListModel::NameRole).toString(), "f2");

    // r was deleted above, so the ring list is empty, reached through a reset.
    c.setTarget(Target::ring);
    EXPECT_EQ(told.take(), (V{"reset"}));
    EXPECT_EQ(list.count(), 0);
    c.setDrafts({});
    EXPECT_EQ(told.take(), V{}) << "nothing to tell an empty list";
}

TEST(NewMenu, EntriesFollowTheTarget)
{
    using V = std::vector<std::string>;
    // The JSON import is the last entry for zunt, tov and glm, but shoe has it second among its
    // twelve.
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
    // Picks entry 2 of the menu for the store's current target twice; each pick must get a fresh
    // id, so deleting one leaves the other.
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
    // With both flags set, glm shows 外す and 入れ直す in place of 入れる, and gains a Store button.
    EXPECT_EQ(titles(ActionBarModel::buttonsFor(Draft(Target::glm), true, true)),
              (V{"外す", "入れ直す", "書き出す", "Store に出す", "開く"}));
    Draft d(Target::snv);
    d.name = "名";
    // The test expects ベータ on a new snv draft and its absence once its beta flag is cleared.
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
    // The press is expected only to prepare the publish message; cancelPublish forgets it, so the
    // confirm after it starts nothing and the store is not busy.
    bar.press("publish");
    EXPECT_EQ(bar.publishMessage(), "g · Glimmarel · ベータ");
    bar.cancelPublish();
    bar.confirmPublish();
    EXPECT_FALSE(c.busy());
}

TEST_F(WindowRules, ListKnowsTheRowOfTheSelectedDraft)
{
    Composer &c = start();
    Draft a = named(Target::shoe, "a", 30), b = named(Target::shoe, "b", 20), r = named(Target::ring, "r", 40);
    c.setDrafts({a, b, r});
    DraftListModel list(c);
    int told = 0;
    QObject::connect(&list, &DraftListModel::selectedRowChanged, [&] { ++told; });
    // No draft is selected, so there is no row.
    EXPECT_EQ(list.selectedRow(), -1);
    c.setSelectedID(b.id);
    EXPECT_EQ(list.selectedRow(), 1);
    Draft stamped = c.drafts()[1];
    stamped.updated = 50; // an edit moves it to the top
    c.updateDraft(stamped);
    EXPECT_EQ(list.selectedRow(), 0);
    c.deleteDraft(a.id); // a row below it goes: its row stays
    EXPECT_EQ(list.selectedRow(), 0);
    c.setSelectedID(r.id); // another target's draft has no row here
    EXPECT_EQ(list.selectedRow(), -1);
    c.setTarget(Target::ring);
    EXPECT_EQ(list.selectedRow(), 0);
    // The row went -1 to 1, 1 to 0, 0 to -1 and -1 to 0; the delete kept the row at 0 and must not
    // notify.
    EXPECT_EQ(told, 4) << "one notice per change of the row";
}

TEST_F(WindowRules, TheInstalledMarkFollowsInstallAndUninstall)
{
    Composer &c = start();
    Draft voice = Templates::voiceTalk();
    c.setTarget(Target::tov);
    c.setDrafts({voice});
    DraftListModel list(c);
    // The one draft is row 0, so its mark is read there.
    const auto installed = [&] { return list.data(list.index(0), DraftListModel::InstalledRole).toBool(); };
    int marksTold = 0;
    QObject::connect(&list, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                         // Counts only dataChanged signals naming InstalledRole; the bool adds 0
                         // or 1.
                         marksTold += roles.contains(DraftListModel::InstalledRole);
                     });
    EXPECT_FALSE(installed());
    c.bundle().install(voice);
    ASSERT_TRUE(c.bundle().isInstalled(voice)) << c.status().value_or("");
    EXPECT_TRUE(installed());
    EXPECT_GE(marksTold, 1) << "the row is told at once";
    const int before = marksTold;
    c.bundle().uninstall(voice);
    EXPECT_FALSE(installed());
    EXPECT_GT(marksTold, before);
}

// A press after which the buttons changed turns the next press, within a
// double click's time, into nothing; a press that changed nothing does not.
TEST_F(WindowRules, APressOnAButtonThatJustTookThePlaceOfAnotherDoesNothing)
{
    Composer &c = start();
    Draft voice = Templates::voiceTalk();
    c.setTarget(Target::tov);
    c.setDrafts({voice});
    c.setSelectedID(voice.id);
    FakeClock clock;
    // The bar is expected to take its clock from GestureClock when made, so setting the fake one
    // only around the construction still lets the test move the bar's time.
    GestureClock::use(&clock);
    ActionBarModel bar(c);
    GestureClock::use(nullptr);
    // The steps below are halves and wholes of the platform's double-click interval, so the test
    // holds whatever that interval is.
    const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();

    bar.press("install");
    ASSERT_TRUE(c.bundle().isInstalled(voice)) << c.status().value_or("");
    clock.advance(doubleClick / 2);
    bar.press("uninstall"); // the second click, on 外す where 入れる stood
    EXPECT_TRUE(c.bundle().isInstalled(voice));
    // A full interval later the guard from the install has passed.
    clock.advance(doubleClick);
    bar.press("install"); // 入れ直す: the buttons stay as they are
    clock.advance(doubleClick / 2);
    // This press comes within half an interval, but the press before it changed no buttons, so it
    // is expected to run and report.
    bar.press("install");
    EXPECT_EQ(c.status().value_or(""), "Tovarine に入れました");
    clock.advance(doubleClick);
    // Well past the interval, uninstall runs.
    bar.press("uninstall");
    EXPECT_FALSE(c.bundle().isInstalled(voice));
}

TEST(DraftList, DatesAreTheAbbreviatedJapaneseDateAndShortTime)
{
    // TZ is forced to UTC so the formatted times do not depend on the machine's zone; tzset makes
    // the C library read it again, and the old value, or its absence, is put back after.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    // 2026-01-05 09:41:30 and 2026-11-25 23:05:59 UTC.
    EXPECT_EQ(DraftListModel::dateText(1767606090 - unixSecondsAt2001), "2026年1月5日 9:41");
    EXPECT_EQ(DraftListModel::dateText(1795647959 - unixSecondsAt2001), "2026年11月25日 23:05");
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}
