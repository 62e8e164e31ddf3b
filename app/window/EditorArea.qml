import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Editors

// The selected draft's header editor and the editor of the current target,
// or the empty state. The editors are built afresh for each selected draft.
Item {
    id: root

    objectName: "editorArea"

    Loader {
        anchors.fill: parent
        sourceComponent: Store.selectedId !== "" ? editors : emptyState
    }

    Component {
        id: editors

        ScrollView {
            id: scroll

            objectName: "editorScroll"
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth - 48
                x: 24
                y: 24
                spacing: 18

                HeaderEditor {
                    Layout.fillWidth: true
                    draftId: Store.selectedId
                }
                Loader {
                    Layout.fillWidth: true
                    sourceComponent: Store.target <= 3 ? rules : Store.target === 4 ? zunt : extension
                }
                Item { Layout.preferredHeight: 110 }
            }
        }
    }

    Component { id: rules; RulesEditor { draftId: Store.selectedId } }
    Component { id: zunt; ZuntEditor { draftId: Store.selectedId } }
    Component { id: extension; ExtensionEditor { draftId: Store.selectedId } }

    Component {
        id: emptyState

        ColumnLayout {
            objectName: "emptyState"
            spacing: 16

            Item { Layout.fillHeight: true }
            // PLACEHOLDER: the target art of the current target (120, still,
            // opacity 0.9). The carousel work replaces this Item with its TargetArt.
            Item {
                objectName: "targetArtPlace"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 120
                Layout.preferredHeight: 120
                opacity: 0.9
            }
            Item { Layout.fillHeight: true }
        }
    }
}
