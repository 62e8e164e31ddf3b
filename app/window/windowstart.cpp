#include "app/window/windowstart.h"

#include "app/start/appidentity.h"
#include "app/start/dialogpanels.h"
#include "app/start/qttexts.h"
#include "views/visuals/framepacer.h"
#include "views/visuals/rendersetup.h"
#include "app/window/modaldialogs.h"
#include "app/window/typingpause.h"
#include "app/window/windowlook.h"
#include "store/composer.h"
#include "views/components/colorschemeportal.h"
#include "views/components/look.h"
#include "views/components/storeaccess.h"
#include "views/tryout/simlink.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>
#include <functional>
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

namespace {

// Runs `step` on the window's thread once `window` emits `signal` (from the
// renderer's thread under a threaded renderer), and only once.
template <typename Signal> void onceOn(QQuickWindow &window, Signal signal, std::function<void()> step)
{
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(
        &window, signal, &window,
        [once, step = std::move(step), done = false]() mutable {
            // A second frame's report may be on its way before this one is heard.
            QObject::disconnect(*once);
            if (!std::exchange(done, true))
                step();
        },
        Qt::QueuedConnection);
}

// Runs `step` once the window's next frame is in its renderer's hands: a
// threaded renderer draws that frame while the window's thread goes on.
void afterFirstFrame(QQuickWindow &window, std::function<void()> step)
{
    onceOn(window, &QQuickWindow::afterSynchronizing, std::move(step));
}

// Runs `step` once the window's next frame is on the screen: the frame that
// takes in what was made before this call (the swap of a frame taken in
// before then is already on its way, and not heard here).
void afterFrameShown(QQuickWindow &window, std::function<void()> step)
{
    afterFirstFrame(window, [&window, step = std::move(step)]() mutable {
        onceOn(window, &QQuickWindow::frameSwapped, std::move(step));
    });
}

// Runs `step` once `component` has loaded, or failed to.
void whenLoaded(QQmlComponent &component, std::function<void()> step)
{
    if (!component.isLoading()) {
        step();
        return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&component, &QQmlComponent::statusChanged, &component,
                             [once, step = std::move(step)](QQmlComponent::Status status) {
                                 if (status == QQmlComponent::Loading)
                                     return;
                                 QObject::disconnect(*once);
                                 step();
                             });
}

// Makes the window's content from `content` over the store: false when its
// views did not load (the window's content loader tells why).
bool showContent(QQuickWindow &window, QQmlComponent &content, Composer &composer)
{
    StoreAccess::use(&composer);
    QVariant shown;
    return QMetaObject::invokeMethod(&window, "showContent", Q_RETURN_ARG(QVariant, shown),
                                     Q_ARG(QVariant, QVariant::fromValue(&content)))
           && shown.toBool();
}

} // namespace

bool load(QQmlApplicationEngine &engine, const BusStart::Store &store)
{
    Look &look = desktopLook();
    Look::use(&look);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Orbel/Window/MainWindow.qml")));
    // The application engine, from its first load on, looks every address
    // up through its file selector (each picture as it is made: a fifth of
    // making the content); the window has no variants to select.
    for (QQmlAbstractUrlInterceptor *interceptor : engine.urlInterceptors())
        engine.removeUrlInterceptor(interceptor);
    const auto roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window)
        return false;
    // Before the window's first frame, which comes from the event loop.
    WindowLook::follow(*window, look);
    FramePacer::pace(*window);
    RenderSetup::drawFlat(*window);
    // The first frame shows the window's background and header alone. The
    // content's types (and the modules they stand on: Qt Quick 3D, the
    // effects) load on the engine's loading thread meanwhile; the content is
    // made over the store once both are done.
    auto *content = new QQmlComponent(&engine, QUrl(QStringLiteral("qrc:/Orbel/Window/WindowContent.qml")),
                                      QQmlComponent::Asynchronous, window);
    auto waiting = std::make_shared<int>(2);
    const auto show = [window, content, store, waiting] {
        if (--*waiting > 0)
            return;
        if (!showContent(*window, *content, store())) {
            std::fprintf(stderr, "Orbel Composer: ウインドウの中身を作れませんでした\n");
            QCoreApplication::exit(1);
            return;
        }
        // The simulator's check runs processes: not beside the content's first frame.
        afterFrameShown(*window, [] { SimLink::ask(); });
    };
    afterFirstFrame(*window, show);
    whenLoaded(*content, show);
    return true;
}

BusStart::WindowOpener opener(const BusStart::Store &store)
{
    auto engine = std::make_shared<std::unique_ptr<QQmlApplicationEngine>>();
    return [engine, store](Shortcuts::ShortcutsHost &host) {
        if (!*engine) {
            prepare(*qGuiApp);
            // An import is shown once no dialog is open and no field is being typed into.
            host.service().setModalCheck([] { return ModalDialogs::open() || TypingPause::anyTyping(); });
            *engine = std::make_unique<QQmlApplicationEngine>();
            // Qt's file dialogs behind the store's panels, as the content is made.
            const BusStart::Store withPanels = [store]() -> Composer & {
                Composer &composer = store();
                composer.platform.panels = std::make_unique<DialogPanels>();
                return composer;
            };
            if (!load(**engine, withPanels))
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
