/*
 * These tests cover the text-driven shortcut intents. draft() reads a JSON text into a Draft or
 * refuses it. keptRecords() counts schedules, rules and controls straight from the raw text, and
 * each counting test checks that count against what draft() keeps, so a refusal made before
 * reading agrees with a full read. The editing intents run on a text and return an IntentResult
 * holding new text, an error or tooLong. The size tests tie the leastScheduleBytes, leastRuleBytes
 * and leastControlBytes bounds to kMaxOrbelBytes and kMaxResultBytes.
 */
#include "shortcuts/textintents.h"

#include "intentsfixture.h"
#include "model/orbeljson.h"
#include "shortcuts/keptrecords.h"
#include "shortcuts/ruleintents.h"

#include <gtest/gtest.h>

using namespace Shortcuts;
using nlohmann::json;

TEST(IntentDraft, RefusesWhatIsNoItem)
{
    // The cases cover non-objects, an object without a target, a target of the wrong type or an
    // unknown name, a valid object wrapped in an array, and "Tov". That last case shows target
    // names must match exactly, case included.
    for (const char *text : {"[]", "{}", R"({"target": "watch"})", R"({"target": 3})", "abc", "", "5",
                             R"([{"target": "tov"}])", R"({"target": "Tov"})"})
        EXPECT_FALSE(draft(text).has_value()) << text;
    // Nesting too deep for the reader, and a text far beyond any item's size.
    EXPECT_FALSE(draft(R"({"target": "tov", "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}"));
    // The name alone is kMaxOrbelBytes long, so the whole text exceeds the limit by the length of
    // its wrapper and is refused even though it is valid JSON.
    EXPECT_FALSE(draft(R"({"target": "tov", "name": ")" + std::string(kMaxOrbelBytes, 'a') + "\"}"));
}

TEST(IntentDraft, TakesAnyObjectWithATarget)
{
    const auto d = draft(R"({"target": "tov"})");
    ASSERT_TRUE(d);
    Draft expected(Target::tov);
    // id and updated are filled in by the reading itself, so they are copied across. Every other
    // field must equal a Draft built from the target alone.
    expected.id = d->id;
    expected.updated = d->updated;
    EXPECT_EQ(*d, expected);
}

TEST(IntentDraft, CountsTheSchedulesTheReadingKeepsWithoutReadingIt)
{
    // One of the two schedules is an empty object, so the count must include entries that set no
    // fields.
    const std::string two = R"([{"kind": "daily"}, {}])";
    // The cases cover version told by rules, by a fractional or string v, or by nothing. They also
    // cover a target written back without schedules, non-object entries, an object in place of the
    // array, duplicate keys, "schedules" nested deeper than the top level, trailing text, a
    // trailing NUL and a top-level array.
    for (const std::string &text : std::vector<std::string>{
             R"({"target": "ring", "v": 2, "schedules": )" + two + "}",
             R"({"target": "pomo", "rules": [{}], "schedules": )" + two + "}", // v2 told by the rules
             R"({"target": "ring", "v": 2.7, "rules": [[]], "schedules": )" + two + "}",
             R"({"target": "ring", "schedules": )" + two + "}",                 // no v, no rules: v1
             R"({"target": "ring", "v": 1, "rules": [{}], "schedules": )" + two + "}",
             R"({"target": "ring", "v": "2", "rules": [[1]], "schedules": )" + two + "}",
             R"({"target": "tov", "v": 2, "schedules": )" + two + "}",           // written back without
             R"({"target": "ring", "v": 2, "schedules": [{}, 1]})",
             R"({"target": "ring", "v": 2, "schedules": {"a": {}}})",
             R"({"target": "ring", "v": 2, "schedules": [{}], "schedules": [{}, {}, {}]})",
             R"({"target": "ring", "v": 2, "schedules": [{}], "schedules": 5})",
             R"({"target": "ring", "target": "tov", "v": 2, "schedules": [{}]})",
             R"({"target": ["ring"], "v": 2, "schedules": [{}]})",
             R"({"v": 2, "schedules": [{}]})",
             R"({"target": "ring", "v": 2, "x": {"schedules": [{}, {}]}, "schedules": [[], {}]})",
             R"({"target": "ring", "v": 2, "schedules": [{"schedules": [{}]}]})",
             R"({"target": "ring", "v": 2, "schedules": [{}]} x)",
             std::string(R"({"target": "ring", "v": 2, "schedules": [{}]})") + '\0',
             "[" + two + "]",
         }) {
        const auto d = draft(text);
        // The expected count is what draft keeps, or zero when the text is refused or its target
        // does not carry rules, because such targets write no schedules back.
        EXPECT_EQ(keptRecords(text).schedules, d && d->target.carriesRules() ? d->schedules.size() : 0u) << text;
    }
}

TEST(IntentDraft, CountsTheRulesTheReadingKeepsWithoutReadingIt)
{
    // Rules come as objects with ev/act or as arrays. The cases mix both forms across versions,
    // add malformed arrays, duplicate keys, nested "rules" keys and trailing text, and use a
    // target that drops rules.
    for (const std::string &text : std::vector<std::string>{
             R"({"target": "ring", "rules": [{"ev": 1, "act": 2}, {"ev": 3}, {"act": 1, "ev": 2.5, "x": [{}]}]})",
             R"({"target": "shoe", "v": 2, "rules": [{"ev": 1, "act": 2}, [1, 1, 3]]})", // v2 but not all objects
             R"({"target": "belt", "v": 1, "rules": [[1, 1, 3], [1, 2], [9, 9, 9, 9], [1.7, true, 3], [[1], 1, 3]]})",
             R"({"target": "pomo", "rules": [[1, 1, 3], {"ev": 1, "act": 2}]})",
             R"({"target": "ring", "v": 1, "rules": [{"ev": 1, "act": 2}]})",
             R"({"target": "ring", "rules": [[1, 1, 3]], "rules": [[1, 1, 3], [2, 1, 3]]})",
             R"({"target": "ring", "rules": [[1, 1, 3]], "rules": {"a": [1, 1, 3]}})",
             R"({"target": "ring", "rules": [{"ev": 1, "act": 2, "act": null}, {"ev": 1, "ev": 4, "act": 2}]})",
             R"({"target": "ring", "x": {"rules": [[1, 1, 3]]}, "rules": [{"rules": [[1, 1, 3]], "ev": 1, "act": 1}]})",
             R"({"target": "tov", "rules": [[1, 1, 3]]})", // written back without
             R"({"target": "ring", "rules": [[1, 1, 3]]} x)",
         }) {
        const auto d = draft(text);
        // The count is compared with rules2, the list the draft keeps whichever form the text
        // used.
        EXPECT_EQ(keptRecords(text).rules, d && d->target.carriesRules() ? d->rules2.size() : 0u) << text;
    }
}

TEST(IntentDraft, CountsTheControlsTheReadingKeepsWithoutReadingIt)
{
    // One control is an empty object, so it must still be counted.
    const std::string two = R"([{"type": "slider"}, {}])";
    for (const std::string &text : std::vector<std::string>{
             R"({"target": "tov", "ext": {"controls": )" + two + "}}",
             R"({"target": "glm", "v": 2, "ext": {"script": "x", "controls": )" + two + "}}",
             R"({"target": "snv", "ext": {"controls": )" + two + R"(, "controls": [{}, {}, {}]}})",
             R"({"target": "snv", "ext": {"controls": )" + two + R"(, "controls": 1}})",
             R"({"target": "tov", "ext": {"controls": )" + two + R"(}, "ext": {"controls": [{}]}})",
             R"({"target": "tov", "ext": {"controls": )" + two + R"(}, "ext": [{"controls": [{}]}]})",
             R"({"target": "tov", "ext": {"controls": [{}, []]}})",
             R"({"target": "tov", "ext": {"controls": {"a": {}}}})",
             R"({"target": "tov", "ext": {"controls": [{"controls": [{}, {}]}]}})",
             R"({"target": "tov", "ext": {"x": {"controls": [{}, {}]}}, "x": {"ext": {"controls": [{}]}}})",
             R"({"target": "zunt", "ext": {"controls": )" + two + "}}", // written back without
             R"({"target": "ring", "ext": {"controls": )" + two + "}}",
             R"({"target": "tov", "target": "ring", "ext": {"controls": )" + two + "}}",
             R"({"ext": {"controls": )" + two + "}}",
             R"({"target": "tov", "ext": {"controls": )" + two + "}} x",
         }) {
        const auto d = draft(text);
        // Controls count only for extensions: targets that neither carry rules nor are plugins. A
        // ring item's controls are therefore expected to count zero.
        const bool extension = d && !d->target.carriesRules() && !d->target.isPlugin();
        EXPECT_EQ(keptRecords(text).controls, extension ? d->controls.size() : 0u) << text;
    }
}

TEST(IntentDraft, RecordsNoResultCouldCarryAreRefusedBeforeTheTextIsRead)
{
    // The shortest texts of the most schedules or controls the actions take:
    // each empty one is written back far longer than the result may be.
    struct Row {
        std::string head;
        std::string element;
        std::string tail;
        // least is the smallest number of bytes one more record of this kind adds to the text
        // written back.
        std::size_t least;
    };
    for (const Row &row :
         {Row{R"({"format": "orbel.compose", "v": 2, "target": "ring", "rules": [], "schedules": [)", "{}", "]}",
              leastScheduleBytes()},
          Row{R"({"target": "tov", "ext": {"controls": [)", "{}", "]}}", leastControlBytes()}}) {
        std::string text = row.head + row.element;
        // The 2 * element reserves room for the next comma plus element. With "{}" and the tail
        // "]}", the loop runs while size + 6 <= kMaxOrbelBytes and each pass adds 3 bytes, so the
        // final text with its tail still fits.
        while (text.size() + 2 * row.element.size() + row.tail.size() <= kMaxOrbelBytes)
            text += "," + row.element;
        text += row.tail;
        ASSERT_LE(text.size(), kMaxOrbelBytes);
        const KeptRecords kept = keptRecords(text);
        // This confirms the premise: the records alone, at their least size, already exceed what a
        // result may carry.
        ASSERT_GT((kept.schedules + kept.controls) * row.least, kMaxResultBytes) << row.element;
        const std::vector<IntentResult> results{
            AddControlIntent{text, ControlTypeEnum::button, "a", "b"}.perform(),
            SetScriptIntent{text, "x"}.perform(),
            SetPermissionsIntent{text}.perform(),
            SetZuntIntent{text, ZuntKindEnum::ai}.perform(),
            AddRuleIntent{text, OrbelEventEnum::tap2, OrbelActionEnum::stop}.perform(),
        };
        for (const IntentResult &result : results) {
            // Each action must report tooLong, with no error and no text, without ever reading the
            // text.
            EXPECT_TRUE(result.tooLong) << row.head;
            EXPECT_FALSE(result.error);
            EXPECT_TRUE(result.text.empty());
        }
        // Adding a schedule to more than 7 fails as it would once read.
        const IntentResult added = AddScheduleIntent{text}.perform();
        // Only the ring row has schedules. There the schedule-count error wins over tooLong; the
        // tov row has none and falls back to tooLong.
        if (kept.schedules > 0) {
            EXPECT_EQ(errorOf(added), "予定は 7 個まで");
        } else {
            EXPECT_TRUE(added.tooLong);
        }
    }
}

TEST(IntentDraft, RulesNoResultCouldCarryAreRefusedBeforeTheTextIsRead)
{
    // One rule more than the result could carry, in either form; one fewer
    // is read and written back (and found too long only then).
    const std::size_t most = kMaxResultBytes / leastRuleBytes();
    const std::string head = R"({"target": "ring", "rules": [)";
    for (const std::string &rule : {std::string(R"({"ev":1,"act":1})"), std::string("[1,1,3]")}) {
        std::string text = head + rule;
        // The text starts with one rule and gets most more appended, giving most + 1 rules.
        for (std::size_t n = 1; n <= most; ++n)
            text += "," + rule;
        text += "]}";
        EXPECT_EQ(keptRecords(text).rules, most + 1) << rule;
        // keptRecordsPass is true here at most + 1 rules and false below at most, so it flips
        // exactly at the bound.
        EXPECT_TRUE(keptRecordsPass(keptRecords(text), kMaxResultBytes)) << rule;
        const IntentResult result = SetScriptIntent{text, "x"}.perform();
        EXPECT_TRUE(result.tooLong);
        EXPECT_FALSE(result.error);
        // Adding a rule reports the rule-count error rather than tooLong, so that limit is checked
        // before size.
        EXPECT_EQ(errorOf(AddRuleIntent{text, OrbelEventEnum::tap2, OrbelActionEnum::stop}.perform()),
                  "決まりは 24 個まで");
        // This drops the first rule and the comma after it, leaving exactly most rules.
        const std::string fewer = head + text.substr(head.size() + rule.size() + 1);
        EXPECT_EQ(keptRecords(fewer).rules, most) << rule;
        // At most rules the check does not refuse early, so the text is read and only then found
        // too long.
        EXPECT_FALSE(keptRecordsPass(keptRecords(fewer), kMaxResultBytes)) << rule;
    }
}

TEST(IntentDraft, TheLeastBytesOfASchedulesAreNoMoreThanAnyWrittenOne)
{
    // What one more schedule adds to the text written back, for schedules of
    // both kinds and of long numbers; none adds less than the bound.
    for (const std::string &schedule : {std::string("{}"), std::string(R"({"kind": "daily"})"),
                                        std::string(R"({"kind": "every", "min": 1, "from": 0, "to": 0})"),
                                        std::string(R"({"kind": "daily", "h": -9000000000, "m": 59, "days": 127})")}) {
        // Each schedule is parsed once alone and once doubled, so the encoded difference is
        // exactly what one schedule adds.
        const std::string head = R"({"target": "ring", "v": 2, "schedules": [)" + schedule;
        const auto one = draft(head + "]}");
        const auto two = draft(head + "," + schedule + "]}");
        ASSERT_TRUE(one && two) << schedule;
        // The case with h = -9000000000 shows that large numbers only lengthen the output, so the
        // bound holds for them too.
        EXPECT_GE(OrbelJSON::encode(*two).size() - OrbelJSON::encode(*one).size(), leastScheduleBytes()) << schedule;
    }
}

TEST(IntentDraft, TheLeastBytesOfARuleAreNoMoreThanAnyWrittenOne)
{
    for (const std::string &rule : {std::string(R"({"ev": 0, "act": 0})"), std::string("[1, 1, 3]"),
                                    std::string(R"({"ev": -9000000000, "act": 12, "arg": 255, "cond": 3, "evArg": 7})")}) {
        const std::string head = R"({"target": "ring", "rules": [)" + rule;
        const auto one = draft(head + "]}");
        const auto two = draft(head + "," + rule + "]}");
        ASSERT_TRUE(one && two) << rule;
        // Both rule forms must be kept as two entries, or the size difference would not measure
        // one rule.
        ASSERT_EQ(two->rules2.size(), 2u) << rule;
        EXPECT_GE(OrbelJSON::encode(*two).size() - OrbelJSON::encode(*one).size(), leastRuleBytes()) << rule;
    }
}

TEST(IntentDraft, TheLeastBytesOfAControlAreNoMoreThanAnyWrittenOne)
{
    for (const std::string &control :
         {std::string("{}"), std::string(R"({"type": ""})"), std::string(R"({"type": "x", "label": ""})"),
          std::string(R"({"type": "slider", "min": 0, "max": 0, "value": 0})"), std::string(R"({"type": "toggle"})"),
          std::string(R"({"type": "text", "key": "k"})"), std::string(R"({"type": "choice", "options": []})")}) {
        // The variants run from an empty control to each typed one with its fields at their
        // shortest.
        const std::string head = R"({"target": "tov", "ext": {"controls": [)" + control;
        const auto one = draft(head + "]}}");
        const auto two = draft(head + "," + control + "]}}");
        ASSERT_TRUE(one && two) << control;
        EXPECT_GE(OrbelJSON::encode(*two).size() - OrbelJSON::encode(*one).size(), leastControlBytes()) << control;
    }
}

TEST(IntentDraft, EveryEditingActionRefusesAnUnreadableText)
{
    // An array and an unknown target both fail as "not a configuration". AddRuleIntent is left out
    // of this list.
    for (const std::string &bad : {std::string("[]"), std::string(R"({"target": "watch"})")}) {
        const std::vector<IntentResult> results{
            AddControlIntent{bad, ControlTypeEnum::button, "a", "b"}.perform(),
            SetScriptIntent{bad, "x"}.perform(),
            SetPermissionsIntent{bad}.perform(),
            SetZuntIntent{bad, ZuntKindEnum::ai}.perform(),
        };
        for (const IntentResult &result : results) {
            // The error text is the same whether the input is not an object or names an unknown
            // target.
            EXPECT_EQ(errorOf(result), "Orbel の構成ではありません");
            EXPECT_TRUE(result.text.empty());
        }
    }
}

TEST(NewOrbelIntent, DevicesFollowTheTarget)
{
    struct Row {
        OrbelTargetEnum target;
        std::vector<std::string> devices;
    };
    // pomo gets all three devices, each single-device target gets its own, and zunt and snv get
    // none.
    for (const Row &row : {Row{OrbelTargetEnum::pomo, {"ring", "shoe", "belt"}}, Row{OrbelTargetEnum::shoe, {"shoe"}},
                           Row{OrbelTargetEnum::ring, {"ring"}}, Row{OrbelTargetEnum::belt, {"belt"}},
                           Row{OrbelTargetEnum::zunt, {}}, Row{OrbelTargetEnum::snv, {}}}) {
        const Draft d = resultDraft(NewOrbelIntent{row.target, "n", "star"}.perform());
        EXPECT_EQ(d.target.raw(), rawValue(row.target));
        EXPECT_EQ(d.devices, row.devices) << rawValue(row.target);
    }
}

TEST(NewOrbelIntent, WritesTheHeaderAsGiven)
{
    // The empty name and the padded symbol must come back verbatim, with no trimming or
    // defaulting.
    const json item = resultJson(NewOrbelIntent{OrbelTargetEnum::shoe, "", " star ", PaletteEnum::gray}.perform());
    EXPECT_EQ(item["name"], "");
    EXPECT_EQ(item["symbol"], " star ");
    EXPECT_EQ(item["color"], "gray");
    EXPECT_EQ(item["beta"], true);
    EXPECT_EQ(item["version"], 1);
    EXPECT_EQ(item["rules"], json::array());
    // A new item gets an empty rules array but no schedules key and no id.
    EXPECT_FALSE(item.contains("schedules"));
    EXPECT_FALSE(item.contains("id"));

    // With no palette given, the ring item comes out pink.
    EXPECT_EQ(resultJson(NewOrbelIntent{OrbelTargetEnum::ring, "n", "s"}.perform())["color"], "pink");
    // An extension starts with no controls and no script.
    const json ext = resultJson(NewOrbelIntent{OrbelTargetEnum::tov, "n", "s"}.perform())["ext"];
    EXPECT_EQ(ext["controls"], json::array());
    EXPECT_EQ(ext["script"], "");
    const json zunt = resultJson(NewOrbelIntent{OrbelTargetEnum::zunt, "n", "s"}.perform())["zunt"];
    // A new zunt item starts as kind "script" with input "url".
    EXPECT_EQ(zunt, (json{{"kind", "script"}, {"input", "url"}}));
}

TEST(AddControlIntent, ButtonsRunTheNameOtherTypesKeyIt)
{
    const std::string tov = itemOf("tov");
    // For a button the last string becomes run and key stays empty; other types put it in key
    // unchanged, leading space included.
    const Draft button = resultDraft(AddControlIntent{tov, ControlTypeEnum::button, "Go", "go"}.perform());
    ASSERT_EQ(button.controls.size(), 1u);
    EXPECT_EQ(button.controls[0].run, "go");
    EXPECT_EQ(button.controls[0].key, "");
    EXPECT_EQ(button.controls[0].label, "Go");

    const Draft slider = resultDraft(AddControlIntent{tov, ControlTypeEnum::slider, "Level", " level"}.perform());
    ASSERT_EQ(slider.controls.size(), 1u);
    EXPECT_EQ(slider.controls[0].key, " level");
    EXPECT_EQ(slider.controls[0].run, "");
    // A new slider starts at 0.5 within a range of 0 to 1.
    EXPECT_EQ(slider.controls[0].value, 0.5);
    EXPECT_EQ(slider.controls[0].min, 0);
    EXPECT_EQ(slider.controls[0].max, 1);

    const json toggle = resultJson(AddControlIntent{tov, ControlTypeEnum::toggle, "T", "t"}.perform());
    // A new toggle is written with value 0.
    EXPECT_EQ(toggle["ext"]["controls"][0]["value"], 0);
}

TEST(AddControlIntent, OptionsAreSplitForEveryType)
{
    const Draft d = resultDraft(
        AddControlIntent{itemOf("glm"), ControlTypeEnum::button, "b", "go", "a、b, ,c"}.perform());
    ASSERT_EQ(d.controls.size(), 1u);
    EXPECT_EQ(d.controls[0].options, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(AddControlIntent, AppendsEvenASecondControlWithTheSameKey)
{
    // The second intent reads the first one's output, so both controls share key "k" and are both
    // kept, in order.
    const std::string once = AddControlIntent{itemOf("snv"), ControlTypeEnum::text, "A", "k"}.perform().text;
    const Draft twice = resultDraft(AddControlIntent{once, ControlTypeEnum::choice, "B", "k", "x"}.perform());
    ASSERT_EQ(twice.controls.size(), 2u);
    EXPECT_EQ(twice.controls[0].label, "A");
    EXPECT_EQ(twice.controls[1].label, "B");
    EXPECT_EQ(twice.controls[1].type, ControlType::choice);
}

TEST(SetScriptIntent, ReplacesTheScriptUnchanged)
{
    const std::string script = "function go() {\n  tov.say('hi')\n}\n";
    const std::string first = SetScriptIntent{itemOf("tov"), "old"}.perform().text;
    EXPECT_EQ(resultDraft(SetScriptIntent{first, script}.perform()).script, script);
    // Stored as text only: a script that would never stop is not run here.
    EXPECT_EQ(resultDraft(SetScriptIntent{first, "while (true) {}"}.perform()).script, "while (true) {}");
}

TEST(SetPermissionsIntent, ReplacesListsAndSwitches)
{
    // The list texts are split on commas with spaces trimmed, and the two flags switch speech and
    // ai on.
    std::string text = SetPermissionsIntent{itemOf("tov"), "a.example, b.example", "KEY", "web", true, true}.perform().text;
    Draft d = resultDraft(IntentResult::done(text));
    EXPECT_EQ(d.network, (std::vector<std::string>{"a.example", "b.example"}));
    EXPECT_EQ(d.secrets, (std::vector<std::string>{"KEY"}));
    EXPECT_EQ(d.tools, (std::vector<std::string>{"web"}));
    EXPECT_TRUE(d.speech);
    EXPECT_TRUE(d.ai);

    // Arguments left out clear their lists and turn switches off, so each call replaces all
    // permissions rather than merging. Duplicate secrets are kept.
    d = resultDraft(SetPermissionsIntent{text, std::nullopt, "a, a"}.perform());
    EXPECT_TRUE(d.network.empty());
    EXPECT_EQ(d.secrets, (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(d.tools.empty());
    EXPECT_FALSE(d.speech);
    EXPECT_FALSE(d.ai);
}

TEST(SetZuntIntent, SetsTheTextTheKindUses)
{
    const std::string item = R"({"target": "zunt", "name": "x", "zunt": {"kind": "builtin", "builtin": "dict", "prompt": "p"}})";
    // For the builtin kind the missing text replaces the builtin name, and the input falls back to
    // url.
    Draft d = resultDraft(SetZuntIntent{item, ZuntKindEnum::builtin}.perform());
    EXPECT_FALSE(d.builtin.has_value());
    EXPECT_EQ(d.zuntInput, ZuntInput::url);

    // For ai the missing text empties prompt, while the builtin name left from before stays.
    d = resultDraft(SetZuntIntent{item, ZuntKindEnum::ai, ZuntInputEnum::selection}.perform());
    EXPECT_EQ(d.zuntKind, ZuntKind::ai);
    EXPECT_EQ(d.zuntInput, ZuntInput::selection);
    EXPECT_EQ(d.prompt, "");
    EXPECT_EQ(d.builtin, "dict");

    const std::string ai = SetZuntIntent{item, ZuntKindEnum::ai, ZuntInputEnum::text, "sum up"}.perform().text;
    // This starts from the ai text with prompt "sum up"; setting shortcut fills shortcut and
    // leaves that prompt alone.
    d = resultDraft(SetZuntIntent{ai, ZuntKindEnum::shortcut, ZuntInputEnum::url, "My shortcut"}.perform());
    EXPECT_EQ(d.zuntKind, ZuntKind::shortcut);
    EXPECT_EQ(d.shortcut, "My shortcut");
    EXPECT_EQ(d.prompt, "sum up"); // the other kind's text stays

    // The script kind takes no text, so "ignored" lands nowhere and the prompt survives.
    d = resultDraft(SetZuntIntent{ai, ZuntKindEnum::script, ZuntInputEnum::url, "ignored"}.perform());
    EXPECT_EQ(d.zuntKind, ZuntKind::script);
    EXPECT_EQ(d.prompt, "sum up");
}

TEST(EditingActions, APartTheTargetDoesNotCarryIsNotWritten)
{
    // Each edit succeeds, but a part the target does not carry is dropped on writing: no ext for
    // shoe, no zunt for tov, no script anywhere in ring.
    const json shoe = resultJson(AddControlIntent{itemOf("shoe"), ControlTypeEnum::button, "a", "b"}.perform());
    EXPECT_FALSE(shoe.contains("ext"));
    const json tov = resultJson(SetZuntIntent{itemOf("tov"), ZuntKindEnum::ai, ZuntInputEnum::url, "p"}.perform());
    EXPECT_FALSE(tov.contains("zunt"));
    const json ring = resultJson(SetScriptIntent{itemOf("ring"), "console.log(1)"}.perform());
    EXPECT_EQ(ring.dump().find("console.log(1)"), std::string::npos);
}
