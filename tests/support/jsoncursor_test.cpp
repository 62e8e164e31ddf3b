// The streaming JSON reader: it must accept exactly what the tree parser
// accepts, and give the same values.

#include "support/jsoncursor.h"
#include "support/jsonread.h"

#include "editedtexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Reads the whole text through the cursor, as a tree.
std::optional<json> readThrough(std::string_view text)
{
    // Only a text that finish() accepts after one tree() counts as read. So "[1] [2]" must come
    // out as nullopt, to agree with the parser.
    JsonCursor cursor(text);
    json value = cursor.tree();
    if (!cursor.finish())
        return std::nullopt;
    return value;
}

std::optional<json> parsedByTree(std::string_view text)
{
    return JsonRead::parse(text);
}

// ASSERT_EQ returns from the helper before the optionals are dereferenced. Comparing dump()
// catches a float read where the parser gives an integer.
void expectAgreement(std::string_view text)
{
    const auto streamed = readThrough(text);
    const auto parsed = parsedByTree(text);
    ASSERT_EQ(streamed.has_value(), parsed.has_value()) << "text: " << text;
    if (parsed) {
        EXPECT_EQ(*streamed, *parsed) << "text: " << text;
        // Number kinds too: json's equality calls 1 and 1.0 equal.
        EXPECT_EQ(streamed->dump(), parsed->dump()) << "text: " << text;
    }
}

// nested(3) is "[[[]]]": depth brackets opened, then the same number closed.
std::string nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

} // namespace

TEST(JsonCursor, AcceptsWhatTheTreeParserAccepts)
{
    // The texts sit on boundaries. Numbers are at the unsigned 64-bit maximum and the signed
    // minimum, and one past each. Strings hold surrogate pairs and lone surrogates, overlong and
    // truncated UTF-8, and a byte-order mark in good and bad places. Nesting is exactly 256 deep,
    // 257 deep, and 256 wrapped in one more array.
    const std::vector<std::string> texts = {
        // well-formed
        "[]", "{}", " \t\r\n[ 1 , 2 ]\n", "\xEF\xBB\xBF[1]", "null", "true", "false", "0", "-0", "-0.0",
        "1e5", "1E+5", "1e-5", "123.456e-7", "18446744073709551615", "18446744073709551616",
        "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890", "1e400", "-1e400",
        "1e-400", "4.9e-324", R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0000")", R"("\u00e9\u20AC")",
        R"("\ud83d\ude00")", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"", R"({"a":1,"a":2})",
        R"({"a":{"b":[1,{"c":null}]},"d":"x"})", R"(["a long text without any escape at all, to run past eight bytes"])",
        // malformed
        "", " ", "[", "]", "[1,]", "[,1]", "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "{1:2}", "[1 2]", "01", "1.",
        ".5", "1e", "1e+", "-", "+1", "0x10", "NaN", "Infinity", "nul", "tru", "falsey", "[1]x", "[1] [2]",
        "\"abc", "\"a\\x\"", "\"\\u12\"", "\"\\uD800\"", "\"\\uDC00\"", "\"\\uD800\\u0041\"", "\"\t\"",
        "\"\x01\"", "\"\xff\"", "\"\xC0\xAF\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\xC3\"", "\xEF\xBB[1]", "\xEF\xBB\xBF", "[1]\xEF\xBB\xBF", "/*c*/[1]", "['a']", "[\"a\"\n,]",
        nested(256), nested(257), "[" + nested(256) + "]",
    };
    for (const std::string &text : texts)
        expectAgreement(text);
}

// Random edits of small valid texts: every one is taken or refused exactly
// as the tree parser takes or refuses it.
TEST(JsonCursor, AgreesWithTheTreeParserOnEditedTexts)
{
    const std::vector<std::string> seeds = {
        R"([{"target":"shoe","name":"n\u00e9 \"x\"","rules2":[{"ev":1,"arg":-2.5e3}],"beta":true,"ai":null}])",
        R"({"a":[1,2,{"b":"\ud83d\ude00"}],"c":18446744073709551616,"d":-0,"e":"é€"})",
    };
    // The alphabet holds JSON's own punctuation, digits and literal letters, plus a few non-ASCII,
    // invalid and control bytes, so edits reach the number, string and encoding paths.
    const std::string alphabet = "{}[]:,\"\\ -+.0123456789eEtrufalsn\xC3\xA9\xFF\x01u";
    // The callback reports whether the test is still free of failures after each edited text.
    eachEditedText(seeds, alphabet, 20000, 7, [](const std::string &text) {
        expectAgreement(text);
        return !HasFailure();
    });
}

// Nonnegative integers that fit 64 bits unsigned are Unsigned. Negative ones that fit signed are
// Integer, and "-0" counts as one. A fraction, an exponent or an overflow makes a Float:
// "18446744073709551616" is one past the unsigned maximum.
TEST(JsonCursor, SortsNumbersAsTheTreeParserDoes)
{
    using Type = JsonNumber::Value::Type;
    const struct {
        const char *text;
        Type type;
    } cases[] = {
        {"7", Type::Unsigned}, {"-7", Type::Integer}, {"-0", Type::Integer}, {"7.0", Type::Float},
        {"7e0", Type::Float}, {"18446744073709551615", Type::Unsigned}, {"18446744073709551616", Type::Float},
        {"-9223372036854775808", Type::Integer}, {"-9223372036854775809", Type::Float},
    };
    for (const auto &c : cases) {
        JsonCursor cursor(c.text);
        const auto value = cursor.number();
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->type, c.type) << c.text;
        EXPECT_TRUE(cursor.finish()) << c.text;
    }
}

TEST(JsonCursor, SkipsWhatTheReaderLeavesAndKeepsTheLastOfARepeatedKey)
{
    JsonCursor cursor(R"({"skip":{"deep":[1,2,{"x":"y"}]},"name":"first","n":5,"name":"second"})");
    std::string name;
    std::vector<std::string> keys;
    // members visits every key in order, repeats included. Values the callback leaves unread, such
    // as "skip" and "n", are skipped by the cursor itself. The last "name" wins only because the
    // callback overwrites.
    const bool object = cursor.members([&](std::string_view key, JsonCursor &value) {
        keys.emplace_back(key);
        if (key == "name")
            name = std::string(value.text().value_or(""));
    });
    EXPECT_TRUE(object);
    EXPECT_TRUE(cursor.finish());
    EXPECT_EQ(name, "second");
    EXPECT_EQ(keys, (std::vector<std::string>{"skip", "name", "n", "name"}));
}

TEST(JsonCursor, ReadsOfAnotherKindLeaveTheValueUnread)
{
    JsonCursor cursor(R"(["text"])");
    // A read of the wrong kind returns empty or false and consumes nothing, so text() still finds
    // "text" afterwards.
    cursor.elements([](JsonCursor &element) {
        EXPECT_FALSE(element.number());
        EXPECT_FALSE(element.boolean());
        EXPECT_FALSE(element.members([](std::string_view, JsonCursor &) {}));
        EXPECT_EQ(element.text(), std::optional<std::string_view>("text"));
    });
    EXPECT_TRUE(cursor.finish());
}

TEST(JsonCursor, StopsForGoodAtTheFirstFault)
{
    JsonCursor cursor(R"([1, 2, x, 4])");
    int seen = 0;
    // The callback still runs for the third element, x, and skipping it faults. elements returns
    // true because the value was an array, yet the cursor is failed from then on.
    EXPECT_TRUE(cursor.elements([&](JsonCursor &element) {
        ++seen;
        element.skip();
    }));
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(cursor.failed());
    EXPECT_EQ(cursor.kind(), JsonCursor::Kind::Nothing);
    EXPECT_FALSE(cursor.finish());

    JsonCursor refused(R"([1, 2])");
    // A fail() called from inside a callback fails the whole cursor, so finish() refuses it.
    refused.elements([](JsonCursor &element) { element.fail(); });
    EXPECT_FALSE(refused.finish());
}

TEST(JsonCursor, APieceStandsAtItsDepthAndEndsWhereItsValueEnds)
{
    const std::string piece = R"({"a":1} ,{"b":2})";
    // Reading stops where the first value ends: {"a":1} is 7 bytes, and the rest of the piece is
    // left unread.
    JsonCursor cursor(piece, 1);
    EXPECT_EQ(cursor.tree(), json({{"a", 1}}));
    EXPECT_FALSE(cursor.failed());
    EXPECT_EQ(cursor.offset(), 7u);

    // The starting depth adds to the piece's own nesting. kMaxDepth - 1 levels from depth 1 stay
    // within the limit, while from depth 2 they go one past it.
    const std::string deep = nested(JsonRead::kMaxDepth - 1);
    JsonCursor within(deep, 1);
    within.skip();
    EXPECT_FALSE(within.failed());
    JsonCursor beyond(deep, 2);
    beyond.skip();
    EXPECT_TRUE(beyond.failed());
}
