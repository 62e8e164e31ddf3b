#pragma once
// The window's two looks, light and dark, as named colour roles: the
// surfaces, texts and marks the views draw with, and the palette Qt's own
// controls and dialogs take. Views name a role, never a colour, so every
// surface, text and control has both looks.

#include <QColor>
#include <QPalette>

enum class ColorScheme { Light, Dark };

struct LookRoles {
    // The window's background, under everything, and its faint gradient.
    QColor window;
    QColor backgroundTop;
    QColor backgroundMiddle;
    QColor backgroundBottom;

    // Texts and symbols, from the most to the least prominent.
    QColor text;
    QColor secondaryText;
    QColor placeholderText;

    // Thin lines between areas, a row under the pointer, the selected row.
    QColor separator;
    QColor hover;
    QColor selection;

    // Marks with a meaning: the accent, a failure or a destructive action,
    // success, a warning. Each is legible as text on the window.
    QColor accent;
    QColor failure;
    QColor success;
    QColor warning;
    //! The fill of a destructive area (white text on it).
    QColor destructive;

    // Glass of floating bars and round buttons: its body from top to
    // bottom (opaque; the glass sets its own opacity), the colour it takes
    // under the pointer, its rim, its gloss and the edge below it.
    QColor glassTop;
    QColor glassBottom;
    QColor glassLift;
    QColor glassRim;
    QColor glassGloss;
    QColor glassEdge;

    //! Qt's controls (fields, pickers, buttons, menus, tooltips, dialogs).
    QPalette controls;
};

//! The roles of a look; the same object on every call.
const LookRoles &lookRoles(ColorScheme scheme);
