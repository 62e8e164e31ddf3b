// A symbol and a short text of the try-out status row.
import QtQuick
import QtQuick.Layouts
import Orbel.Components

RowLayout {
    id: label

    property string symbol: ""
    property string text: ""

    spacing: 3

    SymbolIcon {
        color: Look.secondaryText
        size: 14
        symbol: label.symbol
    }
    Text {
        text: label.text
        font.pointSize: 11.5 * 0.75
        color: Look.secondaryText
    }
}
