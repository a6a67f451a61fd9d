// The alliance boss list: the rows the alliance's level lists, each state's row, the blood
// percentage, the scroll to the open boss, the opening dialog with its window, rights and
// prices, the row timers at the close and at midnight, and entering a boss.
#include <gtest/gtest.h>

#include "scene/map/alliance/bossWorld.hpp"

namespace {

using json = nlohmann::json;
using alliance_boss_test::BossWorld;
using alliance_boss_test::fixture;
using alliance_boss_test::raidReply;
using alliance_boss_test::putTable;
using client::AllianceView;

// The percentage is cut down, not rounded: 2 of 3 is 66.666... and gives 66.66, and 1234 of 5000
// gives 24.68. The result stays between 0 and 100, so blood of -5 gives 0 and 6000 of 5000 gives
// 100. A full blood of zero gives 0 rather than a division result, and so does NaN on either side.
// 29 of 100 must stay exactly 29, so a tiny binary error must not be floored into 28.99.
TEST(AllianceBossPercent, FloorsToTwoDecimalsWithinTheBar) {
    struct Case {
        double blood, maxBlood, percent;
    };
    for (const Case& c : {Case{1234, 5000, 24.68}, Case{5000, 5000, 100}, Case{0, 5000, 0}, Case{-5, 5000, 0},
                          Case{1, 3, 33.33}, Case{2, 3, 66.66}, Case{29, 100, 29}, Case{10, 0, 0}, Case{6000, 5000, 100},
                          Case{std::nan(""), 5000, 0}, Case{5000, std::nan(""), 0}})
        EXPECT_DOUBLE_EQ(AllianceView::bossPercent(c.blood, c.maxBlood), c.percent) << c.blood << "/" << c.maxBlood;
}

TEST(AllianceBossList, ListsTheBossesTheAllianceLevelReaches) {
    struct Case {
        int64_t lv;
        size_t rows;
    };
    // The same boss rows go into the reply in each case, so the row count depends on the alliance
    // level alone; at level 0 the dialog still shows its two hint texts above no rows.
    const json rows = fixture("180500_states.json")["boss"];
    for (const Case& c : {Case{4, 4}, Case{3, 3}, Case{1, 1}, Case{0, 0}}) {
        BossWorld t;
        ASSERT_NE(t.open(1, c.lv), nullptr);
        ASSERT_TRUE(t.list(raidReply(rows, c.lv)));
        EXPECT_EQ(t.rowCount(), c.rows) << c.lv;
        EXPECT_TRUE(t.shows("胜利条件：副本开启当天23:30前击杀Boss"));
        EXPECT_TRUE(t.shows("提升联盟等级，将解锁更多副本！"));
    }
    // No boss's openLV within reach: an empty list.
    BossWorld t;
    ASSERT_NE(t.open(1, 4), nullptr);
    json table = json::array();
    // The fifth column is the level a boss needs. With 9 against an alliance at level 4 no row
    // qualifies, although the reply still reports the bosses.
    for (int lv = 1; lv <= 4; ++lv) table.push_back({lv, "甲", lv, 100000, 9, 100, 50, 100, 10});
    putTable(t.w.c(), "9024", table);
    ASSERT_TRUE(t.list(raidReply(rows, 4)));
    EXPECT_EQ(t.rowCount(), 0u);
}

TEST(AllianceBossList, EachStateShowsItsButtonTextsAndParticle) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    // The clock is set before the list is built because the open row's countdown is worked out
    // from it: 23:30 minus 20:00 leaves the 03:30:00 checked at the end.
    t.at(20 * 3600);
    ASSERT_TRUE(t.list());
    ASSERT_EQ(t.rowCount(), 4u);
    // The default "?" makes a request without a guid fail the comparison instead of throwing.
    EXPECT_EQ(t.w.sent("180500").value("guid", "?"), t.user().data.guid);
    struct Case {
        int row;
        const char* label;
        const char* buttonImage;
        bool highlight, particle, percent;
        const char* over;
    };
    // The second value of a reply row is its state: 0 closed, 1 open, 2 killed, 3 escaped. The
    // fixture gives rows 1 to 4 these states in that order. Only the open boss is highlighted and
    // has the particle, and only the killed one hides its percentage.
    for (const Case& c : {Case{1, "开启副本", "assets/image/button/btn36.png", false, false, true, nullptr},
                          Case{2, "进入副本", "assets/image/button/btn13.png", true, true, true, nullptr},
                          Case{3, "查看战报", "assets/image/button/btn36.png", false, false, false, "BOSS已击杀"},
                          Case{4, "查看战报", "assets/image/button/btn36.png", false, false, true, "BOSS已逃跑"}}) {
        auto* r = t.row(c.row);
        ASSERT_NE(r, nullptr) << c.row;
        EXPECT_TRUE(t.shows(c.label, r)) << c.row;
        EXPECT_TRUE(t.hasImage(c.buttonImage, t.w.find("btnBoss", r))) << c.row;
        EXPECT_EQ(BossWorld::visible(t.w.find("imgHighlight", r)), c.highlight) << c.row;
        EXPECT_EQ(BossWorld::visible(t.w.find("fxBoss", r)), c.particle) << c.row;
        EXPECT_EQ(BossWorld::visible(t.w.find("txtPercent", r)), c.percent) << c.row;
        // The text for a finished boss is not built at all on the other rows, so its absence is
        // tested rather than its visibility.
        EXPECT_EQ(t.w.find("txtOver", r) != nullptr, c.over != nullptr) << c.row;
        if (c.over) {
            EXPECT_EQ(t.text("txtOver", r), c.over);
        }
        EXPECT_EQ(t.shows("结束倒计时：", r), c.row == 2) << c.row;
        EXPECT_TRUE(t.hasImage("assets/image/scene/alliance/role/boss" + std::to_string(c.row) + ".png", r));
    }
    // The prize lines of a row, and the time left to 23:30 on the open one.
    EXPECT_TRUE(t.shows("胜利奖励：", t.row(2)));
    EXPECT_TRUE(t.shows("总贡献+20", t.row(2)));
    EXPECT_TRUE(t.shows("联盟经验+200", t.row(2)));
    EXPECT_EQ(t.text("txtTime", t.row(2)), "03:30:00");
    // The texts carry no padding zeros: 100% has no decimals and 37.5% has one, while 61.72% uses
    // both.
    EXPECT_EQ(t.text("txtPercent", t.row(1)), "100%");
    EXPECT_EQ(t.text("txtPercent", t.row(2)), "61.72%");
    EXPECT_EQ(t.text("txtPercent", t.row(4)), "37.5%");
    EXPECT_DOUBLE_EQ(t.value("imgBar"), 100);
}

TEST(AllianceBossList, BloodShowsTheFlooredShareAndFullBloodAHundred) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    // This table replaces the boss data before the list is built, so that the fourth column, the
    // full blood, is 5000 for both rows. Row 1 is open with 1234 left, which makes 24.68%; row 2
    // is still closed with 5000, which makes 100%.
    putTable(t.w.c(), "9024", json::array({{1, "甲", 1, 5000, 1, 100, 50, 100, 10}, {2, "乙", 2, 5000, 1, 100, 50, 100, 10}}));
    ASSERT_TRUE(t.list(raidReply({{1, 1, 1234, 0, 0, ""}, {2, 0, 5000, 0, 0, ""}})));
    EXPECT_EQ(t.text("txtPercent", t.row(1)), "24.68%");
    EXPECT_EQ(t.text("txtPercent", t.row(2)), "100%");
}

TEST(AllianceBossList, ScrollsToTheFirstOpenRow) {
    BossWorld t;
    ASSERT_NE(t.open(1, 8), nullptr);
    json rows = json::array();
    // Bosses 1 to 5 are killed and 6 to 8 are open, so three rows could be the target and the
    // first of them must win.
    for (int lv = 1; lv <= 8; ++lv) rows.push_back({lv, lv >= 6 ? 1 : 2, 100, 0, 0, "李四"});
    ASSERT_TRUE(t.list(raidReply(rows, 8)));
    auto* rv = dynamic_cast<client::RowView*>(t.w.find("bossRows"));
    ASSERT_TRUE(rv && rv->scroll);
    // Row 6 (from 1700 to 2040) is in sight.
    const double y = rv->scroll->getContentPosition().y;
    // Scrolling down makes the content position negative. Row 6 starts at 5 * 340 = 1700, and 870
    // is taken as the visible height. Below -830 the top of the row has come in over the lower
    // edge; above -1700 it has not yet left over the upper edge.
    EXPECT_LT(y, -(5 * 340.0 - 870)) << y;
    EXPECT_GT(y, -5 * 340.0) << y;
    // Without an open boss it stays at the top.
    BossWorld u;
    ASSERT_NE(u.open(1, 8), nullptr);
    // The same rows are reused with each state set to killed, so the only difference from the
    // first list is that no boss is open.
    for (auto& r : rows) r[1] = 2;
    ASSERT_TRUE(u.list(raidReply(rows, 8)));
    auto* rv2 = dynamic_cast<client::RowView*>(u.w.find("bossRows"));
    ASSERT_TRUE(rv2 && rv2->scroll);
    EXPECT_DOUBLE_EQ(rv2->scroll->getContentPosition().y, 0);
}

TEST(AllianceBossList, TheCloseButtonRemovesTheDialog) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    ASSERT_TRUE(t.list());
    const size_t sounds = t.played("button");
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("bossListView")));
    t.w.advance(500);
    // The view must drop its own pointer as well as the node, since a later refresh goes through
    // the view and not through the scene.
    EXPECT_EQ(t.v->bossList(), nullptr);
    EXPECT_EQ(t.w.find("bossListView"), nullptr);
    EXPECT_GE(t.played("button"), sounds);
    // Without the list a refresh asks nothing.
    const size_t asked = t.sentCount("180500");
    t.v->refreshBoss();
    EXPECT_EQ(t.sentCount("180500"), asked);
}

// ---- opening

TEST(AllianceBossOpen, OutsideTheWindowOnlyTheToastShows) {
    // The two times are 00:30 and 23:10. The second one is still before the 23:30 close, so
    // opening a boss ends earlier than fighting one; at 22:00 it is still allowed, as the success
    // test shows.
    for (double at : {0.5 * 3600, 23 * 3600 + 600.0}) {
        BossWorld t;
        ASSERT_NE(t.open(), nullptr);
        t.at(at);
        ASSERT_TRUE(t.list());
        ASSERT_TRUE(t.pressBoss(1));
        EXPECT_TRUE(t.shows("副本BOSS休息，请在1点后开启！")) << at;
        EXPECT_EQ(t.w.find("bossOpenView"), nullptr) << at;
        EXPECT_EQ(t.sentCount("180501"), 0u);
    }
}

TEST(AllianceBossOpen, TheDialogShowsBothPricesAndHoldings) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    ASSERT_TRUE(t.list());
    // The gold is changed after the list was built and before the row is pressed, so the 777 in
    // the dialog proves that it reads the holdings when it opens.
    t.user().data.gold = 777;
    ASSERT_TRUE(t.pressBoss(1));
    t.w.advance(300);
    auto* d = t.w.find("bossOpenView");
    ASSERT_NE(d, nullptr);
    for (const char* s : {"开启副本：", "曹英婉", "联盟财富开启", "所需财富：", "100", "当前财富：", "5000", "元宝开启",
                          "所需元宝：", "50", "当前元宝：", "777"})
        EXPECT_TRUE(t.shows(s, d)) << s;
    EXPECT_TRUE(t.hasImage("assets/image/props/res/14.png", d));
    EXPECT_TRUE(t.hasImage("assets/image/props/res/4.png", d));
    // Its close button removes it.
    ASSERT_TRUE(t.w.tapName("btnClose", d));
    t.w.advance(500);
    EXPECT_EQ(t.w.find("bossOpenView"), nullptr);
}

TEST(AllianceBossOpen, RightsDecideWhichCurrencyMayOpen) {
    struct Case {
        int64_t position;
        const char* wealthToast;  // null: sent
        const char* goldToast;
    };
    // Positions 1 and 2 may pay with either currency, position 3 with gold only and position 4
    // with neither. Option 1 is wealth and option 2 is gold, and the same number goes out as
    // openType.
    for (const Case& c : {Case{4, "仅盟主、副盟主可用财富开启", "仅盟主、副盟主及精英可元宝开启"},
                          Case{3, "仅盟主、副盟主可用财富开启", nullptr}, Case{2, nullptr, nullptr}, Case{1, nullptr, nullptr}}) {
        for (int option : {1, 2}) {
            // Each pair of position and option gets a new world, so the request count starts at
            // zero and no dialog is left over from the pair before.
            BossWorld t;
            ASSERT_NE(t.open(c.position), nullptr);
            ASSERT_TRUE(t.list());
            // The gold is well above the price of 50, so a refusal here can only come from the
            // rights.
            t.user().data.gold = 1000;
            ASSERT_TRUE(t.pressBoss(1));
            t.w.advance(300);
            ASSERT_TRUE(t.press("btnChoose", t.w.find("gOption" + std::to_string(option))));
            const char* toast = option == 1 ? c.wealthToast : c.goldToast;
            if (toast) {
                EXPECT_TRUE(t.shows(toast)) << c.position << "/" << option;
                EXPECT_EQ(t.sentCount("180501"), 0u);
                // A refusal leaves the dialog open, so the player can still choose the other
                // currency.
                EXPECT_NE(t.w.find("bossOpenView"), nullptr);
            } else {
                ASSERT_EQ(t.sentCount("180501"), 1u) << c.position << "/" << option;
                EXPECT_EQ(t.w.sent("180501").value("openType", 0), option);
                EXPECT_EQ(t.w.sent("180501").value("bossLV", 0), 1);
            }
        }
    }
}

TEST(AllianceBossOpen, TooLittleWealthOrGoldSendsNothing) {
    for (int option : {1, 2}) {
        BossWorld t;
        ASSERT_NE(t.open(), nullptr);
        ASSERT_TRUE(t.list());
        // Both holdings are one short of their prices, 99 against 100 and 49 against 50, which
        // pins the limit. The default position has the rights to both options, so the price check
        // is the one that answers.
        t.user().data.alliance.wealth = 99;
        t.user().data.gold = 49;
        ASSERT_TRUE(t.pressBoss(1));
        t.w.advance(300);
        ASSERT_TRUE(t.press("btnChoose", t.w.find("gOption" + std::to_string(option))));
        EXPECT_TRUE(t.shows("费用不足")) << option;
        EXPECT_EQ(t.sentCount("180501"), 0u);
        EXPECT_NE(t.w.find("bossOpenView"), nullptr);
    }
}

TEST(AllianceBossOpen, SuccessRemovesTheDialogAndRebuildsTheRowOpen) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    // At 22:00 the window is open and 23:30 is one and a half hours away, hence the 01:30:00 on
    // the rebuilt row.
    t.at(22 * 3600);
    ASSERT_TRUE(t.list());
    ASSERT_TRUE(t.pressBoss(1));
    t.w.advance(300);
    ASSERT_TRUE(t.press("btnChoose", t.w.find("gOption1")));
    ASSERT_TRUE(t.w.reply("180501", fixture("180501.json")));
    t.w.advance(10);
    EXPECT_EQ(t.w.find("bossOpenView"), nullptr);
    EXPECT_EQ(t.sentCount("180500"), 1u) << "the row alone is rebuilt";
    auto* r = t.row(1);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(t.shows("进入副本", r));
    EXPECT_TRUE(t.shows("结束倒计时：", r));
    EXPECT_EQ(t.text("txtTime", r), "01:30:00");
    EXPECT_TRUE(BossWorld::visible(t.w.find("imgHighlight", r)));
    EXPECT_EQ(t.model().d.allianceInfo.isOpenBoss, 1);
    // 5000 wealth less the price of 100.
    EXPECT_EQ(t.user().data.alliance.wealth, 4900);
    // Its timer runs: a second later the countdown moves on.
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtTime", r), "01:29:59");
}

// ---- timers

TEST(AllianceBossTimer, TheCloseReloadsOnceAndMidnightOnceMore) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    t.at(23 * 3600 + 29 * 60 + 59);
    // A single open row keeps the count clear: each further list request in this test comes from
    // this row's timer.
    const json open = raidReply({{1, 1, 5000, 0, 0, ""}});
    ASSERT_TRUE(t.list(open));
    // The list answered 600 ms after 23:29:59; its tick is due 400 ms later.
    EXPECT_EQ(t.text("txtTime"), "00:00:01");
    // This tick lands on 23:30:00. It shows zero but does not reload yet; the reload comes with
    // the tick one second later.
    t.w.advance(400);
    EXPECT_EQ(t.text("txtTime"), "00:00:00");
    EXPECT_EQ(t.sentCount("180500"), 1u);
    t.w.advance(1000);  // 23:30:01
    ASSERT_EQ(t.sentCount("180500"), 2u);
    // The server still reports the boss open: the row waits for midnight.
    ASSERT_TRUE(t.w.reply("180500", open));
    EXPECT_EQ(t.text("txtTime"), "00:00:00");
    // 1797 seconds bring the clock from 23:30:01 to just before midnight. A row that asked again
    // on each tick after the close would have sent hundreds of requests by now.
    t.w.advance(1000 * (30 * 60 - 3));  // 23:59:58.x
    EXPECT_EQ(t.sentCount("180500"), 2u) << "not every second until midnight";
    t.w.advance(4000);
    EXPECT_EQ(t.sentCount("180500"), 3u) << "once after midnight";
}

TEST(AllianceBossTimer, AKilledOrEscapedRowReloadsAfterMidnight) {
    for (int state : {2, 3}) {
        BossWorld t;
        ASSERT_NE(t.open(), nullptr);
        // The list is answered 600 ms later, at 23:59:57.6, so the 1400 ms below end at 23:59:59
        // and the next 2000 ms at 00:00:01.
        t.at(23 * 3600 + 59 * 60 + 57);
        ASSERT_TRUE(t.list(raidReply({{1, state, 0, 0, 0, "李四"}})));
        t.w.advance(1400);  // 23:59:59
        EXPECT_EQ(t.sentCount("180500"), 1u) << state;
        t.w.advance(2000);  // past midnight
        EXPECT_EQ(t.sentCount("180500"), 2u) << state;
        // The reload is left unanswered here, so a row timer still running would send a second
        // request within these three seconds.
        t.w.advance(3000);
        EXPECT_EQ(t.sentCount("180500"), 2u) << "the old rows' timers stopped";
    }
}

// ---- entering

TEST(AllianceBossEnter, TheFirstFreeServantIsPreselectedAndTheListEmptiesUntilTheScreenCloses) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    ASSERT_TRUE(t.list());
    // The free servants are read before the boss is entered, and the first of them is the one the
    // fight screen must show.
    const std::vector<int64_t> free = t.model().getNotCombat();
    ASSERT_FALSE(free.empty());
    ASSERT_TRUE(t.pressBoss(2));
    EXPECT_EQ(t.w.sent("180502").value("bossLV", 0), 2);
    // The two steps enclose the delay: the rows are still there after 50 ms and gone after 110 ms.
    // They empty without waiting for the reply, which is given only afterwards.
    t.w.advance(50);
    EXPECT_NE(t.w.find("bossRows"), nullptr);
    t.w.advance(60);
    EXPECT_EQ(t.w.find("bossRows"), nullptr) << "100 ms later";
    ASSERT_TRUE(t.w.reply("180502", fixture("180502.json")));
    t.w.advance(300);
    ASSERT_NE(t.v->bossFight(), nullptr);
    client::ServantModel* s = t.user().servant(free.front());
    ASSERT_NE(s, nullptr);
    // The slot is identified by its power text, which must equal the fight value of the first free
    // servant.
    EXPECT_EQ(t.text("txtPower"), "战斗力：" + numText(s->getFightValue()));
    EXPECT_NE(t.w.find("btnAttack"), nullptr);
    // Back: the screen goes and the list fills again.
    ASSERT_TRUE(t.w.tapName("btnFightBack"));
    EXPECT_EQ(t.v->bossFight(), nullptr);
    // Going back asks for the list again, and the rows are checked only after that second request
    // is answered.
    ASSERT_EQ(t.sentCount("180500"), 2u);
    ASSERT_TRUE(t.w.reply("180500", fixture("180500_states.json")));
    EXPECT_EQ(t.rowCount(), 4u);
}

TEST(AllianceBossEnter, WithoutAFreeServantTheSlotIsEmpty) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    json used = json::array();
    // Each unlocked servant is reported as having fought once, which is enough to take it out of
    // the free ones.
    for (int64_t id : t.unlocked()) used.push_back({id, 1, 1});
    ASSERT_TRUE(t.list(raidReply(fixture("180500_states.json")["boss"], 4, used)));
    // With nobody free the result is a list holding a single 0, not an empty list. Code that takes
    // the first entry must therefore treat 0 as no servant.
    EXPECT_EQ(t.model().getNotCombat(), std::vector<int64_t>{0});
    ASSERT_TRUE(t.enter(2));
    EXPECT_NE(t.w.find("imgSlotEmpty"), nullptr);
    EXPECT_TRUE(t.shows("点击选择门客", t.w.find("gSlot")));
    EXPECT_EQ(t.w.find("btnAttack"), nullptr);
}

TEST(AllianceBossEnter, AKilledBossShowsTheEndPanelOnly) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    ASSERT_TRUE(t.list());
    json reply = fixture("180502.json");
    // State 2 in the entry reply decides what the screen builds: the end panel and the record, but
    // neither the servant slot nor the boss.
    reply["boss"] = {3, 2, 0, 0, 0, "李四"};
    ASSERT_TRUE(t.enter(3, reply));
    EXPECT_NE(t.w.find("bossOverPanel"), nullptr);
    EXPECT_TRUE(t.shows("BOSS已被击杀，请查看副本战报"));
    EXPECT_EQ(t.w.find("gSlot"), nullptr);
    EXPECT_EQ(t.w.find("gBoss"), nullptr);
    EXPECT_NE(t.w.find("record"), nullptr);
    reply["boss"] = {4, 3, 10, 0, 0, ""};
    // Entering a boss has emptied the list, so the screen must be closed and the list answered
    // again before row 4 can be pressed.
    ASSERT_TRUE(t.w.tapName("btnFightBack"));
    ASSERT_TRUE(t.w.reply("180500", fixture("180500_states.json")));
    ASSERT_TRUE(t.enter(4, reply));
    EXPECT_TRUE(t.shows("BOSS已逃跑，请查看副本战报"));
}

}  // namespace
