// The two looks: every text legible on every surface it is drawn on, in
// both; the look object's change signal; Qt's controls in both looks.

#include "views/components/look.h"
#include "views/components/lookroles.h"

#include "contrast.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const char *nameOf(ColorScheme scheme) { return scheme == ColorScheme::Dark ? "dark" : "light"; }

} // namespace

TEST(LookRoles, TextsAreLegibleOnEverySurfaceOfBothLooks)
{
    for (ColorScheme scheme : {ColorScheme::Light, ColorScheme::Dark}) {
        const LookRoles &r = lookRoles(scheme);
        // The surfaces as they reach the screen: the window's background
        // from top to bottom, a card and a row on it, the selected row, and
        // the floating glass at its usual depth over the background.
        const struct {
            const char *name;
            QColor colour;
        } surfaces[] = {
            {"window", r.window},
            {"background top", r.backgroundTop},
            {"background middle", r.backgroundMiddle},
            {"background bottom", r.backgroundBottom},
            {"card", over(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.07f), r.backgroundTop)},
            {"hovered row", over(r.hover, r.backgroundBottom)},
            {"selected row", over(r.selection, r.backgroundBottom)},
            {"glass", over(QColor(r.glassTop.red(), r.glassTop.green(), r.glassTop.blue(), 199), r.backgroundBottom)},
            {"glass foot", over(QColor(r.glassBottom.red(), r.glassBottom.green(), r.glassBottom.blue(), 199),
                                r.backgroundBottom)},
        };
        const struct {
            const char *name;
            QColor colour;
            double least;
        } texts[] = {
            {"text", r.text, 7},
            {"secondary text", r.secondaryText, 4.5},
            {"placeholder", r.placeholderText, 3},
            {"accent", r.accent, 4.5},
            {"failure", r.failure, 4.5},
            {"success", r.success, 4.5},
            {"warning", r.warning, 4.5},
        };
        for (const auto &surface : surfaces)
            for (const auto &text : texts)
                EXPECT_GE(contrast(over(text.colour, surface.colour), surface.colour), text.least)
                    << nameOf(scheme) << ": " << text.name << " on " << surface.name;
        // White text on the destructive area (the delete button of a row).
        EXPECT_GE(contrast(Qt::white, r.destructive), 3.5) << nameOf(scheme);
    }
}

TEST(LookRoles, EachLookIsLightOrDarkThroughout)
{
    // A surface left with the other look's colour would show as a patch.
    for (ColorScheme scheme : {ColorScheme::Light, ColorScheme::Dark}) {
        const LookRoles &r = lookRoles(scheme);
        const bool dark = scheme == ColorScheme::Dark;
        for (const QColor &surface : {r.window, r.backgroundTop, r.backgroundMiddle, r.backgroundBottom,
                                      r.controls.color(QPalette::Window), r.controls.color(QPalette::Base),
                                      r.controls.color(QPalette::AlternateBase), r.controls.color(QPalette::Button),
                                      r.controls.color(QPalette::ToolTipBase)})
            EXPECT_EQ(luminance(surface) < 0.05, dark) << nameOf(scheme) << " " << surface.name().toStdString();
        EXPECT_EQ(luminance(r.text) > 0.5, dark) << nameOf(scheme);
    }
}

TEST(LookRoles, QtsControlsAreLegibleInBothLooks)
{
    using R = QPalette::ColorRole;
    const struct {
        R text;
        R surface;
        double least;
    } pairs[] = {
        {R::WindowText, R::Window, 7},       {R::Text, R::Base, 7},
        {R::Text, R::AlternateBase, 7},      {R::ButtonText, R::Button, 7},
        {R::ToolTipText, R::ToolTipBase, 7}, {R::HighlightedText, R::Highlight, 4.5},
        {R::PlaceholderText, R::Base, 4.5},  {R::Link, R::Base, 4.5},
        {R::LinkVisited, R::Base, 4.5},
    };
    for (ColorScheme scheme : {ColorScheme::Light, ColorScheme::Dark}) {
        const QPalette &p = lookRoles(scheme).controls;
        for (const auto &pair : pairs)
            EXPECT_GE(contrast(p.color(QPalette::Active, pair.text), p.color(QPalette::Active, pair.surface)),
                      pair.least)
                << nameOf(scheme) << ": " << pair.text << " on " << pair.surface;
        // Disabled text stands back from enabled text, and is still readable.
        for (R text : {R::WindowText, R::Text, R::ButtonText}) {
            const QColor base = p.color(QPalette::Disabled, R::Base);
            const double off = contrast(p.color(QPalette::Disabled, text), base);
            EXPECT_LT(off, contrast(p.color(QPalette::Active, text), p.color(QPalette::Active, R::Base)))
                << nameOf(scheme) << " " << text;
            EXPECT_GE(off, 3) << nameOf(scheme) << " " << text;
        }
    }
}

TEST(Look, ChangesAllItsRolesAtOnceAndOnlyOnARealChange)
{
    Look look;
    QSignalSpy changed(&look, &Look::changed);
    EXPECT_FALSE(look.dark()); // light until told otherwise
    EXPECT_EQ(look.text(), lookRoles(ColorScheme::Light).text);

    look.setScheme(ColorScheme::Dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(look.dark());
    EXPECT_EQ(look.window(), lookRoles(ColorScheme::Dark).window);
    EXPECT_EQ(look.glassTop(), lookRoles(ColorScheme::Dark).glassTop);

    look.setScheme(ColorScheme::Dark);
    EXPECT_EQ(changed.count(), 1);
    look.setScheme(ColorScheme::Light);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(look.window(), lookRoles(ColorScheme::Light).window);
}
