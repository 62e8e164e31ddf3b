/*
 * Tests the two shortcut actions on configuration text. The check action answers OK or lists the
 * store check's problems one per line, and the read action adds the configuration as a new draft
 * to the composer. A successful read selects the new draft, switches the composer to the draft's
 * target and writes drafts.json. A failed read leaves the drafts, the selection, the target and
 * the file as they were. The last test shows that the split reading, which pauses so a script can
 * run in the sandbox and is then closed with its output, matches the tree reader run with the
 * store's whole check.
 */
#include "shortcuts/checkintents.h"

#include "intentsfixture.h"
#include "shortcuts/intenttext.h"
#include "store/composer.h"
#include "store/storecheck.h"
#include "store/storefixture.h"
#include "support/jsonread.h"

#include <gtest/gtest.h>

using namespace Shortcuts;

namespace {

// A valid ring configuration with one rule, named 光る.
const std::string kRing =
    R"({"format": "orbel.compose", "v": 2, "target": "ring", "name": "光る", "devices": ["ring"],
        "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 1, "arg": 49}]})";

class CheckIntents : public StoreTest {
protected:
    // Gives the reader the store's check as its draft check, keeping only the problems it reports.
    OrbelJSON::DraftCheck check()
    {
        return [](const Draft &d) { return StoreCheck::check(d).problems; };
    }
};

} // namespace

TEST_F(CheckIntents, UnreadableTextsHaveOneProblem)
{
    start();
    // Plain text, JSON that is not an object, the empty string and a truncated object all give the
    // same single message.
    for (const char *text : {"abc", "[1]", "", "[]", "5", "{\"target\": \"ring\"", "\"text\""})
        EXPECT_EQ(CheckOrbelIntent{text}.perform(check()).text, "JSON として読めません") << text;
    // 5000 nested arrays are well-formed but are not an object, and they give that message too.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    EXPECT_EQ(CheckOrbelIntent{deep}.perform(check()).text, "JSON として読めません");
}

TEST_F(CheckIntents, ValidIsOKAndProblemsComeOnePerLine)
{
    start();
    EXPECT_EQ(CheckOrbelIntent{kRing}.perform(check()).text, "OK");
    const std::string bad = R"({"format": "orbel.compose", "v": 2, "target": "ring", "name": " ", "color": "teal",
                                "devices": ["ring"], "rules": [{"ev": 1, "act": 1, "arg": 49}]})";
    const IntentResult result = CheckOrbelIntent{bad}.perform(check());
    // Problems are the check's answer, not a failure. The result is ok, and its text lists the
    // unsupported colour before the blank name.
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.text, "非対応の色: teal\n名前がありません");
    // Reading the same text as a draft yields no draft.
    EXPECT_FALSE(readOrbel(bad, check()).draft.has_value());
}

TEST_F(CheckIntents, ReadAddsTheDraftToItsOwnTargetSelected)
{
    Composer &composer = start();
    composer.setTarget(Target::pomo);
    std::vector<Target> targetsSeen;
    // Records each targetChanged signal, to show that the switch from pomo to ring is announced
    // exactly once.
    QObject::connect(&composer, &Composer::targetChanged, [&](Target t) { targetsSeen.push_back(t); });

    const IntentResult result = ReadOrbelIntent{kRing}.perform(composer);
    ASSERT_TRUE(result.ok()) << errorOf(result);
    EXPECT_EQ(result.text, "光る");
    EXPECT_EQ(composer.target(), Target::ring);
    EXPECT_EQ(targetsSeen, std::vector<Target>{Target::ring});
    ASSERT_NE(composer.selected(), nullptr);
    EXPECT_EQ(composer.selected()->name, "光る");
    EXPECT_EQ(composer.selected()->target, Target::ring);
    EXPECT_EQ(composer.selected()->devices, std::vector<std::string>{"ring"});
    // The new draft is already written to drafts.json.
    EXPECT_TRUE(contents("drafts.json").contains("光る"));

    // Read again: a second draft with its own id.
    const QUuid first = *composer.selectedID();
    ASSERT_TRUE(ReadOrbelIntent{kRing}.perform(composer).ok());
    ASSERT_EQ(composer.forTarget().size(), 2u);
    // The second read becomes the selection, so the selected id differs from the first one.
    EXPECT_NE(*composer.selectedID(), first);
}

TEST_F(CheckIntents, AFailedReadChangesNothing)
{
    Composer &composer = start();
    composer.setTarget(Target::pomo);
    composer.newDraft();
    const auto drafts = composer.drafts();
    const auto selection = composer.selectedID();
    const QByteArray saved = contents("drafts.json");

    // Text that does not parse fails with the read prefix, followed by the parse message.
    EXPECT_EQ(errorOf(ReadOrbelIntent{"abc"}.perform(composer)), "Orbel Composer では読めません:\nJSON として読めません");
    const std::string blank = R"({"format": "orbel.compose", "v": 2, "target": "ring", "name": "  ", "devices": ["ring"], "rules": []})";
    // A blank name fails the check, so the read fails with the same prefix and names the problem.
    const IntentResult unnamed = ReadOrbelIntent{blank}.perform(composer);
    EXPECT_EQ(errorOf(unnamed).rfind("Orbel Composer では読めません:\n", 0), 0u);
    EXPECT_NE(errorOf(unnamed).find("名前がありません"), std::string::npos) << errorOf(unnamed);

    // Neither failure changed the drafts, the selection, the target or the saved file.
    EXPECT_EQ(composer.drafts(), drafts);
    EXPECT_EQ(composer.selectedID(), selection);
    EXPECT_EQ(composer.target(), Target::pomo);
    EXPECT_EQ(contents("drafts.json"), saved);
}

TEST(AppShortcuts, ReadThenCheck)
{
    // Read comes first and check second, each with its own phrase, short title and symbol.
    const auto shortcuts = appShortcuts();
    EXPECT_EQ(shortcuts[0].action, "ReadOrbel");
    EXPECT_EQ(shortcuts[0].phrase, "Orbel Composer で Orbel を読む");
    EXPECT_EQ(shortcuts[0].shortTitle, "Orbel を読む");
    EXPECT_EQ(shortcuts[0].symbol, "square.and.arrow.down");
    EXPECT_EQ(shortcuts[1].action, "CheckOrbel");
    EXPECT_EQ(shortcuts[1].phrase, "Orbel Composer で Orbel を確かめる");
    EXPECT_EQ(shortcuts[1].shortTitle, "Orbel を確かめる");
    EXPECT_EQ(shortcuts[1].symbol, "checkmark.seal");
}

// The bus actions' reading, straight from the text with the script left to
// run apart, against the tree reader with the store's whole check: the same
// problems in the same order, the same draft, and a script only where the
// check runs one.
TEST_F(CheckIntents, TheReadingLeftOpenForItsScriptIsTheTreeReadersReading)
{
    start();
    // 200 schedules that alternate between an empty object and a daily one with hour 25.
    const std::string schedules = [] {
        std::string list;
        for (int i = 0; i < 200; ++i)
            list += std::string(i ? "," : "") + (i % 2 ? R"({"kind": "daily", "h": 25})" : "{}");
        return list;
    }();
    // Each case pairs a text with whether openReading should find a script in it. The zunt script
    // kind and the ext scripts on tov and glm have one. The ai prompt, the rule list, the other
    // format and the unknown target do not.
    const struct {
        std::string text;
        bool script;
    } cases[] = {
        {kRing, false},
        {R"({"target": "zunt", "name": "z", "zunt": {"kind": "script", "script": "function ("}})", true},
        {R"({"target": "zunt", "name": "z", "zunt": {"kind": "ai", "prompt": "p"}, "v": 2, "schedules": [{}, {"kind": "daily"}]})", false},
        {R"({"target": "tov", "name": "t", "ext": {"script": "function go() {}", "secrets": ["k"], "tools": ["x"],
             "controls": [{"type": "button", "run": "go"}, {"type": "button", "run": "gone", "q": 1}, {"key": "a"},
                          {"type": "choice", "key": "a", "options": []}]}, "devices": [1]})",
         true},
        {R"({"target": "glm", "name": "g", "ext": {"script": "function a() {}", "controls": [{"type": "toggle", "key": "a"}]}})",
         true},
        {R"({"target": "belt", "name": "b", "v": 2, "rules": [{"ev": 12, "evArg": 0, "act": 1}], "schedules": [)" + schedules
             + "]}",
         false},
        {R"({"target": "shoe", "format": "other", "ext": {"script": "x"}})", false},
        {R"({"target": "nothing", "ext": {}})", false},
    };
    // Runs the found script in the sandbox and closes the reading with the script's lines, or
    // closes it with no lines when there is no script.
    const auto closed = [](OpenReading &open) {
        return open.close(open.script ? ScriptSandbox::run(*open.script) : ScriptSandbox::Lines());
    };
    for (const auto &c : cases) {
        const auto tree = JsonRead::parse(c.text);
        ASSERT_TRUE(tree && tree->is_object()) << c.text;
        // The reference: the whole text parsed to a tree and read with the store's full problem
        // list.
        const OrbelJSON::Read whole = OrbelJSON::read(*tree, StoreCheck::problems);
        OpenReading open = openReading(c.text);
        EXPECT_EQ(open.script.has_value(), c.script) << c.text;
        const OrbelJSON::Read read = closed(open);
        EXPECT_EQ(read.problems, whole.problems) << c.text;
        // A check's reading, whose draft keeps few schedules, has the same problems.
        OpenReading checking = openReading(c.text, OrbelJSON::SchedulesDigest::keptFromACursor);
        EXPECT_EQ(closed(checking).problems, whole.problems) << c.text;
        ASSERT_EQ(read.draft.has_value(), whole.draft.has_value()) << c.text;
        if (whole.draft) {
            // Ids, the update time and control ids are created anew on each read. They are copied
            // from the reference before the drafts are compared.
            Draft same = *read.draft;
            same.id = whole.draft->id;
            same.updated = whole.draft->updated;
            for (std::size_t i = 0; i < same.controls.size(); ++i)
                same.controls[i].id = whole.draft->controls[i].id;
            EXPECT_EQ(same, *whole.draft) << c.text;
        }
    }
    // What is not one JSON object, or is longer than the actions read, runs nothing.
    const std::string tooLong = R"({"target": "zunt", "zunt": {"kind": "script", "script": ")"
                                + std::string(kMaxOrbelBytes, ' ') + "\"}}";
    // Trailing " x" after the object makes the text more than one JSON object. A script padded
    // with kMaxOrbelBytes spaces makes the text too long. Each gives no script, and closing
    // without lines reports only the parse message.
    for (const std::string &text : {std::string(R"({"target": "zunt", "zunt": {"kind": "script"}} x)"), tooLong}) {
        OpenReading open = openReading(text);
        EXPECT_FALSE(open.script.has_value());
        EXPECT_EQ(open.close().problems, std::vector<std::string>{"JSON として読めません"});
    }
}
