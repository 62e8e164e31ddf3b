#pragma once
// The scenario tool: runs a scripted scenario on the simulated wearable
// without a window, prints every trace line of the run and checks that the
// expected lines occur in order.

#include "app/cli/scenariosteps.h"
#include "device/qmcore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TryScenarioCLI {

//! A scenario file, read.
struct Scenario {
    std::vector<std::uint8_t> program;
    std::optional<std::uint32_t> clock;
    std::optional<std::pair<std::int64_t, std::int64_t>> battery;
    ScenarioSteps steps;
    std::string device = "ring";
    std::uint32_t until = 0;
    std::vector<std::string> expect;
};

//! The event keys of the steps: the device's own event names, 1..19.
const std::map<std::string, std::uint8_t, std::less<>> &evKeys();

//! The bytes of a hexadecimal text: two characters at a time, a pair that is
//! not two hexadecimal digits skipped, a single character at the end ignored.
std::vector<std::uint8_t> bytes(std::string_view text);

//! Device minutes of a "yyyy-MM-ddTHH:mm" time in UTC (0 before 2026-01-01
//! 00:00), or nothing when the text is not such a time.
std::optional<std::uint32_t> clockMinutes(std::string_view text);

//! The scenario of a parsed file; nothing when the file is not a JSON object
//! or holds a number outside the device's widths (see the README).
std::optional<Scenario> read(const nlohmann::json &file);

//! read() of a file's text, with its steps taken one at a time as they are
//! parsed; nothing when the text is not JSON.
std::optional<Scenario> readText(std::string_view text);

//! Runs the scenario file at path: trace lines to out, the expectation verdict
//! to err. Returns the exit status: 0 passed (or nothing expected), 1 an
//! expected line is missing, 2 the file is unreadable.
int exec(const std::string &path, std::ostream &out, std::ostream &err);

} // namespace TryScenarioCLI
