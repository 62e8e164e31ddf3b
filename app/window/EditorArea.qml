pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Window
import Orbel.Editors
import Orbel.Visuals

// The selected draft's header editor and the editor of the current target,
// or the empty state. The editors are built afresh for each selected draft.
Item {
    id: root

    objectName: "editorArea"

    // One set of editors per shown draft: another draft builds them anew,
    // with fresh view state and scrolled to the top.
    Repeater {
        model: Store.shownId !== "" ? [Store.shownId] : []
        delegate: editors
    }
    ComponentSlot {
        anchors.fill: parent
        component: Store.shownId === "" ? emptyState : null
    }

    Component {
        id: editors

        ScrollView {
            id: scroll

            required property string modelData
            readonly property string draftId: modelData

            objectName: "editorScroll"
            width: root.width
            height: root.height
            contentWidth: availableWidth
            // The style's own bar, with a name for a screen reader.
            ScrollBar.vertical: ScrollBar {
                parent: scroll
                x: scroll.mirrored ? 0 : scroll.width - width
                y: scroll.topPadding
                height: scroll.availableHeight
                active: scroll.ScrollBar.horizontal.active
                Accessible.name: "編集欄の縦スクロール"
            }
            ScrollBar.horizontal: ScrollBar {
                parent: scroll
                x: scroll.leftPadding
                y: scroll.height - height
                width: scroll.availableWidth
                active: scroll.ScrollBar.vertical.active
                Accessible.name: "編集欄の横スクロール"
            }

            ColumnLayout {
                id: stack

                // The room the rules editor asks for beside the header editor, when the header still fits.
                readonly property real aside: Store.editor === Store.Rules
                                              && width - EditorLayout.asideWidth >= EditorLayout.narrowestHeaderWidth
                                              ? EditorLayout.asideWidth : 0

                width: scroll.availableWidth - 48
                x: 24
                y: 24
                spacing: 18

                HeaderEditor {
                    id: header
                    Layout.fillWidth: true
                    Layout.rightMargin: stack.aside
                    draftId: scroll.draftId
                }
                // The editor of the current target (not the draft's own field).
                ComponentSlot {
                    id: editor
                    Layout.fillWidth: true
                    component: Store.editor === Store.Rules ? rules
                               : Store.editor === Store.Plugin ? plugin : extension
                }
                Item { Layout.preferredHeight: 110 }
            }

            Component {
                id: rules
                RulesEditor {
                    draftId: scroll.draftId
                    rise: stack.aside > 0 ? header.height + stack.spacing : 0
                }
            }
            Component { id: plugin; ZuntEditor { draftId: scroll.draftId } }
            Component { id: extension; ExtensionEditor { draftId: scroll.draftId } }
        }
    }

    Component {
        id: emptyState

        ColumnLayout {
            objectName: "emptyState"
            spacing: 16

            Item { Layout.fillHeight: true }
            // The current target's picture, still.
            TargetArt {
                objectName: "targetArt"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 120
                Layout.preferredHeight: 120
                target: Store.target
                size: 120
                live: false
                opacity: 0.9
            }
            NewMenu {
                Layout.alignment: Qt.AlignHCenter
                big: true
            }
            Item { Layout.fillHeight: true }
        }
    }
}
