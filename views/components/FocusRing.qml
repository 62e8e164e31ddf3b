import QtQuick
import Orbel.Components

// The window's focus ring, in the look's highlight colour: one for the whole
// window (FocusFrame places it over the focused control).
FocusFrame {
    id: frame

    objectName: "focusRing"

    Rectangle {
        anchors.fill: parent
        visible: frame.shown
        radius: frame.radius
        color: "transparent"
        border.width: 2
        border.color: look.highlight
        antialiasing: true
    }

    SystemPalette { id: look }
}
