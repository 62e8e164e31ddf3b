// Colours from colour texts and the palette.

#include "views/components/colortext.h"

#include <gtest/gtest.h>

TEST(ColorText, ReadsTheLow24BitsOfOneHexNumber)
{
    const struct {
        const char *text;
        std::uint32_t value;
    } cases[] = {
        {"34c759", 0x34c759},
        {"  #34c759\t", 0x34c759},
        {"\u3000#34c759", 0x34c759},     // an ideographic space is a space
        {"#", 0xBDBDBD},
        {"", 0xBDBDBD},
        {"##34c759", 0xBDBDBD},          // only one "#" goes
        {"#12g456", 0xBDBDBD},
        {"fff", 0x000FFF},               // no short form
        {"ff4f8b80", 0x4f8b80},          // the last six digits
        {"10000000000000000", 0xBDBDBD}, // above 64 bits
        {"ffffffffffffffff", 0xFFFFFF},  // sixteen digits always read
        {"000000000000000000ff0000", 0xff0000},
        {"+ff0000", 0xff0000},
        {"-000", 0x000000},
        {"-1", 0xBDBDBD},
        {"+", 0xBDBDBD},
        {"#34c759\n", 0xBDBDBD},         // a line break is not trimmed
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorText::value(c.text), c.value) << '"' << c.text << '"';
}

TEST(ColorText, PaletteNamesAreExact)
{
    EXPECT_EQ(ColorText::paletteColor("pink"), QColor("#ff4f8b"));
    EXPECT_EQ(ColorText::paletteColor("purple"), QColor("#8e6cf1"));
    for (const char *other : {"Pink", "", "gray", "teal"})
        EXPECT_EQ(ColorText::paletteColor(other), QColor("#bdbdbd")) << other;
}
