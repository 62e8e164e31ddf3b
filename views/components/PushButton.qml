import QtQuick
import QtQuick.Controls

// A push button in the standard style, or, when `prominent`, filled with the
// accent colour (the default action of its group). A checked button stands
// out from its unchecked neighbours (the plain style only darkens it, which
// does not show on the dark window).
Button {
    property bool prominent: false

    highlighted: prominent
    palette.button: prominent ? look.highlight : checked ? look.light : look.button
    palette.buttonText: prominent ? look.highlightedText : look.buttonText

    // The window's palette (the application's, the same colours as Qt's controls).
    SystemPalette { id: look }
}
