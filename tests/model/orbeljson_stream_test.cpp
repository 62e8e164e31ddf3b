// The streaming reader against the tree reader: over every text both must
// agree on whether it is JSON and, when it is, give the same problems in the
// same order and the same draft.

#include "model/orbeljson.h"
#include "model/extdigest.h"
#include "model/rulelistdigest.h"

#include "casename.h"
#include "editedtexts.h"
#include "support/jsoncursor.h"
#include "support/jsonread.h"
#include "support/jsonvalue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// Reports what the draft was built with, so that the drafts compare even
// where problems keep them from being returned.
Problems drafted(const Draft &d)
{
    // The lines follow a fixed field order; std::to_string prints the bools as 0 or 1, and a
    // missing builtin shows as -, so an absent value and a present one give different lines.
    Problems seen{"name " + d.name, "devices " + std::to_string(d.devices.size())};
    for (const std::string &device : d.devices)
        seen.push_back("device " + device);
    for (const Control &c : d.controls) {
        std::string control = "control " + c.type.raw() + " " + c.label + " " + c.key + " " + c.run + " "
                              + std::to_string(c.min) + " " + std::to_string(c.max) + " " + std::to_string(c.value);
        for (const std::string &option : c.options)
            control += " " + option;
        seen.push_back(control);
    }
    for (const std::string &secret : d.secrets)
        seen.push_back("secret " + secret);
    for (const std::string &tool : d.tools)
        seen.push_back("tool " + tool);
    for (const std::string &host : d.network)
        seen.push_back("network " + host);
    seen.push_back("ext " + d.script + " " + std::to_string(d.speech) + std::to_string(d.ai));
    seen.push_back("zunt " + d.zuntKind.raw() + " " + d.zuntInput.raw() + " " + d.prompt + " " + d.shortcut + " "
                   + d.builtin.value_or("-"));
    for (const Rule2 &r : d.rules2)
        seen.push_back("rule " + std::to_string(r.ev) + " " + std::to_string(r.evArg) + " " + std::to_string(r.cond)
                       + " " + std::to_string(r.act) + " " + std::to_string(r.arg));
    for (const Sched &s : d.schedules)
        seen.push_back("sched " + s.kind.raw() + " " + std::to_string(s.h) + " " + std::to_string(s.m) + " "
                       + std::to_string(s.days) + " " + std::to_string(s.min) + " " + std::to_string(s.from) + " "
                       + std::to_string(s.to));
    // Only the count of v1 rules is reported, not their contents.
    seen.push_back("v1 rules " + std::to_string(d.rules.size()));
    return seen;
}

// Used as the check, drafted puts the draft's fields into the problem list; kNoCheck leaves only
// the reader's own problems.
const OrbelJSON::DraftCheck kDrafted = drafted;
const OrbelJSON::DraftCheck kNoCheck = [](const Draft &) { return Problems{}; };

std::string deep(int levels)
{
    // The member x nests levels arrays inside the outer object, the rules array and the rule
    // object, so the text is levels + 3 deep: deep(kMaxDepth - 3) reaches kMaxDepth exactly, while
    // deep(kMaxDepth) passes it by three.
    return R"({"target": "shoe", "rules": [{"ev": 1, "act": 1, "x": )" + std::string(levels, '[')
           + std::string(levels, ']') + "}]}";
}

std::string manyRules(int count)
{
    // Each rule carries the unlisted member x, one problem apiece, and v follows the rules, so a
    // streaming reader meets every rule before it knows the version.
    std::string text = R"({"target": "ring", "rules": [)";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"ev": 1, "act": 2, "x": 1})";
    return text + R"(], "v": 2})";
}

// The draft a reading built, with the ids that each reading makes anew taken from `from`.
Draft withIdsOf(Draft d, const Draft &from)
{
    // Each reading makes id, updated and every control's id anew, so they are copied over before
    // comparing; controls past the shorter list keep their own ids and make the drafts differ.
    d.id = from.id;
    d.updated = from.updated;
    for (std::size_t i = 0; i < d.controls.size() && i < from.controls.size(); ++i)
        d.controls[i].id = from.controls[i].id;
    return d;
}

// The reading that keeps only what it looks at, and that of a whole text
// (which keeps every schedule), against the tree reader.
void expectSameLeanReading(const std::string &text, const std::optional<json> &tree, const OrbelJSON::DraftCheck &check)
{
    // The cursor must end cleanly exactly when the tree parser accepted the text; name and id must
    // then reach lean.members as the tree has them, though not every member is kept.
    JsonCursor cursor(text);
    const auto ofDraft = [&](const Draft &d, const Qm::ScheduleProblems &) { return check(d); };
    const auto lean = OrbelJSON::readStream(cursor, ofDraft, {.everyMember = false, .schedules = SIZE_MAX});
    ASSERT_EQ(cursor.finish(), tree.has_value()) << text;
    const auto ofText = OrbelJSON::readText(text, check);
    // readText gives a reading only when the text parses to an object, so a top-level array or
    // number gives none.
    ASSERT_EQ(ofText.has_value(), tree && tree->is_object()) << text;
    if (!tree)
        return;
    const auto whole = OrbelJSON::read(*tree, check);
    // When readText gave nothing, the lean reading is compared twice, which keeps one loop for
    // both cases.
    for (const OrbelJSON::Read *read : {&lean.read, ofText ? &*ofText : &lean.read}) {
        EXPECT_EQ(read->problems, whole.problems) << text;
        ASSERT_EQ(read->draft.has_value(), whole.draft.has_value()) << text;
        if (whole.draft) {
            EXPECT_EQ(withIdsOf(*read->draft, *whole.draft), *whole.draft) << text;
        }
    }
    // What the check's report names the item by.
    for (const char *shown : {"name", "id"})
        EXPECT_EQ(JsonValue::text(JsonValue::member(lean.members, shown)),
                  JsonValue::text(JsonValue::member(*tree, shown)))
            << text;
}

// Both readers over one text, with and without a draft check.
void expectSameReading(const std::string &text)
{
    // JsonRead::parse gives nothing for text that is not JSON; the streaming reader must then
    // report the same through cursor.finish.
    const auto tree = JsonRead::parse(text);
    for (const auto &check : {kDrafted, kNoCheck}) {
        JsonCursor cursor(text);
        // The streaming check also receives the schedule problems, which this wrapper drops so
        // that both readers run the same check.
        const auto streamed =
            OrbelJSON::readStream(cursor, [&](const Draft &d, const Qm::ScheduleProblems &) { return check(d); });
        ASSERT_EQ(cursor.finish(), tree.has_value()) << text;
        if (!tree)
            continue;
        const auto whole = OrbelJSON::read(*tree, check);
        EXPECT_EQ(streamed.read.problems, whole.problems) << text;
        ASSERT_EQ(streamed.read.draft.has_value(), whole.draft.has_value()) << text;
        if (whole.draft) {
            EXPECT_EQ(withIdsOf(*streamed.read.draft, *whole.draft), *whole.draft) << text;
        }
        // The streamed members are the top-level object without rules and schedules, which are
        // read as they stream; a top that is not an object gives none.
        json members = tree->is_object() ? *tree : json::object();
        members.erase("rules");
        members.erase("schedules");
        EXPECT_EQ(streamed.members, members) << text;
        // Each text also goes through the lean and whole-text readings, once per check.
        expectSameLeanReading(text, tree, check);
    }
}

// A text with `count` schedules, every third one out of range.
std::string manySchedules(const std::string &target, int count)
{
    // i % 3 is 0 for i = 0, 3, …, 399, so 134 of 400 schedules ask for hour 24.
    std::string text = R"({"target": ")" + target + R"(", "v": 2, "rules": [{"ev": 12, "evArg": 7, "act": 1}], "schedules": [)";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + (i % 3 ? R"({"kind": "daily", "h": 7})" : R"({"kind": "daily", "h": 24})");
    return text + "]}";
}

// The device check of a draft over its schedules as the reader hands them.
ProblemList deviceCheck(const Draft &d, const Qm::ScheduleProblems &schedules)
{
    ProblemList problems;
    // Qm::problems fills the list from the devices, the v2 rules and the schedule problems it is
    // handed.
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
        // The tree reader's check builds its schedule problems from the draft's own schedule list.
        const auto whole = OrbelJSON::read(*tree, [](const Draft &d) {
            return deviceCheck(d, Qm::ScheduleProblems::of(d.schedules));
        });
        JsonCursor cursor(text);
        // readStreamOpen leaves the reading open: its draft keeps only keptFromACursor schedules,
        // and close completes the problem list, which must still equal the tree reader's over
        // every schedule.
        OrbelJSON::OpenRead open = OrbelJSON::readStreamOpen(cursor, deviceCheck);
        ASSERT_TRUE(open.draft);
        EXPECT_EQ(open.draft->schedules.size(), OrbelJSON::SchedulesDigest::keptFromACursor);
        EXPECT_EQ(OrbelJSON::close(std::move(open)).problems, whole.problems) << target;
        // The out-of-range schedules push the list past the bound, so it ends with the count line;
        // its first seven bytes are the two kana, three bytes each in UTF-8, and a space.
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
    // The seeds hold repeated keys, mixed rule forms and nested sections; edits drawn from this
    // alphabet of JSON punctuation, digits and the letters of true, false and null make broken and
    // odd texts from them.
    const std::vector<std::string> seeds = {
        R"({"target":"ring","rules":[{"ev":1,"act":2,"x":1},[1,1,17]],"v":2,"schedules":[{"kind":"every"}]})",
        R"({"v":1,"rules":[[1,1,17],[2,4,90]],"target":"belt","rules":[{"ev":3}],"name":"n"})",
        R"({"target":"zunt","rules":{"a":[]},"zunt":{"kind":"builtin"},"format":"orbel.compose"})",
        R"({"target":"tov","devices":["a"],"ext":{"controls":[{"type":"choice","options":["x"],"q":1}],"secrets":["s"]}})",
    };
    const std::string alphabet = "{}[]:,\"\\ -.0123456789etrufalsn";
    eachEditedText(seeds, alphabet, 3000, 11, [](const std::string &text) {
        expectSameReading(text);
        // The callback's result turns false once any expectation has failed.
        return !HasFailure();
    });
}

// Each case isolates an order or shape that the streaming reader must handle as the tree reader
// does: v after the rules, repeated keys where the last wins, mixed rule forms, numbers at the
// range edges, a byte order mark, nesting at and past the depth bound, broken texts, and controls,
// devices and sections of the wrong kind.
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
        StreamCase{"BadUtf8InAKey", "{\"target\": \"shoe\", \"rules\": [{\"\xC3\": 1}]}"},
        StreamCase{"Controls",
                   R"({"target": "tov", "name": "n", "ext": {"script": "function a() {}", "network": ["h", "i"], "q": [1, {"r": 2}],
                       "controls": [{"type": "choice", "key": "a", "label": "A", "options": ["x", "y"], "zz": [1]},
                                    {"type": "slider", "key": "b", "min": [1], "max": {"a": 1}, "value": 0.5, "label": ["x"]},
                                    {"type": "button", "run": "a", "options": ["p", 1], "id": "x"}, {"type": "dial"}],
                       "secrets": ["k", "l"], "tools": "t"}})"},
        StreamCase{"ControlsNotAllObjects", R"({"target": "snv", "ext": {"controls": [{"key": "a", "x": 1}, 1]}})"},
        StreamCase{"ControlsNotAnArray", R"({"target": "snv", "ext": {"controls": {"key": "a"}, "secrets": [1]}})"},
        StreamCase{"LastExtWinsObject",
                   R"({"target": "glm", "ext": {"controls": [{"key": "a", "y": 2}], "tools": ["t"]}, "ext": {"script": "x"}})"},
        StreamCase{"LastExtWinsNotObject", R"({"target": "glm", "ext": {"controls": [{"key": "a"}]}, "ext": 5})"},
        StreamCase{"LastControlsAndOptionsWin",
                   R"({"target": "tov", "ext": {"controls": [{"key": "k"}], "controls": [{"type": "choice", "options": ["a"], "options": [1],
                       "key": "k", "key": "j"}, {"options": [2], "options": ["b"], "type": "choice"}]}})"},
        StreamCase{"OtherAppsPermissions", R"({"target": "glm", "ext": {"speech": true, "ai": [1], "tools": ["a"], "secrets": ["b", "c"]}})"},
        StreamCase{"ExtOnARuleTarget", R"({"target": "shoe", "ext": {"controls": [{"x": 1}]}, "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"Devices", R"({"target": "shoe", "devices": ["ring", "x", ""], "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"LastDevicesWin", R"({"target": "ring", "devices": ["belt", "x"], "devices": ["shoe"], "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"DevicesNotAllTexts", R"({"target": "belt", "devices": ["shoe", 1], "rules": [[1, 1, 17]]})"},
        StreamCase{"DevicesNotAList", R"({"target": "pomo", "devices": "shoe", "rules": [[1, 1, 17]]})"},
        StreamCase{"NoDevices", R"({"target": "shoe", "devices": [], "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"Zunt", R"({"target": "zunt", "name": "z", "zunt": {"kind": "ai", "prompt": ["p"], "prompt": "q", "x": {"y": []}}})"},
        StreamCase{"LastZuntWins", R"({"target": "zunt", "zunt": {"kind": "builtin", "builtin": "pin"}, "zunt": [1]})"},
        StreamCase{"ZuntOfAnExtension", R"({"target": "snv", "zunt": {"kind": "x"}, "ext": []})"},
        StreamCase{"ValuesOfTheWrongKind",
                   R"({"target": "shoe", "name": ["n"], "symbol": {"a": 1}, "color": [], "beta": [true], "version": {"v": 2},
                       "id": [1], "format": ["orbel.compose"], "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"TargetAList", R"({"target": ["shoe", {"a": [1, 2]}], "name": "n"})"},
        StreamCase{"VersionAnObject", R"({"target": "shoe", "v": {"b": [1.5, "x"], "a": null}, "rules": [{"ev": 1, "act": 1}]})"},
        StreamCase{"NestedValuesInSchedulesAndV1Rules",
                   R"({"target": "pomo", "v": 2, "schedules": [{"kind": ["daily"], "h": {"a": [1]}, "x": [[1]]}, {"m": [[]]}],
                       "rules": [[1, [2], {"a": 1}]]})"},
        StreamCase{"NestedValuesInV2Rules", R"({"target": "ring", "rules": [{"ev": [[1]], "act": {"a": {}}, "q": [{"r": 1}]}]})"},
        StreamCase{"UnknownMembersWithValues",
                   R"({"target": "ring", "zz": {"a": [1, {"b": 2}]}, "aa": [[[]]], "rules": [{"ev": 1, "act": 1}], "zz": 1})"}),
    CaseName());

} // namespace

namespace {

// A tov text with count controls, each running go and carrying the unlisted member x.
std::string controls(std::size_t count)
{
    std::string text = R"({"target": "tov", "name": "n", "ext": {"script": "function go() {}", "controls": [)";
    for (std::size_t i = 0; i < count; ++i)
        text += i ? R"(,{"run": "go", "x": 1})" : R"({"run": "go", "x": 1})";
    return text + "]}}";
}

} // namespace

// More controls than a drafts file could ever hold are one problem, in the
// place of their own, and the check goes without them; the lenient reading,
// which an edit writes back, keeps every one.
TEST(StreamedReading, MoreControlsThanADraftCanHoldAreOneProblem)
{
    // maxControls is the largest count a draft may hold, and the text gets one more than that.
    const std::size_t most = OrbelJSON::ControlsDigest::maxControls();
    ASSERT_GT(most, 100'000u); // a draft at the file's limit is far from it
    const std::string text = controls(most + 1);
    const auto tree = JsonRead::parse(text);
    ASSERT_TRUE(tree);
    // The tree reader and readText must give the same problems for the oversized list.
    const auto whole = OrbelJSON::read(*tree, drafted);
    const auto ofText = OrbelJSON::readText(text, drafted);
    ASSERT_TRUE(ofText);
    EXPECT_EQ(ofText->problems, whole.problems);
    ASSERT_GE(whole.problems.size(), 4u);
    // The one too-many problem stands where the controls' problems would be, and no per-control
    // problem for x follows: the check's lines come next.
    EXPECT_EQ(whole.problems.front(), "部品が多すぎます (" + std::to_string(most) + " 個まで)");
    EXPECT_EQ(whole.problems[1], "name n"); // the check's own: no control follows
    // Index 2 holds the device count, so an ext line at index 3 shows that no device or control
    // lines came between: the check ran without controls, and the trailing 00 are speech and ai.
    EXPECT_EQ(whole.problems[3], "ext function go() {} 00");
    // The loose reading keeps all most + 1 controls.
    EXPECT_EQ(OrbelJSON::loose(*tree)->controls.size(), most + 1);
}
