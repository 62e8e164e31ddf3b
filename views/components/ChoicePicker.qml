// A pop-up picker over entries {text, value}: shows the entry of `value`
// (nothing when the stored value has no entry) and reports the user's pick.
import QtQuick
import QtQuick.Controls

ComboBox {
    id: picker

    property int value: 0
    property string label: ""

    signal picked(int value)

    textRole: "text"
    valueRole: "value"
    // `count` ties the index to the entries as well as to the value.
    currentIndex: count >= 0 ? indexOfValue(value) : -1
    displayText: currentIndex >= 0 ? currentText : ""
    font.pixelSize: 13
    implicitHeight: 26
    Accessible.name: label

    onActivated: index => {
        picker.picked(picker.valueAt(index));
        // The pick set currentIndex by hand: follow the stored value again.
        picker.currentIndex = Qt.binding(() => picker.count >= 0 ? picker.indexOfValue(picker.value) : -1);
    }
}
