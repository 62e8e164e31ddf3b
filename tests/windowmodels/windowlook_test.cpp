// Qt's own controls in the window's look: a window's controls take the palette of its look, and take the other one when the look changes.

#include "app/window/windowlook.h"
#include "views/components/look.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

QColor colourOf(QObject *control, const char *group, const char *role)
{
    QObject *palette = control->property("palette").value<QObject *>();
    if (palette && *group)
        palette = palette->property(group).value<QObject *>();
    return palette ? palette->property(role).value<QColor>() : QColor();
}

} // namespace

TEST(WindowLook, ControlsFollowTheLook)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "Window {\n"
                      "  property alias button: button\n"
                      "  Button { id: button; text: \"a\" }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> made(component.create());
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto *window = qobject_cast<QQuickWindow *>(made.get());
    ASSERT_TRUE(window);
    QObject *button = window->property("button").value<QObject *>();

    Look look;
    look.setScheme(ColorScheme::Dark);
    WindowLook::follow(*window, look);
    const QPalette &dark = lookRoles(ColorScheme::Dark).controls;
    EXPECT_EQ(colourOf(button, "", "button"), dark.color(QPalette::Button));
    EXPECT_EQ(colourOf(button, "", "buttonText"), dark.color(QPalette::ButtonText));
    EXPECT_EQ(colourOf(button, "disabled", "buttonText"), dark.color(QPalette::Disabled, QPalette::ButtonText));
    EXPECT_EQ(colourOf(button, "inactive", "window"), dark.color(QPalette::Inactive, QPalette::Window));
    // Qt's widget dialogs and the views that read the system palette.
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Base), dark.color(QPalette::Base));

    look.setScheme(ColorScheme::Light);
    const QPalette &light = lookRoles(ColorScheme::Light).controls;
    EXPECT_EQ(colourOf(button, "", "button"), light.color(QPalette::Button));
    EXPECT_EQ(colourOf(button, "disabled", "text"), light.color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Base), light.color(QPalette::Base));
}

TEST(WindowLook, TheWindowsPicturesAreInTheResources)
{
    // The names the header, the action bar and the target art ask for; a
    // missing one would show the fallback symbol.
    for (const char *name : {"composer", "loading", "done", "target-pomo", "target-zunt", "target-tov", "target-glm",
                             "target-snv"}) {
        const QImage picture(QStringLiteral(":/orbel/images/%1.png").arg(QLatin1String(name)));
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.size(), QSize(256, 256)) << name;
    }
}
