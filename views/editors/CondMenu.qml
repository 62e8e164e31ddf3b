pragma ComponentBehavior: Bound
// The condition of a rule: a symbol while it is "always", else the
// condition's name on an accent capsule; a menu of the four conditions.
// A row outlives its editor's model while the list is taken down, so its
// bindings read the model through ?. (nothing once the model is gone).
// Tab stops on it; Space or Return opens the menu at the stored condition.
import QtQuick
import Orbel.Components
import QtQuick.Controls
import Orbel.Editors

AbstractButton {
    id: condMenu

    required property RulesEditorModel editor
    required property int ruleIndex
    required property int cond
    required property string condText
    readonly property real focusRingRadius: face.radius

    objectName: "condMenu"
    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    focusPolicy: Qt.StrongFocus
    Accessible.name: "条件"
    Accessible.description: condText
    background: null
    // Under the label, at the stored condition (a key press opens it too).
    onClicked: {
        const choices = menu.made();
        choices.popup(condMenu, 0, condMenu.height);
        choices.currentIndex = condMenu.cond;
    }

    Rectangle {
        id: face
        readonly property bool plain: condMenu.cond === 0
        implicitWidth: plain ? icon.implicitWidth : name.implicitWidth + 16
        implicitHeight: plain ? icon.implicitHeight : name.implicitHeight + 6
        radius: height / 2
        color: plain ? "transparent" : Qt.rgba(0, 0.478, 1, 0.14)
        SymbolIcon {
            id: icon
            color: Look.secondaryText
            size: 14
            visible: face.plain
            anchors.centerIn: parent
            symbol: "line.3.horizontal.decrease.circle"
        }
        Text {
            id: name
            visible: !face.plain
            anchors.centerIn: parent
            text: condMenu.condText
            font.pointSize: 11.5 * 0.75
            font.weight: Font.DemiBold
            color: palette.windowText
        }
    }

    MenuOnUse {
        id: menu

        owner: condMenu
        component: Menu {
            Repeater {
                model: condMenu.editor?.conditions
                delegate: MenuItem {
                    id: entry

                    required property var modelData

                    objectName: "condItem" + modelData.value
                    text: modelData.text
                    // The mark follows the stored condition (a click toggles it by hand).
                    checkable: true
                    checked: condMenu.cond === modelData.value
                    onTriggered: {
                        condMenu.editor.setCond(condMenu.ruleIndex, modelData.value);
                        entry.checked = Qt.binding(() => condMenu.cond === entry.modelData.value);
                    }
                }
            }
        }
    }
}
