/*
 * Digests the "rules" and "schedules" lists one element at a time, from a parsed tree or from a
 * cursor, so the reader never needs a whole list as a tree. RulesDigest reads every rule both as a
 * v2 object and as a v1 array, gathering problems and rules for each form, so the form can be
 * chosen afterwards. SchedulesDigest gathers problems, a running check over every schedule, and at
 * most kept_ schedules. Once an element breaks a form, that form's records are dropped with their
 * memory, while problems keep being counted.
 */
#include "model/rulelistdigest.h"

#include "device/qmjson.h"
#include "model/extdigest.h"
#include "model/orbeljson.h"
#include "model/unlisted.h"
#include "support/jsoncursor.h"
#include "support/jsonvalue.h"

#include <algorithm>

using nlohmann::json;
using JsonValue::member;

namespace OrbelJSON {
namespace {

// "{ev, evArg, cond, act, arg}": a rule object's keys.
std::string ruleShape()
{
    // Separators go only after the first key: the shape is "{" until then, so its size is 1.
    std::string shape = "{";
    for (std::string_view key : fieldKeys(JsonRecord<Rule2>::fields))
        shape += (shape.size() > 1 ? ", " : "") + std::string(key);
    return shape + "}";
}

} // namespace

// Both digests start alike: from a parsed member or from the value at a cursor.
template <typename Digest>
struct ListReading {
    // An absent member keeps the digest's default presence. A non-array member is marked NotArray,
    // and none of its elements are added.
    template <typename... Options>
    static Digest of(const json *list, Options... options)
    {
        Digest digest(options...);
        if (!list)
            return digest;
        digest.presence_ = list->is_array() ? ListPresence::Array : ListPresence::NotArray;
        if (list->is_array())
            for (const json &element : *list)
                digest.add(element);
        return digest;
    }

    // The presence is assumed to be an array, and is corrected to NotArray, with the value
    // skipped, if the cursor's value was not one.
    template <typename... Options>
    static Digest read(JsonCursor &value, Options... options)
    {
        Digest digest(options...);
        digest.presence_ = ListPresence::Array;
        // A digest looks at an element's members or elements one by one, at
        // each as a single value.
        const bool array = value.elements([&digest](JsonCursor &element) {
            // Depth 1 keeps an element's members as single values. An element whose reading failed
            // is not added.
            const json parsed = shallow(element, 1);
            if (!element.failed())
                digest.add(parsed);
        });
        if (!array) {
            digest.presence_ = ListPresence::NotArray;
            value.skip();
        }
        return digest;
    }
};

RulesDigest RulesDigest::of(const json *member, V1Rules v1) { return ListReading<RulesDigest>::of(member, v1); }

RulesDigest RulesDigest::read(JsonCursor &value, V1Rules v1) { return ListReading<RulesDigest>::read(value, v1); }

void RulesDigest::add(const json &element)
{
    // count_ becomes the element's 1-based number, and only the first element sets
    // startsWithObject_.
    if (count_++ == 0)
        startsWithObject_ = element.is_object();
    addV2(element);
    addV1(element);
}

void RulesDigest::addV2(const json &element)
{
    const std::string prefix = "決まり " + std::to_string(count_) + ": ";
    // The first non-object drops all v2 rules gathered so far. Later elements still have their
    // problems reported.
    if (!element.is_object()) {
        v2Problems_.push_back(prefix + "v2 は " + ruleShape() + " の形");
        allObjects_ = false;
        v2_ = std::vector<Rule2>(); // its memory too
        return;
    }
    eachUnlisted(element, ruleKeys, [&](const std::string &name) {
        v2Problems_.push_back(prefix + "非対応の項目 " + name);
    });
    forEachField(JsonRecord<Rule2>::fields, [&](const RuleField &field) {
        if (field.required && !element.contains(field.key))
            v2Problems_.push_back(prefix + std::string(field.key) + " がありません");
    });
    // Members in name order, so that the report is the same on every run.
    for (auto it = element.begin(); it != element.end(); ++it)
        if (!JsonValue::whole(it.value()))
            v2Problems_.push_back(prefix + it.key() + " が整数ではありません");

    // After any non-object element, rule objects are checked but not kept.
    if (!allObjects_)
        return;
    const auto rule = Qm::rule([&](std::string_view key) { return JsonValue::truncated(member(element, key)); });
    // A rule that Qm::rule cannot build adds no rule and no further problem.
    if (!rule)
        return;
    v2_.push_back(*rule);
}

// Every element an array of values: numbers with the fraction dropped, -1 for
// anything else; no rules at all once one element is not an array.
void RulesDigest::addV1(const json &element)
{
    // Once one element is not an array, the v1 problems gathered so far are dropped along with the
    // rules.
    if (!allArrays_)
        return;
    if (!element.is_array()) {
        allArrays_ = false;
        v1AsV2_ = std::vector<Rule2>();
        v1_ = std::vector<RulesV1::Rule>();
        v1Problems_ = ProblemList();
        return;
    }
    RulesV1::Rule rule;
    // For example, [1, 2.9, "x"] becomes [1, 2, -1].
    for (const json &value : element)
        rule.push_back(JsonValue::truncated(value).value_or(-1));
    for (std::string &problem : RulesV1::ruleProblems(rule, count_))
        v1Problems_.push_back(std::move(problem));
    if (const auto converted = RulesV1::ruleToV2(rule))
        v1AsV2_.push_back(*converted);
    // The raw v1 rules are kept only when the digest was made with V1Rules::Kept.
    if (keepV1_)
        v1_.push_back(std::move(rule));
}

std::vector<Rule2> RulesDigest::takeV2Rules() { return std::move(v2_); }

std::vector<Rule2> RulesDigest::takeV1AsV2() { return std::move(v1AsV2_); }

std::vector<RulesV1::Rule> RulesDigest::takeV1Rules() { return std::move(v1_); }

SchedulesDigest SchedulesDigest::of(const json *member) { return ListReading<SchedulesDigest>::of(member); }

SchedulesDigest SchedulesDigest::read(JsonCursor &value, std::size_t kept)
{
    // Many records kept are allocated once: the list is counted first.
    const std::size_t expected =
        kept > keptFromACursor ? std::min(value.count(JsonCursor::Kind::Object).value_or(0), kept) : 0;
    return ListReading<SchedulesDigest>::read(value, kept, expected);
}

void SchedulesDigest::add(const json &element)
{
    // count_ is incremented first, so schedule numbers start at 1.
    const std::string prefix = "予定 " + std::to_string(++count_);
    // A non-object element drops the kept schedules and their running check. Later elements are
    // then checked only for unlisted keys.
    if (!element.is_object()) {
        problems_.push_back(prefix + ": {kind, …} の形ではありません");
        allObjects_ = false;
        schedules_ = std::vector<Sched>();
        checked_ = Qm::ScheduleProblems();
        return;
    }
    eachUnlisted(element, schedKeys, [&](const std::string &name) {
        problems_.push_back(prefix + ": 非対応の項目 " + name);
    });
    if (!allObjects_)
        return;
    Sched schedule = Qm::sched(element);
    // Every schedule enters the check, but only the first kept_ are stored.
    checked_.add(schedule);
    if (schedules_.size() < kept_)
        schedules_.push_back(std::move(schedule));
}

std::vector<Sched> SchedulesDigest::takeSchedules() { return std::move(schedules_); }

} // namespace OrbelJSON
