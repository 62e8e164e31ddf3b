#include "app/window/windowstart.h"

#include "app/appidentity.h"
#include "app/dialogpanels.h"
#include "app/visuals/rendersetup.h"
#include "app/window/modaldialogs.h"
#include "app/window/windowlook.h"
#include "store/composer.h"
#include "views/components/storeaccess.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTranslator>
#include <QUrl>

#include <memory>
#include <utility>

namespace WindowStart {

void applyLook(QGuiApplication &app)
{
    // Qt's controls in their plain style, in the window's dark palette (the
    // controls read it from the resources themselves; Qt's widget dialogs
    // take it as the application's). The glassy look of the window's own
    // views sits on top of it.
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QGuiApplication::setPalette(WindowLook::palette());
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(13);
    app.setFont(font);
    // The window speaks Japanese: so do Qt's own dialogs and buttons.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void prepare(QGuiApplication &app)
{
    static bool prepared = false;
    if (std::exchange(prepared, true))
        return;
    AppIdentity::declare();
    RenderSetup::useOpenGL(RenderSetup::Drawing::FallBack);
    applyLook(app);
}

bool load(QQmlApplicationEngine &engine, Composer &composer)
{
    StoreAccess::use(&composer);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Orbel/Window/MainWindow.qml")));
    return !engine.rootObjects().isEmpty();
}

BusStart::WindowOpener opener(Composer &store)
{
    auto engine = std::make_shared<std::unique_ptr<QQmlApplicationEngine>>();
    return [engine, &store](Shortcuts::ShortcutsHost &host) {
        if (!*engine) {
            prepare(*qGuiApp);
            store.platform.panels = std::make_unique<DialogPanels>();
            host.service().setModalCheck(ModalDialogs::open);
            *engine = std::make_unique<QQmlApplicationEngine>();
            if (!load(**engine, store))
                return false;
        }
        const auto roots = (*engine)->rootObjects();
        auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
        if (!window)
            return false;
        window->show();
        window->raise();
        window->requestActivate();
        return true;
    };
}

} // namespace WindowStart
