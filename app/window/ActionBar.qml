import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Window

// The floating bar: the status line with its picture, the check with its
// popover, and the delivery buttons of the selected draft's target.
Item {
    id: root

    objectName: "actionBar"
    implicitWidth: row.implicitWidth + 32
    // Without a draft or a status the bar is an empty capsule of its padding.
    implicitHeight: row.implicitHeight + 20

    ActionBarModel {
        id: bar

        onPublishAsked: publishDialog.open()
    }

    // Dense enough that the editor below does not show through its texts.
    GlassCapsule { anchors.fill: parent; depth: 0.92 }

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 10

        ResImage {
            id: busyPicture

            property bool pulse: false

            objectName: "busyPicture"
            visible: bar.picture === "loading"
            name: "loading"
            Layout.preferredHeight: 30
            Layout.preferredWidth: 30
            scale: pulse ? 1.06 : 0.96
            opacity: pulse ? 0.65 : 1
            SequentialAnimation on pulse {
                running: busyPicture.visible
                loops: Animation.Infinite
                PropertyAction { value: true }
                PauseAnimation { duration: 700 }
                PropertyAction { value: false }
                PauseAnimation { duration: 700 }
            }
            Behavior on scale { NumberAnimation { duration: 700; easing.type: Easing.InOutQuad } }
            Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.InOutQuad } }
        }
        // Grows in from half its size as it fades in, and leaves the same way.
        ResImage {
            readonly property bool shown: bar.picture === "done"

            objectName: "donePicture"
            visible: shown || opacity > 0
            name: "done"
            Layout.preferredHeight: 30
            Layout.preferredWidth: 30
            opacity: shown ? 1 : 0
            scale: shown ? 1 : 0.5
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
        }
        Text {
            objectName: "statusText"
            visible: bar.status !== ""
            text: bar.status
            font.pixelSize: 13
            color: bar.failed ? "#ff453a" : "white"
        }
        Button {
            id: checkButton

            objectName: "checkButton"
            visible: bar.hasDraft
            text: "確かめる"
            onClicked: {
                checkPopup.lines = bar.check();
                checkPopup.open();
            }
            Popup {
                id: checkPopup

                property var lines: []

                objectName: "checkPopup"
                y: -implicitHeight - 8
                padding: 14
                ColumnLayout {
                    spacing: 6
                    RowLayout {
                        objectName: "checkOk"
                        visible: checkPopup.lines.length === 0
                        spacing: 6
                        SymbolIcon { symbol: "checkmark.circle.fill"; size: 14; color: "#34c759" }
                        Label { text: "OK"; color: "#34c759"; font.pixelSize: 13 }
                    }
                    Repeater {
                        model: checkPopup.lines
                        RowLayout {
                            required property string modelData
                            spacing: 6
                            SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: 14; color: "#ff9f0a" }
                            Label { text: modelData; color: "#ff9f0a"; font.pixelSize: 13 }
                        }
                    }
                }
            }
        }
        Repeater {
            model: bar.buttons
            PushButton {
                required property var modelData
                objectName: "deliveryButton"
                text: modelData.title
                prominent: modelData.prominent
                onClicked: bar.press(modelData.action)
            }
        }
    }

    Dialog {
        id: publishDialog

        objectName: "publishDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        title: "Store に出す"
        modal: true
        onRejected: bar.cancelPublish()
        Label { text: bar.publishMessage }
        footer: DialogButtonBox {
            Button {
                text: "Store に出す"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
            Button {
                text: "キャンセル"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
        }
        onAccepted: bar.confirmPublish()
    }
}
