pragma ComponentBehavior: Bound
// The editor of a script extension (Tovarine, Glimmarel, Sonavel): its
// controls beside their live preview, the log of the last dry run of a
// preview button, the permissions of the target, and the script card.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

ColumnLayout {
    id: root

    required property string draftId

    spacing: 14

    ExtEditorModel {
        id: ext
        draftId: root.draftId
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 14

        Card {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            title: "部品"
            ControlsEditor {
                Layout.fillWidth: true
                controls: ext.controls
            }
        }
        Card {
            Layout.preferredWidth: 300
            Layout.alignment: Qt.AlignTop
            title: "見本"
            ExtPreview {
                Layout.fillWidth: true
                preview: ext.preview
            }
        }
    }

    Card {
        objectName: "logCard"
        Layout.fillWidth: true
        visible: ext.log.length > 0
        title: ext.logTitle

        // One text for all the lines, made with the card: a dry run only sets
        // its text (a text per line would be made at the press).
        TextEdit {
            objectName: "logLines"
            text: ext.logText
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            font.family: "Noto Sans Mono CJK JP"
            font.pixelSize: 12
            color: Look.text
        }
    }

    Card {
        Layout.fillWidth: true
        title: "権限"

        ColumnLayout {
            spacing: 8

            TextMetrics {
                id: widest
                font.pixelSize: 13
                text: "通信先"
            }

            Repeater {
                model: ext.permissions
                delegate: RowLayout {
                    id: permission

                    required property int index
                    required property string label
                    required property bool isList
                    required property string hint
                    required property var list
                    required property bool on

                    spacing: 12

                    Text {
                        Layout.preferredWidth: widest.advanceWidth
                        text: permission.label
                        font.pixelSize: 13
                        color: Look.text
                    }
                    ListField {
                        objectName: "permissionField"
                        Accessible.name: permission.label
                        visible: permission.isList
                        Layout.preferredWidth: 320
                        placeholderText: permission.hint
                        font.pixelSize: 13
                        list: permission.list
                        onListEdited: edited => ext.permissions.setList(permission.index, edited)
                    }
                    Switch {
                        objectName: "permissionToggle"
                        visible: !permission.isList
                        text: permission.hint
                        font.pixelSize: 13
                        palette.windowText: Look.text
                        checked: permission.on
                        onToggled: ext.permissions.setOn(permission.index, checked)
                    }
                }
            }
        }
    }

    ScriptCard {
        Layout.fillWidth: true
        draftId: root.draftId
        drafter: ext.drafter
    }
}
