// Typed kinds that keep an unknown stored text.

#include "support/openenum.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

enum class Shape { round, square };
// Names are given in the enum's order, so "round" stands for Shape::round and "square" for
// Shape::square.
constexpr std::array<std::string_view, 2> shapeNames{"round", "square"};
// The parameter only selects the overload; rawNames returns the same names for any Shape.
constexpr std::span<const std::string_view> rawNames(Shape) { return shapeNames; }

} // namespace

TEST(OpenEnum, KnowsExactlyTheNames)
{
    EXPECT_EQ(OpenEnum<Shape>("square").known(), Shape::square);
    EXPECT_EQ(OpenEnum<Shape>(Shape::round).raw(), "round");
    // Matching is exact in case and spacing. An empty or unknown text stays unknown, keeps its raw
    // text, and never equals a known value.
    for (const char *other : {"Square", " round", "round ", "", "oval"}) {
        const OpenEnum<Shape> shape(other);
        EXPECT_FALSE(shape.known()) << other;
        EXPECT_EQ(shape.raw(), other);
        EXPECT_FALSE(shape == Shape::round);
    }
}

// Equality compares raw text, so "oval" differs from "Oval", while a known value equals its name
// given as text. The JSON form is the raw string.
TEST(OpenEnum, EqualityAndJsonFollowTheRawText)
{
    EXPECT_EQ(OpenEnum<Shape>("oval"), OpenEnum<Shape>("oval"));
    EXPECT_NE(OpenEnum<Shape>("oval"), OpenEnum<Shape>("Oval"));
    EXPECT_EQ(OpenEnum<Shape>("round"), OpenEnum<Shape>(Shape::round));
    EXPECT_EQ(nlohmann::json(OpenEnum<Shape>("oval")), nlohmann::json("oval"));
    EXPECT_EQ(OpenEnum<Shape>::names().size(), 2u);
}
