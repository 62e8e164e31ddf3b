#include "support/jsonread.h"
#include "support/safefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class SafeFiles : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("safefile-" + std::to_string(::getpid()) + "-"
                                              + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    void put(const fs::path &file, const std::string &bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    fs::path m_root;
};

TEST_F(SafeFiles, ReadsOnlyRegularFilesWithinTheLimit)
{
    put(m_root / "a.json", "12345");
    EXPECT_EQ(SafeFile::read(m_root / "a.json"), std::optional<std::string>("12345"));
    EXPECT_FALSE(SafeFile::read(m_root / "a.json", 4));
    EXPECT_FALSE(SafeFile::read(m_root / "missing"));
    EXPECT_FALSE(SafeFile::read(m_root));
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
    EXPECT_FALSE(SafeFile::inside(folder, ""));
    EXPECT_FALSE(SafeFile::inside(folder, "."));
    EXPECT_FALSE(SafeFile::inside(folder, "../outside"));
    EXPECT_FALSE(SafeFile::inside(folder, (m_root / "outside").string()));
    EXPECT_FALSE(SafeFile::inside(folder, "out-link"));
    EXPECT_FALSE(SafeFile::inside(folder, "nothing"));
    EXPECT_EQ(SafeFile::readInside(folder, "in-link"), std::optional<std::string>("y"));
    EXPECT_EQ(SafeFile::readInside(folder, "./in"), std::optional<std::string>("y"));
}

TEST_F(SafeFiles, AtomicWriteReplacesALinkAndKeepsPermissions)
{
    put(m_root / "target", "old");
    fs::create_symlink(m_root / "target", m_root / "link");
    EXPECT_EQ(SafeFile::writeAtomically(m_root / "link", "new"), std::nullopt);
    EXPECT_FALSE(fs::is_symlink(m_root / "link"));
    EXPECT_EQ(SafeFile::read(m_root / "link"), std::optional<std::string>("new"));
    EXPECT_EQ(SafeFile::read(m_root / "target"), std::optional<std::string>("old"));

    ::chmod((m_root / "target").c_str(), 0640);
    EXPECT_EQ(SafeFile::writeAtomically(m_root / "target", "newer"), std::nullopt);
    struct stat info {};
    ::stat((m_root / "target").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const auto error = SafeFile::writeAtomically(m_root / "no-folder" / "file", "x");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("file"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()), 2); // no temporary left
}

TEST(JsonReading, RefusesWhatIsNoJsonOrNestsTooDeep)
{
    EXPECT_TRUE(JsonRead::parse(R"({"a": ["[{", 1]})"));
    EXPECT_FALSE(JsonRead::parse("{"));
    EXPECT_FALSE(JsonRead::parse("\"\xff\""));
    EXPECT_FALSE(JsonRead::parse(""));
    const int limit = JsonRead::kMaxDepth;
    EXPECT_TRUE(JsonRead::parse(std::string(limit, '[') + std::string(limit, ']')));
    EXPECT_FALSE(JsonRead::parse(std::string(limit + 1, '[') + std::string(limit + 1, ']')));
}

} // namespace
