// The script card: a wish with the button that has the language model write
// the script, the drafting's status line with its cancel and undo buttons,
// the host API help for script extensions, and the script itself, edited as
// code (monospace, no automatic replacements) with the sandbox's syntax
// problem below it. The drafting state belongs to the parent editor; the card
// outlives the parent's model while the editor is taken down, so its bindings
// read the drafting state through ?. (nothing once it is gone).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

Card {
    id: root

    required property string draftId
    required property ScriptDrafter drafter

    objectName: "scriptCard"
    title: "スクリプト"

    ScriptCardModel {
        id: card
        draftId: root.draftId
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            TextLine {
                id: wishField
                objectName: "wishField"
                Accessible.name: placeholderText
                Layout.fillWidth: true
                placeholderText: "やりたいこと"
                text: root.drafter?.wish ?? ""
                onTextEdited: root.drafter.wish = text
            }
            TitledSymbolButton {
                objectName: "draftButton"
                symbol: "apple.intelligence"
                text: root.drafter?.buttonTitle ?? ""
                enabled: root.drafter?.buttonEnabled ?? false
                onClicked: root.drafter.start()
            }
            TitledSymbolButton {
                objectName: "apiButton"
                visible: card.apiButtonShown
                symbol: "curlybraces"
                text: "口"
                onClicked: card.toggleAPI()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: (root.drafter?.status ?? "") !== "" || (root.drafter?.canUndo ?? false)
            spacing: 8

            Text {
                objectName: "draftStatus"
                Layout.fillWidth: true
                text: root.drafter?.status ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Look.secondaryText
            }
            TitledSymbolButton {
                objectName: "cancelDraftButton"
                visible: root.drafter?.drafting ?? false
                symbol: "minus.circle.fill"
                text: "やめる"
                onClicked: root.drafter.cancel()
            }
            TitledSymbolButton {
                objectName: "undoDraftButton"
                visible: root.drafter?.canUndo ?? false
                symbol: "arrow.counterclockwise"
                text: "元に戻す"
                onClicked: root.drafter.undo()
            }
        }

        TextEdit {
            objectName: "apiSummary"
            Layout.fillWidth: true
            visible: card.showAPI
            text: card.apiSummary
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.family: "Noto Sans Mono CJK JP"
            font.pixelSize: 11
            color: Look.secondaryText
        }

        // Directly in the layout, with its plate as its background: its height
        // follows its wrapped text at the width the layout gives it (inside a
        // plate of its own, the plate's height lagged one layout behind).
        TextArea {
            id: scriptArea
            objectName: "scriptArea"
            Accessible.name: "スクリプト"
            Layout.fillWidth: true
            Layout.minimumHeight: 220
            padding: 8
            background: Rectangle {
                radius: 10
                color: Qt.rgba(0.5, 0.5, 0.5, 0.08)
            }
            text: card.script
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            persistentSelection: true
            font.family: "Noto Sans Mono CJK JP"
            font.pixelSize: 13
            color: Look.text
            selectionColor: Qt.rgba(0.31, 0.58, 0.96, 0.6)
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
            onTextChanged: if (text !== card.script) card.script = text
        }

        Text {
            objectName: "syntaxProblem"
            Layout.fillWidth: true
            visible: card.syntaxProblem !== ""
            text: card.syntaxProblem
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Noto Sans Mono CJK JP"
            font.pixelSize: 12
            color: Look.failure
        }
    }
}
