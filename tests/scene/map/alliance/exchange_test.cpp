// The contribution exchange: the cells of the level then the locked ones of the next level,
// the remaining counts, the refusals before sending and the reply's redraws.
#include <gtest/gtest.h>

#include "scene/map/alliance/dialogsWorld.hpp"

namespace {

using json = nlohmann::json;
using dialogs_test::enterAs;
using dialogs_test::anyGrey;
using dialogs_test::HallWorld;
using dialogs_test::ScreenWorld;

// Level 2: gold (limit 2) and money (limit 1); level 3: gold again (left out), food and a
// prop; level 4 is not shown.
const json kRows = json::array({
    {1, 2, {{1, 4, 0, 100}}, 10, 2},
    {2, 2, {{1, 2, 0, 500}}, 30, 1},
    {3, 3, {{1, 4, 0, 200}}, 10, 5},
    {4, 3, {{1, 3, 0, 300}}, 10, 5},
    {5, 3, {{2, 1, 0, 1}}, 10, 5},
    {6, 4, {{2, 2, 0, 1}}, 10, 5},
});

// Replaces table 9026 before the scene opens. A row of kRows holds id, alliance level, goods,
// price in contribution and limit, so row 1 costs 10 and can be taken twice.
struct ExchangeWorld : HallWorld {
    ExchangeWorld() { dialogs_test::putTable(w.c(), "9026", kRows); }
    // `exchanged` lists pairs of exchange id and times taken. The contributions are set after
    // enter() because the enter reply brings its own (120 and 5000), and before exchangeView()
    // because the dialog draws them as it opens.
    engine::Group* open(const json& exchanged = json::array(), double contribution = 100) {
        json r = enterAs(4);
        r["exchange"] = exchanged;
        enter(r);
        user().data.alliance.contribution = contribution;
        user().data.alliance.contributionAll = 900;
        view()->exchangeView();
        w.advance(300);
        return dialog("allianceExchange");
    }
    // Cells are numbered from 1 in the order shown, not by exchange id. With kRows, cells 1 and 2
    // are ids 1 and 2, while cells 3 and 4 are ids 4 and 5, as id 3 is left out.
    engine::Group* cell(size_t n, engine::Group* d) {
        return dynamic_cast<engine::Group*>(w.find("cell" + std::to_string(n), d));
    }
    // Asks whether the badge can be seen, since finding it alone would also accept a hidden one.
    bool badge(size_t n, engine::Group* d) { return map_test::MapWorld::visible(w.find("gBadge", cell(n, d))); }
};

TEST(AllianceExchange, ShowsTheLevelsCellsThenTheNextLevelsNewOnesLocked) {
    ExchangeWorld t;
    engine::Group* d = t.open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parent(), t.content());
    EXPECT_EQ(t.textOf("txtContribution", d), "个人贡献：100/900");
    EXPECT_NE(t.cell(4, d), nullptr);
    EXPECT_EQ(t.cell(5, d), nullptr) << "the level-3 gold and the level-4 prop are not shown";
    for (size_t n : {1, 2}) EXPECT_EQ(t.w.find("imgLockCover", t.cell(n, d)), nullptr);
    for (size_t n : {3, 4}) {
        EXPECT_NE(t.w.find("imgLockCover", t.cell(n, d)), nullptr);
        // A locked cell has no badge even though its row has a limit of 5.
        EXPECT_FALSE(t.badge(n, d));
    }
    EXPECT_TRUE(t.badge(1, d));
    EXPECT_EQ(t.textOf("txtLeft", t.cell(1, d)), "2");
    EXPECT_EQ(t.textOf("txtPrice", t.cell(2, d)), "30贡献");
    // The cover takes the taps of a locked cell.
    ASSERT_TRUE(t.w.te().tap(t.w.find("imgLockCover", t.cell(3, d))));
    t.w.advance(50);
    EXPECT_EQ(t.sent("180400"), 0u);
}

TEST(AllianceExchange, AUsedUpCellIsGreyWithoutBadgeAndOnlyToasts) {
    ExchangeWorld t;
    // Exchange 2 was taken once and its limit is 1, so none remains. The button still takes the
    // press and answers with a toast, and cell 1 keeps its colour.
    engine::Group* d = t.open({{2, 1}});
    EXPECT_FALSE(t.badge(2, d));
    EXPECT_TRUE(anyGrey(t.w.find("icon", t.cell(2, d))));
    EXPECT_FALSE(anyGrey(t.w.find("icon", t.cell(1, d))));
    ASSERT_TRUE(t.press("btnExchange", t.cell(2, d)));
    EXPECT_TRUE(t.shows("已无可兑换次数！"));
    EXPECT_EQ(t.sent("180400"), 0u);
}

TEST(AllianceExchange, TooLittleContributionIsRefused) {
    ExchangeWorld t;
    // Cell 2 costs 30 and only 20 is held. Nothing has been exchanged, so the limit of 1 is not
    // what stops it.
    engine::Group* d = t.open(json::array(), 20);
    ASSERT_TRUE(t.press("btnExchange", t.cell(2, d)));
    EXPECT_TRUE(t.shows("贡献值不足"));
    EXPECT_EQ(t.sent("180400"), 0u);
}

TEST(AllianceExchange, AfterTheReplyTheBadgeAndLineFollowAndTheAwardPlays) {
    ExchangeWorld t;
    engine::Group* d = t.open();
    // Read before the press, as the reply adds the row's 100 gold to it.
    const double gold = t.user().data.gold;
    ASSERT_TRUE(t.press("btnExchange", t.cell(1, d)));
    EXPECT_EQ(t.w.sent("180400").value("exchangeID", 0), 1);
    ASSERT_TRUE(t.w.reply("180400", ScreenWorld::fixture("server/180400.json")));
    EXPECT_EQ(t.textOf("txtLeft", t.cell(1, d)), "1");
    // The price of 10 comes off the current contribution only, 100 to 90; the total stays at 900.
    EXPECT_EQ(t.textOf("txtContribution", d), "个人贡献：90/900");
    EXPECT_EQ(t.user().data.gold, gold + 100);
    EXPECT_NE(t.w.find("gExchangeAward", d), nullptr);
    // The second exchange uses up the limit of 2, so the badge goes from 1 to hidden instead of
    // showing 0.
    ASSERT_TRUE(t.press("btnExchange", t.cell(1, d)));
    ASSERT_TRUE(t.w.reply("180400", ScreenWorld::fixture("server/180400.json")));
    EXPECT_FALSE(t.badge(1, d)) << "nothing remains";
    t.w.advance(3000);
    EXPECT_EQ(t.w.find("gExchangeAward", d), nullptr) << "the award removes itself";
}

TEST(AllianceExchange, CountsAsTextAndALevelWithoutRowsShowDefaults) {
    ExchangeWorld t;
    json rows = kRows;
    // Changes the limit of the first row, in a copy, from the number 2 to text. The new table
    // replaces the constructor's and must be in place before the dialog opens.
    rows[0][4] = "2";
    dialogs_test::putTable(t.w.c(), "9026", rows);
    // Text in the exchange counts reads as nothing exchanged; a text limit reads as its number.
    engine::Group* d = t.open({{"1", "1"}});
    EXPECT_EQ(t.textOf("txtLeft", t.cell(1, d)), "2");
    ExchangeWorld high;
    // kRows ends at level 4, so level 30 has neither cells of its own nor locked ones of level 31.
    // The dialog must still open, just empty.
    json r = enterAs(4, 30);
    high.enter(r);
    high.view()->exchangeView();
    high.w.advance(300);
    engine::Group* e = high.dialog("allianceExchange");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(high.cell(1, e), nullptr);
}

}  // namespace
