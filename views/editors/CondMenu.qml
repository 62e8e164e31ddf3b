// The condition of a rule: a symbol while it is "always", else the
// condition's name on an accent capsule; a menu of the four conditions.
import QtQuick
import Orbel.Components
import QtQuick.Controls
import Orbel.Editors

Item {
    id: menu

    required property RulesEditorModel editor
    required property int ruleIndex
    required property int cond
    required property string condText

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    Accessible.name: "条件"

    Rectangle {
        id: face
        readonly property bool plain: menu.cond === 0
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
            text: menu.condText
            font.pointSize: 11.5 * 0.75
            font.weight: Font.DemiBold
            color: palette.windowText
        }
        MouseArea {
            anchors.fill: parent
            onClicked: choices.popup()
        }
    }

    Menu {
        id: choices
        Repeater {
            model: menu.editor.conditions
            delegate: MenuItem {
                required property var modelData
                text: modelData.text
                checkable: true
                checked: menu.cond === modelData.value
                onTriggered: menu.editor.setCond(menu.ruleIndex, modelData.value)
            }
        }
    }
}
