import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Window

// One row of the draft list: pendant, name with the beta mark, date, and the
// installed mark of extensions; a click selects, the context menu duplicates or
// deletes, and two sideways swipes delete (removeStarted: the owner deletes by id).
// A row whose draft is gone fades out and answers no more.
SwipeToDelete {
    id: row

    required property int index
    required property string draftId
    required property string name
    required property string symbol
    required property color tint
    required property bool beta
    required property string date
    required property bool installed
    readonly property bool selected: Store.selectedId === draftId

    signal picked()
    signal duplicateAsked()
    signal deleteAsked()

    leaving: index < 0
    objectName: leaving ? "" : "draftRow"
    implicitHeight: line.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.selected ? Look.selection : mouse.containsMouse ? Look.hover : "transparent"
        Behavior on color { ColorAnimation { duration: 180 } }
    }

    RowLayout {
        id: line

        anchors.fill: parent
        anchors.margins: 8
        spacing: 10

        Pendant {
            w: 28
            symbol: row.symbol
            tint: row.tint
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true

            RowLayout {
                spacing: 4
                Layout.fillWidth: true
                Text {
                    objectName: "rowName"
                    text: row.name
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Look.text
                    elide: Text.ElideRight
                    // As wide as the name, and narrower when the row is
                    // short of room, so the beta mark keeps the row's padding.
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                }
                BetaTag { visible: row.beta }
            }
            Text {
                text: row.date
                font.pixelSize: 11
                color: Look.secondaryText
            }
        }
        SymbolIcon {
            visible: row.installed
            symbol: "checkmark.circle.fill"
            size: 14
            color: Look.success
        }
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        enabled: !row.leaving
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (event) => {
            if (event.button === Qt.RightButton)
                menu.popup();
            else
                row.picked();
        }
    }

    Menu {
        id: menu

        objectName: "rowMenu"
        MenuItem { objectName: "duplicateItem"; text: "複製"; onTriggered: row.duplicateAsked() }
        MenuItem { objectName: "deleteItem"; text: "削除"; onTriggered: row.deleteAsked() }
    }
}
