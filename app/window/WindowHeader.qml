import QtQuick
import QtQuick.Layouts
import Orbel.Components

// The window's header: the logo and the title, leading padding 86 (room for
// the window buttons). Its height holds its top margin.
Item {
    implicitHeight: row.y + row.implicitHeight

    RowLayout {
        id: row

        x: 86
        y: 12
        width: parent.width - x - 20
        spacing: 10

        ResImage {
            objectName: "logo"
            name: "composer"
            Layout.preferredHeight: 40
            Layout.preferredWidth: implicitHeight > 0 ? 40 * implicitWidth / implicitHeight : 40
        }
        Text {
            objectName: "title"
            text: "Orbel Composer"
            font.pixelSize: 26
            font.bold: true
            color: Look.text
        }
        Item { Layout.fillWidth: true }
    }
}
