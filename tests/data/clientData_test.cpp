/*
 * Loads the client's fixed tables and checks both their content and what is derived from them
 * while loading. init reads them from a source folder and load takes them as a ready value; table
 * then hands out a table by name, null when it is absent. initData is a separate later step that
 * copies wife details from the server's table into the visit persons. The last test shows that bad
 * documents and rows are dropped and do not stop the load.
 */
#include "data/dataWorld.hpp"

namespace data_test {
namespace {

// The same pills are reachable by prop id and, through the index table, by the sub-code that award
// rows use: sub-code 13 leads to prop 49 worth 100 points. The detail sentence is put together
// from the pill's value and its attribute.
TEST(ClientDataTables, PillsAreKeyedByPropAndBySubCodeWithTheirDetail) {
    client::ClientData c;
    ASSERT_TRUE(c.init(CLIENT_SOURCE_DIR));
    const json& props = c.table("servantProps");
    EXPECT_EQ(props.size(), 16u);
    EXPECT_EQ(loose::at(props, 5)["name"], "武力丸");
    EXPECT_EQ(loose::at(props, 5)["detail"], "服用的门客增加500点武力属性");
    EXPECT_EQ(loose::at(props, 113)["detail"], "服用的门客增加5000点魅力属性");
    const json& index = c.table("servantPropsIndex");
    EXPECT_EQ(loose::at(index, 13)["propID"], 49);
    EXPECT_EQ(loose::at(index, 13)["value"], 100);
    // These sub-codes are no pills. In award rows 9 to 12 are level and the three kinds of
    // experience, and 17 is the unlock, so the index must have gaps here and not shifted entries.
    for (size_t missing : {9, 10, 11, 12, 17}) EXPECT_TRUE(loose::at(index, missing).is_null()) << missing;
}

// Spot checks on first, middle and last rows, which would catch a row lost or moved. The
// ideographic space and the line of ten blanks are part of the displayed text and must survive
// loading untrimmed.
TEST(ClientDataTables, FixedTablesHoldTheirRows) {
    client::ClientData c;
    ASSERT_TRUE(c.init(CLIENT_SOURCE_DIR));
    const json& pos = c.table("alliancePosition");
    ASSERT_EQ(pos.size(), 4u);
    EXPECT_EQ(pos[0]["ewPosition"], "盟\u3000主");
    EXPECT_EQ(pos[1]["ewPosition"], "副盟主");
    EXPECT_EQ(pos[0]["limit"]["isAllianceQuit"], false);
    EXPECT_EQ(pos[3]["limit"]["isOpenBossGold"], false);
    const json& unlock = c.table("sceneUnlockConfig");
    ASSERT_EQ(unlock.size(), 10u);
    EXPECT_EQ(unlock[5]["name"], "衙门系统");
    EXPECT_EQ(unlock[5]["condition"], (json{{"cType", 3}, {"cNum", 15}}));
    EXPECT_EQ(unlock[8]["text"], "每日消耗士兵讨伐关卡即可领取大量丰厚奖励");
    const json& rules = c.table("systemRules");
    EXPECT_EQ(loose::at(rules, 10).size(), 12u);
    EXPECT_EQ(loose::at(rules, 10)[4][0], "          ");
    EXPECT_EQ(loose::at(rules, 1)[0][0], "资质：");
    EXPECT_EQ(loose::at(rules, 5).size(), 5u);
    EXPECT_EQ(loose::str(loose::at(c.table("baseAttr"), 4), "name"), "元宝");
}

TEST(ClientDataTables, StoryScriptHasItsCast) {
    client::ClientData c;
    ASSERT_TRUE(c.init(CLIENT_SOURCE_DIR));
    const json& story = c.table("passStory");
    const json& cast = story["roleIndex"];
    ASSERT_EQ(cast.size(), 53u);
    EXPECT_EQ(cast[0]["roleType"], 0);
    EXPECT_EQ(cast[1]["name"], "我");
    std::map<int, int> byType;
    // Counting by type checks the whole cast at once: 1 + 1 + 7 + 38 + 1 + 1 + 4 = 53.
    for (const json& r : cast) ++byType[r["roleType"].get<int>()];
    EXPECT_EQ(byType, (std::map<int, int>{{0, 1}, {1, 1}, {2, 7}, {3, 38}, {4, 1}, {5, 1}, {6, 4}}));
    // Every line names a cast entry.
    for (const json& map : story["passText"])
        for (const json& scene : map)
            for (const json& line : loose::list(scene)) {
                const int64_t idx = line["roleIndex"];
                // Story lines count the cast from 1, so 53 is valid and means cast[52]. Code that
                // uses the number directly as an index would be off by one.
                EXPECT_TRUE(idx >= 1 && idx <= 53);
                EXPECT_FALSE(line["content"].get<std::string>().empty());
            }
    // A map may lack a scene. The gap reads as null, and loose::list lets the loop above pass over
    // it.
    EXPECT_TRUE(loose::at(loose::at(story["passText"], 1), 3).is_null());  // no scene there
    EXPECT_FALSE(c.table("story")["begin"].empty());
}

// Three persons for three cases: wife 2 is in the server's table, so her intro and identity are
// replaced; wifeID 0 is no wife; wife 9 has no row. The last two keep the text they came with.
TEST(ClientDataTables, InitDataFillsVisitPersonsOfWivesOnly) {
    client::ClientData c;
    c.load({{"findIntro", {{"1", {{{"wifeID", 2}, {"intro", "旧"}, {"ID", "旧身份"}},
                                  {{"wifeID", 0}, {"intro", "说书人"}, {"ID", "茶楼"}},
                                  {{"wifeID", 9}, {"intro", "无此红颜"}, {"ID", "x"}}}}}}});
    const json wife = json::array({{{"wifeID", 1}, {"info", "甲"}, {"sIdentity", "A"}},
                                   {{"wifeID", 2}, {"info", "乙"}, {"sIdentity", "B"}}});
    // The view refers to the records of wife without copying them, so wife has to live as long as
    // the view is used.
    c.initData(client::cfg::Table::viewOf(wife));
    const json& persons = c.table("findIntro")["1"];
    EXPECT_EQ(persons[0]["intro"], "乙");
    EXPECT_EQ(persons[0]["ID"], "B");
    EXPECT_EQ(persons[1]["intro"], "说书人");
    EXPECT_EQ(persons[1]["ID"], "茶楼");
    EXPECT_EQ(persons[2]["intro"], "无此红颜");
}

TEST(ClientDataTables, MissingOrBrokenDocumentsLeaveEmptyTables) {
    client::ClientData c;
    // A failed init returns false, and tables can still be asked for: they read as null.
    EXPECT_FALSE(c.init("/nonexistent-folder"));
    EXPECT_TRUE(c.table("servantProps").is_null());
    // Of the three rows only the last has a numeric propID, so one remains. Its value "20" is text
    // and still used, and its unknown specialtyID leaves the attribute name out of the detail.
    c.load({{"servantProps", {{{"propID", "x"}}, 5, {{"propID", 7}, {"value", "20"}, {"specialtyID", 9}}}},
            {"book", nullptr}});
    EXPECT_EQ(c.table("servantProps").size(), 1u);
    EXPECT_EQ(loose::at(c.table("servantProps"), 7)["detail"], "服用的门客增加20点属性");
    EXPECT_TRUE(c.table("book").is_null());
    // Loading replaces what was there: the row from the previous load must not survive a document
    // that is no object.
    c.load("not an object");
    EXPECT_TRUE(c.table("servantProps").empty());
}

}  // namespace
}  // namespace data_test
