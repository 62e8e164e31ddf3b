pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects

// A light sweep over the selected card and three stars that grow and fade;
// it plays when shown and on every change of `trigger`. In between it is
// hidden, so that frames drawn for other reasons draw none of it.
Item {
    id: root

    property double trigger: 0
    property real sweep: -1.2
    property bool stars: false

    clip: true
    visible: playing.running
    onTriggerChanged: play()
    Component.onCompleted: play()

    function play() {
        sweepAnimation.stop();
        sweep = -1.2;
        stars = false;
        sweepAnimation.start();
        starsLater.restart();
        playing.restart();
    }

    // The sweep, and the stars' start, delay and growth.
    PauseAnimation {
        id: playing
        duration: 1400
    }

    ShaderEffect {
        width: root.width * 0.35
        height: root.height
        x: (root.width - width) / 2 + root.sweep * root.width
        rotation: 22
        fragmentShader: Qt.resolvedUrl("shaders/plusband.frag.qsb")
    }

    Repeater {
        model: [
            { size: 26, x: 0.78, y: 0.2 },
            { size: 16, x: 0.22, y: 0.34 },
            { size: 20, x: 0.66, y: 0.8 }
        ]

        // A star over a blurred copy of itself, its halo.
        delegate: Item {
            id: star
            required property var modelData
            required property int index

            width: glyph.implicitWidth
            height: glyph.implicitHeight
            x: root.width * modelData.x - width / 2
            y: root.height * modelData.y - height / 2
            scale: root.stars ? 1 : 0.1
            opacity: root.stars ? 0 : 1

            Text {
                anchors.centerIn: parent
                text: glyph.text
                font: glyph.font
                color: "white"
                layer.enabled: star.opacity > 0
                layer.effect: FastBlur {
                    cached: true
                    transparentBorder: true
                    radius: 12
                }
            }
            Text {
                id: glyph
                text: "\u2726" // a four-pointed sparkle
                font.pixelSize: star.modelData.size
                font.bold: true
                color: "white"
            }

            Behavior on scale {
                SequentialAnimation {
                    PauseAnimation { duration: star.index * 120 }
                    NumberAnimation { duration: 900; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
                }
            }
            Behavior on opacity {
                SequentialAnimation {
                    PauseAnimation { duration: star.index * 120 }
                    NumberAnimation { duration: 900; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
                }
            }
        }
    }

    NumberAnimation {
        id: sweepAnimation
        target: root
        property: "sweep"
        to: 1.2
        duration: 900
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }

    Timer {
        id: starsLater
        interval: 50
        onTriggered: root.stars = true
    }
}
