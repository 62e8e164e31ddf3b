pragma ComponentBehavior: Bound
// The try-out panel: the draft's program running on a simulated wearable,
// with its face, status, event buttons, controls and device trace.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Tryout

ColumnLayout {
    id: root

    required property string draftId
    readonly property TryPanelModel model: panel

    objectName: "tryPanel"
    spacing: 12

    TryPanelModel {
        id: panel
        draftId: root.draftId
        shown: root.visible
    }

    // Device choice, only for a draft of two or more devices.
    Row {
        visible: panel.devices.length >= 2
        spacing: 0
        Repeater {
            model: panel.devices
            delegate: PushButton {
                required property var modelData
                required property int index
                objectName: "devicePick" + index
                implicitHeight: 24
                font.pixelSize: 11
                text: modelData.name
                checkable: true
                checked: panel.dev === modelData.id
                onClicked: panel.pickDevice(modelData.id)
            }
        }
    }

    DeviceFace {
        objectName: "deviceFace"
        Layout.fillWidth: true
        Layout.preferredHeight: 190
        device: panel.dev
        name: panel.devName
        rgb: panel.live ? panel.rgb : []
        face: panel.live ? panel.face : 0
        vib: panel.live ? panel.vib : 0
    }

    ColumnLayout {
        visible: panel.live
        spacing: 12
        Layout.fillWidth: true

        // Clock, mode, quiet, timers and battery.
        RowLayout {
            objectName: "statusRow"
            spacing: 10
            Layout.fillWidth: true
            StatusLabel {
                symbol: "clock"
                text: panel.clockText
            }
            StatusLabel {
                symbol: "circle.lefthalf.filled"
                text: String(panel.mode)
            }
            SymbolIcon {
                size: 14
                symbol: panel.quiet ? "moon.fill" : "moon"
                color: panel.quiet ? Look.accent : Look.secondaryText
            }
            Repeater {
                model: panel.timers
                delegate: StatusLabel {
                    required property string modelData
                    symbol: "timer"
                    text: modelData
                }
            }
            Item {
                Layout.fillWidth: true
            }
            StatusLabel {
                symbol: panel.charging ? "battery.100percent.bolt" : "battery.75percent"
                text: panel.battery + "%"
            }
        }

        FlowButtons {
            Layout.fillWidth: true
            buttonName: "eventButton"
            items: panel.eventButtons
            onPicked: index => panel.sendEvent(index)
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Row {
                Layout.alignment: Qt.AlignHCenter
                Repeater {
                    model: panel.speeds
                    delegate: PushButton {
                        required property var modelData
                        required property int index
                        objectName: "speedButton" + index
                        implicitWidth: 56
                        implicitHeight: 24
                        font.pixelSize: 11
                        text: modelData.text
                        Accessible.name: "速さ " + modelData.text
                        checkable: true
                        checked: panel.speed === modelData.value
                        onClicked: panel.speed = modelData.value
                    }
                }
            }
            RowLayout {
                spacing: 6
                Button {
                    visible: panel.hasSchedules
                    implicitHeight: 24
                    font.pixelSize: 11
                    text: "次の予定"
                    onClicked: panel.jumpToNext()
                }
                Button {
                    implicitHeight: 24
                    font.pixelSize: 11
                    text: "+1000 歩"
                    onClicked: panel.addSteps()
                }
                SymbolButton {
                    symbol: panel.moving ? "figure.walk" : "figure.stand"
                    label: panel.moving ? "動いている" : "止まっている"
                    onClicked: panel.toggleMoving()
                }
            }
            RowLayout {
                spacing: 6
                ValueStepper {
                    subject: "電池"
                    text: panel.battery + "%"
                    value: panel.battery
                    low: panel.batteryLow
                    high: panel.batteryHigh
                    onStepped: delta => panel.stepBattery(delta)
                }
                PushButton {
                    implicitWidth: 30
                    implicitHeight: 24
                    checkable: true
                    checked: panel.charging
                    Accessible.name: "充電"
                    ToolTip.visible: hovered
                    ToolTip.text: "充電"
                    ToolTip.delay: 600
                    contentItem: SymbolIcon {
                        symbol: "bolt.fill"
                        size: 14
                        color: palette.windowText
                    }
                    onToggled: panel.setCharging(checked)
                }
                Item {
                    Layout.fillWidth: true
                }
                SymbolButton {
                    symbol: "arrow.counterclockwise"
                    label: "やり直す"
                    onClicked: panel.restart()
                }
            }
        }

        TraceView {
            Layout.fillWidth: true
            Layout.preferredHeight: 150
            model: panel.trace
        }
    }

    // The program's size and the simulator link, or why it cannot be encoded.
    Text {
        visible: !panel.encodes
        text: panel.problem
        font.pixelSize: 11
        color: Look.failure
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    RowLayout {
        visible: panel.encodes
        spacing: 6
        Layout.fillWidth: true
        Text {
            text: panel.byteText
            font.pixelSize: 11
            font.family: "monospace"
            color: Look.secondaryText
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            visible: panel.simLinkAvailable
            text: "Za Zazerozav で開く"
            onClicked: panel.openSimLink()
        }
    }
}
