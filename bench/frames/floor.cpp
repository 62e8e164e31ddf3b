// The floor for the window's start-up and frames: the least a Qt Quick 3D
// program does to show a 1280 by 900 window with a turning, lit cube in a
// 3D view of 260 by 260 (the size the window's turning model is drawn at),
// on the same OpenGL set-up as the window. `xframes -- floor` times it beside
// the real window in the same run.

#include "views/visuals/rendersetup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char **argv)
{
    RenderSetup::useOpenGL();
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick3D
Window {
    width: 1280
    height: 900
    visible: true
    color: "#16151c"
    View3D {
        anchors.centerIn: parent
        width: 260
        height: 260
        environment: SceneEnvironment { backgroundMode: SceneEnvironment.Transparent }
        PerspectiveCamera { z: 300 }
        DirectionalLight { eulerRotation.x: -30 }
        Model {
            source: "#Cube"
            materials: PrincipledMaterial { baseColor: "#7fb6ff" }
            NumberAnimation on eulerRotation.y { from: 0; to: 360; duration: 16000; loops: Animation.Infinite }
        }
    }
}
)");
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
