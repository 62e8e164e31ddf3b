import QtQuick
import Orbel.Visuals
import QtQuick3D

// A wearable's 3D model on a clear background. The view keeps the scene it
// was made with: another name or turning flag needs a new view.
Item {
    id: root

    required property string name
    required property bool spin
    //! A scene made by balsam (ModelScenes): a Node whose camera is its "cam",
    //! which no type file describes, hence untyped.
    property var scene: null

    Component.onCompleted: scene = ModelScenes.scene(name, spin, root)

    View3D {
        anchors.fill: parent
        visible: root.scene !== null
        importScene: root.scene
        camera: root.scene ? root.scene.cam : null
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Transparent
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.High // 4 samples
            lightProbe: Texture {
                source: "qrc:/orbel/sky/sky.ktx"
            }
            probeExposure: 1.4
        }
    }
}
