/*
 * Tests ZipArchive's pack and unpack on real temporary folders. It covers round trips, links being
 * left out, and failures that leave existing files and folders as they were. Hostile archives are
 * written straight through libarchive, entry by entry, so the test can hold paths and types that
 * pack would never produce. Each such archive must be refused as a whole under small limits. Error
 * texts are compared exactly, including the file name, the full path and the reason.
 */
#include "store/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include "casename.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The QFile destructor closes the file. A failed open returns only from this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file reads as an empty array, so a comparison fails instead of the test
// stopping.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One entry of a hand-made archive: what a hostile zip may hold.
struct RawEntry {
    // The path is stored as given, so it may hold ".." steps or a leading slash.
    std::string path;
    // A libarchive file type; it decides whether the entry is a file, a folder or a link.
    unsigned type = AE_IFREG;
    std::string data;
    std::string link; // symlink target
};

// The default data "x" gives each file entry at least one byte.
RawEntry fileEntry(std::string path, std::string data = "x")
{
    return {std::move(path), AE_IFREG, std::move(data), {}};
}
RawEntry folderEntry(std::string path)
{
    return {std::move(path), AE_IFDIR, {}, {}};
}
RawEntry linkEntry(std::string path, std::string target)
{
    return {std::move(path), AE_IFLNK, {}, std::move(target)};
}

// Entries are written in the given order, so a test can place the bad entry after good ones. The
// size comes from data, which makes folder and link entries zero-length.
void writeRawZip(const QString &zipPath, const std::vector<RawEntry> &entries)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(zipPath).constData()), ARCHIVE_OK);
    for (const RawEntry &raw : entries) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, raw.path.c_str());
        archive_entry_set_filetype(e, raw.type);
        archive_entry_set_perm(e, 0644);
        // Only link entries carry a symlink target.
        if (!raw.link.empty())
            archive_entry_set_symlink(e, raw.link.c_str());
        archive_entry_set_size(e, static_cast<la_int64_t>(raw.data.size()));
        archive_write_header(a, e);
        if (!raw.data.empty())
            archive_write_data(a, raw.data.data(), raw.data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// Walks depth first and lists paths relative to the starting folder. Each folder's entries are
// sorted by name, and a folder is listed before its contents: "app.x.orbelext" comes before
// "app.x.orbelext/main.js". Hidden and system entries are listed too, so nothing left behind goes
// unseen. A linked folder is listed but not entered, so the walk stays inside the tree.
QStringList listTree(const QString &folder)
{
    QStringList names;
    QDir base(folder);
    std::function<void(const QString &)> walk = [&](const QString &dir) {
        for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                             | QDir::Hidden | QDir::System, QDir::Name)) {
            names << base.relativeFilePath(info.filePath());
            if (info.isDir() && !info.isSymLink())
                walk(info.filePath());
        }
    };
    walk(folder);
    return names;
}

} // namespace

// Each test gets a fresh temporary folder, and path() names entries inside it.
class ZipArchiveTest : public testing::Test {
protected:
    QTemporaryDir temp;
    QString path(const QString &name) const { return temp.filePath(name); }
};

// pack stores the folder under its own name as the top entry, so unpacking into "back" recreates
// app.x.orbelext beneath it.
TEST_F(ZipArchiveTest, PacksTheFolderAsItsTopEntryAndUnpacksItBack)
{
    const QString folder = path("app.x.orbelext");
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    writeFile(folder + "/manifest.json", "{\"a\": 1}\n");
    writeFile(folder + "/main.js", "function go() {}\n");
    // A non-ASCII name and non-ASCII content check that both come back unchanged.
    writeFile(folder + "/sub/名前.txt", "é");

    QString error;
    ASSERT_TRUE(ZipArchive::pack(folder, path("out.zip"), &error)) << error.toStdString();
    ASSERT_TRUE(QDir().mkpath(path("back")));
    ASSERT_TRUE(ZipArchive::unpack(path("out.zip"), path("back"), &error)) << error.toStdString();

    EXPECT_EQ(listTree(path("back")),
              (QStringList{"app.x.orbelext", "app.x.orbelext/main.js", "app.x.orbelext/manifest.json",
                           "app.x.orbelext/sub", "app.x.orbelext/sub/名前.txt"}));
    EXPECT_EQ(readFile(path("back/app.x.orbelext/main.js")), "function go() {}\n");
    EXPECT_EQ(readFile(path("back/app.x.orbelext/sub/名前.txt")), "é");
}

TEST_F(ZipArchiveTest, PackingNeitherFollowsNorStoresLinks)
{
    const QString folder = path("f.orbelext");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(path("secret"), "outside");
    writeFile(folder + "/main.js", "x");
    // leak is a symbolic link to a file outside the packed folder. After the round trip, neither
    // the link nor the target's text appears.
    ASSERT_TRUE(QFile::link(path("secret"), folder + "/leak"));

    ASSERT_TRUE(ZipArchive::pack(folder, path("out.zip")));
    ASSERT_TRUE(QDir().mkpath(path("back")));
    ASSERT_TRUE(ZipArchive::unpack(path("out.zip"), path("back")));
    EXPECT_EQ(listTree(path("back")), (QStringList{"f.orbelext", "f.orbelext/main.js"}));
}

TEST_F(ZipArchiveTest, AFailedPackLeavesTheFileAtTheDestinationAlone)
{
    writeFile(path("old.zip"), "the earlier export");
    // Packing a missing folder fails, and old.zip keeps its bytes. A failed pack must therefore
    // not have emptied the destination.
    EXPECT_FALSE(ZipArchive::pack(path("missing.orbelext"), path("old.zip")));
    EXPECT_EQ(readFile(path("old.zip")), "the earlier export");

    // A destination folder that cannot be written to: nothing is created.
    QString error;
    // The destination's parent folders do not exist, so the failure comes from writing and not
    // from reading.
    EXPECT_FALSE(ZipArchive::pack(temp.path(), path("no/such/folder/x.zip"), &error));
    EXPECT_EQ(error, "x.zip を書けません (" + path("no/such/folder/x.zip") + "): 見つかりません");
}

struct HostileCase {
    std::string name;
    std::vector<RawEntry> entries;
};

// Joins the temporary-folder fixture with a HostileCase parameter.
class HostileZip : public ZipArchiveTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileZip, IsRefusedAsAWholeAndLeavesNothingBehind)
{
    writeRawZip(path("evil.zip"), GetParam().entries);
    ASSERT_TRUE(QDir().mkpath(path("dest/inner")));
    QString error;
    ZipArchive::Limits limits;
    // The limits are small so the size cases trip them. One 2 MiB entry exceeds 1 MiB alone. Three
    // 400 KiB entries each fit, but together make 1,228,800 bytes, over 1,048,576. The 60 entries
    // of manyEntries exceed 50.
    limits.maxTotalBytes = 1024 * 1024;
    limits.maxEntries = 50;
    EXPECT_FALSE(ZipArchive::unpack(path("evil.zip"), path("dest/inner"), &error, limits));
    EXPECT_FALSE(error.isEmpty());
    // The destination stays empty, and the temporary folder holds only what the test made, so
    // nothing was written beside or above it.
    EXPECT_EQ(listTree(path("dest/inner")), QStringList());
    EXPECT_EQ(listTree(temp.path()), (QStringList{"dest", "dest/inner", "evil.zip"}));
    // The absolute-path case and the write-through-a-link case both aim at this file; the link
    // case works by linking a.orbelext to /tmp.
    EXPECT_FALSE(QFile::exists("/tmp/orbel-zip-escape"));
}

// Sixty small files, ten more than the limit set above.
static std::vector<RawEntry> manyEntries()
{
    std::vector<RawEntry> entries;
    for (int i = 0; i < 60; ++i)
        entries.push_back(fileEntry("a.orbelext/f" + std::to_string(i)));
    return entries;
}

// The writer cannot express a hard link in a zip; the unpacker refuses those
// as it refuses symbolic links.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostileZip,
    testing::Values(
        HostileCase{"DotDotStep", {fileEntry("a.orbelext/main.js"), fileEntry("a.orbelext/../../escape")}},
        HostileCase{"LeadingDotDot", {fileEntry("../escape")}},
        HostileCase{"AbsolutePath", {fileEntry("/tmp/orbel-zip-escape")}},
        HostileCase{"SymbolicLink", {folderEntry("a.orbelext/"), linkEntry("a.orbelext/main.js", "/etc/passwd")}},
        HostileCase{"WriteThroughALink", {linkEntry("a.orbelext", "/tmp"), fileEntry("a.orbelext/orbel-zip-escape")}},
        HostileCase{"OneEntryTooLarge", {fileEntry("a.orbelext/big", std::string(2 * 1024 * 1024, '\0'))}},
        HostileCase{"EntriesTooLargeTogether",
                    {fileEntry("a.orbelext/1", std::string(400 * 1024, 'a')), fileEntry("a.orbelext/2", std::string(400 * 1024, 'b')),
                     fileEntry("a.orbelext/3", std::string(400 * 1024, 'c'))}},
        HostileCase{"TooManyEntries", manyEntries()}),
    CaseName());

// The archive library's own texts are English: the user reads what failed
// with which file in Japanese.
TEST_F(ZipArchiveTest, NotAZipIsRefusedWithWhatFailedAndWhere)
{
    // A file that is no archive and a file that does not exist must give two different reasons in
    // the message.
    writeFile(path("plain.zip"), "this is no archive");
    ASSERT_TRUE(QDir().mkpath(path("dest")));
    QString error;
    EXPECT_FALSE(ZipArchive::unpack(path("plain.zip"), path("dest"), &error));
    EXPECT_EQ(error, "plain.zip を読めません (" + path("plain.zip") + "): 形式が違うか、壊れています");
    EXPECT_FALSE(ZipArchive::unpack(path("absent.zip"), path("dest"), &error));
    EXPECT_EQ(error, "absent.zip を読めません (" + path("absent.zip") + "): 見つかりません");
}

TEST_F(ZipArchiveTest, UnpackingLeavesTheWorkingFolderAsItWas)
{
    // The working folder is recorded so the test can check that unpack leaves it unchanged.
    const QString before = QDir::currentPath();
    writeRawZip(path("ok.zip"), {fileEntry("a.orbelext/main.js", "ok")});
    ASSERT_TRUE(QDir().mkpath(path("dest")));
    ASSERT_TRUE(ZipArchive::unpack(path("ok.zip"), path("dest")));
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(readFile(path("dest/a.orbelext/main.js")), "ok");
}

TEST_F(ZipArchiveTest, AFailedUnpackingRemovesOnlyWhatItMade)
{
    // Files already in the destination stand for the user's own, which a failed unpack must keep.
    ASSERT_TRUE(QDir().mkpath(path("dest/a.orbelext")));
    writeFile(path("dest/keep.txt"), "mine");
    writeFile(path("dest/a.orbelext/old.js"), "mine too");
    // The link is the last entry, so the two files before it may already be written when it is
    // refused. new.js goes into the existing a.orbelext, while b.orbelext/sub would be new.
    writeRawZip(path("late.zip"), {fileEntry("a.orbelext/new.js"), fileEntry("b.orbelext/sub/x.js"),
                                   linkEntry("b.orbelext/link", "/etc/passwd")});
    EXPECT_FALSE(ZipArchive::unpack(path("late.zip"), path("dest")));
    // Only the earlier content remains: new.js is gone, but a.orbelext stays because it existed
    // before, and b.orbelext is gone entirely.
    EXPECT_EQ(listTree(path("dest")), (QStringList{"a.orbelext", "a.orbelext/old.js", "keep.txt"}));
    EXPECT_EQ(readFile(path("dest/keep.txt")), "mine");
}
