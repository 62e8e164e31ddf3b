#include "support/jsonread.h"

#include "support/jsonwriter.h"

#include <set>
#include <vector>

namespace JsonRead {
namespace {

using nlohmann::json;

} // namespace

bool nestsWithinLimit(std::string_view text)
{
    return walkBracketDepths(text, [](int depth) { return depth <= kMaxDepth; });
}

namespace {

// What a text must be before any parser reads it. The parser takes a NUL byte
// for the end of its input and would judge only the text before it; JSON
// never holds one (inside a string it is written \u0000).
bool mayBeJson(std::string_view text)
{
    return text.find('\0') == std::string_view::npos && nestsWithinLimit(text);
}

} // namespace

namespace {

struct ShapeWatcher : Watcher {
    bool value() override
    {
        if (depth == 1)
            allObjects = false;
        else if (depth == 0)
            topArray = false;
        return true;
    }
    bool open(bool object) override
    {
        if (depth == 0)
            topArray = !object;
        else if (depth == 1 && !object)
            allObjects = false;
        ++depth;
        return true;
    }
    bool topArray = false;
    bool allObjects = true;
};

// Writes a number's decimal value as digits and a power of ten, so that two
// texts of one number compare equal ("1.50" and "15e-1", "100" and "1e2").
struct Decimal {
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    long long exponent = 0;
    bool operator==(const Decimal &) const = default;
};

Decimal decimalOf(std::string_view text)
{
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    long long fractionDigits = 0;
    bool inFraction = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            inFraction = true;
            continue;
        }
        d.digits += text[i];
        if (inFraction)
            ++fractionDigits;
    }
    long long exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        for (; i < text.size() && exponent < 1'000'000'000; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    const size_t first = d.digits.find_first_not_of('0');
    d.digits = first == std::string::npos ? std::string() : d.digits.substr(first);
    d.exponent = exponent - fractionDigits;
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    if (d.digits.empty())
        d.exponent = 0; // zero keeps only its sign
    return d;
}

struct ExactnessWatcher : Watcher {
    bool number_float(number_float_t value, const string_t &text) override
    {
        std::string written;
        try {
            written = Json::numberText(value);
        } catch (const Json::NotWritable &) {
        }
        if (written.empty() || !(decimalOf(written) == decimalOf(text))) {
            problem = "そのまま書き戻せない数があります: " + text;
            return false;
        }
        return true;
    }
    bool key(string_t &name) override
    {
        if (!keys.back().insert(name).second) {
            problem = "同じ名前の項目が 2 つあります: " + name;
            return false;
        }
        return true;
    }
    bool open(bool object) override
    {
        keys.emplace_back();
        (void)object;
        return true;
    }
    bool close() override
    {
        keys.pop_back();
        return true;
    }
    std::vector<std::set<std::string>> keys;
    std::optional<std::string> problem;
};

} // namespace

std::optional<json> parse(std::string_view text)
{
    if (!mayBeJson(text))
        return std::nullopt;
    json value = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

bool walk(std::string_view text, Watcher &watcher)
{
    return mayBeJson(text) && json::sax_parse(text.begin(), text.end(), &watcher);
}

Shape shape(std::string_view text)
{
    ShapeWatcher watcher;
    if (!walk(text, watcher))
        return Shape::NotJson;
    return watcher.topArray && watcher.allObjects ? Shape::ArrayOfObjects : Shape::Other;
}

std::optional<std::string> notWritableBack(std::string_view text)
{
    ExactnessWatcher watcher;
    json::sax_parse(text.begin(), text.end(), &watcher);
    return watcher.problem;
}

} // namespace JsonRead
