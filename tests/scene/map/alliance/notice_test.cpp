// The hall's notice log: the wording and colours of every row kind.
#include <gtest/gtest.h>

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "scene/map/alliance/hallWorld.hpp"

namespace {

using json = nlohmann::json;
using hall_test::aBase;
using hall_test::HallWorld;
using hall_test::member;

// Drops the colours and glues the runs together, so a wording can be compared whole however it is
// split into runs.
std::string joined(const client::AllianceView::NoticeText& t) {
    std::string s;
    for (const auto& r : t.text) s += r.text;
    return s;
}

struct Wording {
    // Ends up in the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    json row;
    std::string nameLine;
    std::string text;
};

class NoticeWording : public testing::TestWithParam<Wording> {};

TEST_P(NoticeWording, ReadsAsTheKindSays) {
    HallWorld t;
    // Both rows start with 3, and the wordings expect 500 gold and 700 wealth, which are the
    // second row's values; 100 and 300 would mean that the first one was used. The table goes in
    // before the hall opens.
    alliance_test::putTable(t.w.c(), "9024",
                            json::array({json::array({3, "甲", 1, 100, 1, 300, 100, 0, 0}),
                                         json::array({3, "乙", 1, 100, 1, 700, 500, 0, 0})}));
    auto* v = t.open(member(4));
    ASSERT_NE(v, nullptr);
    const auto got = v->noticeText(GetParam().row);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, GetParam().nameLine);
    EXPECT_EQ(joined(*got), GetParam().text);
}

const json kAward = json::array({1, 4, 0, 100});

// A row is kind, arguments, time. Kind 5 with 李四, 3, 张三, 2 puts 李四 on the name line and says that
// 张三, a 副盟主 (2), made 李四 a 精英 (3). In kind 7 the second argument picks the price, 2 for 500 gold
// and 1 for 700 wealth, and the third is the level. Kind 11 takes its switch as text or as a
// number. In the short rows at the end, missing arguments turn into empty text instead of
// rejecting the row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NoticeWording,
    testing::Values(
        Wording{"Created", {0, {"张三"}, "t"}, "大人：张三", "创建了联盟"},
        Wording{"Built", {1, {"张三", 3}, "t"}, "大人：张三", "进行了建设3，获得 道具245+4、元宝+37000"},
        Wording{"Joined", {2, {"李四"}, "t"}, "大人：李四", "加入了联盟"},
        Wording{"Left", {3, {"李四"}, "t"}, "大人：李四", "退出了联盟"},
        Wording{"Expelled", {4, {"张三", 0, "李四"}, "t"}, "盟主：张三", "把大人 李四 逐出了联盟。"},
        Wording{"Appointed", {5, {"李四", 3, "张三", 2}, "t"}, "大人：李四", "被 副盟主张三 任命为 精英"},
        Wording{"NoticeChanged", {6, {"张三"}, "t"}, "盟主：张三", "更改了联盟公告，请注意查看！"},
        Wording{"BossByGold", {7, {"张三", 2, 3}, "t"}, "大人：张三",
                "花费 500元宝 开启了3级副本，各位大人快快前往抵御BOSS！"},
        Wording{"BossByWealth", {7, {"张三", 1, 3}, "t"}, "大人：张三",
                "花费 700联盟财富 开启了3级副本，各位大人快快前往抵御BOSS！"},
        Wording{"BossKilled", {8, {"张三", 3, {1, 4, 0, 100}}, "t"}, "大人：张三", "击杀了3级BOSS，奖励 元宝+100"},
        Wording{"BossFled", {9, {4}, "t"}, "系统公告", "4级BOSS在与各位大人苦战后，逃离了战场！"},
        Wording{"Renamed", {10, {"张三", "青云", "紫电"}, "t"}, "盟主：张三", "将联盟名称改为 紫电"},
        Wording{"FreeJoinOff", {11, {"张三", "0"}, "t"}, "盟主：张三", "关闭了自由加入！"},
        Wording{"FreeJoinOffAsNumber", {11, {"张三", 0}, "t"}, "盟主：张三", "关闭了自由加入！"},
        Wording{"FreeJoinOn", {11, {"张三", "1"}, "t"}, "盟主：张三", "开启了自由加入！"},
        Wording{"LevelUp", {12, {5}, "t"}, "系统公告", "恭喜诸位大人，联盟等级已升至 5 级"},
        Wording{"HandedOver", {14, {"张三", "李四"}, "t"}, "大人：张三", "把盟主之位转让给 李四 恭喜新盟主上任 "},
        Wording{"Assigned", {15, {"张三", "李四"}, "t"}, "系统公告", "由于 张三 超过15天未上线 ，李四 成为新盟主"},
        Wording{"ShortRow", {2}, "大人：", "加入了联盟"},
        Wording{"ShortArguments", {4, {"张三"}}, "盟主：张三", "把大人  逐出了联盟。"},
        Wording{"NoBossAward", {8, json::array()}, "大人：", "击杀了级BOSS，奖励 "}),
    [](const testing::TestParamInfo<Wording>& i) { return std::string(i.param.name); });

TEST(NoticeWording, TheBuildAwardJoinsEveryAward) {
    HallWorld t;
    auto* v = t.open(member(4));
    ASSERT_NE(v, nullptr);
    const auto got = v->noticeText({1, {"张三", 3}, "t"});
    ASSERT_TRUE(got);
    const std::string text = joined(*got);
    // rfind from position 0 can match at the start alone, so this is a prefix check; the awards
    // behind it are not compared.
    EXPECT_EQ(text.rfind("进行了建设3，获得 ", 0), 0u) << text;
    EXPECT_NE(text.find("、"), std::string::npos) << text;
}

TEST(NoticeColours, NamesByTheirStartHighlightsAndTheGreenKinds) {
    HallWorld t;
    auto* v = t.open(member(4));
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->noticeText({0, {"张三"}, "t"})->nameColour, "orange");
    EXPECT_STREQ(v->noticeText({6, {"张三"}, "t"})->nameColour, "orange");
    EXPECT_STREQ(v->noticeText({9, {3}, "t"})->nameColour, "red");
    const engine::Color high = client::draw::hexColor("00d122");
    const auto five = v->noticeText({5, {"李四", 3, "张三", 2}, "t"});
    // The runs are the text before the name, the name, and the text after it; the indexes below
    // rely on this split.
    ASSERT_EQ(five->text.size(), 3u);
    EXPECT_FALSE(five->text[0].color);
    ASSERT_TRUE(five->text[1].color);
    EXPECT_EQ(five->text[1].text, "张三");
    EXPECT_FLOAT_EQ(five->text[1].color->g, high.g);
    const auto fifteen = v->noticeText({15, {"张三", "李四"}, "t"});
    int highlighted = 0;
    for (const auto& r : fifteen->text) highlighted += r.color.has_value();
    // One per name in the row makes two; which runs they are is not checked.
    EXPECT_EQ(highlighted, 2);
    const engine::Color* green = client::GColor::getColor("green");
    // In kinds 7 and 8 every run carries a colour, unlike kind 2 below, whose first run has none.
    for (const json& row : {json{7, {"张三", 2, 1}, "t"}, json{8, {"张三", 1, {1, 4, 0, 5}}, "t"}}) {
        const auto got = v->noticeText(row);
        ASSERT_TRUE(got);
        for (const auto& r : got->text) {
            ASSERT_TRUE(r.color) << row.dump();
            EXPECT_FLOAT_EQ(r.color->g, green->g);
        }
    }
    EXPECT_FALSE(v->noticeText({2, {"李四"}, "t"})->text[0].color);
}

}  // namespace
