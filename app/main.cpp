#include "app/modechoice.h"
#include "app/tryscenariocli.h"
#include "app/vectorscli.h"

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
    case Main::Mode::Window:
        std::fprintf(stderr, "Orbel Composer: the window application is not built yet.\n");
        return 1;
    default:
        std::fprintf(stderr, "Orbel Composer: this mode is not built yet.\n");
        return 1;
    }
}
