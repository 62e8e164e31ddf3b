import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

// The fields every Orbel has: name, colour, beta and symbol, beside the store preview.
Item {
    id: root

    required property string draftId
    //! The symbol grid keeps full rows: 12 columns (three rows), or 9 (four)
    //! when the editor area keeps room beside the header for a card of its editor.
    readonly property int symbolColumns: EditorLayout.symbolColumns(width)

    objectName: "HeaderEditor"
    implicitHeight: layout.implicitHeight

    HeaderEditorModel {
        id: model

        draftId: root.draftId
    }

    RowLayout {
        id: layout

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: EditorLayout.headerSpacing

        StorePreview {
            Layout.alignment: Qt.AlignTop
            name: model.name
            symbol: model.symbol
            tint: model.tint
            beta: model.beta
            targetTitle: model.targetTitle
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 12

            TextField {
                id: nameField

                objectName: "nameField"
                Layout.fillWidth: true
                Layout.maximumWidth: EditorLayout.gridWidth(root.symbolColumns)
                placeholderText: "名前"
                font.pixelSize: 24
                font.bold: true
                color: Look.text
                placeholderTextColor: Look.placeholderText
                leftPadding: 12; rightPadding: 12; topPadding: 8; bottomPadding: 8
                background: Rectangle { radius: 12; color: Qt.rgba(0.5, 0.5, 0.5, 0.09) }
                // Shows the stored name; a user's edit writes it at once.
                text: model.name
                onTextEdited: model.name = text
            }

            RowLayout {
                spacing: 10
                Layout.maximumWidth: EditorLayout.gridWidth(root.symbolColumns)

                Repeater {
                    model: Look.paletteNames
                    Item {
                        required property string modelData
                        objectName: "swatch"
                        implicitWidth: 30
                        implicitHeight: 30
                        Accessible.name: modelData
                        Rectangle {
                            anchors.centerIn: parent
                            width: 24; height: 24; radius: 12
                            color: Look.palette(modelData)
                        }
                        // The ring of the chosen colour grows in and out.
                        Rectangle {
                            anchors.fill: parent
                            radius: 15
                            color: "transparent"
                            border.color: Look.text
                            border.width: model.color === modelData ? 2 : 0
                            Behavior on border.width {
                                NumberAnimation { duration: Springs.standardDuration; easing: Springs.standard }
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: model.color = modelData }
                    }
                }
                Item { Layout.fillWidth: true }
                Switch {
                    objectName: "betaSwitch"
                    text: "ベータ"
                    checked: model.beta
                    onToggled: model.beta = checked
                }
            }

            Grid {
                objectName: "symbolGrid"
                columns: root.symbolColumns
                spacing: EditorLayout.symbolGap

                Repeater {
                    model: model.symbols
                    Rectangle {
                        required property string modelData
                        readonly property bool chosen: model.symbol === modelData
                        objectName: "symbolCell"
                        width: EditorLayout.symbolCell; height: EditorLayout.symbolCell; radius: 9
                        color: chosen ? Qt.rgba(model.tint.r, model.tint.g, model.tint.b, 0.16) : Qt.rgba(0.5, 0.5, 0.5, 0.06)
                        Accessible.name: modelData
                        // A pick (of the symbol, or of the colour that tints
                        // it) moves the highlight smoothly.
                        Behavior on color {
                            ColorAnimation { duration: Springs.standardDuration; easing: Springs.standard }
                        }
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: modelData
                            size: 18
                            color: chosen ? model.tint : Look.secondaryText
                            Behavior on color {
                                ColorAnimation { duration: Springs.standardDuration; easing: Springs.standard }
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: model.symbol = modelData }
                    }
                }
            }
        }
    }
}
