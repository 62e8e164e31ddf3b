// Test entry for the 3D views: a GUI application on OpenGL through Qt's
// render hardware interface, as the window uses. Run it under Xvfb with
// QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=rhi: nothing is shown.

#include "views/visuals/rendersetup.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(OrbelVisualsPlugin)
// The carousel's chevrons are the shared glass buttons; its swipe catcher is shared too.
Q_IMPORT_QML_PLUGIN(OrbelComponentsPlugin)

int main(int argc, char **argv)
{
    RenderSetup::useOpenGL();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
