// A pop-up picker (a combo box) of the window. The style shows the chosen
// entry in a text field, which a screen reader meets as a focusable field
// without a name; a picker whose entries are only picked shows it as text
// (which a screen reader reads as the picker's value).
import QtQuick
import QtQuick.Controls

ComboBox {
    id: box

    contentItem: Text {
        leftPadding: 4 - box.padding
        rightPadding: 4 - box.padding
        topPadding: 4
        bottomPadding: 4
        text: box.displayText
        textFormat: Text.PlainText
        font: box.font
        color: box.palette.buttonText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
