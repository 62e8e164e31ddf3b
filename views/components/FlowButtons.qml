pragma ComponentBehavior: Bound
// A wrapping grid of bordered buttons: as many columns of at least 110 as
// fit, 6 apart, rows centred. `items` holds one {title} per button; a click
// on button i reports picked(i). A title too long for its button takes two
// lines (every button then does, so the rows stay even), and its tooltip
// shows it whole.
import QtQuick
import QtQuick.Controls

Item {
    id: flow

    property var items: []
    //! The objectName of button i is this prefix followed by i.
    property string buttonName: "flowButton"

    readonly property int columns: Math.max(1, Math.floor((width + 6) / (110 + 6)))
    readonly property real columnWidth: (width - 6 * (columns - 1)) / columns
    readonly property real titleWidth: columnWidth - 2 * 8
    readonly property bool twoLines: {
        for (let i = 0; i < items.length; ++i)
            if (titles.advanceWidth(items[i].title) > titleWidth)
                return true;
        return false;
    }

    readonly property real buttonHeight: twoLines ? 2 * titles.height + 12 : 28

    signal picked(int index)

    // Worked out from the rows, not read from the grid, which lays itself out
    // later than the layout around it reads its size: that layout then placed
    // what follows over the last rows of two-line buttons.
    implicitHeight: {
        const rows = Math.ceil(items.length / columns);
        return rows > 0 ? rows * buttonHeight + (rows - 1) * grid.spacing : 0;
    }

    FontMetrics {
        id: titles
        font.pixelSize: 13
    }

    Grid {
        id: grid
        anchors.horizontalCenter: parent.horizontalCenter
        columns: flow.columns
        spacing: 6
        Repeater {
            model: flow.items
            delegate: Button {
                id: button

                required property var modelData
                required property int index

                objectName: flow.buttonName + index
                width: flow.columnWidth
                implicitHeight: flow.buttonHeight
                horizontalPadding: 8
                text: modelData.title
                font: titles.font
                ToolTip.visible: hovered && (contentItem as Text).truncated
                ToolTip.text: text
                ToolTip.delay: 600
                onClicked: flow.picked(index)

                contentItem: Text {
                    text: button.text
                    textFormat: Text.PlainText
                    font: button.font
                    color: button.palette.buttonText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
