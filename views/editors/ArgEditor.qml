// The editor of a rule's action argument byte, chosen by the action. Every
// edit goes to the editor model, which reads the byte as stored at that
// moment and writes the whole byte back.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Editors

RowLayout {
    id: editor

    required property RulesEditorModel model
    required property int ruleIndex
    required property string kind
    required property int arg
    required property int lightColour
    required property int lightPattern
    required property int lightDuration
    required property int vibPattern
    required property int vibCount
    required property int timerNumber
    required property int timerMinutes
    required property var timerMinuteChoices
    required property int faceCount

    spacing: 8

    // Light: eight colour swatches, the pattern and the duration.
    Row {
        visible: editor.kind === "light"
        spacing: 4
        Repeater {
            model: editor.model.lightColours
            delegate: Item {
                id: swatch
                required property var modelData
                width: 15
                height: 15
                anchors.verticalCenter: parent.verticalCenter
                LightSwatchItem {
                    anchors.fill: parent
                    colour: swatch.modelData.value
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: 0.5
                    border.color: Qt.rgba(0, 0, 0, swatch.modelData.value === 0 ? 0.25 : 0)
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -2.5
                    radius: width / 2
                    color: "transparent"
                    border.width: swatch.modelData.value === editor.lightColour ? 1.6 : 0
                    border.color: palette.windowText
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: editor.model.setLightColour(editor.ruleIndex, swatch.modelData.value)
                }
                Accessible.name: swatch.modelData.name
            }
        }
    }
    ChoicePicker {
        visible: editor.kind === "light"
        label: "光り方"
        Layout.preferredWidth: 76
        model: editor.model.lightPatterns
        value: editor.lightPattern
        onPicked: v => editor.model.setLightPattern(editor.ruleIndex, v)
    }
    ChoicePicker {
        visible: editor.kind === "light"
        label: "長さ"
        Layout.preferredWidth: 92
        model: editor.model.lightDurations
        value: editor.lightDuration
        onPicked: v => editor.model.setLightDuration(editor.ruleIndex, v)
    }

    // Vibrate: the pattern and the count.
    ChoicePicker {
        visible: editor.kind === "vibrate"
        label: "震え方"
        Layout.preferredWidth: 104
        model: editor.model.vibPatterns
        value: editor.vibPattern
        onPicked: v => editor.model.setVibPattern(editor.ruleIndex, v)
    }
    ValueStepper {
        visible: editor.kind === "vibrate"
        Layout.preferredWidth: 82
        text: "× " + editor.vibCount
        value: editor.vibCount
        low: 1
        high: 31
        onStepped: delta => editor.model.stepVibCount(editor.ruleIndex, delta)
    }

    // E-paper: the faces the devices show, then next and previous.
    Row {
        visible: editor.kind === "epaper"
        spacing: 3
        Repeater {
            model: editor.faceCount
            delegate: Item {
                id: face
                required property int index
                width: 15
                height: 15
                anchors.verticalCenter: parent.verticalCenter
                FaceSwatch {
                    anchors.fill: parent
                    face: face.index
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -2
                    radius: 3
                    color: "transparent"
                    border.width: editor.arg === face.index ? 1.6 : 0
                    border.color: palette.windowText
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: editor.model.setArg(editor.ruleIndex, face.index)
                }
                Accessible.name: editor.model.faceNames[face.index]
            }
        }
        Repeater {
            model: [{"text": "次", "value": 254}, {"text": "前", "value": 255}]
            delegate: Rectangle {
                id: step
                required property var modelData
                readonly property bool chosen: editor.arg === modelData.value
                width: stepText.implicitWidth + 12
                height: stepText.implicitHeight + 4
                radius: height / 2
                anchors.verticalCenter: parent.verticalCenter
                color: chosen ? Qt.rgba(0, 0.478, 1, 0.18) : Qt.rgba(0.5, 0.5, 0.5, 0.1)
                Text {
                    id: stepText
                    anchors.centerIn: parent
                    text: step.modelData.text
                    font.pixelSize: 11.5
                    font.bold: step.chosen
                    color: palette.windowText
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: editor.model.setArg(editor.ruleIndex, step.modelData.value)
                }
            }
        }
    }

    // Timer start: the timer's number and its minutes.
    ChoicePicker {
        visible: editor.kind === "timerStart"
        label: "番号"
        Layout.preferredWidth: 56
        model: editor.model.timerNumbers
        value: editor.timerNumber
        onPicked: v => editor.model.setTimerNumber(editor.ruleIndex, v)
    }
    ChoicePicker {
        visible: editor.kind === "timerStart"
        label: "分"
        Layout.preferredWidth: 84
        model: editor.timerMinuteChoices
        value: editor.timerMinutes
        onPicked: v => editor.model.setTimerMinutes(editor.ruleIndex, v)
    }

    ValueStepper {
        visible: editor.kind === "sound"
        Layout.preferredWidth: 86
        text: "音 " + editor.arg
        value: editor.arg
        low: 1
        high: 8
        onStepped: delta => editor.model.stepSound(editor.ruleIndex, delta)
    }
    ChoicePicker {
        visible: editor.kind === "timerStop"
        label: "番号"
        Layout.preferredWidth: 76
        model: editor.model.timerStops
        value: editor.arg
        onPicked: v => editor.model.setArg(editor.ruleIndex, v)
    }
    ChoicePicker {
        visible: editor.kind === "quiet"
        label: "静か"
        Layout.preferredWidth: 96
        model: editor.model.quietChoices
        value: editor.arg
        onPicked: v => editor.model.setArg(editor.ruleIndex, v)
    }
    ChoicePicker {
        visible: editor.kind === "notify"
        label: "知らせ"
        Layout.preferredWidth: 120
        model: editor.model.notifyChoices
        value: editor.arg
        onPicked: v => editor.model.setArg(editor.ruleIndex, v)
    }
    ValueStepper {
        visible: editor.kind === "nfcState"
        Layout.preferredWidth: 70
        text: String(editor.arg)
        value: editor.arg
        low: 0
        high: 15
        onStepped: delta => editor.model.stepNfcState(editor.ruleIndex, delta)
    }
    ChoicePicker {
        visible: editor.kind === "mode"
        label: "モード"
        Layout.preferredWidth: 96
        model: editor.model.modeChoices
        value: editor.arg
        onPicked: v => editor.model.setArg(editor.ruleIndex, v)
    }
}
