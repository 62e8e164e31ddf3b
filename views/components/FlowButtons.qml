// A wrapping grid of bordered buttons: as many columns of at least 110 as
// fit, 6 apart, rows centred. `items` holds {title, action} pairs.
import QtQuick
import QtQuick.Controls

Item {
    id: flow

    property var items: []
    //! The objectName of button i is this prefix followed by i.
    property string buttonName: "flowButton"

    readonly property int columns: Math.max(1, Math.floor((width + 6) / (110 + 6)))
    readonly property real columnWidth: (width - 6 * (columns - 1)) / columns

    implicitHeight: grid.implicitHeight

    Grid {
        id: grid
        anchors.horizontalCenter: parent.horizontalCenter
        columns: flow.columns
        spacing: 6
        Repeater {
            model: flow.items
            delegate: Button {
                required property var modelData
                required property int index
                objectName: flow.buttonName + index
                width: flow.columnWidth
                implicitHeight: 28
                text: modelData.title
                onClicked: modelData.action()
            }
        }
    }
}
