import QtQuick
import QtQuick3D

// One finished model scene, made and kept by ModelScenes: the model node
// (scaled and placed from the model's data) in a spin node in a tilt node,
// the camera "cam" and a directional light.
Node {
    id: root

    required property url model
    required property real modelScale
    required property vector3d modelPosition
    required property real tilt // degrees about x
    required property bool spin
    // Set by ModelScenes while some view shows the turning scene on screen.
    property bool turning: false
    readonly property bool loaded: loader.status === Loader3D.Ready
    readonly property alias cam: cam

    Node {
        eulerRotation.x: root.tilt

        Node {
            id: spinNode

            objectName: "spin"
            // At rest the model is turned by -0.6 radians.
            eulerRotation.y: root.spin ? turn.stepsDone * 360 / turn.stepsPerTurn : -34.37746770784939

            Node {
                objectName: "model"
                scale: Qt.vector3d(root.modelScale, root.modelScale, root.modelScale)
                position: root.modelPosition

                Loader3D {
                    id: loader
                    source: root.model
                }
            }
        }
    }

    // The turn, once in 16 s, goes in 250 steps of 64 ms (1.44 degrees,
    // about three pixels at the model's rim), each step a frame: a running
    // animation would draw the 3D view on every refresh of the screen, four
    // times the frames for a slow turn that looks the same. Paused out of
    // sight, it goes on from where it stood.
    QtObject {
        id: turn

        readonly property int stepMs: 64
        readonly property int stepsPerTurn: 16000 / stepMs
        property int stepsDone: 0
    }
    Timer {
        interval: turn.stepMs
        repeat: true
        running: root.spin && root.turning
        onTriggered: turn.stepsDone = (turn.stepsDone + 1) % turn.stepsPerTurn
    }

    PerspectiveCamera {
        id: cam
        objectName: "cam"
        fieldOfView: 30
        z: 3.4
        clipNear: 0.01
        clipFar: 100
    }

    // Rotated by (-0.8, 0.5, 0) radians.
    DirectionalLight {
        brightness: 0.7
        eulerRotation: Qt.vector3d(-45.83662361046586, 28.64788975654116, 0)
    }
}
