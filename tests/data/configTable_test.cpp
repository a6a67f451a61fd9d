// Mapping a table from its record's text in one pass gives what mapping the parsed record
// gives, for every table of the fixture and for the odd shapes rows may come in.
#include <gtest/gtest.h>

#include <string>

#include "client/data/configTable.hpp"
#include "client/data/serverData.hpp"
#include "data/dataWorld.hpp"

namespace data_test {
namespace {

json viaParsedRecord(const json& record) { return client::ServerData::mapConfig(record); }

json viaText(const json& record) {
    return client::ServerData::mapConfigText(record[0].get<std::string>(), record.dump());
}

TEST(ConfigTableText, EveryFixtureTableMapsAsFromTheParsedRecord) {
    for (const json& record : configFixture()["info"]) {
        SCOPED_TRACE(record[0].get<std::string>());
        EXPECT_EQ(viaText(record), viaParsedRecord(record));
    }
}

struct Shape {
    const char* name;
    json record;
};

class ConfigTableShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ConfigTableShapes, MapAsFromTheParsedRecord) {
    const json& r = GetParam().record;
    EXPECT_EQ(viaText(r), viaParsedRecord(r));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ConfigTableShapes,
    ::testing::Values(
        Shape{"nestedFields", table("9014", 1, json::array({{1, "甲", 3, "i", "u", "s", {{0, "技", {1, 2}, 9, 1, 2}}, 1, 5}}))},
        Shape{"indexByAnyOrder", table("9011", 1, json::array({{2, 100}, {2, 200}, json::array(), {"5", 1}}))},
        Shape{"rowsAsMap", table("9005", 1, {{"7", {7, "力"}}, {"8", {8, "智"}}})},
        Shape{"indexedRowsAsMap", table("9011", 1, {{"a", {3, 30}}, {"b", json::array()}})},
        Shape{"rawRows", table("9032", 1, json::array({100, 200, {1, {{"k", {1, 2}}}}}))},
        Shape{"shortAndLongRows", table("9004", 1, json::array({{1}, {2, 20, "extra", {1, 2}}, "scalar", nullptr}))},
        Shape{"objectsInRows", table("9005", 1, json::array({{1, {{"a", {{"b", 1}}}, {"c", json::array()}}}}))},
        Shape{"noRows", json::array({"9005", 1})},
        Shape{"scalarRows", table("9005", 1, 7)},
        Shape{"moreAfterRows", json::array({"9005", 1, json::array({{1, "力"}}), {{"x", 1}}, 5})},
        Shape{"listsBeforeRows", json::array({"9005", json::array({1, {2}}), json::array({{1, "力"}})})},
        Shape{"twinColumnPastTheRowsEnd", table("9006", 1, json::array({{1, "章", 3}, {2, "节", 3, 4, "b", "s", "y", 8}}))},
        Shape{"indexedRowWithoutAKey", table("9011", 1, json::array({{nullptr, 5}, {3, 1}, {"", 2}}))},
        Shape{"nestedFieldAbsentOrNoList", table("9014", 1, json::array({{1, "甲"}, {2, "乙", 3, "i", "u", "s", 5}}))},
        Shape{"nestedRowsAsMap", table("9016", 1, json::array({{1, "t", "n", {{"x", {7, "r"}}}}}))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigTableText, TextThatIsNoRecordOrNestsTooDeepMapsToNothing) {
    const auto& layout = *client::ServerData::schema().at("9005");
    for (const char* text : {"", "[1, 2", "{\"a\": 1}", "5", "[\"9005\", 1, [[1, \"x\"]]] trailing"})
        EXPECT_FALSE(client::cfg::mapRecordText(layout, text)) << text;
    std::string deep = "[\"9005\", 1, [";
    for (int i = 0; i < client::cfg::kMaxRecordDepth; ++i) deep += "[";
    for (int i = 0; i < client::cfg::kMaxRecordDepth; ++i) deep += "]";
    deep += "]]";
    EXPECT_FALSE(client::cfg::mapRecordText(layout, deep));
    EXPECT_TRUE(client::cfg::mapRecordText(layout, "[\"9005\", 1, [[[[1]]]]]"));
}

}  // namespace
}  // namespace data_test
