/*
 * Checks Main::chooseMode against a table of argument lists, each row giving the mode and value
 * expected. The rows show that a mode's value is whatever argument follows, even another option.
 * They show that the first occurrence counts, that some options win regardless of position, and
 * that unknown options leave the window mode.
 */
#include "app/modechoice.h"

#include "casename.h"

#include <gtest/gtest.h>

namespace {

using Main::Mode;

// name becomes the test's name through CaseName, so each must be unique and usable in a test name.
struct ChoiceCase {
    const char *name;
    std::vector<std::string> arguments;
    Mode mode;
    // Empty when nothing follows the option, as vectorsLastUsesDefault shows.
    std::optional<std::string> value;
};

class ModeChoiceTable : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ModeChoiceTable, PicksTheFirstOptionThatApplies)
{
    const auto &c = GetParam();
    const Main::ModeChoice choice = Main::chooseMode(c.arguments);
    EXPECT_EQ(choice.mode, c.mode);
    EXPECT_EQ(choice.value, c.value);
}

// checkLastFallsToStamp and serviceAfterAPassedOverOption show that an option lacking its value is
// skipped in favour of the next one that applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeChoiceTable,
    testing::Values(
        ChoiceCase{"noArguments", {}, Mode::Window, std::nullopt},
        ChoiceCase{"unknownOption", {"app", "--help"}, Mode::Window, std::nullopt},
        ChoiceCase{"checkLastFallsToStamp", {"app", "--stamp", "dir", "--check"}, Mode::Stamp, "dir"},
        ChoiceCase{"vectorsLastUsesDefault", {"app", "--vectors"}, Mode::Vectors, std::nullopt},
        ChoiceCase{"vectorsWithPath", {"app", "--vectors", "v.json"}, Mode::Vectors, "v.json"},
        ChoiceCase{"checkBeatsStamp", {"app", "--check", "a.json", "--stamp", "dir"}, Mode::Check, "a.json"},
        ChoiceCase{"readDraftsLastThenTemplates", {"app", "--templates", "--read-drafts"}, Mode::Templates,
                   std::nullopt},
        ChoiceCase{"valueIsWhateverFollows", {"app", "--check", "--stamp"}, Mode::Check, "--stamp"},
        ChoiceCase{"firstOccurrenceCounts", {"app", "--try-scenario", "a", "--try-scenario", "b"},
                   Mode::TryScenario, "a"},
        ChoiceCase{"snapFirst", {"app", "--check", "x", "--snap", "out"}, Mode::Snap, "out"},
        ChoiceCase{"service", {"app", "--service"}, Mode::Service, std::nullopt},
        ChoiceCase{"serviceComesAfterTheModes", {"app", "--service", "--templates"}, Mode::Templates, std::nullopt},
        ChoiceCase{"serviceAfterAPassedOverOption", {"app", "--service", "--check"}, Mode::Service, std::nullopt}),
    CaseName());

} // namespace
