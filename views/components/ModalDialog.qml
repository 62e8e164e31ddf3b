import QtQuick
import QtQuick.Controls

// A dialog that holds the window until it is answered: centred over the
// window, which it dims while it is open. The window's modal dialogs all
// come through here, so they dim alike.
//
//     ModalDialog { title: "…"; Label { text: "…" }; onAccepted: … }
Dialog {
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
        // The popup shows and hides its dimmer by its opacity.
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
}
