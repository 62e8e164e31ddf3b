// The editors' list of rows (rules, schedules, controls): every row laid out
// at once, no scrolling of its own (the editor area scrolls), and rows added,
// removed and moved with the editors' spring. Rows fade in and out; the rows
// around them and the list's own height follow with the same spring.
//
//     SpringList { model: editor.rules; delegate: RuleRow { width: ListView.view.width } }
import QtQuick
import Orbel.Components

ListView {
    id: list

    // Its height follows with the spring only once the list has been drawn,
    // so that a list being shown for the first time does not grow from 0.
    property bool drawn: false

    implicitHeight: contentHeight
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    spacing: 8

    Behavior on implicitHeight {
        enabled: list.drawn
        NumberAnimation { duration: Springs.standardDuration; easing: Springs.standard }
    }

    Connections {
        target: list.Window.window
        enabled: !list.drawn
        function onFrameSwapped() { list.drawn = true }
    }

    add: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Springs.standardDuration; easing: Springs.standard }
    }
    remove: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: Springs.standardDuration; easing: Springs.standard }
    }
    move: Transition {
        NumberAnimation { property: "y"; duration: Springs.standardDuration; easing: Springs.standard }
    }
    displaced: Transition {
        NumberAnimation { property: "y"; duration: Springs.standardDuration; easing: Springs.standard }
        // A row displaced while it fades in or out ends fully shown.
        NumberAnimation { property: "opacity"; to: 1; duration: Springs.standardDuration; easing: Springs.standard }
    }
}
