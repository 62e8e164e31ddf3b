#include "app/busstart.h"
#include "app/checkcli.h"
#include "app/listings.h"
#include "app/modechoice.h"
#include "app/qmlmodules.h"
#include "app/snap/snap.h"
#include "app/standardstreams.h"
#include "app/tryscenariocli.h"
#include "app/vectorscli.h"
#include "app/window/windowstart.h"

#include "store/composer.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The main window over the shared store: made on the first wish for it (the
// window start, or an import while only the service runs), brought up on
// every later one.
BusStart::WindowOpener openMainWindow()
{
    auto engine = std::make_shared<std::unique_ptr<QQmlApplicationEngine>>();
    return [engine](Shortcuts::ShortcutsHost &) {
        if (!*engine) {
            WindowStart::prepare(*qGuiApp);
            *engine = std::make_unique<QQmlApplicationEngine>();
            if (!WindowStart::load(**engine, Composer::shared()))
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

} // namespace

int main(int argc, char **argv)
{
    StandardStreams::guard();
    // The modes write through std::cout only; long outputs need no C-stream sync.
    std::ios::sync_with_stdio(false);
    std::ostream &out = std::cout;
    const std::vector<std::string> arguments(argv, argv + argc);
    const Main::ModeChoice choice = Main::chooseMode(arguments);
    switch (choice.mode) {
    case Main::Mode::Snap:
        return Snap::run(argc, argv, *choice.value);
    case Main::Mode::Vectors:
        return StandardStreams::finish(out, VectorsCLI::check(choice.value, out));
    case Main::Mode::TryScenario:
        return StandardStreams::finish(out, TryScenarioCLI::exec(*choice.value, out, std::cerr));
    case Main::Mode::Check:
        return StandardStreams::finish(out, CheckCLI::check(*choice.value, out));
    case Main::Mode::Stamp:
        return StandardStreams::finish(out, CheckCLI::stamp(*choice.value, out));
    case Main::Mode::ReadDrafts:
        return StandardStreams::finish(out, Listings::drafts(*choice.value, out));
    case Main::Mode::Templates:
        return StandardStreams::finish(out, Listings::templates(out));
    case Main::Mode::Service:
        return BusStart::service(argc, argv, openMainWindow);
    case Main::Mode::Window:
        return BusStart::window(argc, argv, openMainWindow);
    default:
        std::fprintf(stderr, "Orbel Composer: this mode is not built yet.\n");
        return 1;
    }
}
