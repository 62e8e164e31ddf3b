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
            // One Tab stop at the chosen colour; the arrows move, Space or Return picks.
            Row {
                spacing: 4
                Repeater {
                    id: lightCells
                    model: editor.model?.lightColours
                    delegate: ChoiceCell {
                        id: swatch
                        required property var modelData
                        readonly property real focusRingRadius: width / 2
                        objectName: "lightSwatch" + modelData.value
                        width: 15
                        height: 15
                        anchors.verticalCenter: parent?.verticalCenter
                        keys: lightKeys
                        on: modelData.value === editor.lightColour
                        stop: on || (index === 0 && (editor.lightColour < 0 || editor.lightColour >= lightCells.count))
                        Accessible.name: modelData.name
                        onClicked: editor.model.setLightColour(editor.ruleIndex, swatch.modelData.value)
                        LightSwatchItem {
                            anchors.fill: parent
                            colour: swatch.modelData.value
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            border.width: 0.5
                            border.color: Qt.alpha(palette.windowText, swatch.modelData.value === 0 ? 0.25 : 0)
                        }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -2.5
                            radius: width / 2
                            color: "transparent"
                            border.width: swatch.on ? 1.6 : 0
                            border.color: palette.windowText
                        }
                    }
                }
                FocusGrid { id: lightKeys; cells: lightCells; columns: lightCells.count }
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
                subject: "回数"
                Layout.preferredWidth: 82
                text: "× " + editor.vibCount
                value: editor.vibCount
                low: ArgLimits.vibCountLow
                high: ArgLimits.vibCountHigh
                onStepped: delta => editor.model.stepVibCount(editor.ruleIndex, delta)
            }
        }
    }

    // E-paper: the faces the devices show, then next and previous: one group
    // of choices, one Tab stop at the chosen one, the arrows move along.
    Component {
        id: epaper
        Row {
            id: faceRow
            // The faces' values, then 254 (次) and 255 (前).
            readonly property var values: {
                const all = [];
                for (let n = 0; n < editor.faceCount; ++n)
                    all.push(n);
                for (const step of ArgLimits.faceSteps)
                    all.push(step.value);
                return all;
            }
            spacing: 3
            Repeater {
                id: faceCells
                model: faceRow.values.length
                delegate: ChoiceCell {
                    id: cell
                    readonly property int value: faceRow.values[index] ?? -1
                    readonly property bool face: index < editor.faceCount
                    readonly property var step: face ? null : ArgLimits.faceSteps[index - editor.faceCount]
                    readonly property real focusRingRadius: face ? 3 : height / 2
                    objectName: face ? "faceSwatch" + index : "faceStep" + value
                    width: face ? 15 : stepText.implicitWidth + 12
                    height: face ? 15 : stepText.implicitHeight + 4
                    anchors.verticalCenter: parent?.verticalCenter
                    keys: faceKeys
                    on: editor.arg === value
                    stop: on || (index === 0 && faceRow.values.indexOf(editor.arg) < 0)
                    Accessible.name: face ? (editor.model?.faceNames[index] ?? "") : (step?.text ?? "")
                    onClicked: editor.model.setArg(editor.ruleIndex, cell.value)
                    // The steps stand a little apart from the faces.
                    transform: Translate { x: cell.face ? 0 : 3 }
                    FaceSwatch {
                        visible: cell.face
                        anchors.fill: parent
                        face: cell.index
                    }
                    Rectangle {
                        visible: cell.face
                        anchors.fill: parent
                        anchors.margins: -2
                        radius: 3
                        color: "transparent"
                        border.width: cell.on ? 1.6 : 0
                        border.color: palette.windowText
                    }
                    Rectangle {
                        visible: !cell.face
                        anchors.fill: parent
                        radius: height / 2
                        color: cell.on ? Qt.rgba(0, 0.478, 1, 0.18) : Qt.rgba(0.5, 0.5, 0.5, 0.1)
                        Text {
                            id: stepText
                            anchors.centerIn: parent
                            text: cell.step?.text ?? ""
                            font.pointSize: 11.5 * 0.75
                            font.bold: cell.on
                            color: palette.windowText
                        }
                    }
                }
            }
            FocusGrid { id: faceKeys; cells: faceCells; columns: faceCells.count }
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
            subject: "音の番号"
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
            subject: "NFC の状態"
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
