pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

// The fields every Orbel has: name, colour, beta and symbol, beside the store preview.
Item {
    id: root

    required property string draftId
    //! The symbol grid: 12 columns of 34, 6 apart (three rows of symbols).
    readonly property real gridWidth: EditorLayout.gridWidth(12)
    //! The narrowest the header editor is laid out: the preview, then the grid.
    readonly property real narrowestWidth: EditorLayout.narrowestHeaderWidth

    objectName: "HeaderEditor"
    implicitHeight: layout.implicitHeight

    HeaderEditorModel {
        id: header

        draftId: root.draftId
    }

    RowLayout {
        id: layout

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 20

        StorePreview {
            Layout.alignment: Qt.AlignTop
            name: header.shownName
            symbol: header.symbol
            tint: header.tint
            beta: header.beta
            targetTitle: header.targetTitle
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 12

            TextLine {
                id: nameField

                objectName: "nameField"
                Accessible.name: placeholderText
                Layout.fillWidth: true
                placeholderText: "名前"
                font.pixelSize: 24
                font.bold: true
                color: Look.text
                placeholderTextColor: Look.placeholderText
                leftPadding: 12; rightPadding: 12; topPadding: 8; bottomPadding: 8
                background: Rectangle { radius: 12; color: Qt.rgba(0.5, 0.5, 0.5, 0.09) }
                // Shows the stored name (its line breaks as spaces); a user's
                // edit writes it at once.
                stored: header.name
                onStoredEdited: value => header.name = value
            }

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                // A radio group: Tab stops at the chosen colour (or the
                // first), the arrows move along, Return or Space picks.
                Repeater {
                    id: swatches

                    model: Look.paletteNames
                    ChoiceCell {
                        id: swatch

                        required property string modelData
                        readonly property bool chosen: header.color === modelData
                        readonly property real focusRingRadius: 15

                        objectName: "swatch"
                        implicitWidth: 30
                        implicitHeight: 30
                        keys: swatchKeys
                        stop: index === header.colorStop
                        on: chosen
                        Accessible.name: SpokenNames.colour(modelData)
                        onClicked: header.color = swatch.modelData
                        Rectangle {
                            anchors.centerIn: parent
                            width: 24; height: 24; radius: 12
                            color: Look.palette(swatch.modelData)
                        }
                        // The ring of the chosen colour grows in and out.
                        Rectangle {
                            anchors.fill: parent
                            radius: 15
                            color: "transparent"
                            border.color: Look.text
                            border.width: swatch.chosen ? 2 : 0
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
                    checked: header.beta
                    onToggled: header.beta = checked
                }
            }

            FocusGrid { id: symbolKeys; cells: symbolCells; columns: 12 }
            // Its fixed columns, centred under the name and the colours.
            Grid {
                objectName: "symbolGrid"
                Layout.alignment: Qt.AlignHCenter
                columns: 12
                spacing: 6

                // Tab stops at the chosen symbol (or the first); the arrows
                // move within the grid, Return or Space picks.
                Repeater {
                    id: symbolCells

                    model: header.symbols
                    ChoiceCell {
                        id: cell

                        required property string modelData
                        readonly property bool chosen: header.symbol === modelData

                        objectName: "symbolCell"
                        width: EditorLayout.symbolCell; height: EditorLayout.symbolCell
                        keys: symbolKeys
                        stop: index === header.symbolStop
                        on: chosen
                        Accessible.name: SpokenNames.symbol(modelData)
                        onClicked: header.symbol = cell.modelData
                        background: Rectangle {
                            radius: 9
                            color: cell.chosen ? Qt.rgba(header.tint.r, header.tint.g, header.tint.b, 0.16) : Qt.rgba(0.5, 0.5, 0.5, 0.06)
                            // A pick (of the symbol, or of the colour that tints
                            // it) moves the highlight smoothly.
                            Behavior on color {
                                ColorAnimation { duration: Springs.standardDuration; easing: Springs.standard }
                            }
                        }
                        contentItem: Item {
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: cell.modelData
                                size: 18
                                color: cell.chosen ? header.tint : Look.secondaryText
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
