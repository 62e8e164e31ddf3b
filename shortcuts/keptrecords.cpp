#include "shortcuts/keptrecords.h"

#include "model/orbeljson.h"
#include "model/rulelistdigest.h"
#include "shortcuts/shortcutenums.h"
#include "support/jsonread.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// One element of a list as a small tree, built from the parse events.
struct ElementTree {
    json root;
    std::vector<json *> open;
    std::string key;

    void scalar(json value) { place(std::move(value)); }
    void begin(bool object) { open.push_back(&place(object ? json::object() : json::array())); }
    void end() { open.pop_back(); }
    bool whole() const { return open.empty(); }
    json &place(json value)
    {
        if (open.empty())
            return root = std::move(value);
        json &into = *open.back();
        if (into.is_object())
            return into[key] = std::move(value); // a member named twice keeps its last, as parsing does
        into.push_back(std::move(value));
        return into.back();
    }
};

// Keeps of the top object only what decides which of its records are kept:
// its "target", its "v", its "rules" (each element a small tree, taken in by
// the reader's own digest and dropped), how many "schedules" there are and
// how many "controls" its "ext" holds.
struct RecordWatcher : JsonRead::Watcher {
    bool boolean(bool b) override { return scalar(json(b)); }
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
                rulesArray = false;
                rules = OrbelJSON::RulesDigest();
            } else if (name == "ext") {
                extObject = false;
                controls.restart();
            }
        } else if (depth == 2 && inExt()) {
            extMember = name;
            if (name == "controls")
                controls.restart();
        } else if (inRules()) {
            rule.key = name;
        }
        return true;
    }
    bool value() override { return scalar(json()); }
    bool open(bool object) override
    {
        const Shape shape = object ? Shape::Object : Shape::Array;
        if (inRules())
            rule.begin(object);
        else if (depth == 0)
            topObject = object;
        else
            valueAt(json(), shape);
        ++depth;
        return true;
    }
    bool close() override
    {
        --depth;
        if (inRules()) {
            rule.end();
            if (rule.whole())
                rules.add(std::exchange(rule.root, json()));
        }
        return true;
    }

    bool scalar(const json &value)
    {
        if (inRules()) {
            rule.scalar(value);
            if (rule.whole())
                rules.add(std::exchange(rule.root, json()));
        } else if (depth > 0) {
            valueAt(value, Shape::Scalar);
        }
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
            rulesArray = shape == Shape::Array;
        else if (member == "ext")
            extObject = shape == Shape::Object;
    }
    // An element of a list of the top object, or the value of a member of its ext.
    void element(Shape shape)
    {
        if (member == "schedules" && schedules.array) {
            schedules.element(shape == Shape::Object);
        } else if (inExt() && extMember == "controls") {
            controls.array = shape == Shape::Array;
        }
    }
    // Within an element of the top object's rules (depth 2 is the list's own).
    bool inRules() const { return depth >= 2 && member == "rules" && rulesArray; }
    bool inExt() const { return member == "ext" && extObject; }
    bool inControls() const { return inExt() && extMember == "controls" && controls.array; }

    bool topObject = false;
    std::string member;
    json facts = json::object();
    bool rulesArray = false;
    OrbelJSON::RulesDigest rules;
    ElementTree rule;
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
    facts["rules"] = watcher.rules.startsWithObject() ? json::array({json::object()}) : json::array();
    const auto d = OrbelJSON::loose(facts);
    if (!d)
        return {};
    if (d->target.carriesRules()) {
        if (OrbelJSON::isV2(facts))
            return {watcher.schedules.kept(), watcher.rules.takeV2Rules().size(), 0};
        return {0, watcher.rules.takeV1AsV2().size(), 0};
    }
    if (d->target.isPlugin())
        return {};
    return {0, 0, watcher.controls.kept()};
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

std::size_t leastRuleBytes()
{
    static const std::size_t least = addedBytes(Draft(Target::ring), &Draft::rules2, Rule2{0, 0, 0, 0, 0});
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

bool keptRecordsPass(const KeptRecords &kept, std::size_t limit)
{
    // Each count is below the text's length, so the sum cannot overflow.
    return kept.schedules * leastScheduleBytes() + kept.rules * leastRuleBytes()
               + kept.controls * leastControlBytes()
           > limit;
}

} // namespace Shortcuts
