// The raid's screens drawn to PNGs (placeholders stand in for the art): the main screen
// while waiting and while open, the points shop, the score ranking, a rank award popup and
// the kill banner.
#include <gtest/gtest.h>

#include "harness/snapshotFile.hpp"
#include "raidWorld.hpp"

namespace {

using json = nlohmann::json;

// Brings raid screens into a chosen state and writes each as a named PNG. The constructor turns on
// text measuring with fonts before a scene is opened, so layouts are built with it. The tests
// compare no pictures; their checks make sure that the wanted dialog or entry stands before the
// drawing is saved. A second world is used where a picture needs another clock or enter reply.
struct Drawn : raid_test::RaidWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(RaidSnapshot, TheMainScreenWaitingAndOpen) {
    Drawn d;
    // 1234 seconds are 20 minutes 34 seconds, so the clock reads 10:20:34 and the wave countdown
    // 01:39:26, with all its parts in use.
    d.at(raid_test::RaidWorld::hour(10) + 1234);
    ASSERT_NE(d.open(), nullptr);
    d.w.advance(300);
    d.write("raid_main_waiting.png");
    Drawn o;
    o.at(raid_test::RaidWorld::hour(13));
    auto* v = o.open();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->fightEntry(), nullptr);
    o.w.advance(300);
    o.write("raid_main_open.png");
}

TEST(RaidSnapshot, TheShopAndTheScoreRanking) {
    Drawn d;
    ASSERT_NE(d.open(raid_test::plainEnter(650)), nullptr);
    d.w.tapName("btnShop");
    d.w.advance(500);
    ASSERT_NE(d.w.find("raidShop"), nullptr);
    d.write("raid_shop.png");
    Drawn r;
    ASSERT_NE(r.open(), nullptr);
    r.w.tapName("btnRank");
    ASSERT_TRUE(r.w.reply("140001", testing_harness::ScreenWorld::fixture("server/140001.json")));
    r.w.advance(500);
    ASSERT_NE(r.w.find("raidRank"), nullptr);
    r.write("raid_score_rank.png");
}

TEST(RaidSnapshot, TheRankAwardPopupAndTheKillBanner) {
    Drawn d;
    // This enter reply has a rank award waiting, so the popup opens without a tap.
    ASSERT_NE(d.open(testing_harness::ScreenWorld::fixture("server/140000.json")), nullptr);
    d.w.advance(500);
    ASSERT_NE(d.w.find("raidResult"), nullptr);
    d.write("raid_rank_award.png");
    Drawn b;
    auto* v = b.open();
    ASSERT_NE(v, nullptr);
    v->model().d.bossKiller = {"钱武", client::rankRow::Value::of(37)};
    v->createEndBanner(2);
    v->createTaunt();
    b.w.advance(550);
    b.write("raid_kill_banner.png");
}

TEST(RaidSnapshot, TheWaveScreenWithItsLogTheBossScreenWithItsListAndThePicker) {
    Drawn d;
    d.at(raid_test::RaidWorld::hour(13));
    auto* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.w.tapName("btnFightEntry"));
    ASSERT_TRUE(d.w.reply("140100", testing_harness::ScreenWorld::fixture("server/140100.json")));
    d.w.advance(500);
    ASSERT_NE(d.w.find("battleLog"), nullptr);
    d.write("raid_waves.png");
    // The picker is opened straight from the view, over the wave screen, with a callback that
    // ignores the choice.
    v->createServantPicker(client::RaidViewModel::kWaveView, [](int64_t) {});
    d.w.advance(500);
    ASSERT_NE(d.w.find("servantPicker"), nullptr);
    d.write("raid_picker.png");

    Drawn b;
    b.at(raid_test::RaidWorld::hour(21));
    auto* bv = b.open();
    ASSERT_NE(bv, nullptr);
    ASSERT_TRUE(b.w.tapName("btnFightEntry"));
    ASSERT_TRUE(b.w.reply("140200", testing_harness::ScreenWorld::fixture("server/140200.json")));
    b.w.advance(300);
    EXPECT_TRUE(b.shows("血量：60%"));
    ASSERT_TRUE(b.w.tapName("btnAttack"));
    ASSERT_TRUE(b.w.reply("140201", testing_harness::ScreenWorld::fixture("server/140201.json")));
    // Five seconds let the attack play out; only then is the health expected to have gone from 60%
    // to 55%.
    b.w.advance(5000);
    EXPECT_TRUE(b.shows("血量：55%"));
    // The result popup is closed first so that it does not cover the boss list in the picture.
    ASSERT_TRUE(b.w.tapName("resultMask"));
    b.w.advance(500);
    EXPECT_TRUE(b.shows("30000点伤害", b.w.find("gOwnLine")));
    b.write("raid_boss.png");
}

}  // namespace
