// Saving on the writer thread, failed saves told for as long as they fail,
// no write outside the store's folder through a link, nothing written that
// cannot be read back, an unreadable file copied aside once, another
// program's drafts file never overwritten unseen, and a folder swapped for a
// link never written through.

#include "filepermissions.h"
#include "storefixture.h"
#include "waitfor.h"

#include "model/draftjson.h"
#include "store/draftsize.h"
#include "support/safefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaMethod>
#include <QRegularExpression>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

QByteArray local(const QString &path) { return QFile::encodeName(path); }

//! A regular file's bytes; nothing for a FIFO or a folder (which a plain read would block on or fail).
std::optional<std::string> onDisk(const QString &path) { return SafeFile::read(local(path).toStdString()); }

Draft named(Target target, const std::string &name)
{
    Draft d = Draft::blank(target);
    d.name = name;
    return d;
}

//! A draft whose text in the drafts file takes `bytes` (its script fills it up).
Draft ofSize(std::size_t bytes, const std::string &name = "大きい")
{
    Draft d = named(Target::tov, name);
    d.script.clear();
    d.script.assign(bytes - DraftSize::of(d), 'x');
    return d;
}

std::vector<std::string> namesOf(const DraftSnapshot &drafts)
{
    std::vector<std::string> names;
    for (const Draft &d : drafts)
        names.push_back(d.name);
    return names;
}

QStringList copiesNamed(const QStringList &names, const QString &prefix)
{
    return names.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)
                                           + QStringLiteral("[0-9]+\\.json$")));
}

const std::size_t MiB = 1024 * 1024;

//! Drafts of a MiB each (the last one smaller) whose file takes `fileBytes`:
//! a large file whose single drafts stay quick to change.
std::vector<Draft> filling(std::size_t fileBytes)
{
    std::vector<Draft> drafts;
    std::size_t left = fileBytes - 2;
    while (left > 0) {
        std::size_t piece = std::min(left, MiB);
        if (left > piece && left - piece < 8192)
            piece = left - 8192; // the last draft needs room for more than its own fields
        drafts.push_back(ofSize(drafts.empty() ? piece : piece - 1, "埋め " + std::to_string(drafts.size())));
        left -= piece;
    }
    return drafts;
}

using ComposerSaving = StoreTest;

TEST_F(ComposerSaving, OnTheWriterThreadAChangeIsOnDiskWhenItsSaveReports)
{
    Composer &c = start();
    c.setSaving(Composer::Saving::onWriterThread);
    c.newDraft(named(Target::shoe, "一つ目"));
    bool saved = false;
    std::optional<std::string> problem = "not yet";
    c.whenSaved([&](const std::optional<std::string> &p) {
        saved = true;
        problem = p;
    });
    EXPECT_FALSE(saved) << "the report comes back through the event loop";
    ASSERT_TRUE(waitFor([&] { return saved; }));
    EXPECT_EQ(problem, std::nullopt);
    EXPECT_TRUE(contents("drafts.json").contains("一つ目"));

    // A burst of changes: the last state is what the disk holds once the writer is done.
    for (int i = 0; i < 50; ++i) {
        Draft d = c.drafts()[0];
        d.name = "名前 " + std::to_string(i);
        c.updateDraft(d);
        c.save();
    }
    c.waitSaved();
    const auto onDisk = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->drafts, c.drafts());

    // Nothing waits when everything is written: the answer comes at once.
    bool atOnce = false;
    c.whenSaved([&](const std::optional<std::string> &) { atOnce = true; });
    EXPECT_TRUE(atOnce);
}

TEST_F(ComposerSaving, WhenTheApplicationQuitsItWaitsAndSavesAtOnceFromThenOn)
{
    Composer &c = start();
    c.setSaving(Composer::Saving::onWriterThread);
    c.newDraft(named(Target::shoe, "書きかけ"));
    // What QCoreApplication::exec() sends as the application ends.
    ASSERT_TRUE(QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance()));
    EXPECT_EQ(c.saving(), Composer::Saving::atOnce);
    EXPECT_TRUE(contents("drafts.json").contains("書きかけ"));
    c.newDraft(named(Target::shoe, "最後に届いた"));
    EXPECT_TRUE(contents("drafts.json").contains("最後に届いた")) << "no event loop runs any more to report a save";
}

// What stands in the way of saving (made and taken away in the store's folder), and the report's reason.
struct SaveObstacle {
    const char *name;
    std::function<void(const QString &folder)> make;
    std::function<void(const QString &folder)> remove;
    const char *reason;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class SaveFailures : public StoreTest, public testing::WithParamInterface<SaveObstacle> {};

TEST_P(SaveFailures, AreShownWhileTheyLastAndClearedByTheNextSaveThatGoesThrough)
{
    const ObeyFilePermissions asAnyUser; // before the writer thread starts, which keeps it
    const SaveObstacle &obstacle = GetParam();
    obstacle.make(places.folder);
    Composer &c = start();
    c.setSaving(Composer::Saving::onWriterThread);
    const std::optional<std::string> before = onDisk(path("drafts.json"));

    c.newDraft(named(Target::shoe, "残したい"));
    std::optional<std::string> told;
    c.whenSaved([&](const std::optional<std::string> &problem) { told = problem; });
    c.waitSaved();
    const std::string expected = "保存できません: drafts.json を書けません (" + path("drafts.json").toStdString() + "): "
                                 + obstacle.reason;
    EXPECT_EQ(told, expected);
    EXPECT_EQ(c.status(), expected);
    EXPECT_EQ(c.saveProblem(), expected);
    EXPECT_FALSE(c.done());
    EXPECT_EQ(onDisk(path("drafts.json")), before);
    EXPECT_EQ(c.drafts().size(), 1u) << "the list stays in memory";

    // Another report shows for its time; the failure comes back after it.
    c.flash("Orbels", true);
    EXPECT_EQ(c.status(), "Orbels");
    for (auto &[delay, step] : later)
        step();
    EXPECT_EQ(c.status(), expected);

    // Saving is tried again with the next change, and a save that goes through clears the report.
    obstacle.remove(places.folder);
    c.newDraft(named(Target::shoe, "次"));
    c.waitSaved();
    EXPECT_EQ(c.status(), std::nullopt);
    EXPECT_EQ(c.saveProblem(), std::nullopt);
    const auto onDisk = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(namesOf(c.drafts()), (std::vector<std::string>{"残したい", "次"}));
    EXPECT_EQ(onDisk->drafts, c.drafts());
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, SaveFailures,
    testing::Values(
        SaveObstacle{"readOnlyFolder",
                     [](const QString &folder) {
                         writeFile(folder + "/drafts.json", "[]");
                         ASSERT_EQ(::chmod(local(folder).constData(), 0555), 0);
                     },
                     [](const QString &folder) { ASSERT_EQ(::chmod(local(folder).constData(), 0755), 0); },
                     "書き込みが許されていません"},
        SaveObstacle{"readOnlyFile",
                     [](const QString &folder) {
                         writeFile(folder + "/drafts.json", "[]");
                         ASSERT_EQ(::chmod(local(folder + "/drafts.json").constData(), 0444), 0);
                     },
                     [](const QString &folder) {
                         ASSERT_EQ(::chmod(local(folder + "/drafts.json").constData(), 0644), 0);
                     },
                     "書き込みが許されていません"},
        SaveObstacle{"fifo",
                     [](const QString &folder) {
                         ASSERT_EQ(::mkfifo(local(folder + "/drafts.json").constData(), 0600), 0);
                     },
                     [](const QString &folder) { ASSERT_TRUE(QFile::remove(folder + "/drafts.json")); },
                     "普通のファイルではありません"},
        SaveObstacle{"folder", [](const QString &folder) { ASSERT_TRUE(QDir().mkpath(folder + "/drafts.json")); },
                     [](const QString &folder) { ASSERT_TRUE(QDir().rmdir(folder + "/drafts.json")); },
                     "フォルダーです"}),
    [](const testing::TestParamInfo<SaveObstacle> &row) { return std::string(row.param.name); });

TEST_F(ComposerSaving, ADraftsFileInPlaceOfWhichStandsSomethingElseIsSaidAtStartUp)
{
    ASSERT_TRUE(QDir().mkpath(path("drafts.json")));
    Composer &c = start();
    EXPECT_EQ(c.status(), "drafts.json を読めません (" + path("drafts.json").toStdString() + "): フォルダーです");
    EXPECT_TRUE(copiesNamed(files(), "drafts.unreadable-").isEmpty()) << "a folder is no file to copy";
}

// A link at "drafts.json": followed only to the file that read as the drafts file.
struct LinkCase {
    const char *name;
    const char *target;       //!< what the link's target holds (nothing: it does not exist)
    bool repointAfterStart;   //!< the link leads elsewhere by the time of the save
    bool followed;
};

class DraftsFileLinks : public StoreTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(DraftsFileLinks, AreFollowedOnlyToTheFileThatWasRead)
{
    const LinkCase &row = GetParam();
    const QString outside = temp.filePath("outside");
    QDir().mkpath(outside);
    const QString target = outside + "/target.json";
    if (row.target) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.target);
    }
    ASSERT_TRUE(QFile::link(target, path("drafts.json")));
    Composer &c = start();
    const QString other = outside + "/other.json";
    if (row.repointAfterStart) {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[]");
        file.close();
        ASSERT_TRUE(QFile::remove(path("drafts.json")));
        ASSERT_TRUE(QFile::link(other, path("drafts.json")));
    }

    c.newDraft(named(Target::shoe, "新しい"));
    const auto saved = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(saved) << contents("drafts.json").toStdString();
    EXPECT_EQ(saved->drafts, c.drafts());
    EXPECT_EQ(QFileInfo(path("drafts.json")).isSymLink(), row.followed);
    if (row.followed) {
        EXPECT_EQ(c.status(), std::nullopt);
        return;
    }
    // The target is untouched, no copy of it is made, and the user is told.
    if (row.target) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray(row.target));
    } else {
        EXPECT_FALSE(QFileInfo::exists(target)) << "nothing is made outside the folder";
    }
    if (row.repointAfterStart) {
        EXPECT_EQ(onDisk(other), "[]");
    }
    EXPECT_TRUE(copiesNamed(files(), "drafts.unreadable-").isEmpty());
    ASSERT_TRUE(c.status().has_value());
    EXPECT_NE(c.status()->find("リンク"), std::string::npos) << *c.status();
    EXPECT_NE(c.status()->find((row.repointAfterStart ? other : target).toStdString()), std::string::npos)
        << *c.status();
    // Once replaced, saving goes on as for any file of the folder.
    c.newDraft(named(Target::shoe, "その次"));
    EXPECT_FALSE(QFileInfo(path("drafts.json")).isSymLink());
    EXPECT_EQ(DraftJson::readFile(contents("drafts.json").toStdString())->drafts, c.drafts());
}

INSTANTIATE_TEST_SUITE_P(
    Links, DraftsFileLinks,
    testing::Values(LinkCase{"toADraftsFile", R"([{"target":"shoe","name":"同期"}])", false, true},
                    LinkCase{"toAnotherFile", "root:x:0:0:root:/root:/bin/bash\n", false, false},
                    LinkCase{"toNothing", nullptr, false, false},
                    LinkCase{"toAnotherDraftsFileSinceStart", R"([{"target":"shoe","name":"同期"}])", true, false}),
    [](const testing::TestParamInfo<LinkCase> &row) { return std::string(row.param.name); });

TEST_F(ComposerSaving, AChangeThatWouldPassTheSizeIsRefusedAndChangesNothing)
{
    Composer &c = start();
    c.setTarget(Target::tov);
    c.setDrafts(filling(DraftsFolder::maxChangeBytes - 64 * 1024));
    c.save();
    const QByteArray saved = contents("drafts.json");
    ASSERT_EQ(static_cast<std::size_t>(saved.size()), DraftsFolder::maxChangeBytes - 64 * 1024);
    const std::vector<Draft> before = c.drafts();
    const std::string refusal = "drafts.json が 60 MiB を超えてしまうので、この変更はしません";

    struct Change {
        const char *name;
        std::function<bool()> make;
    };
    const Change changes[] = {
        {"a new draft", [&] { return c.newDraft(ofSize(128 * 1024, "追加")); }},
        {"a duplicate", [&] { return c.duplicate(c.drafts()[0]); }},
        {"an import", [&] { return c.addDraft(ofSize(128 * 1024, "取り込み")); }},
        {"an edit that grows", [&] {
             Draft grown = c.drafts()[0];
             grown.script += std::string(128 * 1024, 'y');
             return c.updateDraft(grown);
         }},
    };
    for (const Change &change : changes) {
        c.setStatus(std::nullopt);
        EXPECT_FALSE(change.make()) << change.name;
        EXPECT_EQ(c.status(), refusal) << change.name;
        EXPECT_EQ(c.drafts(), before) << change.name;
        EXPECT_EQ(contents("drafts.json"), saved) << change.name;
    }
    EXPECT_EQ(c.tooLarge(ofSize(128 * 1024)), refusal);
    EXPECT_EQ(c.tooLarge(ofSize(1024)), std::nullopt);

    // What fits still goes in, and a change that makes the file smaller always does.
    EXPECT_TRUE(c.newDraft(named(Target::tov, "小さい")));
    Draft shrunk = c.drafts()[0];
    shrunk.script.resize(10);
    EXPECT_TRUE(c.updateDraft(shrunk));
    c.save();
    EXPECT_EQ(DraftJson::readFile(contents("drafts.json").toStdString())->drafts, c.drafts());
}

TEST_F(ComposerSaving, AFileBetweenTheTwoSizesStillReadsAndSavesWhatDoesNotGrowIt)
{
    // Written by hand, or before the size: above what the store grows to, within what it reads.
    const std::vector<Draft> big = filling(DraftsFolder::maxChangeBytes + 2 * MiB);
    write("drafts.json", QByteArray::fromStdString(DraftJson::writeFile(big)));
    Composer &c = start();
    EXPECT_EQ(c.drafts(), big);

    Draft grown = c.drafts()[0];
    grown.name += "!";
    EXPECT_FALSE(c.updateDraft(grown));
    Draft shrunk = c.drafts()[0];
    shrunk.script.resize(shrunk.script.size() - 1024);
    EXPECT_TRUE(c.updateDraft(shrunk));
    c.save();
    EXPECT_EQ(c.saveProblem(), std::nullopt);
    EXPECT_EQ(DraftJson::readFile(contents("drafts.json").toStdString())->drafts, c.drafts());
}

TEST_F(ComposerSaving, NothingIsWrittenThatWouldNotReadBack)
{
    Composer &c = start();
    c.save();
    // A whole list set at once is no change the store can refuse; its save is refused instead.
    c.setDrafts(filling(DraftsFolder::maxReadBytes + 1));
    c.save();
    EXPECT_EQ(c.saveProblem(), "保存できません: drafts.json を書けません (" + path("drafts.json").toStdString()
                                   + "): 大きすぎます (64 MiB まで)");
    EXPECT_EQ(contents("drafts.json"), "[]");
}

// An unreadable drafts file: copied aside once, however often the store starts.
struct UnreadableCase {
    const char *name;
    std::size_t bytes;
};

class UnreadableCopies : public StoreTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableCopies, AreMadeOnceForTheSameFile)
{
    QByteArray bad(static_cast<qsizetype>(GetParam().bytes), 'x');
    bad.prepend("[{\"target\":");
    write("drafts.json", bad);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(start().status(), std::nullopt);
    QStringList copies = copiesNamed(files(), "drafts.unreadable-");
    ASSERT_EQ(copies.size(), 1) << files().join(' ').toStdString();
    EXPECT_EQ(contents(copies[0]), bad);

    // Other bytes are another file: that one is kept too, under a second of its own.
    bad[bad.size() - 1] = 'y';
    write("drafts.json", bad);
    ++unixSeconds;
    EXPECT_EQ(start().status(), std::nullopt);
    copies = copiesNamed(files(), "drafts.unreadable-");
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(contents(copies[1]), bad);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnreadableCopies,
                         testing::Values(UnreadableCase{"small", 10},
                                         UnreadableCase{"pastTheReadLimit", DraftsFolder::maxReadBytes + 1}),
                         [](const testing::TestParamInfo<UnreadableCase> &row) { return std::string(row.param.name); });

} // namespace

namespace {

// Another program puts its drafts file in place while the store runs.
struct OutsideFile {
    const char *name;
    bool byRename;      //!< a new file renamed over it; otherwise rewritten in place
    bool changeWaiting; //!< the store has a change not saved yet
};

class FilesFromOutside : public StoreTest, public testing::WithParamInterface<OutsideFile> {};

TEST_P(FilesFromOutside, AreNeverOverwrittenUnseen)
{
    const OutsideFile &row = GetParam();
    Composer &c = start();
    c.setSaving(Composer::Saving::onWriterThread);
    c.newDraft(named(Target::shoe, "ここの"));
    c.waitSaved();
    Draft edited = c.drafts()[0];
    if (row.changeWaiting) {
        edited.name = "ここで直した";
        ASSERT_TRUE(c.updateDraft(edited)); // the window saves it after its look at the file
    }
    const QByteArray theirs = R"([{"target":"pomo","name":"よそから"},{"target":"shoe","name":"もう一つ"}])";
    if (row.byRename) {
        writeFile(path("incoming.tmp"), theirs);
        ASSERT_EQ(::rename(local(path("incoming.tmp")).constData(), local(path("drafts.json")).constData()), 0);
    } else {
        QFile file(path("drafts.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        file.write(theirs);
    }

    c.lookAtFile();
    c.save();
    c.waitSaved();
    const auto saved = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(saved);
    const QStringList copies = copiesNamed(files(), "drafts.other-");
    if (!row.changeWaiting) {
        // Taken as at start-up: nothing to keep aside, and nothing written over it.
        EXPECT_EQ(namesOf(c.drafts()), (std::vector<std::string>{"よそから", "もう一つ"}));
        EXPECT_EQ(contents("drafts.json"), theirs);
        EXPECT_TRUE(copies.isEmpty()) << files().join(' ').toStdString();
        ASSERT_NE(c.selected(), nullptr);
        EXPECT_EQ(c.selected()->name, "もう一つ") << "the selected draft went: the newest of the target is";
        EXPECT_TRUE(c.done());
        // And the next change is saved over it as usual, with no copy.
        c.newDraft(named(Target::shoe, "次"));
        c.waitSaved();
        EXPECT_EQ(namesOf(SharedDrafts(DraftJson::readFile(contents("drafts.json").toStdString())->drafts)),
                  (std::vector<std::string>{"よそから", "もう一つ", "次"}));
        EXPECT_TRUE(copiesNamed(files(), "drafts.other-").isEmpty());
        return;
    }
    // Ours are saved, theirs kept beside, and the status line says where.
    EXPECT_EQ(saved->drafts, c.drafts());
    EXPECT_EQ(namesOf(c.drafts()), std::vector<std::string>{"ここで直した"});
    ASSERT_EQ(copies.size(), 1) << files().join(' ').toStdString();
    EXPECT_EQ(contents(copies[0]), theirs);
    ASSERT_TRUE(c.status());
    EXPECT_NE(c.status()->find(copies[0].toStdString()), std::string::npos) << *c.status();
    // The next save writes over our own file: no second copy.
    c.newDraft(named(Target::shoe, "次"));
    c.waitSaved();
    EXPECT_EQ(copiesNamed(files(), "drafts.other-").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, FilesFromOutside,
                         testing::Values(OutsideFile{"renamedOverWithNothingWaiting", true, false},
                                         OutsideFile{"rewrittenInPlaceWithNothingWaiting", false, false},
                                         OutsideFile{"renamedOverWithAChangeWaiting", true, true},
                                         OutsideFile{"rewrittenInPlaceWithAChangeWaiting", false, true}),
                         [](const testing::TestParamInfo<OutsideFile> &row) { return std::string(row.param.name); });

TEST_F(ComposerSaving, AnOutsideFileThatDoesNotReadIsKeptAsideAndOursSaved)
{
    Composer &c = start();
    c.newDraft(named(Target::shoe, "ここの"));
    writeFile(path("incoming.tmp"), "not drafts");
    ASSERT_EQ(::rename(local(path("incoming.tmp")).constData(), local(path("drafts.json")).constData()), 0);

    c.lookAtFile();
    EXPECT_EQ(namesOf(c.drafts()), std::vector<std::string>{"ここの"});
    EXPECT_EQ(DraftJson::readFile(contents("drafts.json").toStdString())->drafts, c.drafts());
    const QStringList copies = copiesNamed(files(), "drafts.unreadable-");
    ASSERT_EQ(copies.size(), 1) << files().join(' ').toStdString();
    EXPECT_EQ(contents(copies[0]), "not drafts");
}

TEST_F(ComposerSaving, OurOwnSavesAndAFileThatWentAreNoOutsideFile)
{
    Composer &c = start();
    c.newDraft(named(Target::shoe, "一つ"));
    c.newDraft(named(Target::shoe, "二つ"));
    c.lookAtFile();
    EXPECT_EQ(c.status(), std::nullopt);
    ASSERT_TRUE(QFile::remove(path("drafts.json")));
    c.lookAtFile();
    EXPECT_EQ(c.drafts().size(), 2u) << "a file that went leaves the list in hand";
    c.newDraft(named(Target::shoe, "三つ"));
    EXPECT_EQ(DraftJson::readFile(contents("drafts.json").toStdString())->drafts.size(), 3u);
    EXPECT_EQ(files().filter("drafts.other-").size(), 0);
}

TEST_F(ComposerSaving, ALinkPutInPlaceIsNeverTakenForTheDraftsFile)
{
    Composer &c = start();
    c.newDraft(named(Target::shoe, "ここの"));
    const QString outside = temp.filePath("outside.json");
    const QByteArray theirs = R"([{"target":"shoe","name":"ほかの人の"}])";
    writeFile(outside, theirs);
    ASSERT_TRUE(QFile::remove(path("drafts.json")));
    ASSERT_TRUE(QFile::link(outside, path("drafts.json")));

    c.lookAtFile();
    EXPECT_EQ(namesOf(c.drafts()), std::vector<std::string>{"ここの"});
    c.newDraft(named(Target::shoe, "次"));
    EXPECT_FALSE(QFileInfo(path("drafts.json")).isSymLink());
    EXPECT_EQ(onDisk(outside), theirs.toStdString());
    EXPECT_TRUE(copiesNamed(files(), "drafts.other-").isEmpty()) << "a link's target is not copied either";
}

// The data folder renamed away and a link put in its place, to a folder
// holding somebody else's file: saving goes on in the folder it started with.
TEST_F(ComposerSaving, AFolderSwappedForALinkIsNeverWrittenThrough)
{
    Composer &c = start();
    c.setSaving(Composer::Saving::onWriterThread);
    c.newDraft(named(Target::shoe, "一つ"));
    c.waitSaved();
    const QString moved = places.folder + ".moved";
    const QString elsewhere = temp.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QByteArray victim = R"([{"target":"shoe","name":"ほかの人の"}])";
    writeFile(elsewhere + "/drafts.json", victim);
    ASSERT_EQ(::rename(local(places.folder).constData(), local(moved).constData()), 0);
    ASSERT_TRUE(QFile::link(elsewhere, places.folder));

    c.lookAtFile();
    c.newDraft(named(Target::shoe, "二つ"));
    c.waitSaved();
    EXPECT_EQ(c.saveProblem(), std::nullopt);
    EXPECT_EQ(onDisk(elsewhere + "/drafts.json"), victim.toStdString());
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{"drafts.json"});
    const auto kept = DraftJson::readFile(*onDisk(moved + "/drafts.json"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(namesOf(SharedDrafts(kept->drafts)), (std::vector<std::string>{"一つ", "二つ"}));
}

TEST_F(ComposerSaving, AFolderRemovedIsMadeAgainAndOneRemovedAndReplacedIsNotWritten)
{
    Composer &c = start();
    c.newDraft(named(Target::shoe, "一つ"));
    ASSERT_TRUE(QDir(places.folder).removeRecursively());
    c.newDraft(named(Target::shoe, "二つ"));
    EXPECT_EQ(c.saveProblem(), std::nullopt);
    EXPECT_EQ(DraftJson::readFile(contents("drafts.json").toStdString())->drafts.size(), 2u);

    ASSERT_TRUE(QDir(places.folder).removeRecursively());
    const QString elsewhere = temp.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, places.folder));
    c.newDraft(named(Target::shoe, "三つ"));
    ASSERT_TRUE(c.saveProblem());
    EXPECT_NE(c.saveProblem()->find("ほかのもの"), std::string::npos) << *c.saveProblem();
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

} // namespace

namespace {

// A save encodes only the drafts that changed since the last one: the file is
// still byte for byte what encoding the whole list gives.
TEST_F(ComposerSaving, ASaveOfTheChangedDraftsOnlyWritesTheWholeListAsEncoded)
{
    Composer &c = start();
    c.setSaving(Composer::Saving::onWriterThread);
    std::vector<Draft> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(named(i % 2 ? Target::shoe : Target::pomo, "下書き " + std::to_string(i)));
    c.setDrafts(many);
    c.save();
    const auto expectWhole = [&c, this] {
        c.waitSaved();
        EXPECT_EQ(contents("drafts.json").toStdString(), DraftJson::writeFile(c.drafts().toVector()));
    };
    expectWhole();
    Draft edited = c.drafts()[150];
    edited.name = "直した";
    c.updateDraft(edited);
    c.save();
    expectWhole();
    c.deleteDraft(c.drafts()[3].id);
    c.duplicate(c.drafts()[200]);
    expectWhole();
    Draft bad = c.drafts()[10];
    bad.controls.push_back(Control{});
    bad.controls.back().value = std::numeric_limits<double>::infinity();
    c.updateDraft(bad);
    c.save();
    c.waitSaved();
    EXPECT_TRUE(c.saveProblem()) << "a number that is not finite is not written";
    bad.controls.clear();
    c.updateDraft(bad);
    c.save();
    expectWhole();
}

// The writer encodes the list ahead of the first save; a draft it cannot
// encode is still that save's failure, and is written once it is mended.
TEST_F(ComposerSaving, TheListEncodedAheadStillTellsADraftThatCannotBeWritten)
{
    Composer &c = start();
    Draft bad = named(Target::tov, "壊れた");
    ASSERT_FALSE(bad.controls.empty());
    bad.controls[0].value = std::numeric_limits<double>::quiet_NaN();
    c.setDrafts({named(Target::shoe, "よい"), bad});
    c.setSaving(Composer::Saving::onWriterThread);
    c.save();
    c.waitSaved();
    EXPECT_TRUE(c.saveProblem());
    EXPECT_FALSE(QFileInfo::exists(path("drafts.json")));
    bad.controls[0].value = 1;
    ASSERT_TRUE(c.updateDraft(bad));
    c.save();
    c.waitSaved();
    EXPECT_EQ(c.saveProblem(), std::nullopt);
    EXPECT_EQ(contents("drafts.json").toStdString(), DraftJson::writeFile(c.drafts().toVector()));
}

} // namespace
