/*
 * Checks the strict and loose readers of a configuration object, and the test that picks its rule
 * form, against exact problem lists. The parameterised cases pass a parsed text to OrbelJSON::read
 * with a check that reports nothing, so each expected list holds only the reader's own problems,
 * in the order they are raised. The remaining tests cover how the draft check's lines follow the
 * reader's, the bound on kept problems, the fields of a good draft, the defaults of the loose
 * reader, and how isV2 chooses a rule form.
 */
#include "model/orbeljson.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// The reader's own problems only: the draft check stands apart.
const OrbelJSON::DraftCheck kNoCheck = [](const Draft &) { return Problems{}; };

// A test name for CaseName, the object's text, and the problems the reader must list for it, in
// order; an empty list means a draft is expected.
struct ReadCase {
    std::string name;
    std::string text;
    Problems problems;
};

class ConfigurationReading : public testing::TestWithParam<ReadCase> {};

// In the cases below, a v2 rule lists its unlisted members by name, then its fields act, arg,
// cond, ev in name order; 18446744073709551615 lies past the signed 64-bit range and so counts as
// not a whole number; with v 1, object rules are read as nothing and raise no problem.
TEST_P(ConfigurationReading, ListsEveryProblemInOrder)
{
    const auto &c = GetParam();
    const auto result = OrbelJSON::read(json::parse(c.text), kNoCheck);
    EXPECT_EQ(result.problems, c.problems);
    // A single problem is enough to withhold the draft: it comes back exactly when nothing was
    // reported.
    EXPECT_EQ(result.draft.has_value(), c.problems.empty());
}

// An unknown format ends the reading with its one problem, though target and foo would add more,
// while a non-text format is passed over; unlisted members come sorted (bar before foo) and before
// the target problem; a fractional v counts by its whole part, so 2.7 reads as 2, while 1e300 is
// reported in the number's own notation; in a v1 rule, ev 1e300 is clamped to 9223372036854775807,
// the largest signed 64-bit value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationReading,
    testing::Values(
        ReadCase{"WrongFormatEndsAtOnce", R"({"format": "x", "target": "nope", "foo": 1})",
                 {"形が違います (orbel.compose ではありません)"}},
        ReadCase{"NonTextFormatIsIgnored", R"({"format": 3, "target": "shoe", "rules": []})", {}},
        ReadCase{"UnlistedMembersInNameOrderThenNoTarget", R"({"foo": 1, "bar": 2})",
                 {"非対応の項目: bar", "非対応の項目: foo", "非対応の対象: なし"}},
        ReadCase{"NumberTarget", R"({"target": 5})", {"非対応の対象: 5"}},
        ReadCase{"FractionTarget", R"({"target": 2.5})", {"非対応の対象: 2.5"}},
        ReadCase{"NullTarget", R"({"target": null})", {"非対応の対象: null"}},
        ReadCase{"CapitalTarget", R"({"target": "Shoe"})", {"非対応の対象: Shoe"}},
        ReadCase{"VersionThree", R"({"target": "shoe", "v": 3, "rules": [{"ev": 1, "act": 2}]})",
                 {"非対応の版: v 3"}},
        ReadCase{"VersionAsText", R"({"target": "shoe", "v": "2", "rules": [{"ev": 1, "act": 2}]})",
                 {"非対応の版: v 2"}},
        ReadCase{"VersionWithFractionCountsByWholePart", R"({"target": "shoe", "v": 2.7, "rules": []})", {}},
        ReadCase{"HugeVersionIsReported", R"({"target": "shoe", "v": 1e300, "rules": []})",
                 {"非対応の版: v 1e+300"}},
        ReadCase{"UnknownIconAndColour", R"({"target": "tov", "symbol": "nope", "color": "teal"})",
                 {"非対応のアイコン: nope", "非対応の色: teal"}},
        ReadCase{"FractionInRule", R"({"target": "shoe", "rules": [{"ev": 1, "act": 2.5}]})",
                 {"決まり 1: act が整数ではありません"}},
        ReadCase{"RuleWithoutEvent", R"({"target": "shoe", "rules": [{"act": 1}]})",
                 {"決まり 1: ev がありません"}},
        ReadCase{"RuleProblemsInFixedOrder",
                 R"({"target": "shoe", "v": 2, "rules": [{"zz": 1, "cond": true, "arg": "x", "ev": 1e300, "aa": 0}]})",
                 {"決まり 1: 非対応の項目 aa", "決まり 1: 非対応の項目 zz", "決まり 1: act がありません",
                  "決まり 1: arg が整数ではありません", "決まり 1: cond が整数ではありません",
                  "決まり 1: ev が整数ではありません"}},
        ReadCase{"NumberTooLargeForWholeField",
                 R"({"target": "shoe", "rules": [{"ev": 18446744073709551615, "act": 2}]})",
                 {"決まり 1: ev が整数ではありません"}},
        ReadCase{"RuleThatIsNoObject", R"({"target": "shoe", "v": 2, "rules": [{"ev": 1, "act": 2}, 5]})",
                 {"決まり 2: v2 は {ev, evArg, cond, act, arg} の形"}},
        ReadCase{"RulesThatAreNoArray", R"({"target": "shoe", "v": 2, "rules": 5})", {"rules が配列ではありません"}},
        ReadCase{"ScheduleShapes",
                 R"({"target": "shoe", "rules": [{"ev": 1, "act": 2}], "schedules": [{"kind": "daily", "h": 7, "m": 0, "x": 1}, 3]})",
                 {"予定 1: 非対応の項目 x", "予定 2: {kind, …} の形ではありません"}},
        ReadCase{"SchedulesOnV1", R"({"target": "shoe", "rules": [[1, 2, 3]], "schedules": []})",
                 {"予定 (schedules) は v 2 だけ"}},
        ReadCase{"V1RuleProblems", R"({"target": "shoe", "rules": [[12, 9, 0], [1, 2]]})",
                 {"決まり 1: 非対応の出来事 12", "決まり 1: 非対応の動作 9",
                  "決まり 2: [出来事, 動作, 値] の 3 つではありません"}},
        ReadCase{"V1RuleWithHugeNumber", R"({"target": "shoe", "rules": [[1e300, 2, 3]]})",
                 {"決まり 1: 非対応の出来事 9223372036854775807"}},
        ReadCase{"V1WithRuleObjectsReadsNoRules", R"({"target": "shoe", "v": 1, "rules": [{"ev": 1, "act": 1}]})", {}},
        ReadCase{"EmptyExtOnWearable", R"({"target": "shoe", "ext": {}})", {"VoZivuz に zunt / ext は使えません"}},
        ReadCase{"PluginSections",
                 R"({"target": "zunt", "rules": [], "zunt": {"kind": "magic", "input": "voice", "extra": 1}})",
                 {"Zuntrak に ext / rules は使えません", "非対応の項目: zunt.extra", "非対応の種類: magic",
                  "非対応の渡すもの: voice"}},
        ReadCase{"BuiltinWithoutName", R"({"target": "zunt", "zunt": {"kind": "builtin"}})", {"非対応の組み込み: なし"}},
        ReadCase{"BuiltinUnknown", R"({"target": "zunt", "zunt": {"kind": "builtin", "builtin": "x"}})",
                 {"非対応の組み込み: x"}},
        ReadCase{"BuiltinKnown", R"({"target": "zunt", "zunt": {"kind": "builtin", "builtin": "pin"}})", {}},
        ReadCase{"ControlProblems",
                 R"({"target": "tov", "ext": {"controls": [{"type": "dial", "size": 2}], "mood": 1}})",
                 {"非対応の項目: ext.mood", "部品 1: 非対応の項目 size", "非対応の部品: dial"}},
        ReadCase{"ToolsOnTovarine", R"({"target": "tov", "ext": {"tools": ["x"]}})", {"道具 (tools) は Glimmarel だけ"}},
        ReadCase{"SpeechOnGlimmarel", R"({"target": "glm", "ext": {"speech": true}})", {"声・AI は Tovarine だけ"}},
        ReadCase{"BothOnSonavel", R"({"target": "snv", "rules": [], "ext": {"tools": ["x"], "ai": true}})",
                 {"Sonavel に zunt / rules は使えません", "道具 (tools) は Glimmarel だけ", "声・AI は Tovarine だけ"}}),
    CaseName());

// The check runs even when the reader has problems, its lines following the reader's, and any
// problem at all still withholds the draft.
TEST(ConfigurationReading, AppendsTheDraftCheckAfterItsOwnProblems)
{
    const auto check = [](const Draft &d) { return Problems{"checked " + d.name}; };
    const auto result = OrbelJSON::read(json::parse(R"({"target": "shoe", "name": "A", "color": "teal"})"), check);
    EXPECT_EQ(result.problems, (Problems{"非対応の色: teal", "checked A"}));
    EXPECT_FALSE(result.draft);
}

// The reader's problems and the draft check's together: the first hundred in
// order, then how many more there were.
TEST(ConfigurationReading, KeepsAHundredProblemsAndCountsTheRest)
{
    // Every rule is complete but carries the unlisted member x, so each raises one problem: 250,
    // plus the check's one line, 251 in all.
    json object = json::parse(R"({"target": "ring", "v": 2, "devices": ["ring"]})");
    object["rules"] = json::array();
    for (int i = 0; i < 250; ++i)
        object["rules"].push_back({{"ev", 1}, {"evArg", 0}, {"cond", 0}, {"act", 2}, {"arg", 0}, {"x", 1}});
    const auto result = OrbelJSON::read(object, [](const Draft &) { return Problems{"checked"}; });
    // The first kMaxProblems are kept and one line counts the rest: 251 - 100 = 151, and the
    // hundredth kept entry is rule 100's, so the check's line is among those counted.
    ASSERT_EQ(result.problems.size(), OrbelJSON::kMaxProblems + 1);
    EXPECT_EQ(result.problems.front(), "決まり 1: 非対応の項目 x");
    EXPECT_EQ(result.problems[OrbelJSON::kMaxProblems - 1], "決まり 100: 非対応の項目 x");
    EXPECT_EQ(result.problems.back(), "ほか 151 件の問題");
    EXPECT_FALSE(result.draft);

    object["rules"] = json::array();
    // Exactly a hundred problems fit with no count line; it appears only once the total passes the
    // bound.
    const auto fewer = OrbelJSON::read(object, [](const Draft &) { return Problems(100, "checked"); });
    EXPECT_EQ(fewer.problems, Problems(100, "checked"));
}

TEST(ConfigurationReading, NoDraftCheckAfterABadTarget)
{
    // An unknown target leaves no draft to check, so the check must not be called.
    bool checked = false;
    const auto check = [&](const Draft &) { checked = true; return Problems{}; };
    OrbelJSON::read(json::parse(R"({"target": "nope"})"), check);
    EXPECT_FALSE(checked);
}

TEST(ConfigurationReading, ValidObjectGivesItsDraft)
{
    // With no devices member, devices becomes the target alone, here ring; the rule's missing
    // evArg and cond read as 0, giving {1, 0, 0, 1, 49} in rules2, while the v1 list stays empty.
    const auto result = OrbelJSON::read(json::parse(R"({"format": "orbel.compose", "v": 2, "id": 7,
        "target": "ring", "name": "光", "symbol": "bell", "color": "green", "beta": false, "version": 4,
        "rules": [{"ev": 1, "act": 1, "arg": 49}],
        "schedules": [{"kind": "every", "min": 30, "from": 8, "to": 20}]})"), kNoCheck);
    ASSERT_TRUE(result.draft);
    const Draft &d = *result.draft;
    EXPECT_EQ(d.target, Target::ring);
    EXPECT_EQ(d.name, "光");
    EXPECT_FALSE(d.beta);
    EXPECT_EQ(d.version, 4);
    EXPECT_EQ(d.devices, (std::vector<std::string>{"ring"}));
    EXPECT_EQ(d.rules2, (std::vector<Rule2>{{1, 0, 0, 1, 49}}));
    ASSERT_EQ(d.schedules.size(), 1u);
    EXPECT_EQ(d.schedules[0].kind, "every");
    EXPECT_EQ(d.schedules[0].min, 30);
    EXPECT_TRUE(d.rules.empty());
}

TEST(ConfigurationReading, V1RulesArriveAsV2Rules)
{
    // A v1 triple [event, action, value] becomes a v2 rule with evArg and cond at 0, so [1, 2, 3]
    // gives {1, 0, 0, 2, 3}.
    const auto result = OrbelJSON::read(json::parse(R"({"target": "shoe", "rules": [[1, 2, 3]]})"), kNoCheck);
    ASSERT_TRUE(result.draft);
    EXPECT_EQ(result.draft->rules2, (std::vector<Rule2>{{1, 0, 0, 2, 3}}));
    EXPECT_TRUE(result.draft->rules.empty());
}

TEST(LooseReading, TakesDefaultsForWhatIsMissingOrMistyped)
{
    // Mistyped fields take defaults instead of being reported: name 3 gives an empty name, beta
    // "no" gives true, version 2.5 gives 1, and the absent symbol and colour give sparkles and
    // pink.
    const auto shoe = OrbelJSON::loose(json::parse(R"({"target": "shoe", "name": 3, "beta": "no", "version": 2.5})"));
    ASSERT_TRUE(shoe);
    EXPECT_EQ(shoe->name, "");
    EXPECT_EQ(shoe->symbol, "sparkles");
    EXPECT_EQ(shoe->color, "pink");
    EXPECT_TRUE(shoe->beta);
    EXPECT_EQ(shoe->version, 1);
    EXPECT_EQ(shoe->devices, (std::vector<std::string>{"shoe"}));

    // One non-text entry drops the whole devices list rather than being filtered out.
    const auto pomo = OrbelJSON::loose(json::parse(R"({"target": "pomo", "devices": ["ring", 1]})"));
    ASSERT_TRUE(pomo);
    EXPECT_TRUE(pomo->devices.empty());

    // Only the target decides whether any draft comes back: an unknown or missing one gives none.
    EXPECT_FALSE(OrbelJSON::loose(json::parse(R"({"target": "watch"})")));
    EXPECT_FALSE(OrbelJSON::loose(json::parse(R"({"name": "x"})")));
}

TEST(LooseReading, KeepsRulesWithFractionsAndDropsThoseWithoutEventOrAction)
{
    // A rule without ev or act is dropped; act 2.5 reads as 2, ev 1e300 is clamped to the largest
    // int64, and a non-number arg reads as 0.
    const auto d = OrbelJSON::loose(json::parse(
        R"({"target": "shoe", "rules": [{"ev": 1, "act": 2.5}, {"act": 1}, {"ev": 1e300, "act": 1, "arg": true}]})"));
    ASSERT_TRUE(d);
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(d->rules2, (std::vector<Rule2>{{1, 0, 0, 2, 0}, {top, 0, 0, 1, 0}}));
}

TEST(LooseReading, SectionsAreReadWhateverTheTarget)
{
    // Though the target is shoe, both sections are read: the script comes from ext, not zunt; the
    // builtin stays though the kind is ai; the missing input reads as url and the missing ai as
    // false.
    const auto d = OrbelJSON::loose(json::parse(R"({"target": "shoe",
        "zunt": {"kind": "ai", "prompt": "p", "script": "zunt script", "builtin": "pin"},
        "ext": {"controls": [{"type": "slider", "key": "k", "min": 2, "max": 5, "value": 3, "options": ["a"]}],
                "network": ["example.org"], "speech": true, "script": "ext script"}})"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->zuntKind, "ai");
    EXPECT_EQ(d->zuntInput, "url");
    EXPECT_EQ(d->prompt, "p");
    EXPECT_EQ(d->builtin, std::optional<std::string>("pin"));
    EXPECT_EQ(d->script, "ext script");
    ASSERT_EQ(d->controls.size(), 1u);
    EXPECT_EQ(d->controls[0].type, "slider");
    EXPECT_EQ(d->controls[0].min, 2);
    EXPECT_EQ(d->controls[0].max, 5);
    EXPECT_EQ(d->controls[0].value, 3);
    EXPECT_EQ(d->controls[0].options, (std::vector<std::string>{"a"}));
    EXPECT_EQ(d->network, (std::vector<std::string>{"example.org"}));
    EXPECT_TRUE(d->speech);
    EXPECT_FALSE(d->ai);
}

TEST(LooseReading, EveryControlGetsItsOwnId)
{
    // Empty control objects take the type button, and their ids must differ.
    const auto d = OrbelJSON::loose(json::parse(R"({"target": "tov", "ext": {"controls": [{}, {}]}})"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->controls.size(), 2u);
    EXPECT_NE(d->controls[0].id, d->controls[1].id);
    EXPECT_EQ(d->controls[0].type, "button");
}

TEST(RuleForm, IsDecidedByVersionElseByTheFirstRule)
{
    // A numeric v decides by its whole part: 2.9 counts as v2, 1 as v1, and 1e300 not as v2. A v
    // that is not a number is passed over and the first rule decides: an object means v2, while an
    // array or an empty list means v1.
    EXPECT_TRUE(OrbelJSON::isV2(json::parse(R"({"v": 2.9})")));
    EXPECT_FALSE(OrbelJSON::isV2(json::parse(R"({"v": 1, "rules": [{}]})")));
    EXPECT_TRUE(OrbelJSON::isV2(json::parse(R"({"v": "1", "rules": [{}]})")));
    EXPECT_FALSE(OrbelJSON::isV2(json::parse(R"({"rules": [[1, 2, 3]]})")));
    EXPECT_FALSE(OrbelJSON::isV2(json::parse(R"({"rules": []})")));
    EXPECT_FALSE(OrbelJSON::isV2(json::parse(R"({"v": 1e300})")));
}

} // namespace
