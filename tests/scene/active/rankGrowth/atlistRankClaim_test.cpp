// The rank-growth detail page's claim: the stamp, the claim with its award window, the
// alliance's own command and a refused claim.
#include "scene/active/rankGrowth/atlistRankWorld.hpp"

namespace {

using namespace rankgrowth_test;

// ---- claim

TEST(RankClaim, StampThenTheClaimThenTheAwardWindow) {
    RankScreen s;
    s.page(kEnd + kCompute, 1, 3, 0);
    EXPECT_TRUE(s.visible("imgRed"));
    ASSERT_TRUE(s.w.tapName("btnClaim", s.pageRoot()));
    EXPECT_NE(s.w.find("imgStamp", s.pageRoot()), nullptr);
    EXPECT_EQ(s.w.find("btnClaim", s.pageRoot()), nullptr);
    EXPECT_FALSE(s.visible("txtSlot", s.pageRoot()));
    // The stamp lands after 400 ms; the claim goes 200 ms later.
    s.w.advance(390);
    EXPECT_TRUE(s.w.sent("090702").is_null());
    s.w.advance(250);
    const json sent = s.w.sent("090702");
    ASSERT_FALSE(sent.is_null());
    EXPECT_EQ(sent["rankType"], 1);
    const json reply = testing_harness::ScreenWorld::fixture("server/090702.json");
    ASSERT_TRUE(s.w.reply("090702", reply));
    s.w.advance(600);
    ASSERT_NE(s.w.find("awardWindow"), nullptr);
    EXPECT_TRUE(s.shows("恭喜大人夺得冲榜第 3 名"));
    EXPECT_EQ(s.count("award", s.w.find("awardWindow")), 2u);
    EXPECT_EQ(s.count("awardEmpty", s.w.find("awardWindow")), 3u);
    // The timer stays stopped: the slot text does not come back.
    s.step(2);
    EXPECT_FALSE(s.visible("txtSlot", s.pageRoot()));
    // A touch on the dim layer, at its end, removes the window 100 ms later.
    engine::DisplayObject* dim = s.w.find("dim", s.w.find("awardWindow"));
    ASSERT_NE(dim, nullptr);
    ASSERT_TRUE(s.w.te().tap(dim));
    s.w.advance(120);
    EXPECT_EQ(s.w.find("awardWindow"), nullptr);
    ASSERT_TRUE(s.w.tapName("btnBack", s.pageRoot()));
    s.w.advance(5);
    EXPECT_FALSE(s.visible("imgRed"));
}

TEST(RankClaim, TheAllianceClaimsWithItsOwnCommand) {
    RankScreen s(5);
    s.page(kEnd + kCompute, 5, 3, 2);
    ASSERT_TRUE(s.w.tapName("btnClaim", s.pageRoot()));
    s.w.advance(700);
    EXPECT_TRUE(s.w.sent("090702").is_null());
    EXPECT_EQ(s.w.sent("090704")["rankType"], 5);
}

TEST(RankClaim, ARefusedClaimTakesTheStampAwayAndPutsTheButtonAndCountdownBack) {
    RankScreen s;
    s.page(kEnd + kCompute, 1, 3, 0);
    ASSERT_TRUE(s.w.tapName("btnClaim", s.pageRoot()));
    s.w.advance(700);
    ASSERT_TRUE(s.refuse("090702"));
    s.w.advance(200);
    ASSERT_TRUE(s.w.tapText("确定"));
    s.w.advance(5);
    EXPECT_EQ(s.w.find("imgStamp", s.pageRoot()), nullptr);
    EXPECT_TRUE(s.enabled("btnClaim", s.pageRoot()));
    EXPECT_TRUE(s.visible("txtSlot", s.pageRoot()));
    EXPECT_EQ(s.w.find("awardWindow"), nullptr);
    ASSERT_NE(s.scene(), nullptr);
    EXPECT_EQ(s.scene()->model().stateOf(1).state, 0);
    // The page timer runs again.
    const std::string before = s.slot();
    s.step();
    EXPECT_NE(s.slot(), before);
    EXPECT_EQ(s.slot().rfind("领奖倒计时：", 0), 0u);
}

}  // namespace
