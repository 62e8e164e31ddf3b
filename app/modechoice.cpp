/*
 * Picks the run's mode by looking for each known option anywhere in the arguments, in the table's
 * order; the first one found with what it needs wins, and no match leaves the window.
 */
#include "app/modechoice.h"

#include <algorithm>

namespace Main {
namespace {

enum class Value { Required, Optional, None };

struct Option {
    const char *name;
    Mode mode;
    Value value;
};

// Order decides ties: with both --check x and --snap y, --snap wins; --service comes last.
constexpr Option kOptions[] = {
    {"--snap", Mode::Snap, Value::Required},
    {"--check", Mode::Check, Value::Required},
    {"--stamp", Mode::Stamp, Value::Required},
    {"--vectors", Mode::Vectors, Value::Optional},
    {"--read-drafts", Mode::ReadDrafts, Value::Required},
    {"--templates", Mode::Templates, Value::None},
    {"--try-scenario", Mode::TryScenario, Value::Required},
    {"--service", Mode::Service, Value::None},
};

} // namespace

ModeChoice chooseMode(const std::vector<std::string> &arguments)
{
    for (const Option &option : kOptions) {
        const auto found = std::find(arguments.begin(), arguments.end(), option.name);
        if (found == arguments.end())
            continue;
        const auto next = found + 1;
        const bool hasNext = next != arguments.end();
        switch (option.value) {
        case Value::Required:
            // A required value that is missing passes the option over, so a later table entry can
            // still match.
            if (!hasNext)
                continue;
            return {option.mode, *next};
        case Value::Optional:
            return {option.mode, hasNext ? std::optional<std::string>(*next) : std::nullopt};
        case Value::None:
            return {option.mode, std::nullopt};
        }
    }
    return {};
}

} // namespace Main
