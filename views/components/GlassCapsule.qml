import QtQuick

// The glass behind floating bars and glass buttons, in a capsule (a circle
// when square): a translucent body that lets what lies behind show through,
// lit from above, with a light rim and a gloss on its upper half. An
// interactive glass brightens under the pointer and when pressed.
Item {
    id: root

    property bool interactive: false
    property bool hovered: false
    property bool pressed: false
    //! How much of what lies behind the glass is dimmed: 0 clear, 1 opaque.
    property real depth: 0.78

    property real lift: !interactive ? 0 : pressed ? 0.12 : hovered ? 0.06 : 0

    // A faint dark edge below the glass sets it off from bright backgrounds.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.22)
    }
    Rectangle {
        id: body

        anchors.fill: parent
        radius: Math.min(width, height) / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.30 + root.lift, 0.30 + root.lift, 0.36 + root.lift, root.depth) }
            GradientStop { position: 1; color: Qt.rgba(0.16 + root.lift, 0.16 + root.lift, 0.21 + root.lift, root.depth) }
        }
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.18 + root.lift)
    }
    // The gloss: light falling on the upper half, fading towards the middle.
    Rectangle {
        x: body.radius * 0.35
        y: 1.5
        width: parent.width - 2 * x
        height: parent.height * 0.48
        radius: Math.min(width, height) / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.20 + root.lift) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
    Behavior on lift { NumberAnimation { duration: 140; easing.type: Easing.OutQuad } }
}
