/*
 * Checks Base64::urlSafe row by row with exact outputs. The rows cover empty input, each remainder
 * length, zero bytes, and the two digits that differ from standard base64. For example, "a" is
 * 0x61, whose bits split as 011000 and 01 padded to 010000, giving 24 and 16, "Y" and "Q", with no
 * "=" after. The row "\xfb\xff\xbf" splits into 62, 63, 62, 63, which gives "-_-_".
 */
#include "support/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Base64Case {
    const char *name;
    std::string bytes;
    std::string expected;
};

class Base64UrlSafe : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64UrlSafe, EncodesWithoutPlusSlashOrPadding)
{
    EXPECT_EQ(Base64::urlSafe(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Base64UrlSafe,
    testing::Values(Base64Case{"empty", "", ""},
                    Base64Case{"oneByteTwoDigits", "a", "YQ"},
                    Base64Case{"twoBytesThreeDigits", "ab", "YWI"},
                    Base64Case{"wholeGroup", "abc", "YWJj"},
                    Base64Case{"groupAndRest", "abcd", "YWJjZA"},
                    Base64Case{"highBytesTakeDashAndUnderscore", "\xfb\xff\xbf", "-_-_"},
                    Base64Case{"zeroBytesCount", std::string("\0\0", 2), "AAA"}),
    [](const testing::TestParamInfo<Base64Case> &row) { return std::string(row.param.name); });

} // namespace
