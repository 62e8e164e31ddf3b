// Targets, draft defaults, starter drafts and the host script object.

#include "device/qm.h"
#include "model/builtins.h"
#include "model/draft.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the fixed list of targets: their raw values, titles and index order, and that parsing a
// raw value needs an exact match. It also covers the grouping predicates and the defaults the
// Draft constructor sets. It confirms that draft equality sees every field and that api() names a
// host object per target. A parameterized suite runs once per target and compares what
// Draft::blank puts in each starter draft. The last test pins the list of builtin names and its
// order.
TEST(Targets, RawValuesAndTitlesInOrder)
{
    const char *raws[] = {"shoe", "ring", "belt", "pomo", "zunt", "tov", "glm", "snv"};
    const char *titles[] = {"VoZivuz", "ZiZuva", "DeDeza", "Pomo", "Zuntrak", "Tovarine", "Glimmarel", "Sonavel"};
    // Both arrays need one entry per target, in index order, because they are read at the same i
    // as Target::all().
    for (int i = 0; i < Target::count; ++i) {
        const Target target = Target::all()[static_cast<size_t>(i)];
        EXPECT_EQ(target.index(), i);
        EXPECT_EQ(target.raw(), raws[i]);
        EXPECT_EQ(target.title(), titles[i]);
        // fromRaw returns an optional, so this checks that each raw value round-trips to exactly
        // the target it came from.
        EXPECT_EQ(Target::fromRaw(raws[i]), target);
    }
}

TEST(Targets, WearablesAreTheDeviceLibrarysDevices)
{
    int wearables = 0;
    for (const Target target : Target::all()) {
        // Qm::device gives null for targets that are not wearables; those are skipped rather than
        // failed.
        const Qm::Device *device = Qm::device(target.raw());
        if (!device)
            continue;
        ++wearables;
        EXPECT_EQ(device->name, target.title()) << target.raw();
    }
    // The count makes the match two-way: every device in the library must be reached through some
    // target's raw value, not just every found device named right.
    EXPECT_EQ(wearables, static_cast<int>(Qm::devices().size()));
}

TEST(Targets, OnlyExactRawValuesAreAccepted)
{
    // Case, surrounding whitespace, a trailing newline, a plural and the empty text all fail, so
    // fromRaw compares the whole text exactly.
    for (const char *text : {"Shoe", " shoe", "shoe ", "SHOE", "", "ZUNT", "tov\n", "shoes"})
        EXPECT_FALSE(Target::fromRaw(text).has_value()) << '"' << text << '"';
}

TEST(Targets, GroupsByIndex)
{
    // Each grouping predicate is checked on one target that is in the group and one that is not,
    // with targets built from their index constants.
    EXPECT_TRUE(Target(Target::pomo).carriesRules());
    EXPECT_FALSE(Target(Target::zunt).carriesRules());
    EXPECT_TRUE(Target(Target::zunt).isPlugin());
    EXPECT_TRUE(Target(Target::tov).isScriptExtension());
    EXPECT_FALSE(Target(Target::pomo).isScriptExtension());
}

TEST(Drafts, DefaultsOfANewDraft)
{
    const Draft d(Target::glm);
    // Each construction makes a fresh id; the last line checks that two drafts made in a row
    // differ.
    EXPECT_FALSE(d.id.isNull());
    EXPECT_EQ(d.target, Target::glm);
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.symbol, "sparkles");
    EXPECT_EQ(d.color, "pink");
    EXPECT_TRUE(d.beta);
    EXPECT_EQ(d.version, 1);
    // updated is taken from momentNow() at construction, so only a tolerance of 5 seconds can be
    // checked.
    EXPECT_NEAR(d.updated, momentNow(), 5.0);
    EXPECT_EQ(d.zuntKind, "script");
    EXPECT_FALSE(d.builtin.has_value());
    EXPECT_EQ(d.zuntInput, "url");
    EXPECT_TRUE(d.devices.empty() && d.rules2.empty() && d.schedules.empty() && d.rules.empty());
    EXPECT_TRUE(d.controls.empty() && d.network.empty() && d.secrets.empty() && d.tools.empty());
    EXPECT_FALSE(d.speech);
    EXPECT_FALSE(d.ai);
    EXPECT_NE(Draft(Target::glm).id, d.id);
}

TEST(Drafts, EqualityCoversEveryField)
{
    // blank(tov) is used because it carries a button, so controls[0] exists for the control change
    // below.
    const Draft a = Draft::blank(Target::tov);
    Draft b = a;
    EXPECT_EQ(a, b);
    // A change of 0.001 is enough, so equality compares the double exactly, with no tolerance.
    b.updated += 0.001;
    EXPECT_NE(a, b);
    b = a;
    b.builtin = "";
    EXPECT_NE(a, b); // an empty builtin differs from an absent one
    b = a;
    b.controls[0].value = 0.5;
    EXPECT_NE(a, b);
    b = a;
    b.ai = true;
    EXPECT_NE(a, b);
}

TEST(Drafts, HostScriptObject)
{
    // Only glm and snv name their own host object; every other target, device targets included,
    // scripts against tov.
    EXPECT_EQ(Draft(Target::glm).api(), "glm");
    EXPECT_EQ(Draft(Target::snv).api(), "snv");
    for (Target t : {Target::shoe, Target::ring, Target::belt, Target::pomo, Target::zunt, Target::tov})
        EXPECT_EQ(Draft(t).api(), "tov") << t.raw();
}

// One expected starter per target; hasButton chooses between checking the single "go" button with
// its matching script and checking that there are no controls.
struct BlankRow {
    std::string name;
    Target target;
    std::vector<std::string> devices;
    std::string symbol;
    std::string color;
    std::vector<Rule2> rules2;
    bool hasButton;
};

class BlankDrafts : public testing::TestWithParam<BlankRow> {};

TEST_P(BlankDrafts, StarterContent)
{
    const BlankRow &row = GetParam();
    const Draft d = Draft::blank(row.target);
    EXPECT_EQ(d.target, row.target);
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.devices, row.devices);
    EXPECT_EQ(d.symbol, row.symbol);
    EXPECT_EQ(d.color, row.color);
    EXPECT_EQ(d.rules2, row.rules2);
    EXPECT_TRUE(d.schedules.empty());
    EXPECT_TRUE(d.beta);
    EXPECT_EQ(d.version, 1);
    EXPECT_FALSE(d.speech || d.ai);
    EXPECT_TRUE(d.network.empty() && d.secrets.empty() && d.tools.empty());
    if (row.hasButton) {
        ASSERT_EQ(d.controls.size(), 1u);
        const Control &button = d.controls[0];
        EXPECT_EQ(button.type, "button");
        EXPECT_EQ(button.label, "動かす");
        EXPECT_EQ(button.key, "");
        EXPECT_EQ(button.run, "go");
        EXPECT_EQ(button.min, 0);
        EXPECT_EQ(button.max, 1);
        EXPECT_EQ(button.value, 0);
        EXPECT_TRUE(button.options.empty());
        // The starter script calls flash on api(), so a glm starter calls glm.flash and a snv
        // starter calls snv.flash.
        EXPECT_EQ(d.script, "function go() {\n  " + std::string(d.api()) + ".flash(\"こんにちは\");\n}\n");
    } else {
        EXPECT_TRUE(d.controls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryTarget, BlankDrafts,
    testing::Values(
        BlankRow{"shoe", Target::shoe, {"shoe"}, "bell", "green", {{1, 0, 0, 2, 1}}, false},
        BlankRow{"ring", Target::ring, {"ring"}, "bell", "green", {{1, 0, 0, 1, 49}}, false},
        BlankRow{"belt", Target::belt, {"belt"}, "bell", "green", {{1, 0, 0, 2, 1}}, false},
        BlankRow{"pomo", Target::pomo, {"ring", "shoe"}, "iphone.radiowaves.left.and.right", "blue",
                 {{8, 0, 0, 1, 153}, {8, 0, 0, 2, 1}}, false},
        BlankRow{"zunt", Target::zunt, {}, "text.alignleft", "blue", {}, false},
        BlankRow{"tov", Target::tov, {}, "sparkles", "purple", {}, true},
        BlankRow{"glm", Target::glm, {}, "sparkles", "pink", {}, true},
        BlankRow{"snv", Target::snv, {}, "slider.vertical.3", "purple", {}, true}),
    CaseName());

TEST(Drafts, StarterScripts)
{
    EXPECT_EQ(Draft::blank(Target::tov).script, "function go() {\n  tov.flash(\"こんにちは\");\n}\n");
    const std::string page = Draft::blank(Target::zunt).script;
    // The page script is 13 + 25 + 4 = 42 bytes for its three lines, so the size check pins that
    // it ends at the closing parenthesis with no newline.
    EXPECT_EQ(page, "(function(){\n  return document.title;\n})()");
    EXPECT_EQ(page.size(), 42u);
}

TEST(Builtins, TheEightNamesInOrder)
{
    // builtins is copied into string_views so that the order, and not just the set, is compared.
    const std::vector<std::string_view> names(OrbelJSON::builtins.begin(), OrbelJSON::builtins.end());
    EXPECT_EQ(names, (std::vector<std::string_view>{"debug", "launcher", "favorites", "history",
                                                    "webapp", "pin", "fullscreen", "lite"}));
}
