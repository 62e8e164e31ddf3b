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
        mipmap: true // large pictures drawn small stay smooth
        visible: status === Image.Ready
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready
        symbol: "square.dashed"
        size: Math.min(root.width, root.height) * 0.8
        color: Look.secondaryText
    }
}
