#include "support/linetext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
    const char *name;
    std::string text;
    std::string expected;
};

class LineTextEscaped : public testing::TestWithParam<EscapeCase> {};

TEST_P(LineTextEscaped, KeepsEveryInputTextOnItsLine)
{
    const std::string out = LineText::escaped(GetParam().text);
    EXPECT_EQ(out, GetParam().expected);
    EXPECT_EQ(out.find('\n'), std::string::npos);
    EXPECT_EQ(out.find('\r'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineTextEscaped,
    testing::Values(
        EscapeCase{"plainTextStays", "ポモドーロ 1", "ポモドーロ 1"},
        EscapeCase{"forgedOkLine", "x\nOK shoe y", "x\\nOK shoe y"},
        EscapeCase{"carriageReturnAndTab", "a\r\tb", "a\\r\\tb"},
        EscapeCase{"backslashDoubled", "a\\nb", "a\\\\nb"},
        EscapeCase{"otherControls", std::string("\x01\x1b[2K\x7f", 6), "\\u{0001}\\u{001B}[2K\\u{007F}"},
        EscapeCase{"nextLineAndSeparators", "a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9", "a\\u{0085}b\\u{2028}c\\u{2029}"},
        EscapeCase{"bytesThatAreNotUtf8", "a\xFF\xC3", "a\\xFF\\xC3"},
        EscapeCase{"nulByte", std::string("a\0b", 3), "a\\u{0000}b"}),
    [](const testing::TestParamInfo<EscapeCase> &each) { return std::string(each.param.name); });

} // namespace
