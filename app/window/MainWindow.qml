import QtQuick
import QtQuick.Controls
import Orbel.Components
import Orbel.Window

// The application's one window; closing it ends the application. Its first
// frame shows only the background and the header, which cost little to make
// and draw; the content (WindowContent, with the same background and header
// at the same spot) takes their place once that frame is on the screen.
ApplicationWindow {
    id: window

    objectName: "mainWindow"
    title: "Orbel Composer"
    // Within the screen's available area: a small screen gets a window that
    // fits, whose content scrolls.
    width: WindowSizes.first.width
    height: WindowSizes.first.height
    minimumWidth: WindowSizes.minimum.width
    minimumHeight: WindowSizes.minimum.height
    visible: true
    color: Look.window
    // The window's colour is all there is under the views: the style's
    // background would be one more fill of the whole window every frame.
    background: null

    // While saves fail, closing asks first: what is not saved, why, and
    // whether to keep the window open (the default).
    property bool closeUnsaved: false
    onClosing: close => {
        const item = content.item as WindowContent;
        if (!item)
            return;
        const problem = item.unsaved();
        if (problem === "" || closeUnsaved)
            return;
        close.accepted = false;
        unsavedDialog.reason = problem;
        unsavedDialog.open();
    }

    ModalDialog {
        id: unsavedDialog

        property string reason: ""

        objectName: "unsavedDialog"
        title: "保存できていない変更があります"
        width: 440
        Label {
            objectName: "unsavedMessage"
            width: parent.width
            wrapMode: Text.Wrap
            text: "最後に保存できてからの下書きの変更が、まだディスクにありません。いま閉じると、その変更は失われます。\n\n"
                  + unsavedDialog.reason
        }
        footer: DialogButtonBox {
            Button {
                id: keepOpen

                objectName: "unsavedKeepOpen"
                text: "開いたままにする"
                onClicked: unsavedDialog.reject()
            }
            Button {
                objectName: "unsavedClose"
                text: "保存せずに閉じる"
                onClicked: unsavedDialog.accept()
            }
        }
        // Return and Escape keep the window open.
        onOpened: keepOpen.forceActiveFocus(Qt.TabFocusReason)
        onAccepted: {
            window.closeUnsaved = true;
            window.close();
        }
    }

    // Until the content is there.
    Loader {
        anchors.fill: parent
        active: content.status !== Loader.Ready
        sourceComponent: Item {
            WindowBackground { anchors.fill: parent }
            WindowHeader { width: parent.width }
        }
    }

    //! Makes the content from `made`, its component (see WindowStart::load); whether it loaded.
    function showContent(made) {
        content.sourceComponent = made;
        return content.status === Loader.Ready;
    }

    Loader {
        id: content

        objectName: "windowContent"
        anchors.fill: parent
        focus: true // a loader is a focus scope: the carousel's focus reaches the window
    }
}
