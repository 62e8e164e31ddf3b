import QtQuick
import Orbel.Visuals
import QtQuick3D

// A wearable's 3D model on a clear background. The view keeps the scene it
// was made with: another name or turning flag needs a new view. The 3D view
// is made once the window has drawn its first frame (so that frame comes
// sooner), and a turning model turns only while it is on screen.
Item {
    id: root

    required property string name
    required property bool spin
    //! A scene made by balsam (ModelScenes): a Node whose camera is its "cam",
    //! which no type file describes, hence untyped.
    property var scene: null

    function tellShown() { ModelScenes.show(scene, root, spin && presence.shown); }

    onSceneChanged: tellShown()

    OnScreen {
        id: presence
        anchors.fill: parent
        onWindowDrawnChanged: root.scene = ModelScenes.scene(root.name, root.spin, root)
        onShownChanged: root.tellShown()
    }

    Loader {
        anchors.fill: parent
        active: root.scene !== null
        // The scene reaches the view from here: the view is made apart
        // from this item's scope.
        onLoaded: {
            item.importScene = root.scene;
            item.camera = root.scene.cam;
        }
        sourceComponent: View3D {
            environment: SceneEnvironment {
                backgroundMode: SceneEnvironment.Transparent
                // Drawn at twice the size each way and scaled down (4 samples
                // a pixel): with a software renderer this costs the turning
                // model's frames far less than 4x multisampling does.
                antialiasingMode: SceneEnvironment.SSAA
                antialiasingQuality: SceneEnvironment.High
                lightProbe: Texture {
                    source: "qrc:/orbel/sky/sky.ktx"
                }
                probeExposure: 1.4
            }
        }
    }
}
