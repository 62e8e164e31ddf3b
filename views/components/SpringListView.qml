// A list whose rows come, go and move with the editors' spring: rows fade in
// and out, and the rows around them slide to their new places.
//
//     SpringListView { model: rows; delegate: Row {} }
import QtQuick
import Orbel.Components

ListView {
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
