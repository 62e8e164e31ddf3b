// One control in the controls editor: type, label, function or key, the
// move and delete buttons, and by type the slider's numbers or the choice's
// options. Number fields keep the text being typed and show the number
// afresh once they lose focus; the options are a list field.
// A row outlives its editor's model while the list is taken down, so its
// bindings read the model through ?. (nothing once the model is gone).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

Rectangle {
    id: row

    required property ControlsEditorModel controls
    required property int index
    required property string controlId
    required property int typeIndex
    required property string label
    required property string key
    required property string run
    required property bool showsRun
    required property bool showsRange
    required property bool showsOptions
    required property string minText
    required property string maxText
    required property string valueText
    required property var options

    objectName: "controlRow"
    implicitHeight: lines.implicitHeight + 16
    radius: 10
    color: Qt.rgba(0.5, 0.5, 0.5, 0.06)

    component NumberInput: TextField {
        id: number
        required property ControlsEditorModel controls
        required property string controlId
        required property int field
        required property string shown
        Layout.preferredWidth: 60
        font.pixelSize: 12
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        Binding on text {
            value: number.shown
            when: !number.activeFocus
            restoreMode: Binding.RestoreNone
        }
        onEditingFinished: text = number.controls.commitNumber(number.controlId, number.field, text)
    }

    ColumnLayout {
        id: lines
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            PickerBox {
                objectName: "typePicker"
                Accessible.name: "種類"
                Layout.preferredWidth: 110
                model: row.controls?.typeNames
                currentIndex: row.typeIndex
                displayText: currentIndex < 0 ? "" : currentText
                onActivated: index => row.controls.setType(row.controlId, index)
            }
            TextLine {
                objectName: "labelField"
                Accessible.name: placeholderText
                Layout.fillWidth: true
                Layout.minimumWidth: 60
                implicitWidth: 120
                placeholderText: "表示名"
                text: row.label
                onTextEdited: row.controls.setLabel(row.controlId, text)
            }
            TextLine {
                objectName: row.showsRun ? "runField" : "keyField"
                Accessible.name: row.showsRun ? "関数" : "キー"
                Layout.preferredWidth: 110
                placeholderText: row.showsRun ? "関数" : "key"
                text: row.showsRun ? row.run : row.key
                font.family: "Noto Sans Mono CJK JP"
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
                onTextEdited: row.showsRun ? row.controls.setRun(row.controlId, text)
                                           : row.controls.setKey(row.controlId, text)
            }
            TitledSymbolButton {
                objectName: "upButton"
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                symbol: "chevron.up"
                flat: true
                Accessible.name: "上へ"
                onClicked: row.controls.move(row.controlId, -1)
            }
            TitledSymbolButton {
                objectName: "downButton"
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                symbol: "chevron.down"
                flat: true
                Accessible.name: "下へ"
                onClicked: row.controls.move(row.controlId, 1)
            }
            TitledSymbolButton {
                objectName: "deleteButton"
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                symbol: "minus.circle.fill"
                flat: true
                opacity: 0.6
                Accessible.name: "消す"
                onClicked: row.controls.remove(row.controlId)
            }
        }

        RowLayout {
            objectName: "rangeLine"
            visible: row.showsRange

            Text { text: "最小"; font.pixelSize: 12; color: Look.text }
            NumberInput { objectName: "minField"; Accessible.name: "最小"; controls: row.controls; controlId: row.controlId; field: 0; shown: row.minText }
            Text { text: "最大"; font.pixelSize: 12; color: Look.text }
            NumberInput { objectName: "maxField"; Accessible.name: "最大"; controls: row.controls; controlId: row.controlId; field: 1; shown: row.maxText }
            Text { text: "最初"; font.pixelSize: 12; color: Look.text }
            NumberInput { objectName: "valueField"; Accessible.name: "最初"; controls: row.controls; controlId: row.controlId; field: 2; shown: row.valueText }
        }

        ListField {
            objectName: "optionsField"
            Accessible.name: "選択肢"
            Layout.fillWidth: true
            visible: row.showsOptions
            placeholderText: "選択肢 (、で区切る)"
            font.pixelSize: 12
            list: row.options
            onListEdited: edited => row.controls.setOptions(row.controlId, edited)
        }
    }
}
