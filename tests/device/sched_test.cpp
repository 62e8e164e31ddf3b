#include "device/sched.h"

#include "support/jsonwriter.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(SchedJson, DefaultsAreADailySevenOClock)
{
    const Sched sched;
    EXPECT_EQ(sched, (Sched{"daily", 7, 0, 0, 60, 9, 18}));
}

TEST(SchedJson, WritesAllSevenKeysInFieldOrder)
{
    const ordered_json written = Sched{"every", 7, 0, 0, 30, 8, 20};
    EXPECT_EQ(Json::write(written),
              R"({"kind":"every","h":7,"m":0,"days":0,"min":30,"from":8,"to":20})");
    EXPECT_EQ(Sched::fromJson(written), (Sched{"every", 7, 0, 0, 30, 8, 20}));
}

TEST(SchedJson, KeepsAnyKindTextButRefusesMissingFields)
{
    EXPECT_EQ(Sched::fromJson(json::parse(
                  R"({"kind":"weekly","h":1,"m":2,"days":3,"min":4,"from":5,"to":6,"extra":[]})")),
              (Sched{"weekly", 1, 2, 3, 4, 5, 6}));
    for (const char *text : {R"({"h":1,"m":2,"days":3,"min":4,"from":5,"to":6})",
                             R"({"kind":1,"h":1,"m":2,"days":3,"min":4,"from":5,"to":6})",
                             R"({"kind":"daily","h":1,"m":2,"days":3,"min":4,"from":5})",
                             R"({"kind":"daily","h":"1","m":2,"days":3,"min":4,"from":5,"to":6})",
                             R"("daily")"})
        EXPECT_FALSE(Sched::fromJson(json::parse(text))) << text;
}

TEST(SchedJson, EqualSchedulesHashEqually)
{
    std::unordered_set<Sched> all{Sched{}, Sched{}, Sched{"every"}};
    EXPECT_EQ(all.size(), 2u);
}

} // namespace
