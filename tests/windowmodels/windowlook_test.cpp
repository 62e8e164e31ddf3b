// Qt's own controls in the window's look: a window's controls take the palette of its look, and take the other one when the look changes.

#include "app/window/windowlook.h"
#include "views/components/look.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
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

// The window a QML text makes (the test fails when it does not make one).
std::unique_ptr<QObject> windowOf(QQmlEngine &engine, const char *qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> made(component.create());
    EXPECT_TRUE(qobject_cast<QQuickWindow *>(made.get())) << component.errorString().toStdString();
    return qobject_cast<QQuickWindow *>(made.get()) ? std::move(made) : nullptr;
}

} // namespace

TEST(WindowLook, ControlsFollowTheLook)
{
    QQmlEngine engine;
    const std::unique_ptr<QObject> made = windowOf(engine, "import QtQuick\nimport QtQuick.Controls\n"
                                                           "Window {\n"
                                                           "  property alias button: button\n"
                                                           "  Button { id: button; text: \"a\" }\n"
                                                           "}\n");
    auto *window = qobject_cast<QQuickWindow *>(made.get());
    ASSERT_TRUE(window);
    QObject *button = window->property("button").value<QObject *>();

    Look look(nullptr);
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

// A popup made outside the window (a delegate's menu, made before its row
// is placed) takes no palette from the window in Qt 6.4; it draws in the
// look all the same once it opens, also when the look changes while it is
// open, whether its row was made before the window followed the look or
// after (when the window had no popup yet).
TEST(WindowLook, PopupsMadeInDelegatesOpenInTheLook)
{
    for (const bool rowFirst : {true, false}) {
        SCOPED_TRACE(rowFirst ? "row made first" : "row made later");
        QQmlEngine engine;
        const std::unique_ptr<QObject> made = windowOf(engine, "import QtQuick\nimport QtQuick.Controls\n"
                                                               "ApplicationWindow {\n"
                                                               "  property alias rows: rows.model\n"
                                                               "  Repeater { id: rows; objectName: \"rows\"\n"
                                                               "    Item { property alias menu: menu\n"
                                                               "      Menu { id: menu; MenuItem { text: \"a\" } } } }\n"
                                                               "}\n");
        auto *window = qobject_cast<QQuickWindow *>(made.get());
        ASSERT_TRUE(window);
        Look look(nullptr);
        if (rowFirst)
            window->setProperty("rows", 1);
        WindowLook::follow(*window, look);
        look.setScheme(ColorScheme::Dark);
        window->setProperty("rows", 1);

        QObject *rows = window->findChild<QObject *>(QStringLiteral("rows"));
        ASSERT_TRUE(rows);
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(rows, "itemAt", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
        ASSERT_TRUE(row);
        QObject *menu = row->property("menu").value<QObject *>();
        ASSERT_TRUE(menu);
        QMetaObject::invokeMethod(menu, "open");
        const QPalette &dark = lookRoles(ColorScheme::Dark).controls;
        EXPECT_EQ(colourOf(menu, "", "base"), dark.color(QPalette::Base));
        EXPECT_EQ(colourOf(menu, "", "text"), dark.color(QPalette::Text));
        EXPECT_EQ(colourOf(menu, "disabled", "text"), dark.color(QPalette::Disabled, QPalette::Text));

        look.setScheme(ColorScheme::Light);
        EXPECT_EQ(colourOf(menu, "", "base"), lookRoles(ColorScheme::Light).controls.color(QPalette::Base));
        QMetaObject::invokeMethod(menu, "close");
    }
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
