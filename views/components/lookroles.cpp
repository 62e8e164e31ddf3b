/*
 * Builds the light and dark role sets once and hands out references to them: each set names its
 * surface, text, mark and glass colours, and turns a table of colour names into the palette for
 * Qt's controls.
 */
#include "views/components/lookroles.h"

namespace {

// Works on a copy, so the colour passed in is unchanged; only the alpha is replaced.
QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// The looks fill this by position, so the order of the fields is the order of the colour names in
// each initializer list: twenty roles for every group, then the four disabled ones.
struct ControlColours {
    const char *window, *windowText, *base, *alternateBase, *text, *placeholderText, *button, *buttonText,
        *brightText, *light, *midlight, *mid, *dark, *shadow, *highlight, *highlightedText, *link, *linkVisited,
        *toolTipBase, *toolTipText;
    // The disabled group's own colours; the other roles stay as they are.
    const char *offText, *offBase, *offButton, *offHighlight;
};

QPalette controlsPalette(const ControlColours &c)
{
    QPalette p;
    const struct {
        QPalette::ColorRole role;
        const char *colour;
    } roles[] = {
        {QPalette::Window, c.window},
        {QPalette::WindowText, c.windowText},
        {QPalette::Base, c.base},
        {QPalette::AlternateBase, c.alternateBase},
        {QPalette::Text, c.text},
        {QPalette::PlaceholderText, c.placeholderText},
        {QPalette::Button, c.button},
        {QPalette::ButtonText, c.buttonText},
        {QPalette::BrightText, c.brightText},
        {QPalette::Light, c.light},
        {QPalette::Midlight, c.midlight},
        {QPalette::Mid, c.mid},
        {QPalette::Dark, c.dark},
        {QPalette::Shadow, c.shadow},
        {QPalette::Highlight, c.highlight},
        {QPalette::HighlightedText, c.highlightedText},
        {QPalette::Link, c.link},
        {QPalette::LinkVisited, c.linkVisited},
        {QPalette::ToolTipBase, c.toolTipBase},
        {QPalette::ToolTipText, c.toolTipText},
    };
    // Every role is first set for all groups, active, inactive and disabled alike.
    for (const auto &r : roles)
        p.setColor(QPalette::All, r.role, QColor(QLatin1String(r.colour)));
    // Then the disabled group alone is overridden: the three text roles share one colour, and
    // Base, Button and Highlight get their own; the disabled group's other roles keep the colours
    // set for all groups.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(QLatin1String(c.offText)));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(QLatin1String(c.offBase)));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(QLatin1String(c.offButton)));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(QLatin1String(c.offHighlight)));
    return p;
}

LookRoles dark()
{
    LookRoles r;
    // QColor built from a QRgb value ignores any alpha bits, so these roles are opaque; the roles
    // that must blend are made with withAlpha or fromRgbF with an alpha.
    r.window = QColor(0x16151c);
    r.backgroundTop = QColor(0x232231);
    r.backgroundMiddle = QColor(0x17161f);
    r.backgroundBottom = QColor(0x121118);
    r.text = QColor(0xffffff);
    r.secondaryText = withAlpha(Qt::white, 0.62);
    r.placeholderText = withAlpha(Qt::white, 0.42);
    r.separator = withAlpha(Qt::white, 0.1);
    r.hover = withAlpha(Qt::white, 0.04);
    r.selection = QColor::fromRgbF(0.42f, 0.55f, 1.0f, 0.224f);
    r.accent = QColor(0x7dbcff);
    r.failure = QColor(0xff9288);
    r.success = QColor(0x34c759);
    r.warning = QColor(0xff9f0a);
    r.destructive = QColor(0xff3b30);
    r.glassTop = QColor::fromRgbF(0.30f, 0.30f, 0.36f);
    r.glassBottom = QColor::fromRgbF(0.16f, 0.16f, 0.21f);
    r.glassLift = Qt::white;
    r.glassRim = withAlpha(Qt::white, 0.18);
    r.glassGloss = withAlpha(Qt::white, 0.20);
    r.glassEdge = withAlpha(Qt::black, 0.22);
    // The first twenty names follow the roles from window to toolTipText, the last four are
    // offText, offBase, offButton and offHighlight; a name QColor cannot parse gives an invalid
    // colour.
    r.controls = controlsPalette({
        "#201f29", "#f2f2f7", "#2b2a35", "#32313d", "#f2f2f7", "#9b9aa5", "#393845", "#f2f2f7", "#ffffff",
        "#676676", "#454452", "#2d2c36", "#14131a", "#000000", "#2a64c8", "#ffffff", "#7ab1ff", "#b69cff",
        "#2e2d38", "#f2f2f7",
        "#74737e", "#24232c", "#2b2a34", "#3b3a46",
    });
    return r;
}

LookRoles light()
{
    LookRoles r;
    r.window = QColor(0xf2f2f5);
    r.backgroundTop = QColor(0xfbfbfd);
    r.backgroundMiddle = QColor(0xf3f3f7);
    r.backgroundBottom = QColor(0xececf1);
    r.text = QColor(0x1d1d1f);
    r.secondaryText = withAlpha(QColor(0x1d1d1f), 0.72);
    r.placeholderText = withAlpha(QColor(0x1d1d1f), 0.5);
    r.separator = withAlpha(Qt::black, 0.1);
    r.hover = withAlpha(Qt::black, 0.04);
    r.selection = QColor::fromRgbF(0.0f, 0.478f, 1.0f, 0.14f);
    r.accent = QColor(0x0055aa);
    r.failure = QColor(0xb80012);
    r.success = QColor(0x17652b);
    r.warning = QColor(0x934200);
    r.destructive = QColor(0xd70015);
    r.glassTop = QColor(0xffffff);
    r.glassBottom = QColor(0xe9e9ee);
    r.glassLift = QColor(0x6e6e80);
    r.glassRim = withAlpha(Qt::black, 0.10);
    r.glassGloss = withAlpha(Qt::white, 0.70);
    r.glassEdge = withAlpha(Qt::black, 0.10);
    // Same order as the dark look's list: twenty roles, then the four disabled ones.
    r.controls = controlsPalette({
        "#ececf0", "#1d1d1f", "#ffffff", "#f4f4f7", "#1d1d1f", "#6e6e73", "#fafafc", "#1d1d1f", "#ffffff",
        "#ffffff", "#e4e4e9", "#b8b8c0", "#9a9aa3", "#6b6b73", "#0a60d0", "#ffffff", "#0058c4", "#6b3fc4",
        "#ffffff", "#1d1d1f",
        "#808086", "#f4f4f6", "#eeeef1", "#c7c7cc",
    });
    return r;
}

} // namespace

const LookRoles &lookRoles(ColorScheme scheme)
{
    // Function-local statics are built on the first call, and only once even if several threads
    // call at the same time, so every caller after that shares the same two objects.
    static const LookRoles lightRoles = light();
    static const LookRoles darkRoles = dark();
    // Every scheme other than Dark answers the light roles.
    return scheme == ColorScheme::Dark ? darkRoles : lightRoles;
}
