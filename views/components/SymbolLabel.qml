// A symbol followed by a title, the content of a titled button ("決まりを足す"
// with its "plus"); the title is left out when it is empty.
import QtQuick
import QtQuick.Layouts
import Orbel.Components

RowLayout {
    id: label

    property string symbol: ""
    property string text: ""
    property font font
    property color color: palette.buttonText
    property real symbolSize: 16

    spacing: 5

    SymbolIcon {
        symbol: label.symbol
        size: label.symbolSize
        color: label.color
    }
    Text {
        visible: label.text !== ""
        text: label.text
        font: label.font
        color: label.color
    }
}
