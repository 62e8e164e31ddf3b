import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

// The selected draft's name, symbol, colour, beta and version, with the store preview.
Item {
    id: root

    required property string draftId

    objectName: "HeaderEditor"
    implicitHeight: layout.implicitHeight

    HeaderEditorModel {
        id: model

        draftId: root.draftId
    }

    ColumnLayout {
        id: layout

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        TextField {
            objectName: "nameField"
            Layout.preferredWidth: 320
            text: model.name
            placeholderText: "名前"
            onTextEdited: model.name = text
        }
    }
}
