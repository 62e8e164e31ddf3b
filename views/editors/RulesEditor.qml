// The editor of a wearable or Pomo draft: the device chips, the rules and
// the schedules in one column of cards, and beside it the try-out card.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors
import Orbel.Tryout

RowLayout {
    id: root

    required property Composer composer
    required property string draftId

    spacing: 16

    RulesEditorModel {
        id: editor
        composer: root.composer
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
                    model: editor.chips
                    delegate: DeviceChip {
                        required property var modelData
                        title: modelData.title
                        on: modelData.on
                        onClicked: editor.toggleDevice(modelData.id)
                    }
                }
            }
        }

        Card {
            title: editor.rulesTitle
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: 8
                RowLayout {
                    visible: editor.requirements.length > 0
                    spacing: 6
                    Symbol {
                        name: "link"
                    }
                    Repeater {
                        model: editor.requirements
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
                    model: editor.rules
                    delegate: RuleRow {
                        editor: editor
                        Layout.fillWidth: true
                    }
                }
                Button {
                    text: "決まりを足す"
                    icon.name: "list-add"
                    enabled: editor.canAddRule
                    Layout.fillWidth: true
                    onClicked: editor.addRule()
                }
            }
        }

        Card {
            title: editor.schedulesTitle
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: 8
                Repeater {
                    model: editor.schedules
                    delegate: SchedRow {
                        editor: editor
                        Layout.fillWidth: true
                    }
                }
                RowLayout {
                    spacing: 8
                    enabled: editor.canAddSchedule
                    Button {
                        text: "毎日"
                        onClicked: editor.addDaily()
                    }
                    Button {
                        text: "くり返し"
                        onClicked: editor.addEvery()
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
            width: parent.width
            composer: root.composer
            draftId: root.draftId
        }
    }
}
