#include "app/cli/tryscenariocli.h"

#include "device/qmcodec.h"
#include "device/qmjson.h"
#include "qmos/qmos.h"
#include "support/hextext.h"
#include "support/jsonnumber.h"
#include "support/jsonread.h"
#include "support/safefile.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace TryScenarioCLI {

namespace {

using nlohmann::json;

// A number beyond the device's widths makes the whole file unreadable: the
// scenario would otherwise run something other than what it says.
struct OutOfRange {};

constexpr std::int64_t maxU32 = std::numeric_limits<std::uint32_t>::max();
// Device minutes of 2026-01-01 00:00 counted from 1970-01-01 00:00 UTC.
constexpr std::int64_t originMinutes = 1767225600 / 60;

const json *field(const json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A whole JSON number (booleans and fractions count as another type); values
// beyond 64 bits stop at its ends, which lie outside every range below.
std::optional<std::int64_t> whole(const json *value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    if (value->is_number_float() && std::trunc(value->get<double>()) != value->get<double>())
        return std::nullopt;
    return JsonNumber::looseInt(*value);
}

std::int64_t inRange(std::int64_t value, std::int64_t low, std::int64_t high)
{
    if (value < low || value > high)
        throw OutOfRange{};
    return value;
}

std::optional<std::string> text(const json *value)
{
    return value && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

// [percent] or [percent, charging]; an empty array says nothing and is refused.
std::optional<std::pair<std::int64_t, std::int64_t>> batteryOf(const json *value)
{
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<std::int64_t> numbers;
    for (const json &item : *value) {
        const auto number = whole(&item);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.empty())
        throw OutOfRange{};
    return std::pair{numbers[0], numbers.size() > 1 ? numbers[1] : 0};
}

std::vector<std::uint8_t> programOf(const json *value)
{
    if (const auto hex = text(value)) {
        std::string packed;
        for (const char c : *hex)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                packed += c;
        return bytes(packed);
    }
    if (!value || !value->is_object())
        return {};
    const json *program = field(*value, "json");
    if (!program || !program->is_object())
        return {};
    try {
        return Qm::encode(Qm::program(*program));
    } catch (const Qm::Bad &) {
        // The device then refuses the empty program, and the trace shows it.
        return {};
    }
}

QmCore::Step stepOf(const json &object)
{
    QmCore::Step step;
    if (const auto t = whole(field(object, "t")))
        step.t = static_cast<std::uint32_t>(inRange(*t, 0, maxU32));
    if (const auto key = text(field(object, "ev"))) {
        const auto found = evKeys().find(*key);
        if (found != evKeys().end())
            step.ev = found->second;
        if (const auto arg = whole(field(object, "arg")))
            step.arg = static_cast<std::uint8_t>(inRange(*arg, 0, 255));
    }
    if (const auto motion = whole(field(object, "motion")))
        step.motion = static_cast<std::int32_t>(
            inRange(*motion, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    if (const auto steps = whole(field(object, "steps")))
        step.steps = static_cast<std::uint32_t>(inRange(*steps, 0, maxU32));
    step.battery = batteryOf(field(object, "battery"));
    if (const auto hex = text(field(object, "server"))) {
        step.server = bytes(*hex);
        // The device's length field is 16 bits; a longer message is refused, not cut.
        if (step.server->size() > QmCore::maxMessageBytes)
            throw OutOfRange{};
    }
    return step;
}

// Days from 1970-01-01 to the given date of the Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool leapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

} // namespace

const std::map<std::string, std::uint8_t, std::less<>> &evKeys()
{
    static const std::map<std::string, std::uint8_t, std::less<>> keys = [] {
        std::map<std::string, std::uint8_t, std::less<>> table;
        for (std::uint8_t ev = 1; ev <= 19; ++ev)
            table.emplace(qmos_event_name(ev), ev);
        return table;
    }();
    return keys;
}

std::vector<std::uint8_t> bytes(std::string_view text)
{
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexText::digit(text[i]);
        const int low = HexText::digit(text[i + 1]);
        if (high >= 0 && low >= 0)
            out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return out;
}

std::optional<std::uint32_t> clockMinutes(std::string_view text)
{
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t digits) -> std::optional<std::int64_t> {
        std::int64_t value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const auto hour = number(11, 2), minute = number(14, 2);
    if (!year || !month || !day || !hour || !minute || *month < 1 || *month > 12 || *hour > 23 ||
        *minute > 59)
        return std::nullopt;
    constexpr std::int64_t monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::int64_t daysInMonth = monthDays[*month - 1] + (*month == 2 && leapYear(*year) ? 1 : 0);
    if (*day < 1 || *day > daysInMonth)
        return std::nullopt;
    const std::int64_t minutes = daysFromCivil(*year, *month, *day) * 1440 + *hour * 60 + *minute - originMinutes;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(minutes, 0, maxU32 - 1));
}

namespace {

// The steps of a file read as they are parsed, one object at a time, so that
// a long list never stands in memory as a tree. They count as the tree's would:
// not at all when one element is not an object, and a number out of range in
// one of them refuses the file only when they count.
struct StreamedSteps {
    ScenarioSteps steps;
    bool allObjects = true;
    bool outOfRange = false;

    void add(const json &element)
    {
        if (!element.is_object()) {
            allObjects = false;
            return;
        }
        try {
            steps.add(stepOf(element));
        } catch (const OutOfRange &) {
            outOfRange = true;
        }
    }
};

std::optional<Scenario> readWith(const json &file, StreamedSteps *streamed)
{
    if (!file.is_object())
        return std::nullopt;
    try {
        Scenario scenario;
        scenario.program = programOf(field(file, "program"));
        if (const auto clock = text(field(file, "clock")))
            scenario.clock = clockMinutes(*clock);
        scenario.battery = batteryOf(field(file, "battery"));
        if (streamed) {
            if (streamed->allObjects && streamed->outOfRange)
                throw OutOfRange{};
            if (streamed->allObjects)
                scenario.steps = std::move(streamed->steps);
        } else if (const json *steps = field(file, "steps"); steps && steps->is_array()) {
            bool allObjects = true;
            for (const json &step : *steps)
                allObjects = allObjects && step.is_object();
            if (allObjects)
                for (const json &step : *steps)
                    scenario.steps.add(stepOf(step));
        }
        if (const auto device = text(field(file, "device")))
            scenario.device = *device;
        if (const auto until = whole(field(file, "until")))
            scenario.until = static_cast<std::uint32_t>(inRange(*until, 0, maxU32));
        if (const json *expect = field(file, "expect"); expect && expect->is_array()) {
            std::vector<std::string> lines;
            bool allTexts = true;
            for (const json &line : *expect) {
                allTexts = allTexts && line.is_string();
                if (allTexts)
                    lines.push_back(line.get<std::string>());
            }
            if (allTexts)
                scenario.expect = std::move(lines);
        }
        return scenario;
    } catch (const OutOfRange &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Scenario> read(const json &file) { return readWith(file, nullptr); }

std::optional<Scenario> readText(std::string_view text)
{
    if (JsonRead::shape(text) == JsonRead::Shape::NotJson)
        return std::nullopt;
    StreamedSteps streamed;
    bool streaming = false; // inside the top level's "steps" array
    std::string key;        // the top-level member being read
    const json::parser_callback_t callback = [&](int depth, json::parse_event_t event, json &parsed) {
        using Event = json::parse_event_t;
        if (depth == 1 && event == Event::key) {
            key = parsed.get<std::string>();
            if (key == "steps") {
                streamed = StreamedSteps{}; // a later "steps" replaces an earlier one
                // The shortest step, "{}," takes three bytes.
                streamed.steps.reserve(text.size() / 3);
            }
        } else if (depth == 1 && event == Event::array_start) {
            streaming = key == "steps";
        } else if (depth == 1 && event == Event::array_end) {
            streaming = false;
        } else if (streaming && depth == 2
                   && (event == Event::value || event == Event::object_end || event == Event::array_end)) {
            streamed.add(parsed);
            return false;
        }
        return true;
    };
    const json file = json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/false);
    if (!file.is_object())
        return std::nullopt;
    return readWith(file, file.contains("steps") && file["steps"].is_array() ? &streamed : nullptr);
}

int exec(const std::string &path, std::ostream &out, std::ostream &err)
{
    // The file's text and tree are gone before the run starts.
    std::optional<Scenario> scenario = [&] {
        const std::optional<std::string> content = SafeFile::read(path);
        return content ? readText(*content) : std::nullopt;
    }();
    if (!scenario) {
        out << "NG 場面が読めません\n";
        return 2;
    }

    // Each line is printed as the device makes it; a long run keeps none of them.
    QmCore core(scenario->device);
    std::size_t found = 0;
    core.runScenario(scenario->program, scenario->clock, scenario->battery, scenario->steps.inOrder(),
                     scenario->until, [&](std::string_view line) {
                         out << line << '\n';
                         // Nobody reads on (a closed pipe, a full disk): the rest of the run is for nothing.
                         if (!out)
                             core.stopScenario();
                         if (found < scenario->expect.size() && line == scenario->expect[found])
                             ++found;
                     });
    if (!out)
        return 1; // a run cut short has no verdict
    if (scenario->expect.empty())
        return 0;
    const bool passed = found == scenario->expect.size();
    err << (passed ? "OK" : "NG") << " expect " << found << '/' << scenario->expect.size() << '\n';
    return passed ? 0 : 1;
}

} // namespace TryScenarioCLI
