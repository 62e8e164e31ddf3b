/*
 * Turns a nlohmann JSON value into text by a recursive walk. appendValue chooses each value's form
 * by its type, appendString quotes and escapes texts, numberText gives doubles their one form, and
 * newline adds Pretty layout's line breaks and indentation. write runs that walk over a whole
 * tree, for sorted and insertion-ordered objects alike. Stream::value runs it for one value at the
 * stream's current depth and undoes its output when the walk throws.
 */
#include "support/jsonwriter.h"

#include "support/utf8.h"

#include <charconv>
#include <cmath>

namespace Json {
namespace {

void appendHex4(std::string &out, unsigned value)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}

void appendString(std::string &out, std::string_view text)
{
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; ++i; continue;
        case '\\': out += "\\\\"; ++i; continue;
        case '\b': out += "\\b"; ++i; continue;
        case '\f': out += "\\f"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        default: break;
        }
        if (c < 0x20) {
            appendHex4(out, c);
            ++i;
            continue;
        }
        const size_t length = Utf8::sequence(text, i).length;
        // A length of 0 marks a byte that begins no valid sequence; it is replaced, and the next
        // byte is tried on its own.
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // a byte that is not UTF-8 becomes U+FFFD
            ++i;
            continue;
        }
        out.append(text.data() + i, length);
        i += length;
    }
    out += '"';
}

void newline(std::string &out, Layout layout, int depth)
{
    if (layout == Layout::Pretty) {
        out += '\n';
        // Two spaces for each level of depth, so a member at depth 3 is indented by six spaces.
        out.append(static_cast<size_t>(depth) * 2, ' ');
    }
}

template <typename Value>
void appendValue(std::string &out, const Value &value, Layout layout, int depth)
{
    using nlohmann::detail::value_t;
    switch (value.type()) {
    case value_t::null: out += "null"; return;
    case value_t::boolean: out += value.template get<bool>() ? "true" : "false"; return;
    case value_t::number_integer: out += std::to_string(value.template get<std::int64_t>()); return;
    case value_t::number_unsigned: out += std::to_string(value.template get<std::uint64_t>()); return;
    case value_t::number_float: out += numberText(value.template get<double>()); return;
    case value_t::string: appendString(out, value.template get_ref<const std::string &>()); return;
    case value_t::array: {
        // Empty containers stay on one line even when pretty, as [] rather than a bracket, a line
        // break and a bracket.
        if (value.empty()) { out += "[]"; return; }
        out += '[';
        bool first = true;
        for (const auto &element : value) {
            if (!first) out += ',';
            first = false;
            newline(out, layout, depth + 1);
            appendValue(out, element, layout, depth + 1);
        }
        newline(out, layout, depth);
        out += ']';
        return;
    }
    case value_t::object: {
        if (value.empty()) { out += "{}"; return; }
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ',';
            first = false;
            newline(out, layout, depth + 1);
            appendString(out, it.key());
            out += layout == Layout::Pretty ? ": " : ":";
            appendValue(out, it.value(), layout, depth + 1);
        }
        newline(out, layout, depth);
        out += '}';
        return;
    }
    case value_t::binary:
    case value_t::discarded:
        break;
    }
    // Any text already appended for enclosing values stays in out, so callers must drop or roll
    // back the partial text.
    throw NotWritable("JSON value has no text form");
}

template <typename Value>
std::string writeAny(const Value &value, Layout layout)
{
    std::string out;
    appendValue(out, value, layout, 0);
    return out;
}

} // namespace

std::string numberText(double value)
{
    if (!std::isfinite(value))
        throw NotWritable("JSON cannot hold a number that is not finite");
    // Negative zero keeps its sign: "-0" would read back as the integer 0.
    if (value == 0 && std::signbit(value))
        return "-0.0";
    // Whole numbers print without a fraction as long as every digit is exact.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    // Without a format argument, to_chars gives the shortest text that reads back to the same
    // double: 0.1 prints as 0.1 and 1e20 as 1e+20.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void appendText(std::string &out, std::string_view text) { appendString(out, text); }

// A value that cannot be written leaves the text and the open containers as
// they were, so that the caller can write something else in its place.
void Stream::value(const nlohmann::json &value)
{
    // startValue may add a comma and an indent and may clear keyed_, so the length and both flags
    // are saved before it runs. closing_ is left unchanged by a value, so it needs no saving.
    const std::size_t mark = out_.size();
    const bool keyed = keyed_;
    const bool filled = filled_;
    startValue();
    try {
        // The count of open containers is the depth, so a nested tree is indented beneath the
        // stream's innermost container.
        appendValue(out_, value, layout_, static_cast<int>(closing_.size()));
    } catch (const NotWritable &) {
        out_.resize(mark);
        keyed_ = keyed;
        filled_ = filled;
        throw;
    }
}

void Stream::indent() { newline(out_, layout_, static_cast<int>(closing_.size())); }

// Both overloads share one walk; objects come out in the order their type iterates them, sorted
// for json and insertion order for ordered_json.
std::string write(const nlohmann::json &value, Layout layout) { return writeAny(value, layout); }
std::string write(const nlohmann::ordered_json &value, Layout layout) { return writeAny(value, layout); }

} // namespace Json
