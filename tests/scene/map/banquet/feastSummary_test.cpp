// The summary of a settled banquet: its heading, the two values with their signs and
// colours, the guest rows or the empty text, and "确定", which floats the values away, pops
// the summary out, closes the hall and redraws the street.
#include <gtest/gtest.h>

#include "scene/map/banquet/feastDialogsWorld.hpp"

namespace {

using namespace feast_test;

// Opens the player's own banquet with a reply that marks it as settled, then checks the summary
// shown over the hall. settled() builds that reply from the 190110 fixture and a guest list, and
// openOwn() feeds it to the street. The value tests run once per Case; the others cover the empty
// text, the guest rows and the way out through OK, which ends back in the street.
json settled(json notice, int64_t kind = 1) {
    json r = fixture("190110");
    // The second info field is the banquet's kind, which picks the heading image: kind 2 shows
    // tip/6.png below.
    r["info"][1] = kind;
    r["notice"] = std::move(notice);
    // A result of 1 stands for a settled banquet, which brings up the summary.
    r["result"] = json::array({1});
    return r;
}

// One guest list and what it must show. The name becomes the test's suffix, so it must be unique
// and made of letters, digits or underscores.
struct Case {
    const char* name;
    json notice;
    const char* count;
    const char* value;
    const char* colour;
};

class FeastSummaryValues : public testing::TestWithParam<Case> {};

TEST_P(FeastSummaryValues, ShowTheScoreTwice) {
    const Case& c = GetParam();
    DialogWorld t;
    ASSERT_TRUE(t.openOwn(settled(c.notice)));
    engine::DisplayObject* s = t.w.find("gFeastSummary");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(t.text("txtSummaryCount", s), c.count);
    const engine::Color heading = client::draw::hexColor("fffcb2");
    // Blue is the telling channel: b2 here against ff in white, while red is ff in both.
    EXPECT_DOUBLE_EQ(t.textObj("txtSummaryCount", s)->fill.b, heading.b);
    EXPECT_TRUE(t.shows("宴会分数", s) && t.shows("宴会积分", s));
    for (const char* n : {"txtSummaryScore", "txtSummaryPoints"}) {
        EXPECT_EQ(t.text(n, s), c.value) << n;
        EXPECT_TRUE(coloured(t.textObj(n, s), c.colour)) << n;
    }
    // The way of absent-time guests plays no part: no popup over a settled banquet.
    EXPECT_EQ(t.w.find("gOfflineVisitors"), nullptr);
}

// The total is the sum of the guests' scores, and zero counts as positive: "+0" in green. Two
// guests of type 4 give 2 * -60 = -120. In Mixed, 10 and -60 leave 80 for the guest of type 3,
// which makes +30.
INSTANTIATE_TEST_SUITE_P(
    Scores, FeastSummaryValues,
    testing::Values(Case{"NoGuests", json::array(), "共有0名玩家进行赴宴", "+0", "green"},
                    Case{"OnlySaboteurs", json::array({guest("丙", 1, 2000001, 4), guest("丁", 2, 2000002, 4)}),
                         "共有2名玩家进行赴宴", "-120", "red"},
                    Case{"Mixed", json::array({guest("甲", 1, 2000001, 1), guest("乙", 2, 2000002, 3), guest("丙", 3, 2000003, 4)}),
                         "共有3名玩家进行赴宴", "+30", "green"}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(FeastSummary, NoGuestsShowTheEmptyText) {
    DialogWorld t;
    ASSERT_TRUE(t.openOwn(settled(json::array())));
    engine::DisplayObject* s = t.w.find("gFeastSummary");
    EXPECT_EQ(t.text("txtSummaryNone", s), "\t本次宴会无人赴宴\n大人可要努力邀请别人哦！");
    EXPECT_EQ(t.w.find("gSummaryRow1", s), nullptr);
}

TEST(FeastSummary, TheRowsInOrder) {
    DialogWorld t;
    // The second guest carries a 3 but must stand in row 2: rows are numbered by their place in
    // the list.
    ASSERT_TRUE(t.openOwn(settled(json::array({guest("甲", 1, 2000001, 1), guest("丙", 3, 2000003, 4)}), 2)));
    engine::DisplayObject* s = t.w.find("gFeastSummary");
    EXPECT_TRUE(t.shows("序号", s) && t.shows("玩家昵称", s));
    struct Row {
        int n;
        const char* name;
        const char* score;
        const char* colour;
    };
    // Row scores have no plus sign, unlike the totals: "10" here, "+30" there.
    for (const Row& r : {Row{1, "甲", "10", "green"}, Row{2, "丙", "-60", "red"}}) {
        engine::DisplayObject* row = t.w.find("gSummaryRow" + std::to_string(r.n), s);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(t.shows(std::to_string(r.n), row));
        EXPECT_EQ(t.text("txtName", row), r.name);
        EXPECT_EQ(t.text("txtScore", row), r.score);
        EXPECT_TRUE(coloured(t.textObj("txtName", row), r.colour));
        EXPECT_TRUE(coloured(t.textObj("txtScore", row), r.colour));
    }
    auto* kind = dynamic_cast<engine::Image*>(t.w.find("imgSummaryKind", s));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->path, "assets/image/scene/feast/tip/6.png");
}

TEST(FeastSummary, OkFloatsTheValuesThenClosesAndRedrawsTheStreet) {
    DialogWorld t;
    ASSERT_TRUE(t.openOwn(settled(json::array({guest("甲", 1, 2000001, 1)}))));
    t.w.advance(200);
    engine::DisplayObject* s = t.w.find("gFeastSummary");
    ASSERT_NE(s, nullptr);
    // Held by a shared pointer so that y stays readable during the float.
    engine::ObjectPtr value = t.w.find("txtSummaryScore", s)->shared_from_this();
    const double y0 = value->y;
    const size_t buttons = t.played("button");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnSummaryOk", s)));
    EXPECT_EQ(t.played("button"), buttons + 1);
    EXPECT_NE(t.w.find("maskSummaryClose"), nullptr);
    // Midway the values have risen, but summary and hall must still stand; both are gone by 1300
    // ms.
    t.w.advance(600);
    EXPECT_LT(value->y, y0);
    EXPECT_NE(t.w.find("gFeastSummary"), nullptr);
    EXPECT_NE(t.view()->hall(), nullptr);
    t.w.advance(700);
    EXPECT_EQ(t.w.find("gFeastSummary"), nullptr);
    EXPECT_EQ(t.w.find("maskSummaryClose"), nullptr);
    EXPECT_EQ(t.view()->hall(), nullptr);
    // The caption invites to host again and no walkers are left: the street was redrawn without
    // the settled banquet.
    EXPECT_EQ(t.text("txtBubble", t.w.find("gCaption")), "点击举办宴会");
    EXPECT_EQ(t.countNamed("walker"), 0u);
}

}  // namespace
