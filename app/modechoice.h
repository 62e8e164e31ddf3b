#pragma once
// Which mode one run of the executable is: the entry looks at the arguments
// once and runs the first mode whose option it finds, in a fixed order.

#include <optional>
#include <string>
#include <vector>

namespace Main {

//! Service serves the Shortcuts actions without a window (D-Bus activation
//! starts the executable so); it is looked for after every other option.
enum class Mode { Snap, Check, Stamp, Vectors, ReadDrafts, Templates, TryScenario, Service, Window };

struct ModeChoice {
    Mode mode = Mode::Window;
    std::optional<std::string> value; // the option's argument, when it takes one and has it
};

//! Chooses the mode for the arguments (position 0 is the program's own path).
//! An option that needs a value but stands last is passed over.
ModeChoice chooseMode(const std::vector<std::string> &arguments);

} // namespace Main
