#pragma once
// A member of parsed configuration JSON read as a record field's type, the
// way every lenient form reads it: only a value of the expected JSON type
// counts (JsonValue's rules), anything else reads as nothing and the caller
// keeps its default.

#include "support/jsonvalue.h"
#include "support/openenum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace JsonValue {

template <typename T>
std::optional<T> as(const nlohmann::json *value)
{
    if constexpr (std::is_same_v<T, bool>)
        return flag(value);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return whole(value);
    else if constexpr (std::is_same_v<T, double>)
        return number(value);
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return texts(value);
    else {
        static_assert(std::is_constructible_v<T, std::string>, "a text field or an open enumeration");
        auto read = text(value);
        return read ? std::optional<T>(std::in_place, std::move(*read)) : std::nullopt;
    }
}

//! `object`'s member `key` as a T, else `fallback`.
template <typename T>
T asOr(const nlohmann::json &object, std::string_view key, T fallback)
{
    auto read = as<T>(member(object, key));
    return read ? std::move(*read) : std::move(fallback);
}

} // namespace JsonValue
