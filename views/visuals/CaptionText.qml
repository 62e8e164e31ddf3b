import QtQuick

// A caption line that cross-fades when its text changes.
Text {
    id: root

    horizontalAlignment: Text.AlignHCenter

    Behavior on text {
        SequentialAnimation {
            NumberAnimation { target: root; property: "opacity"; to: 0; duration: 175; easing.type: Easing.InOutQuad }
            PropertyAction {}
            NumberAnimation { target: root; property: "opacity"; to: 1; duration: 175; easing.type: Easing.InOutQuad }
        }
    }
}
