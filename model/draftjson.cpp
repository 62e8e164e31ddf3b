#include "model/draftjson.h"

#include "model/uuidtext.h"
#include "support/jsonnumber.h"
#include "support/jsonread.h"
#include "support/jsonwriter.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace DraftJson {
namespace {

constexpr std::string_view draftKeys[]{
    "id", "target", "name", "symbol", "color", "beta", "version", "updated",
    "devices", "rules2", "schedules", "rules", "zuntKind", "builtin", "zuntInput",
    "prompt", "shortcut", "script", "controls", "network", "secrets", "tools",
    "speech", "ai"};
constexpr std::string_view controlKeys[]{
    "id", "type", "label", "key", "run", "min", "max", "value", "options"};
constexpr std::string_view ruleKeys[]{"ev", "evArg", "cond", "act", "arg"};
constexpr std::string_view schedKeys[]{
    "kind", "h", "m", "days", "min", "from", "to"};

using TextFields = std::initializer_list<std::pair<const char *, std::string *>>;
using NumberFields = std::initializer_list<std::pair<const char *, double *>>;

void requireFinite(double number)
{
    if (!std::isfinite(number))
        throw Json::NotWritable("a draft holds a number that is not finite");
}

template <typename J, size_t N>
bool hasOnlyKeys(const J &object, const std::string_view (&keys)[N])
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view key : keys)
            known = known || it.key() == key;
        if (!known)
            return false;
    }
    return true;
}

// Readers of one JSON value as one field type; nothing when the type differs.

template <typename J>
std::optional<double> readNumber(const J &value)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.template get<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

template <typename J>
std::optional<std::string> readText(const J &value)
{
    if (!value.is_string())
        return std::nullopt;
    return value.template get<std::string>();
}

template <typename J>
std::optional<bool> readBool(const J &value)
{
    if (!value.is_boolean())
        return std::nullopt;
    return value.template get<bool>();
}

template <typename J>
std::optional<QUuid> readUuid(const J &value)
{
    if (!value.is_string())
        return std::nullopt;
    return parseUuid(value.template get_ref<const std::string &>());
}

// A list decodes as a whole: one element that fails empties it.
template <typename J, typename ReadElement>
auto readList(const J &value, ReadElement readElement)
    -> std::optional<std::vector<typename decltype(readElement(value))::value_type>>
{
    using Element = typename decltype(readElement(value))::value_type;
    if (!value.is_array())
        return std::nullopt;
    std::vector<Element> list;
    list.reserve(value.size());
    for (const auto &element : value) {
        auto decoded = readElement(element);
        if (!decoded)
            return std::nullopt;
        list.push_back(std::move(*decoded));
    }
    return list;
}

template <typename J>
std::optional<std::vector<std::string>> readTexts(const J &value)
{
    return readList(value, [](const J &element) { return readText(element); });
}

template <typename J>
std::optional<std::vector<std::int64_t>> readIntegers(const J &value)
{
    return readList(value, [](const J &element) { return JsonNumber::strictInt(element); });
}

template <typename J>
std::optional<Rule2> readRule(const J &value, bool &lostData)
{
    auto rule = Rule2::fromJson(value);
    lostData = lostData || (rule && !hasOnlyKeys(value, ruleKeys));
    return rule;
}

template <typename J>
std::optional<Sched> readSched(const J &value, bool &lostData)
{
    auto sched = Sched::fromJson(value);
    lostData = lostData || (sched && !hasOnlyKeys(value, schedKeys));
    return sched;
}

// Reads one tolerant field: a missing or null key keeps the default silently,
// a value of the wrong type keeps it and counts as lost data.
template <typename J, typename Field, typename Read>
void readField(const J &object, const char *key, Field &field, bool &lostData, Read read)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    if (auto value = read(*it))
        field = std::move(*value);
    else
        lostData = true;
}

} // namespace

nlohmann::ordered_json encode(const Control &control)
{
    requireFinite(control.min);
    requireFinite(control.max);
    requireFinite(control.value);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["id"] = uuidText(control.id);
    object["type"] = control.type;
    object["label"] = control.label;
    object["key"] = control.key;
    object["run"] = control.run;
    object["min"] = control.min;
    object["max"] = control.max;
    object["value"] = control.value;
    object["options"] = control.options;
    return object;
}

nlohmann::ordered_json encode(const Draft &draft)
{
    requireFinite(draft.updated);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["id"] = uuidText(draft.id);
    object["target"] = std::string(draft.target.raw());
    object["name"] = draft.name;
    object["symbol"] = draft.symbol;
    object["color"] = draft.color;
    object["beta"] = draft.beta;
    object["version"] = draft.version;
    object["updated"] = draft.updated;
    object["devices"] = draft.devices;
    object["rules2"] = draft.rules2;
    object["schedules"] = draft.schedules;
    object["rules"] = draft.rules;
    object["zuntKind"] = draft.zuntKind;
    if (draft.builtin)
        object["builtin"] = *draft.builtin;
    object["zuntInput"] = draft.zuntInput;
    object["prompt"] = draft.prompt;
    object["shortcut"] = draft.shortcut;
    object["script"] = draft.script;
    auto &controls = object["controls"] = nlohmann::ordered_json::array();
    for (const Control &control : draft.controls)
        controls.push_back(encode(control));
    object["network"] = draft.network;
    object["secrets"] = draft.secrets;
    object["tools"] = draft.tools;
    object["speech"] = draft.speech;
    object["ai"] = draft.ai;
    return object;
}

template <typename J>
std::optional<Control> decodeControl(const J &element, bool *lostData)
{
    if (!element.is_object())
        return std::nullopt;
    Control control;
    const auto field = [&](const char *key) -> const J * {
        const auto it = element.find(key);
        return it == element.end() ? nullptr : &*it;
    };
    const J *id = field("id");
    const J *options = field("options");
    std::optional<QUuid> idValue = id ? readUuid(*id) : std::nullopt;
    std::optional<std::vector<std::string>> optionList = options ? readTexts(*options) : std::nullopt;
    if (!idValue || !optionList)
        return std::nullopt;
    control.id = *idValue;
    control.options = std::move(*optionList);
    const J *type = field("type");
    std::optional<std::string> typeText = type ? readText(*type) : std::nullopt;
    if (!typeText)
        return std::nullopt;
    control.type = std::move(*typeText);
    for (auto [key, text] : TextFields{{"label", &control.label}, {"key", &control.key}, {"run", &control.run}}) {
        const J *value = field(key);
        auto read = value ? readText(*value) : std::nullopt;
        if (!read)
            return std::nullopt;
        *text = std::move(*read);
    }
    for (auto [key, number] : NumberFields{{"min", &control.min}, {"max", &control.max},
                               {"value", &control.value}}) {
        const J *value = field(key);
        auto read = value ? readNumber(*value) : std::nullopt;
        if (!read)
            return std::nullopt;
        *number = *read;
    }
    if (lostData && !hasOnlyKeys(element, controlKeys))
        *lostData = true;
    return control;
}

template <typename J>
std::optional<Draft> decodeDraft(const J &element, bool *lostData)
{
    if (!element.is_object())
        return std::nullopt;
    const auto targetKey = element.find("target");
    if (targetKey == element.end() || !targetKey->is_string())
        return std::nullopt;
    const auto target = Target::fromRaw(targetKey->template get_ref<const std::string &>());
    if (!target)
        return std::nullopt;

    Draft draft(*target);
    bool lost = !hasOnlyKeys(element, draftKeys);
    const auto texts = [](const J &v) { return readTexts(v); };
    const auto text = [](const J &v) { return readText(v); };
    const auto boolean = [](const J &v) { return readBool(v); };

    readField(element, "id", draft.id, lost, [](const J &v) { return readUuid(v); });
    readField(element, "name", draft.name, lost, text);
    readField(element, "symbol", draft.symbol, lost, text);
    readField(element, "color", draft.color, lost, text);
    readField(element, "beta", draft.beta, lost, boolean);
    readField(element, "version", draft.version, lost, [](const J &v) { return JsonNumber::strictInt(v); });
    readField(element, "updated", draft.updated, lost, [](const J &v) { return readNumber(v); });
    readField(element, "devices", draft.devices, lost, texts);
    readField(element, "rules2", draft.rules2, lost, [&lost](const J &v) {
        return readList(v, [&lost](const J &e) { return readRule(e, lost); });
    });
    readField(element, "schedules", draft.schedules, lost, [&lost](const J &v) {
        return readList(v, [&lost](const J &e) { return readSched(e, lost); });
    });
    readField(element, "rules", draft.rules, lost, [](const J &v) {
        return readList(v, [](const J &e) { return readIntegers(e); });
    });
    readField(element, "zuntKind", draft.zuntKind, lost, text);
    readField(element, "builtin", draft.builtin, lost,
              [](const J &v) -> std::optional<std::optional<std::string>> {
                  if (auto read = readText(v))
                      return std::optional<std::string>(std::move(*read));
                  return std::nullopt;
              });
    readField(element, "zuntInput", draft.zuntInput, lost, text);
    readField(element, "prompt", draft.prompt, lost, text);
    readField(element, "shortcut", draft.shortcut, lost, text);
    readField(element, "script", draft.script, lost, text);
    readField(element, "controls", draft.controls, lost, [&lost](const J &v) {
        return readList(v, [&lost](const J &e) { return decodeControl(e, &lost); });
    });
    readField(element, "network", draft.network, lost, texts);
    readField(element, "secrets", draft.secrets, lost, texts);
    readField(element, "tools", draft.tools, lost, texts);
    readField(element, "speech", draft.speech, lost, boolean);
    readField(element, "ai", draft.ai, lost, boolean);

    if (lostData && lost)
        *lostData = true;
    return draft;
}

template std::optional<Draft> decodeDraft(const nlohmann::json &, bool *);
template std::optional<Draft> decodeDraft(const nlohmann::ordered_json &, bool *);
template std::optional<Control> decodeControl(const nlohmann::json &, bool *);
template std::optional<Control> decodeControl(const nlohmann::ordered_json &, bool *);

std::string writeFile(const std::vector<Draft> &drafts)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const Draft &draft : drafts)
        array.push_back(encode(draft));
    return Json::write(array, Json::Layout::Compact);
}

std::optional<FileContent> readFile(std::string_view text)
{
    const std::optional<nlohmann::json> parsed = JsonRead::parse(text);
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    FileContent content;
    content.drafts.reserve(parsed->size());
    for (const auto &element : *parsed) {
        auto draft = decodeDraft(element, &content.lostData);
        if (!draft)
            return std::nullopt;
        content.drafts.push_back(std::move(*draft));
    }
    return content;
}

} // namespace DraftJson
