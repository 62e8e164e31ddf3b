/*
 * Tests the pure rules behind the extension preview and the number field: how a slider's stored
 * min and max become a range it can use, where a value sits in that range, which choice entry a
 * number selects, when a toggle is on, and how numbers are parsed and formatted in a locale. Most
 * tests are tables named through CaseName. They cover infinities, NaN and the largest double along
 * with ordinary input.
 */
#include "views/editors/previewrules.h"
#include "views/editors/numberfield.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Edge values that the tables below feed to every rule.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double biggest = std::numeric_limits<double>::max();

struct RangeCase {
    std::string name;
    double min, max;
    PreviewRules::Range expected;
};

class SliderRange : public testing::TestWithParam<RangeCase> {};

// Apart from the expected values, every case must give lo below hi with a finite width, because
// the slider divides by that width.
TEST_P(SliderRange, RunsOverAUsableRange)
{
    const RangeCase &row = GetParam();
    const PreviewRules::Range range = PreviewRules::sliderRange(row.min, row.max);
    EXPECT_DOUBLE_EQ(range.lo, row.expected.lo);
    EXPECT_DOUBLE_EQ(range.hi, row.expected.hi);
    EXPECT_LT(range.lo, range.hi);
    EXPECT_TRUE(std::isfinite(range.hi - range.lo));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SliderRange,
    testing::Values(RangeCase{"Plain", 0.3, 0.7, {0.3, 0.7}},
                    RangeCase{"Empty", 0, 0, {0, 0.0001}},
                    RangeCase{"Inverted", 5, 1, {1, 5.0001}},
                    RangeCase{"NarrowerThanTheSmallestWidth", 1, 1.00001, {1, 1.0001}},
                    RangeCase{"Negative", -10, -2, {-10, -2}},
                    RangeCase{"WidthLostToRounding", 1e300, 1e300, {0, 1}},
                    RangeCase{"WidthOverflows", -biggest, biggest, {0, 1}},
                    RangeCase{"InfiniteMax", 0, inf, {0, 1}},
                    RangeCase{"InfiniteMin", -inf, 3, {0, 1}},
                    RangeCase{"NanMin", nan, 1, {0, 1}},
                    RangeCase{"NanMax", 2, nan, {0, 1}}),
    CaseName());

// Values outside the range are clamped to its ends: 9 gives 5 and -9 gives 1. NaN and +infinity
// both go to lo rather than to hi.
TEST(SliderPosition, StaysInsideTheRange)
{
    const PreviewRules::Range range{1, 5};
    EXPECT_DOUBLE_EQ(PreviewRules::sliderPosition(range, 3), 3);
    EXPECT_DOUBLE_EQ(PreviewRules::sliderPosition(range, 9), 5);
    EXPECT_DOUBLE_EQ(PreviewRules::sliderPosition(range, -9), 1);
    EXPECT_DOUBLE_EQ(PreviewRules::sliderPosition(range, nan), 1);
    EXPECT_DOUBLE_EQ(PreviewRules::sliderPosition(range, inf), 1);
}

struct ChoiceCase {
    std::string name;
    double n;
    std::size_t count;
    std::optional<std::size_t> expected;
};

class ChoiceIndex : public testing::TestWithParam<ChoiceCase> {};

// The expected results show truncation toward zero: 0.9 gives 0, 1.5 gives 1 and -0.5 gives 0. -1,
// any index of 3 or more, an empty list and all non-finite values give no entry. 2^63 cannot be
// held by an int64, so its range has to be checked before the value is converted.
TEST_P(ChoiceIndex, IsCheckedBeforeItSelects)
{
    EXPECT_EQ(PreviewRules::choiceIndex(GetParam().n, GetParam().count), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, ChoiceIndex,
    testing::Values(ChoiceCase{"Zero", 0, 3, 0}, ChoiceCase{"FractionSelectsTheEntryBelow", 0.9, 3, 0},
                    ChoiceCase{"OneAndAHalf", 1.5, 3, 1}, ChoiceCase{"Last", 2, 3, 2},
                    ChoiceCase{"PastTheEnd", 3, 3, std::nullopt}, ChoiceCase{"Seven", 7, 3, std::nullopt},
                    ChoiceCase{"SmallNegativeRoundsToZero", -0.5, 3, 0},
                    ChoiceCase{"Negative", -1, 3, std::nullopt}, ChoiceCase{"NoOptions", 0, 0, std::nullopt},
                    ChoiceCase{"Huge", 1e300, 3, std::nullopt}, ChoiceCase{"HugeNegative", -1e300, 3, std::nullopt},
                    ChoiceCase{"JustPastInt64", 9223372036854775808.0, 3, std::nullopt},
                    ChoiceCase{"Infinite", inf, 3, std::nullopt}, ChoiceCase{"Nan", nan, 3, std::nullopt}),
    CaseName());

// A toggle is on only when its value is strictly above zero, so NaN, 0 and negatives are all off.
TEST(Toggle, IsOnAboveZero)
{
    EXPECT_TRUE(PreviewRules::toggleOn(0.5));
    EXPECT_FALSE(PreviewRules::toggleOn(0));
    EXPECT_FALSE(PreviewRules::toggleOn(-1));
    EXPECT_FALSE(PreviewRules::toggleOn(nan));
}

struct ParseCase {
    std::string name;
    QString text;
    QLocale::Language language;
    QLocale::Territory territory;
    std::optional<double> expected;
};

class NumberParse : public testing::TestWithParam<ParseCase> {};

// Parsing follows the given locale's decimal separator and accepts blanks around the number and an
// exponent. It rejects infinity and NaN, values that overflow a double, empty text and trailing
// characters.
TEST_P(NumberParse, TakesOnlyFiniteNumbers)
{
    const ParseCase &row = GetParam();
    EXPECT_EQ(NumberField::parse(row.text, QLocale(row.language, row.territory)), row.expected);
}

constexpr auto en = QLocale::English;
constexpr auto us = QLocale::UnitedStates;

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberParse,
    testing::Values(ParseCase{"Decimal", "1.5", en, us, 1.5}, ParseCase{"Blanks", " 2 ", en, us, 2.0},
                    ParseCase{"Negative", "-0.25", en, us, -0.25}, ParseCase{"Exponent", "1e3", en, us, 1000.0},
                    ParseCase{"JapaneseLocale", "0.5", QLocale::Japanese, QLocale::Japan, 0.5},
                    ParseCase{"GermanComma", "1,5", QLocale::German, QLocale::Germany, 1.5},
                    ParseCase{"Largest", "1.7976931348623157e308", en, us, biggest},
                    ParseCase{"Inf", "inf", en, us, std::nullopt},
                    ParseCase{"Infinity", "-infinity", en, us, std::nullopt},
                    ParseCase{"Nan", "nan", en, us, std::nullopt},
                    ParseCase{"TooLarge", "1e400", en, us, std::nullopt},
                    ParseCase{"TooLargeNegative", "-1e400", en, us, std::nullopt},
                    ParseCase{"Word", "abc", en, us, std::nullopt}, ParseCase{"Empty", "", en, us, std::nullopt},
                    ParseCase{"TrailingJunk", "1.5x", en, us, std::nullopt}),
    CaseName());

// Each value is formatted and parsed back, and the result must be the very same double. That
// includes 0.1 + 0.2, which is not equal to 0.3, so format has to keep enough digits.
TEST(NumberFormat, ReadsBackAsTheSameNumber)
{
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    for (double value : {0.0, 0.5, 0.0001, -3.25, 12345678.0, 1e300, 0.1 + 0.2}) {
        const QString shown = NumberField::format(value, c);
        EXPECT_EQ(NumberField::parse(shown, c), value) << shown.toStdString();
    }
    // Large whole numbers are written with no group separators and no exponent, and the German
    // locale uses its comma.
    EXPECT_EQ(NumberField::format(12345678, c), "12345678");
    EXPECT_EQ(NumberField::format(1.5, QLocale(QLocale::German, QLocale::Germany)), "1,5");
}

} // namespace
