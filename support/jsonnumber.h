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

//! The whole number a strictly coded integer field holds, or nothing.
template <typename BasicJson>
std::optional<std::int64_t> strictInt(const BasicJson &value)
{
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.template get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto u = value.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_float()) {
        const double d = value.template get<double>();
        // 2^63 itself is out of range; every double below it converts exactly.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0
            || d >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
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
