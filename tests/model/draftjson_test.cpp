// The JSON coding of drafts and controls and the drafts file.

#include "model/draftjson.h"
#include "model/uuidtext.h"
#include "support/jsonwriter.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using nlohmann::json;

// Exercises the JSON coding of drafts: the key order encode writes, the case of id texts, full
// round trips through writeFile and readFile, and how decoding treats wrong, null, missing or
// unknown fields. decodeDraft returns nothing only for an element it cannot use at all. Otherwise
// it falls back to defaults and raises the optional lost flag whenever writing the draft back
// would not reproduce the input. readFile returns the drafts with a lostData flag, or nothing when
// any element fails or the text is not one JSON array. The streamed form of readFile, fed by a
// ReadSome callback in small pieces, must agree with the whole-text form and with decoding each
// parsed element alone.
std::optional<Draft> decodeText(const std::string &text, bool *lostData = nullptr)
{
    return DraftJson::decodeDraft(json::parse(text), lostData);
}

Draft fullDraft()
{
    // Every field is set away from its default, with edge values: quotes and a slash in the name,
    // a long fraction in updated, a version next to the int64 minimum, a huge max, 1/3 as a value
    // and an empty option text.
    Draft d = Draft::blank(Target::tov);
    d.name = "名前 \"quoted\" / slash";
    d.updated = 787654321.123456789;
    // The value is one above the int64 minimum; the LL suffix keeps the literal a 64-bit integer.
    d.version = -9223372036854775807LL;
    d.devices = {"ring", "belt"};
    d.rules2 = {{19, 7, 3, 11, 255}};
    Sched every;
    every.kind = "every";
    every.min = 15;
    // Holds one default schedule and one of kind "every", so both kinds go through the coding.
    d.schedules = {Sched(), every};
    // Legacy rules are integer lists of any length, the empty list included.
    d.rules = {{1, 1, 36}, {}, {1, 2}};
    d.builtin = "pin";
    d.prompt = "要約して";
    d.shortcut = "Shortcut";
    Control slider;
    slider.type = "slider";
    slider.key = "level";
    slider.min = -0.1;
    slider.max = 1e300;
    slider.value = 1.0 / 3.0;
    slider.options = {"a", ""};
    d.controls.push_back(slider);
    d.network = {"example.com"};
    d.secrets = {"TOKEN"};
    d.tools = {"calc"};
    d.speech = true;
    d.ai = true;
    return d;
}

} // namespace

TEST(DraftCoding, WritesEveryFieldInFieldOrder)
{
    Draft d = fullDraft();
    const auto object = DraftJson::encode(d);
    std::vector<std::string> keys;
    // The expected order is not alphabetical, so encode must keep insertion order; a key-sorting
    // object would fail here.
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "id", "target", "name", "symbol", "color", "beta", "version", "updated",
                        "devices", "rules2", "schedules", "rules", "zuntKind", "builtin", "zuntInput",
                        "prompt", "shortcut", "script", "controls", "network", "secrets", "tools",
                        "speech", "ai"}));
    EXPECT_EQ(object["id"], uuidText(d.id));
    EXPECT_EQ(object["target"], "tov");
    const auto controlKeys = DraftJson::encode(d.controls[0]);
    std::vector<std::string> names;
    for (auto it = controlKeys.begin(); it != controlKeys.end(); ++it)
        names.push_back(it.key());
    // Controls have their own fixed key order, checked the same way.
    EXPECT_EQ(names, (std::vector<std::string>{"id", "type", "label", "key", "run", "min", "max",
                                               "value", "options"}));
}

TEST(DraftCoding, IdsAreUpperCaseTexts)
{
    const QUuid id = QUuid::fromString(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    Draft d(Target::ring);
    d.id = id;
    const std::string text = Json::write(DraftJson::encode(d));
    // Encoding writes the id in upper case even though QUuid prints it in lower case.
    EXPECT_NE(text.find("\"id\":\"6BA7B810-9DAD-11D1-80B4-00C04FD430C8\""), std::string::npos) << text;
    // Lower case reads back; braces and other forms do not.
    EXPECT_EQ(decodeText(R"({"target":"ring","id":"6ba7b810-9dad-11d1-80b4-00c04fd430c8"})")->id, id);
    // Decoding still succeeds for the braced and the hyphenless forms, but the id is not read from
    // them; a fresh id takes its place.
    EXPECT_NE(decodeText(R"({"target":"ring","id":"{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"})")->id, id);
    EXPECT_NE(decodeText(R"({"target":"ring","id":"6ba7b8109dad11d180b400c04fd430c8"})")->id, id);
}

TEST(DraftCoding, EncodeThenDecodeGivesAnEqualDraft)
{
    std::vector<Draft> drafts;
    for (Target t : Target::all())
        drafts.push_back(Draft::blank(t));
    drafts.push_back(fullDraft());
    // An empty but present builtin must survive the round trip as distinct from an absent one.
    Draft emptyBuiltin(Target::zunt);
    emptyBuiltin.builtin = "";
    drafts.push_back(emptyBuiltin);
    Draft oddTime(Target::snv);
    oddTime.updated = -0.000123456789; // before 2001, tiny fraction
    drafts.push_back(oddTime);

    const std::string text = DraftJson::writeFile(drafts);
    const auto read = DraftJson::readFile(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->lostData);
    EXPECT_EQ(read->drafts, drafts);
    // Writing the read drafts again gives the same bytes, so encoding is deterministic.
    EXPECT_EQ(DraftJson::writeFile(read->drafts), text);
    EXPECT_EQ(text.find('\n'), std::string::npos); // compact
    // An empty builtin is written as an empty text, not left out.
    EXPECT_NE(text.find("\"builtin\":\"\""), std::string::npos);
}

TEST(DraftCoding, UpdatedKeepsItsFraction)
{
    Draft d(Target::shoe);
    d.updated = 787654321.5;
    const std::string text = Json::write(DraftJson::encode(d));
    // The fraction is kept in the output; updated is not rounded to whole seconds.
    EXPECT_NE(text.find("\"updated\":787654321.5"), std::string::npos) << text;
}

TEST(DraftCoding, AbsentBuiltinIsNotWritten)
{
    const std::string text = Json::write(DraftJson::encode(Draft(Target::zunt)));
    // An absent builtin leaves out the key entirely. On reading, null and a missing key both give
    // absent, while "" gives a present empty text.
    EXPECT_EQ(text.find("builtin"), std::string::npos);
    for (const char *element : {R"({"target":"zunt","builtin":null})", R"({"target":"zunt"})"})
        EXPECT_FALSE(decodeText(element)->builtin.has_value()) << element;
    EXPECT_EQ(decodeText(R"({"target":"zunt","builtin":""})")->builtin, std::optional<std::string>(""));
}

TEST(DraftCoding, NonFiniteNumbersCannotBeWritten)
{
    // Infinities and NaN have no JSON form, so encode throws Json::NotWritable instead of writing
    // them, both for a control field and for updated.
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        Draft d = Draft::blank(Target::glm);
        d.controls[0].max = bad;
        EXPECT_THROW(DraftJson::encode(d), Json::NotWritable);
        // The first draft in the list is valid, yet writeFile still throws for the whole list.
        EXPECT_THROW(DraftJson::writeFile({Draft::blank(Target::tov), d}), Json::NotWritable);
        d = Draft::blank(Target::glm);
        d.updated = bad;
        EXPECT_THROW(DraftJson::encode(d), Json::NotWritable);
    }
}

// These elements are refused outright: each has no usable target, or is not an object at all.
struct FailingElement {
    std::string name;
    std::string element;
};

class FailingElements : public testing::TestWithParam<FailingElement> {};

TEST_P(FailingElements, DoNotDecode)
{
    EXPECT_FALSE(decodeText(GetParam().element).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    DraftCoding, FailingElements,
    testing::Values(FailingElement{"noTarget", R"({"name":"x"})"},
                    FailingElement{"numberTarget", R"({"target":3})"},
                    FailingElement{"nullTarget", R"({"target":null})"},
                    FailingElement{"capitalTarget", R"({"target":"Shoe"})"},
                    FailingElement{"blankTarget", R"({"target":" shoe"})"},
                    FailingElement{"unknownTarget", R"({"target":"watch"})"},
                    FailingElement{"array", R"(["shoe"])"},
                    FailingElement{"text", R"("shoe")"}),
    CaseName());

TEST(DraftCoding, TargetAloneGivesEveryDefault)
{
    // lost stays false because missing keys are not data that was dropped.
    bool lost = false;
    const auto d = decodeText(R"({"target":"belt"})", &lost);
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(lost);
    Draft expected(Target::belt);
    // id and updated are made afresh on decoding, so they are copied over before the drafts are
    // compared.
    expected.id = d->id;
    expected.updated = d->updated;
    EXPECT_EQ(*d, expected);
    EXPECT_NEAR(d->updated, momentNow(), 5.0);
    EXPECT_NE(decodeText(R"({"target":"belt"})")->id, d->id); // a fresh id each time
}

// Each row carries one bad field. holds checks that the draft still decodes with that field back
// at its default, and the test also requires lost to be set.
struct ToleratedField {
    std::string name;
    std::string element;
    std::function<bool(const Draft &)> holds;
};

class ToleratedFields : public testing::TestWithParam<ToleratedField> {};

TEST_P(ToleratedFields, FallBackToTheDefaultAndCountAsLost)
{
    bool lost = false;
    const auto d = decodeText(GetParam().element, &lost);
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(GetParam().holds(*d));
    EXPECT_TRUE(lost);
}

// One bad entry empties its whole list: controlWithoutOptions has a valid first control yet ends
// with none, and the same holds for rules2, schedules, devices and legacy rules.
// 9223372036854775808 is 2^63, one past the int64 maximum. Unknown keys keep the draft unchanged
// but still set lost, since they would vanish when the draft is written back.
INSTANTIATE_TEST_SUITE_P(
    DraftCoding, ToleratedFields,
    testing::Values(
        ToleratedField{"betaText", R"({"target":"shoe","beta":"no"})", [](const Draft &d) { return d.beta; }},
        ToleratedField{"betaNumber", R"({"target":"shoe","beta":0})", [](const Draft &d) { return d.beta; }},
        ToleratedField{"versionText", R"({"target":"shoe","version":"7"})",
                       [](const Draft &d) { return d.version == 1; }},
        ToleratedField{"versionFraction", R"({"target":"shoe","version":2.5})",
                       [](const Draft &d) { return d.version == 1; }},
        ToleratedField{"versionTooLarge", R"({"target":"shoe","version":9223372036854775808})",
                       [](const Draft &d) { return d.version == 1; }},
        ToleratedField{"nameNumber", R"({"target":"shoe","name":5})", [](const Draft &d) { return d.name.empty(); }},
        ToleratedField{"updatedText", R"({"target":"shoe","updated":"yesterday"})",
                       [](const Draft &d) { return std::fabs(d.updated - momentNow()) < 5; }},
        ToleratedField{"badId", R"({"target":"shoe","id":"not-a-uuid"})", [](const Draft &d) { return !d.id.isNull(); }},
        ToleratedField{"builtinNumber", R"({"target":"zunt","builtin":1})",
                       [](const Draft &d) { return !d.builtin.has_value(); }},
        ToleratedField{"controlWithoutOptions",
                       R"({"target":"tov","controls":[
                           {"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","type":"button","label":"","key":"","run":"go","min":0,"max":1,"value":0,"options":[]},
                           {"id":"6BA7B811-9DAD-11D1-80B4-00C04FD430C8","type":"button","label":"","key":"","run":"go","min":0,"max":1,"value":0}]})",
                       [](const Draft &d) { return d.controls.empty(); }},
        ToleratedField{"controlTextNumber",
                       R"({"target":"tov","controls":[
                           {"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","type":"slider","label":"","key":"","run":"","min":"0","max":1,"value":0,"options":[]}]})",
                       [](const Draft &d) { return d.controls.empty(); }},
        ToleratedField{"incompleteRule", R"({"target":"shoe","rules2":[{"ev":1,"evArg":0,"cond":0,"act":2,"arg":1},{"ev":1,"act":2}]})",
                       [](const Draft &d) { return d.rules2.empty(); }},
        ToleratedField{"ruleWithText", R"({"target":"shoe","rules2":[{"ev":"1","evArg":0,"cond":0,"act":2,"arg":1}]})",
                       [](const Draft &d) { return d.rules2.empty(); }},
        ToleratedField{"scheduleWithoutKind", R"({"target":"shoe","schedules":[{"h":1,"m":0,"days":0,"min":60,"from":9,"to":18}]})",
                       [](const Draft &d) { return d.schedules.empty(); }},
        ToleratedField{"deviceNumber", R"({"target":"shoe","devices":["shoe",2]})",
                       [](const Draft &d) { return d.devices.empty(); }},
        ToleratedField{"legacyRuleText", R"({"target":"shoe","rules":[[1,1,36],[1,"a",2]]})",
                       [](const Draft &d) { return d.rules.empty(); }},
        ToleratedField{"unknownKey", R"({"target":"shoe","future":true})", [](const Draft &) { return true; }},
        ToleratedField{"unknownRuleKey", R"({"target":"shoe","rules2":[{"ev":1,"evArg":0,"cond":0,"act":2,"arg":1,"x":0}]})",
                       [](const Draft &d) { return d.rules2.size() == 1; }}),
    CaseName());

TEST(DraftCoding, NullsTakeTheDefaultWithoutLoss)
{
    bool lost = false;
    // Unlike a wrong type such as "beta":"no", null takes the default without setting lost.
    const auto d = decodeText(R"({"target":"snv","name":null,"beta":null,"controls":null,"builtin":null})", &lost);
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(lost);
    EXPECT_TRUE(d->beta);
}

TEST(DraftCoding, WholeNumbersWrittenWithAFractionRead)
{
    // Numbers with a zero fraction, such as 3.0 and 1e0, are accepted wherever an integer is
    // expected; 2.5 is not.
    const auto d = decodeText(R"({"target":"shoe","version":3.0,"rules2":[{"ev":1e0,"evArg":0,"cond":0,"act":2,"arg":1}]})");
    EXPECT_EQ(d->version, 3);
    EXPECT_EQ(d->rules2, (std::vector<Rule2>{{1, 0, 0, 2, 1}}));
}

namespace {

// A rule or schedule element read as the one element of a draft's list:
// nothing when the list fell back to empty.
template <typename Record>
std::optional<Record> readOne(std::vector<Record> Draft::*list, const std::string &key, const std::string &element,
                              bool &lost)
{
    // Builds {"target":"shoe","<key>":[element]}. A shoe target always decodes, so d is
    // dereferenced without a check, and the member pointer chooses rules2 or schedules.
    const auto d = decodeText(R"({"target":"shoe",")" + key + "\":[" + element + "]}", &lost);
    const std::vector<Record> &records = *d.*list;
    return records.empty() ? std::nullopt : std::optional<Record>(records.front());
}

} // namespace

TEST(DraftCoding, RulesAndSchedulesWriteEveryKeyInFieldOrder)
{
    Draft d(Target::ring);
    d.rules2 = {{1, 2, 3, 4, 255}};
    Sched every;
    every.kind = "every";
    every.min = 30;
    every.from = 8;
    every.to = 20;
    d.schedules = {every};
    const std::string text = DraftJson::writeFile({d});
    EXPECT_NE(text.find(R"("rules2":[{"ev":1,"evArg":2,"cond":3,"act":4,"arg":255}])"), std::string::npos) << text;
    // Only kind, min, from and to were set, so h 7, m 0 and days 0 are the Sched defaults; every
    // key is written even when it is irrelevant to the kind.
    EXPECT_NE(text.find(R"("schedules":[{"kind":"every","h":7,"m":0,"days":0,"min":30,"from":8,"to":20}])"),
              std::string::npos)
        << text;
    EXPECT_EQ(DraftJson::readFile(text)->drafts, std::vector<Draft>{d});
}

TEST(DraftCoding, RulesAndSchedulesReadStrictly)
{
    bool lost = false;
    EXPECT_EQ(readOne(&Draft::rules2, "rules2", R"({"ev":19,"evArg":7,"cond":3,"act":11,"arg":-5})", lost),
              (Rule2{19, 7, 3, 11, -5}));
    // An ev of 1.0 reads as 1 with no loss.
    EXPECT_EQ(readOne(&Draft::rules2, "rules2", R"({"ev":1.0,"evArg":0,"cond":0,"act":2,"arg":1})", lost),
              (Rule2{1, 0, 0, 2, 1}));
    EXPECT_FALSE(lost);
    // Another key is read past, and counts as lost when the file is written back.
    EXPECT_EQ(readOne(&Draft::rules2, "rules2", R"({"ev":1,"evArg":0,"cond":0,"act":2,"arg":1,"x":"y"})", lost),
              (Rule2{1, 0, 0, 2, 1}));
    // The flag is only ever raised by decoding, never cleared, so it is reset by hand before the
    // next check.
    EXPECT_TRUE(lost);
    lost = false;
    EXPECT_EQ(readOne(&Draft::schedules, "schedules", R"({"kind":"weekly","h":1,"m":2,"days":3,"min":4,"from":5,"to":6,"extra":[]})",
                                 lost),
              (Sched{"weekly", 1, 2, 3, 4, 5, 6}));
    // An unknown key in a schedule keeps the schedule, as in a rule, but still counts as lost.
    EXPECT_TRUE(lost);

    // Each case is refused: a missing ev, a text ev, a null arg, a boolean cond, a fractional ev,
    // an arg of 2^63, a duplicate arg whose later value is text, and the array form.
    for (const char *element : {R"({"evArg":0,"cond":0,"act":2,"arg":1})",
                                R"({"ev":"1","evArg":0,"cond":0,"act":2,"arg":1})",
                                R"({"ev":1,"evArg":0,"cond":0,"act":2,"arg":null})",
                                R"({"ev":1,"evArg":0,"cond":true,"act":2,"arg":1})",
                                R"({"ev":1.5,"evArg":0,"cond":0,"act":2,"arg":1})",
                                R"({"ev":1,"evArg":0,"cond":0,"act":2,"arg":9223372036854775808})",
                                R"({"ev":1,"evArg":0,"cond":0,"act":2,"arg":1,"arg":"1"})",
                                R"([1,0,0,2,1])"}) {
        lost = false;
        EXPECT_FALSE(readOne(&Draft::rules2, "rules2", element, lost)) << element;
        EXPECT_TRUE(lost) << element;
    }
    // Schedules are refused for a missing kind, a numeric kind, a missing to, a text h, or a bare
    // text.
    for (const char *element : {R"({"h":1,"m":2,"days":3,"min":4,"from":5,"to":6})",
                                R"({"kind":1,"h":1,"m":2,"days":3,"min":4,"from":5,"to":6})",
                                R"({"kind":"daily","h":1,"m":2,"days":3,"min":4,"from":5})",
                                R"({"kind":"daily","h":"1","m":2,"days":3,"min":4,"from":5,"to":6})",
                                R"("daily")"}) {
        lost = false;
        EXPECT_FALSE(readOne(&Draft::schedules, "schedules", element, lost)) << element;
        EXPECT_TRUE(lost) << element;
    }
}

TEST(DraftCoding, ControlDecodingIsStrict)
{
    const json good = json::parse(R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","type":"choice","label":"L",
        "key":"k","run":"","min":0,"max":2,"value":1,"options":["a","b"],"extra":1})");
    bool lost = false;
    const auto control = DraftJson::decodeControl(good, &lost);
    ASSERT_TRUE(control.has_value());
    // The control is still decoded, but the unknown key raises lost.
    EXPECT_TRUE(lost); // "extra" is not kept
    EXPECT_EQ(control->options, (std::vector<std::string>{"a", "b"}));
    // Each of the nine keys is required in a control, and null is refused for every one of them,
    // unlike the draft-level nulls that fall back.
    for (const char *key : {"id", "type", "label", "key", "run", "min", "max", "value", "options"}) {
        json missing = good;
        missing.erase(key);
        EXPECT_FALSE(DraftJson::decodeControl(missing).has_value()) << key;
        json wrong = good;
        wrong[key] = nullptr;
        EXPECT_FALSE(DraftJson::decodeControl(wrong).has_value()) << key;
    }
}

TEST(DraftsFile, ReadsAsAWhole)
{
    // One bad element refuses the whole file. This covers empty text, an object instead of an
    // array, a truncated array, an element without a target, a non-object element, and a byte that
    // cannot occur in UTF-8.
    EXPECT_FALSE(DraftJson::readFile("").has_value());
    EXPECT_FALSE(DraftJson::readFile("{}").has_value());
    EXPECT_FALSE(DraftJson::readFile("[{\"target\":\"shoe\"},").has_value());
    EXPECT_FALSE(DraftJson::readFile(R"([{"target":"shoe"},{"name":"no target"}])").has_value());
    EXPECT_FALSE(DraftJson::readFile(R"([{"target":"shoe"},7])").has_value());
    EXPECT_FALSE(DraftJson::readFile("[{\"target\":\"shoe\",\"name\":\"\xff\"}]").has_value());
    // Whitespace around an empty array is accepted and gives no drafts.
    const auto empty = DraftJson::readFile(" [ ] ");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->drafts.empty());
    const auto two = DraftJson::readFile(R"([{"target":"shoe","name":"a"},{"target":"glm","name":"b"}])");
    ASSERT_TRUE(two.has_value());
    ASSERT_EQ(two->drafts.size(), 2u);
    EXPECT_EQ(two->drafts[1].name, "b");
    EXPECT_FALSE(two->lostData);
}

TEST(DraftsFile, NotesWhatReadingDropped)
{
    // {"id":1} fails control decoding, so the second draft loses its controls and the file reports
    // lostData but is still read.
    const auto read = DraftJson::readFile(R"([{"target":"shoe"},{"target":"tov","controls":[{"id":1}]}])");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->lostData);
    EXPECT_TRUE(read->drafts[1].controls.empty());
}

// A kind outside the known set (a file from a newer program, a hand edit)
// is typed as unknown and written back exactly as it came, without loss.
TEST(DraftsFile, KeepsUnknownKindsAsStored)
{
    const std::string text =
        R"([{"target":"zunt","zuntKind":"macro","zuntInput":"Clipboard",)"
        R"("schedules":[{"kind":"weekly","h":7,"m":0,"days":0,"min":60,"from":9,"to":18}],)"
        R"("controls":[{"id":"A0E1B2C3-D4E5-F607-1829-3A4B5C6D7E8F","type":"knob","label":"",)"
        R"("key":"k","run":"","min":0,"max":1,"value":0,"options":[]}]}])";
    const auto content = DraftJson::readFile(text);
    ASSERT_TRUE(content);
    // Unknown kind texts count as kept, not lost, since they are written back unchanged.
    EXPECT_FALSE(content->lostData);
    const Draft &d = content->drafts.at(0);
    EXPECT_FALSE(d.zuntKind.known());
    EXPECT_EQ(d.zuntKind.raw(), "macro");
    EXPECT_FALSE(d.zuntInput.known());
    EXPECT_FALSE(d.schedules.at(0).kind.known());
    EXPECT_FALSE(d.controls.at(0).type.known());

    const json written = json::parse(DraftJson::writeFile(content->drafts));
    EXPECT_EQ(written[0]["zuntKind"], "macro");
    EXPECT_EQ(written[0]["zuntInput"], "Clipboard");
    EXPECT_EQ(written[0]["schedules"][0]["kind"], "weekly");
    EXPECT_EQ(written[0]["controls"][0]["type"], "knob");
}

TEST(DraftCoding, KnownKindsAreTyped)
{
    Draft d = *decodeText(R"({"target":"zunt","zuntKind":"builtin","zuntInput":"selection"})");
    // Known texts are typed and compare equal to their enumerators.
    EXPECT_EQ(d.zuntKind, ZuntKind::builtin);
    EXPECT_EQ(d.zuntInput, ZuntInput::selection);
    EXPECT_EQ(Draft(Target::zunt).zuntKind, ZuntKind::script);
    // A default Control is a button and a default Sched is daily.
    EXPECT_EQ(Control().type, ControlType::button);
    EXPECT_EQ(Sched().kind, SchedKind::daily);
}

namespace {

// The file read straight from its text must read each element exactly as the
// decoding of that element parsed alone does.
void expectReadAsParsed(const std::string &file)
{
    const auto streamed = DraftJson::readFile(file);
    const json parsed = json::parse(file);
    std::vector<Draft> one;
    // One flag collects loss across all elements, matching the file-level lostData, which is set
    // when any element loses data.
    bool lost = false;
    for (const json &element : parsed) {
        auto d = DraftJson::decodeDraft(element, &lost);
        // An ASSERT inside this void helper returns from the helper only, and the calling loop
        // goes on.
        ASSERT_TRUE(d) << file;
        one.push_back(std::move(*d));
    }
    ASSERT_TRUE(streamed) << file;
    ASSERT_EQ(streamed->drafts.size(), one.size()) << file;
    for (size_t i = 0; i < one.size(); ++i) { // fields a file leaves out are made afresh
        // Each decode makes a fresh id and time for these missing fields, so the values are taken
        // from the streamed result before comparing.
        if (!parsed[i].contains("id"))
            one[i].id = streamed->drafts[i].id;
        if (!parsed[i].contains("updated"))
            one[i].updated = streamed->drafts[i].updated;
    }
    EXPECT_EQ(streamed->drafts, one) << file;
    EXPECT_EQ(streamed->lostData, lost) << file;
}

} // namespace

TEST(DraftsFile, StreamedReadingAgreesWithTheParsedElement)
{
    // The cases cover duplicate keys (the later value counts, even when its type is wrong), target
    // after another key, deeply nested unknown values that must be skipped, -0.0, and wrong types
    // in several lists.
    for (const char *file : {
             R"([{"target":"shoe","name":"a","name":"last one counts"}])",
             R"([{"target":"shoe","name":"valid","name":7}])",
             R"([{"name":"before","target":"ring","rules2":[{"ev":1,"evArg":0,"cond":0,"act":2,"arg":3,"x":[{}]}]}])",
             R"([{"target":"tov","controls":[{"id":"1A2B3C4D-5E6F-4A0B-8C9D-0E1F2A3B4C5D","type":"slider","label":"l","key":"k","run":"","min":0,"max":1.5,"value":-0.0,"options":["a"]}]}])",
             R"([{"target":"zunt","unknown":{"deep":[1,[2,{"x":null}]]},"builtin":null,"zuntKind":"later"}])",
             R"([{"target":"belt","schedules":[{"kind":"daily","h":7,"m":0,"days":0,"min":60,"from":9,"to":18}],"rules":[[1,2,3],[4]]}])",
             R"([{"target":"glm","devices":["ring",1],"tools":"t","speech":1,"version":2.0,"updated":1e3}])",
             R"([])"})
        expectReadAsParsed(file);
}

TEST(DraftsFile, StreamedWritingGivesTheEncodedText)
{
    std::vector<Draft> drafts;
    for (Target t : Target::all())
        drafts.push_back(Draft::blank(t));
    Draft full = Draft::blank(Target::tov);
    // The name needs escapes for a quote, a backslash, a newline and the control character 0x01.
    full.name = "引用 \" と \\ と\n改行と \x01";
    full.builtin = "timer";
    full.zuntKind = "someday";
    Control choice;
    choice.type = "choice";
    choice.options = {"a", "b/c"};
    choice.value = -0.0;
    choice.max = 1e300;
    full.controls.push_back(choice);
    Sched every;
    every.kind = "every";
    full.schedules.push_back(every);
    full.rules2.push_back({1, 2, 3, 4, -5});
    full.rules = {{1, 2}, {}};
    full.updated = 1.0 / 3.0;
    drafts.push_back(full);
    // The expected text is each draft encoded on its own and written as one array, so writeFile
    // must match that text byte for byte.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const Draft &d : drafts)
        array.push_back(DraftJson::encode(d));
    EXPECT_EQ(DraftJson::writeFile(drafts), Json::write(array));
}

namespace {

// A reader that hands a text over `step` bytes at a time at most.
DraftJson::ReadSome inSteps(const std::string &text, size_t step, size_t &at)
{
    // The lambda captures text and at by reference, so both must outlive the reader. It returns 0
    // once the text is used up.
    return [&text, step, &at](char *buffer, size_t capacity) -> std::ptrdiff_t {
        // For example, a 10-byte text with at 8, step 3 and capacity 16 gives min(16, 3, 2) = 2
        // bytes.
        const size_t count = std::min({capacity, step, text.size() - at});
        std::copy_n(text.data() + at, count, buffer);
        at += count;
        return static_cast<std::ptrdiff_t>(count);
    };
}

} // namespace

// Pieces end anywhere: inside a key, a text, an escape, a number or a
// character of several bytes, and a draft larger than the piece grows it.
TEST(DraftsFile, ReadInPiecesGivesWhatTheWholeTextGives)
{
    std::vector<Draft> drafts{fullDraft(), Draft::blank(Target::ring), Draft::blank(Target::zunt)};
    // The 3000-byte name is larger than the 16-byte piece and ends in multi-byte characters, so a
    // character can be split between reads.
    drafts[1].name = std::string(3000, 'x') + "末尾";
    drafts[2].script = "// \"quoted\" \\ \u00e9\n";
    // substr(1) drops the opening bracket of writeFile's output, so the text starts with a UTF-8
    // byte order mark, a space and a bracket, and ends with a space and a newline, all of which
    // must be accepted.
    const std::string text = "\xEF\xBB\xBF [ " + DraftJson::writeFile(drafts).substr(1) + " \n";
    const auto whole = DraftJson::readFile(text);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->drafts, drafts);
    for (size_t step : {1, 2, 3, 7, 64, 1000}) {
        for (size_t piece : {1, 16, 4096}) {
            size_t at = 0;
            // readFile is given the total size and a piece size as well as the reader; every step
            // and piece pair must give the same drafts as the whole text.
            const auto read = DraftJson::readFile(inSteps(text, step, at), text.size(), piece);
            ASSERT_TRUE(read) << step << " " << piece;
            EXPECT_EQ(read->drafts, drafts) << step << " " << piece;
            EXPECT_FALSE(read->lostData);
        }
    }
}

TEST(DraftsFile, ReadInPiecesRefusesWhatTheWholeTextRefuses)
{
    // Each malformed text is tried whole and again one byte at a time with one-byte pieces, so no
    // refusal depends on where a piece ends.
    for (const std::string text : {"", "[", "[{\"target\":\"shoe\"}", "[{\"target\":\"shoe\"},]",
                                   "[{\"target\":\"shoe\"} {\"target\":\"shoe\"}]", "[{\"target\":\"shoe\"}]]",
                                   "[{\"target\":\"shoe\",\"name\":\"never closed}]", "[7]", "[{\"name\":\"x\"}]",
                                   "[{\"target\":\"shoe\"}] x", "{\"target\":\"shoe\"}"}) {
        EXPECT_FALSE(DraftJson::readFile(text)) << text;
        size_t at = 0;
        EXPECT_FALSE(DraftJson::readFile(inSteps(text, 1, at), text.size(), 1)) << text;
    }
    // A read that fails part way refuses the file.
    const std::string text = DraftJson::writeFile({Draft::blank(Target::shoe), Draft::blank(Target::belt)});
    size_t at = 0;
    const auto inner = inSteps(text, 100, at);
    // The reader returns -1 once 100 bytes have been delivered, so it fails after the first drafts
    // could already have been decoded.
    const DraftJson::ReadSome failing = [&](char *buffer, size_t capacity) -> std::ptrdiff_t {
        return at >= 100 ? -1 : inner(buffer, capacity);
    };
    EXPECT_FALSE(DraftJson::readFile(failing, text.size(), 16));
}
