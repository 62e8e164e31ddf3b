/*
 * Tests how Qm::program and Qm::sched read parsed JSON. Elements of the wrong type are skipped or
 * empty a whole list, numbers are truncated or clamped, and missing or non-number fields fall back
 * to defaults. Rule2 literals list ev, evArg, cond, act and arg, in that order.
 */
#include "device/qmjson.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using nlohmann::json;

Program read(const char *text) { return Qm::program(json::parse(text)); }

TEST(QmProgramJson, SkipsRulesWithoutEventOrAction)
{
    // Rules without a numeric ev or without an act are dropped, and a missing arg, cond or evArg
    // becomes 0.
    EXPECT_EQ(read(R"({"rules": [{"ev": 1}, {"ev": 1, "act": 2}]})").rules,
              (std::vector<Rule2>{{1, 0, 0, 2, 0}}));
    EXPECT_EQ(read(R"({"rules": [{"ev": "1", "act": 2}, {"ev": 3, "act": 2, "arg": 9, "cond": 1, "evArg": 2}]})")
                  .rules,
              (std::vector<Rule2>{{3, 2, 1, 2, 9}}));
}

TEST(QmProgramJson, AnyElementNotAnObjectEmptiesTheList)
{
    // A single non-object element also discards the rules already read, not just itself.
    EXPECT_TRUE(read(R"({"rules": [{"ev": 1, "act": 2}, 5]})").rules.empty());
    EXPECT_TRUE(read(R"({"schedules": [{"kind": "daily", "h": 7, "m": 0}, null]})").schedules.empty());
    EXPECT_TRUE(read(R"({"rules": {"ev": 1, "act": 2}})").rules.empty());
}

TEST(QmProgramJson, NumbersIncludeBooleansAndDropFractions)
{
    const Program p = read(R"({"ver": 2.9, "rules": [{"ev": true, "act": 2.5, "arg": false}]})");
    EXPECT_EQ(p.ver, 2);
    EXPECT_EQ(p.rules, (std::vector<Rule2>{{1, 0, 0, 2, 0}}));
    EXPECT_EQ(read(R"({"ver": "3"})").ver, 1);
    // A string ver keeps the default 1, and 1e300 clamps to the largest int64.
    EXPECT_EQ(read(R"({"ver": 1e300})").ver, std::numeric_limits<std::int64_t>::max());
}

TEST(QmProgramJson, QuietKeepsOnlyItsNumbers)
{
    EXPECT_EQ(read(R"({"quiet": [22, "x", 6]})").quiet, (std::vector<std::int64_t>{22, 6}));
    EXPECT_EQ(read(R"({"quiet": []})").quiet, std::vector<std::int64_t>{});
    // An empty array still sets quiet, while a non-array leaves it unset.
    EXPECT_FALSE(read(R"({"quiet": 22})").quiet);
    EXPECT_FALSE(read(R"({})").quiet);
}

TEST(QmProgramJson, ClockTakesItsLow32Bits)
{
    EXPECT_EQ(read(R"({"clock": 4294967295})").clock, 0xFFFFFFFFu);
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1.
    EXPECT_EQ(read(R"({"clock": 4294967297})").clock, 1u);
    EXPECT_EQ(read(R"({"clock": -1})").clock, 0xFFFFFFFFu);
    EXPECT_FALSE(read(R"({"clock": null})").clock);
}

TEST(QmProgramJson, SomethingElseThanAnObjectGivesTheDefaults)
{
    EXPECT_EQ(Qm::program(json::parse("[1, 2]")), Program{});
    EXPECT_EQ(Qm::program(nlohmann::ordered_json::parse(R"({"ver": 5})")).ver, 5);
}

TEST(QmSchedJson, FallsBackOutsideTheValidRanges)
{
    // For the kind read, a missing h and m, or a missing from and to, become -1 and a missing min
    // becomes 0, all outside the checked ranges.
    EXPECT_EQ(Qm::sched(json::parse(R"({"kind": "daily"})")), (Sched{"daily", -1, -1, 0, 60, 9, 18}));
    EXPECT_EQ(Qm::sched(json::parse(R"({"kind": "every"})")), (Sched{"every", 7, 0, 0, 0, -1, -1}));
    EXPECT_EQ(Qm::sched(json::parse(R"({})")), (Sched{"", 7, 0, 0, 60, 9, 18}));
    // A kind that is not a string reads as empty, and then h is ignored.
    EXPECT_EQ(Qm::sched(json::parse(R"({"kind": 1, "h": 3})")), (Sched{"", 7, 0, 0, 60, 9, 18}));
}

TEST(QmSchedJson, ReadsOnlyTheFieldsOfItsKind)
{
    EXPECT_EQ(Qm::sched(json::parse(R"({"kind": "daily", "h": 6, "m": 30, "days": 31, "min": 5})")),
              (Sched{"daily", 6, 30, 31, 60, 9, 18}));
    EXPECT_EQ(Qm::sched(json::parse(R"({"kind": "every", "h": 6, "min": 15, "from": 8, "to": 20})")),
              (Sched{"every", 7, 0, 0, 15, 8, 20}));
    EXPECT_EQ(Qm::sched(json::parse(R"({"kind": "weekly", "h": 6})")), (Sched{"weekly", 7, 0, 0, 60, 9, 18}));
}

} // namespace
