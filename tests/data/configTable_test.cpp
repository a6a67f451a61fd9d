// Mapping a table from its record's text in one pass, and into the compact table whose
// records are made when read, give what mapping the parsed record gives, for every table
// of the fixture and for the odd shapes rows may come in.
#include <gtest/gtest.h>

#include <string>

#include "client/data/configTable.hpp"
#include "client/data/mappedTable.hpp"
#include "client/data/serverData.hpp"
#include "data/dataWorld.hpp"

namespace data_test {
namespace {

// The reference the two text routes are measured against: the record is parsed in full, then
// mapped.
json viaParsedRecord(const json& record) { return client::ServerData::mapConfig(record); }

// The first element of a record names its table and so picks the layout. Dumping the record gives
// the text the server would send for it.
json viaText(const json& record) {
    return client::ServerData::mapConfigText(record[0].get<std::string>(), record.dump());
}

// Empty when the text cannot be mapped, so callers test it before use.
std::optional<client::cfg::Table> compact(const json& record) {
    return client::cfg::Table::fromRecordText(client::ServerData::schema().at(record[0].get<std::string>()),
                                              record.dump());
}

// The compact table read record by record, by position and by key, as a value.
json readBack(const client::cfg::Table& t) {
    // An object for keyed tables and an array otherwise, so that the result can be compared with
    // the mapped value directly.
    json out = t.is_object() ? json::object() : json::array();
    size_t i = 0;
    for (auto it = t.begin(); it != t.end(); ++it, ++i) {
        // Addresses are compared, not values: iterating, reading by position and reading by key
        // must all reach one and the same record, not equal copies.
        EXPECT_EQ(&*it, &t.value(i));
        if (t.is_object()) {
            EXPECT_EQ(&t.get(it.key()), &*it) << it.key();
            out[std::string(it.key())] = *it;
        } else {
            // at counts from 1 and value from 0, hence i + 1.
            EXPECT_EQ(&t.at(i + 1), &*it) << i;
            out.push_back(*it);
        }
    }
    EXPECT_TRUE(t.at(0).is_null());
    // In a keyed table, size + 1 may be a real key, so the end is checked only for lists.
    EXPECT_TRUE(t.at(t.size() + 1).is_null() || t.is_object());
    return out;
}

// Holds all three routes to the same result. Records of the compact table are made when read, so
// toJson is compared both before any read and after all of them; the two states take different
// paths to the same value.
void expectSameTable(const json& record) {
    const json want = viaParsedRecord(record);
    EXPECT_EQ(viaText(record), want);
    auto t = compact(record);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->toJson(), want);  // before any record is read
    EXPECT_EQ(readBack(*t), want);
    EXPECT_EQ(t->toJson(), want);  // after
    EXPECT_EQ(t->is_object(), want.is_object());
    EXPECT_EQ(t->size(), want.size());
}

TEST(ConfigTableText, EveryFixtureTableMapsAsFromTheParsedRecord) {
    for (const json& record : configFixture()["info"]) {
        // Names the table in any failure inside the helper, which would otherwise report only its
        // own lines.
        SCOPED_TRACE(record[0].get<std::string>());
        expectSameTable(record);
    }
}

// A record in an unusual form, run through the same comparison as the fixture tables.
struct Shape {
    const char* name;
    json record;
};

class ConfigTableShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ConfigTableShapes, MapAsFromTheParsedRecord) { expectSameTable(GetParam().record); }

// The expected value comes from the parsed route, so a new shape needs only a record. The shapes
// vary the rows (list, map, scalar, missing), their length, nested lists, index keys of several
// types, and what stands before or after the rows. The smallest 64-bit integer is written as a
// subtraction because C++ has no literal for it.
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
        Shape{"nestedRowsAsMap", table("9016", 1, json::array({{1, "t", "n", {{"x", {7, "r"}}}}}))},
        Shape{"numbersOfEveryWidth", table("9005", 1, json::array({{1, -1, 0, 1.5, -2.25e10, 1152921504606846975,
                                                                    -1152921504606846977, 18446744073709551615u,
                                                                    -9223372036854775807 - 1, true, false}}))},
        Shape{"indexedByTextAndNumberKeys", table("9011", 1, json::array({{10, 1}, {"9", 2}, {2.5, 3}, {true, 4}, {9, 5}}))},
        Shape{"twinKeysInARowObject", json::parse(R"(["9011", 1, [{"1": 4, "2": 7, "1": 5}]])")},
        Shape{"textWithEscapes", table("9005", 1, json::array({{1, "a\"b\\c\n\u00e9\u4e5d😀"}, {2, ""}}))}),
    [](const auto& info) { return std::string(info.param.name); });

// Both text routes must refuse the same input: empty, cut off, not a list, followed by more text,
// invalid UTF-8, or NaN, which JSON does not have.
TEST(ConfigTableText, TextThatIsNoRecordOrNestsTooDeepMapsToNothing) {
    const auto layout = client::ServerData::schema().at("9005");
    for (const char* text : {"", "[1, 2", "{\"a\": 1}", "5", "[\"9005\", 1, [[1, \"x\"]]] trailing",
                             "[\"9005\", 1, [[1, \"\xff\"]]]", "[\"9005\", 1, [[1, NaN]]]"}) {
        EXPECT_FALSE(client::cfg::mapRecordText(*layout, text)) << text;
        EXPECT_FALSE(client::cfg::Table::fromRecordText(layout, text)) << text;
    }
    // Two lists are open before the loop adds kMaxRecordDepth more, so the text is well formed and
    // fails for its depth alone. The shallow record at the end shows that nesting in itself is
    // allowed.
    std::string deep = "[\"9005\", 1, [";
    for (int i = 0; i < client::cfg::kMaxRecordDepth; ++i) deep += "[";
    for (int i = 0; i < client::cfg::kMaxRecordDepth; ++i) deep += "]";
    deep += "]]";
    EXPECT_FALSE(client::cfg::mapRecordText(*layout, deep));
    EXPECT_FALSE(client::cfg::Table::fromRecordText(layout, deep));
    EXPECT_TRUE(client::cfg::mapRecordText(*layout, "[\"9005\", 1, [[[[1]]]]]"));
    EXPECT_TRUE(client::cfg::Table::fromRecordText(layout, "[\"9005\", 1, [[[[1]]]]]"));
}

// Text a plain JSON reader takes but the fast one refuses still maps, the slow way.
TEST(ConfigTableText, IntegersWiderThan64BitsStillMap) {
    // The number has 30 digits, more than any 64-bit integer can hold.
    const auto layout = client::ServerData::schema().at("9005");
    const std::string text = "[\"9005\", 1, [[1, 123456789012345678901234567890]]]";
    auto t = client::cfg::Table::fromRecordText(layout, text);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->toJson(), *client::cfg::mapRecordText(*layout, text));
    // The value is kept as a double, so about 17 significant digits remain. The row's second
    // column is read under the name "name", which the layout gives it.
    EXPECT_DOUBLE_EQ(loose::num(t->at(1), "name", 0), 1.2345678901234568e29);
}

// A record read once stays where it is; an edited table is one value from then on.
TEST(ConfigTableText, RecordsAreMadeOnceAndAnEditedTableReadsItsEdits) {
    auto t = compact(table("9001", 1, json::array({{1, "九品", 1000}, {2, "八品", 4000}})));
    ASSERT_TRUE(t);
    // The pointer is kept across the later reads. If reading made the record anew or moved it, the
    // comparisons below would fail.
    const json* first = &t->at(1);
    EXPECT_EQ(loose::str(*first, "name"), "九品");
    EXPECT_EQ(&t->at(1), first);
    EXPECT_EQ(&(*t)[0], first);
    EXPECT_EQ(loose::str(t->back(), "name"), "八品");
    // The edited value is an ordinary JSON array counted from 0, so edited[1] is the record that
    // at(2) returns.
    json& edited = t->editable();
    edited[1]["name"] = "从八品";
    EXPECT_EQ(loose::str(t->at(2), "name"), "从八品");
    EXPECT_EQ(t->size(), 2u);

    const json whole = json::array({{{"a", 1}}});
    const auto view = client::cfg::Table::viewOf(whole);
    // A view gives out the records of the value it was made from, so that value must outlive it.
    EXPECT_EQ(&view.at(1), &whole[0]);
    EXPECT_TRUE(client::cfg::Table::absent().is_null());
    EXPECT_TRUE(client::cfg::Table::absent().at(1).is_null());
    // An absent table can be looped over like any other; the loop simply runs zero times.
    EXPECT_EQ(client::cfg::Table::absent().begin(), client::cfg::Table::absent().end());
}

}  // namespace
}  // namespace data_test
