/*
 * Checks splitList and joinList. splitList cuts text at ideographic, ASCII and fullwidth commas
 * and at newlines, trims each piece of ordinary, ideographic and no-break spaces, and drops empty
 * pieces. joinList joins pieces with the ideographic comma. Cutting follows whole characters, so a
 * CR LF pair or a comma carrying a combining mark is never split.
 */
#include "model/splitlist.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    const char *name;
    std::string text;
    Pieces pieces;
};

class SplitListCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitListCases, CutsTrimsAndDrops)
{
    EXPECT_EQ(splitList(GetParam().text), GetParam().pieces);
}

// Each case gives the input and the exact pieces in order; duplicates stay, and multibyte pieces
// come out whole.
INSTANTIATE_TEST_SUITE_P(
    SplitList, SplitListCases,
    testing::Values(
        SplitCase{"empty", "", {}},
        SplitCase{"only_separators_and_blanks", " 、, \n\t，\u3000", {}},
        SplitCase{"all_four_separators", "a、b,c，d\ne", {"a", "b", "c", "d", "e"}},
        SplitCase{"inner_spaces_kept", "  big  cat \t,dog", {"big  cat", "dog"}},
        SplitCase{"ideographic_and_no_break_spaces_trimmed", "\u3000a\u00a0,b", {"a", "b"}},
        SplitCase{"crlf_is_one_character_and_does_not_cut", "a\r\nb", {"a\r\nb"}},
        SplitCase{"lone_carriage_return_does_not_cut", "a\rb", {"a\rb"}},
        SplitCase{"comma_with_combining_mark_is_not_a_separator", "a,\u0301b", {"a,\u0301b"}},
        SplitCase{"duplicates_stay", "x、x", {"x", "x"}},
        SplitCase{"multibyte_pieces", "通信先、鍵", {"通信先", "鍵"}}),
    CaseName());

TEST(JoinList, JoinsWithIdeographicCommaAndReadsBack)
{
    EXPECT_EQ(joinList({}), "");
    EXPECT_EQ(joinList({"a", "b"}), "a、b");
    // The space after the comma is trimmed before joining.
    EXPECT_EQ(joinList(splitList("a, b")), "a、b");
    // The trailing comma leaves an empty piece, which splitList drops.
    EXPECT_EQ(joinList(splitList("a,")), "a");
}

} // namespace
