#pragma once
// Reads one JSON text from start to end without building its tree, for large
// files read straight into records. It accepts exactly what the tree parser
// accepts (RFC 8259 JSON in well-formed UTF-8, a leading byte-order mark,
// nesting no deeper than JsonRead::kMaxDepth) and sorts numbers the way the
// tree parser does (JsonNumber::Value).
//
// The cursor stands before one value; reading it moves past it. elements()
// and members() hand each inner value to a callback, standing before it, and
// skip whatever the callback left unread, so a reader reads only what it
// needs and the whole text is still checked. The first fault (or fail())
// makes the cursor failed for good: every later read gives nothing, and
// finish() tells the text was no good.
//
//     JsonCursor cursor(text);
//     cursor.members([](std::string_view key, JsonCursor &value) {
//         if (key == "name") name = value.text();   // other members are skipped
//     });
//     const bool good = cursor.finish();

#include "support/jsonnumber.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

class JsonCursor {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object, Nothing };

    explicit JsonCursor(std::string_view text);
    //! A piece of a larger text that stands `depth` levels deep in it (no
    //! byte-order mark then); the piece may go on past the value read.
    JsonCursor(std::string_view piece, int depth);

    //! What the next value is; Nothing once failed (a character that starts
    //! no value fails the cursor).
    Kind kind();

    //! Each of these reads the next value when it is of that kind, and
    //! otherwise gives nothing and leaves it unread.
    std::optional<bool> boolean();
    std::optional<JsonNumber::Value> number();
    //! The text of a string; valid until the next string or key is read.
    std::optional<std::string_view> text();
    //! The next value as a parsed tree of type J, a nlohmann::basic_json
    //! (objects keep the last of a repeated key).
    template <typename J = nlohmann::json>
    J tree();

    //! When the next value is an array: calls `each(JsonCursor &)` standing
    //! before each element, and returns true (also when the cursor failed
    //! meanwhile). Otherwise false, leaving the value unread.
    template <typename Each>
    bool elements(Each each);
    //! When the next value is an object: calls `each(std::string_view key,
    //! JsonCursor &)` standing before each member's value (the key is valid
    //! until the value is read), and returns true. Otherwise false.
    template <typename Each>
    bool members(Each each);

    //! How many elements the next value has when it is an array of values
    //! of `kind` only (read ahead by a copy: the cursor stays where it is);
    //! nothing when it is not, or the array is not well-formed.
    std::optional<std::size_t> count(Kind kind) const;

    //! Reads past the next value, checking it.
    void skip();
    //! Marks the text as unusable (a reader found what it cannot take).
    void fail();
    bool failed() const { return failed_; }
    //! How many bytes of the text have been read.
    std::size_t offset() const { return static_cast<std::size_t>(pos_ - begin_); }
    //! After the one top-level value: true when nothing but blanks follows and
    //! nothing failed.
    bool finish();

private:
    bool open();
    bool next(char closing, bool &first);
    bool key();
    std::optional<std::string_view> string(std::string &scratch);
    bool literal(std::string_view word);
    void skipBlanks();
    const char *start() { skipBlanks(); return pos_; }

    const char *begin_;
    const char *pos_;
    const char *end_;
    int depth_ = 0;
    bool failed_ = false;
    std::string text_;
    std::string key_;
    std::string_view keyView_;
};

template <typename Each>
bool JsonCursor::elements(Each each)
{
    if (kind() != Kind::Array)
        return false;
    if (!open())
        return true;
    for (bool first = true; next(']', first);) {
        const char *value = start();
        each(*this);
        if (!failed_ && start() == value)
            skip();
    }
    return true;
}

template <typename Each>
bool JsonCursor::members(Each each)
{
    if (kind() != Kind::Object)
        return false;
    if (!open())
        return true;
    for (bool first = true; next('}', first);) {
        if (!key())
            break;
        const char *value = start();
        each(keyView_, *this);
        if (!failed_ && start() == value)
            skip();
    }
    return true;
}

inline std::optional<std::size_t> JsonCursor::count(Kind kind) const
{
    JsonCursor ahead = *this;
    std::size_t n = 0;
    bool all = true;
    const bool array = ahead.elements([&](JsonCursor &element) {
        if (all && element.kind() == kind)
            ++n;
        else
            all = false;
    });
    if (!array || !all || ahead.failed())
        return std::nullopt;
    return n;
}

template <typename J>
J JsonCursor::tree()
{
    switch (kind()) {
    case Kind::Null:
        literal("null");
        return nullptr;
    case Kind::Boolean:
        return boolean().value_or(false);
    case Kind::Number: {
        const auto value = number();
        if (!value)
            return nullptr;
        switch (value->type) {
        case JsonNumber::Value::Integer: return value->integer;
        case JsonNumber::Value::Unsigned: return value->unsignedValue;
        case JsonNumber::Value::Float: return value->floating;
        }
        return nullptr;
    }
    case Kind::String:
        return std::string(text().value_or(std::string_view()));
    case Kind::Array: {
        J array = J::array();
        elements([&array](JsonCursor &element) { array.push_back(element.tree<J>()); });
        return array;
    }
    case Kind::Object: {
        J object = J::object();
        members([&object](std::string_view name, JsonCursor &value) {
            J &slot = object[std::string(name)];
            slot = value.tree<J>();
        });
        return object;
    }
    case Kind::Nothing: break;
    }
    return nullptr;
}
