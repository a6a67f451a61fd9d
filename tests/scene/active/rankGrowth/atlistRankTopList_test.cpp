// The rank-growth top list, and rows the screens cannot read.
#include "scene/active/rankGrowth/atlistRankWorld.hpp"

namespace {

using namespace rankgrowth_test;

// ---- top list

TEST(RankTopList, ColumnsPlacesAndTheOwnPanel) {
    RankScreen s;
    s.page(kStart, 1, 3, 0);
    ASSERT_TRUE(s.w.tapName("btnTopList", s.pageRoot()));
    json rank = json::array();
    // Each row is name, place and value; the value is 100 - i, so the fourth row shows 96.
    for (int i = 1; i <= 4; ++i) rank.push_back({"p" + std::to_string(i), i, 100 - i});
    // The info entry is the player's own rank and growth. Rank 5 differs on purpose from the 3 the
    // page was opened with, so the two sources can be told apart below.
    ASSERT_TRUE(s.w.reply("090701", {{"rank", rank}, {"info", {5, 77}}}));
    auto* popup = s.w.find("rankPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(s.w.te().findText("势力涨幅", popup));
    EXPECT_TRUE(s.w.te().findText("玩家昵称", popup));
    s.w.advance(200);  // the pop-in
    const auto rows = s.rows(popup);
    ASSERT_EQ(rows.size(), 4u);
    // The first three places show no number; the fourth is the first that does.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s.w.find("numPlace", rows[i]), nullptr) << i;
    EXPECT_NE(s.w.find("numPlace", rows[3]), nullptr);
    EXPECT_EQ(s.text("txtName", rows[0]), "p1");
    EXPECT_EQ(s.text("txtValue", rows[3]), "96");
    EXPECT_EQ(s.text("txtMyName", popup), "昵称：" + s.user().data.nickName);
    EXPECT_EQ(s.text("txtMyRank", popup), "排名: 5");
    EXPECT_EQ(s.text("txtMyPoint", popup), "势力涨幅：77");
    // Closing rewrites the own rank line from the stored rank.
    EXPECT_EQ(s.text("txtMyRank", s.pageRoot()), "我的排名：3");
    auto* close = s.w.find("btnClose", popup);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(s.w.te().tap(close));
    s.w.advance(300);
    EXPECT_EQ(s.w.find("rankPopup"), nullptr);
    EXPECT_EQ(s.text("txtMyRank", s.pageRoot()), "我的排名：5");
}

// Alliances ask with their own command, 090703, and have their own column titles. The header and
// the own panel do not depend on the rows, so both are there with an empty list.
TEST(RankTopList, AlliancesNameTheirColumnsAndAnEmptyListKeepsHeaderAndPanel) {
    RankScreen s(5);
    s.page(kStart, 5, 3, 0);
    ASSERT_TRUE(s.w.tapName("btnTopList", s.pageRoot()));
    ASSERT_TRUE(s.w.reply("090703", {{"rank", json::array()}, {"info", {2, 9, ""}}}));
    auto* popup = s.w.find("rankPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(s.w.te().findText("联盟昵称", popup));
    EXPECT_TRUE(s.w.te().findText("经验涨幅", popup));
    EXPECT_TRUE(s.rows(popup).empty());
    EXPECT_EQ(s.text("txtMyName", popup), "昵称：无");
    EXPECT_EQ(s.text("txtMyPoint", popup), "经验涨幅：9");
}

// The popup is opened by the reply and not by the tap, so a refusal leaves the page as it was.
TEST(RankTopList, AFailedRequestOpensNoPopup) {
    RankScreen s;
    s.page(kStart, 1, 3, 0);
    ASSERT_TRUE(s.w.tapName("btnTopList", s.pageRoot()));
    ASSERT_TRUE(s.refuse("090701"));
    EXPECT_EQ(s.w.find("rankPopup"), nullptr);
}

// The same names head the value column and begin the own line, as in 势力涨幅：77 for type 1. Type 9
// stands for one without a column.
TEST(RankTopList, ColumnNamesByType) {
    EXPECT_EQ(AtlistRankView::columnName(1), "势力涨幅");
    EXPECT_EQ(AtlistRankView::columnName(2), "亲密度涨幅");
    EXPECT_EQ(AtlistRankView::columnName(3), "衙门涨幅");
    EXPECT_EQ(AtlistRankView::columnName(4), "关卡涨幅");
    EXPECT_EQ(AtlistRankView::columnName(5), "经验涨幅");
    EXPECT_EQ(AtlistRankView::columnName(9), "");
}

// ---- bad input

TEST(RankBadInput, ShortRowsTextValuesAndMissingRowsNeverCrash) {
    RankScreen s;
    // Times as text, a row that is no record, a null row; no ladder for type 2.
    json row = timeRow(2, kStart - 100, kStart, kEnd, kIEnd);
    // The cast to a whole number comes first because to_string on a double would add six decimals
    // to the text.
    for (const char* f : {"aStart", "aEnd", "iEnd"}) row[f] = std::to_string(static_cast<int64_t>(row[f].get<double>()));
    s.family(1, json::array({timeRow(1, kStart - 100, kStart, kEnd, kIEnd), row, json::array({1}), nullptr}));
    s.pin(kEnd + 1);
    // The entries are a type without rank or state, a text in place of an entry, and a rank sent
    // as text with no state.
    s.openScene(AtlistRankView::kName, "090700", {{"info", json::array({json::array({1}), "x", json::array({2, "7"})})}});
    EXPECT_GE(s.count("btnEnter"), 1u);
    ASSERT_TRUE(s.w.tapName("btnEnter"));
    s.w.advance(2);
    // Holds for whichever card was entered: type 1 has no rank in the reply, and type 2 has no
    // ladder to place its rank in.
    EXPECT_EQ(s.slot(), "未达到领奖要求");
    // Runs the timer over the same rows, so ticks are covered as well as the building of the page.
    s.step(3);
    EXPECT_EQ(s.slot(), "未达到领奖要求");
}

}  // namespace
