import QtQuick
import Orbel.Components

// One symbol name drawn through the glyph table (unknown names draw the fallback glyph).
Text {
    property string symbol: ""
    property real size: 16

    font.family: Symbols.family
    font.pixelSize: size
    text: Symbols.glyph(symbol)
    color: Look.text
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
