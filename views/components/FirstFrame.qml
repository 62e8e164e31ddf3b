import QtQuick

// Turns `drawn` true once the window has drawn the view that holds it, so that
// a view being laid out for the first time takes its sizes at once and only
// later changes animate.
//
//     FirstFrame { id: firstFrame }
//     Behavior on width { enabled: firstFrame.drawn; NumberAnimation { … } }
Item {
    id: root

    property bool drawn: false

    Connections {
        target: root.Window.window
        enabled: !root.drawn
        function onFrameSwapped() { root.drawn = true }
    }
}
