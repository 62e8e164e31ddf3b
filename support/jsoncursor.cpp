/*
 * Implements the streaming reader. Each read starts with kind(), which skips blanks, fails at the
 * end of the text or on a character that starts no value, and tells which reader applies. Scalars
 * are read in place by literal(), number() and string(). Arrays and objects go through open(),
 * which counts nesting against JsonRead::kMaxDepth, and next(), which takes the commas and the
 * closing bracket. Strings without escapes come back as views of the text; the first escape
 * switches to decoding into a string the cursor owns.
 */
#include "support/jsoncursor.h"

#include "support/hextext.h"
#include "support/jsonread.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <locale.h>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Whether none of eight bytes ends a plain run of a string: no quote, no
// backslash, no control character and no byte of 0x80 or more.
bool plainWord(const char *p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    const auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    // Each term sets the high bit of a byte that matches. XOR with a repeated quote or backslash
    // zeroes such a byte, and hasZero flags zero bytes. Subtracting 0x20 from each byte flags
    // bytes below 0x20. OR-ing in the word itself flags bytes of 0x80 or more. With no special
    // byte the result is exact; with one, the byte loop in string() finds it, so stray flags from
    // borrows do no harm.
    const std::uint64_t special = hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\'))
        | ((word - ones * 0x20) & ~word) | word;
    return (special & highs) == 0;
}

// The length of the well-formed UTF-8 sequence (RFC 3629) that starts at `p`
// with a byte of 0x80 or more, or 0.
size_t utf8Length(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = *p;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs a second byte of A0 or more, so no three-byte form encodes what two bytes
        // could.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs 90 or more, for the same reason as E0 one length up.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < length)
        return 0;
    // Only the second byte has the narrowed bounds. For example, E2 82 AC gives 3, while E0 80 80
    // fails the low bound and gives 0.
    if (p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

// A decimal text in the "C" locale, whatever the process's locale says about
// the decimal point; far past the range of a double it gives an infinity or
// zero.
double decimalValue(std::string_view token)
{
    double value = 0;
    // from_chars ignores the locale and is tried first. When it fails, for example with
    // result_out_of_range on 1e400, strtod_l gives the infinity or zero.
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error == std::errc() && end == token.data() + token.size())
        return value;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod_l needs a NUL-terminated string and the token is a view, so it is copied.
    const std::string copy(token);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

} // namespace

JsonCursor::JsonCursor(std::string_view text) : JsonCursor(text, 0)
{
    // The byte-order mark is skipped, but begin_ stays at the text's start, so offset() counts its
    // three bytes.
    if (text.starts_with("\xEF\xBB\xBF"))
        pos_ += 3;
}

JsonCursor::JsonCursor(std::string_view piece, int depth)
    : begin_(piece.data()), pos_(piece.data()), end_(piece.data() + piece.size()), depth_(depth)
{
}

void JsonCursor::skipBlanks()
{
    while (pos_ != end_ && (*pos_ == ' ' || *pos_ == '\n' || *pos_ == '\r' || *pos_ == '\t'))
        ++pos_;
}

void JsonCursor::fail()
{
    failed_ = true;
    // Jumping to the end makes every scanning loop stop at once.
    pos_ = end_;
}

JsonCursor::Kind JsonCursor::kind()
{
    if (failed_)
        return Kind::Nothing;
    skipBlanks();
    // Reaching the end where a value is expected is itself a fault, so an empty or all-blank text
    // fails.
    if (pos_ == end_) {
        fail();
        return Kind::Nothing;
    }
    switch (*pos_) {
    case 'n': return Kind::Null;
    case 't':
    case 'f': return Kind::Boolean;
    case '"': return Kind::String;
    case '[': return Kind::Array;
    case '{': return Kind::Object;
    default:
        if (*pos_ == '-' || isDigit(*pos_))
            return Kind::Number;
        fail();
        return Kind::Nothing;
    }
}

bool JsonCursor::literal(std::string_view word)
{
    if (static_cast<size_t>(end_ - pos_) < word.size() || std::string_view(pos_, word.size()) != word) {
        fail();
        return false;
    }
    pos_ += word.size();
    return true;
}

std::optional<bool> JsonCursor::boolean()
{
    if (kind() != Kind::Boolean)
        return std::nullopt;
    const bool value = *pos_ == 't';
    if (!literal(value ? "true" : "false"))
        return std::nullopt;
    return value;
}

std::optional<JsonNumber::Value> JsonCursor::number()
{
    if (kind() != Kind::Number)
        return std::nullopt;
    const char *begin = pos_;
    const char *p = pos_;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    bool whole = true;
    // A leading zero stands alone. In "012" the number ends after 0, and the 1 fails later as
    // trailing text or a missing comma.
    if (p != end_ && *p == '0') {
        ++p;
    } else if (p != end_ && isDigit(*p)) {
        while (p != end_ && isDigit(*p))
            ++p;
    } else {
        fail();
        return std::nullopt;
    }
    if (p != end_ && *p == '.') {
        whole = false;
        if (++p == end_ || !isDigit(*p)) {
            fail();
            return std::nullopt;
        }
        while (p != end_ && isDigit(*p))
            ++p;
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
        whole = false;
        ++p;
        if (p != end_ && (*p == '+' || *p == '-'))
            ++p;
        if (p == end_ || !isDigit(*p)) {
            fail();
            return std::nullopt;
        }
        while (p != end_ && isDigit(*p))
            ++p;
    }
    pos_ = p;
    JsonNumber::Value value;
    // Whole numbers are parsed again over the same span, sign included. -5 becomes Integer and
    // 18446744073709551615 becomes Unsigned, while 18446744073709551616 or -9223372036854775809
    // fall through to Float.
    if (whole) {
        // A whole number that fits its type stays whole; a longer one is a double.
        if (negative) {
            std::int64_t integer = 0;
            if (std::from_chars(begin, p, integer).ec == std::errc()) {
                value.type = JsonNumber::Value::Integer;
                value.integer = integer;
                return value;
            }
        } else {
            std::uint64_t unsignedValue = 0;
            if (std::from_chars(begin, p, unsignedValue).ec == std::errc()) {
                value.type = JsonNumber::Value::Unsigned;
                value.unsignedValue = unsignedValue;
                return value;
            }
        }
    }
    value.type = JsonNumber::Value::Float;
    value.floating = decimalValue(std::string_view(begin, static_cast<size_t>(p - begin)));
    if (!std::isfinite(value.floating)) { // past the range of a double: no JSON number
        fail();
        return std::nullopt;
    }
    return value;
}

std::optional<std::string_view> JsonCursor::text()
{
    if (kind() != Kind::String)
        return std::nullopt;
    return string(text_);
}

// The string at the cursor: a view of the text itself when it holds no
// escape, else its decoded form in `scratch`.
std::optional<std::string_view> JsonCursor::string(std::string &scratch)
{
    // The cursor stands on the opening quote, which kind() or key() has checked.
    const char *begin = ++pos_; // past the opening quote
    bool escaped = false;
    const auto bad = [this]() -> std::optional<std::string_view> {
        fail();
        return std::nullopt;
    };
    for (;;) {
        // The plain run up to the next quote, escape, control or non-ASCII
        // byte, eight bytes at a time while it lasts.
        const char *run = pos_;
        while (end_ - pos_ >= 8 && plainWord(pos_))
            pos_ += 8;
        while (pos_ != end_) {
            const auto c = static_cast<unsigned char>(*pos_);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++pos_;
        }
        // Once decoding has begun, each plain run is copied as it is. Before the first escape
        // nothing is copied, so the result can stay a view.
        if (escaped)
            scratch.append(run, pos_);
        if (pos_ == end_)
            return bad();
        const auto c = static_cast<unsigned char>(*pos_);
        if (c == '"') {
            ++pos_;
            // pos_ - 1 is the closing quote, so the view holds neither quote.
            return escaped ? std::string_view(scratch) : std::string_view(begin, static_cast<size_t>(pos_ - 1 - begin));
        }
        if (c < 0x20)
            return bad();
        if (c >= 0x80) {
            const size_t length = utf8Length(reinterpret_cast<const unsigned char *>(pos_),
                                             reinterpret_cast<const unsigned char *>(end_));
            // Bytes that are not well-formed UTF-8 fail the whole text.
            if (length == 0)
                return bad();
            if (escaped)
                scratch.append(pos_, length);
            pos_ += length;
            continue;
        }
        // An escape: from here on the string is decoded into the scratch text.
        if (!escaped) {
            escaped = true;
            // Scratch restarts from the plain prefix read so far, dropping whatever an earlier
            // string left in it. For example, "a\nb" becomes a, a newline and b.
            scratch.assign(begin, pos_);
        }
        // A backslash needs a code character after it.
        if (end_ - pos_ < 2)
            return bad();
        const char code = pos_[1];
        pos_ += 2;
        switch (code) {
        case '"': scratch += '"'; continue;
        case '\\': scratch += '\\'; continue;
        case '/': scratch += '/'; continue;
        case 'b': scratch += '\b'; continue;
        case 'f': scratch += '\f'; continue;
        case 'n': scratch += '\n'; continue;
        case 'r': scratch += '\r'; continue;
        case 't': scratch += '\t'; continue;
        case 'u': break;
        default: return bad();
        }
        // Reads four hex digits in either case and moves past them. On too few or a non-digit it
        // gives -1 without moving.
        const auto unit = [this]() -> int {
            if (end_ - pos_ < 4)
                return -1;
            int value = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = HexText::digit(pos_[i]);
                if (digit < 0)
                    return -1;
                value = value * 16 + digit;
            }
            pos_ += 4;
            return value;
        };
        const int first = unit();
        // A low surrogate with no high one before it is a fault.
        if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF))
            return bad();
        char32_t codePoint = static_cast<char32_t>(first);
        if (first >= 0xD800 && first <= 0xDBFF) {
            // A high surrogate must be followed by an escaped low one.
            if (end_ - pos_ < 2 || pos_[0] != '\\' || pos_[1] != 'u')
                return bad();
            pos_ += 2;
            const int second = unit();
            // A -1 from unit() also lies below DC00, so it fails here too.
            if (second < 0xDC00 || second > 0xDFFF)
                return bad();
            codePoint = 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (static_cast<char32_t>(second) - 0xDC00);
        }
        appendUtf8(scratch, codePoint);
    }
}

bool JsonCursor::open()
{
    ++pos_;
    // The depth rises before the check, so an opening bracket kMaxDepth + 1 levels deep fails.
    // next() lowers the depth again at the closing bracket.
    if (++depth_ > JsonRead::kMaxDepth) {
        fail();
        return false;
    }
    return true;
}

bool JsonCursor::next(char closing, bool &first)
{
    if (failed_)
        return false;
    skipBlanks();
    if (pos_ == end_) {
        fail();
        return false;
    }
    if (*pos_ == closing) {
        ++pos_;
        --depth_;
        return false;
    }
    // The first element needs no comma; later ones need one. A trailing comma, as in [1,], passes
    // here and is caught by kind() or key() after it, since neither takes a closing bracket.
    if (first) {
        first = false;
        return true;
    }
    if (*pos_ != ',') {
        fail();
        return false;
    }
    ++pos_;
    return true;
}

bool JsonCursor::key()
{
    skipBlanks();
    if (pos_ == end_ || *pos_ != '"') {
        fail();
        return false;
    }
    // Keys decode into key_, apart from text_, so reading a member's string value leaves the key
    // view handed to the callback intact.
    const auto name = string(key_);
    if (!name)
        return false;
    keyView_ = *name;
    skipBlanks();
    if (pos_ == end_ || *pos_ != ':') {
        fail();
        return false;
    }
    ++pos_;
    return true;
}

void JsonCursor::skip()
{
    switch (kind()) {
    case Kind::Null: literal("null"); break;
    case Kind::Boolean: boolean(); break;
    case Kind::Number: number(); break;
    case Kind::String: string(text_); break;
    // The containers are skipped with callbacks that read nothing, so elements() and members()
    // skip and check each inner value in turn.
    case Kind::Array: elements([](JsonCursor &) {}); break;
    case Kind::Object: members([](std::string_view, JsonCursor &) {}); break;
    case Kind::Nothing: break;
    }
}

bool JsonCursor::finish()
{
    skipBlanks();
    // Trailing blanks are allowed; anything else after the value makes this false.
    return !failed_ && pos_ == end_;
}
