// The simulated wearable, lit from the engine's outputs; while it vibrates it
// is redrawn up to 30 times a second, jittering sideways.
import QtQuick
import Orbel.Tryout

Item {
    id: root

    property string device: "ring"
    property string name: ""
    property var rgb: []
    property int face: 0
    property int vib: 0
    // Seconds of the animation's clock; only read while vibrating.
    property real seconds: 0

    implicitHeight: 190
    Accessible.name: name

    Timer {
        interval: 33
        repeat: true
        running: root.vib > 0
        onTriggered: root.seconds = Date.now() / 1000
    }

    DeviceFaceItem {
        id: drawing
        anchors.fill: parent
        device: root.device
        rgb: root.rgb
        face: root.face
        dx: root.vib > 0 ? drawing.jitter(root.vib, root.seconds) : 0
    }
}
