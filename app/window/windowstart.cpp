#include "app/window/windowstart.h"

#include "store/composer.h"
#include "views/components/storeaccess.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTranslator>
#include <QUrl>

namespace WindowStart {

void prepare(QGuiApplication &app)
{
    QCoreApplication::setApplicationName(QStringLiteral("Orbel Composer"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orbel-composer"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(13);
    app.setFont(font);
    // The window speaks Japanese: so do Qt's own dialogs and buttons.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

bool load(QQmlApplicationEngine &engine, Composer &composer)
{
    StoreAccess::use(&composer);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Orbel/Window/MainWindow.qml")));
    return !engine.rootObjects().isEmpty();
}

int run(QGuiApplication &app)
{
    prepare(app);
    QQmlApplicationEngine engine;
    if (!load(engine, Composer::shared()))
        return 1;
    return QGuiApplication::exec();
}

} // namespace WindowStart
