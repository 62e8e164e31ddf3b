import QtQuick
import QtQuick3D

// The hidden first importer of a shared model scene (see ModelScenes).
View3D {
    property Node scene: null

    width: 1
    height: 1
    visible: false
    importScene: scene
}
