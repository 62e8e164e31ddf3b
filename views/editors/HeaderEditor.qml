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
    readonly property int symbolColumns: width - 200 >= gridWidth(12) ? 12 : 9
    //! The narrowest the header editor is laid out (the preview, then 9 columns).
    readonly property real narrowestWidth: 180 + 20 + gridWidth(9)

    function gridWidth(columns) { return columns * 34 + (columns - 1) * 6 }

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
        spacing: 20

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
                Accessible.name: placeholderText
                Layout.fillWidth: true
                Layout.maximumWidth: root.gridWidth(root.symbolColumns)
                placeholderText: "名前"
                font.pixelSize: 24
                font.bold: true
                color: "white"
                placeholderTextColor: Qt.rgba(1, 1, 1, 0.35)
                leftPadding: 12; rightPadding: 12; topPadding: 8; bottomPadding: 8
                background: Rectangle { radius: 12; color: Qt.rgba(0.5, 0.5, 0.5, 0.09) }
                // Shows the stored name; a user's edit writes it at once.
                text: model.name
                onTextEdited: model.name = text
            }

            RowLayout {
                spacing: 10
                Layout.maximumWidth: root.gridWidth(root.symbolColumns)

                // A radio group: Tab stops at the chosen colour (or the
                // first), the arrows move along, Return or Space picks.
                Repeater {
                    id: swatches

                    model: Look.paletteNames
                    AbstractButton {
                        required property string modelData
                        required property int index
                        readonly property bool chosen: model.color === modelData
                        readonly property real focusRingRadius: 15
                        objectName: "swatch"
                        implicitWidth: 30
                        implicitHeight: 30
                        focusPolicy: index === Math.max(0, Look.paletteNames.indexOf(model.color)) ? Qt.StrongFocus : Qt.ClickFocus
                        // Checked (not checkable: a click picks, never unpicks).
                        checked: chosen
                        Accessible.name: SpokenNames.colour(modelData)
                        Accessible.checked: chosen
                        Keys.onPressed: event => event.accepted = swatchKeys.move(index, event.key)
                        onClicked: model.color = modelData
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
                            border.color: "white"
                            border.width: chosen ? 2 : 0
                            Behavior on border.width {
                                NumberAnimation { duration: Springs.standardDuration; easing: Springs.standard }
                            }
                        }
                    }
                }
                FocusGrid { id: swatchKeys; cells: swatches; columns: swatches.count }
                Item { Layout.fillWidth: true }
                Switch {
                    objectName: "betaSwitch"
                    text: "ベータ"
                    checked: model.beta
                    onToggled: model.beta = checked
                }
            }

            FocusGrid { id: symbolKeys; cells: symbolCells; columns: root.symbolColumns }
            Grid {
                objectName: "symbolGrid"
                columns: root.symbolColumns
                spacing: 6

                // Tab stops at the chosen symbol (or the first); the arrows
                // move within the grid, Return or Space picks.
                Repeater {
                    id: symbolCells

                    model: model.symbols
                    AbstractButton {
                        required property string modelData
                        required property int index
                        readonly property bool chosen: model.symbol === modelData
                        objectName: "symbolCell"
                        width: 34; height: 34
                        focusPolicy: index === Math.max(0, model.symbols.indexOf(model.symbol)) ? Qt.StrongFocus : Qt.ClickFocus
                        // Checked (not checkable: a click picks, never unpicks).
                        checked: chosen
                        Accessible.name: SpokenNames.symbol(modelData)
                        Accessible.checked: chosen
                        Keys.onPressed: event => event.accepted = symbolKeys.move(index, event.key)
                        onClicked: model.symbol = modelData
                        background: Rectangle {
                            radius: 9
                            color: parent.chosen ? Qt.rgba(model.tint.r, model.tint.g, model.tint.b, 0.16) : Qt.rgba(0.5, 0.5, 0.5, 0.06)
                            // A pick (of the symbol, or of the colour that tints
                            // it) moves the highlight smoothly.
                            Behavior on color {
                                ColorAnimation { duration: Springs.standardDuration; easing: Springs.standard }
                            }
                        }
                        contentItem: Item {
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: modelData
                                size: 18
                                color: chosen ? model.tint : Qt.rgba(1, 1, 1, 0.55)
                                Behavior on color {
                                    ColorAnimation { duration: Springs.standardDuration; easing: Springs.standard }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
