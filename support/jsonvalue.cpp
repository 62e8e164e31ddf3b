/*
 * Reads members of parsed JSON so that a value counts only when its JSON type matches what the
 * caller asks for. member turns a key lookup into a pointer, and every pointer overload answers
 * nothing for nullptr, so a missing member and a wrongly typed one look the same to the caller.
 * Integers go through JsonNumber: whole uses its strict rule and truncated its loose one. plain
 * falls back on Json::write for anything that is not a text.
 */
#include "support/jsonvalue.h"

#include "support/jsonnumber.h"
#include "support/jsonwriter.h"

namespace JsonValue {

const nlohmann::json *member(const nlohmann::json &value, std::string_view key)
{
    if (!value.is_object())
        return nullptr;
    const auto found = value.find(key);
    return found == value.end() ? nullptr : &*found;
}

std::optional<std::int64_t> whole(const nlohmann::json &value) { return JsonNumber::strictInt(value); }

std::optional<std::int64_t> truncated(const nlohmann::json &value)
{
    // looseInt would read true as 1 and false as 0, so only numbers get that far.
    if (!value.is_number())
        return std::nullopt;
    return JsonNumber::looseInt(value);
}

std::optional<std::string> text(const nlohmann::json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

std::optional<bool> flag(const nlohmann::json *value)
{
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<std::int64_t> whole(const nlohmann::json *value)
{
    return value ? whole(*value) : std::nullopt;
}

std::optional<std::int64_t> truncated(const nlohmann::json *value)
{
    return value ? truncated(*value) : std::nullopt;
}

std::optional<double> number(const nlohmann::json *value)
{
    // get<double> rounds integers beyond 2^53, so 9007199254740993 reads as 9007199254740992.
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

std::optional<std::vector<std::string>> texts(const nlohmann::json *value)
{
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<std::string> result;
    result.reserve(value->size());
    for (const auto &element : *value) {
        // A single element that is not a text discards the whole array, not just that element.
        if (!element.is_string())
            return std::nullopt;
        result.push_back(element.get<std::string>());
    }
    return result;
}

bool isArrayOfObjects(const nlohmann::json *value)
{
    // An empty array has no element to fail the check, so it counts as an array of objects.
    if (!value || !value->is_array())
        return false;
    for (const auto &element : *value)
        if (!element.is_object())
            return false;
    return true;
}

std::string plain(const nlohmann::json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    // A NotWritable thrown by Json::write passes on to the caller.
    return Json::write(value);
}

} // namespace JsonValue
