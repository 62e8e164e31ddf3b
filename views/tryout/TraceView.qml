pragma ComponentBehavior: Bound
// The device trace: one monospaced line per row, skipped actions in orange,
// long lines wrapped, every line selectable; the newest line stays at the
// bottom of the box.
import QtQuick
import Orbel.Components
import QtQuick.Controls

Rectangle {
    id: root

    property alias model: lines.model

    radius: 8
    color: Qt.rgba(0.5, 0.5, 0.5, 0.07)

    ListView {
        id: lines

        objectName: "traceView"
        anchors.fill: parent
        anchors.margins: 6
        clip: true
        spacing: 1
        boundsBehavior: Flickable.StopAtBounds
        // Lines scroll through at every step of a fast device: keep the
        // delegates that leave and give them the lines that come.
        reuseItems: true
        cacheBuffer: 0
        ScrollBar.vertical: ScrollBar { Accessible.name: "トレースのスクロール" }
        onCountChanged: toEnd.restart()
        onHeightChanged: toEnd.restart()
        // Once the trace is full its count stays; new lines still come in at the end.
        Connections {
            target: lines.model
            function onRowsInserted() { toEnd.restart() }
        }
        // Moves to the last line once the view has taken in the change of
        // lines that asked for it (the changes of one turn move it once).
        Timer {
            id: toEnd
            interval: 0
            onTriggered: lines.positionViewAtEnd()
        }
        delegate: TextEdit {
            required property string line
            required property bool skip

            width: lines.width
            text: line
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
            font.family: "monospace"
            font.pointSize: 10.5 * 0.75
            color: skip ? Look.warning : palette.windowText
        }
    }
}
