pragma ComponentBehavior: Bound
// The live preview of an extension's controls, drawn as the host app shows
// them. Its values live here only (keyed by the control's key); a button
// asks its editor for a dry run of its function. It never writes the draft.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

ColumnLayout {
    id: root

    required property ExtPreviewModel preview

    spacing: 10

    RowLayout {
        spacing: 8
        SymbolIcon {
            objectName: "previewSymbol"
            symbol: root.preview.symbol
            color: Look.palette(root.preview.color)
            size: 16
        }
        Text {
            objectName: "previewName"
            text: root.preview.name
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Look.text
        }
    }

    Repeater {
        model: root.preview

        delegate: Item {
            id: control

            required property string controlId
            required property string view
            required property string label
            required property var options
            required property double rangeLo
            required property double rangeHi
            required property double position
            required property bool on
            required property int choice
            required property string text

            Layout.fillWidth: true
            implicitHeight: shown.implicitHeight

            ComponentSlot {
                id: shown
                width: parent.width
                component: control.view === "button" ? button
                               : control.view === "slider" ? slider
                               : control.view === "toggle" ? toggle
                               : control.view === "choice" ? choice
                               : field
            }

            Component {
                id: button
                Item {
                    implicitHeight: pressable.implicitHeight
                    PushButton {
                        id: pressable
                        objectName: "previewButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: control.label
                        prominent: true
                        font.pixelSize: 13
                        onClicked: root.preview.press(control.controlId)
                    }
                }
            }
            Component {
                id: slider
                ColumnLayout {
                    spacing: 2
                    Text {
                        text: control.label
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Look.secondaryText
                    }
                    Slider {
                        objectName: "previewSlider"
                        Accessible.name: control.label
                        Layout.fillWidth: true
                        from: control.rangeLo
                        to: control.rangeHi
                        value: control.position
                        onMoved: root.preview.setNumber(control.controlId, value)
                    }
                }
            }
            Component {
                id: toggle
                Switch {
                    objectName: "previewToggle"
                    text: control.label
                    font.pixelSize: 13
                    palette.windowText: Look.text
                    checked: control.on
                    onToggled: root.preview.setNumber(control.controlId, checked ? 1 : 0)
                }
            }
            Component {
                id: choice
                RowLayout {
                    spacing: 8
                    Text {
                        text: control.label
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Look.text
                    }
                    PickerBox {
                        objectName: "previewChoice"
                        Accessible.name: control.label
                        Layout.fillWidth: true
                        model: control.options
                        currentIndex: control.choice
                        displayText: currentIndex < 0 ? "" : currentText
                        font.pixelSize: 13
                        onActivated: index => root.preview.setNumber(control.controlId, index)
                    }
                }
            }
            Component {
                id: field
                TextLine {
                    objectName: "previewField"
                    Accessible.name: control.label
                    placeholderText: control.label
                    text: control.text
                    font.pixelSize: 13
                    onTextEdited: root.preview.setText(control.controlId, text)
                }
            }
        }
    }
}
