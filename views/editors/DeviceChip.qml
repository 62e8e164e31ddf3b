// A device chip of the rules editor: the product name on a capsule, filled
// in the text colour while the device is chosen. The chips are one Tab stop
// (ToggleCell): the arrows move along them, Space or Return switches one.
import QtQuick
import Orbel.Components

ToggleCell {
    id: chip

    property string title: ""
    readonly property real focusRingRadius: height / 2

    implicitWidth: implicitContentWidth + 28
    implicitHeight: implicitContentHeight + 14
    Accessible.name: title

    contentItem: Text {
        text: chip.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        font.weight: Font.Medium
        color: chip.on ? palette.window : palette.windowText
    }
    background: Rectangle {
        radius: height / 2
        color: chip.on ? palette.windowText : Qt.rgba(0.5, 0.5, 0.5, 0.12)
    }
}
