pragma ComponentBehavior: Bound
// The editor of a rule's action argument byte, chosen by the action; only
// the elements of that action are made. Every edit goes to the editor model,
// which reads the byte as stored at that moment and writes the whole byte back.
// A row outlives its editor's model while the list is taken down, so its
// bindings read the model through ?. (nothing once the model is gone).
import QtQuick
import Orbel.Components
import QtQuick.Layouts
import Orbel.Editors

ComponentSlot {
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

    sized: false
    component: ({
        "light": light, "vibrate": vibrate, "epaper": epaper, "timerStart": timerStart, "sound": sound,
        "timerStop": timerStop, "quiet": quiet, "notify": notify, "nfcState": nfcState, "mode": mode
    })[kind] ?? null

    // Light: eight colour swatches, the pattern and the duration.
    Component {
        id: light
        RowLayout {
            spacing: 8
            Row {
                spacing: 4
                Repeater {
                    model: editor.model?.lightColours
                    delegate: Item {
                        id: swatch
                        required property var modelData
                        objectName: "lightSwatch" + modelData.value
                        width: 15
                        height: 15
                        anchors.verticalCenter: parent?.verticalCenter
                        Accessible.name: modelData.name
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
                    }
                }
            }
            ChoicePicker {
                label: "光り方"
                objectName: "lightPatternPicker"
                Layout.preferredWidth: 76
                model: editor.model?.lightPatterns
                value: editor.lightPattern
                onPicked: v => editor.model.setLightPattern(editor.ruleIndex, v)
            }
            ChoicePicker {
                objectName: "lightDurationPicker"
                label: "長さ"
                Layout.preferredWidth: 92
                model: editor.model?.lightDurations
                value: editor.lightDuration
                onPicked: v => editor.model.setLightDuration(editor.ruleIndex, v)
            }
        }
    }

    // Vibrate: the pattern and the count.
    Component {
        id: vibrate
        RowLayout {
            spacing: 8
            ChoicePicker {
                objectName: "vibPatternPicker"
                label: "震え方"
                Layout.preferredWidth: 104
                model: editor.model?.vibPatterns
                value: editor.vibPattern
                onPicked: v => editor.model.setVibPattern(editor.ruleIndex, v)
            }
            ValueStepper {
                objectName: "vibCountStepper"
                Layout.preferredWidth: 82
                text: "× " + editor.vibCount
                value: editor.vibCount
                low: ArgLimits.vibCountLow
                high: ArgLimits.vibCountHigh
                onStepped: delta => editor.model.stepVibCount(editor.ruleIndex, delta)
            }
        }
    }

    // E-paper: the faces the devices show, then next and previous.
    Component {
        id: epaper
        Row {
            spacing: 3
            Repeater {
                model: editor.faceCount
                delegate: Item {
                    id: face
                    required property int index
                    objectName: "faceSwatch" + index
                    width: 15
                    height: 15
                    anchors.verticalCenter: parent?.verticalCenter
                    Accessible.name: editor.model?.faceNames[index] ?? ""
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
                }
            }
            Item {
                width: 3
                height: 1
            }
            Repeater {
                model: ArgLimits.faceSteps
                delegate: Rectangle {
                    id: step
                    required property var modelData
                    readonly property bool chosen: editor.arg === modelData.value
                    objectName: "faceStep" + modelData.value
                    width: stepText.implicitWidth + 12
                    height: stepText.implicitHeight + 4
                    radius: height / 2
                    anchors.verticalCenter: parent?.verticalCenter
                    color: chosen ? Qt.rgba(0, 0.478, 1, 0.18) : Qt.rgba(0.5, 0.5, 0.5, 0.1)
                    Text {
                        id: stepText
                        anchors.centerIn: parent
                        text: step.modelData.text
                        font.pointSize: 11.5 * 0.75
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
    }

    // Timer start: the timer's number and its minutes.
    Component {
        id: timerStart
        RowLayout {
            spacing: 8
            ChoicePicker {
                objectName: "timerNumberPicker"
                label: "番号"
                Layout.preferredWidth: 56
                model: editor.model?.timerNumbers
                value: editor.timerNumber
                onPicked: v => editor.model.setTimerNumber(editor.ruleIndex, v)
            }
            ChoicePicker {
                objectName: "timerMinutesPicker"
                label: "分"
                Layout.preferredWidth: 84
                model: editor.timerMinuteChoices
                value: editor.timerMinutes
                onPicked: v => editor.model.setTimerMinutes(editor.ruleIndex, v)
            }
        }
    }

    Component {
        id: sound
        ValueStepper {
            objectName: "soundStepper"
            width: 86
            text: "音 " + editor.arg
            value: editor.arg
            low: ArgLimits.soundLow
            high: ArgLimits.soundHigh
            onStepped: delta => editor.model.stepSound(editor.ruleIndex, delta)
        }
    }
    Component {
        id: timerStop
        ChoicePicker {
            objectName: "timerStopPicker"
            label: "番号"
            width: 76
            model: editor.model?.timerStops
            value: editor.arg
            onPicked: v => editor.model.setArg(editor.ruleIndex, v)
        }
    }
    Component {
        id: quiet
        ChoicePicker {
            objectName: "quietPicker"
            label: "静か"
            width: 96
            model: editor.model?.quietChoices
            value: editor.arg
            onPicked: v => editor.model.setArg(editor.ruleIndex, v)
        }
    }
    Component {
        id: notify
        ChoicePicker {
            objectName: "notifyPicker"
            label: "知らせ"
            width: 120
            model: editor.model?.notifyChoices
            value: editor.arg
            onPicked: v => editor.model.setArg(editor.ruleIndex, v)
        }
    }
    Component {
        id: nfcState
        ValueStepper {
            objectName: "nfcStepper"
            width: 70
            text: String(editor.arg)
            value: editor.arg
            low: ArgLimits.nfcLow
            high: ArgLimits.nfcHigh
            onStepped: delta => editor.model.stepNfcState(editor.ruleIndex, delta)
        }
    }
    Component {
        id: mode
        ChoicePicker {
            objectName: "modePicker"
            label: "モード"
            width: 96
            model: editor.model?.modeChoices
            value: editor.arg
            onPicked: v => editor.model.setArg(editor.ruleIndex, v)
        }
    }
}
