#pragma once
// Parsing JSON that comes from outside (files, command-line paths, payloads).
// The text must be well-formed UTF-8 JSON, and no deeper than a fixed nesting
// limit: every later step over the value (copying, comparing, writing it back)
// recurses, so a hostile file of a million brackets is refused here instead of
// overflowing the stack there.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace JsonRead {

//! Deepest nesting of arrays and objects a parsed text may have.
constexpr int kMaxDepth = 256;

//! Walks the brackets of `text` that stand outside strings, handing `step` the
//! nesting depth after each one, opening or closing; stops at the first step
//! that answers false, and then answers false itself. The text need not be JSON.
template <typename Step>
bool walkBracketDepths(std::string_view text, Step step)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (!step(++depth))
                return false;
        } else if (c == ']' || c == '}') {
            if (!step(--depth))
                return false;
        }
    }
    return true;
}

//! Whether the brackets outside strings nest no deeper than kMaxDepth (counted
//! before any parser builds anything; the text need not be JSON).
bool nestsWithinLimit(std::string_view text);

//! Parses text as one JSON value; nothing when it is not JSON (a NUL byte
//! anywhere, even after a whole value, makes it none) or nests too deep.
std::optional<nlohmann::json> parse(std::string_view text);

//! A SAX handler that keeps nothing but the nesting depth; the base of those
//! that look at a text without building its tree.
struct Watcher : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t &) override { return value(); }
    bool string(string_t &) override { return value(); }
    bool binary(binary_t &) override { return value(); }
    bool start_object(std::size_t) override { return open(true); }
    bool key(string_t &) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        return false;
    }

    virtual bool value() { return true; }
    virtual bool open(bool) { ++depth; return true; }
    virtual bool close() { --depth; return true; }
    int depth = 0; //!< arrays and objects open
};

//! Hands the events of a text that parse() reads to `watcher`; false when the
//! text is not JSON as parse() judges it (or the watcher stopped).
bool walk(std::string_view text, Watcher &watcher);

//! What a text is, found without building its tree.
enum class Shape { NotJson, ArrayOfObjects, Other };
Shape shape(std::string_view text);

//! Why the value of `text` could not be written back with the same meaning,
//! or nothing when it can: an object that names a member twice (the tree keeps
//! one), or a number the writer would give back as another (past the 64-bit
//! integers, or with more digits than a double holds). For JSON texts only.
std::optional<std::string> notWritableBack(std::string_view text);

} // namespace JsonRead
