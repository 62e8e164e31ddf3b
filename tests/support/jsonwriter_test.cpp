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
    EXPECT_THROW(Json::write(json(std::nan(""))), Json::NotWritable);
    EXPECT_THROW(Json::write(json{{"x", json::array({1, std::numeric_limits<double>::infinity()})}}),
                 Json::NotWritable);
}

TEST(JsonWriter, PrettyIndentsByTwoSpaces)
{
    const json value{{"k", json::array({1, "/"})}, {"e", json::array()}};
    EXPECT_EQ(Json::write(value, Json::Layout::Pretty), "{\n  \"e\": [],\n  \"k\": [\n    1,\n    \"/\"\n  ]\n}");
}

TEST(JsonWriter, OrderedObjectsKeepFieldOrder)
{
    nlohmann::ordered_json value;
    value["id"] = "X";
    value["a"] = 1.5;
    EXPECT_EQ(Json::write(value), R"({"id":"X","a":1.5})");
}

TEST(JsonWriter, ReadsBackToTheSameValue)
{
    const json value{{"n", 0.30000000000000004}, {"t", "\u00e9/\u2028"}, {"i", -42}};
    EXPECT_EQ(json::parse(Json::write(value)), value);
}

// Gives a value to a stream piece by piece: containers opened and ended,
// strings as texts, other scalars and every second element whole.
void streamed(Json::Stream &out, const json &value)
{
    if (value.is_object()) {
        out.beginObject();
        for (auto it = value.begin(); it != value.end(); ++it) {
            out.key(it.key());
            streamed(out, it.value());
        }
        out.end();
    } else if (value.is_array()) {
        out.beginArray();
        bool whole = false;
        for (const json &element : value) {
            if (whole)
                out.value(element);
            else
                streamed(out, element);
            whole = !whole;
        }
        out.end();
    } else if (value.is_string()) {
        out.text(value.get_ref<const std::string &>());
    } else {
        out.value(value);
    }
}

TEST(JsonWriter, AStreamWritesWhatTheTreeIsWrittenAs)
{
    const std::vector<json> values{
        json::parse(R"({"a": [], "b": {}, "c": [[], {}, [1, [2, {"x": "/\n"}]]], "d": {"e": {"f": null}}})"),
        json::parse(R"([{"k": true}, [{}], "t\u0001", 0.5, -3, [[[]]]])"),
        json::array(), json::object(), json("a\"b"), json(7),
    };
    for (const json &value : values)
        for (const Json::Layout layout : {Json::Layout::Compact, Json::Layout::Pretty}) {
            std::string out;
            Json::Stream stream(out, layout);
            streamed(stream, value);
            EXPECT_EQ(out, Json::write(value, layout)) << value.dump();
        }
}

} // namespace
