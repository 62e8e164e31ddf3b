import QtQuick
import QtQuick.Controls
import Orbel.Components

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

    RootView {
        anchors.fill: parent
    }
}
