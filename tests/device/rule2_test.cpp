#include "device/rule2.h"

#include "support/jsonwriter.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(Rule2Json, WritesItsFiveKeysInFieldOrder)
{
    const ordered_json written = Rule2{1, 2, 3, 4, 255};
    EXPECT_EQ(Json::write(written), R"({"ev":1,"evArg":2,"cond":3,"act":4,"arg":255})");
    const json sorted = Rule2{1, 2, 3, 4, 255};
    EXPECT_EQ(Json::write(sorted), R"({"act":4,"arg":255,"cond":3,"ev":1,"evArg":2})");
}

TEST(Rule2Json, ReadsBackWhatItWrites)
{
    const Rule2 rule{19, 7, 3, 11, -5};
    const ordered_json written = rule;
    EXPECT_EQ(Rule2::fromJson(ordered_json::parse(Json::write(written))), rule);
    EXPECT_EQ(Rule2::fromJson(json::parse(R"({"ev":1,"evArg":0,"cond":0,"act":2,"arg":1,"x":"y"})")),
              (Rule2{1, 0, 0, 2, 1}));
    EXPECT_EQ(Rule2::fromJson(json::parse(R"({"ev":1.0,"evArg":0,"cond":0,"act":2,"arg":1})")),
              (Rule2{1, 0, 0, 2, 1}));
}

TEST(Rule2Json, RefusesAMissingOrMistypedField)
{
    for (const char *text : {R"({"evArg":0,"cond":0,"act":2,"arg":1})",
                             R"({"ev":"1","evArg":0,"cond":0,"act":2,"arg":1})",
                             R"({"ev":1,"evArg":0,"cond":0,"act":2,"arg":null})",
                             R"({"ev":1,"evArg":0,"cond":true,"act":2,"arg":1})",
                             R"({"ev":1.5,"evArg":0,"cond":0,"act":2,"arg":1})",
                             R"({"ev":1,"evArg":0,"cond":0,"act":2,"arg":9223372036854775808})",
                             R"([1,0,0,2,1])"})
        EXPECT_FALSE(Rule2::fromJson(json::parse(text))) << text;
}

TEST(Rule2Json, EqualRulesHashEqually)
{
    std::unordered_set<Rule2> rules{{1, 0, 0, 2, 1}, {1, 0, 0, 2, 1}, {1, 0, 0, 2, 2}};
    EXPECT_EQ(rules.size(), 2u);
}

} // namespace
