pragma ComponentBehavior: Bound
// The search-plugin editor: what the plugin is and what the search app hands
// it, then the one field its kind uses. Every other kind than the three named
// ones gets the script card; the other kinds' fields keep their values.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

ColumnLayout {
    id: root

    required property string draftId

    spacing: 14

    ZuntEditorModel {
        id: zunt
        draftId: root.draftId
    }

    Card {
        Layout.fillWidth: true
        title: "種類"

        ColumnLayout {
            spacing: 10

            SegmentedPicker {
                objectName: "kindPicker"
                model: zunt.kindLabels
                currentIndex: zunt.kindIndex
                onActivated: index => zunt.setKind(index)
            }
            RowLayout {
                spacing: 8
                Text {
                    text: "渡すもの"
                    font.pixelSize: 13
                    color: Look.text
                }
                SegmentedPicker {
                    objectName: "inputPicker"
                    model: zunt.inputLabels
                    currentIndex: zunt.inputIndex
                    onActivated: index => zunt.setInput(index)
                }
            }
        }
    }

    ComponentSlot {
        objectName: "kindCard"
        Layout.fillWidth: true
        component: zunt.card === "ai" ? aiCard
                       : zunt.card === "shortcut" ? shortcutCard
                       : zunt.card === "builtin" ? builtinCard
                       : scriptCard
    }

    Component {
        id: aiCard
        Card {
            title: "AI への指示"
            TextArea {
                objectName: "promptArea"
                // Words, not code: Tab moves on.
                readonly property bool tabChangesFocus: true
                Accessible.name: "AI への指示"
                Layout.fillWidth: true
                implicitHeight: Math.max(90, contentHeight + topPadding + bottomPadding)
                background: null
                text: zunt.prompt
                wrapMode: TextEdit.Wrap
                font.pixelSize: 14
                color: Look.text
                onTextChanged: if (text !== zunt.prompt) zunt.prompt = text
            }
        }
    }

    Component {
        id: shortcutCard
        Card {
            title: "ショートカットの名前"
            TextLine {
                objectName: "shortcutField"
                Accessible.name: "ショートカットの名前"
                Layout.fillWidth: true
                text: zunt.shortcut
                onTextEdited: zunt.shortcut = text
            }
        }
    }

    Component {
        id: builtinCard
        Card {
            title: "組み込み"
            PickerBox {
                objectName: "builtinPicker"
                Accessible.name: "組み込み"
                Layout.preferredWidth: 200
                model: zunt.builtinLabels
                currentIndex: zunt.builtinIndex
                displayText: currentIndex < 0 ? "" : currentText
                onActivated: index => zunt.setBuiltin(index)
            }
        }
    }

    Component {
        id: scriptCard
        ScriptCard {
            draftId: root.draftId
            drafter: zunt.drafter
        }
    }
}
