pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Orbel.Components

// A row that a sideways two-finger swipe slides aside: the first swipe arms
// the red delete area behind it, a second one removes the row. The content
// goes inside (it fills the row and moves with the swipe); removeStarted
// tells the owner, who deletes the row's item after the slide-out
// (PendingDeletes). The rules are SwipeToDeleteModel's; this file lays out
// and animates. Once the item is gone the owner sets `leaving`: a list may
// keep the row a while to fade it out, and a row swiped away stays out.
Item {
    id: root

    default property alias content: holder.data
    property alias rest: swipe.rest
    readonly property alias armed: swipe.armed
    readonly property bool revealed: swipe.reveals(holder.x)
    property bool leaving: false
    // The row's own reset after the slide-out comes when the row is normally
    // gone; one that is fading out keeps its last look.
    property bool slidOut: false

    onLeavingChanged: if (leaving && swipe.removing) slidOut = true

    signal removeStarted()

    clip: true
    // The rounded clip costs a layer: only while the row is moved aside.
    layer.enabled: revealed
    layer.effect: OpacityMask {
        maskSource: Rectangle {
            width: root.width
            height: root.height
            radius: 10
        }
    }

    SwipeToDeleteModel {
        id: swipe
        onRemoveStarted: root.removeStarted()
    }

    RowSwipe {
        anchors.fill: parent
        visible: !root.leaving
        onMoved: (delta, phase) => swipe.follow(delta, phase)
    }

    Item {
        objectName: "deleteArea"
        anchors.fill: parent
        opacity: root.revealed ? 1 : 0

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Look.destructive
            opacity: swipe.armed ? 1 : 0.7
            Behavior on opacity {
                SpringAnimation { spring: swipe.armedLookSpring; damping: swipe.armedLookDamping; epsilon: 0.005 }
            }
        }
        SymbolIcon {
            anchors.left: parent.left
            anchors.leftMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            symbol: "trash"
            size: 14
            font.weight: Font.DemiBold
            scale: swipe.armed ? 1.18 : 0.9
            Behavior on scale {
                SpringAnimation { spring: swipe.armedLookSpring; damping: swipe.armedLookDamping; epsilon: 0.005 }
            }
        }
    }

    Item {
        id: holder

        width: root.width
        height: root.height
        x: swipe.offset
        // A drag follows the fingers at once; arming, snapping back and
        // disarming spring (SpringAnimation's numbers come from the model).
        Behavior on x {
            enabled: swipe.springing
            SpringAnimation { spring: swipe.spring; damping: swipe.damping; epsilon: 0.25 }
        }

        Rectangle {
            anchors.fill: parent
            color: Look.window
            visible: root.revealed
        }
    }

    states: State {
        name: "removing"
        when: swipe.removing || root.slidOut
        PropertyChanges { target: holder; x: swipe.slideOutDistance }
    }
    transitions: Transition {
        to: "removing"
        NumberAnimation {
            property: "x"
            duration: swipe.slideOutMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 1, 1, 1, 1]
        }
    }
}
