pragma ComponentBehavior: Bound
// The controls of a script extension: one row per control, then the menu
// that appends a control of any type. Adding, deleting and moving run the
// editors' spring.
// The editor's model may go before the editor while the window takes it
// down: the menu reads it through ?. (nothing once it is gone).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

ColumnLayout {
    id: root

    required property ControlsEditorModel controls

    spacing: 8

    SpringList {
        id: rows
        objectName: "controlRows"
        Layout.fillWidth: true
        visible: count > 0 || implicitHeight > 0
        model: root.controls

        delegate: ControlRow {
            width: rows.width
            controls: root.controls
        }
    }

    TitledSymbolButton {
        id: addButton
        objectName: "addButton"
        Layout.alignment: Qt.AlignHCenter
        symbol: "plus"
        text: "部品を足す"
        flat: true
        onClicked: addMenu.popup(addButton, 0, addButton.height)

        Menu {
            id: addMenu
            objectName: "addMenu"

            MenuItem {
                objectName: "addItem0"
                text: root.controls?.typeNames[0] ?? ""
                onTriggered: root.controls.add(0)
            }
            MenuItem {
                objectName: "addItem1"
                text: root.controls?.typeNames[1] ?? ""
                onTriggered: root.controls.add(1)
            }
            MenuItem {
                objectName: "addItem2"
                text: root.controls?.typeNames[2] ?? ""
                onTriggered: root.controls.add(2)
            }
            MenuItem {
                objectName: "addItem3"
                text: root.controls?.typeNames[3] ?? ""
                onTriggered: root.controls.add(3)
            }
            MenuItem {
                objectName: "addItem4"
                text: root.controls?.typeNames[4] ?? ""
                onTriggered: root.controls.add(4)
            }
        }
    }
}
