pragma ComponentBehavior: Bound
// One device rule: the event line (number, event, its argument, condition,
// delete) and the action line (action, its argument editor, the marks of the
// chosen devices that cannot perform it). Outlined in red when none can.
import QtQuick
import Orbel.Components
import QtQuick.Layouts
import Orbel.Editors

Rectangle {
    id: row

    required property RulesEditorModel editor
    required property int index
    required property int number
    required property int ev
    required property int evArg
    required property int cond
    required property int act
    required property int arg
    required property var events
    required property string evArgKind
    required property string evArgLabel
    required property int evArgWidth
    required property var evArgChoices
    required property var actions
    required property string condText
    required property string argKind
    required property int lightColour
    required property int lightPattern
    required property int lightDuration
    required property int vibPattern
    required property int vibCount
    required property int timerNumber
    required property int timerMinutes
    required property var timerMinuteChoices
    required property int faceCount
    required property var marks
    required property bool outlined

    // The marks stay at the end of the action line while it has room for
    // them; else they take a line of their own below it, and wrap there.
    readonly property bool marksBelow: {
        let need = 16 + 8 + 160 + 8 + argEditor.implicitWidth;
        for (let i = 0; i < marks.length; ++i)
            need += 8 + markText.advanceWidth(marks[i]);
        return need > lines.width;
    }

    component Mark: Text {
        required property string modelData
        text: modelData
        font.pointSize: 10.5 * 0.75
        font.strikeout: true
        color: Look.secondaryText
    }
    FontMetrics {
        id: markText
        font.pointSize: 10.5 * 0.75
        font.strikeout: true
    }

    objectName: "ruleRow"
    implicitHeight: lines.implicitHeight + 20
    radius: 12
    color: Qt.rgba(0.5, 0.5, 0.5, 0.06)
    border.color: Look.destructive
    border.width: outlined ? 2 : 0

    ColumnLayout {
        id: lines
        anchors.fill: parent
        anchors.margins: 10
        spacing: 7

        RowLayout {
            spacing: 8
            Text {
                text: row.number
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: Look.secondaryText
                Layout.preferredWidth: 16
            }
            ChoicePicker {
                objectName: "eventPicker"
                label: "出来事"
                Layout.preferredWidth: 160
                model: row.events
                value: row.ev
                onPicked: v => row.editor.chooseEvent(row.index, v)
            }
            ChoicePicker {
                objectName: "evArgPicker"
                visible: row.evArgKind !== ""
                // Hidden while the event takes no argument, and named all the same.
                label: row.evArgLabel !== "" ? row.evArgLabel : "出来事の設定"
                Layout.preferredWidth: row.evArgWidth
                model: row.evArgChoices
                value: row.evArg
                onPicked: v => row.editor.setEvArg(row.index, v)
            }
            Item {
                Layout.fillWidth: true
            }
            CondMenu {
                editor: row.editor
                ruleIndex: row.index
                cond: row.cond
                condText: row.condText
            }
            SymbolButton {
                objectName: "deleteRuleButton"
                symbol: "minus.circle.fill"
                label: "消す"
                onClicked: row.editor.removeRule(row.index)
            }
        }

        RowLayout {
            spacing: 8
            SymbolIcon {
                color: Look.secondaryText
                size: 14
                symbol: "arrow.turn.down.right"
                Layout.preferredWidth: 16
            }
            ChoicePicker {
                objectName: "actionPicker"
                label: "動作"
                Layout.preferredWidth: 160
                model: row.actions
                value: row.act
                onPicked: v => row.editor.chooseAction(row.index, v)
            }
            ArgEditor {
                id: argEditor
                model: row.editor
                ruleIndex: row.index
                kind: row.argKind
                arg: row.arg
                lightColour: row.lightColour
                lightPattern: row.lightPattern
                lightDuration: row.lightDuration
                vibPattern: row.vibPattern
                vibCount: row.vibCount
                timerNumber: row.timerNumber
                timerMinutes: row.timerMinutes
                timerMinuteChoices: row.timerMinuteChoices
                faceCount: row.faceCount
            }
            Item {
                Layout.fillWidth: true
            }
            // Always in the line (a layout did not place it again once it had
            // been hidden): its marks hide while they are below.
            Row {
                spacing: 8
                Repeater {
                    model: row.marks
                    delegate: Mark { visible: !row.marksBelow }
                }
            }
        }

        Flow {
            visible: row.marksBelow
            Layout.fillWidth: true
            Layout.leftMargin: 24
            spacing: 8
            Repeater {
                model: row.marks
                delegate: Mark {}
            }
        }
    }
}
