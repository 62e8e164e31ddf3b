import QtQuick
import QtQuick.Controls
import Orbel.Components
import Orbel.Window

// The application's one window; closing it ends the application.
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

    onClosing: content.flush()

    RootView {
        id: content

        anchors.fill: parent
    }
    // Keyboard use: a ring around the focused control, Return presses a
    // button, and text fields have their context menu.
    FocusRing {}
    ButtonKeys {}
    TextEditMenu {}
}
