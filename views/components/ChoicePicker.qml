// A pop-up picker over entries {text, value}: shows the entry of `value`
// (nothing when the stored value has no entry) and reports the user's pick.
import QtQuick

PickerBox {
    id: picker

    property int value: 0
    property string label: ""

    signal picked(int value)

    // The index of `value` among `entries`: the arguments tie the binding to
    // the entries as well as to the value (new entries of the same count,
    // such as renamed schedules, reset the box's own index to 0).
    function indexFor(entries, entryCount, v) { return entryCount >= 0 ? indexOfValue(v) : -1 }

    textRole: "text"
    valueRole: "value"
    currentIndex: indexFor(model, count, value)
    displayText: currentIndex >= 0 ? currentText : ""
    font.pixelSize: 13
    implicitHeight: 26
    Accessible.name: label

    onActivated: index => {
        picker.picked(picker.valueAt(index));
        // The pick set currentIndex by hand: follow the stored value again.
        picker.currentIndex = Qt.binding(() => picker.indexFor(picker.model, picker.count, picker.value));
    }
}
