/*
 * Entry of the executable: it guards the standard streams, picks one mode from the arguments and
 * runs it; the headless modes write to std::cout and go through finish so a failed write fails the
 * status, while snap, service and window hand argc and argv on with the shared composer store.
 */
#include "app/start/busstart.h"
#include "app/cli/checkcli.h"
#include "app/cli/listings.h"
#include "app/modechoice.h"
#include "app/qmlmodules.h"
#include "app/snap/snap.h"
#include "app/cli/standardstreams.h"
#include "app/cli/tryscenariocli.h"
#include "app/cli/vectorscli.h"
#include "app/window/windowstart.h"

#include "store/composer.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // Comes first, before any file is opened, so a closed standard stream cannot lend its number
    // to one.
    StandardStreams::guard();
    // The modes write through std::cout only; long outputs need no C-stream sync.
    std::ios::sync_with_stdio(false);
    std::ostream &out = std::cout;
    const std::vector<std::string> arguments(argv, argv + argc);
    const Main::ModeChoice choice = Main::chooseMode(arguments);
    switch (choice.mode) {
    case Main::Mode::Snap:
        // Snap, service and window return their status as is, without the flush check.
        return Snap::run(argc, argv, *choice.value, &Composer::shared);
    case Main::Mode::Vectors:
        return StandardStreams::finish(out, VectorsCLI::check(choice.value, out));
    case Main::Mode::TryScenario:
        // Trace lines go to out, the verdict to std::cerr, which finish does not check.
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
        return BusStart::service(argc, argv, &Composer::shared, WindowStart::opener);
    case Main::Mode::Window:
        return BusStart::window(argc, argv, &Composer::shared, [](const BusStart::Store &store) {
            // Asked for once this process is the drafts' writer: the drafts
            // are read on a thread of their own while the window comes up.
            Composer::readAhead();
            return WindowStart::opener(store);
        });
    default:
        std::fprintf(stderr, "Orbel Composer: このモードは組み込まれていません\n");
        return 1;
    }
}
