import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Orbel.Components
import Orbel.Editors

// How the item looks in a store listing; always in the light scheme.
Item {
    id: root

    property string name: ""
    property string symbol: ""
    property color tint: "#bdbdbd"
    property bool beta: false
    property string targetTitle: ""

    objectName: "storePreview"
    implicitWidth: EditorLayout.previewWidth
    implicitHeight: column.implicitHeight

    // The card's shadow, drawn behind it.
    RectangularGlow {
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: -6
        glowRadius: 10
        spread: 0
        cornerRadius: 18 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        gradient: Gradient {
            GradientStop { position: 0; color: "#609ef1" }
            GradientStop { position: 0.16; color: "#609ef1" }
            GradientStop { position: 0.45; color: "#b0cff8" }
            GradientStop { position: 0.78; color: "white" }
        }
    }

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            Layout.bottomMargin: 14
            width: 82; height: 82; radius: 20
            color: "white"
            RectangularGlow {
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: -8
                z: -1
                glowRadius: 10
                spread: 0
                cornerRadius: 20 + glowRadius
                color: Qt.alpha(Look.hex("#285096"), 0.2)
            }
            Pendant {
                anchors.centerIn: parent
                w: 44
                symbol: root.symbol
                tint: root.tint
                // A colour pick in the header editor blends through.
                Behavior on tint {
                    ColorAnimation { duration: Springs.standardDuration; easing: Springs.standard }
                }
            }
        }
        Text {
            objectName: "previewName"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: EditorLayout.previewNameWidth
            text: root.name === "" ? " " : root.name
            font.pixelSize: 15
            color: Qt.rgba(0.1, 0.1, 0.1, 1)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 14
            spacing: 4
            Text {
                text: root.targetTitle
                font.pixelSize: 11
                font.weight: Font.Light
                color: "#8e9297"
            }
            BetaTag { objectName: "previewBeta"; visible: root.beta }
        }
    }
}
