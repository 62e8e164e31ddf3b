import QtQuick
import QtQuick.Controls
import Orbel.Components

// A round glass button with a symbol; `label` is its tooltip and accessible
// name. Only the circle takes clicks; the glass gives way a little when pressed.
AbstractButton {
    id: root

    property string symbol: ""
    property string label: ""
    property real size: 44

    implicitWidth: size
    implicitHeight: size
    padding: 0
    hoverEnabled: true
    // A click leaves the keyboard focus where it was (the carousel keeps its arrow keys).
    focusPolicy: Qt.TabFocus
    containmentMask: QtObject {
        function contains(point: point): bool {
            const r = root.width / 2;
            return Math.pow(point.x - r, 2) + Math.pow(point.y - r, 2) <= r * r;
        }
    }
    Accessible.name: label
    ToolTip.visible: hovered && label !== ""
    ToolTip.text: label
    ToolTip.delay: 600

    scale: down ? 0.92 : 1
    Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutBack } }

    background: GlassCapsule {
        interactive: true
        hovered: root.hovered
        pressed: root.down
        depth: 0.45
    }
    // The symbol at 0.42 of the button; the icon font draws a little smaller
    // than its size, hence the 1.2.
    contentItem: SymbolIcon {
        symbol: root.symbol
        size: root.size * 0.42 * 1.2
        font.weight: Font.DemiBold
    }
}
