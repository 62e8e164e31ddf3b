/*
 * Tests the carousel's pure layout functions: card size, step, look by distance, offsets, chevrons
 * and bounded moves. It also covers the per-target glow and subtitle tables, the carousel spring,
 * and how CarouselModel reacts to moves and clicks. The model fixture reads the global Feedback
 * counters when it is built and checks only the difference, so feedback given in earlier tests
 * does not count.
 */
#include "views/visuals/carousel.h"
#include "views/visuals/carouselmodel.h"
#include "views/visuals/feedback.h"
#include "views/components/spring.h"
#include "views/visuals/targetlook.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <limits>

namespace {

// Every target in Target::all order. The tests rely on shoe being at 0, belt at 2, pomo at 3 and
// snv last.
const std::vector<Target> kAll(Target::all().begin(), Target::all().end());

TEST(CarouselLayout, CardSizeIsCappedAt260)
{
    // A card takes 0.86 of the space (172 of 200) but is capped at 260; 400 would otherwise give
    // 344. The step between cards is 0.98 of a card.
    EXPECT_DOUBLE_EQ(Carousel::cardSize(400), 260);
    EXPECT_DOUBLE_EQ(Carousel::cardSize(200), 172);
    EXPECT_DOUBLE_EQ(Carousel::step(172), 172 * 0.98);
}

TEST(CarouselLayout, CardLookByDistance)
{
    struct Row {
        std::int64_t d;
        double scale, opacity, blur, offset;
        int z;
    };
    const double step = 100;
    // Distance 0 is the full-size card on top. Any other distance shrinks the card to 0.52 with
    // blur 2, and it stays at 0.38 opacity up to two places away, vanishing beyond. Each card sits
    // 0.9 step per place from the centre: 90 for a step of 100, and −630 at −7.
    const Row rows[] = {
        {0, 1.0, 1.0, 0, 0, 1},      {1, 0.52, 0.38, 2, 90, 0},  {-1, 0.52, 0.38, 2, -90, 0},
        {2, 0.52, 0.38, 2, 180, 0},  {-2, 0.52, 0.38, 2, -180, 0}, {3, 0.52, 0, 2, 270, 0},
        {-7, 0.52, 0, 2, -630, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.d);
        const Carousel::CardLook look = Carousel::cardLook(row.d, step);
        EXPECT_DOUBLE_EQ(look.scale, row.scale);
        EXPECT_DOUBLE_EQ(look.opacity, row.opacity);
        EXPECT_DOUBLE_EQ(look.blur, row.blur);
        EXPECT_NEAR(look.offset, row.offset, 1e-9);
        EXPECT_EQ(look.z, row.z);
    }
}

TEST(CarouselLayout, OffsetSlidesWithTheFractionalPlace)
{
    // Halfway through a move the card is halfway between its two offsets.
    EXPECT_NEAR(Carousel::offset(0.5, 100), 45, 1e-9);
    // The slide is linear: −1.25 places gives 0.9 × 100 × −1.25 = −112.5.
    EXPECT_NEAR(Carousel::offset(-1.25, 100), -112.5, 1e-9);
    // At whole places the slide agrees with cardLook's offset.
    EXPECT_DOUBLE_EQ(Carousel::offset(2, 100), Carousel::cardLook(2, 100).offset);
}

TEST(CarouselLayout, ChevronsDimAtTheEnds)
{
    // At either end the chevron pointing out of the list dims to 0.3; in between both stay at 1.0.
    EXPECT_EQ(Carousel::chevrons(Target::shoe, kAll).left, 0.3);
    EXPECT_EQ(Carousel::chevrons(Target::shoe, kAll).right, 1.0);
    EXPECT_EQ(Carousel::chevrons(Target::belt, kAll).left, 1.0);
    EXPECT_EQ(Carousel::chevrons(Target::belt, kAll).right, 1.0);
    EXPECT_EQ(Carousel::chevrons(Target::snv, kAll).left, 1.0);
    EXPECT_EQ(Carousel::chevrons(Target::snv, kAll).right, 0.3);
    // A selection outside the offered list counts as the first card.
    const std::vector<Target> some{Target::pomo, Target::zunt};
    EXPECT_EQ(Carousel::currentIndex(Target::ring, some), 0);
    EXPECT_EQ(Carousel::chevrons(Target::ring, some).left, 0.3);
    EXPECT_EQ(Carousel::chevrons(Target::ring, some).right, 1.0);
    // An empty list dims the right chevron too.
    EXPECT_EQ(Carousel::chevrons(Target::ring, {}).right, 0.3);
}

TEST(CarouselLayout, GoStaysInsideTheList)
{
    // go returns the new index, or nullopt when the move would leave 0..count−1. A zero move stays
    // valid, an empty list has no index, and the extreme int64 moves must give nullopt rather than
    // wrap round.
    EXPECT_EQ(Carousel::go(0, -1, 8), std::nullopt);
    EXPECT_EQ(Carousel::go(7, 1, 8), std::nullopt);
    EXPECT_EQ(Carousel::go(0, 0, 8), 0);
    EXPECT_EQ(Carousel::go(3, 2, 8), 5);
    EXPECT_EQ(Carousel::go(3, -3, 8), 0);
    EXPECT_EQ(Carousel::go(0, 0, 0), std::nullopt);
    EXPECT_EQ(Carousel::go(2, std::numeric_limits<std::int64_t>::max(), 8), std::nullopt);
    EXPECT_EQ(Carousel::go(2, std::numeric_limits<std::int64_t>::min(), 8), std::nullopt);
}

TEST(TargetLooks, GlowAndSubtitleTables)
{
    struct Row {
        Target target;
        const char *glow;
        const char *subtitle;
    };
    const Row rows[] = {
        {Target::shoe, "#7fb6ff", "Qm · 本体の決まり"},
        {Target::ring, "#8fd3ff", "Qm · 本体の決まり"},
        {Target::belt, "#c9a27a", "Qm · 本体の決まり"},
        {Target::pomo, "#7b3cff", "iOS・macOS・Web · Pomo の拡張"},
        {Target::zunt, "#2f7bff", "iOS・macOS · Zuntrak の拡張"},
        {Target::tov, "#ff3ec8", "macOS · .orbelext"},
        {Target::glm, "#ffb02e", "macOS · .orbelext"},
        {Target::snv, "#9b5cff", "macOS · .orbelext"},
    };
    for (const Row &row : rows) {
        // raw() labels each row with the target's key.
        SCOPED_TRACE(std::string(row.target.raw()));
        EXPECT_EQ(TargetLook::glow(row.target), row.glow);
        EXPECT_EQ(TargetLook::subtitle(row.target), row.subtitle);
    }
    // The separator is U+00B7; the platform dots are the katakana U+30FB.
    EXPECT_NE(TargetLook::subtitle(Target::pomo).find("\u30FB"), std::string::npos);
    EXPECT_NE(TargetLook::subtitle(Target::tov).find(" \u00B7 "), std::string::npos);
}

TEST(CarouselSpring, SettlesOnTargetWithASmallOvershoot)
{
    // The spring starts at 0 and is within 1e-3 of 1 at settleSeconds.
    EXPECT_DOUBLE_EQ(Spring::position(Spring::carousel, 0), 0);
    const double settle = Spring::settleSeconds(Spring::carousel);
    EXPECT_NEAR(Spring::position(Spring::carousel, settle), 1, 1e-3);
    double peak = 0;
    for (double t = 0; t < settle; t += 0.001)
        peak = std::max(peak, Spring::position(Spring::carousel, t));
    EXPECT_GT(peak, 1.0);  // damping 0.82 overshoots a little ...
    EXPECT_LT(peak, 1.02); // ... by about one percent
    // The easing curve follows the same spring over the settle time, so progress 0.5 equals the
    // position at half of settleSeconds.
    const QEasingCurve curve = Spring::curve(Spring::carousel);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
    EXPECT_NEAR(curve.valueForProgress(0.5), Spring::position(Spring::carousel, settle / 2), 1e-9);
}

// The view model over the rules: moves, feedback and the sparkle counter.
class CarouselMoves : public testing::Test {
protected:
    // Each test gets a fresh model, whose selection starts at shoe.
    CarouselModel model;
    // Counts taken when the fixture is built, before the test makes any move.
    std::size_t generic = Feedback::count(Feedback::Kind::Generic);
    std::size_t alignment = Feedback::count(Feedback::Kind::Alignment);

    std::size_t newGeneric() const { return Feedback::count(Feedback::Kind::Generic) - generic; }
    std::size_t newAlignment() const { return Feedback::count(Feedback::Kind::Alignment) - alignment; }
};

TEST_F(CarouselMoves, BackAtTheFirstGivesOnlyTheGenericFeedback)
{
    QSignalSpy chosen(&model, &CarouselModel::chosen);
    // At the first card, both a step back and a swipe leave the selection unchanged and emit no
    // chosen. Each gives one generic feedback, with no alignment and no shine.
    model.go(-1);
    model.swipe(false);
    EXPECT_EQ(model.selected(), Target::shoe);
    EXPECT_EQ(model.shine(), 0);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(newGeneric(), 2u);
    EXPECT_EQ(newAlignment(), 0u);
}

TEST_F(CarouselMoves, OnAtTheLastGivesOnlyTheGenericFeedback)
{
    model.setSelected(Target::snv);
    // Going on from the last card gives one generic feedback and no shine.
    model.go(1);
    EXPECT_EQ(model.selected(), Target::snv);
    EXPECT_EQ(newGeneric(), 1u);
    EXPECT_EQ(model.shine(), 0);
}

TEST_F(CarouselMoves, AClickTwoPlacesOnMovesOnceAndReplaysTheSparkle)
{
    QSignalSpy chosen(&model, &CarouselModel::chosen);
    // Clicking the card two places on goes straight to belt in one move. chosen is emitted once
    // with the target's number, one alignment feedback is given, and shine goes up by one.
    model.clickCard(2);
    EXPECT_EQ(model.selected(), Target::belt);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), Target::belt);
    EXPECT_EQ(newAlignment(), 1u);
    EXPECT_EQ(model.shine(), 1);
}

TEST_F(CarouselMoves, TheSelectedCardDoesNothingButTheSelectedDotReplays)
{
    model.setSelected(Target::pomo);
    // Clicking the selected card does nothing, while clicking its dot replays both the alignment
    // feedback and the sparkle.
    model.clickCard(3);
    EXPECT_EQ(newAlignment(), 0u);
    EXPECT_EQ(model.shine(), 0);
    model.clickDot(3);
    EXPECT_EQ(model.selected(), Target::pomo);
    EXPECT_EQ(newAlignment(), 1u);
    EXPECT_EQ(model.shine(), 1);
}

TEST_F(CarouselMoves, CaptionFollowsTheSelection)
{
    model.setSelected(Target::tov);
    EXPECT_EQ(model.title(), "Tovarine");
    EXPECT_EQ(model.subtitle(), QString::fromUtf8("macOS · .orbelext"));
    EXPECT_EQ(model.glow(), "#ff3ec8");
    // shown() replays the sparkle too.
    model.shown();
    EXPECT_EQ(model.shine(), 1);
}

} // namespace
