pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orbel.Components

// One row of the draft list: pendant, name with the beta mark, date, and the
// installed mark of extensions; a click selects, the context menu duplicates or
// deletes, and two sideways swipes delete (removeStarted: the owner deletes by id).
// From the keyboard, the list's current row takes the focus: Return or Space
// selects it, the menu key or Shift+F10 opens its menu, and Delete asks the
// owner to confirm a delete (deleteConfirmAsked).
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
    signal deleteConfirmAsked()

    leaving: index < 0
    objectName: leaving ? "" : "draftRow"
    implicitHeight: line.implicitHeight + 16
    readonly property real focusRingRadius: 10
    focus: ListView.isCurrentItem
    Accessible.role: Accessible.ListItem
    Accessible.name: (name === "" ? "名前なし" : name) + (beta ? "、ベータ" : "") + "、" + date + (installed ? "、入れてあります" : "")
    Accessible.selectable: true
    Accessible.selected: selected
    Keys.enabled: !leaving
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
            row.picked();
        else if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier))
            menu.made().popup(row, 12, row.height / 2);
        else if (event.key === Qt.Key_Delete)
            row.deleteConfirmAsked();
        else
            return;
        event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.selected ? Look.selection : mouse.containsMouse ? Look.hover : "transparent"
        Behavior on color { ColorAnimation { duration: 180 } }
    }

    // Pendant, the name and date, and at the end the installed mark; the
    // name is as wide as it is, and cut only where the row has no more room.
    Item {
        id: line

        anchors.fill: parent
        anchors.margins: 8
        implicitHeight: Math.max(pendant.height, texts.implicitHeight)

        Pendant {
            id: pendant
            anchors.verticalCenter: parent.verticalCenter
            w: 28
            symbol: row.symbol
            tint: row.tint
        }
        Column {
            id: texts

            anchors.left: pendant.right
            anchors.leftMargin: 10
            anchors.right: mark.visible ? mark.left : parent.right
            anchors.rightMargin: mark.visible ? 10 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Row {
                spacing: 4
                Text {
                    objectName: "rowName"
                    width: Math.min(implicitWidth, texts.width - (beta.visible ? beta.width + 4 : 0))
                    text: row.name
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Look.text
                    elide: Text.ElideRight
                }
                BetaTag {
                    id: beta
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.beta
                }
            }
            Text {
                text: row.date
                font.pixelSize: 11
                color: Look.secondaryText
            }
        }
        SymbolIcon {
            id: mark
            objectName: "installedMark"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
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
            // At the click itself, not wherever the platform says the cursor is.
            if (event.button === Qt.RightButton)
                menu.made().popup(mouse, event.x, event.y);
            else
                row.picked();
        }
    }

    MenuOnUse {
        id: menu

        owner: row
        component: Menu {
            objectName: "rowMenu"
            MenuItem { objectName: "duplicateItem"; text: "複製"; onTriggered: row.duplicateAsked() }
            MenuItem { objectName: "deleteItem"; text: "削除"; onTriggered: row.deleteAsked() }
        }
    }
}
