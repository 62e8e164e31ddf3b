pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Window

// The floating bar: the status line with its picture, the check with its
// popover, and the delivery buttons of the selected draft's target. When its
// contents change (a status comes or goes, the buttons follow the selection)
// the capsule takes its new size with the status spring, what comes fades in
// and what stays slides to its new place.
Item {
    id: root

    //! The widest the bar may be: the window's width but for a margin.
    readonly property real room: (parent ? parent.width : 1280) - 48

    objectName: "actionBar"
    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 20
    width: implicitWidth
    height: implicitHeight
    // Without a draft or a status there is nothing to show, not even the
    // capsule: it fades out and takes no clicks.
    opacity: bar.hasDraft || bar.status !== "" ? 1 : 0
    visible: opacity > 0
    Behavior on opacity {
        enabled: firstFrame.drawn
        NumberAnimation { duration: Springs.statusDuration; easing: Springs.status }
    }

    // The window's first frame shows the bar at its size.
    Behavior on width {
        enabled: firstFrame.drawn
        NumberAnimation { duration: Springs.statusDuration; easing: Springs.status }
    }
    Behavior on height {
        enabled: firstFrame.drawn
        NumberAnimation { duration: Springs.statusDuration; easing: Springs.status }
    }
    FirstFrame { id: firstFrame }

    ActionBarModel {
        id: bar

        onPublishAsked: publishDialog.open()
    }

    // Dense enough that the editor below does not show through its texts.
    GlassCapsule { anchors.fill: parent; depth: 0.92 }
    // The whole capsule is the bar's: a click between its buttons reaches
    // nothing beneath it (a scroll still scrolls what lies below).
    MouseArea {
        objectName: "actionBarSurface"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    // Held at the capsule's leading edge, so that while the capsule springs
    // to its size its contents move with it.
    Row {
        id: row

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Springs.statusDuration; easing: Springs.status }
        }
        move: Transition {
            NumberAnimation { property: "x"; duration: Springs.statusDuration; easing: Springs.status }
            NumberAnimation { property: "opacity"; to: 1; duration: Springs.statusDuration; easing: Springs.status }
        }

        // The row fades whatever comes in, so the pictures' own scale and
        // opacity live inside a holder.
        Item {
            id: busyPicture

            objectName: "busyPicture"
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            visible: bar.picture === "loading"

            ResImage {
                id: busy

                property bool pulse: false

                anchors.fill: parent
                name: "loading"
                scale: pulse ? 1.06 : 0.96
                opacity: pulse ? 0.65 : 1
                SequentialAnimation {
                    running: busyPicture.visible
                    loops: Animation.Infinite
                    PropertyAction { target: busy; property: "pulse"; value: true }
                    PauseAnimation { duration: 700 }
                    PropertyAction { target: busy; property: "pulse"; value: false }
                    PauseAnimation { duration: 700 }
                }
                Behavior on scale { NumberAnimation { duration: 700; easing.type: Easing.InOutQuad } }
                Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.InOutQuad } }
            }
        }
        // Grows in from half its size as it fades in, and leaves the same way
        // (its place stays until it has faded).
        Item {
            objectName: "donePicture"
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            visible: done.shown || done.opacity > 0.02

            ResImage {
                id: done

                readonly property bool shown: bar.picture === "done"

                anchors.fill: parent
                name: "done"
                opacity: shown ? 1 : 0
                scale: shown ? 1 : 0.5
                Behavior on opacity { NumberAnimation { duration: Springs.statusDuration; easing: Springs.status } }
                Behavior on scale { NumberAnimation { duration: Springs.statusDuration; easing: Springs.status } }
            }
        }
        // A long report wraps at a set width, and the bar grows taller, not
        // wider: its buttons keep their places however long the report is
        // (in a window too narrow for that width, at what the buttons leave).
        Text {
            id: statusText

            readonly property real longest: 360

            // What the rest of the row takes.
            readonly property real besides: {
                let taken = 0;
                for (let i = 0; i < row.children.length; ++i) {
                    const child = row.children[i];
                    if (child !== statusText && child.visible)
                        taken += child.width + row.spacing;
                }
                return taken;
            }

            objectName: "statusText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, longest, Math.max(160, root.room - 32 - besides))
            visible: bar.status !== ""
            text: bar.status
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: bar.failed ? Look.failure : Look.text
            // A screen reader hears each report as it comes (and can read
            // it again while it stands, as a failed save's does).
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
            Announcer {
                objectName: "statusAnnouncer"
                item: statusText
                text: statusText.visible ? statusText.Accessible.name : ""
            }
        }
        Button {
            id: checkButton

            objectName: "checkButton"
            // At the row's foot: a report that takes another line grows the
            // bar upwards and the buttons stay where they are.
            anchors.bottom: parent.bottom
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
                        SymbolIcon { symbol: "checkmark.circle.fill"; size: 14; color: Look.success }
                        Label { text: "OK"; color: Look.success; font.pixelSize: 13 }
                    }
                    Repeater {
                        model: checkPopup.lines
                        RowLayout {
                            id: problem
                            required property string modelData
                            spacing: 6
                            SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: 14; color: Look.warning }
                            Label { objectName: "checkLine"; text: problem.modelData; color: Look.warning; font.pixelSize: 13 }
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
                anchors.bottom: parent?.bottom
                text: modelData.title
                prominent: modelData.prominent
                onClicked: bar.press(modelData.action)
            }
        }
    }

    ModalDialog {
        id: publishDialog

        objectName: "publishDialog"
        title: "Store に出す"
        onRejected: bar.cancelPublish()
        Label { objectName: "publishMessage"; text: bar.publishMessage }
        footer: DialogButtonBox {
            Button {
                objectName: "publishConfirm"
                text: "Store に出す"
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
            Button {
                objectName: "publishCancel"
                text: "キャンセル"
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
        }
        onAccepted: bar.confirmPublish()
    }
}
