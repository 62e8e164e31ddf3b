import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Window
import Orbel.Visuals

// The window's content: header, the carousel band, the draft list beside the
// editor area, and the floating action bar over everything.
Item {
    id: root

    //! The floating bar, which the focused control is kept clear of.
    readonly property Item floatingBar: actionBar

    objectName: "rootView"

    RootModel { id: rules }
    Component.onCompleted: rules.shown()

    // In a window smaller than the content's least size the content scrolls
    // (by the wheel and the scroll bars); the action bar stays over it at the
    // window's bottom edge.
    Flickable {
        id: page

        objectName: "page"
        anchors.fill: parent
        contentWidth: Math.max(width, WindowSizes.content.width)
        contentHeight: Math.max(height, WindowSizes.content.height)
        interactive: contentWidth > width || contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        // The whole window but the carousel's turning model, drawn into one
        // picture and kept while nothing in it changes: a frame of the
        // turning model draws that picture and the model over it, not the
        // background, the band, the rows and the editors again.
        layer.enabled: true
        ScrollBar.vertical: ScrollBar {
            policy: page.contentHeight > page.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            Accessible.name: "ウインドウの縦スクロール"
        }
        ScrollBar.horizontal: ScrollBar {
            policy: page.contentWidth > page.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            Accessible.name: "ウインドウの横スクロール"
        }

        // Under the content, not scrolled with it.
        WindowBackground {
            parent: page
            z: -1
            anchors.fill: parent
        }

        ColumnLayout {
            width: page.contentWidth
            height: page.contentHeight
            spacing: 0

            WindowHeader { Layout.fillWidth: true }

            TargetCarousel {
                id: carousel

                objectName: "carousel"
                Layout.fillWidth: true
                Layout.preferredHeight: 330
                focus: true
                selected: Store.target
                onChosen: target => Store.target = target
                modelLayer: turning
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Look.separator
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                DraftList {
                    Layout.preferredWidth: 250
                    Layout.fillHeight: true
                }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    color: Look.separator
                }
                EditorArea {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }

    // Where the carousel draws its turning model, outside the picture: over
    // the carousel's place in the scrolled content.
    Item {
        id: turning

        x: page.contentItem.x + carousel.x
        y: page.contentItem.y + carousel.y
        width: carousel.width
        height: carousel.height
    }

    ActionBar {
        id: actionBar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 18
    }

    function flush() { rules.flush(); }
    //! Why the changes are not on disk (the empty text when they are).
    function unsaved(): string { return rules.unsaved(); }
}
