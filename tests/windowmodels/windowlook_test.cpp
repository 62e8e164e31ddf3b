// The palette of Qt's controls and dialogs, as the resources give it: every
// key is one Qt reads, and text is legible on every surface it is drawn on.

#include "app/window/windowlook.h"

#include <QTemporaryDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them (sRGB).
double luminance(const QColor &c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(WindowLook, TheControlsFileNamesOnlyRolesQtReads)
{
    const WindowLook::Palette look = WindowLook::read(WindowLook::kControlsConf);
    EXPECT_TRUE(look.unknown.isEmpty()) << look.unknown.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(WindowLook::palette(), look.palette);
}

TEST(WindowLook, TextIsLegibleOnEverySurfaceOfTheDarkPalette)
{
    const QPalette p = WindowLook::palette();
    using R = QPalette::ColorRole;
    // Dark surfaces: the controls sit on the window's deep background.
    for (R surface : {R::Window, R::Base, R::AlternateBase, R::Button, R::ToolTipBase})
        EXPECT_LT(luminance(p.color(QPalette::Active, surface)), 0.05) << surface;
    const struct {
        R text;
        R surface;
        double least;
    } pairs[] = {
        {R::WindowText, R::Window, 7},   {R::Text, R::Base, 7},
        {R::Text, R::AlternateBase, 7},  {R::ButtonText, R::Button, 7},
        {R::ToolTipText, R::ToolTipBase, 7}, {R::HighlightedText, R::Highlight, 4.5},
        {R::PlaceholderText, R::Base, 4.5},  {R::Link, R::Base, 4.5},
    };
    for (const auto &pair : pairs)
        EXPECT_GE(contrast(p.color(QPalette::Active, pair.text), p.color(QPalette::Active, pair.surface)), pair.least)
            << pair.text << " on " << pair.surface;
    // Disabled text is dimmer than enabled text, and still readable.
    for (R text : {R::WindowText, R::Text, R::ButtonText}) {
        const QColor off = p.color(QPalette::Disabled, text);
        EXPECT_LT(luminance(off), luminance(p.color(QPalette::Active, text))) << text;
        EXPECT_GE(contrast(off, p.color(QPalette::Disabled, R::Base)), 3) << text;
    }
}

TEST(WindowLook, KeysQtWouldSkipAreNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("controls.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Fusion]\n"
               "Palette\\Window=#101010\n"
               "Palette\\Windw=#202020\n"
               "Palette\\Text=notacolour\n"
               "Palette\\Disabled\\Text=#303030\n"
               "Palette\\Inactiv\\Text=#404040\n");
    file.close();
    const WindowLook::Palette look = WindowLook::read(path);
    EXPECT_EQ(look.palette.color(QPalette::Active, QPalette::Window), QColor(0x101010));
    EXPECT_EQ(look.palette.color(QPalette::Disabled, QPalette::Text), QColor(0x303030));
    QStringList unknown = look.unknown;
    unknown.sort();
    EXPECT_EQ(unknown.join(QLatin1Char(' ')).toStdString(),
              "Fusion/Palette/Inactiv Fusion/Palette/Text Fusion/Palette/Windw");
}

TEST(WindowLook, TheWindowsPicturesAreInTheResources)
{
    // The names the header, the action bar and the target art ask for; a
    // missing one would show the fallback symbol.
    for (const char *name : {"composer", "loading", "done", "target-pomo", "target-zunt", "target-tov", "target-glm",
                             "target-snv"}) {
        const QImage picture(QStringLiteral(":/orbel/images/%1.png").arg(QLatin1String(name)));
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.size(), QSize(256, 256)) << name;
    }
}
