import QtQuick
import Orbel.Components

// The beta mark: "ベータ" on orange.
Rectangle {
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 2
    radius: 5
    color: Look.hex("#ff9500")

    Text {
        id: label

        anchors.centerIn: parent
        text: "ベータ"
        font.pointSize: 10.5 * 0.75
        font.bold: true
        color: "white"
    }
}
