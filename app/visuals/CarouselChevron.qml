import QtQuick

// A round chevron button of the carousel.
// TODO(window base): the shared GlassIconButton takes its place once it is built.
Rectangle {
    id: root

    property string symbol
    property string label
    property real size: 34

    signal clicked

    width: size
    height: size
    radius: size / 2
    color: Qt.rgba(1, 1, 1, 0.7)
    border.color: Qt.rgba(0, 0, 0, 0.08)
    Accessible.name: label
    Accessible.role: Accessible.Button

    Text {
        anchors.centerIn: parent
        text: root.symbol === "chevron.left" ? "\u2039" : "\u203A"
        font.pixelSize: root.size * 0.6
        font.weight: Font.DemiBold
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
