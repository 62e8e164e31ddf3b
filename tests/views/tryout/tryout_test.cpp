/*
 * Checks the pure helpers behind the tryout panel: which device is shown, which event buttons are
 * offered, the clock, timer, byte and problem texts, skip detection in trace lines, and the face
 * level table with its paper grey and jitter. Each test calls static functions with literal inputs
 * and compares the exact results, so no panel or engine is started.
 */
#include "views/tryout/tryout.h"

#include "views/tryout/facelevels.h"
#include "views/tryout/tracemodel.h"

#include <gtest/gtest.h>

namespace {

using Tryout::EventButton;

TEST(TryoutDevice, IsThePickedOneTheFirstOrTheRing)
{
    // With no pick the first device wins, and a pick that is in the list is kept. A pick outside
    // the list falls back to the first device, and an empty list gives "ring" whatever was picked.
    EXPECT_EQ(Tryout::shownDevice({"shoe", "ring"}, ""), "shoe");
    EXPECT_EQ(Tryout::shownDevice({"shoe", "ring"}, "ring"), "ring");
    EXPECT_EQ(Tryout::shownDevice({"shoe"}, "belt"), "shoe");
    EXPECT_EQ(Tryout::shownDevice({}, "shoe"), "ring");
    // deviceName gives "belt" a display name and passes an unknown name through unchanged.
    EXPECT_EQ(Tryout::deviceName("belt"), "DeDeza");
    EXPECT_EQ(Tryout::deviceName("watch"), "watch");
}

TEST(TryoutEventButtons, AddEachRuleEventOnceAfterTheFixedOnes)
{
    // The four fixed buttons always come first, in this order, each with 0 as its third field.
    const std::vector<EventButton> fixed{{"2回たたく", 1, 0}, {"3回たたく", 11, 0}, {"振った", 19, 0}, {"転んだ", 2, 0}};
    EXPECT_EQ(Tryout::eventButtons({}), fixed);
    std::vector<EventButton> expected = fixed;
    expected.push_back({"すれ違った", 3, 0});
    expected.push_back({"Pomo のメッセージ · 友だち 2", 8, 2});
    // Event 3 is used by two rules and event 1 is already a fixed button, so only events 3 and 8
    // are appended, once each. The rule whose second field is 2 yields a button that carries 2 and
    // has a title ending in 友だち 2.
    EXPECT_EQ(Tryout::eventButtons({{3, 0, 0, 2, 1}, {3, 0, 0, 1, 49}, {8, 2, 0, 2, 1}, {1, 0, 0, 2, 1}}), expected);

    // Event 8 appears three times, once with 300 in its second field, yet adds only one button.
    // With the 4 fixed buttons plus events 8 and 17, that makes six.
    const auto anyone = Tryout::eventButtons({{8, 0, 0, 2, 1}, {8, 0, 0, 1, 49}, {17, 0, 0, 2, 1}, {8, 300, 0, 2, 1}});
    ASSERT_EQ(anyone.size(), 6u);
    EXPECT_EQ(anyone[4], (EventButton{"Pomo のメッセージ", 8, 0}));
    EXPECT_EQ(anyone[5], (EventButton{"探す", 17, 0}));
}

TEST(TryoutTexts, ShowTheClockTimersBytesAndProblems)
{
    // 0xFFFFFFFF means no time. Other values are minutes wrapped to a day: 545 is 9 h 5 min, and
    // three days plus 23:59 still shows 23:59.
    EXPECT_EQ(Tryout::clockText(0xFFFFFFFFu), "--:--");
    EXPECT_EQ(Tryout::clockText(545), "9:05");
    EXPECT_EQ(Tryout::clockText(1440 * 3 + 23 * 60 + 59), "23:59");
    // Timers are numbered from 1, and milliseconds are shown as minutes and seconds: 125000 ms is
    // 2:05.
    EXPECT_EQ(Tryout::timerText(0, 125000), "1 · 2:05");
    // Zero and negative entries are dropped but the numbering keeps their places. 59999 at index 1
    // shows as "2 · 0:59", cut down to whole seconds, and 3600000 at index 3 as "4 · 60:00".
    EXPECT_EQ(Tryout::timerTexts({0, 59999, -5, 3600000}),
              (std::vector<std::string>{"2 · 0:59", "4 · 60:00"}));
    EXPECT_EQ(Tryout::byteText(12), "12 バイト");
    // No problems shows a dash; otherwise only the first problem is shown.
    EXPECT_EQ(Tryout::problemText({}), "—");
    EXPECT_EQ(Tryout::problemText({"決まり 1: a", "b"}), "決まり 1: a");
}

TEST(TryoutTrace, MarksOnlyBlankEnclosedSkips)
{
    // SKIP counts only as a whole word with a blank on each side, so SKIPPED and a SKIP at the
    // very start of the line do not count.
    EXPECT_TRUE(TraceModel::isSkip("100 SKIP act=5 why=cap"));
    EXPECT_FALSE(TraceModel::isSkip("100 SKIPPED act=5"));
    EXPECT_FALSE(TraceModel::isSkip("SKIP act=5"));
}

// One table row: the face, the cell's two coordinates, the count n passed on to cell, and the
// level expected.
struct LevelCase {
    std::int64_t face, x, r, n;
    double level;
};

TEST(FaceLevels, FollowTheCellTable)
{
    const LevelCase cases[] = {
        {0, 3, 0, 17, 0},    {2, 0, 2, 17, 0.5},  {4, 5, 0, 5, 1},      {5, 0, 1, 17, 0},    {5, 17, 2, 17, 1},
        {5, 5, 0, 5, 1},     {6, 0, 0, 5, 0.08},  {6, 1, 0, 5, 0.9},    {7, 1, 2, 17, 0.88}, {7, 1, 1, 17, 0.08},
        {8, 0, 0, 5, 0.9},   {8, 1, 0, 5, 0.08},  {8, 1, 1, 5, 0.9},    {9, 0, 0, 5, 0},     {-1, 2, 0, 5, 0},
    };
    // Faces outside the table, such as 9 and -1, give level 0.
    for (const LevelCase &c : cases)
        EXPECT_DOUBLE_EQ(FaceLevels::cell(c.face, c.x, c.r, c.n), c.level)
            << "face " << c.face << " cell " << c.x << "," << c.r;
    // ringDisc clamps its input: anything above the top gives 1, anything below zero gives 0, and
    // 2 gives 0.5.
    EXPECT_DOUBLE_EQ(FaceLevels::ringDisc(9), 1);
    EXPECT_DOUBLE_EQ(FaceLevels::ringDisc(-3), 0);
    EXPECT_DOUBLE_EQ(FaceLevels::ringDisc(2), 0.5);
}

TEST(FaceLevels, PaperGreyIsWarmAndJitterFollowsTheAmplitude)
{
    // paper(0) is a light grey whose blue is scaled by 0.97, which makes it warm. The dark cases
    // fit red = 0.95 − 0.8 × level: 0.9 gives 0.23 and 0.08 gives 0.886.
    EXPECT_EQ(FaceLevels::paper(0), (FaceLevels::Grey{0.95, 0.95, 0.97 * 0.95}));
    const FaceLevels::Grey dark = FaceLevels::paper(0.9);
    EXPECT_NEAR(dark.red, 0.23, 1e-12);
    EXPECT_NEAR(FaceLevels::paper(0.08).red, 0.886, 1e-12);
    // Zero amplitude gives no jitter. Amplitude 255 stays within ±3 and reaches 3 at t = π/180.
    EXPECT_EQ(FaceLevels::jitter(0, 12.3), 0);
    for (double t = 0; t < 1; t += 0.01)
        EXPECT_LE(std::abs(FaceLevels::jitter(255, t)), 3.0);
    EXPECT_NEAR(FaceLevels::jitter(255, 3.14159265358979 / 180), 3.0, 1e-9);
}

} // namespace
