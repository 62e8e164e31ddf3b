/*
 * Checks the fixed list of screens SnapScreens yields, each a file stem, a target and an optional
 * draft; how prepared turns a screen into the draft to show; how bracketed writes strings as a
 * quoted list; and how Snap makes a picture folder absolute and names a picture in it.
 */
#include "app/snap/snap.h"
#include "app/snap/snapscreens.h"

#include "model/templates.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(SnapScreens, SevenScreensInOrder)
{
    const auto screens = SnapScreens::screens();
    const std::vector<std::pair<std::string, Target>> expected{
        {"0-ring", Target::ring}, {"0b-belt", Target::belt}, {"1-shoe", Target::shoe}, {"2-pomo", Target::pomo},
        {"3-tov", Target::tov},   {"4-zunt", Target::zunt},  {"5-glm-empty", Target::glm},
    };
    ASSERT_EQ(screens.size(), expected.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        EXPECT_EQ(screens[i].file, expected[i].first);
        EXPECT_EQ(screens[i].target, expected[i].second);
    }
    // Only the last screen, glm-empty, has no draft; the ring screen takes the first ring
    // template, the belt screen the second (index 1).
    EXPECT_FALSE(screens[6].draft);
    ASSERT_TRUE(screens[0].draft);
    EXPECT_EQ(screens[0].draft->name, Templates::rules(Target::ring).at(0).name);
    ASSERT_TRUE(screens[1].draft);
    EXPECT_EQ(screens[1].draft->name, Templates::rules(Target::belt).at(1).name);
    ASSERT_TRUE(screens[4].draft);
    EXPECT_EQ(screens[4].draft->target, Target::tov);
}

TEST(SnapScreens, OnlyAnUnnamedDraftGetsTheProductName)
{
    const auto screens = SnapScreens::screens();
    const auto ring = SnapScreens::prepared(screens[0]);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->name, screens[0].draft->name); // the template keeps its own name
    EXPECT_EQ(ring->target, Target::ring);

    // A blank shoe draft on a zunt screen: prepared takes the screen's target, not the draft's,
    // and fills the cleared name.
    SnapScreens::Screen unnamed{"x", Target::zunt, Draft::blank(Target::shoe)};
    unnamed.draft->name.clear();
    const auto zunt = SnapScreens::prepared(unnamed);
    ASSERT_TRUE(zunt);
    EXPECT_EQ(zunt->name, "Zuntrak");
    EXPECT_EQ(zunt->target, Target::zunt);
    EXPECT_FALSE(SnapScreens::prepared(screens[6]));
}

TEST(SnapScreens, BracketedListsQuoteAndEscape)
{
    EXPECT_EQ(SnapScreens::bracketed({}), "[]");
    EXPECT_EQ(SnapScreens::bracketed({"a", "b"}), "[\"a\", \"b\"]");
    EXPECT_EQ(SnapScreens::bracketed({"say \"hi\"\\\n"}), "[\"say \\\"hi\\\"\\\\\\n\"]");
    EXPECT_EQ(SnapScreens::bracketed({"言葉"}), "[\"言葉\"]");
}

TEST(SnapPaths, PicturesStayInsideTheAbsoluteFolder)
{
    const QString here = QDir::current().absolutePath();
    // An empty folder means the current directory; relative paths are cleaned against it, absolute
    // ones only lose doubled slashes and dot segments.
    EXPECT_EQ(Snap::absoluteFolder(""), QDir::cleanPath(here));
    EXPECT_EQ(Snap::absoluteFolder("a/../b/"), QDir::cleanPath(here + "/b"));
    EXPECT_EQ(Snap::absoluteFolder("/tmp//x/./y"), "/tmp/x/y");
    EXPECT_EQ(Snap::picturePath("/tmp/x", "3d-ring"), "/tmp/x/3d-ring.png");
    EXPECT_EQ(Snap::picturePath(Snap::absoluteFolder(""), "0-ring"), QDir::cleanPath(here) + "/0-ring.png");
}

} // namespace
