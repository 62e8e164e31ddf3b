import QtQuick
import Orbel.Components
import Orbel.Window

// The main window's content: the views, and the keyboard's helpers (a ring
// around the focused control, Return presses a button, text fields have
// their context menu), and the watch on typing that an import waits for.
Item {
    function flush() { root.flush(); }

    RootView {
        id: root

        anchors.fill: parent
    }
    FocusRing {}
    ButtonKeys {}
    TextEditMenu {}
    TypingPause { objectName: "typingPause" }
}
