#pragma once
// Reading members of parsed configuration JSON: a member counts only when it
// has the expected JSON type (a boolean is not a number, a number is not a
// boolean). Numbers become integers through JsonNumber, so no conversion is
// ever undefined.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JsonValue {

//! The member `key` of an object; nullptr when `value` is no object or lacks it.
const nlohmann::json *member(const nlohmann::json &value, std::string_view key);

//! A number without fraction that fits a 64-bit signed integer; a number too
//! large for one is not a whole number.
std::optional<std::int64_t> whole(const nlohmann::json &value);

//! A number (not a boolean) with any fraction dropped; beyond the 64-bit range
//! it stops at the range's ends.
std::optional<std::int64_t> truncated(const nlohmann::json &value);

std::optional<std::string> text(const nlohmann::json *value);
std::optional<bool> flag(const nlohmann::json *value);
std::optional<std::int64_t> whole(const nlohmann::json *value);
std::optional<std::int64_t> truncated(const nlohmann::json *value);
std::optional<double> number(const nlohmann::json *value);

//! An array whose every element is a text; nothing when one is not.
std::optional<std::vector<std::string>> texts(const nlohmann::json *value);

//! An array whose every element is an object; nothing when one is not.
bool isArrayOfObjects(const nlohmann::json *value);

//! A value as plain text: a text as it stands, a number in decimal, anything
//! else as its compact JSON.
std::string plain(const nlohmann::json &value);

} // namespace JsonValue
