/*
 * Exercises SafeFile's whole, bounded and contained reading, its atomic and in-place replacement,
 * new-file writing, copying and comparison against real files, links, FIFOs and devices, plus
 * FileError's Japanese messages and JsonRead's validation. Each SafeFiles test builds its files
 * under a root named after the process id and the test name, so runs and tests do not share files.
 * Reads yield the bytes or no value, and writes yield no value on success or a message or error
 * number on failure. Several tests count the entries left in the root to show that no temporary
 * file survives a write.
 */
#include "support/fileerror.h"
#include "support/jsonread.h"
#include "support/safefile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Fixture giving each test an empty root directory and a helper that writes exact bytes into a
// file.
class SafeFiles : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("safefile-" + std::to_string(::getpid()) + "-"
                                              + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an earlier run with the same process id and test name left behind, so
        // the entry counts below start from nothing.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Opens in binary mode and truncates an existing file in place; the growing-file test relies
    // on this rewriting the same file that a Reader already has open.
    void put(const fs::path &file, const std::string &bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    fs::path m_root;
};

TEST_F(SafeFiles, ReadsOnlyRegularFilesWithinTheLimit)
{
    put(m_root / "a.json", "12345");
    EXPECT_EQ(SafeFile::read(m_root / "a.json"), std::optional<std::string>("12345"));
    // The limit is the largest size accepted: the five-byte file fails with a limit of 4.
    EXPECT_FALSE(SafeFile::read(m_root / "a.json", 4));
    EXPECT_FALSE(SafeFile::read(m_root / "missing"));
    EXPECT_FALSE(SafeFile::read(m_root));
    // A character device is refused although it can be opened and read, because only regular files
    // are read.
    EXPECT_FALSE(SafeFile::read("/dev/zero"));
    ASSERT_EQ(::mkfifo((m_root / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(SafeFile::read(m_root / "pipe")); // returns at once, with no writer
}

TEST_F(SafeFiles, InsideRefusesEveryWayOut)
{
    fs::create_directory(m_root / "folder");
    put(m_root / "outside", "x");
    put(m_root / "folder" / "in", "y");
    fs::create_symlink(m_root / "outside", m_root / "folder" / "out-link");
    fs::create_symlink("in", m_root / "folder" / "in-link");
    const fs::path folder = m_root / "folder";
    // An empty name and "." both name the folder itself rather than a file in it, and both are
    // refused.
    EXPECT_FALSE(SafeFile::readInside(folder, ""));
    EXPECT_FALSE(SafeFile::readInside(folder, "."));
    // Parent steps and absolute paths are refused even when they lead to an existing file.
    EXPECT_FALSE(SafeFile::readInside(folder, "../outside"));
    EXPECT_FALSE(SafeFile::readInside(folder, (m_root / "outside").string()));
    // A link whose target lies outside the folder is refused, while in-link below, which resolves
    // to a file in the folder, is read.
    EXPECT_FALSE(SafeFile::readInside(folder, "out-link"));
    EXPECT_FALSE(SafeFile::readInside(folder, "nothing"));
    EXPECT_EQ(SafeFile::readInside(folder, "in-link"), std::optional<std::string>("y"));
    EXPECT_EQ(SafeFile::readInside(folder, "./in"), std::optional<std::string>("y"));
}

TEST_F(SafeFiles, AtomicWriteKeepsALinkAndPermissions)
{
    put(m_root / "target", "old");
    ::chmod((m_root / "target").c_str(), 0600);
    fs::create_symlink("target", m_root / "link");
    // Writing through the link replaces the target's content while the link itself stays a link.
    EXPECT_EQ(SafeFile::writeAtomically(m_root / "link", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(m_root / "link"));
    EXPECT_EQ(SafeFile::read(m_root / "target"), std::optional<std::string>("new"));
    struct stat linked {};
    ::stat((m_root / "target").c_str(), &linked);
    // The replacement keeps the target's permission bits, checked once through the link with 0600
    // and once directly with 0640.
    EXPECT_EQ(linked.st_mode & 0777, 0600u);

    ::chmod((m_root / "target").c_str(), 0640);
    EXPECT_EQ(SafeFile::writeAtomically(m_root / "target", "newer"), std::nullopt);
    struct stat info {};
    ::stat((m_root / "target").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const fs::path nowhere = m_root / "no-folder" / "file";
    // A failure yields the file's name, the action, the full path in parentheses and the Japanese
    // reason; the missing parent folder gives the not-found reason.
    EXPECT_EQ(SafeFile::writeAtomically(nowhere, "x"), "file を書けません (" + nowhere.string() + "): 見つかりません");
    // Only target and link remain, so the failed write created neither the missing folder nor any
    // stray file in the root.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()), 2); // no temporary left
}

TEST_F(SafeFiles, FolderReadsBeneathItselfOnly)
{
    fs::create_directories(m_root / "folder" / "sub");
    fs::create_directory(m_root / "elsewhere");
    put(m_root / "folder" / "sub" / "main.js", "inside");
    put(m_root / "elsewhere" / "main.js", "outside");
    // The folder is opened once, and the later reads resolve names from that open folder even
    // after its sub-folder is swapped.
    const auto folder = SafeFile::Folder::open(m_root / "folder");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->read("sub/main.js"), std::optional<std::string>("inside"));
    // The sub-folder swapped for a link that leads out: the same open folder refuses it.
    fs::rename(m_root / "folder" / "sub", m_root / "folder" / "old");
    fs::create_symlink(m_root / "elsewhere", m_root / "folder" / "sub");
    // A link to an absolute path outside is refused; the next case, a relative link that climbs
    // out with "..", is refused too.
    EXPECT_FALSE(folder->read("sub/main.js"));
    fs::remove(m_root / "folder" / "sub");
    fs::create_symlink("../elsewhere", m_root / "folder" / "sub");
    EXPECT_FALSE(folder->read("sub/main.js"));
    fs::remove(m_root / "folder" / "sub");
    fs::create_symlink("old", m_root / "folder" / "sub"); // a link that stays inside is fine
    // The read now reaches the renamed sub-folder through the link.
    EXPECT_EQ(folder->read("sub/main.js"), std::optional<std::string>("inside"));
}

TEST_F(SafeFiles, ReplaceRefusesReadOnlyFilesAndLinksAndKeepsNoTemporary)
{
    put(m_root / "manifest.json", "old");
    ::chmod((m_root / "manifest.json").c_str(), 0444);
    const auto folder = SafeFile::Folder::open(m_root);
    ASSERT_TRUE(folder);
    const std::string manifest = (m_root / "manifest.json").string();
    // With mode 0444, replace fails with the permission reason instead of swapping in a new file,
    // and the old content stays.
    EXPECT_EQ(folder->replace("manifest.json", "new"),
              "manifest.json を書けません (" + manifest + "): 書き込みが許されていません");
    EXPECT_EQ(SafeFile::read(m_root / "manifest.json"), std::optional<std::string>("old"));

    ::chmod((m_root / "manifest.json").c_str(), 0640);
    EXPECT_EQ(folder->replace("manifest.json", "new"), std::nullopt);
    EXPECT_EQ(SafeFile::read(m_root / "manifest.json"), std::optional<std::string>("new"));
    struct stat info {};
    ::stat((m_root / "manifest.json").c_str(), &info);
    // After the mode is relaxed the replacement succeeds and keeps 0640.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    put(m_root / "real.json", "x");
    fs::create_symlink("real.json", m_root / "linked.json");
    // Folder::replace refuses a link outright rather than writing through it as writeAtomically
    // does, and the link stays.
    EXPECT_EQ(folder->replace("linked.json", "y"),
              "linked.json を書けません (" + (m_root / "linked.json").string() + "): リンクです");
    EXPECT_TRUE(fs::is_symlink(m_root / "linked.json"));
    // Three entries remain, manifest.json, real.json and linked.json, so neither the failed nor
    // the successful replacement left a temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()), 3);
}

TEST_F(SafeFiles, ReplaceRemovesWhatAnInterruptedWriteLeftAndNothingOfTheUsers)
{
    put(m_root / "manifest.json", "old");
    // Leftover temporaries match a dot, the target's name, the marker and exactly six mkstemp
    // characters; this one is removed by the next write to the target.
    put(m_root / ".manifest.json.orbel-tmp.Ab12Cd", "half"); // its writer is gone: no lock held
    // Names that are not a temporary file of this write: the user's own
    // backups (six letters after the name, as a temporary file had before),
    // another marker's length, letters mkstemp never makes, another file's.
    const std::initializer_list<const char *> notOurs = {
        ".manifest.json.backup",           ".manifest.json.old-v1",           ".manifest.json.Ab12Cd",
        ".manifest.json.orbel-tmp.Ab12C",  ".manifest.json.orbel-tmp.Ab12Cd7", ".manifest.json.orbel-tmp.Ab-2Cd",
        ".other.json.orbel-tmp.Ab12Cd"};
    for (const char *kept : notOurs)
        put(m_root / kept, "not ours");
    // The write succeeds while it removes the leftover and keeps every name listed above.
    EXPECT_EQ(SafeFile::writeAtomically(m_root / "manifest.json", "new"), std::nullopt);
    EXPECT_FALSE(fs::exists(m_root / ".manifest.json.orbel-tmp.Ab12Cd"));
    for (const char *kept : notOurs)
        EXPECT_TRUE(fs::exists(m_root / kept)) << kept;
    EXPECT_EQ(SafeFile::read(m_root / "manifest.json"), std::optional<std::string>("new"));

    // The temporary file of a writer that still runs holds its lock and stays.
    put(m_root / ".manifest.json.orbel-tmp.Live01", "being written");
    // Read-only access is enough for flock; the exclusive lock stays held across the next write
    // and is released only by close.
    const int live = ::open((m_root / ".manifest.json.orbel-tmp.Live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    EXPECT_EQ(SafeFile::writeAtomically(m_root / "manifest.json", "newer"), std::nullopt);
    EXPECT_TRUE(fs::exists(m_root / ".manifest.json.orbel-tmp.Live01"));
    ::close(live);
}

TEST(JsonReading, RefusesWhatIsNoJsonOrNestsTooDeep)
{
    // Brackets inside a string count neither toward nesting nor toward balance, so this text
    // parses.
    EXPECT_TRUE(JsonRead::parse(R"({"a": ["[{", 1]})"));
    EXPECT_FALSE(JsonRead::parse("{"));
    // A string holding a lone 0xff byte is refused as invalid UTF-8.
    EXPECT_FALSE(JsonRead::parse("\"\xff\""));
    EXPECT_FALSE(JsonRead::parse(""));
    // A NUL byte is no end of the text: what follows it is read too.
    using namespace std::string_literals;
    EXPECT_FALSE(JsonRead::parse("{}\0{"s));
    EXPECT_FALSE(JsonRead::parse("{}\0"s));
    // shape reports NotJson for text trailing after a NUL, and ArrayOfObjects for [{}].
    EXPECT_EQ(JsonRead::shape("[{}]\0 trailing"s), JsonRead::Shape::NotJson);
    EXPECT_EQ(JsonRead::shape("[{}]"), JsonRead::Shape::ArrayOfObjects);
    const int limit = JsonRead::kMaxDepth;
    // Exactly kMaxDepth nested arrays parse; one more level fails.
    EXPECT_TRUE(JsonRead::parse(std::string(limit, '[') + std::string(limit, ']')));
    EXPECT_FALSE(JsonRead::parse(std::string(limit + 1, '[') + std::string(limit + 1, ']')));
}

} // namespace

// With a five-byte buffer the 16 bytes arrive as 5, 5, 5 and 1, and a result of 0 ends the loop.
TEST_F(SafeFiles, ReaderGivesTheFileInPiecesAndWholeAgain)
{
    const std::string bytes = "0123456789abcdef";
    put(m_root / "f", bytes);
    auto reader = SafeFile::Reader::open(m_root / "f");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->size(), bytes.size());
    std::string pieces;
    char buffer[5];
    for (std::ptrdiff_t n; (n = reader->read(buffer, sizeof buffer)) > 0;)
        pieces.append(buffer, static_cast<size_t>(n));
    EXPECT_EQ(pieces, bytes);
    // all still returns every byte after the chunked reads reached the end, so it does not
    // continue from the current position.
    EXPECT_EQ(reader->all(), bytes);

    EXPECT_FALSE(SafeFile::Reader::open(m_root / "missing"));
    EXPECT_FALSE(SafeFile::Reader::open(m_root));
    // A limit of 15 refuses the 16-byte file at open, while the 16 below is accepted.
    EXPECT_FALSE(SafeFile::Reader::open(m_root / "f", 15));

    // A file that grows past the limit while it is read fails the read.
    auto growing = SafeFile::Reader::open(m_root / "f", 16);
    ASSERT_TRUE(growing);
    // put truncates and rewrites the open file to 20 bytes, past the limit given at open.
    put(m_root / "f", bytes + "more");
    char all[64];
    // Once the bytes exceed the limit the read returns -1 rather than a partial count.
    EXPECT_EQ(growing->read(all, sizeof all), -1);
}

namespace {

TEST_F(SafeFiles, AReplacementTreatsALinkAsItIsTold)
{
    put(m_root / "target", "theirs");
    struct Row {
        // Each row gives how the link is treated, the expected error, whether the path is still a
        // link afterwards and what the target then holds.
        SafeFile::Link link;
        std::optional<int> error;
        bool stillALink;
        const char *target;
    };
    // follow writes through to the target; replace puts a regular file where the link was and
    // leaves the target; refuse fails with FileError::isLink and changes nothing.
    for (const Row &row : {Row{SafeFile::Link::follow, std::nullopt, true, "ours"},
                           Row{SafeFile::Link::replace, std::nullopt, false, "theirs"},
                           Row{SafeFile::Link::refuse, FileError::isLink, true, "theirs"}}) {
        // Each row restores the target's content and a fresh link, so no row sees another's
        // result.
        put(m_root / "target", "theirs");
        fs::remove(m_root / "link");
        fs::create_symlink("target", m_root / "link");
        EXPECT_EQ(SafeFile::replaceFile(m_root / "link", "ours", row.link), row.error);
        EXPECT_EQ(fs::is_symlink(m_root / "link"), row.stillALink);
        EXPECT_EQ(SafeFile::read(m_root / "target"), std::optional<std::string>(row.target));
    }
    EXPECT_EQ(SafeFile::read(m_root / "link"), std::optional<std::string>("theirs")); // refused: as it was
    fs::remove(m_root / "link");
    fs::create_symlink("nowhere", m_root / "link");
    // Replacing a dangling link succeeds by replacing the link itself.
    EXPECT_EQ(SafeFile::replaceFile(m_root / "link", "ours", SafeFile::Link::replace), std::nullopt);
    EXPECT_FALSE(fs::exists(m_root / "nowhere")) << "a dangling link is not followed to make its target";

    // What is no regular file stays as it is, and says what it is.
    fs::create_directory(m_root / "folder");
    ASSERT_EQ(::mkfifo((m_root / "pipe").c_str(), 0600), 0);
    // Errors are errno values or FileError's own codes in the same int: a folder gives EISDIR, a
    // FIFO notRegularFile and a read-only file EACCES, with its content kept.
    EXPECT_EQ(SafeFile::replaceFile(m_root / "folder", "x", SafeFile::Link::replace), EISDIR);
    EXPECT_EQ(SafeFile::replaceFile(m_root / "pipe", "x", SafeFile::Link::replace), FileError::notRegularFile);
    put(m_root / "kept", "kept");
    ::chmod((m_root / "kept").c_str(), 0444);
    EXPECT_EQ(SafeFile::replaceFile(m_root / "kept", "x", SafeFile::Link::replace), EACCES);
    EXPECT_EQ(SafeFile::read(m_root / "kept"), std::optional<std::string>("kept"));
}

// A file written from pieces holds them in order, however many there are
// (more than one writev takes), whatever their sizes, empty ones among them.
TEST_F(SafeFiles, AReplacementFromPiecesWritesThemOneAfterTheOther)
{
    std::vector<std::string> many;
    // Every seventh piece is empty, so empty pieces sit among the others throughout the list, and
    // one 3 MiB piece sits in the middle.
    for (int i = 0; i < 5000; ++i)
        many.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + ",");
    many[2500] = std::string(3 * 1024 * 1024, 'x');
    // Rows run from no pieces at all, which must give an empty file, up to the 5000-piece list.
    const std::vector<std::vector<std::string>> rows = {{}, {""}, {"", "a", ""}, {"[", "{}", "]"}, many};
    for (const std::vector<std::string> &texts : rows) {
        const SafeFile::Pieces pieces(texts.begin(), texts.end());
        std::string whole;
        for (const std::string &text : texts)
            whole += text;
        // The same path is replaced on each row, and Link::refuse passes because the path is
        // always a regular file.
        ASSERT_EQ(SafeFile::replaceFile(m_root / "file", pieces, SafeFile::Link::refuse), std::nullopt);
        EXPECT_EQ(SafeFile::read(m_root / "file"), std::optional<std::string>(whole)) << texts.size() << " pieces";
    }
}

TEST_F(SafeFiles, NewFilesNeverReplaceAnythingAndCopiesReadOnlyRegularFiles)
{
    put(m_root / "there", "x");
    fs::create_symlink("elsewhere", m_root / "dangling");
    // writeNewFile refuses any existing name with EEXIST, a dangling link included, and does not
    // create the link's target.
    EXPECT_EQ(SafeFile::writeNewFile(m_root / "there", "y"), EEXIST);
    EXPECT_EQ(SafeFile::writeNewFile(m_root / "dangling", "y"), EEXIST);
    EXPECT_FALSE(fs::exists(m_root / "elsewhere"));
    EXPECT_EQ(SafeFile::writeNewFile(m_root / "new", "y"), std::nullopt);
    EXPECT_EQ(SafeFile::read(m_root / "new"), std::optional<std::string>("y"));

    const std::string large(3 * 1024 * 1024 + 17, 'z'); // more than one piece of the copy
    put(m_root / "large", large);
    // copyToNewFile copies to a name that must not exist yet, and sameBytes confirms the copy.
    EXPECT_EQ(SafeFile::copyToNewFile(m_root / "large", m_root / "copy"), std::nullopt);
    EXPECT_TRUE(SafeFile::sameBytes(m_root / "large", m_root / "copy"));
    // An existing destination gives EEXIST and keeps its content.
    EXPECT_EQ(SafeFile::copyToNewFile(m_root / "large", m_root / "there"), EEXIST);
    EXPECT_EQ(SafeFile::read(m_root / "there"), std::optional<std::string>("x"));
    ASSERT_EQ(::mkfifo((m_root / "pipe").c_str(), 0600), 0);
    // A FIFO source gives notRegularFile, a folder EISDIR and a missing source ENOENT, and no
    // destination is left for the FIFO.
    EXPECT_EQ(SafeFile::copyToNewFile(m_root / "pipe", m_root / "piped"), FileError::notRegularFile);
    EXPECT_EQ(SafeFile::copyToNewFile(m_root, m_root / "folder-copy"), EISDIR);
    EXPECT_EQ(SafeFile::copyToNewFile(m_root / "missing", m_root / "missing-copy"), ENOENT);
    EXPECT_FALSE(fs::exists(m_root / "piped"));
}

TEST_F(SafeFiles, SameBytesComparesWholeFiles)
{
    // The files differ only in their last byte, after 100000 equal ones, so a match needs the
    // whole content compared.
    put(m_root / "a", std::string(100000, 'a') + "end");
    put(m_root / "b", std::string(100000, 'a') + "end");
    put(m_root / "c", std::string(100000, 'a') + "enD");
    put(m_root / "short", "a");
    ASSERT_EQ(::mkfifo((m_root / "pipe").c_str(), 0600), 0);
    EXPECT_TRUE(SafeFile::sameBytes(m_root / "a", m_root / "b"));
    EXPECT_TRUE(SafeFile::sameBytes(m_root / "a", m_root / "a"));
    EXPECT_FALSE(SafeFile::sameBytes(m_root / "a", m_root / "c"));
    EXPECT_FALSE(SafeFile::sameBytes(m_root / "a", m_root / "short"));
    // A FIFO matches nothing, not even itself, because only regular files are compared.
    EXPECT_FALSE(SafeFile::sameBytes(m_root / "pipe", m_root / "pipe"));
    EXPECT_FALSE(SafeFile::sameBytes(m_root / "a", m_root / "missing"));
}

// FileError::text puts the path's last name first, then the verb for the action, the full path in
// parentheses and the reason for the error number.
TEST(FileErrorText, SaysWhatFailedWhereAndWhy)
{
    using FileError::Action;
    const struct {
        Action action;
        int error;
        const char *text;
    } rows[] = {
        {Action::write, EACCES, "drafts.json を書けません (/data/drafts.json): 書き込みが許されていません"},
        {Action::read, EACCES, "drafts.json を読めません (/data/drafts.json): 読むことが許されていません"},
        {Action::create, ENOSPC, "drafts.json を作れません (/data/drafts.json): ディスクがいっぱいです"},
        {Action::copy, EEXIST, "drafts.json をコピーできません (/data/drafts.json): 同じ名前のものがあります"},
        {Action::write, FileError::notRegularFile, "drafts.json を書けません (/data/drafts.json): 普通のファイルではありません"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FileError::text(row.action, "/data/drafts.json", row.error), row.text);
}

// The system's own texts are English: every error number the user may meet
// has a Japanese reason, and any other one a general text with its number.
TEST(FileErrorText, EveryCommonErrorNumberHasAJapaneseReason)
{
    using FileError::Action;
    // EPERM gets the same write-permission reason as EACCES, and EMFILE and ENFILE share one text;
    // ENOTSUP has no reason of its own and gets the general text with its number.
    const struct {
        int error;
        std::string reason;
    } rows[] = {
        {EPERM, "書き込みが許されていません"},
        {ENOENT, "見つかりません"},
        {ENOSPC, "ディスクがいっぱいです"},
        {EROFS, "読み出し専用の場所です"},
        {EISDIR, "フォルダーです"},
        {ENOTDIR, "途中にフォルダーでないものがあります"},
        {EEXIST, "同じ名前のものがあります"},
        {ENAMETOOLONG, "名前が長すぎます"},
        {ELOOP, "リンクが多すぎるか、たどれません"},
        {EIO, "読み書きに失敗しました (入出力エラー)"},
        {EDQUOT, "使える容量を超えました"},
        {EMFILE, "開いているファイルが多すぎます"},
        {ENFILE, "開いているファイルが多すぎます"},
        {FileError::isLink, "リンクです"},
        {FileError::tooLarge, "大きすぎます"},
        {FileError::badFormat, "形式が違うか、壊れています"},
        {ENOTSUP, "思いがけないエラーです (エラー番号 " + std::to_string(ENOTSUP) + ")"},
    };
    // The reasons are requested for the write action; for EACCES the read action gives a different
    // text, as the test above shows.
    for (const auto &row : rows)
        EXPECT_EQ(FileError::reason(Action::write, row.error), row.reason) << row.error;
    // Whatever the number, no text of the system's comes through.
    for (int error = 1; error < 134; ++error) {
        const std::string reason = FileError::reason(Action::read, error);
        EXPECT_EQ(reason.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << error << ": " << reason;
    }
}

} // namespace
