/*
 * Checks how OrbelJSON::encode turns a Draft into a configuration object: which fields each target
 * writes, their defaults, how schedules and rules are shaped, and what happens on a non-finite
 * number or a size limit. Most tests compare parsed JSON, so key order and spacing do not matter
 * there. One test reads the encoded text itself to pin sorted keys and two-space indentation, then
 * round-trips it through OrbelJSON::read.
 */
#include "model/orbeljson.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using nlohmann::json;

// Reports no problems, so the read-back in the round-trip test depends only on read's own checks.
const OrbelJSON::DraftCheck kNoCheck = [](const Draft &) { return std::vector<std::string>{}; };

// The configuration object a draft is written as.
json written(const Draft &d)
{
    // Parsing makes EXPECT_EQ compare values, not formatting or key order.
    return json::parse(OrbelJSON::encode(d));
}

TEST(ConfigurationWriting, WearableWithoutSchedules)
{
    Draft d(Target::belt);
    d.name = "B";
    d.devices = {"belt"};
    d.rules = {{1, 2, 3}};
    d.prompt = "never written";
    // The whole object is compared, so this also pins the defaults for symbol, color, beta and
    // version, and v 2 for a wearable. It also shows an empty rules array although d.rules was
    // set, and no schedules key at all.
    EXPECT_EQ(written(d), json::parse(R"({"format": "orbel.compose", "v": 2, "target": "belt",
        "name": "B", "symbol": "sparkles", "color": "pink", "beta": true, "version": 1,
        "devices": ["belt"], "rules": []})"));
}

TEST(ConfigurationWriting, SchedulesByKind)
{
    Draft d(Target::shoe);
    // A default Sched is written as daily and carries only h, m and days.
    Sched daily;
    daily.h = 6;
    daily.m = 30;
    daily.days = 31;
    Sched weekly;
    // The weekly kind is written as every, with its min and the default window from 9 to 18.
    weekly.kind = "weekly";
    weekly.min = 15;
    d.schedules = {daily, weekly};
    // The five Rule2 numbers map in order to ev, evArg, cond, act and arg.
    d.rules2 = {{12, 1, 0, 2, 1}};
    const json o = written(d);
    EXPECT_EQ(o["schedules"], json::parse(R"([{"kind": "daily", "h": 6, "m": 30, "days": 31},
        {"kind": "every", "min": 15, "from": 9, "to": 18}])"));
    EXPECT_EQ(o["rules"], json::parse(R"([{"ev": 12, "evArg": 1, "cond": 0, "act": 2, "arg": 1}])"));
}

TEST(ConfigurationWriting, ExtensionWritesEverySectionMember)
{
    Draft d(Target::tov);
    // A default Control is a button, which writes only type, label and run.
    Control button;
    button.label = "動かす";
    button.run = "go";
    Control slider;
    slider.type = "slider";
    slider.label = "速さ";
    slider.key = "rate";
    slider.min = 0.3;
    slider.max = 0.7;
    slider.value = 0.5;
    // A choice writes label and value even when unset, here an empty label and value 0, alongside
    // its options.
    Control choice;
    choice.type = "choice";
    choice.key = "voice";
    choice.options = {"Kyoko"};
    d.controls = {button, slider, choice};
    const json o = written(d);
    // An extension is written as v 1 with no devices key; its other settings go under ext with
    // empty or false defaults.
    EXPECT_EQ(o["v"], 1);
    EXPECT_FALSE(o.contains("devices"));
    EXPECT_EQ(o["ext"], json::parse(R"({"controls": [
        {"type": "button", "label": "動かす", "run": "go"},
        {"type": "slider", "label": "速さ", "key": "rate", "min": 0.3, "max": 0.7, "value": 0.5},
        {"type": "choice", "label": "", "key": "voice", "value": 0, "options": ["Kyoko"]}],
        "network": [], "secrets": [], "tools": [], "speech": false, "ai": false, "script": ""})"));
}

TEST(ConfigurationWriting, PluginWritesOnlyWhatItHas)
{
    Draft d(Target::zunt);
    // With an empty builtin and no script, the plugin writes just its default kind and input.
    d.builtin = "";
    EXPECT_EQ(written(d)["zunt"], json::parse(R"({"kind": "script", "input": "url"})"));
    d.zuntKind = "builtin";
    d.builtin = "pin";
    d.script = "x";
    EXPECT_EQ(written(d)["zunt"], json::parse(R"({"kind": "builtin", "input": "url", "script": "x", "builtin": "pin"})"));
}

TEST(ConfigurationWriting, EncodesPrettySortedAndReadsBack)
{
    Draft d = Draft::blank(Target::glm);
    d.name = "a/b";
    d.tools = {"resize"};
    const std::string text = OrbelJSON::encode(d);
    // rfind at position 0 is a prefix check: keys come sorted (beta, color, ext) and are indented
    // by two spaces.
    EXPECT_EQ(text.rfind("{\n  \"beta\": true,\n  \"color\": \"pink\",\n  \"ext\": {", 0), 0u) << text;
    // The slash is written as it is, not escaped.
    EXPECT_NE(text.find("\"name\": \"a/b\""), std::string::npos);
    const auto back = OrbelJSON::read(json::parse(text), kNoCheck);
    ASSERT_TRUE(back.draft) << testing::PrintToString(back.problems);
    EXPECT_EQ(back.draft->name, d.name);
    EXPECT_EQ(back.draft->script, d.script);
    EXPECT_EQ(back.draft->tools, d.tools);
    ASSERT_EQ(back.draft->controls.size(), 1u);
    // The blank template already holds one control running go, which survives the round trip.
    EXPECT_EQ(back.draft->controls[0].run, "go");
}

TEST(ConfigurationWriting, NumberThatIsNotFiniteGivesAnEmptyObject)
{
    Draft d(Target::tov);
    Control slider;
    slider.type = "slider";
    // One infinite number makes the whole encoding fall back to "{}".
    slider.max = INFINITY;
    d.controls = {slider};
    EXPECT_EQ(OrbelJSON::encode(d), "{}");
}

TEST(ConfigurationWriting, WithinALimitGivesTheTextOrNothing)
{
    Draft d(Target::ring);
    // A thousand default schedules make the text far longer than the limit of 100 used below.
    d.schedules.assign(1000, Sched());
    const std::string whole = OrbelJSON::encode(d);
    // The limit is inclusive: exactly the encoded length returns the text, and one byte less
    // returns nothing.
    EXPECT_EQ(OrbelJSON::encodeWithin(d, whole.size()), whole);
    EXPECT_EQ(OrbelJSON::encodeWithin(d, whole.size() - 1), std::nullopt);
    EXPECT_EQ(OrbelJSON::encodeWithin(d, 100), std::nullopt);
    Draft unwritable(Target::tov);
    unwritable.controls.resize(1);
    unwritable.controls[0].type = "slider";
    unwritable.controls[0].max = NAN;
    // The "{}" fallback for a NaN still counts as text that fits the limit, so it is returned
    // rather than nothing.
    EXPECT_EQ(OrbelJSON::encodeWithin(unwritable, 1000), "{}");
}

} // namespace
