import QtQuick
import Orbel.Components

// An item plate hanging from a strap, drawn in units of w / 100: w wide, 1.48 w high.
Item {
    id: root

    property string symbol: "sparkles"
    property color tint: "#bdbdbd"
    property real w: 100
    readonly property real u: w / 100

    implicitWidth: w
    implicitHeight: 148 * u
    width: w
    height: 148 * u
    Accessible.ignored: true

    Canvas {
        id: strap

        width: root.w
        height: 52 * root.u
        visible: root.w > 0
        onPaint: {
            const ctx = getContext("2d");
            const u = root.u;
            ctx.reset();
            ctx.lineWidth = 6.5 * u;
            ctx.lineCap = "round";
            ctx.strokeStyle = root.tint;
            ctx.beginPath(); ctx.moveTo(10 * u, 5.5 * u); ctx.lineTo(90 * u, 5.5 * u); ctx.stroke();
            ctx.strokeStyle = Qt.rgba(0.925, 0.925, 0.925, 1);
            ctx.beginPath(); ctx.moveTo(6 * u, 10 * u); ctx.quadraticCurveTo(20 * u, 34 * u, 45 * u, 48 * u); ctx.stroke();
            ctx.strokeStyle = root.tint;
            ctx.beginPath(); ctx.moveTo(94 * u, 10 * u); ctx.quadraticCurveTo(80 * u, 34 * u, 45 * u, 48 * u); ctx.stroke();
        }
        Connections {
            target: root
            function onTintChanged() { strap.requestPaint(); }
            function onWChanged() { strap.requestPaint(); }
        }
    }
    Rectangle {
        x: 7 * root.u; y: 58 * root.u
        width: 86 * root.u; height: 86 * root.u
        radius: 19 * root.u
        color: Qt.rgba(0.949, 0.949, 0.949, 1)
    }
    Rectangle {
        x: 14 * root.u; y: 65 * root.u
        width: 72 * root.u; height: 72 * root.u
        radius: 13 * root.u
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: Qt.rgba(0.914, 0.914, 0.914, 1) }
            GradientStop { position: 1; color: Qt.rgba(0.886, 0.886, 0.886, 1) }
        }
        SymbolIcon {
            anchors.centerIn: parent
            symbol: root.symbol
            size: 26 * root.u * 1.15
            color: root.tint
        }
    }
}
