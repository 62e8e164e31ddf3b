#include "app/busstart.h"

#include "app/quitonsignal.h"
#include "store/composer.h"
#include "store/writerlock.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFile>

#include <cstdio>

namespace BusStart {
namespace {

// Whether the environment names a display (or a platform of its own) to draw on.
bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A process started by the bus may have no display to show a window on; it
// serves all the same, and a window it opens stays unseen.
void withoutDisplayOffscreen()
{
    if (!displayNamed())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Whether this process may write the drafts: false, with the reason on
// standard error, when another process writes them already (a window or
// service on another session bus, another login).
bool writerOrTold(const WriterLock &lock, const QString &folder)
{
    if (lock.state() != WriterLock::State::taken)
        return true; // a folder that cannot be locked (no folder, no locks there) is written unguarded
    std::fprintf(stderr, "Orbel Composer: another Orbel Composer is writing the drafts in %s already "
                         "(on another session bus, or in another login); only one may write them at a time.\n",
                 qPrintable(folder));
    return false;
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

int window(int &argc, char **argv, const WindowMaker &makeWindow)
{
    // Without one Qt aborts, advising a reinstall; a terminal user is better
    // told what is missing.
    if (!displayNamed()) {
        std::fprintf(stderr, "Orbel Composer: no display to open the window on (DISPLAY is not set); "
                             "the command-line modes need none.\n");
        return 1;
    }
    QApplication app(argc, argv);
    Shortcuts::ShortcutsHost host(&Composer::shared, QDBusConnection::sessionBus());
    switch (host.claim()) {
    case Shortcuts::ShortcutsHost::Claim::Taken:
        if (!host.raiseOwner())
            std::fprintf(stderr, "Orbel Composer: the running application did not answer.\n");
        return 0;
    case Shortcuts::ShortcutsHost::Claim::NoBus:
        // Without a session bus the window runs alone, with no actions to serve.
    case Shortcuts::ShortcutsHost::Claim::Owned:
        break;
    }
    const QString folder = Composer::folder();
    const WriterLock lock(QFile::encodeName(folder).toStdString());
    if (!writerOrTold(lock, folder))
        return 1;
    QuitOnSignal::install(&app);
    const WindowOpener open = makeWindow ? makeWindow() : WindowOpener();
    if (!open) {
        std::fprintf(stderr, "Orbel Composer: the window application is not built yet.\n");
        return 1;
    }
    if (!open(host))
        return 1;
    openOnWish(host, open);
    return app.exec();
}

int service(int &argc, char **argv, const WindowMaker &makeWindow)
{
    withoutDisplayOffscreen();
    QApplication app(argc, argv);
    Shortcuts::ShortcutsHost host(&Composer::shared, QDBusConnection::sessionBus());
    switch (host.claim()) {
    case Shortcuts::ShortcutsHost::Claim::Taken:
        // Another process serves already; it is the one to talk to.
        return 0;
    case Shortcuts::ShortcutsHost::Claim::NoBus:
        std::fprintf(stderr, "Orbel Composer: no session bus to serve the Shortcuts actions on.\n");
        return 1;
    case Shortcuts::ShortcutsHost::Claim::Owned:
        break;
    }
    const QString folder = Composer::folder();
    const WriterLock lock(QFile::encodeName(folder).toStdString());
    if (!writerOrTold(lock, folder))
        return 1;
    QuitOnSignal::install(&app);
    const WindowOpener open = makeWindow ? makeWindow() : WindowOpener();
    openOnWish(host, open);
    QObject::connect(&host, &Shortcuts::ShortcutsHost::quietEnded, &app, &QCoreApplication::quit);
    // A process the bus started ends with its bus (the session is over),
    // whether or not it has shown the window since; a pending save is written
    // as the application quits.
    QObject::connect(&host, &Shortcuts::ShortcutsHost::busLost, &app, &QCoreApplication::quit);
    host.quitWhenQuiet();
    return app.exec();
}

} // namespace BusStart
