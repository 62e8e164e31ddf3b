#pragma once
// The one JSON writer of the system. Every JSON text the application writes
// (files, payloads, command-line output) goes through here, so that all of it
// has the same form: "/" is never escaped, text stays UTF-8, whole numbers
// carry no fraction, other numbers use the shortest text that reads back to
// the same double, and a non-finite number makes writing fail instead of
// turning into null.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Json {

//! Thrown when a value holds NaN or an infinity (or nothing at all).
class NotWritable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Layout { Compact, Pretty };

//! Writes a value whose objects are sorted by key (nlohmann::json keeps them so).
std::string write(const nlohmann::json &value, Layout layout = Layout::Compact);

//! Writes a value whose objects keep their insertion order (for files whose
//! keys follow the fields of a record rather than sorted order).
std::string write(const nlohmann::ordered_json &value, Layout layout = Layout::Compact);

//! The text of one number as the writer prints it; throws NotWritable when not finite.
std::string numberText(double value);

//! Appends a text as the writer prints it (quoted, escaped), for writers that
//! stream a record without building its tree.
void appendText(std::string &out, std::string_view text);

} // namespace Json
