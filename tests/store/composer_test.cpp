// The store's observed properties, list operations and status line.

#include "storefixture.h"

#include "model/draftjson.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Each call adds one to `count`; it is handed to connect() through std::ref so that the connection
// calls this object and the test reads the count kept here rather than in a copy.
struct Counter {
    int count = 0;
    void operator()() { ++count; }
};

// Builds a draft of `target` with a chosen `updated` moment and name, so the tests decide which
// draft is the newest; ties in `updated` are allowed and used below.
Draft draftAt(Target target, Moment updated, std::string name = "")
{
    Draft d(target);
    d.updated = updated;
    d.name = std::move(name);
    return d;
}

} // namespace

using ComposerList = StoreTest;
using ComposerStatus = StoreTest;

// Each setter emits its signal only when the stored value differs, so repeating a call with an
// equal value stays quiet.
TEST_F(ComposerList, NotifiesOnlyRealChanges)
{
    Composer &c = start();
    int drafts = 0, targets = 0, selections = 0, statuses = 0;
    QObject::connect(&c, &Composer::draftsChanged, [&] { ++drafts; });
    QObject::connect(&c, &Composer::targetChanged, [&](Target) { ++targets; });
    QObject::connect(&c, &Composer::selectedIDChanged, [&] { ++selections; });
    QObject::connect(&c, &Composer::statusChanged, [&] { ++statuses; });

    std::vector<Draft> list{draftAt(Target::shoe, 10), draftAt(Target::ring, 20)};
    c.setDrafts(list);
    c.setDrafts(list);
    EXPECT_EQ(drafts, 1);
    list[0].updated = 11; // re-stamping counts
    c.setDrafts(list);
    EXPECT_EQ(drafts, 2);

    // The store starts on shoe, so setting shoe again is no change; only the switch to glm counts,
    // and `targets` ends at 1.
    c.setTarget(Target::shoe);
    c.setTarget(Target::glm);
    c.setTarget(Target::glm);
    EXPECT_EQ(targets, 1);
    c.setSelectedID(list[0].id);
    c.setSelectedID(list[0].id);
    EXPECT_EQ(selections, 1);
    c.setStatus("x");
    c.setStatus("x");
    EXPECT_EQ(statuses, 1);

    std::vector<QUuid> changedOne;
    QObject::connect(&c, &Composer::draftChanged, [&](const QUuid &id) { changedOne.push_back(id); });
    // An updateDraft with a draft equal to the stored one changes nothing and emits nothing; only
    // the renamed draft below raises `drafts` to 3 and emits draftChanged once with its id.
    c.updateDraft(list[1]);
    EXPECT_EQ(drafts, 2);
    list[1].name = "edited";
    c.updateDraft(list[1]);
    EXPECT_EQ(drafts, 3);
    EXPECT_EQ(c.drafts()[1].name, "edited");
    EXPECT_EQ(changedOne, std::vector<QUuid>{list[1].id}); // names the draft; unchanged ones stay quiet
    c.setDrafts({});
    EXPECT_EQ(changedOne.size(), 1u); // a whole new list is no change of one draft
}

// forTarget keeps only drafts of the current target (shoe) and orders them by `updated`, newest
// first, keeping list order on ties: b(9), then a(5) before c(5) as listed, then d(1); the ring
// draft x drops out.
TEST_F(ComposerList, ForTargetIsNewestFirstAndStable)
{
    Composer &c = start();
    c.setDrafts({draftAt(Target::shoe, 5, "a"), draftAt(Target::ring, 50, "x"), draftAt(Target::shoe, 9, "b"),
                 draftAt(Target::shoe, 5, "c"), draftAt(Target::shoe, 1, "d")});
    std::vector<std::string> names;
    for (const Draft &d : c.forTarget())
        names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "d"}));
}

// The selected id stays set while the target differs, but selected() yields nullptr until the
// draft's target is the current one.
TEST_F(ComposerList, SelectedNeedsTheCurrentTarget)
{
    Composer &c = start();
    const Draft ring = draftAt(Target::ring, 1);
    c.setDrafts({ring});
    c.setSelectedID(ring.id);
    EXPECT_EQ(c.selected(), nullptr);
    c.setTarget(Target::ring);
    ASSERT_NE(c.selected(), nullptr);
    EXPECT_EQ(c.selected()->id, ring.id);
}

// With three drafts listed, two of them shoe drafts, the expected name of the new draft ends in 3;
// the new draft also gets blank shoe rules, becomes the selection and costs exactly one
// draftsChanged.
TEST_F(ComposerList, NewNamesUnnamedDraftsAfterTheCount)
{
    Composer &c = start();
    c.setDrafts({draftAt(Target::shoe, 1, "one"), draftAt(Target::ring, 1), draftAt(Target::shoe, 2, "two")});
    Counter changed;
    QObject::connect(&c, &Composer::draftsChanged, std::ref(changed));
    c.newDraft();
    ASSERT_EQ(c.drafts().size(), 4u);
    const Draft &added = c.drafts().back();
    EXPECT_EQ(added.name, "VoZivuz 3");
    EXPECT_EQ(added.rules2, Draft::blank(Target::shoe).rules2);
    EXPECT_EQ(c.selectedID(), added.id);
    EXPECT_EQ(changed.count, 1);

    // A name of only spaces is kept as given, not replaced by a numbered one, and the draft's own
    // target tov is replaced by the current target shoe.
    Draft blanks(Target::tov);
    blanks.name = "  ";
    c.newDraft(blanks);
    EXPECT_EQ(c.drafts().back().name, "  ");
    EXPECT_EQ(c.drafts().back().target, Target::shoe);

    // The list on disk is the list in memory.
    const auto onDisk = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->drafts, c.drafts());
}

// A given draft keeps its id, name and script; only its target moves to the current one, here snv.
TEST_F(ComposerList, NewMovesAGivenDraftToTheCurrentTarget)
{
    Composer &c = start();
    c.setTarget(Target::snv);
    Draft d = Draft::blank(Target::zunt);
    d.name = "プラグイン";
    c.newDraft(d);
    const Draft &added = c.drafts().back();
    EXPECT_EQ(added.id, d.id);
    EXPECT_EQ(added.target, Target::snv);
    EXPECT_EQ(added.name, "プラグイン");
    EXPECT_EQ(added.script, d.script);
}

// Deleting an id that is not listed removes nothing, yet still emits draftsChanged once and writes
// drafts.json; the selection is left alone.
TEST_F(ComposerList, DeleteOfAnUnknownIdStillSavesAndNotifies)
{
    Composer &c = start();
    const Draft kept = draftAt(Target::shoe, 1);
    c.setDrafts({kept});
    c.setSelectedID(kept.id);
    Counter changed;
    QObject::connect(&c, &Composer::draftsChanged, std::ref(changed));
    c.deleteDraft(QUuid::createUuid());
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(c.selectedID(), kept.id);
    EXPECT_TRUE(QFile::exists(path("drafts.json")));
}

// After the selected draft is deleted, the newest remaining draft of the current target is
// selected: newest (9) over old (1), while the ring draft (99) is newer but of another target.
TEST_F(ComposerList, DeletingTheSelectionSelectsTheNewestLeft)
{
    Composer &c = start();
    const Draft old = draftAt(Target::shoe, 1), newest = draftAt(Target::shoe, 9), other = draftAt(Target::ring, 99),
                gone = draftAt(Target::shoe, 5);
    c.setDrafts({old, newest, other, gone});
    c.setSelectedID(gone.id);
    c.deleteDraft(gone.id);
    EXPECT_EQ(c.drafts().size(), 3u);
    EXPECT_EQ(c.selectedID(), newest.id);
    c.deleteDraft(newest.id);
    c.deleteDraft(old.id);
    EXPECT_EQ(c.selectedID(), std::nullopt); // no shoe drafts left; the ring draft does not count
}

// The store's target is shoe, yet the copy stays a ring draft with a new id and a later `updated`;
// it becomes the selection even though forTarget() lists nothing.
TEST_F(ComposerList, DuplicateKeepsTheTargetOfTheOriginal)
{
    Composer &c = start();
    Draft ring = Draft::blank(Target::ring);
    ring.name = "指輪";
    ring.updated = 3;
    c.setDrafts({ring});
    c.duplicate(ring);
    ASSERT_EQ(c.drafts().size(), 2u);
    const Draft &copy = c.drafts().back();
    EXPECT_NE(copy.id, ring.id);
    EXPECT_EQ(copy.name, "指輪 のコピー");
    EXPECT_EQ(copy.target, Target::ring);
    EXPECT_GT(copy.updated, 3);
    EXPECT_EQ(copy.rules2, ring.rules2);
    EXPECT_EQ(c.selectedID(), copy.id);
    EXPECT_TRUE(c.forTarget().empty());
}

// With persistence off every change stays in memory: newDraft and duplicate make two drafts, the
// delete leaves one, and neither the folder nor the settings file gets written, even by an
// explicit save().
TEST_F(ComposerList, WithoutPersistNothingIsWritten)
{
    Composer &c = start();
    c.setPersist(false);
    c.setTarget(Target::glm);
    c.newDraft();
    c.duplicate(c.drafts().front());
    c.deleteDraft(c.drafts().front().id);
    c.save();
    EXPECT_EQ(c.drafts().size(), 1u);
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(places.settingsFile));
}

// The second start() builds a store over the same folder: it reads back the drafts and the last
// target, but not the selection.
TEST_F(ComposerList, SecondStartReadsWhatWasSaved)
{
    Composer &c = start();
    c.setTarget(Target::pomo);
    c.newDraft();
    c.setTarget(Target::tov);
    c.newDraft();
    const std::vector<Draft> saved = c.drafts();
    Composer &again = start();
    EXPECT_EQ(again.drafts(), saved);
    EXPECT_EQ(again.target(), Target::tov);
    EXPECT_EQ(again.selectedID(), std::nullopt);
    // Only the drafts file: the temporary file of the atomic write is gone.
    EXPECT_EQ(files(), QStringList{"drafts.json"});
}

// flash() replaces the busy status, sets done, clears busy and schedules one clear; the fixture's
// `later` keeps each delayed call as a delay and a callback, so the test fires it by hand.
TEST_F(ComposerStatus, AReportClearsAfterItsTime)
{
    Composer &c = start();
    c.setBusy(true);
    c.setStatus("書き出し中");
    c.flash("Orbels", true);
    EXPECT_EQ(c.status(), "Orbels");
    EXPECT_TRUE(c.done());
    EXPECT_FALSE(c.busy());
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].first, Composer::flashTime);
    later[0].second();
    EXPECT_EQ(c.status(), std::nullopt);
    EXPECT_FALSE(c.done());
}

// Each flash schedules its own clear even for repeated text; the first to fire removes the text,
// so the second report does not get its full time.
TEST_F(ComposerStatus, TheSameTextTwiceClearsWithTheFirstTimer)
{
    Composer &c = start();
    c.flash("確かめてから", false);
    c.flash("確かめてから", false);
    ASSERT_EQ(later.size(), 2u);
    later[0].second();
    EXPECT_EQ(c.status(), std::nullopt);
    later[1].second(); // finds nothing to clear
    EXPECT_EQ(c.status(), std::nullopt);
}

// A clear removes only the text it was scheduled for: the timer of "a" firing while "b" shows
// leaves "b", and done follows the last flash (false).
TEST_F(ComposerStatus, ALaterReportKeepsItsFullTime)
{
    Composer &c = start();
    c.flash("a", true);
    c.flash("b", false);
    later[0].second();
    EXPECT_EQ(c.status(), "b");
    EXPECT_FALSE(c.done());
    later[1].second();
    EXPECT_EQ(c.status(), std::nullopt);
}

// Runs a real event loop until statusChanged fires, with a 10-second single shot as a guard so a
// missing clear fails the test instead of hanging it.
TEST_F(ComposerStatus, RealTimerClearsTheReport)
{
    Composer c(places); // Qt timers
    c.flash("done", true);
    QEventLoop loop;
    QObject::connect(&c, &Composer::statusChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(c.status(), std::nullopt);
}
