// The symbol-glyph table: every name the system knows draws one real glyph
// of the icon font, and any other name the fallback.

#include "model/symbols.h"
#include "views/components/symbolglyphs.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The glyphs the icon font shapes a ligature name into.
QList<quint32> shaped(std::string_view ligature)
{
    // The ligature name is laid out on a single line in the icon font's family, and the glyph
    // indices of every run are collected.
    QFont font(QString::fromUtf8(SymbolGlyphs::fontFamily.data(), static_cast<qsizetype>(SymbolGlyphs::fontFamily.size())));
    font.setPixelSize(24);
    QTextLayout layout(QString::fromUtf8(ligature.data(), static_cast<qsizetype>(ligature.size())), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        // If any run falls back to another family, the name did not shape in the icon font, so an
        // empty list is returned.
        if (run.rawFont().familyName() != font.family())
            return {};
        for (quint32 index : run.glyphIndexes())
            glyphs.push_back(index);
    }
    return glyphs;
}

} // namespace

TEST(SymbolGlyphs, EveryKnownNameDrawsOneGlyph)
{
    // The check cannot pass without the icon font installed, since every name would then shape in
    // some other family.
    ASSERT_TRUE(QFontDatabase::families().contains("Material Icons")) << "fonts-material-design-icons-iconfont";
    std::vector<std::string> names = Symbols::offered();
    // These names are expected to be known as well, even though they are not in the offered list.
    names.insert(names.end(), {"slider.vertical.3", "puzzlepiece.extension", "square.dashed", "trash"});
    for (const std::string &name : names) {
        EXPECT_TRUE(SymbolGlyphs::has(name)) << name;
        const auto glyphs = shaped(SymbolGlyphs::glyph(name));
        // A single glyph means the whole name formed one ligature. Glyph index 0 is the font's
        // missing-glyph slot.
        EXPECT_EQ(glyphs.size(), 1) << name << " -> " << SymbolGlyphs::glyph(name);
        if (glyphs.size() == 1) {
            EXPECT_NE(glyphs.front(), 0u) << name;
        }
    }
    EXPECT_EQ(shaped(SymbolGlyphs::fallback).size(), 1);
}

TEST(SymbolGlyphs, UnknownNamesDrawTheFallback)
{
    // Matching is exact: a capital letter, a trailing space or an empty name each falls to the
    // fallback.
    for (const char *name : {"", "Bell", "bell ", "no.such.symbol"}) {
        EXPECT_FALSE(SymbolGlyphs::has(name)) << name;
        EXPECT_EQ(SymbolGlyphs::glyph(name), SymbolGlyphs::fallback) << name;
    }
}
