import QtQuick
import QtQuick.Controls
import Orbel.Components

// A round glass button with a symbol; `label` is its tooltip and accessible name.
AbstractButton {
    id: root

    property string symbol: ""
    property string label: ""
    property real size: 44

    implicitWidth: size
    implicitHeight: size
    Accessible.name: label
    ToolTip.visible: hovered && label !== ""
    ToolTip.text: label

    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(1, 1, 1, root.down ? 0.22 : root.hovered ? 0.16 : 0.10)
        border.color: Qt.rgba(1, 1, 1, 0.18)
        border.width: 1
    }
    contentItem: SymbolIcon {
        symbol: root.symbol
        size: root.size * 0.42 * 1.2
    }
}
