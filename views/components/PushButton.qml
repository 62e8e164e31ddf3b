import QtQuick
import QtQuick.Controls

// A push button in the standard style, or, when `prominent`, filled with the
// accent colour (the default action of its group). A checked button stands
// out from its unchecked neighbours as the chosen segment of a picker: a
// light face with dark text (the plain style only darkens a checked button,
// which does not show on the dark window).
Button {
    property bool prominent: false

    highlighted: prominent
    palette.button: prominent ? look.highlight : checked ? look.windowText : look.button
    palette.buttonText: prominent || !checked ? (prominent ? look.highlightedText : look.buttonText) : look.window

    // The window's palette (the application's, the same colours as Qt's controls).
    SystemPalette { id: look }
}
