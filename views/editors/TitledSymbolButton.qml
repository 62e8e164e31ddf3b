// A button showing a symbol and, when it has one, its title: the editors'
// small action buttons (drafting, API help, moving and deleting rows).
import QtQuick
import QtQuick.Controls
import Orbel.Components

Button {
    id: root

    property string symbol

    font.pixelSize: 13
    padding: 6
    horizontalPadding: text === "" ? 4 : 10

    contentItem: SymbolLabel {
        opacity: root.enabled ? 1 : 0.4
        symbol: root.symbol
        text: root.text
        font: root.font
        color: Look.text
    }
    background: Rectangle {
        visible: !root.flat || root.hovered || root.down
        radius: 7
        color: Qt.alpha(Look.text, root.down ? 0.22 : root.flat ? 0.08 : 0.12)
    }
}
