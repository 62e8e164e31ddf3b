// The device trace: one monospaced line per row, skipped actions in orange,
// kept scrolled to the newest line.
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
        ScrollBar.vertical: ScrollBar {}
        onCountChanged: positionViewAtEnd()
        // Once the trace is full its count stays; new lines still come in at the end.
        Connections {
            target: lines.model
            function onRowsInserted() { lines.positionViewAtEnd() }
        }
        delegate: TextEdit {
            required property string line
            required property bool skip
            width: lines.width
            text: line
            readOnly: true
            selectByMouse: true
            font.family: "monospace"
            font.pointSize: 10.5 * 0.75
            color: skip ? Look.warning : palette.windowText
        }
    }
}
