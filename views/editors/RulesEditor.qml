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
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors
import Orbel.Tryout

RowLayout {
    id: root

    required property string draftId

    objectName: "RulesEditor"
    spacing: 16

    RulesEditorModel {
        id: editorModel
        draftId: root.draftId
    }

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: 14

        Card {
            title: "本体"
            Layout.fillWidth: true
            Row {
                spacing: 8
                Repeater {
                    model: editorModel.chips
                    delegate: DeviceChip {
                        required property var modelData
                        title: modelData.title
                        on: modelData.on
                        onClicked: editorModel.toggleDevice(modelData.id)
                    }
                }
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
                        color: Qt.rgba(palette.windowText.r, palette.windowText.g, palette.windowText.b, 0.55)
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
                Repeater {
                    model: editorModel.rules
                    delegate: RuleRow {
                        editor: editorModel
                        Layout.fillWidth: true
                    }
                }
                Button {
                    objectName: "addRuleButton"
                    text: "決まりを足す"
                    implicitHeight: 34
                    enabled: editorModel.canAddRule
                    Layout.fillWidth: true
                    onClicked: editorModel.addRule()
                }
            }
        }

        Card {
            title: editorModel.schedulesTitle
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: editorModel.schedules
                    delegate: SchedRow {
                        editor: editorModel
                        Layout.fillWidth: true
                    }
                }
                RowLayout {
                    spacing: 8
                    enabled: editorModel.canAddSchedule
                    Button {
                        objectName: "addDailyButton"
                        text: "毎日"
                        onClicked: editorModel.addDaily()
                    }
                    Button {
                        objectName: "addEveryButton"
                        text: "くり返し"
                        onClicked: editorModel.addEvery()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    Card {
        title: "試す"
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 330
        TryPanel {
            Layout.fillWidth: true
            draftId: root.draftId
        }
    }
}
