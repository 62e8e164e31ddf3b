// A label followed by a decrement and an increment button; each press
// reports a step of ±1, which the editor keeps within low..high. The buttons
// are named after the stepper: <objectName>Down and <objectName>Up, and a
// screen reader hears them by what they change (`subject`: "電池を減らす").
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

RowLayout {
    id: stepper

    property string text: ""
    property int value: 0
    property int low: 0
    property int high: 0
    //! What the value is, in the buttons' spoken names ("電池").
    property string subject: ""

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
        Accessible.name: stepper.subject + "を減らす"
        Accessible.description: stepper.text
        implicitWidth: 22
        implicitHeight: 22
        enabled: stepper.value > stepper.low
        onClicked: stepper.stepped(-1)
    }
    RoundButton {
        objectName: stepper.objectName + "Up"
        text: "+"
        Accessible.name: stepper.subject + "を増やす"
        Accessible.description: stepper.text
        implicitWidth: 22
        implicitHeight: 22
        enabled: stepper.value < stepper.high
        onClicked: stepper.stepped(1)
    }
}
