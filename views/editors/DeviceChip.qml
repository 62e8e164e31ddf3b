// A device chip of the rules editor: the product name on a capsule, filled
// in the text colour while the device is chosen.
import QtQuick

Rectangle {
    id: chip

    property string title: ""
    property bool on: false

    signal clicked()

    implicitWidth: name.implicitWidth + 28
    implicitHeight: name.implicitHeight + 14
    radius: height / 2
    color: on ? palette.windowText : Qt.rgba(0.5, 0.5, 0.5, 0.12)
    Accessible.role: Accessible.Button
    Accessible.name: title

    Text {
        id: name
        anchors.centerIn: parent
        text: chip.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.Medium
        color: chip.on ? palette.window : palette.windowText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: chip.clicked()
    }
}
