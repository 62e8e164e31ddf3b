#pragma once
// Reading integers out of parsed JSON, in the two strengths the system uses.
//
// Records decode strictly: only a JSON number with a whole value that fits a
// 64-bit signed integer counts (3.0 does, 3.5, true and "3" do not). Lenient
// readers of hand-written JSON take any number, booleans included as 1 and 0,
// with any fraction dropped; values beyond the 64-bit range stop at its ends.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace JsonNumber {

//! A JSON number as the parser sorts it: a whole number that fits 64 bits is
//! an integer (Unsigned when it has no minus sign), any other a double.
struct Value {
    enum Type { Integer, Unsigned, Float } type = Integer;
    std::int64_t integer = 0;
    std::uint64_t unsignedValue = 0;
    double floating = 0;

    double asDouble() const
    {
        switch (type) {
        case Integer: return static_cast<double>(integer);
        case Unsigned: return static_cast<double>(unsignedValue);
        case Float: break;
        }
        return floating;
    }
};

//! The whole number a strictly coded integer field holds, or nothing.
inline std::optional<std::int64_t> strictInt(const Value &value)
{
    switch (value.type) {
    case Value::Integer: return value.integer;
    case Value::Unsigned:
        if (value.unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(value.unsignedValue);
    case Value::Float: break;
    }
    const double d = value.floating;
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(d);
}

//! The number a parsed JSON value holds, sorted as the parser sorted it; nothing for another value.
template <typename BasicJson>
std::optional<Value> valueOf(const BasicJson &json)
{
    Value value;
    if (json.is_number_unsigned()) {
        value.type = Value::Unsigned;
        value.unsignedValue = json.template get<std::uint64_t>();
    } else if (json.is_number_integer()) {
        value.type = Value::Integer;
        value.integer = json.template get<std::int64_t>();
    } else if (json.is_number_float()) {
        value.type = Value::Float;
        value.floating = json.template get<double>();
    } else {
        return std::nullopt;
    }
    return value;
}

//! strictInt of a parsed value; nothing when it is no number.
template <typename BasicJson>
std::optional<std::int64_t> strictInt(const BasicJson &json)
{
    const auto value = valueOf(json);
    return value ? strictInt(*value) : std::nullopt;
}

//! The integer value of any JSON number or boolean, fraction dropped, or nothing.
template <typename BasicJson>
std::optional<std::int64_t> looseInt(const BasicJson &value)
{
    if (value.is_boolean())
        return value.template get<bool>() ? 1 : 0;
    if (value.is_number_unsigned()) {
        const auto u = value.template get<std::uint64_t>();
        constexpr auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(u > top ? top : u);
    }
    if (value.is_number_integer())
        return value.template get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = std::trunc(value.template get<double>());
        if (std::isnan(d))
            return std::nullopt;
        if (d <= -9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::min();
        if (d >= 9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::max();
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

//! looseInt of `object[key]`; nothing when `object` is no object or lacks the key.
template <typename BasicJson>
std::optional<std::int64_t> looseField(const BasicJson &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    return looseInt(*found);
}

} // namespace JsonNumber
