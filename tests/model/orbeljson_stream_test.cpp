// The streaming reader against the tree reader: over every text both must
// agree on whether it is JSON and, when it is, give the same problems in the
// same order and the same draft.

#include "model/orbeljson.h"
#include "model/rulelistdigest.h"

#include "casename.h"
#include "editedtexts.h"
#include "support/jsoncursor.h"
#include "support/jsonread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// Reports what the draft was built with, so that the drafts compare even
// where problems keep them from being returned.
Problems drafted(const Draft &d)
{
    Problems seen{"name " + d.name, "devices " + std::to_string(d.devices.size())};
    for (const Rule2 &r : d.rules2)
        seen.push_back("rule " + std::to_string(r.ev) + " " + std::to_string(r.evArg) + " " + std::to_string(r.cond)
                       + " " + std::to_string(r.act) + " " + std::to_string(r.arg));
    for (const Sched &s : d.schedules)
        seen.push_back("sched " + s.kind.raw() + " " + std::to_string(s.h) + " " + std::to_string(s.m) + " "
                       + std::to_string(s.days) + " " + std::to_string(s.min) + " " + std::to_string(s.from) + " "
                       + std::to_string(s.to));
    seen.push_back("v1 rules " + std::to_string(d.rules.size()));
    return seen;
}

const OrbelJSON::DraftCheck kDrafted = drafted;
const OrbelJSON::DraftCheck kNoCheck = [](const Draft &) { return Problems{}; };

std::string deep(int levels)
{
    return R"({"target": "shoe", "rules": [{"ev": 1, "act": 1, "x": )" + std::string(levels, '[')
           + std::string(levels, ']') + "}]}";
}

std::string manyRules(int count)
{
    std::string text = R"({"target": "ring", "rules": [)";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"ev": 1, "act": 2, "x": 1})";
    return text + R"(], "v": 2})";
}

// Both readers over one text, with and without a draft check.
void expectSameReading(const std::string &text)
{
    const auto tree = JsonRead::parse(text);
    for (const auto &check : {kDrafted, kNoCheck}) {
        JsonCursor cursor(text);
        const auto streamed =
            OrbelJSON::readStream(cursor, [&](const Draft &d, const Qm::ScheduleProblems &) { return check(d); });
        ASSERT_EQ(cursor.finish(), tree.has_value()) << text;
        if (!tree)
            continue;
        const auto whole = OrbelJSON::read(*tree, check);
        EXPECT_EQ(streamed.read.problems, whole.problems) << text;
        ASSERT_EQ(streamed.read.draft.has_value(), whole.draft.has_value()) << text;
        if (whole.draft) {
            Draft same = *streamed.read.draft;
            same.id = whole.draft->id;
            same.updated = whole.draft->updated;
            EXPECT_EQ(same, *whole.draft) << text;
        }
        json members = tree->is_object() ? *tree : json::object();
        members.erase("rules");
        members.erase("schedules");
        EXPECT_EQ(streamed.members, members) << text;
    }
}

// A text with `count` schedules, every third one out of range.
std::string manySchedules(const std::string &target, int count)
{
    std::string text = R"({"target": ")" + target + R"(", "v": 2, "rules": [{"ev": 12, "evArg": 7, "act": 1}], "schedules": [)";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + (i % 3 ? R"({"kind": "daily", "h": 7})" : R"({"kind": "daily", "h": 24})");
    return text + "]}";
}

// The device check of a draft over its schedules as the reader hands them.
ProblemList deviceCheck(const Draft &d, const Qm::ScheduleProblems &schedules)
{
    ProblemList problems;
    Qm::problems(d.devices, d.rules2, schedules, problems);
    return problems;
}

// A draft read from a cursor keeps only its first schedules, but its check
// still sees all of them, in their places: the problems are those of the
// tree reader over the whole list.
TEST(StreamedReading, ChecksEverySchedulePastTheOnesItKeeps)
{
    for (const std::string target : {"shoe", "zunt"}) {
        const std::string text = manySchedules(target, 400);
        const auto tree = JsonRead::parse(text);
        ASSERT_TRUE(tree);
        const auto whole = OrbelJSON::read(*tree, [](const Draft &d) {
            return deviceCheck(d, Qm::ScheduleProblems::of(d.schedules));
        });
        JsonCursor cursor(text);
        OrbelJSON::OpenRead open = OrbelJSON::readStreamOpen(cursor, deviceCheck);
        ASSERT_TRUE(open.draft);
        EXPECT_EQ(open.draft->schedules.size(), OrbelJSON::SchedulesDigest::keptFromACursor);
        EXPECT_EQ(OrbelJSON::close(std::move(open)).problems, whole.problems) << target;
        ASSERT_EQ(whole.problems.size(), OrbelJSON::kMaxProblems + 1);
        EXPECT_EQ(whole.problems.back().substr(0, 7), "ほか "); // the count of what the page has no room for
    }
}

struct StreamCase {
    std::string name;
    std::string text;
};

class StreamedReading : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamedReading, AgreesWithTheTreeReader)
{
    expectSameReading(GetParam().text);
}

// Random edits of small configuration texts: each is read alike by both.
TEST(StreamedReading, AgreesWithTheTreeReaderOnEditedTexts)
{
    const std::vector<std::string> seeds = {
        R"({"target":"ring","rules":[{"ev":1,"act":2,"x":1},[1,1,17]],"v":2,"schedules":[{"kind":"every"}]})",
        R"({"v":1,"rules":[[1,1,17],[2,4,90]],"target":"belt","rules":[{"ev":3}],"name":"n"})",
        R"({"target":"zunt","rules":{"a":[]},"zunt":{"kind":"builtin"},"format":"orbel.compose"})",
    };
    const std::string alphabet = "{}[]:,\"\\ -.0123456789etrufalsn";
    eachEditedText(seeds, alphabet, 3000, 11, [](const std::string &text) {
        expectSameReading(text);
        return !HasFailure();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamedReading,
    testing::Values(
        StreamCase{"ValidV2", R"({"target": "shoe", "name": "a", "rules": [{"ev": 1, "act": 1, "arg": 33}]})"},
        StreamCase{"ValidV1", R"({"target": "belt", "rules": [[1, 1, 17], [2, 4, 90]]})"},
        StreamCase{"VersionAfterRules", R"({"target": "shoe", "rules": [{"ev": 1, "act": 1}], "v": 1})"},
        StreamCase{"VersionBeforeRules", R"({"v": 1, "target": "shoe", "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"V2ByVersionOverArrays", R"({"rules": [[1, 1, 17]], "target": "pomo", "v": 2.5})"},
        StreamCase{"WrongVersionText", R"({"rules": [[1, 1, 17]], "target": "pomo", "v": "2"})"},
        StreamCase{"LastRulesWinsArrayOverObjects",
                   R"({"target": "shoe", "rules": [{"ev": 1, "act": 1, "x": 1}], "rules": [[1, 1, 17]]})"},
        StreamCase{"LastRulesWinsNotArray", R"({"rules": [[1, 1, 17]], "target": "shoe", "rules": 5})"},
        StreamCase{"LastRulesWinsArrayOverNumber", R"({"rules": 5, "target": "ring", "rules": [{"ev": 1}]})"},
        StreamCase{"LastSchedulesWins",
                   R"({"target": "pomo", "v": 2, "schedules": [3], "schedules": [{"kind": "every", "min": 5}]})"},
        StreamCase{"RepeatedKeyInsideARule", R"({"target": "shoe", "rules": [{"ev": 1, "ev": "x", "act": 1}]})"},
        StreamCase{"RulesAnObject", R"({"target": "shoe", "rules": {"ev": 1, "act": 1}})"},
        StreamCase{"RulesNull", R"({"target": "shoe", "v": 2, "rules": null, "schedules": null})"},
        StreamCase{"EmptyLists", R"({"target": "shoe", "rules": [], "schedules": []})"},
        StreamCase{"MixedKindsObjectFirst",
                   R"({"target": "shoe", "rules": [{"ev": 1, "act": 1}, [1, 1, 17], 3, {"ev": 2.5, "y": []}]})"},
        StreamCase{"MixedKindsArrayFirst", R"({"target": "shoe", "rules": [[1, 1, 17], {"ev": 1, "act": 1}, [9]]})"},
        StreamCase{"V1ProblemsAndSchedules",
                   R"({"target": "ring", "rules": [[0, 9, 1], [1, 1, 0], [1, 2], ["a", 3, 1]], "schedules": []})"},
        StreamCase{"SchedulesMixed",
                   R"({"target": "pomo", "v": 2, "schedules": [{"kind": "daily", "h": 7, "x": 1}, 5, {"kind": "every"}]})"},
        StreamCase{"NumbersAtTheEdges",
                   R"({"target": "shoe", "rules": [{"ev": 18446744073709551616, "act": -9223372036854775809, "arg": 1.0, "cond": -0.0}]})"},
        StreamCase{"NestedValuesInARule", R"({"target": "shoe", "rules": [{"ev": {"a": [1, {"b": 2}]}, "act": 1}]})"},
        StreamCase{"PluginWithRules", R"({"target": "zunt", "rules": [[1, 1, 17]], "zunt": {"kind": "ai", "q": 1}})"},
        StreamCase{"ExtensionWithEmptyRules", R"({"target": "glm", "rules": [], "schedules": [1], "ext": {}})"},
        StreamCase{"WrongFormatAfterRules", R"({"rules": [{"ev": 1}], "format": "other", "target": "shoe"})"},
        StreamCase{"FormatNotText", R"({"format": 3, "target": "shoe", "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"UnlistedMembersAndNoTarget", R"({"zz": 1, "rules": [1], "aa": {"rules": []}})"},
        StreamCase{"ByteOrderMark", "\xEF\xBB\xBF" R"({"target": "shoe", "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"ArrayAtTheTop", R"([{"target": "shoe"}])"},
        StreamCase{"NumberAtTheTop", "5"},
        StreamCase{"ProblemsPastTheBound", manyRules(250)},
        StreamCase{"DeepestAllowed", deep(JsonRead::kMaxDepth - 3)},
        StreamCase{"TooDeep", deep(JsonRead::kMaxDepth)},
        StreamCase{"TrailingCommaInRules", R"({"target": "shoe", "rules": [{"ev": 1, "act": 1},]})"},
        StreamCase{"CutShort", R"({"target": "shoe", "rules": [{"ev": 1)"},
        StreamCase{"TextAfterTheObject", R"({"target": "shoe"} {)"},
        StreamCase{"BadUtf8InAKey", "{\"target\": \"shoe\", \"rules\": [{\"\xC3\": 1}]}"}),
    CaseName());

} // namespace
