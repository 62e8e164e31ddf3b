#pragma once
// The one JSON writer of the system. Every JSON text the application writes
// (files, payloads, command-line output) goes through here, so that all of it
// has the same form: "/" is never escaped, text stays UTF-8, whole numbers
// carry no fraction, other numbers use the shortest text that reads back to
// the same double, and a non-finite number makes writing fail instead of
// turning into null.

#include <nlohmann/json.hpp>

#include <cstdint>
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

//! Writes one value piece by piece into `out`, in write()'s form, for writers
//! whose record is too large to build as a tree first: containers are opened
//! and ended, their elements or members given one by one (the caller gives
//! an object's members in the order they are to stand).
class Stream {
public:
    explicit Stream(std::string &out, Layout layout = Layout::Compact) : out_(out), layout_(layout) {}

    // The pieces a record's walk gives for every field are defined here, so
    // that they cost no more than text appended by hand.

    //! The name of the open object's next member; its value comes next.
    void key(std::string_view name)
    {
        startValue();
        appendText(out_, name);
        colon();
    }
    //! A member's name known to be plain ASCII with nothing to escape (a
    //! field table's key), written as it stands.
    void plainKey(std::string_view name)
    {
        startValue();
        out_ += '"';
        out_ += name;
        out_ += '"';
        colon();
    }
    //! A whole value: the next element, or the value of the member just named.
    //! One that throws NotWritable has written nothing.
    void value(const nlohmann::json &value);
    void text(std::string_view text)
    {
        startValue();
        appendText(out_, text);
    }
    void boolean(bool value)
    {
        startValue();
        out_ += value ? "true" : "false";
    }
    void integer(std::int64_t value)
    {
        startValue();
        out_ += std::to_string(value);
    }
    //! Throws NotWritable, having written nothing, when the number is not finite.
    void number(double value)
    {
        const std::string text = numberText(value);
        startValue();
        out_ += text;
    }
    void beginObject() { open('}'); }
    void beginArray() { open(']'); }
    //! Ends the innermost open container.
    void end()
    {
        const char closing = closing_.back();
        closing_.pop_back();
        if (filled_ && layout_ == Layout::Pretty)
            indent();
        out_ += closing;
        filled_ = true; // the container just ended is its parent's element
    }

private:
    // A member's value follows its key; an element or a member's key follows
    // a comma unless it is the first, on a line of its own when pretty.
    void startValue()
    {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        if (closing_.empty())
            return;
        if (filled_)
            out_ += ',';
        filled_ = true;
        if (layout_ == Layout::Pretty)
            indent();
    }
    void colon()
    {
        out_ += layout_ == Layout::Pretty ? ": " : ":";
        keyed_ = true;
    }
    void open(char closing)
    {
        startValue();
        out_ += closing == '}' ? '{' : '[';
        closing_ += closing;
        filled_ = false;
    }
    void indent(); //!< a new line at the depth of the open containers

    std::string &out_;
    Layout layout_;
    std::string closing_; //!< the open containers' closing brackets, innermost last
    bool filled_ = false; //!< whether the innermost open container has an element
    bool keyed_ = false;
};

} // namespace Json
