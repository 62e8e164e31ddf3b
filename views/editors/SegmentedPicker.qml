pragma ComponentBehavior: Bound
// A row of joined segments, one per choice; the segment of `currentIndex`
// is lit (none for -1). Choosing one reports it through `activated`.
import QtQuick
import QtQuick.Layouts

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

        Repeater {
            model: root.model

            delegate: Rectangle {
                id: segment

                required property int index
                required property string modelData
                readonly property bool lit: index === root.currentIndex

                objectName: root.objectName + "Segment" + index

                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitWidth: title.implicitWidth + 24
                radius: 5
                color: lit ? palette.light : "transparent"
                border.width: lit ? 0.5 : 0
                border.color: Qt.rgba(0, 0, 0, 0.12)

                Text {
                    id: title
                    anchors.centerIn: parent
                    text: segment.modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: segment.lit ? Font.DemiBold : Font.Normal
                    color: palette.text
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.activated(segment.index)
                }

                Accessible.role: Accessible.RadioButton
                Accessible.name: segment.modelData
                Accessible.checked: segment.lit
            }
        }
    }
}
