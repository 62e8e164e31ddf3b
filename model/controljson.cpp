/*
 * Converts a Control to and from the configuration and manifest JSON forms by walking the field
 * table of model/controlfields.h. The forms differ only in the predicate that objectOf receives:
 * config decides by each field's InConfig rule, and manifest by whether the control's type uses
 * the field. loose reads back every field except notAForm ones. configKeys lists the keys that
 * config may write, plus the one ignored key.
 */
#include "model/controljson.h"

#include "model/controlfields.h"
#include "model/uuidtext.h"
#include "support/jsonloose.h"

#include <type_traits>

using nlohmann::json;
using ControlFields::InConfig;

namespace ControlJson {
namespace {

// Only texts and text lists can be empty; a number never is, so unlessEmpty always writes it.
template <typename T>
bool isEmpty(const T &value)
{
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>>)
        return value.empty();
    return false;
}

template <typename T>
json valueOf(const T &value)
{
    // A QUuid goes out as its text form through uuidText.
    if constexpr (std::is_same_v<T, QUuid>)
        return uuidText(value);
    else
        return value;
}

// Yields nothing when the member is missing or of another type; a QUuid also needs a text that
// parseUuid accepts.
template <typename T>
std::optional<T> read(const json *value)
{
    if constexpr (std::is_same_v<T, QUuid>)
        return value && value->is_string() ? parseUuid(value->get<std::string>()) : std::nullopt;
    else
        return JsonValue::as<T>(value);
}

template <typename Keep>
json objectOf(const Control &control, Keep keep)
{
    json object = json::object();
    // The result is an nlohmann::json, which keeps its keys sorted rather than in table order.
    forEachField(JsonRecord<Control>::fields, [&](const auto &field) {
        if (keep(field))
            object[std::string(field.key)] = valueOf(control.*field.member);
    });
    return object;
}

} // namespace

Control loose(const json &object)
{
    Control control;
    forEachField(JsonRecord<Control>::fields, [&](const auto &field) {
        using T = std::remove_cvref_t<decltype(control.*field.member)>;
        // The id is skipped, so the fresh id of the default Control stays.
        if (field.inConfig == InConfig::notAForm)
            return;
        // A bad member keeps the default: {"max":"5"} leaves max at 1.
        if (auto value = read<T>(JsonValue::member(object, field.key)))
            control.*field.member = std::move(*value);
    });
    return control;
}

json config(const Control &control)
{
    return objectOf(control, [&](const auto &field) {
        switch (field.inConfig) {
        case InConfig::notAForm: return false;
        case InConfig::always: return true;
        case InConfig::unlessEmpty: return !isEmpty(control.*field.member);
        // A toggle writes value but not min or max; a button writes none of the three.
        case InConfig::whenUsed: return ControlFields::uses(field.usedBy, control.type);
        }
        return false;
    });
}

json manifest(const Control &control)
{
    // Emptiness does not matter here: a button always writes run, even an empty one, and never
    // key; id is never written.
    return objectOf(control, [&](const auto &field) { return ControlFields::uses(field.usedBy, control.type); });
}

const std::set<std::string, std::less<>> &configKeys()
{
    // Built once, on the first call.
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> made{std::string(ControlFields::ignoredKey)};
        forEachField(JsonRecord<Control>::fields, [&](const auto &field) {
            if (field.inConfig != InConfig::notAForm)
                made.emplace(field.key);
        });
        return made;
    }();
    return keys;
}

} // namespace ControlJson
