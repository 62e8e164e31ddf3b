import QtQuick
import Orbel.Components
import QtQuick.Layouts

// A titled card: the title above the content, on a faint rounded plate.
Rectangle {
    id: root

    property string title: ""
    default property alias content: box.data

    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: Qt.rgba(0.5, 0.5, 0.5, 0.07)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Text {
            text: root.title
            font.pixelSize: 13
            font.bold: true
            color: Look.secondaryText
        }
        ColumnLayout {
            id: box

            Layout.fillWidth: true
        }
    }
}
