// A symbol and a short text of the try-out status row.
import QtQuick
import QtQuick.Layouts
import Orbel.Components

RowLayout {
    id: label

    property string symbol: ""
    property string text: ""

    spacing: 3

    Symbol {
        name: label.symbol
    }
    Text {
        text: label.text
        font.pixelSize: 11.5
        color: palette.placeholderText
    }
}
