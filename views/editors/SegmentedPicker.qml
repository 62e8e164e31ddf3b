pragma ComponentBehavior: Bound
// A row of joined segments, one per choice; the segment of `currentIndex`
// is lit (none for -1). Choosing one reports it through `activated`.
import QtQuick
import QtQuick.Layouts
import Orbel.Components

Rectangle {
    id: root

    required property var model
    property int currentIndex: -1

    signal activated(int index)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: 28
    radius: 7
    color: Qt.rgba(0.5, 0.5, 0.5, 0.12)

    RowLayout {
        id: segments
        anchors.fill: parent
        anchors.margins: 2
        spacing: 0

        // One Tab stop at the lit segment; the arrows move, Space or Return picks.
        Repeater {
            id: cells
            model: root.model

            delegate: ChoiceCell {
                id: segment

                required property string modelData
                readonly property real focusRingRadius: 5

                objectName: root.objectName + "Segment" + index

                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitWidth: implicitContentWidth + 24
                keys: segmentKeys
                on: index === root.currentIndex
                stop: on || (index === 0 && (root.currentIndex < 0 || root.currentIndex >= cells.count))
                Accessible.name: modelData
                onClicked: root.activated(segment.index)

                background: Rectangle {
                    radius: 5
                    color: segment.on ? palette.light : "transparent"
                    border.width: segment.on ? 0.5 : 0
                    border.color: Qt.rgba(0, 0, 0, 0.12)
                }
                contentItem: Text {
                    text: segment.modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    font.weight: segment.on ? Font.DemiBold : Font.Normal
                    color: palette.text
                }
            }
        }
        FocusGrid { id: segmentKeys; cells: cells; columns: cells.count }
    }
}
