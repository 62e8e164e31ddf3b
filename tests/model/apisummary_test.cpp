/*
 * Tests the fixed script-object summaries: each has a set byte length, counting UTF-8 bytes, and
 * three lines with no final newline. Each starts with a given call, shoe shares the tov text, and
 * a draft's summary follows its target.
 */
#include "model/apisummary.h"

#include "model/draft.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ApiSummary, OneTextPerScriptObject)
{
    struct Row {
        std::string api;
        size_t bytes;
        std::string firstLine;
    };
    for (const Row &row : {Row{"tov", 417, "tov.apply(操作, 引数) / tov.ml("}, Row{"glm", 393, "glm.apply(操作, 引数) / glm.ops()"},
                           Row{"snv", 424, "snv.bands() / snv.gains()"}}) {
        const std::string &summary = ApiSummary::forApi(row.api);
        EXPECT_EQ(summary.size(), row.bytes) << row.api;
        EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 2) << row.api;
        EXPECT_NE(summary.back(), '\n') << row.api;
        // rfind from position 0 can only match at the start, so this checks the opening text.
        EXPECT_EQ(summary.rfind(row.firstLine, 0), 0u) << row.api;
    }
    EXPECT_NE(ApiSummary::forApi("snv").find(" / snv.on(\"app\"|\"output\", fn) / snv.after(秒, fn) / "),
              std::string::npos);
    // Comparing addresses requires both names to return the same stored string, not merely equal
    // copies.
    EXPECT_EQ(&ApiSummary::forApi("shoe"), &ApiSummary::forApi("tov"));
    EXPECT_EQ(ApiSummary::pageScript.size(), 123u);
}

TEST(ApiSummary, OfADraftFollowsItsScriptObject)
{
    EXPECT_EQ(Draft(Target::glm).apiSummary(), ApiSummary::forApi("glm"));
    EXPECT_EQ(Draft(Target::snv).apiSummary(), ApiSummary::forApi("snv"));
    EXPECT_EQ(Draft(Target::zunt).apiSummary(), ApiSummary::forApi("tov"));
}
