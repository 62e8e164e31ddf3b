// A label followed by a decrement and an increment button; each press
// reports a step of ±1, which the editor keeps within low..high. The buttons
// are named after the stepper: <objectName>Down and <objectName>Up.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

RowLayout {
    id: stepper

    property string text: ""
    property int value: 0
    property int low: 0
    property int high: 0

    signal stepped(int delta)

    spacing: 4

    Label {
        text: stepper.text
        font.pixelSize: 13
        Layout.fillWidth: true
    }
    RoundButton {
        objectName: stepper.objectName + "Down"
        text: "−"
        implicitWidth: 22
        implicitHeight: 22
        enabled: stepper.value > stepper.low
        onClicked: stepper.stepped(-1)
    }
    RoundButton {
        objectName: stepper.objectName + "Up"
        text: "+"
        implicitWidth: 22
        implicitHeight: 22
        enabled: stepper.value < stepper.high
        onClicked: stepper.stepped(1)
    }
}
