pragma ComponentBehavior: Bound
import QtQuick
import Orbel.Components
import Orbel.Visuals
import Qt5Compat.GraphicalEffects

// A target's picture: the 3D model for the wearables (turning when live),
// the app's picture for the others.
Item {
    id: root

    property int target: 0
    property real size: 120
    property bool live: false
    //! Which parts it draws: the 3D model (a wearable's) and the picture
    //! (the others'); both unless told.
    property bool withModel: true
    property bool withPicture: true

    width: size
    height: size

    // A new model view whenever the model or its turning changes: a view
    // never changes the scene it was made with.
    Repeater {
        model: root.withModel && TargetInfo.hasModel(root.target) ? [TargetInfo.raw(root.target) + (root.live ? "~" : "")] : []

        delegate: ModelView {
            required property string modelData

            width: root.size
            height: root.size
            name: modelData.replace("~", "")
            spin: modelData.endsWith("~")
        }
    }

    Item {
        id: picture
        visible: root.withPicture && !TargetInfo.hasModel(root.target)
        anchors.fill: parent
        anchors.margins: root.size * 0.12
        layer.enabled: visible
        layer.effect: DropShadow {
            color: Qt.alpha(TargetInfo.glow(root.target), 0.45)
            radius: root.size * 0.12
            samples: Math.min(32, Math.ceil(root.size * 0.24) + 1)
            horizontalOffset: 0
            verticalOffset: root.size * 0.06
        }

        ResImage {
            anchors.fill: parent
            name: picture.visible ? "target-" + TargetInfo.raw(root.target) : ""
            layer.enabled: true
            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    width: picture.width
                    height: picture.height
                    radius: root.size * 0.22
                }
            }
        }
    }
}
