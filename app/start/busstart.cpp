#include "app/start/busstart.h"

#include "app/start/quitonsignal.h"
#include "store/composer.h"
#include "store/userfolders.h"
#include "store/writerlock.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <QMessageBox>

#include <chrono>
#include <cstdio>
#include <memory>

namespace BusStart {
namespace {

// Whether the environment names a display (or a platform of its own) to draw on.
bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// How long a window start waits for a service without display to hand the
// name over: it ends once the calls it holds are answered.
constexpr std::chrono::seconds kHandOverWait{30};
// How soon a service asked to hand over ends once nothing is in hand.
constexpr std::chrono::milliseconds kHandOverQuiet{100};

// The lock that makes this process the drafts' one writer, taken as a window
// or service starts and held until it ends; null, with the reason on standard
// error, when another process writes them already (a window or service on
// another session bus, another login). It also quits the application on
// SIGTERM and SIGINT from then on, so that a pending save is written.
// A window start that is refused says so in a window too, where its user
// looks; the message ends with its button or a termination signal.
enum class Refusal { onStandardError, inAWindowToo };

std::unique_ptr<WriterLock> becomeTheWriter(QCoreApplication &app, Refusal told = Refusal::onStandardError)
{
    const QString folder = UserFolders::composer();
    auto lock = std::make_unique<WriterLock>(QFile::encodeName(folder).toStdString());
    QuitOnSignal::install(&app);
    // A folder that cannot be locked (no folder, no locks there) is written unguarded.
    if (lock->state() != WriterLock::State::taken)
        return lock;
    const QString why = folder + QStringLiteral(" の下書きは、ほかの Orbel Composer (別のセッションバスか別のログイン) が"
                                                "書いています。書けるのは一度に一つだけです");
    std::fprintf(stderr, "Orbel Composer: %s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
    if (told == Refusal::inAWindowToo)
        QMessageBox::warning(nullptr, QStringLiteral("Orbel Composer"),
                             why + QStringLiteral("。\n\nいま動いている方を閉じてから、もう一度開いてください。"));
    return nullptr;
}

// The store as `store` gives it, noting in `made` whether anything asked
// for it: a process that never made it has nothing of its own to save.
Store noting(const Store &store, bool &made)
{
    return [store, &made]() -> Composer & {
        made = true;
        return store();
    };
}

// The exit status once the event loop has ended (a closed window, a
// termination signal, the bus gone): 1, with the reason on standard error,
// when the store's changes could not be saved, after one last try.
int ended(int status, const Store &store, bool made)
{
    if (!made)
        return status;
    Composer &composer = store();
    composer.save();
    composer.waitSaved();
    if (!composer.saveProblem())
        return status;
    std::fprintf(stderr, "Orbel Composer: 最後に保存できてからの下書きの変更を保存できないまま終わります: %s\n",
                 composer.saveProblem()->c_str());
    return 1;
}

} // namespace

void openOnWish(Shortcuts::ShortcutsHost &host, const WindowOpener &open)
{
    if (!open)
        return;
    QObject::connect(&host.service(), &Shortcuts::ShortcutsService::windowWanted, &host, [&host, open] {
        if (open(host))
            host.stayOpen();
    });
}

int window(int &argc, char **argv, const Store &given, const WindowMaker &makeWindow)
{
    bool made = false;
    const Store store = noting(given, made);
    // Without one Qt aborts, advising a reinstall; a terminal user is better
    // told what is missing.
    if (!displayNamed()) {
        std::fprintf(stderr, "Orbel Composer: ウインドウを開く画面がありません (DISPLAY も WAYLAND_DISPLAY も設定されていません)。"
                             "コマンドラインのモードには画面は要りません\n");
        return 1;
    }
    QApplication app(argc, argv);
    Shortcuts::ShortcutsHost host(store, QDBusConnection::sessionBus());
    switch (host.claim()) {
    case Shortcuts::ShortcutsHost::Claim::Taken:
        switch (host.raiseOwner()) {
        case Shortcuts::ShortcutsHost::Owner::Raised:
            return 0;
        case Shortcuts::ShortcutsHost::Owner::Silent:
            std::fprintf(stderr, "Orbel Composer: 動いているアプリケーションが答えませんでした\n");
            return 0;
        case Shortcuts::ShortcutsHost::Owner::Leaving:
            // A service without a display: it ends, and this start becomes the application.
            if (!host.takeName(kHandOverWait)) {
                std::fprintf(stderr, "Orbel Composer: 動いているサービスが代わってくれませんでした。もう一度開いてください\n");
                return 1;
            }
            break;
        }
        break;
    case Shortcuts::ShortcutsHost::Claim::NoBus:
        // Without a session bus the window runs alone, with no actions to serve.
    case Shortcuts::ShortcutsHost::Claim::Owned:
        break;
    }
    const auto lock = becomeTheWriter(app, Refusal::inAWindowToo);
    if (!lock)
        return 1;
    const WindowOpener open = makeWindow ? makeWindow(store) : WindowOpener();
    if (!open) {
        std::fprintf(stderr, "Orbel Composer: ウインドウのアプリケーションが組み込まれていません\n");
        return 1;
    }
    if (!open(host))
        return 1;
    openOnWish(host, open);
    const int status = app.exec();
    return ended(status, store, made);
}

int service(int &argc, char **argv, const Store &given, const WindowMaker &makeWindow)
{
    bool made = false;
    const Store store = noting(given, made);
    // Without a display the service stays headless: it never makes a window
    // (nor the GUI's memory), and a window start takes over from it.
    const bool display = displayNamed();
    const std::unique_ptr<QCoreApplication> app =
        display ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    Shortcuts::ShortcutsHost host(store, QDBusConnection::sessionBus());
    host.service().setShowsWindows(display);
    switch (host.claim()) {
    case Shortcuts::ShortcutsHost::Claim::Taken:
        // Another process serves already; it is the one to talk to.
        return 0;
    case Shortcuts::ShortcutsHost::Claim::NoBus:
        std::fprintf(stderr, "Orbel Composer: Shortcuts のアクションを受けるセッションバスがありません\n");
        return 1;
    case Shortcuts::ShortcutsHost::Claim::Owned:
        break;
    }
    const auto lock = becomeTheWriter(*app);
    if (!lock)
        return 1;
    if (display)
        openOnWish(host, makeWindow ? makeWindow(store) : WindowOpener());
    // Asked for a window it cannot show: it ends as soon as nothing is in
    // hand, and the start that asked takes the name over (the lock on the
    // data folder goes first, before the name).
    QObject::connect(&host.service(), &Shortcuts::ShortcutsService::handOverAsked, &host,
                     [&host] { host.quitWhenQuiet(kHandOverQuiet); });
    QObject::connect(&host, &Shortcuts::ShortcutsHost::quietEnded, app.get(), &QCoreApplication::quit);
    // A process the bus started ends with its bus (the session is over),
    // whether or not it has shown the window since; a pending save is written
    // as the application quits.
    QObject::connect(&host, &Shortcuts::ShortcutsHost::busLost, app.get(), [] { QCoreApplication::exit(0); });
    host.quitWhenQuiet();
    const int status = app->exec();
    return ended(status, store, made);
}

} // namespace BusStart
