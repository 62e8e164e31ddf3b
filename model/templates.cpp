/*
 * Builds the built-in drafts from recipe tables. rules() chooses the devices for the target and
 * asks Qm::allowed which actions they can perform. It then copies each recipe into a blank draft,
 * keeping only the rows whose act is in that set. voiceTalk() builds one tov draft whose control
 * keys and button run names match the values read and the functions defined in its script.
 */
#include "model/templates.h"

#include "device/qmproblems.h"

#include <algorithm>
#include <string>

namespace {

// A template before it becomes a Draft: header fields, schedules, and the full rule rows, which
// rules() later filters by action.
struct Recipe {
    const char *name;
    const char *symbol;
    const char *color;
    std::vector<Sched> schedules;
    std::vector<Rule2> rows;
};

// A daily schedule; the arguments are stored unchanged in the h, m and days fields.
Sched daily(std::int64_t hour, std::int64_t minute, std::int64_t days)
{
    Sched sched;
    sched.kind = SchedKind::daily;
    sched.h = hour;
    sched.m = minute;
    sched.days = days;
    return sched;
}

// A repeating schedule; the arguments are stored unchanged in the min, from and to fields.
Sched every(std::int64_t minutes, std::int64_t fromHour, std::int64_t toHour)
{
    Sched sched;
    sched.kind = SchedKind::every;
    sched.min = minutes;
    sched.from = fromHour;
    sched.to = toHour;
    return sched;
}

// Pomo messages from friends 1, 2 and 3: each its own colour and vibration.
const std::vector<Rule2> &friendColours()
{
    // Static, so both recipe lists that use these rows copy the same table.
    static const std::vector<Rule2> rows{{8, 1, 0, 1, 218}, {8, 1, 0, 2, 65}, {8, 2, 0, 1, 154},
                                         {8, 2, 0, 2, 97},  {8, 3, 0, 1, 58}, {8, 3, 0, 2, 129}};
    return rows;
}

std::vector<Recipe> pomoRecipes()
{
    return {
        {"Pomo の友だちごとの色", "person.wave.2", "pink", {}, friendColours()},
        {"Pomo で光る", "iphone.radiowaves.left.and.right", "blue", {}, {{8, 0, 0, 1, 153}, {8, 0, 0, 2, 1}}},
        {"Pomo マナー", "moon", "gray", {}, {{1, 0, 0, 7, 2}, {8, 0, 1, 1, 145}, {8, 0, 0, 2, 225}}},
    };
}

// Every target other than pomo gets these ten recipes; only the step-count recipe depends on the
// device list.
std::vector<Recipe> deviceRecipes(const std::vector<std::string> &devices)
{
    // The ring's face has fewer cells, so its step faces are other ones.
    const bool ring = std::find(devices.begin(), devices.end(), "ring") != devices.end();
    // The ring check picks other face values for the step recipe's rows; the rows themselves are
    // the same.
    const std::int64_t stepsFace = ring ? 2 : 5;
    const std::int64_t goalFace = ring ? 4 : 8;
    return {
        {"ポモドーロ", "timer", "red", {},
         {{1, 0, 0, 4, 25}, {1, 0, 0, 1, 49}, {1, 0, 0, 2, 225}, {1, 0, 0, 3, 2}, {9, 1, 0, 2, 66},
          {9, 1, 0, 1, 107}, {9, 1, 0, 3, 0}, {11, 0, 0, 6, 1}, {11, 0, 0, 3, 0}}},
        {"朝の合図", "sun.max", "orange", {daily(7, 0, 31)},
         {{12, 1, 0, 2, 195}, {12, 1, 0, 1, 22}, {12, 1, 0, 5, 1}, {1, 0, 0, 11, 0}}},
        {"水を飲む", "drop", "blue", {every(60, 9, 18)}, {{12, 1, 1, 1, 146}, {12, 1, 1, 2, 225}}},
        {"座りすぎ", "figure.walk", "green", {}, {{13, 4, 0, 2, 65}, {13, 4, 0, 1, 83}, {13, 4, 0, 5, 2}}},
        {"今日の歩数", "shoeprints.fill", "purple", {},
         {{14, 4, 0, 3, stepsFace}, {14, 5, 0, 3, goalFace}, {14, 5, 0, 2, 129}, {14, 5, 0, 1, 58}}},
        {"着いたら知らせる", "door.left.hand.open", "green", {}, {{4, 0, 0, 8, 0}, {5, 0, 0, 8, 1}, {4, 0, 0, 2, 1}}},
        {"探す", "magnifyingglass", "orange", {},
         {{17, 0, 0, 2, 162}, {17, 0, 0, 1, 255}, {17, 0, 0, 5, 3}, {1, 0, 0, 11, 0}}},
        {"転んだら家族へ", "heart", "red", {}, {{2, 0, 0, 8, 2}, {11, 0, 0, 8, 2}, {11, 0, 0, 2, 33}}},
        {"Pomo の友だちごとの色", "person.wave.2", "pink", {}, friendColours()},
        {"静かな時間", "moon", "purple", {daily(22, 0, 0), daily(7, 0, 0)},
         {{12, 1, 0, 7, 1}, {12, 2, 0, 7, 0}, {11, 0, 0, 7, 2}, {11, 0, 0, 2, 225}}},
    };
}

// The defaults are min 0, max 1 and value 0, which the text and button controls below rely on.
Control control(const char *type, const char *label, const char *key, const char *run, double min = 0,
                double max = 1, double value = 0, std::vector<std::string> options = {})
{
    Control c;
    c.type = type;
    c.label = label;
    c.key = key;
    c.run = run;
    c.min = min;
    c.max = max;
    c.value = value;
    c.options = std::move(options);
    return c;
}

// The script reads "prompt", "voice" and "rate", which are the keys of the controls in
// voiceTalk(). Its functions talk and stop are the run names of the two buttons, so renaming
// either side breaks the link.
const char *const voiceTalkScript =
    "function talk() {\n"
    "  var q = (tov.text(\"prompt\") || \"\").trim();\n"
    "  if (!q) { tov.flash(\"言葉がありません\"); return; }\n"
    "  tov.ask(\"短く、話し言葉で答えます。\", q, function (a, e) {\n"
    "    if (e) { tov.flash(String(e)); return; }\n"
    "    tov.flash(a);\n"
    "    tov.say(a, { voice: tov.text(\"voice\") || \"Kyoko\", rate: tov.value(\"rate\") || 0.5 }, function () {});\n"
    "  });\n"
    "}\n"
    "function stop() { tov.stopSpeaking(); }\n";

} // namespace

namespace Templates {

std::vector<Draft> rules(Target target)
{
    // Pomo drafts cover ring, shoe and belt together; any other target lists only its own raw
    // value as its device.
    const std::vector<std::string> devices =
        target == Target::pomo ? std::vector<std::string>{"ring", "shoe", "belt"}
                               : std::vector<std::string>{std::string(target.raw())};
    // The set is computed once and used to filter the rows of every recipe.
    const std::set<std::int64_t> can = Qm::allowed(devices);
    const std::vector<Recipe> recipes = target == Target::pomo ? pomoRecipes() : deviceRecipes(devices);

    std::vector<Draft> drafts;
    drafts.reserve(recipes.size());
    for (const Recipe &recipe : recipes) {
        // blank() supplies the per-draft defaults; the fields copied from the recipe overwrite the
        // rest.
        Draft draft = Draft::blank(target);
        draft.name = recipe.name;
        draft.symbol = recipe.symbol;
        draft.color = recipe.color;
        draft.devices = devices;
        draft.schedules = recipe.schedules;
        // Cleared so that only the recipe's filtered rows remain, whatever blank() puts there.
        draft.rules2.clear();
        // Rows keep their recipe order; a recipe whose rows are all filtered out still yields a
        // draft, with schedules but no rules.
        for (const Rule2 &row : recipe.rows)
            if (can.count(row.act))
                draft.rules2.push_back(row);
        drafts.push_back(std::move(draft));
    }
    return drafts;
}

Draft voiceTalk()
{
    // Built with the Target constructor, not blank(), so only the fields set below differ from
    // that constructor's defaults.
    Draft draft(Target::tov);
    draft.name = "声で話す";
    draft.symbol = "person.wave.2";
    draft.color = "pink";
    draft.speech = true;
    draft.ai = true;
    // The choice offers five voice names; the slider's 0.3..0.7 range and 0.5 start match the
    // script's fallback rate of 0.5.
    draft.controls = {
        control("text", "話しかける", "prompt", ""),
        control("choice", "声", "voice", "", 0, 1, 0, {"Kyoko", "O-Ren", "Hiro", "Sakura", "Samantha"}),
        control("slider", "速さ", "rate", "", 0.3, 0.7, 0.5),
        control("button", "話す", "", "talk"),
        control("button", "止める", "", "stop"),
    };
    draft.script = voiceTalkScript;
    return draft;
}

} // namespace Templates
