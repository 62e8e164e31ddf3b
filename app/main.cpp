#include "app/checkcli.h"
#include "app/listings.h"
#include "app/modechoice.h"
#include "app/snap/snap.h"
#include "app/tryscenariocli.h"
#include "app/vectorscli.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(Orbel_VisualsPlugin)

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const Main::ModeChoice choice = Main::chooseMode(arguments);
    switch (choice.mode) {
    case Main::Mode::Snap:
        return Snap::run(argc, argv, *choice.value);
    case Main::Mode::Vectors:
        VectorsCLI::run(choice.value);
    case Main::Mode::TryScenario:
        TryScenarioCLI::run(*choice.value);
    case Main::Mode::Check:
        return CheckCLI::check(*choice.value);
    case Main::Mode::Stamp:
        return CheckCLI::stamp(*choice.value);
    case Main::Mode::ReadDrafts:
        return printOutcome(Listings::drafts(*choice.value));
    case Main::Mode::Templates:
        printOutcome(Listings::templates());
        return 0;
    case Main::Mode::Window:
        std::fprintf(stderr, "Orbel Composer: the window application is not built yet.\n");
        return 1;
    default:
        std::fprintf(stderr, "Orbel Composer: this mode is not built yet.\n");
        return 1;
    }
}
