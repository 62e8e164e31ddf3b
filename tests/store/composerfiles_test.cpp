// Start-up, the drafts file and its copies, saving and the user default.

#include "storefixture.h"

#include "model/draftjson.h"
#include "store/settings.h"
#include "store/userfolders.h"
#include "store/xdgdirs.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <cmath>
#include <future>
#include <limits>
#include <thread>

namespace {

const QByteArray v1File = R"([{"target":"shoe","name":"old","rules":[[1,1,36],[99,1,1]]},)"
                          R"({"target":"ring","rules":[[1,2,3]],"rules2":[{"ev":2,"evArg":0,"cond":0,"act":2,"arg":4}]},)"
                          R"({"target":"belt","name":"new"}])";

// Blocks the stamped copy name of the second `now` with a folder of that name.
void blockStampedName(const QString &folder, const QString &prefix, qint64 now)
{
    QDir().mkpath(folder + QLatin1Char('/') + prefix + QString::number(now) + QStringLiteral(".json"));
}

QStringList copiesNamed(const QStringList &names, const QString &prefix)
{
    return names.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)
                                           + QStringLiteral("[0-9]+\\.json$")));
}

} // namespace

using ComposerFiles = StoreTest;

TEST_F(ComposerFiles, FirstStartCopiesNothing)
{
    Composer &c = start();
    EXPECT_TRUE(c.drafts().empty());
    EXPECT_EQ(c.target(), Target::shoe);
    EXPECT_EQ(c.status(), std::nullopt);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ComposerFiles, TargetComesFromTheUserDefault)
{
    for (const auto &[stored, expected] : {std::pair{"zunt", Target::zunt}, {"Zunt", Target::shoe},
                                           {" ring", Target::shoe}, {"", Target::shoe}}) {
        QFile::remove(places.settingsFile);
        QDir().mkpath(QFileInfo(places.settingsFile).absolutePath());
        QFile file(places.settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("{\"target\": \"") + stored + "\"}");
        file.close();
        EXPECT_EQ(start().target(), expected) << stored;
    }
    for (const char *odd : {"{\"target\": 4}", "[\"ring\"]", "not json"}) {
        QFile file(places.settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(odd);
        file.close();
        EXPECT_EQ(start().target(), Target::shoe) << odd;
    }
    Settings{Target::snv}.save(places.settingsFile);
    EXPECT_EQ(Settings::load(places.settingsFile), Settings{Target::snv});
}

TEST_F(ComposerFiles, SaveStoresTheTarget)
{
    Composer &c = start();
    c.setTarget(Target::belt);
    c.save();
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::belt);
    EXPECT_EQ(contents("drafts.json"), "[]");
}

// An edit's save writes the drafts file alone: the settings file is written
// again only for another target, or after a write of it failed.
TEST_F(ComposerFiles, TheTargetIsWrittenOnlyWhenItChangedOrDidNotReachTheDisk)
{
    const auto inode = [this] {
        struct stat info {};
        return ::stat(QFile::encodeName(places.settingsFile).constData(), &info) == 0 ? info.st_ino : 0;
    };
    Composer &c = start();
    c.setTarget(Target::belt);
    c.newDraft();
    const ino_t first = inode();
    ASSERT_NE(first, 0u);
    Draft edited = c.drafts().front();
    edited.name = "直した";
    c.updateDraft(edited);
    c.save();
    EXPECT_EQ(inode(), first) << "an edit leaves the settings file as it is";
    EXPECT_TRUE(contents("drafts.json").contains("直した"));

    // The settings file cannot be written (a folder in its place): the drafts
    // still are, and the next save tries the target again.
    QFile::remove(places.settingsFile);
    ASSERT_TRUE(QDir().mkpath(places.settingsFile));
    c.setTarget(Target::ring);
    c.newDraft();
    EXPECT_TRUE(QFileInfo(places.settingsFile).isDir());
    ASSERT_TRUE(QDir(places.settingsFile).removeRecursively());
    edited.name = "また直した";
    c.updateDraft(edited);
    c.save();
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::ring);
    EXPECT_TRUE(contents("drafts.json").contains("また直した"));
}

TEST_F(ComposerFiles, AnUnreadableFileIsCopiedAsideThenReplaced)
{
    const QByteArray bad = R"([{"target":"shoe","name":"kept"},{"name":"no target"}])";
    write("drafts.json", bad);
    Composer &c = start();
    EXPECT_TRUE(c.drafts().empty());
    EXPECT_EQ(c.status(), std::nullopt); // the copy was made: nothing to report
    const QStringList copies = copiesNamed(files(), "drafts.unreadable-");
    ASSERT_EQ(copies.size(), 1) << files().join(' ').toStdString();
    EXPECT_EQ(contents(copies[0]), bad);
    const qint64 stamp = copies[0].mid(18).chopped(5).toLongLong();
    EXPECT_EQ(stamp, unixSeconds);
    EXPECT_EQ(contents("drafts.json"), bad); // start-up writes nothing

    c.save();
    EXPECT_EQ(contents("drafts.json"), "[]");
    EXPECT_EQ(contents(copies[0]), bad);
}

TEST_F(ComposerFiles, TwoStartsInOneSecondShareTheCopy)
{
    write("drafts.json", "not json");
    start();
    start();
    const QStringList copies = copiesNamed(files(), "drafts.unreadable-");
    EXPECT_EQ(copies.size(), 1);
    EXPECT_EQ(store->status(), std::nullopt);
}

TEST_F(ComposerFiles, AnUnreadableFileIsNeverReplacedWithoutItsCopy)
{
    const QByteArray bad = "[{\"target\":";
    write("drafts.json", bad);
    blockStampedName(places.folder, "drafts.unreadable-", unixSeconds);
    Composer &c = start();
    ASSERT_TRUE(c.status().has_value());
    EXPECT_FALSE(c.done());

    c.newDraft(); // saves: refused, the list stays in memory
    EXPECT_EQ(contents("drafts.json"), bad);
    EXPECT_EQ(c.drafts().size(), 1u);
    ASSERT_TRUE(c.status().has_value());
    EXPECT_NE(c.status()->find("drafts.json"), std::string::npos);
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::shoe);

    // Once the copy can be made, the next save makes it and then writes.
    for (const QString &name : copiesNamed(files(), "drafts.unreadable-"))
        QDir(path(name)).removeRecursively();
    c.save();
    const QStringList copies = copiesNamed(files(), "drafts.unreadable-");
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(contents(copies[0]), bad);
    const auto onDisk = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->drafts, c.drafts());
}

TEST_F(ComposerFiles, V1RulesAreBackedUpOnceAndMigrated)
{
    write("drafts.json", v1File);
    Composer &c = start();
    EXPECT_EQ(contents("drafts.v1.backup.json"), v1File);
    EXPECT_EQ(contents("drafts.json"), v1File); // migration reaches the disk with the next save
    ASSERT_EQ(c.drafts().size(), 3u);
    EXPECT_EQ(c.drafts()[0].rules2, (std::vector<Rule2>{{1, 0, 0, 1, 67}}));
    EXPECT_TRUE(c.drafts()[0].rules.empty());
    EXPECT_EQ(c.drafts()[1].rules2, (std::vector<Rule2>{{2, 0, 0, 2, 4}})); // kept, v1 rules dropped
    EXPECT_TRUE(c.drafts()[1].rules.empty());
    EXPECT_EQ(c.drafts()[2].name, "new");

    c.save();
    EXPECT_EQ(copiesNamed(files(), "drafts.partly-read-").size(), 0);
    const auto migrated = contents("drafts.json");

    // A later start with v1 rules again keeps the first backup as it is.
    write("drafts.json", R"([{"target":"shoe","rules":[[2,2,2]]}])");
    Composer &again = start();
    EXPECT_EQ(contents("drafts.v1.backup.json"), v1File);
    EXPECT_EQ(again.drafts()[0].rules2, (std::vector<Rule2>{{2, 0, 0, 2, 2}}));
}

TEST_F(ComposerFiles, AV1FileIsNotReplacedWithoutItsBackup)
{
    write("drafts.json", v1File);
    // A dangling link: the backup does not exist, yet cannot be created.
    ASSERT_TRUE(QFile::link(temp.filePath("missing/folder/file"), path("drafts.v1.backup.json")));
    Composer &c = start();
    EXPECT_EQ(c.drafts()[0].rules2.size(), 1u);
    c.save();
    EXPECT_EQ(contents("drafts.json"), v1File);
    EXPECT_TRUE(c.status().has_value());
}

TEST_F(ComposerFiles, WhatReadingDroppedIsCopiedBeforeTheFirstSave)
{
    const QByteArray lossy = R"([{"target":"tov","name":"ext","controls":[{"id":"x"}]},{"target":"shoe","mood":"kept?"}])";
    write("drafts.json", lossy);
    Composer &c = start();
    ASSERT_EQ(c.drafts().size(), 2u);
    EXPECT_TRUE(c.drafts()[0].controls.empty());
    EXPECT_TRUE(copiesNamed(files(), "drafts.partly-read-").isEmpty()); // nothing written yet

    c.save();
    const QStringList copies = copiesNamed(files(), "drafts.partly-read-");
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(contents(copies[0]), lossy);
    EXPECT_NE(contents("drafts.json"), lossy);
    c.save(); // once is enough
    EXPECT_EQ(copiesNamed(files(), "drafts.partly-read-").size(), 1);

    // A clean file needs no copy.
    Composer &again = start();
    again.save();
    EXPECT_EQ(copiesNamed(files(), "drafts.partly-read-").size(), 1);
}

TEST_F(ComposerFiles, ALossyFileIsNotReplacedWhileItsCopyFails)
{
    const QByteArray lossy = R"([{"target":"shoe","beta":"yes"}])";
    write("drafts.json", lossy);
    blockStampedName(places.folder, "drafts.partly-read-", unixSeconds);
    Composer &c = start();
    c.newDraft();
    EXPECT_EQ(contents("drafts.json"), lossy);
    ASSERT_TRUE(c.status().has_value());
    EXPECT_FALSE(c.done());
}

TEST_F(ComposerFiles, ADraftThatCannotBeWrittenLeavesTheLastGoodFile)
{
    Composer &c = start();
    c.setTarget(Target::tov);
    c.newDraft();
    const QByteArray good = contents("drafts.json");
    ASSERT_FALSE(good.isEmpty());

    Draft broken = c.drafts().front();
    broken.controls[0].value = std::numeric_limits<double>::quiet_NaN();
    c.setTarget(Target::glm);
    c.newDraft(broken);
    EXPECT_EQ(contents("drafts.json"), good);
    ASSERT_TRUE(c.status().has_value());
    EXPECT_FALSE(c.done());
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::glm); // the target is still stored

    c.deleteDraft(broken.id);
    EXPECT_EQ(DraftJson::readFile(contents("drafts.json").toStdString())->drafts, c.drafts());
}

TEST_F(ComposerFiles, FoldersFollowTheEnvironment)
{
    EXPECT_EQ(UserFolders::composer(), temp.filePath("data/Orbel Composer"));
    EXPECT_EQ(UserFolders::orbelsExtensions(), temp.filePath("data/Orbels/Extensions"));
    EXPECT_TRUE(QFileInfo(UserFolders::orbelsExtensions()).isDir());
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserFolders::composer(), temp.filePath("home/.local/share/Orbel Composer"));
    EXPECT_TRUE(QFileInfo(UserFolders::composer()).isDir());
    qputenv("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(XdgDirs::dataHome(), temp.filePath("home/.local/share"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Settings::defaultFile(), temp.filePath("home/.config/Orbel Composer/settings.json"));
}

TEST_F(ComposerFiles, AFifoInPlaceOfTheFileNeitherBlocksNorIsReplaced)
{
    ASSERT_EQ(::mkfifo(path("drafts.json").toLocal8Bit().constData(), 0600), 0);
    Composer &c = start();
    EXPECT_TRUE(c.drafts().empty());
    EXPECT_TRUE(c.status().has_value());
    c.newDraft();
    EXPECT_FALSE(QFileInfo(path("drafts.json")).isFile()); // still the FIFO
    EXPECT_TRUE(copiesNamed(files(), "drafts.unreadable-").isEmpty());
}

TEST_F(ComposerFiles, ADraftsFileThatIsALinkStaysALinkAndKeepsItsMode)
{
    const QString real = temp.filePath("synced/drafts.json");
    QDir().mkpath(QFileInfo(real).absolutePath());
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"([{"target":"shoe","name":"linked"}])");
    file.close();
    ::chmod(QFile::encodeName(real).constData(), 0600);
    ASSERT_TRUE(QFile::link(real, path("drafts.json")));

    Composer &c = start();
    ASSERT_EQ(c.drafts().size(), 1u);
    c.newDraft();
    EXPECT_TRUE(QFileInfo(path("drafts.json")).isSymLink());
    const auto read = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->drafts.size(), 2u);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(QFileInfo(real).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"drafts.json"}); // no temporary file left beside it
}

// A store made from its files as read on another thread (the window's start
// reads them while its first frame is made) is the store that reads them
// itself, problems and the copies kept beside the file included.
TEST_F(ComposerFiles, AStoreReadOnAnotherThreadIsTheStoreThatReadsItself)
{
    struct Case {
        const char *what;
        QByteArray file; // empty: no file
        bool blockCopy;  // the unreadable file's copy cannot be made, which is reported
    };
    for (const Case &row : {Case{"no file", {}, false}, Case{"v1 rules", v1File, false},
                            Case{"unreadable", "[{\"target\":", false}, Case{"its copy refused", "[{\"target\":", true}}) {
        SCOPED_TRACE(row.what);
        // The same folder for each reading, as the row makes it.
        const auto lay = [&] {
            QDir(places.folder).removeRecursively();
            QDir().mkpath(places.folder);
            if (!row.file.isEmpty())
                write("drafts.json", row.file);
            if (row.blockCopy)
                blockStampedName(places.folder, "drafts.unreadable-", unixSeconds);
        };
        lay();
        // A draft the file gives no id or time gets fresh ones at every reading.
        const auto withoutIds = [](const SharedDrafts &read) {
            std::vector<Draft> drafts(read.begin(), read.end());
            for (Draft &d : drafts) {
                d.id = QUuid();
                d.updated = Moment();
            }
            return drafts;
        };
        const Composer &itself = start();
        const std::vector<Draft> drafts = withoutIds(itself.drafts());
        const auto status = itself.status();
        const Target target = itself.target();
        const QStringList left = files();

        lay();
        Composer ahead(places, std::async(std::launch::async, [this] { return Composer::Read::of(places); }));
        EXPECT_EQ(withoutIds(ahead.drafts()), drafts);
        EXPECT_EQ(ahead.status(), status);
        EXPECT_EQ(row.blockCopy, status.has_value());
        EXPECT_EQ(ahead.target(), target);
        EXPECT_EQ(files(), left);
    }
}

// The folder that read the file on the other thread is the one that saves
// it: an edit reaches the file, and a file another program put in place
// since the reading is kept aside, not written over unseen.
TEST_F(ComposerFiles, TheFolderThatReadAheadSavesAndSeesAFileReplacedSince)
{
    write("drafts.json", v1File);
    std::promise<Composer::Read> reading;
    std::thread reader([this, &reading] { reading.set_value(Composer::Read::of(places)); });
    Composer c(places, reading.get_future()); // waits for the reader, done or not
    reader.join();
    ASSERT_EQ(c.drafts().size(), 3u);
    EXPECT_EQ(c.drafts()[2].name, "new");

    Draft edited = c.drafts()[2];
    edited.name = "edited";
    ASSERT_TRUE(c.updateDraft(edited));
    c.save();
    auto onDisk = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->drafts, std::vector<Draft>(c.drafts().begin(), c.drafts().end()));

    const QByteArray theirs = R"([{"target":"belt","name":"theirs"}])";
    unixSeconds += 5;
    write("drafts.json", theirs);
    edited.name = "edited again";
    ASSERT_TRUE(c.updateDraft(edited));
    c.save();
    const QStringList copies = copiesNamed(files(), "drafts.other-");
    ASSERT_EQ(copies.size(), 1) << files().join(' ').toStdString();
    EXPECT_EQ(contents(copies[0]), theirs);
    onDisk = DraftJson::readFile(contents("drafts.json").toStdString());
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->drafts[2].name, "edited again");
}
