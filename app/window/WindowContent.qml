import QtQuick
import Orbel.Components
import Orbel.Window

// The main window's content: the views, and the keyboard's helpers (a ring
// around the focused control, Return presses a button, Tab leaves a text
// area, text fields have their context menu), and the watch on typing that
// an import waits for.
Item {
    function flush() { root.flush(); }
    function unsaved(): string { return root.unsaved(); }

    RootView {
        id: root

        anchors.fill: parent
    }
    FocusRing { cover: root.floatingBar }
    ButtonKeys {}
    TextAreaTab {}
    TextEditMenu {}
    TypingPause { objectName: "typingPause" }
}
