pragma ComponentBehavior: Bound
import QtQuick
import Orbel.Components

// A picture of the application's resources by name ("composer", "loading",
// "done", "target-" + target); the "square.dashed" symbol when it is missing
// or unreadable.
Item {
    id: root

    property string name: ""

    implicitWidth: picture.status === Image.Ready ? picture.implicitWidth : 40
    implicitHeight: picture.status === Image.Ready ? picture.implicitHeight : 40

    Image {
        id: picture

        anchors.fill: parent
        source: root.name === "" ? "" : "qrc:/orbel/images/" + root.name + ".png"
        fillMode: Image.PreserveAspectFit
        // Large pictures drawn small stay smooth: each is read at the size
        // it is drawn (mipmaps would cost a software renderer a program of
        // their own to make, a tenth of a second on the frame that first
        // shows one).
        sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
        visible: status === Image.Ready
    }
    // Made only when needed: the symbol font is costly to open.
    ComponentSlot {
        anchors.centerIn: parent
        sized: false
        component: root.name !== "" && picture.status === Image.Error ? fallback : null
    }
    Component {
        id: fallback
        SymbolIcon {
            symbol: "square.dashed"
            size: Math.min(root.width, root.height) * 0.8
            color: Look.secondaryText
        }
    }
}
