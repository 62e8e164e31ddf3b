/*
 * Tests that SafeFile::read hands back a file's bytes unchanged and gives no value for a missing
 * path or a directory, each test inside its own mkdtemp directory that TearDown removes.
 */
#include "support/safefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class SafeFileBytes : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "safefile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SafeFileBytes, GivesEveryByteOfAFile)
{
    // The explicit length 6 keeps the NUL byte and the bytes after it in the string.
    const std::string content("a\0b\r\n\xff", 6);
    std::ofstream(dir_ / "f.bin", std::ios::binary) << content;
    EXPECT_EQ(SafeFile::read(dir_ / "f.bin"), content);
}

TEST_F(SafeFileBytes, GivesNothingForAMissingFileOrAFolder)
{
    EXPECT_EQ(SafeFile::read(dir_ / "missing"), std::nullopt);
    EXPECT_EQ(SafeFile::read(dir_), std::nullopt);
}

} // namespace
