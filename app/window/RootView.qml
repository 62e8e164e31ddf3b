import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

// The window's content: header, the carousel band, the draft list beside the
// editor area, and the floating action bar over everything.
Item {
    id: root

    objectName: "rootView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: logo and title, leading padding 86 (room for the window buttons).
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 86
            Layout.topMargin: 12
            Layout.rightMargin: 20
            spacing: 10

            Text {
                objectName: "title"
                text: "Orbel Composer"
                font.pixelSize: 26
                font.bold: true
                color: "white"
            }
            Item { Layout.fillWidth: true }
        }

        // PLACEHOLDER: the target carousel band (full width, 330 high).
        // The carousel work replaces this Item with its TargetCarousel.
        Item {
            objectName: "carouselPlace"
            Layout.fillWidth: true
            Layout.preferredHeight: 330
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.1)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                objectName: "draftList"
                Layout.preferredWidth: 250
                Layout.fillHeight: true
            }
            Rectangle {
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: Qt.rgba(1, 1, 1, 0.1)
            }
            EditorArea {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }
}
