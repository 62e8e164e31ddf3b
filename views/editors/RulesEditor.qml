import QtQuick
import Orbel.Components

// RulesEditor: the rules editor (schedules, rules, devices) of a rule-program draft (shoe, ring, belt and pomo).
//
// The editor interface, the same for every editor the main window shows
// below the header editor:
// - `draftId` (required): the selected draft's id as a UUID text. The main
//   window builds the editor afresh for each selected draft, so view state
//   (texts being typed, open popovers, swipe offsets) starts anew.
// - The main window sets `width` (the editor column); the editor sets its
//   own `implicitHeight` and the window scrolls.
// - The editor reads and writes its draft through a C++ view model derived
//   from DraftBinding (views/components/draftbinding.h), bound with
//   `draftId: root.draftId`: draft() is the current value, edit() writes a
//   change through Composer::updateDraft. An editor never saves and never
//   stamps `updated` (the main window does both), and writes only on a user
//   action: showing a draft leaves stored values it does not offer as stored.
// - The rest of the store (target, selection, status line) is the `Store`
//   singleton of Orbel.Components.
//
// This placeholder only keeps the editor's place.
Item {
    id: root

    required property string draftId

    objectName: "RulesEditor"
    implicitHeight: 320

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(0.5, 0.5, 0.5, 0.07)
    }
}
