#include "app/checkcli.h"
#include "app/listings.h"
#include "app/modechoice.h"
#include "app/qmlmodules.h"
#include "app/tryscenariocli.h"
#include "app/vectorscli.h"
#include "app/window/windowstart.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const Main::ModeChoice choice = Main::chooseMode(arguments);
    switch (choice.mode) {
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
    case Main::Mode::Window: {
        // A widgets application: the open and save panels are Qt's file dialogs.
        QApplication app(argc, argv);
        return WindowStart::run(app);
    }
    default:
        std::fprintf(stderr, "Orbel Composer: this mode is not built yet.\n");
        return 1;
    }
}
