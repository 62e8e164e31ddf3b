// The names a screen reader says for the swatches and symbol cells: one
// Japanese word for every colour and symbol the header editor offers, no two
// alike (a user could not tell them apart), and a plain word for the rest.

#include "model/symbols.h"
#include "views/components/colortext.h"
#include "views/components/spokennames.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Japanese: every character is outside ASCII (no stored identifier slips through).
bool japanese(std::string_view name)
{
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.unicode() < 0x80)
            return false;
    return true;
}

} // namespace

TEST(SpokenNames, EveryPaletteColourHasItsOwnJapaneseName)
{
    std::set<std::string_view> seen;
    for (const auto &[name, hex] : ColorText::palette) {
        const std::string_view spoken = SpokenNames::colour(name);
        EXPECT_TRUE(japanese(spoken)) << name;
        EXPECT_TRUE(seen.insert(spoken).second) << name << " says the same as another colour";
    }
    EXPECT_EQ(SpokenNames::colour("pink"), "ピンク");
}

TEST(SpokenNames, EveryOfferedSymbolHasItsOwnJapaneseName)
{
    std::set<std::string_view> seen;
    for (const std::string &name : Symbols::offered()) {
        const std::string_view spoken = SpokenNames::symbol(name);
        EXPECT_TRUE(japanese(spoken)) << name;
        EXPECT_NE(spoken, SpokenNames::symbol("no.such.symbol")) << name << " falls back";
        EXPECT_TRUE(seen.insert(spoken).second) << name << " says the same as another symbol";
    }
    EXPECT_EQ(SpokenNames::symbol("sun.max"), "太陽");
}

TEST(SpokenNames, NamesOutsideTheTablesGetAPlainWord)
{
    // Exact match, as the palette itself matches: "Pink" is not a palette name.
    EXPECT_EQ(SpokenNames::colour("Pink"), "色");
    EXPECT_EQ(SpokenNames::colour(""), "色");
    EXPECT_EQ(SpokenNames::symbol("trash"), "記号");
    EXPECT_EQ(SpokenNames::symbol(""), "記号");
    SpokenNamesTable qml;
    EXPECT_EQ(qml.colour(QStringLiteral("blue")), QStringLiteral("青"));
    EXPECT_EQ(qml.symbol(QStringLiteral("iphone.radiowaves.left.and.right")), QStringLiteral("電波を出す電話"));
}
