import QtQuick

// The glass capsule behind floating bars and glass buttons.
Rectangle {
    property bool interactive: false
    property bool pressed: false

    radius: height / 2
    color: Qt.rgba(0.2, 0.2, 0.26, pressed ? 0.92 : 0.78)
    border.color: Qt.rgba(1, 1, 1, 0.16)
    border.width: 1
}
