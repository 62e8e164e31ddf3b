// A plain button (no bezel) that shows one symbol in the secondary colour;
// `label` is its accessibility label and its tooltip.
import QtQuick
import QtQuick.Controls
import Orbel.Components

AbstractButton {
    id: button

    property string symbol: ""
    property string label: ""
    property real size: 16
    property color color: Look.secondaryText

    implicitWidth: implicitContentWidth + 4
    implicitHeight: implicitContentHeight + 4
    Accessible.name: label
    ToolTip.visible: hovered && label !== ""
    ToolTip.text: label
    ToolTip.delay: 600

    contentItem: SymbolIcon {
        symbol: button.symbol
        size: button.size
        color: button.color
        opacity: button.enabled ? (button.pressed ? 0.6 : 1) : 0.35
    }
    background: null
}
