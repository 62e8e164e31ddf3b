// Entry of the window tests: one application for the run, prepared as the
// window mode prepares it, with the QML modules' plugins imported.

#include "app/qmlmodules.h"
#include "app/window/windowstart.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    WindowStart::prepare(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
