import QtQuick
import Orbel.Components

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
        color: Look.glassEdge
    }
    Rectangle {
        id: body

        anchors.fill: parent
        radius: Math.min(width, height) / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.alpha(Qt.tint(Look.glassTop, Qt.alpha(Look.glassLift, root.lift)), root.depth) }
            GradientStop { position: 1; color: Qt.alpha(Qt.tint(Look.glassBottom, Qt.alpha(Look.glassLift, root.lift)), root.depth) }
        }
        border.width: 1
        border.color: Qt.alpha(Look.glassRim, Look.glassRim.a + root.lift)
    }
    // The gloss: light falling on the upper half, fading towards the middle.
    Rectangle {
        x: body.radius * 0.35
        y: 1.5
        width: parent.width - 2 * x
        height: parent.height * 0.48
        radius: Math.min(width, height) / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.alpha(Look.glassGloss, Look.glassGloss.a + root.lift) }
            GradientStop { position: 1; color: Qt.alpha(Look.glassGloss, 0) }
        }
    }
    Behavior on lift { NumberAnimation { duration: 140; easing.type: Easing.OutQuad } }
}
