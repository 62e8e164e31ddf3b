/*
 * Turns one configuration object into a Draft plus the problems found in it, whether the object
 * comes as a parsed tree, from a JSON cursor, or as text. Each entry point first digests "rules",
 * "schedules", "devices" and "ext" into a Lists. readFrom then builds the draft leniently with
 * looseFrom and adds problems according to the target's kind: rule program, plugin or extension.
 * Its OpenRead stays open, so a caller can still add problems. close appends the last problems and
 * hands over the draft only when no problem was found. The streaming path never builds a tree for
 * the lists; it keeps their digests and a pared-down copy of the other members.
 */
#include "model/orbeljson.h"

#include "model/controljson.h"
#include "model/extdigest.h"
#include "model/permissionfields.h"
#include "model/rulelistdigest.h"
#include "model/symbols.h"
#include "model/unlisted.h"
#include "support/jsoncursor.h"
#include "support/jsonloose.h"
#include "support/jsonvalue.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

using nlohmann::json;
using JsonValue::member;

namespace OrbelJSON {
namespace {

// Read in place of a given value that is not an object, so the reader sees an object with no
// members.
const json kNoObject = json::object();

// The object's "rules" and "schedules", digested, and the form they take;
// its "devices" and what its "ext" holds beside single values.
struct Lists {
    RulesDigest rules;
    SchedulesDigest schedules;
    bool v2 = false;
    TextList devices;
    ExtDigest ext;
};

// Only a number counts, and only by its whole part: 2.7 matches 2, -1.5 matches -1, and the text
// "2" matches nothing.
bool isWholePart(const json *value, double wanted)
{
    return value && value->is_number() && std::trunc(value->get<double>()) == wanted;
}

bool contains(const std::vector<std::string> &list, const std::string &name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool isBuiltin(const std::string &name)
{
    return std::find(builtins.begin(), builtins.end(), name) != builtins.end();
}

// Absent members take defaults: kind "script", input "url", and empty prompt, shortcut and script.
// builtin stays an empty optional when absent.
void readZunt(const json &zunt, Draft &d)
{
    d.zuntKind = JsonValue::text(member(zunt, "kind")).value_or("script");
    d.zuntInput = JsonValue::text(member(zunt, "input")).value_or("url");
    d.prompt = JsonValue::text(member(zunt, "prompt")).value_or("");
    d.shortcut = JsonValue::text(member(zunt, "shortcut")).value_or("");
    d.script = JsonValue::text(member(zunt, "script")).value_or("");
    d.builtin = JsonValue::text(member(zunt, "builtin"));
}

// List permissions are moved out of the digest's texts, and a list that is missing or unreadable
// becomes empty. Switches are read from the ext object itself, falling back to T{} (off).
void readExt(const json &ext, ExtDigest &digest, Draft &d)
{
    d.controls = digest.controls.takeControls();
    Permissions::forEach([&](const auto &field) {
        using T = std::remove_cvref_t<decltype(d.*field.member)>;
        // Chosen at compile time for each row of the permission table, by the type of its draft
        // field.
        if constexpr (Permissions::isList<T>) {
            const auto list = digest.lists.find(field.key);
            d.*field.member = list != digest.lists.end() && list->second.texts ? std::move(*list->second.texts) : T{};
        } else {
            d.*field.member = JsonValue::asOr<T>(ext, field.key, T{});
        }
    });
    d.script = JsonValue::text(member(ext, "script")).value_or("");
}

// Problems are added in a fixed order: the v2 rule problems, then a "rules" that is not an array,
// then the schedule problems.
void checkV2Lists(const RulesDigest &rules, const SchedulesDigest &schedules, ProblemList &problems)
{
    problems.append(rules.v2Problems());
    if (rules.presence() == ListPresence::NotArray)
        problems.push_back("rules が配列ではありません");
    problems.append(schedules.problems());
}

// A rule-carrying target may hold neither zunt nor ext, and in the v1 form it may not hold
// schedules. At the end, the v1 rules that looseFrom kept are cleared, so a strictly read draft
// holds only rules2.
void checkRuleProgram(const Lists &lists, const json &object, Draft &d, ProblemList &problems)
{
    if (object.contains("zunt") || object.contains("ext"))
        problems.push_back(std::string(d.target.title()) + " に zunt / ext は使えません");
    if (lists.v2) {
        checkV2Lists(lists.rules, lists.schedules, problems);
    } else {
        if (lists.schedules.present())
            problems.push_back("予定 (schedules) は v 2 だけ");
        problems.append(lists.rules.v1Problems());
    }
    d.rules.clear();
}

// Reports, for a plugin, an ext or rules member, any unlisted zunt key, an unknown kind or input,
// and a builtin kind whose name is not among the builtins. An absent name is told as "なし".
void checkPlugin(const Lists &lists, const json &object, const Draft &d, ProblemList &problems)
{
    if (object.contains("ext") || lists.rules.present())
        problems.push_back("Zuntrak に ext / rules は使えません");
    if (const json *zunt = member(object, "zunt"); zunt && zunt->is_object())
        eachUnlisted(*zunt, zuntKeys, [&](const std::string &name) {
            problems.push_back("非対応の項目: zunt." + name);
        });
    if (!d.zuntKind.known())
        problems.push_back("非対応の種類: " + d.zuntKind.raw());
    if (!d.zuntInput.known())
        problems.push_back("非対応の渡すもの: " + d.zuntInput.raw());
    if (d.zuntKind == ZuntKind::builtin && !isBuiltin(d.builtin.value_or("")))
        problems.push_back("非対応の組み込み: " + (d.builtin ? *d.builtin : std::string("なし")));
}

// Reports, for an extension target, a zunt or rules member, unlisted ext keys, control problems
// and unknown control types, and permissions that only another app knows.
void checkExtension(const Lists &lists, const json &object, const Draft &d, ProblemList &problems)
{
    if (object.contains("zunt") || lists.rules.present())
        problems.push_back(std::string(d.target.title()) + " に zunt / rules は使えません");
    if (const json *ext = member(object, "ext"); ext && ext->is_object()) {
        eachUnlisted(*ext, extKeys, [&](const std::string &name) {
            problems.push_back("非対応の項目: ext." + name);
        });
        // With too many controls, only that one problem is told, and none of the controls' own
        // problems.
        if (lists.ext.controls.tooMany())
            problems.push_back("部品が多すぎます (" + std::to_string(ControlsDigest::maxControls()) + " 個まで)");
        else
            problems.append(lists.ext.controls.problems());
    }
    for (const Control &c : d.controls)
        if (!c.type.known())
            problems.push_back("非対応の部品: " + c.type.raw());
    // A permission that another host app alone knows; switches named together are told once.
    std::vector<std::string> foreign;
    // knownTo is false only when onlyFor is set, so onlyFor can be dereferenced here. For example,
    // speech and ai share the name "声・AI" for tov, so a non-tov draft holding both yields a single
    // problem.
    Permissions::forEach([&](const auto &field) {
        if (Permissions::knownTo(field, d.target) || !Permissions::held(field, d))
            return;
        std::string problem = std::string(field.named) + " は " + std::string(field.onlyFor->title()) + " だけ";
        if (!contains(foreign, problem))
            foreign.push_back(std::move(problem));
    });
    for (std::string &problem : foreign)
        problems.push_back(std::move(problem));
}

// Rules of the v2 form: told by "v" when it is a number, else by the first rule.
bool formIsV2(const json *v, bool rulesStartWithObject)
{
    // A numeric v decides alone: 2 or 2.5 gives v2, while 1 or 3 gives the v1 form. A non-numeric
    // v, such as the text "2", leaves the decision to the first rule.
    if (v && v->is_number())
        return isWholePart(v, 2);
    return rulesStartWithObject;
}

// The lenient builder over an object whose "rules" and "schedules" come
// digested; their records move into the draft.
std::optional<Draft> looseFrom(const json &object, Lists &lists)
{
    // A missing or unrecognised target ends the build with nothing; no other member is read.
    const auto raw = JsonValue::text(member(object, "target"));
    const auto target = raw ? Target::fromRaw(*raw) : std::nullopt;
    if (!target)
        return std::nullopt;
    Draft d(*target);
    d.name = JsonValue::text(member(object, "name")).value_or("");
    // symbol and color keep the Draft constructor's values when absent. beta defaults to true and
    // version to 1.
    d.symbol = JsonValue::text(member(object, "symbol")).value_or(d.symbol);
    d.color = JsonValue::text(member(object, "color")).value_or(d.color);
    d.beta = JsonValue::flag(member(object, "beta")).value_or(true);
    d.version = JsonValue::whole(member(object, "version")).value_or(1);

    // A given devices list moves in as it is. Without one, shoe, ring and belt get their own raw
    // name as their single device, and other targets keep the draft's default.
    if (lists.devices.texts)
        d.devices = std::move(*lists.devices.texts);
    else if (d.target == Target::shoe || d.target == Target::ring || d.target == Target::belt)
        d.devices = {std::string(d.target.raw())};

    // In the v1 form, both the kept v1 rules and their v2 conversions move in, so rules2 is filled
    // in either form.
    if (lists.v2) {
        d.rules2 = lists.rules.takeV2Rules();
        d.schedules = lists.schedules.takeSchedules();
    } else {
        d.rules = lists.rules.takeV1Rules();
        d.rules2 = lists.rules.takeV1AsV2();
    }
    // zunt and ext are read whenever they are objects, whatever the target. Since readExt runs
    // last, its script replaces zunt's when both are present.
    if (const json *zunt = member(object, "zunt"); zunt && zunt->is_object())
        readZunt(*zunt, d);
    if (const json *ext = member(object, "ext"); ext && ext->is_object())
        readExt(*ext, lists.ext, d);
    return d;
}

// For an object whose lists are never looked at.
Lists noLists()
{
    // Used when the format is refused, so that no list is digested.
    return {RulesDigest(), SchedulesDigest(), false, TextList(), ExtDigest()};
}

Lists listsOf(const json &object, RulesDigest rules, SchedulesDigest schedules, TextList devices, ExtDigest ext)
{
    // The form comes from v, or failing that from whether the first rule was an object.
    const bool v2 = formIsV2(member(object, "v"), rules.startsWithObject());
    return {std::move(rules), std::move(schedules), v2, std::move(devices), std::move(ext)};
}

// The lists of a parsed object that are not "rules" and "schedules".
Lists listsOf(const json &object, RulesDigest rules, SchedulesDigest schedules)
{
    return listsOf(object, std::move(rules), std::move(schedules), TextList::of(member(object, "devices")),
                   ExtDigest::of(member(object, "ext")));
}

// Only a text format other than "orbel.compose" is refused; an absent format is accepted.
bool refusesFormat(const json &object)
{
    const auto format = JsonValue::text(member(object, "format"));
    return format && *format != "orbel.compose";
}

// The strict reader; "rules" and "schedules" of `object` are never looked at,
// only their digests. The reading stays open for problems still to come.
OpenRead readFrom(const json &object, Lists lists, const StreamCheck &check)
{
    // Both early returns leave the draft empty, so close hands back none, only problems.
    OpenRead result;
    ProblemList &problems = result.problems;
    if (refusesFormat(object)) {
        problems.push_back("形が違います (orbel.compose ではありません)");
        return result;
    }

    eachUnlisted(object, topKeys, [&](const std::string &name) { problems.push_back("非対応の項目: " + name); });

    result.draft = looseFrom(object, lists);
    if (!result.draft) {
        const json *target = member(object, "target");
        problems.push_back("非対応の対象: " + (target ? JsonValue::plain(*target) : std::string("なし")));
        return result;
    }
    // An absent v is accepted; a present one must have whole part 1 or 2.
    if (const json *v = member(object, "v"); v && !isWholePart(v, 1) && !isWholePart(v, 2))
        problems.push_back("非対応の版: v " + JsonValue::plain(*v));

    Draft &d = *result.draft;
    if (lists.ext.controls.tooMany())
        d.controls.clear(); // a draft can never hold them: its check goes without them
    if (!Symbols::known(d.symbol))
        problems.push_back("非対応のアイコン: " + d.symbol);
    if (!contains(colors, d.color))
        problems.push_back("非対応の色: " + d.color);

    // Exactly one of the three target checks runs.
    if (d.target.carriesRules())
        checkRuleProgram(lists, object, d, problems);
    else if (d.target.isPlugin())
        checkPlugin(lists, object, d, problems);
    else
        checkExtension(lists, object, d, problems);

    // In the v1 form, the check gets an empty set of schedule problems.
    if (check)
        problems.append(check(d, lists.v2 ? lists.schedules.checked() : Qm::ScheduleProblems()));
    return result;
}

// The check of a draft that holds every schedule: it finds them there.
StreamCheck wholeCheck(const DraftCheck &check)
{
    if (!check)
        return {};
    return [&check](const Draft &d, const Qm::ScheduleProblems &) { return check(d); };
}

} // namespace

// Makes the same decision as listsOf, but reads the first rule straight from the tree: a non-empty
// array whose first element is an object.
bool isV2(const json &object)
{
    const json *rules = member(object, "rules");
    return formIsV2(member(object, "v"), rules && rules->is_array() && !rules->empty() && rules->front().is_object());
}

// Keeps the v1 rules (V1Rules::Kept) and checks nothing; it fails only on a missing or unknown
// target.
std::optional<Draft> loose(const json &object)
{
    Lists lists = listsOf(object, RulesDigest::of(member(object, "rules"), RulesDigest::V1Rules::Kept),
                          SchedulesDigest::of(member(object, "schedules")));
    return looseFrom(object, lists);
}

// Any problem, kept or from last, withholds the draft. A returned draft has its v1 rules cleared.
Read close(OpenRead open, const std::vector<std::string> &last)
{
    Read result;
    open.problems.append(last);
    if (open.problems.empty() && open.draft) {
        open.draft->rules.clear();
        result.draft = std::move(open.draft);
    }
    result.problems = open.problems.take();
    return result;
}

Read read(const json &given, const DraftCheck &check)
{
    // A non-object is read as an empty object and so reports a missing target.
    const json &object = given.is_object() ? given : kNoObject;
    const StreamCheck whole = wholeCheck(check);
    if (refusesFormat(object))
        return close(readFrom(object, noLists(), whole));
    return close(readFrom(object,
                          listsOf(object, RulesDigest::of(member(object, "rules")),
                                  SchedulesDigest::of(member(object, "schedules"))),
                          whole));
}

// Gathers the members other than rules and schedules into `object`. The lists are digested
// straight from the cursor, and other values are kept whole, shallow, or as null, according to
// `keeping`.
OpenRead readStreamOpen(JsonCursor &cursor, const StreamCheck &check, const Keeping &keeping)
{
    json object = json::object();
    RulesDigest rules;
    SchedulesDigest schedules;
    TextList devices;
    ExtDigest ext;
    // A repeated member counts by its last value, as in the parsed tree.
    const bool isObject = cursor.members([&](std::string_view key, JsonCursor &value) {
        if (key == "rules") {
            rules = RulesDigest::read(value);
            return;
        }
        if (key == "schedules") {
            schedules = SchedulesDigest::read(value, keeping.schedules);
            return;
        }
        json &slot = object[std::string(key)]; // before the value's reading ends the key
        // With every member kept, devices and ext are digested from the stored copy, not from the
        // cursor.
        if (keeping.everyMember) {
            slot = value.tree();
            if (key == "devices")
                devices = TextList::of(&slot);
            else if (key == "ext")
                ext = ExtDigest::of(&slot);
        } else if (key == "devices") {
            // Left as null: the list lives only in the digest, but the key stays in the object.
            slot = nullptr;
            devices = TextList::read(value);
        } else if (key == "ext") {
            // read fills the empty object in `slot` while digesting, so later checks find ext as
            // an object.
            slot = json::object();
            ext = ExtDigest::read(value, slot);
        } else if (key == "zunt") {
            slot = section(value, zuntKeys);
        } else if (key == "target" || key == "v") {
            slot = value.tree(); // a problem names the value as it stands
        } else if (topKeys.count(key)) {
            slot = shallow(value);
        } else {
            // An unknown key is kept with a null value, so the check for unlisted keys still sees
            // its name.
            slot = nullptr;
        }
    });
    // A non-object value is skipped. The empty object then reads as one with no target.
    if (!isObject)
        cursor.skip();
    OpenRead open = refusesFormat(object)
                        ? readFrom(object, noLists(), check)
                        : readFrom(object,
                                   listsOf(object, std::move(rules), std::move(schedules), std::move(devices),
                                           std::move(ext)),
                                   check);
    open.members = std::move(object);
    return open;
}

StreamedRead readStream(JsonCursor &cursor, const StreamCheck &check, const Keeping &keeping)
{
    OpenRead open = readStreamOpen(cursor, check, keeping);
    json members = std::move(open.members);
    return {close(std::move(open)), std::move(members)};
}

// Returns nullopt when the text does not start with an object, or when finish fails after it. No
// member is kept whole.
std::optional<OpenRead> readTextOpen(std::string_view text, const StreamCheck &check, std::size_t schedules)
{
    JsonCursor cursor(text);
    if (cursor.kind() != JsonCursor::Kind::Object)
        return std::nullopt;
    OpenRead open = readStreamOpen(cursor, check, Keeping{false, schedules});
    if (!cursor.finish())
        return std::nullopt;
    return open;
}

// Returns nullopt only for text that readTextOpen refuses; otherwise the read is closed with the
// problems it found.
std::optional<Read> readText(std::string_view text, const DraftCheck &check)
{
    std::optional<OpenRead> open = readTextOpen(text, wholeCheck(check));
    if (!open)
        return std::nullopt;
    return close(std::move(*open));
}

} // namespace OrbelJSON
