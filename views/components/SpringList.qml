// The editors' list of rows (rules, schedules, controls): every row laid out
// at once, no scrolling of its own (the editor area scrolls), and rows added,
// removed and moved with the editors' spring (SpringListView); the list's own
// height follows with the same spring.
//
//     SpringList { model: editor.rules; delegate: RuleRow { width: ListView.view.width } }
import QtQuick
import Orbel.Components

SpringListView {
    id: list

    // Its height follows with the spring only once the list has been drawn,
    // so that a list being shown for the first time does not grow from 0.
    property alias drawn: firstFrame.drawn

    implicitHeight: contentHeight
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    spacing: 8

    Behavior on implicitHeight {
        enabled: list.drawn
        NumberAnimation { duration: Springs.standardDuration; easing: Springs.standard }
    }

    FirstFrame { id: firstFrame }
}
