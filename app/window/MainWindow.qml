import QtQuick
import QtQuick.Controls
import Orbel.Window

// The application's one window; closing it ends the application.
ApplicationWindow {
    id: window

    objectName: "mainWindow"
    title: "Orbel Composer"
    width: 1280
    height: 900
    minimumWidth: 1040
    minimumHeight: 780
    visible: true
    color: "#16151c"

    onClosing: content.flush()

    RootView {
        id: content

        anchors.fill: parent
    }
}
