pragma ComponentBehavior: Bound
// RulesEditor: the rules editor (devices, rules, schedules) of a rule-program
// draft (shoe, ring, belt and pomo), with the try-out card beside it.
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
// - Optional: an editor with a card that may stand beside the header editor
//   declares `asideWidth`; the main window then keeps that width free at
//   the header editor's right whenever the header editor still fits, and
//   sets the editor's `rise` to how far above the editor the header starts.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors
import Orbel.Tryout

Item {
    id: root

    required property string draftId
    //! The width the try-out card takes at the right, with the spacing before it.
    readonly property real asideWidth: EditorLayout.asideWidth
    //! How far above this editor the try-out card starts: the editor area
    //! sets the height of the header editor (and the spacing below it) when
    //! the header editor leaves asideWidth free beside it, so that the
    //! device, its status and its event buttons are in view at once.
    property real rise: 0

    //! The try-out card stands beside the cards while they keep room for a
    //! rule's widest line; else it goes below them, and they take the width.
    readonly property bool beside: width - asideWidth >= EditorLayout.narrowestRulesWidth

    objectName: "RulesEditor"
    implicitHeight: beside ? Math.max(column.implicitHeight, tryCard.implicitHeight - rise)
                           : column.implicitHeight + column.spacing + tryCard.implicitHeight

    RulesEditorModel {
        id: editorModel
        draftId: root.draftId
    }

    ColumnLayout {
        id: column

        width: root.beside ? root.width - root.asideWidth : root.width
        spacing: 14

        Card {
            title: "本体"
            Layout.fillWidth: true
            Row {
                id: chipRow

                // Tab comes back to the chip last focused.
                property int stop: 0

                spacing: 8
                // Counted, not listed: a switch keeps the chips (and the focus).
                Repeater {
                    id: chips
                    model: editorModel.chips.length
                    delegate: DeviceChip {
                        readonly property var chip: editorModel.chips[index] ?? {}
                        objectName: "deviceChip" + chip.id
                        title: chip.title ?? ""
                        on: chip.on ?? false
                        keys: chipKeys
                        stop: index === chipRow.stop
                        onActiveFocusChanged: if (activeFocus) chipRow.stop = index
                        onClicked: editorModel.toggleDevice(chip.id)
                    }
                }
                FocusGrid { id: chipKeys; cells: chips; columns: chips.count }
            }
        }

        Card {
            title: editorModel.rulesTitle
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                RowLayout {
                    visible: editorModel.requirements.length > 0
                    spacing: 6
                    SymbolIcon {
                        color: Look.secondaryText
                        size: 14
                        symbol: "link"
                    }
                    Repeater {
                        model: editorModel.requirements
                        delegate: RequirementBadge {
                            required property string modelData
                            text: modelData
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
                SpringList {
                    objectName: "ruleRows"
                    Layout.fillWidth: true
                    visible: count > 0 || implicitHeight > 0
                    model: editorModel.rules
                    delegate: RuleRow {
                        editor: editorModel
                        width: ListView.view.width
                    }
                }
                Button {
                    id: addRule
                    objectName: "addRuleButton"
                    text: "決まりを足す"
                    implicitHeight: 34
                    enabled: editorModel.canAddRule
                    Layout.fillWidth: true
                    onClicked: editorModel.addRule()
                    contentItem: Item {
                        implicitWidth: children[0].implicitWidth
                        implicitHeight: children[0].implicitHeight
                        SymbolLabel {
                            anchors.centerIn: parent
                            symbol: "plus"
                            text: addRule.text
                            font: addRule.font
                            opacity: addRule.enabled ? 1 : 0.4
                        }
                    }
                }
            }
        }

        Card {
            title: editorModel.schedulesTitle
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                SpringList {
                    objectName: "scheduleRows"
                    Layout.fillWidth: true
                    visible: count > 0 || implicitHeight > 0
                    model: editorModel.schedules
                    delegate: SchedRow {
                        editor: editorModel
                        width: ListView.view.width
                    }
                }
                RowLayout {
                    spacing: 8
                    enabled: editorModel.canAddSchedule
                    Button {
                        id: addDaily
                        objectName: "addDailyButton"
                        text: "毎日"
                        onClicked: editorModel.addDaily()
                        contentItem: SymbolLabel {
                            symbol: "alarm"
                            text: addDaily.text
                            font: addDaily.font
                            opacity: addDaily.enabled ? 1 : 0.4
                        }
                    }
                    Button {
                        id: addEvery
                        objectName: "addEveryButton"
                        text: "くり返し"
                        onClicked: editorModel.addEvery()
                        contentItem: SymbolLabel {
                            symbol: "repeat"
                            text: addEvery.text
                            font: addEvery.font
                            opacity: addEvery.enabled ? 1 : 0.4
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    Card {
        id: tryCard

        objectName: "tryCard"
        title: "試す"
        x: root.beside ? root.width - width : 0
        y: root.beside ? -root.rise : column.implicitHeight + column.spacing
        width: EditorLayout.tryCardWidth
        height: implicitHeight
        TryPanel {
            Layout.fillWidth: true
            draftId: root.draftId
        }
    }
}
