// The raid's main screen on the game clock, its entries, the rank award at build, the
// result popups, banners and taunt, the points shop and the rank dialogs.
#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "raidWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RaidView;
using raid_test::RaidWorld;

// Drives the raid scene from its enter reply to its dialogs, on a game clock that the tests set
// before opening and then move by hand in milliseconds. Taps on named widgets send commands,
// canned replies feed the model, and the checks read row texts, entry objects and counts of sent
// commands. The window tests depend on order: the clock and any replaced table come first, then
// the enter reply, then the time that passes. Separate worlds within one test share no state.
double alphaOf(engine::DisplayObject* o) { return o ? o->alpha : -1; }

TEST(RaidView, BeforeTheWaveWindowItCountsDownAndTheEntryFadesInAtTheOpeningSecond) {
    RaidWorld t;
    // Two seconds before noon, so the countdown starts at 00:00:02 and the second full advance
    // below reaches the opening of the 12-14 window.
    t.at(RaidWorld::hour(12) - 2);
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.rowText("gWaveRow"), "预计来袭时间：|00:00:02");
    // A lone bar means that both texts of the row exist and are empty; a missing text would read
    // as a question mark.
    EXPECT_EQ(t.rowText("gBossRow"), "|");
    EXPECT_NE(t.w.find("imgTitle"), nullptr);
    EXPECT_TRUE(t.shows("袭击时间：每日12:00 - 14:00"));
    EXPECT_TRUE(t.shows("围剿时间：每日20:00 - 22:00"));
    EXPECT_EQ(v->fightEntry(), nullptr);
    t.w.advance(1000);
    EXPECT_EQ(t.rowText("gWaveRow"), "预计来袭时间：|00:00:01");
    EXPECT_EQ(v->fightEntry(), nullptr);
    t.w.advance(1000);
    // This check has to come before the alpha comparison, because a missing entry reads as -1 and
    // would also pass as less than 1.
    ASSERT_NE(v->fightEntry(), nullptr);
    EXPECT_EQ(v->entryKind(), 1);
    EXPECT_LT(alphaOf(v->fightEntry()), 1);
    EXPECT_TRUE(t.shows("蒙古军团来袭！"));
    EXPECT_EQ(t.rowText("gWaveRow"), "蒙古军已抵达战场|");
    EXPECT_FALSE(RaidWorld::visible(t.w.find("imgCalm")));
    t.w.advance(RaidView::kEntryFadeMs);
    EXPECT_DOUBLE_EQ(alphaOf(v->fightEntry()), 1);
}

TEST(RaidView, OpenedInsideTheWaveWindowTheEntryStandsAtOnceWithoutAToast) {
    RaidWorld t;
    // An hour into the window there is no opening second to cross, so neither the fade nor the
    // toast of the previous test may appear.
    t.at(RaidWorld::hour(13));
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->fightEntry(), nullptr);
    // Only one millisecond has passed since the enter reply, so full alpha here means that the
    // entry did not fade in.
    EXPECT_DOUBLE_EQ(alphaOf(v->fightEntry()), 1);
    EXPECT_FALSE(t.shows("蒙古军团来袭！"));
    EXPECT_EQ(t.rowText("gWaveRow"), "蒙古军已抵达战场|");
    EXPECT_EQ(t.rowText("gBossRow"), "|");
    EXPECT_EQ(t.w.find("imgTitle"), nullptr);
}

TEST(RaidView, StatusRowsAcrossTheDay) {
    struct Case {
        // Seconds after the day boundary; the same number labels a failing case in the output.
        double at;
        std::string killer;
        std::string wave, boss;
        // The expected entry kind: 0 for none, 1 for the wave stage, 2 for the boss stage.
        int entry;
    };
    // The countdowns are the opening hour less the current one: at 9:00 the waves are 12 - 9 = 3
    // hours away, at 15:00 the boss is 20 - 15 = 5 hours away. A killer's name replaces the
    // arrival text during the boss window and the escape text after it, but the entry at 21:00
    // stays even when the boss is dead.
    for (const Case& c : {
             Case{RaidWorld::hour(9), "", "预计来袭时间：|03:00:00", "|", 0},
             Case{RaidWorld::hour(15), "", "|", "预计围剿时间：|05:00:00", 0},
             Case{RaidWorld::hour(20) + 1, "", "|", "Vostrak已抵达战场|", 2},
             Case{RaidWorld::hour(21), "钱武", "|", "击杀者：|钱武", 2},
             Case{RaidWorld::hour(23), "", "|", "Vostrak已逃跑|", 0},
             Case{RaidWorld::hour(23), "钱武", "|", "击杀者：|钱武", 0},
             // Before the boss window a killer of an earlier day is cleared.
             Case{RaidWorld::hour(16), "钱武", "|", "预计围剿时间：|04:00:00", 0},
         }) {
        RaidWorld t;
        t.at(c.at);
        // The killer's name is the sixth and last value of the enter reply; the rest says that
        // nothing is waiting.
        auto* v = t.open(raid_test::enterReply({0, json::array(), 0, 0, json::array(), c.killer}));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(t.rowText("gWaveRow"), c.wave) << c.at;
        EXPECT_EQ(t.rowText("gBossRow"), c.boss) << c.at;
        EXPECT_EQ(v->entryKind(), c.entry) << c.at;
    }
}

TEST(RaidView, TheBossWindowClosingWithoutAKillerEndsWithADialogAndTheBossFled) {
    RaidWorld t;
    // One second before the boss window closes, with no killer in the default enter reply.
    t.at(RaidWorld::hour(22) - 1);
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->entryKind(), 2);
    EXPECT_EQ(t.rowText("gBossRow"), "Vostrak已抵达战场|");
    t.w.advance(1000);
    EXPECT_TRUE(t.shows(RaidView::kBossEnded));
    // The closing second keeps the row.
    EXPECT_EQ(t.rowText("gBossRow"), "Vostrak已抵达战场|");
    // The clock runs on for three seconds under the open dialog; the row and the entry are checked
    // for their new state only after it is confirmed.
    t.w.advance(3000);
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(10);
    EXPECT_FALSE(t.shows(RaidView::kBossEnded));
    EXPECT_EQ(v->fightEntry(), nullptr);
    // Confirming turns the arrival text into the escape text, since the window is over and nobody
    // is named as killer.
    EXPECT_EQ(t.rowText("gBossRow"), "Vostrak已逃跑|");
    // The rebuilt screen ticks again.
    t.w.advance(2000);
    EXPECT_EQ(t.rowText("gBossRow"), "Vostrak已逃跑|");
    EXPECT_EQ(t.w.find("gFightEntry"), nullptr);
}

TEST(RaidView, TheWaveWindowClosingEndsWithItsDialog) {
    RaidWorld t;
    t.at(RaidWorld::hour(14) - 1);
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->entryKind(), 1);
    t.w.advance(1000);
    EXPECT_TRUE(t.shows(RaidView::kWaveEnded));
    t.w.advance(1000);
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(10);
    EXPECT_EQ(v->fightEntry(), nullptr);
    EXPECT_EQ(t.rowText("gWaveRow"), "|");
    // The clock started at 13:59:59 and two seconds have passed, so it reads 14:00:01 and 20:00:00
    // is 05:59:59 away.
    EXPECT_EQ(t.rowText("gBossRow"), "预计围剿时间：|05:59:59");
}

TEST(RaidView, AWaitingRankAwardOpensAsTheScreenIsBuilt) {
    RaidWorld t;
    // Rank 3, three award rows and a balance of 1200. The last number of an award row is its
    // amount, which the popup shows as +500 for the first row.
    auto* v = t.open(raid_test::enterReply({3, {{1, 8, 0, 500}, {1, 9, 0, 800}, {2, 93, 0, 2}}, 1200, 0, json::array()}));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(t.w.find("raidResult"), nullptr);
    EXPECT_TRUE(t.shows("恭喜大人在【围剿Vostrak】活动中获得第3名"));
    EXPECT_TRUE(t.shows("+500"));
    // Showing the award empties it in the model, so it cannot be shown from there again; the
    // balance stays as the reply gave it.
    EXPECT_EQ(loose::size(v->model().d.bossAward), 0u);
    EXPECT_DOUBLE_EQ(v->model().d.myPoint, 1200);
    t.w.advance(500);
    ASSERT_TRUE(t.w.tapName("resultMask"));
    EXPECT_EQ(t.w.find("raidResult"), nullptr);
    // Nothing waiting: no popup.
    RaidWorld u;
    // The rank is 3 again but the award is null, which shows that a rank alone does not open the
    // popup.
    u.open(raid_test::enterReply({3, nullptr, 10}));
    EXPECT_EQ(u.w.find("raidResult"), nullptr);
}

TEST(RaidView, TheEntriesSendTheirStageCommands) {
    RaidWorld t;
    // The same button serves both stages and the clock decides what it sends: 140100 at 13:00, and
    // 140200 at 21:00 in the second world.
    t.at(RaidWorld::hour(13));
    auto* v = t.open();
    ASSERT_TRUE(t.w.tapName("btnFightEntry"));
    ASSERT_TRUE(t.w.reply("140100", testing_harness::ScreenWorld::fixture("server/140100.json")));
    // The main view and a stage's content screen replace each other: entering a stage drops the
    // first, going back drops the second and builds the main view again.
    EXPECT_EQ(v->mainView(), nullptr);
    ASSERT_NE(v->contentScreen(), nullptr);
    EXPECT_EQ(v->contentScreen()->name, "cropsView");
    ASSERT_TRUE(t.w.tapName("btnStageBack"));
    EXPECT_EQ(v->contentScreen(), nullptr);
    ASSERT_NE(v->mainView(), nullptr);
    // The clock still stands inside the wave window, so the main view comes back with its entry.
    EXPECT_NE(v->fightEntry(), nullptr);

    RaidWorld b;
    b.at(RaidWorld::hour(21));
    auto* bv = b.open();
    ASSERT_TRUE(b.w.tapName("btnFightEntry"));
    ASSERT_TRUE(b.w.reply("140200", {{"base", {{500, 1000}, {"", 3}, {0, 0}, json::array()}}}));
    ASSERT_NE(bv->contentScreen(), nullptr);
    EXPECT_EQ(bv->contentScreen()->name, "bossView");
}

TEST(RaidView, TheBackImageLeavesTheRaid) {
    RaidWorld t;
    t.user().sceneData.inHome = false;  // came from the city
    t.open();
    ASSERT_TRUE(t.w.tapName("btnBack"));
    // The scene change is given a few milliseconds to run before the current scene is read.
    t.w.advance(10);
    EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
}

struct PopupCase {
    const char* name;
    // The listener stays unset in the table; the test sets it on its own copy.
    client::RaidResultOptions o;
    std::string headline;
    // Whether the popup has its points parts; gPoints and gScore are expected together or not at
    // all.
    bool points;
    // The number of children named "award" in the award row, not the number of rows in the award
    // data.
    size_t icons;
};

class RaidResultPopup : public testing::TestWithParam<PopupCase> {};

TEST_P(RaidResultPopup, ShowsItsKind) {
    const PopupCase& c = GetParam();
    RaidWorld t;
    // Rank 7 supplies the place in the rank award headlines, and the empty award list keeps a
    // popup from opening at build and mixing with the one under test.
    auto* v = t.open(raid_test::enterReply({7, json::array(), 0}));
    ASSERT_NE(v, nullptr);
    int heard = 0;
    // GetParam gives a const reference, so the options are copied before the listener is added.
    client::RaidResultOptions o = c.o;
    o.listener = [&] { ++heard; };
    auto popup = v->createResultPopup(o);
    t.w.advance(300);
    EXPECT_TRUE(t.shows(c.headline, popup.get())) << c.name;
    EXPECT_EQ(t.w.find("gPoints", popup.get()) != nullptr, c.points) << c.name;
    EXPECT_EQ(t.w.find("gScore", popup.get()) != nullptr, c.points) << c.name;
    size_t icons = 0;
    // A popup without an award row counts as zero icons, so the cases that expect 0 accept both a
    // missing and an empty row.
    if (auto* row = dynamic_cast<engine::Group*>(t.w.find("gAwards", popup.get())))
        for (const auto& ch : row->children()) icons += ch->name == "award";
    EXPECT_EQ(icons, c.icons) << c.name;
    // Kind 5, a wave that still stands, is the one kind that carries the defeat title.
    EXPECT_EQ(t.shows("战斗失败", popup.get()), c.o.index == 5) << c.name;
    ASSERT_TRUE(t.w.tapName("resultMask", popup.get()));
    EXPECT_EQ(heard, 1) << c.name;
    // Closing may either destroy the popup or just detach it from its parent; both count as gone.
    EXPECT_TRUE(popup->isDead() || !popup->parent()) << c.name;
}

// The level matters for the wave kinds and defaults to 0 for the others; the awards are taken as
// raw JSON so that null or a plain string can be passed in.
client::RaidResultOptions opts(int index, double hurt, double point, json awards, int64_t level = 0) {
    client::RaidResultOptions o;
    o.index = index;
    o.hurtValue = hurt;
    o.nPoint = point;
    o.tAward = std::move(awards);
    o.level = level;
    return o;
}

// The less obvious cases: a boss hit has an award row but shows no icon; the all-zero row of the
// destroyed wave is skipped, so three rows give two icons; damage of -1234 is shown as 1234; and
// level 999 has no wave name, so the headline keeps just the number.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RaidResultPopup,
    testing::Values(
        PopupCase{"BossHit", opts(1, 56000, 30, {{2, 93, 0, 1}}), "对【Vostrak】造成了56000点伤害", true, 0},
        PopupCase{"WaveDestroyed", opts(2, 0, 20, {{2, 93, 0, 1}, {0, 0, 0, 0}, {1, 2, 0, 500}}, 2),
                  "击败【第2波叛军第2波】", true, 2},
        PopupCase{"BossKilled", opts(3, 0, 50, {{1, 4, 0, 20}}), "恭喜大人成功击杀了【Vostrak】", true, 1},
        PopupCase{"RankAward", opts(4, 0, 80, {{2, 93, 0, 1}}), "恭喜大人在【围剿Vostrak】活动中获得第7名", true, 1},
        PopupCase{"RankAwardWithoutPoints", opts(4, 0, 0, {{2, 93, 0, 1}}),
                  "恭喜大人在【围剿Vostrak】活动中获得第7名", false, 1},
        PopupCase{"RankAwardOfPointsOnly", opts(4, 0, 80, json::array()),
                  "恭喜大人在【围剿Vostrak】活动中获得第7名", true, 0},
        PopupCase{"WaveStands", opts(5, -1234, 0, nullptr, 3), "对【第3波叛军第3波】造成了1234点伤害", false, 0},
        PopupCase{"AbsentWave", opts(5, 10, 0, "x", 999), "对【第999波】造成了10点伤害", false, 0}),
    [](const testing::TestParamInfo<PopupCase>& i) { return std::string(i.param.name); });

TEST(RaidView, TheKillBannerOpensTheFinalRankingByItselfOnceAndItsAwardOnce) {
    RaidWorld t;
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    v->model().d.bossKiller = {"钱武", client::rankRow::Value::of(37)};
    // Marks the final ranking as due, which lets the banner ask for it without a tap. The mark is
    // back at 0 before the reply arrives, so it works once.
    v->model().d.showRank = 1;
    bool built = false;
    auto banner = v->createEndBanner(2, [&] { built = true; });
    // The callback has run by the time createEndBanner returns, with no clock advance in between.
    EXPECT_TRUE(built);
    EXPECT_TRUE(t.shows("击杀者：钱武", banner.get()));
    EXPECT_TRUE(t.shows("参与人数：37人", banner.get()));
    // The banner starts above its resting place and slides down to y = 0.
    EXPECT_LT(banner->y, 0);
    // Stops 100 ms short of the moment of the request; the 150 ms advance further down then passes
    // it by 50 ms.
    t.w.advance(RaidView::kBannerRankMs - 100);
    EXPECT_DOUBLE_EQ(banner->y, 0);
    EXPECT_EQ(t.sentCount("140202"), 0u);
    t.w.advance(150);
    EXPECT_EQ(v->model().d.showRank, 0);
    ASSERT_TRUE(t.w.reply("140202", testing_harness::ScreenWorld::fixture("server/140202.json")));
    ASSERT_NE(t.w.find("raidDamageRank"), nullptr);
    t.w.advance(400);
    EXPECT_TRUE(t.shows("前100名玩家可获得排名奖励"));
    EXPECT_TRUE(t.shows("排名：2"));
    EXPECT_TRUE(t.shows("总伤害：4500000"));
    EXPECT_EQ(t.w.find("imgMedal", t.w.find("raidDamageRank")) != nullptr, true);
    // The ranking reply brings the player's own award too, so its popup opens along with the
    // ranking dialog.
    ASSERT_NE(t.w.find("raidResult"), nullptr);
    EXPECT_TRUE(t.shows("恭喜大人在【围剿Vostrak】活动中获得第2名"));
    ASSERT_TRUE(t.w.tapName("resultMask"));
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("raidDamageRank")));
    t.w.advance(500);
    EXPECT_EQ(t.w.find("raidDamageRank"), nullptr);
    // Again by the button: nothing sent, the cached ranking, no second award.
    ASSERT_TRUE(t.w.tapName("btnDamageRank"));
    t.w.advance(500);
    EXPECT_NE(t.w.find("raidDamageRank"), nullptr);
    EXPECT_EQ(t.w.find("raidResult"), nullptr);
    EXPECT_EQ(t.sentCount("140202"), 1u);
}

TEST(RaidView, TheKillBannerWaitsForATapWhenTheRankingIsNotDue) {
    RaidWorld t;
    auto* v = t.open();
    // The ranking has not been marked as due in this world, so the banner stands for two seconds
    // without sending anything.
    auto banner = v->createEndBanner(2);
    t.w.advance(2000);
    EXPECT_EQ(t.sentCount("140202"), 0u);
    // Kind 1 is the banner for the waves; it has its own text and no ranking button.
    auto waves = v->createEndBanner(1);
    EXPECT_TRUE(t.shows("蒙古军团已被全部歼灭", waves.get()));
    EXPECT_EQ(t.w.find("btnDamageRank", waves.get()), nullptr);
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The
// full-width "！" is the bytes EF BC 81, of which only EF counts, so it adds 1 and not 3.
size_t characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

TEST(RaidView, TheTauntIsOneOfSixLinesAndGoesByItself) {
    const auto& lines = RaidView::tauntLines();
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& l : lines) {
        EXPECT_GE(characters(l), 8u) << l;
        EXPECT_LE(characters(l), 15u) << l;
        // Both accepted end marks take three bytes in UTF-8, so the last three bytes are the last
        // character. The line must have at least three bytes for the offset to be valid.
        const std::string end = l.substr(l.size() - 3);
        EXPECT_TRUE(end == "！" || end == "。") << l;
    }
    RaidWorld t;
    auto* v = t.open();
    auto taunt = v->createTaunt();
    ASSERT_NE(taunt, nullptr);
    auto* txt = dynamic_cast<engine::Text*>(t.w.find("txtTaunt", taunt.get()));
    ASSERT_NE(txt, nullptr);
    // The test does not fix which line is picked, so it checks only that the text is one of the
    // six.
    EXPECT_NE(std::find(lines.begin(), lines.end(), txt->text()), lines.end());
    // At the end of the show time the taunt must still be there; it goes after the fade, with 300
    // ms to spare.
    t.w.advance(RaidView::kTauntShowMs);
    EXPECT_FALSE(taunt->isDead());
    t.w.advance(RaidView::kTauntFadeMs + 300);
    EXPECT_EQ(t.w.find("raidTaunt"), nullptr);
}

// A raid opened with the given balance and two known articles, with the shop dialog already up.
struct Shop {
    RaidWorld t;
    client::RaidView* v = nullptr;
    explicit Shop(double balance) {
        // A row holds the number, the price, the price growth, the purchase limit and the goods.
        // Article 1 costs 100, grows by half and sells twice; article 2 costs 300 and sells once.
        // The table is replaced before the scene opens.
        raid_test::putTable(t.w.c(), "9051",
                            json::array({{1, 100, 0.5, 2, {2, 93, 0, 1}}, {2, 300, 0, 1, {1, 4, 0, 50}}}));
        v = t.open(raid_test::plainEnter(balance));
        t.w.tapName("btnShop");
        t.w.advance(300);
    }
    engine::DisplayObject* article(int n) { return t.w.find("article" + std::to_string(n)); }
    bool shows(const std::string& s, int n) { return t.shows(s, article(n)); }
};

TEST(RaidShop, PricesPurchasesLeftAndTheBalance) {
    // A balance of 250 lies between the two prices, so one article can be bought and the other is
    // refused.
    Shop s(250);
    ASSERT_NE(s.t.w.find("raidShop"), nullptr);
    EXPECT_TRUE(s.t.shows("您目前可用积分：250"));
    EXPECT_TRUE(s.shows("需要积分：100", 1));
    EXPECT_TRUE(s.shows("可兑换次数：2", 1));
    EXPECT_TRUE(s.shows("需要积分：300", 2));
    // Too few points: a toast and nothing sent.
    ASSERT_TRUE(s.t.w.tapName("btnExchange", s.article(2)));
    EXPECT_TRUE(s.t.shows("积分不足，无法兑换!"));
    EXPECT_EQ(s.t.sentCount("140002"), 0u);
    ASSERT_TRUE(s.t.w.tapName("btnExchange", s.article(1)));
    EXPECT_EQ(s.t.w.sent("140002").value("sort", 0), 1);
    // The reply carries the new balance, 250 - 100 = 150. The next price of article 1 is also 150,
    // since one purchase adds half of 100.
    ASSERT_TRUE(s.t.w.reply("140002", {{"info", {150}}}));
    EXPECT_TRUE(s.t.shows("您目前可用积分：150"));
    EXPECT_TRUE(s.shows("需要积分：150", 1));
    EXPECT_TRUE(s.shows("可兑换次数：1", 1));
    auto* flt = s.t.w.find("gExchangeFloat");
    ASSERT_NE(flt, nullptr);
    // The floating text has to rise and fade from here: half a second later it is higher and
    // paler, and after 1100 ms it is gone.
    const double y0 = flt->y;
    s.t.w.advance(500);
    EXPECT_LT(flt->y, y0);
    EXPECT_LT(flt->alpha, 1);
    s.t.w.advance(600);
    EXPECT_EQ(s.t.w.find("gExchangeFloat"), nullptr);
    // A balance equal to the price buys; the last purchase leaves no button.
    ASSERT_TRUE(s.t.w.tapName("btnExchange", s.article(1)));
    ASSERT_TRUE(s.t.w.reply("140002", {{"info", {0}}}));
    EXPECT_TRUE(s.shows("兑换次数用完", 1));
    EXPECT_TRUE(s.shows("可兑换次数：0", 1));
    EXPECT_EQ(s.t.w.find("btnExchange", s.article(1)), nullptr);
    // Two purchases make two commands; the refused tap on article 2 added none.
    EXPECT_EQ(s.t.sentCount("140002"), 2u);
    ASSERT_TRUE(s.t.w.tapName("btnClose", s.t.w.find("raidShop")));
    s.t.w.advance(500);
    EXPECT_EQ(s.t.w.find("raidShop"), nullptr);
}

TEST(RaidRank, TheScoreTabFirstThenTheKillTabWithoutMedals) {
    RaidWorld t;
    t.open();
    ASSERT_TRUE(t.w.tapName("btnRank"));
    ASSERT_TRUE(t.w.reply("140001", testing_harness::ScreenWorld::fixture("server/140001.json")));
    t.w.advance(300);
    auto* dialog = t.w.find("raidRank");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(t.shows("副本分数", dialog));
    EXPECT_TRUE(t.shows("赵文", dialog));
    EXPECT_TRUE(t.shows("98000", dialog));
    EXPECT_TRUE(t.shows("排名：12", dialog));
    EXPECT_TRUE(t.shows("副本分数：5600", dialog));
    EXPECT_NE(t.w.find("imgMedal", dialog), nullptr);
    // The tab's button has the plain name "btn", so it is looked up inside its own tab.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTabKill", dialog)));
    t.w.advance(100);
    EXPECT_TRUE(t.shows("击杀时间", dialog));
    EXPECT_TRUE(t.shows("2026-12-30 20:41:07", dialog));
    EXPECT_TRUE(t.shows("上次击杀者：钱武", dialog));
    // The kill tab replaces the score rows: the score 98000 is gone, and badges stand where the
    // medals were.
    EXPECT_EQ(t.w.find("imgMedal", dialog), nullptr);
    EXPECT_NE(t.w.find("imgBadge", dialog), nullptr);
    EXPECT_FALSE(t.shows("98000", dialog));
}

TEST(RaidRank, AnEmptyKillListReadsNobody) {
    RaidWorld t;
    t.open();
    ASSERT_TRUE(t.w.tapName("btnRank"));
    // A rank given as text is shown as it is, and the kill list is left out of the reply.
    ASSERT_TRUE(t.w.reply("140001", {{"info", {"100+", 0}}}));
    t.w.advance(300);
    auto* dialog = t.w.find("raidRank");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(t.shows("排名：100+", dialog));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTabKill", dialog)));
    t.w.advance(100);
    EXPECT_TRUE(t.shows("无人击杀", dialog));
}

TEST(RaidView, BadTablesOpenWithoutAWindow) {
    struct Case {
        const char* table;
        json rows;
    };
    // The first table has no boss row. The second has hours outside a day, and though 21 lies
    // between -3 and 99 it must not count as an open window. The last two leave one table empty
    // and fill the shop row with wrong types.
    for (const Case& c : {Case{"9050", json::array({{1, 12, 14}})}, Case{"9050", json::array({{1, 30, 40}, {2, -3, 99}})},
                          Case{"9038", json::array()}, Case{"9051", json::array({{1, "x", "y", "z", nullptr}})}}) {
        RaidWorld t;
        // The world's constructor has already put a good 9050 table, so the bad rows must replace
        // it after construction and before the scene opens.
        raid_test::putTable(t.w.c(), c.table, c.rows);
        // The window cases run at 21:00, when the usual table would show the boss entry, so its
        // absence proves something.
        t.at(RaidWorld::hour(c.table == std::string("9050") ? 21 : 9));
        // The enter reply is mistyped too: text for the award and the balance, a mixed purchase
        // list and a null killer.
        auto* v = t.open(raid_test::enterReply({1, "x", "y", 0, {{1, "2"}, "z"}, nullptr}));
        ASSERT_NE(v, nullptr) << c.rows;
        if (c.table == std::string("9050")) {
            EXPECT_EQ(v->fightEntry(), nullptr) << c.rows;
        }
        // Three ticks and an opened shop show that the scene goes on working with such data after
        // it is built.
        t.w.advance(3000);
        t.w.tapName("btnShop");
        t.w.advance(300);
        EXPECT_NE(t.w.find("raidShop"), nullptr) << c.rows;
    }
}

}  // namespace
