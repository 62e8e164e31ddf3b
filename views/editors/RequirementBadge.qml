// "要: 温泉": a companion app the rules need, on an orange capsule.
import QtQuick
import Orbel.Components

Rectangle {
    id: badge

    property string text: ""

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: Qt.alpha(Look.warning, 0.16)

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Look.warning
    }
}
