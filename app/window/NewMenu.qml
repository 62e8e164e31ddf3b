pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Window

// "新規": the one place that makes a draft for the current target; small in
// the list header, big in the empty editor.
AbstractButton {
    id: root

    property bool big: false

    objectName: big ? "bigNewMenu" : "smallNewMenu"
    implicitWidth: implicitContentWidth + (big ? 36 : 20)
    implicitHeight: implicitContentHeight + (big ? 20 : 10)
    hoverEnabled: true
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: "新規"
    onClicked: menu.made().popup(0, height + 4)

    NewMenuModel { id: entries }

    background: GlassCapsule {
        interactive: true
        hovered: root.hovered
        pressed: root.down
    }
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        RowLayout {
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon { symbol: "plus"; size: root.big ? 17 : 15 }
            Text {
                text: "新規"
                font.pixelSize: root.big ? 15 : 13
                font.bold: true
                color: Look.text
            }
        }
    }

    MenuOnUse {
        id: menu

        owner: root
        component: Menu {
            id: choices

            //! The entry picked, made once the menu has gone: an import's file
            //! panel then opens over the window without the menu drawn in it.
            property int picked: -1

            objectName: "newMenuEntries"
            onClosed: {
                const index = picked;
                picked = -1;
                if (index >= 0)
                    Qt.callLater(entries.pick, index);
            }
            Instantiator {
                model: entries.entries
                delegate: MenuItem {
                    required property int index
                    required property string modelData
                    objectName: "newEntry"
                    text: modelData
                    onTriggered: choices.picked = index
                }
                onObjectAdded: (index, object) => choices.insertItem(index, object)
                onObjectRemoved: (index, object) => choices.removeItem(object)
            }
        }
    }
}
