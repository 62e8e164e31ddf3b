pragma ComponentBehavior: Bound
// One schedule: its number and kind, then the time and weekdays of a daily
// schedule or the interval and hour window of a repeating one, and delete.
// A row outlives its editor's model while the list is taken down, so its
// bindings read the model through ?. (nothing once the model is gone).
import QtQuick
import Orbel.Components
import QtQuick.Layouts
import Orbel.Editors

Rectangle {
    id: row

    required property RulesEditorModel editor
    required property int index
    required property int number
    required property int kindIndex
    required property bool daily
    required property int h
    required property int m
    required property var minutes
    required property var dayOn
    required property int min
    required property var intervals
    required property int from
    required property int to

    objectName: "scheduleRow"
    implicitHeight: line.implicitHeight + 16
    radius: 10
    color: Qt.rgba(0.5, 0.5, 0.5, 0.06)

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Text {
            text: row.number
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Look.secondaryText
            Layout.preferredWidth: 16
        }
        ChoicePicker {
            objectName: "schedKindPicker"
            label: "種類"
            Layout.preferredWidth: 92
            model: row.editor?.kinds
            value: row.kindIndex
            onPicked: v => row.editor.setKind(row.index, v)
        }

        // Daily: hour, minute and the weekdays.
        ChoicePicker {
            objectName: "hourPicker"
            visible: row.daily
            label: "時"
            Layout.preferredWidth: 56
            model: row.editor?.hours
            value: row.h
            onPicked: v => row.editor.setHour(row.index, v)
        }
        Text {
            visible: row.daily
            text: ":"
            color: Look.secondaryText
        }
        ChoicePicker {
            objectName: "minutePicker"
            visible: row.daily
            label: "分"
            Layout.preferredWidth: 58
            model: row.minutes
            value: row.m
            onPicked: v => row.editor.setMinute(row.index, v)
        }
        // The weekdays: one Tab stop (the day last focused), the arrows move
        // along, Space or Return switches a day.
        Row {
            id: dayRow
            property int stop: 0
            visible: row.daily
            spacing: 3
            Repeater {
                id: dayCells
                model: row.editor?.dayNames
                delegate: ToggleCell {
                    id: day
                    required property string modelData
                    readonly property real focusRingRadius: 10
                    objectName: "dayButton" + index
                    width: 20
                    height: 20
                    on: row.dayOn[index] === true
                    keys: dayKeys
                    stop: index === dayRow.stop
                    onActiveFocusChanged: if (activeFocus) dayRow.stop = index
                    Accessible.name: modelData + "曜日"
                    onClicked: row.editor.toggleDay(row.index, day.index)
                    background: Rectangle {
                        radius: 10
                        color: day.on ? Qt.rgba(0, 0.478, 1, 0.22) : Qt.rgba(0.5, 0.5, 0.5, 0.08)
                    }
                    contentItem: Text {
                        text: day.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 11
                        font.bold: day.on
                        color: palette.windowText
                    }
                }
            }
            FocusGrid { id: dayKeys; cells: dayCells; columns: dayCells.count }
        }

        // Every other kind: the interval and its hour window.
        ChoicePicker {
            objectName: "intervalPicker"
            visible: !row.daily
            label: "分ごと"
            Layout.preferredWidth: 80
            model: row.intervals
            value: row.min
            onPicked: v => row.editor.setInterval(row.index, v)
        }
        ChoicePicker {
            objectName: "fromPicker"
            visible: !row.daily
            label: "から"
            Layout.preferredWidth: 70
            model: row.editor?.windowHours
            value: row.from
            onPicked: v => row.editor.setFrom(row.index, v)
        }
        Text {
            visible: !row.daily
            text: "–"
            color: Look.secondaryText
        }
        ChoicePicker {
            objectName: "toPicker"
            visible: !row.daily
            label: "まで"
            Layout.preferredWidth: 70
            model: row.editor?.windowHours
            value: row.to
            onPicked: v => row.editor.setTo(row.index, v)
        }

        Item {
            Layout.fillWidth: true
        }
        SymbolButton {
            objectName: "deleteScheduleButton"
            symbol: "minus.circle.fill"
            label: "消す"
            onClicked: row.editor.removeSchedule(row.index)
        }
    }
}
