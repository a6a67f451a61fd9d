// The one JSON writer: whole-valued doubles as integers, other numbers in their shortest
// round-trip form, bad UTF-8 replaced.
#include "engine/json_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using nlohmann::json;

namespace {

struct WriteCase {
    const char* name;
    // A double literal such as 200.0 is kept by nlohmann as a float, while 42 is kept as an
    // integer, so the decimal points in the table matter.
    json value;
    const char* text;
};

class JsonWriter : public ::testing::TestWithParam<WriteCase> {};

TEST_P(JsonWriter, WritesNumbersAsServersReadThem) {
    EXPECT_EQ(engine::jsonText(GetParam().value), GetParam().text);
}

// 1e20 is whole but above the range of a 64-bit integer, so it stays in exponent form. JSON has no
// way to write NaN or infinity, so both come out as null.
const WriteCase kCases[] = {
    {"zero", 0.0, "0"},
    {"negativeZero", -0.0, "0"},
    {"wholeDouble", 200.0, "200"},
    {"negativeWhole", -17.0, "-17"},
    {"half", 1.5, "1.5"},
    {"tenth", 0.1, "0.1"},
    {"shortestForm", 1.0 / 3.0, "0.3333333333333333"},
    {"twoToThe53", 9007199254740992.0, "9007199254740992"},
    {"beyondInteger", 1e20, "1e+20"},
    {"notANumber", std::nan(""), "null"},
    {"infinity", std::numeric_limits<double>::infinity(), "null"},
    {"integer", 42, "42"},
    {"text", "2.0", "\"2.0\""},
    {"nested", json{{"gameID", 0.0}, {"list", {1.0, 2.5, json{{"id", 3.0}}}}},
     R"({"gameID":0,"list":[1,2.5,{"id":3}]})"},
};

INSTANTIATE_TEST_SUITE_P(Values, JsonWriter, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WriteCase>& i) { return std::string(i.param.name); });

// ordered_json keeps insertion order, so y must come before x; a plain json object would sort its
// keys.
TEST(JsonWriterForms, OrderedObjectsKeepTheirOrderAndBadTextIsReplaced) {
    nlohmann::ordered_json o;
    o["y"] = 12.0;
    o["x"] = 0.25;
    // The literal is split because a hex escape swallows every hex digit after it, and b is one.
    // The expected text is split for the same reason.
    o["name"] = std::string("a\xff") + "b";
    EXPECT_EQ(engine::jsonText(o), "{\"y\":12,\"x\":0.25,\"name\":\"a\xEF\xBF\xBD" "b\"}");
}

// The parser picks a number's type from its text: 100 reads back as an integer, while 100.0 would
// read back as a float.
TEST(JsonWriterForms, WholeNumbersReadBackAsIntegers) {
    const json back = json::parse(engine::jsonText(json{{"cVer", 100.0}, {"rate", 1.5}}));
    EXPECT_TRUE(back["cVer"].is_number_integer());
    EXPECT_TRUE(back["rate"].is_number_float());
    // wholeNumbers gives a json value instead of text, and reaches an array inside an object.
    EXPECT_TRUE(engine::wholeNumbers(json{{"a", {7.0}}})["a"][0].is_number_integer());
    EXPECT_EQ(engine::jsonText(json{{"w", 2.0}}, 2), "{\n  \"w\": 2\n}");
}

}  // namespace
