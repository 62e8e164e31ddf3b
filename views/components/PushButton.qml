import QtQuick
import QtQuick.Controls

// A push button in the standard style, or, when `prominent`, filled with the
// accent colour (the default action of its group). A checked button stands
// out from its unchecked neighbours as the chosen segment of a picker: a
// light face with dark text (the plain style only darkens a checked button,
// which does not show on the dark window).
Button {
    id: button

    property bool prominent: false

    highlighted: prominent
    palette.button: prominent ? look.highlight : checked ? look.windowText : look.button
    palette.buttonText: prominent || !checked ? (prominent ? look.highlightedText : look.buttonText) : look.window

    // The accent as it is, over the style's own face: the plain style
    // lightens a highlighted button until its white text no longer reads.
    Rectangle {
        anchors.fill: parent
        z: -0.5 // over the style's face (-1), under the label
        visible: button.prominent
        radius: 2
        color: button.down ? Qt.darker(look.highlight, 1.15) : button.hovered ? Qt.lighter(look.highlight, 1.06) : look.highlight
        border.color: Qt.darker(look.highlight, 1.25)
        opacity: button.enabled ? 1 : 0.45
    }

    // The window's palette (the application's, the same colours as Qt's controls).
    SystemPalette { id: look }
}
