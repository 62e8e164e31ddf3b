/*
 * Tests Json::write and Json::Stream. It checks the compact text case by case, the two-space
 * pretty layout, refusal of NaN and infinity by throwing NotWritable, and a round trip through
 * nlohmann's parser. A helper feeds any json value into a Stream through its piecewise calls. The
 * streamed text must equal what write gives for the same value, in both layouts.
 */
#include "support/jsonwriter.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct WriteCase {
    const char *name;
    json value;
    const char *expected;
};

class JsonWriterCompact : public testing::TestWithParam<WriteCase> {};

TEST_P(JsonWriterCompact, WritesTheSystemForm)
{
    EXPECT_EQ(Json::write(GetParam().value), GetParam().expected);
}

// 3.0 is written as "3", but -0.0 keeps its sign and fraction. Keys come out sorted, broken UTF-8
// becomes the replacement character's bytes, and a slash is written as is.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonWriterCompact,
    testing::Values(
        WriteCase{"slashNotEscaped", json("a/b"), R"("a/b")"},
        WriteCase{"wholeDouble", json(3.0), "3"},
        WriteCase{"negativeZeroKeepsItsSign", json(-0.0), "-0.0"},
        WriteCase{"fraction", json(0.1), "0.1"},
        WriteCase{"shortestRoundTrip", json(787654321.123456), "787654321.123456"},
        WriteCase{"hugeWhole", json(1e300), "1e+300"},
        WriteCase{"unsignedMax", json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        WriteCase{"sortedKeys", json{{"b", 1}, {"a", json::array()}, {"c", json::object()}},
                  R"({"a":[],"b":1,"c":{}})"},
        WriteCase{"controlCharacters", json(std::string("\x01\n\t\"\\", 5)), R"("\u0001\n\t\"\\")"},
        WriteCase{"utf8Kept", json("確かめる"), "\"確かめる\""},
        WriteCase{"brokenUtf8Replaced", json(std::string("a\xFFz")), "\"a\xEF\xBF\xBDz\""}),
    CaseName());

TEST(JsonWriter, RefusesNonFiniteNumbersAnywhere)
{
    // NaN at the top level and an infinity nested inside an array inside an object both throw.
    EXPECT_THROW(Json::write(json(std::nan(""))), Json::NotWritable);
    EXPECT_THROW(Json::write(json{{"x", json::array({1, std::numeric_limits<double>::infinity()})}}),
                 Json::NotWritable);
}

TEST(JsonWriter, PrettyIndentsByTwoSpaces)
{
    const json value{{"k", json::array({1, "/"})}, {"e", json::array()}};
    // Keys come out sorted, "e" before "k", and an empty array stays "[]" on one line.
    EXPECT_EQ(Json::write(value, Json::Layout::Pretty), "{\n  \"e\": [],\n  \"k\": [\n    1,\n    \"/\"\n  ]\n}");
}

TEST(JsonWriter, OrderedObjectsKeepFieldOrder)
{
    // ordered_json keeps insertion order, so write follows the object's own iteration order rather
    // than sorting.
    nlohmann::ordered_json value;
    value["id"] = "X";
    value["a"] = 1.5;
    EXPECT_EQ(Json::write(value), R"({"id":"X","a":1.5})");
}

TEST(JsonWriter, ReadsBackToTheSameValue)
{
    // 0.30000000000000004 needs seventeen digits to survive, so equality after parse shows no
    // digits were lost.
    const json value{{"n", 0.30000000000000004}, {"t", "\u00e9/\u2028"}, {"i", -42}};
    EXPECT_EQ(json::parse(Json::write(value)), value);
}

// True only for names made of a to z alone; an empty name also counts as plain.
bool plainName(const std::string &name)
{
    for (const char c : name)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

// Gives a value to a stream piece by piece: containers opened and ended,
// lower-case names as plain keys, scalars by their own pieces, and every
// second element whole.
void streamed(Json::Stream &out, const json &value)
{
    using nlohmann::detail::value_t;
    switch (value.type()) {
    case value_t::object:
        out.beginObject();
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Keys of lower-case letters go through plainKey, and others such as "A\"b" through
            // key, which has to escape them.
            if (plainName(it.key()))
                out.plainKey(it.key());
            else
                out.key(it.key());
            streamed(out, it.value());
        }
        out.end();
        return;
    case value_t::array: {
        out.beginArray();
        // whole alternates, so elements 1, 3, 5 go piecewise and 2, 4, 6 whole through value(). In
        // [1, [2, {...}]], for example, 1 is streamed and [2, {...}] is given whole.
        bool whole = false;
        for (const json &element : value) {
            if (whole)
                out.value(element);
            else
                streamed(out, element);
            whole = !whole;
        }
        out.end();
        return;
    }
    case value_t::string: out.text(value.get_ref<const std::string &>()); return;
    case value_t::boolean: out.boolean(value.get<bool>()); return;
    case value_t::number_integer: out.integer(value.get<std::int64_t>()); return;
    case value_t::number_float: out.number(value.get<double>()); return;
    // Unsigned numbers and null have no piece of their own here, so they go whole through value().
    default: out.value(value); return;
    }
}

TEST(JsonWriter, AStreamWritesWhatTheTreeIsWrittenAs)
{
    const std::vector<json> values{
        json::parse(R"({"a": [], "b": {}, "c": [[], {}, [1, [2, {"x": "/\n"}]]], "d": {"e": {"f": null}}})"),
        json::parse(R"([{"k": true}, [{}], "t\u0001", 0.5, -3, [[[]]]])"),
        json::parse(R"({"n": [-0.0, 0.1, 1e300, 3.0, -9007199254740993, false], "A\"b": {"c": [true, 2.5e-8]}})"),
        json::array(), json::object(), json("a\"b"), json(7), json(-0.0), json(true),
    };
    for (const json &value : values)
        for (const Json::Layout layout : {Json::Layout::Compact, Json::Layout::Pretty}) {
            std::string out;
            Json::Stream stream(out, layout);
            streamed(stream, value);
            EXPECT_EQ(out, Json::write(value, layout)) << value.dump();
        }
}

// A refused piece leaves the stream as it was: what is written in its place
// stands as if the refused piece had never been given.
TEST(JsonWriter, AStreamRefusesANonFiniteNumberHavingWrittenNothing)
{
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Json::Layout layout : {Json::Layout::Compact, Json::Layout::Pretty}) {
        std::string out;
        Json::Stream stream(out, layout);
        stream.beginObject();
        stream.plainKey("a");
        // The refused number leaves key "a" open, so integer(1) becomes its value.
        EXPECT_THROW(stream.number(infinity), Json::NotWritable);
        stream.integer(1);
        stream.plainKey("b");
        stream.beginArray();
        EXPECT_THROW(stream.value(json{{"x", json::array({1, infinity})}}), Json::NotWritable);
        stream.text("t");
        EXPECT_THROW(stream.value(json::array({std::nan("")})), Json::NotWritable);
        // Two refusals just before end() show that a refused piece leaves no stray comma or indent
        // behind.
        EXPECT_THROW(stream.number(std::nan("")), Json::NotWritable);
        stream.end();
        stream.end();
        EXPECT_EQ(out, Json::write(json{{"a", 1}, {"b", json::array({"t"})}}, layout));
    }
}

} // namespace
