// The boss event's popups drawn to PNGs (placeholders stand in for the art), each checked
// for its parts first: the rank rewards on each tab, the rank list, the congratulations,
// the exchange grid, the shop tab and the storage tab.
#include "harness/snapshotFile.hpp"
#include "scene/active/bossEvents/bossWorld.hpp"

namespace {

using namespace boss_test;

const double kAEnd = bossRow()["aEnd"].get<double>();

struct Drawn : BossWorld {
    // Fonts are set up before any popup is built, so that the layouts in the pictures come from
    // real text widths.
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    void write(const std::string& name) { testing_harness::writeSnapshot(w.te().e(), name); }
    // The standings go into the model before the popup is made from it: the first ranking can be
    // claimed (state 2), the second is unmet (state 1) and has a text for its rank. Callers pass a
    // time in the claim period to see both.
    engine::DisplayObject* rewards(double t) {
        pin(t);
        if (!openBoss()) return nullptr;
        scene()->model().d.myInfo[0] = {3, 2};
        scene()->model().d.myInfo[1] = {"未上榜", 1};
        auto g = scene()->createRankAwardView(kEvent);
        w.advance(300);
        return g.get();
    }
};

TEST(BossSnapshot, TheRankRewardsOnEachTab) {
    Drawn d;
    auto* popup = d.rewards(kAEnd + 61);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(d.count("tierCard", popup), 5u);
    EXPECT_EQ(d.text("txtClaimLabel"), "领奖时间：");
    d.write("boss_rank_personal.png");
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTab2", popup)));
    d.w.advance(300);
    EXPECT_EQ(d.count("tierCard", popup), 2u);
    EXPECT_EQ(d.text("txtClaimLabel"), "尚未达到领奖要求");
    d.write("boss_rank_alliance.png");
}

TEST(BossSnapshot, TheRankList) {
    Drawn d;
    ASSERT_NE(d.rewards(kAEnd + 61), nullptr);
    // The tap sends the request, and only then is there one for the reply to answer.
    ASSERT_TRUE(d.w.tapName("btnRankList"));
    ASSERT_TRUE(d.w.reply("091304", testing_harness::ScreenWorld::fixture("server/091304.json")));
    d.w.advance(300);
    ASSERT_NE(d.w.find("rankListPopup"), nullptr);
    d.write("boss_rank_list.png");
}

TEST(BossSnapshot, TheCongratulations) {
    Drawn d;
    ASSERT_NE(d.rewards(kAEnd + 61), nullptr);
    // The claim button works because rewards() set state 2 for the first tab and the time lies
    // after the statistics.
    ASSERT_TRUE(d.w.tapName("btnClaim"));
    ASSERT_TRUE(d.w.reply("091305", testing_harness::ScreenWorld::fixture("server/091305.json")));
    d.w.advance(800);
    ASSERT_NE(d.w.find("congratulations"), nullptr);
    EXPECT_TRUE(d.shows("恭喜大人夺得排行第3名"));
    d.write("boss_congratulations.png");
}

TEST(BossSnapshot, TheExchangeGrid) {
    Drawn d;
    ASSERT_NE(d.openBoss(), nullptr);
    d.scene()->createExchangeView(kEvent);
    d.w.advance(300);
    EXPECT_EQ(d.count("exchangeCell"), 3u);
    d.write("boss_exchange.png");
}

TEST(BossSnapshot, TheShopAndTheStorageTabs) {
    Drawn d;
    // Three pieces of two props are held. The storage tab below shows one row for each prop, not
    // for each piece, hence 2. Holdings and gold are set before anything is drawn.
    d.hold(kFree, 2);
    d.hold(kPaid, 1);
    d.user().data.gold = 25800;
    ASSERT_NE(d.openBoss(), nullptr);
    client::PropShopOptions o;
    o.activeID = kEvent;
    auto popup = d.scene()->createPropShopView(o);
    d.w.advance(300);
    EXPECT_EQ(d.count("shopRow"), 2u);
    d.write("boss_shop.png");
    // The search is limited to the popup, so a tab of the same name elsewhere can't be tapped.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTab2", popup.get())));
    d.w.advance(300);
    EXPECT_EQ(d.count("storageRow"), 2u);
    d.write("boss_storage.png");
}

}  // namespace
