#include "app/window/windowstart.h"

#include "app/appidentity.h"
#include "app/dialogpanels.h"
#include "app/qttexts.h"
#include "app/visuals/rendersetup.h"
#include "app/window/modaldialogs.h"
#include "app/window/windowlook.h"
#include "store/composer.h"
#include "views/components/colorschemeportal.h"
#include "views/components/look.h"
#include "views/components/storeaccess.h"

#include <QDBusConnection>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

#include <memory>
#include <utility>

namespace WindowStart {

void applyLook(QGuiApplication &app)
{
    // Qt's controls in their plain style; each window gives them the
    // palette of its look (WindowLook). The glassy look of the window's own
    // views sits on top of it.
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(13);
    app.setFont(font);
    // The window speaks Japanese: so do Qt's own dialogs and buttons.
    QtTexts::useJapanese(app);
}

Look &desktopLook()
{
    static Look *look = nullptr;
    if (!look) {
        // Both live as long as the application, which ends the bus connection.
        look = new Look(qApp);
        auto *portal = new ColorSchemePortal(QDBusConnection::sessionBus(), look);
        QObject::connect(portal, &ColorSchemePortal::schemeChanged, look, &Look::setScheme);
        portal->start();
    }
    return *look;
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
    Look &look = desktopLook();
    Look::use(&look);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Orbel/Window/MainWindow.qml")));
    const auto roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window)
        return false;
    // Before the window's first frame, which comes from the event loop.
    WindowLook::follow(*window, look);
    return true;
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
