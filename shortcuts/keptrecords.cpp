#include "shortcuts/keptrecords.h"

#include "model/orbeljson.h"
#include "shortcuts/shortcutenums.h"
#include "support/jsonread.h"

#include <algorithm>
#include <string>

namespace Shortcuts {
namespace {

using nlohmann::json;

enum class Shape { Scalar, Array, Object };

// A run of elements of one list: how many, and whether every one is an object.
struct Run {
    bool array = false;
    std::size_t count = 0;
    bool allObjects = true;

    void restart() { *this = Run(); }
    void element(bool object)
    {
        ++count;
        allObjects = allObjects && object;
    }
    std::size_t kept() const { return array && allObjects ? count : 0; }
};

// Keeps of the top object only what decides which of its records are kept:
// its "target", its "v", whether its rules start with an object, how many
// "schedules" there are and how many "controls" its "ext" holds.
struct RecordWatcher : JsonRead::Watcher {
    bool number_integer(number_integer_t n) override { return scalar(json(n)); }
    bool number_unsigned(number_unsigned_t n) override { return scalar(json(n)); }
    bool number_float(number_float_t n, const string_t &) override { return scalar(json(n)); }
    bool string(string_t &text) override { return scalar(json(text)); }
    bool key(string_t &name) override
    {
        if (depth == 1) {
            member = name;
            if (name == "schedules") {
                schedules.restart();
            } else if (name == "rules") {
                rulesOpen = false;
                rulesStartWithObject = false;
            } else if (name == "ext") {
                extObject = false;
                controls.restart();
            }
        } else if (depth == 2 && inExt()) {
            extMember = name;
            if (name == "controls")
                controls.restart();
        }
        return true;
    }
    bool value() override { return scalar(json()); }
    bool open(bool object) override
    {
        const Shape shape = object ? Shape::Object : Shape::Array;
        if (depth == 0)
            topObject = object;
        else
            valueAt(json(), shape);
        ++depth;
        return true;
    }

    bool scalar(const json &value)
    {
        if (depth > 0)
            valueAt(value, Shape::Scalar);
        return true;
    }
    // A value at the current depth (before it opens, for a container).
    void valueAt(const json &value, Shape shape)
    {
        if (depth == 1)
            take(value, shape);
        else if (depth == 2)
            element(shape);
        else if (depth == 3 && inControls())
            controls.element(shape == Shape::Object);
    }
    // The value of a member of the top object.
    void take(const json &value, Shape shape)
    {
        if (member == "target" || member == "v")
            facts[member] = value;
        else if (member == "schedules")
            schedules.array = shape == Shape::Array;
        else if (member == "rules")
            rulesOpen = shape == Shape::Array;
        else if (member == "ext")
            extObject = shape == Shape::Object;
    }
    // An element of a list of the top object, or the value of a member of its ext.
    void element(Shape shape)
    {
        if (member == "schedules" && schedules.array) {
            schedules.element(shape == Shape::Object);
        } else if (member == "rules" && rulesOpen) {
            rulesStartWithObject = shape == Shape::Object;
            rulesOpen = false;
        } else if (inExt() && extMember == "controls") {
            controls.array = shape == Shape::Array;
        }
    }
    bool inExt() const { return member == "ext" && extObject; }
    bool inControls() const { return inExt() && extMember == "controls" && controls.array; }

    bool topObject = false;
    std::string member;
    json facts = json::object();
    bool rulesOpen = false;
    bool rulesStartWithObject = false;
    Run schedules;
    bool extObject = false;
    std::string extMember;
    Run controls;
};

// The fewest bytes one more of `record` adds to `d`'s text: numbers of one
// digit and empty texts are the shortest; an element and its comma.
template <typename Record>
std::size_t addedBytes(Draft d, std::vector<Record> Draft::*list, const Record &record)
{
    d.*list = {record, record};
    const std::size_t two = OrbelJSON::encode(d).size();
    (d.*list).push_back(record);
    return OrbelJSON::encode(d).size() - two;
}

} // namespace

KeptRecords keptRecords(std::string_view text)
{
    RecordWatcher watcher;
    if (!JsonRead::walk(text, watcher) || !watcher.topObject)
        return {};
    json facts = std::move(watcher.facts);
    facts["rules"] = watcher.rulesStartWithObject ? json::array({json::object()}) : json::array();
    const auto d = OrbelJSON::loose(facts);
    if (!d)
        return {};
    if (d->target.carriesRules())
        return {OrbelJSON::isV2(facts) ? watcher.schedules.kept() : 0, 0};
    if (d->target.isPlugin())
        return {};
    return {0, watcher.controls.kept()};
}

std::size_t leastScheduleBytes()
{
    static const std::size_t least = [] {
        std::size_t fewest = SIZE_MAX;
        for (const SchedKind kind : {SchedKind::daily, SchedKind::every})
            fewest = std::min(fewest, addedBytes(Draft(Target::ring), &Draft::schedules, Sched{kind, 0, 0, 0, 0, 0, 0}));
        return fewest;
    }();
    return least;
}

std::size_t leastControlBytes()
{
    // A type of no known kind writes only what every control writes.
    static const std::size_t least = [] {
        std::size_t fewest = SIZE_MAX;
        Control shortest;
        shortest.type = "";
        fewest = addedBytes(Draft(Target::tov), &Draft::controls, shortest);
        for (const auto &type : AppEnum<ControlTypeEnum>::cases) {
            Control control;
            control.type = type.raw;
            fewest = std::min(fewest, addedBytes(Draft(Target::tov), &Draft::controls, control));
        }
        return fewest;
    }();
    return least;
}

bool keptRecordsPass(std::string_view text, std::size_t limit)
{
    const KeptRecords kept = keptRecords(text);
    return kept.schedules > limit / leastScheduleBytes() || kept.controls > limit / leastControlBytes();
}

} // namespace Shortcuts
