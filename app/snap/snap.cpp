#include "app/snap/snap.h"

#include "app/snap/offscreenwindow.h"
#include "app/snap/snapscreens.h"
#include "app/snap/throwawayhome.h"
#include "views/visuals/rendersetup.h"
#include "app/window/windowlook.h"
#include "app/window/windowstart.h"
#include "store/composer.h"
#include "views/components/look.h"
#include "views/components/storeaccess.h"
#include "views/tryout/trypanelmodel.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

namespace Snap {
namespace {

constexpr QSize kScreenSize{1280, 900};
constexpr QSize kModelSize{600, 480};
constexpr std::chrono::milliseconds kOnShow{1200};

//! Progress and self-check lines: the mode's only output, on standard error.
void dbg(const std::string &text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

// Qt's own messages (shader, font and plugin notes) are not the mode's output.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

void wait(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

QQuickItem *create(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    QObject *made = component.create();
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item)
        delete made;
    return item;
}

QQuickItem *modelPicture(QQmlEngine &engine, const char *name)
{
    return create(engine, QByteArray("import QtQuick\nimport Orbel.Visuals\n"
                                     "Rectangle { color: \"white\"\n"
                                     "  ModelView { anchors.fill: parent; name: \"") +
                              name + "\"; spin: false }\n}\n");
}

QQuickItem *rootView(QQmlEngine &engine)
{
    return create(engine, "import QtQuick\nimport Orbel.Window\nRootView {}\n");
}

bool write(const QImage &image, const QString &path)
{
    return !image.isNull() && image.save(path, "PNG");
}

} // namespace

QString absoluteFolder(const std::string &folder)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(folder)));
}

QString picturePath(const QString &folder, const std::string &name)
{
    return QDir(folder).filePath(QString::fromStdString(name) + QStringLiteral(".png"));
}

int run(int argc, char **argv, const std::string &folder, const std::function<Composer &()> &makeStore)
{
    qInstallMessageHandler(dropMessage);
    ThrowawayHome home;
    RenderSetup::useOpenGL();
    QGuiApplication app(argc, argv);
    // The pictures show the window as its user sees it, in the light look
    // whatever the desktop's.
    WindowStart::applyLook(app);
    Look light(nullptr);
    Look::use(&light);

    const QString out = absoluteFolder(folder);
    QDir().mkpath(out); // a failure shows as pictures that cannot be written
    Composer &store = makeStore();
    store.setPersist(false);
    store.setDrafts({});
    StoreAccess::use(&store);

    std::vector<QString> unwritten;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    OffscreenWindow window(kScreenSize);
    if (window.window())
        WindowLook::dress(*window.window(), light.roles().controls);

    for (const char *name : SnapScreens::kModels) {
        const QString path = picturePath(out, std::string("3d-") + name);
        QQuickItem *picture = window.ready() ? modelPicture(engine, name) : nullptr;
        window.setContent(picture, kModelSize);
        // The 3D view is made after the window's first frame; a still model
        // is whole from its own first frame, and the next one comes after
        // the events that frame caused.
        window.capture();
        window.capture();
        QCoreApplication::processEvents();
        if (!picture || !write(window.capture().copy(QRect(QPoint(0, 0), kModelSize)), path))
            unwritten.push_back(path);
    }
    window.setContent(nullptr);

    // Every try-out panel on the screens fires this device event shortly
    // after its device starts.
    TryPanelModel::setStartEvent(static_cast<std::uint8_t>(SnapScreens::kTryEvent));

    for (const std::string &line : SnapScreens::selfCheckLines())
        dbg(line);

    for (const SnapScreens::Screen &screen : SnapScreens::screens()) {
        SnapScreens::show(store, screen);
        const QString path = picturePath(out, screen.file);
        QQuickItem *view = window.ready() ? rootView(engine) : nullptr;
        window.setContent(view);
        // A screen is on show from its first frame, which can take seconds
        // (it makes the shaders, models and effects it draws): the wait
        // starts after it, so the animations it shows have all run.
        window.prepareFrame();
        window.drawFrame();
        wait(kOnShow);
        if (!view || !write(window.capture(), path))
            unwritten.push_back(path);
        window.setContent(nullptr);
        dbg("snap: " + screen.file);
    }

    for (const QString &path : unwritten)
        dbg("snap: 書けません: " + path.toStdString());
    dbg("snap: " + out.toStdString());
    return unwritten.empty() ? 0 : 1;
}

} // namespace Snap
