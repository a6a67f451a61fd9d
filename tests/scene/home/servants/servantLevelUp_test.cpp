// The level-up: silver 0 with its hint, the request, the bar run level by level with one
// effect per level and no touches meanwhile, the miracle banner and its extra sounds.
#include <gtest/gtest.h>

#include "scene/home/servants/servantWorld.hpp"

namespace {

using json = nlohmann::json;
using servant_test::ServantWorld;

struct LevelWorld : ServantWorld {
    engine::Group* d = nullptr;
    explicit LevelWorld(int64_t lv = 2, double money = 5000) {
        set(1, 1, lv);
        user().data.money = money;
        d = openDetail(1);
    }
    double nextExp(int64_t lv) { return loose::num(servant(1)->getCurLvConfig(lv), "exp", 0); }
    size_t tips() { return w.te().findAllByName("imgLevelUpTip", d).size(); }
};

TEST(ServantLevelUp, WithoutSilverAToastAndTheHintAndNothingIsSent) {
    LevelWorld t(2, 0);
    ASSERT_NE(t.d, nullptr);
    ASSERT_TRUE(t.w.tapName("btnGet", t.d));
    EXPECT_TRUE(t.shows("银两不足，无法升级"));
    EXPECT_TRUE(t.shows("经营商产可以获得大量银两哦！"));
    EXPECT_TRUE(t.w.sentCmds().empty());
    engine::DisplayObject* hint = t.w.find("warmHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_DOUBLE_EQ(hint->y, 1100);
    ASSERT_TRUE(t.w.tapText("前往经营"));
    t.w.advance(20);
    // Production opens on the answer of its enter request.
    ASSERT_TRUE(t.w.reply("030200", testing_harness::ScreenWorld::fixture("server/030200.json")));
    EXPECT_EQ(t.w.currentScene(), "scene.home.producingView");
}

TEST(ServantLevelUp, ATouchOnTheHintsMaskOnlyClosesIt) {
    LevelWorld t(2, 0);
    ASSERT_TRUE(t.w.tapName("btnGet", t.d));
    ASSERT_NE(t.w.find("gWarmHint"), nullptr);
    t.w.te().tapAt(375, 200);
    t.w.advance(20);
    EXPECT_EQ(t.w.find("gWarmHint"), nullptr);
    EXPECT_EQ(t.w.currentScene(), client::ServantView::kModule);
    EXPECT_TRUE(t.w.sentCmds().empty());
}

TEST(ServantLevelUp, SilverBelowTheCostStillSendsAndASameLevelReplyOnlyMovesTheBar) {
    LevelWorld t(2, 1);
    ASSERT_TRUE(t.w.tapName("btnGet", t.d));
    ASSERT_EQ(t.w.sentCmds(), std::vector<std::string>{"040101"});
    const double share = 50 / t.nextExp(3) * 100;
    ASSERT_TRUE(t.w.reply("040101", {{"info", json::array({2, 50, 0, 0})}}));
    t.w.advance(250);
    EXPECT_EQ(t.tips(), 0u);
    EXPECT_NEAR(t.barValue(), share, 1e-9);
    EXPECT_EQ(t.text("txtLv", t.d), "等级：2");
    EXPECT_EQ(t.played("up_success"), 0u);
}

TEST(ServantLevelUp, TwoLevelsUpRunTheBarTwiceWithTwoEffectsCountingUpThenTheNextShare) {
    LevelWorld t(2);
    ASSERT_TRUE(t.w.tapName("btnGet", t.d));
    const double share = 80 / t.nextExp(5) * 100;
    ASSERT_TRUE(t.w.reply("040101", {{"info", json::array({4, 80, 3000, 0})}}));
    client::ServantModel& s = *t.servant(1);
    // During the first run: touches do nothing.
    t.w.advance(100);
    ASSERT_NE(t.w.find("maskLevelUp", t.d), nullptr);
    EXPECT_EQ(t.text("txtLv", t.d), "等级：2");
    ASSERT_TRUE(t.w.tapName("btnClose", t.d));
    EXPECT_NE(t.view()->detail(), nullptr);
    EXPECT_TRUE(t.w.sentCmds().size() == 1);
    t.w.advance(260);  // first run done at 350 ms
    EXPECT_EQ(t.text("txtLv", t.d), "等级：3");
    EXPECT_EQ(t.played("up_success"), 1u);
    EXPECT_EQ(t.tips(), 1u);
    t.w.advance(350);  // second run
    EXPECT_EQ(t.text("txtLv", t.d), "等级：4");
    EXPECT_EQ(t.played("up_success"), 2u);
    EXPECT_EQ(t.text("txtValue", t.w.find("money", t.d)), "3000");
    // Then the share of the next level, in 100 to 200 ms.
    t.w.advance(210);
    EXPECT_NEAR(t.barValue(), share, 1e-9);
    EXPECT_EQ(t.w.find("maskLevelUp", t.d), nullptr);
    EXPECT_EQ(s.lv, 4);
    EXPECT_EQ(t.text("txtProgress", t.d), "升级所需：" + numText(t.nextExp(5) - 80) + "银两");
}

TEST(ServantLevelUp, AReplyAtTheCapTurnsThePanelToPromotion) {
    ServantWorld t;
    const int64_t cap = loose::integer(t.table("servantHonor")[0]["maxServantLV"]);
    client::ServantModel& s = *t.servant(1);
    s.honorID = 1;
    s.lv = cap - 1;
    t.user().data.money = 10;
    engine::Group* d = t.openDetail(1);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(t.w.tapName("btnGet", d));
    ASSERT_TRUE(t.w.reply("040101", {{"info", json::array({cap, 0, 0, 0})}}));
    t.w.advance(600);
    EXPECT_EQ(t.text("txtProgress", d), "升级所需：MAX");
    EXPECT_TRUE(ServantWorld::visible(t.w.find("btnTba", d)));
    EXPECT_FALSE(ServantWorld::visible(t.w.find("btnGet", d)));
}

TEST(ServantLevelUp, AMiracleShowsTheBannerAndOneMoreSoundThreeHundredFiftyMsLater) {
    LevelWorld t(2);
    json& miracle = t.table("miracle");
    miracle[2]["multiple"] = 2;
    miracle[2]["text"] = "门客升级触发奇迹！";
    ASSERT_TRUE(t.w.tapName("btnGet", t.d));
    ASSERT_TRUE(t.w.reply("040101", {{"info", json::array({2, 10, 3000, 1})}}));
    EXPECT_EQ(t.played("miracle"), 1u);
    engine::DisplayObject* banner = t.w.find("gMiracle", t.w.find("gCenter", t.d));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(t.played("up_success"), 0u);
    t.w.advance(340);
    EXPECT_EQ(t.played("up_success"), 0u);
    t.w.advance(20);
    EXPECT_EQ(t.played("up_success"), 1u);
    t.w.advance(2000);
    EXPECT_EQ(t.played("up_success"), 1u);
    EXPECT_TRUE(t.shows("门客升级触发奇迹！", banner));
}

TEST(ServantLevelUp, AFailedRequestChangesNothing) {
    LevelWorld t(2);
    ASSERT_TRUE(t.w.tapName("btnGet", t.d));
    ASSERT_TRUE(t.w.reply("040101", {{"stat", 0}, {"msg", "银两不足"}}));
    t.w.advance(500);
    EXPECT_EQ(t.servant(1)->lv, 2);
    EXPECT_EQ(t.user().data.money, 5000);
    EXPECT_EQ(t.w.find("maskLevelUp", t.d), nullptr);
    EXPECT_EQ(t.text("txtLv", t.d), "等级：2");
}

}  // namespace
