// The boss event's rank rewards popup: the rank list with the own line, the claim with its
// stamp and the congratulations, a ladder without tiers and the close button.
#include "scene/active/bossEvents/rankAwardWorld.hpp"

namespace {

using namespace boss_rank_test;

TEST(BossRankAward, TheRankListShowsTheReplyAndItsCloseRewritesTheOwnRank) {
    RankAward r;
    // The popup opens 61 seconds after the event's end, a time at which the rewards can be
    // claimed, as the claim tests below rely on.
    r.openAt(kAEnd + 61);
    ASSERT_TRUE(r.w.tapName("btnRankList", r.bar()));
    EXPECT_EQ(r.w.sent("091304")["rankType"], 1);
    // The list must wait for its reply; pressing the button only sends the request.
    EXPECT_EQ(r.w.find("rankListPopup"), nullptr);
    ASSERT_TRUE(r.w.reply("091304", testing_harness::ScreenWorld::fixture("server/091304.json")));
    r.w.advance(200);
    auto* list = r.w.find("rankListPopup");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(r.shows("玩家昵称"));
    EXPECT_TRUE(r.shows("活动分数"));
    EXPECT_EQ(r.rows(list).size(), 4u);
    EXPECT_NE(r.w.find("txtPlace", list), nullptr);
    // The fixture's reply carries no name for the player, and the list then shows a word for none.
    EXPECT_EQ(r.text("txtMyName", list), "昵称：无");
    EXPECT_EQ(r.text("txtMyRank", list), "排名：4");
    EXPECT_EQ(r.text("txtMyPoint", list), "活动分数：1550");
    // Still the rank of the opening until the list closes.
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：3");
    ASSERT_TRUE(r.w.tapName("btnClose", list));
    r.w.advance(300);
    EXPECT_EQ(r.w.find("rankListPopup"), nullptr);
    // The reply had already stored rank 4, but the bar is written again only when the list closes.
    // Until then it shows 3.
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：4");
}

TEST(BossRankAward, TheAllianceListHasItsOwnTitleAndColumn) {
    RankAward r;
    r.openAt(kAEnd + 61);
    ASSERT_TRUE(r.tab(2));
    ASSERT_TRUE(r.w.tapName("btnRankList", r.bar()));
    // The ranking asked for follows the open tab: 1 for the personal one, 2 for the alliance.
    EXPECT_EQ(r.w.sent("091304")["rankType"], 2);
    json reply = testing_harness::ScreenWorld::fixture("server/091304.json");
    // The own line is rank, score and name. The rank is text here, and it must reach the bar
    // unchanged once the list has closed.
    reply["my"] = json::array({"未上榜", 0, "青云"});
    ASSERT_TRUE(r.w.reply("091304", reply));
    r.w.advance(200);
    auto* list = r.w.find("rankListPopup");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(r.shows("联盟昵称"));
    EXPECT_EQ(r.text("txtMyName", list), "昵称：青云");
    // The cast gives null if the title is not an image, so it is asserted before its path is read.
    auto* title = dynamic_cast<engine::Image*>(r.w.find("imgTitle", list));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->path, "assets/image/title/title124.png");
    ASSERT_TRUE(r.w.tapName("btnClose", list));
    r.w.advance(300);
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：未上榜");
}

// The stamp appears with the reply, but the congratulations wait: absent after 300 ms, present
// after 450. Between the two the player sees the stamp on its own.
TEST(BossRankAward, AClaimStampsThenCongratulatesAndTheOtherTabKeepsItsStatus) {
    RankAward r;
    r.openAt(kAEnd + 61);
    ASSERT_TRUE(r.w.tapName("btnClaim", r.bar()));
    ASSERT_TRUE(r.w.reply("091305", testing_harness::ScreenWorld::fixture("server/091305.json")));
    EXPECT_FALSE(r.visible("btnClaim", r.bar()));
    EXPECT_FALSE(r.visible("gClaimArea", r.bar()));
    EXPECT_NE(r.w.find("imgStamp", r.bar()), nullptr);
    r.w.advance(300);
    EXPECT_EQ(r.w.find("congratulations"), nullptr);
    r.w.advance(150);
    auto* congrats = r.w.find("congratulations");
    ASSERT_NE(congrats, nullptr);
    // The place in the message is the rank stored when the popup opened, 3; no ranking was asked
    // for in this test.
    EXPECT_EQ(r.text("txtCongrats", congrats), "恭喜大人夺得排行第3名");
    EXPECT_EQ(r.count("award", congrats), 3u);
    EXPECT_EQ(r.scene()->model().d.myInfo[0].state, MultiActiveViewModel::kClaimed);
    // Popped in, the backdrop, away from the panel, closes it.
    r.w.advance(200);
    r.w.te().tapAt(375, 60);
    r.w.advance(300);
    EXPECT_EQ(r.w.find("congratulations"), nullptr);
    // Each tab has its own state: the claim on the first leaves the alliance reward open to be
    // claimed.
    ASSERT_TRUE(r.tab(2));
    EXPECT_EQ(r.label(), "领奖时间：");
    EXPECT_TRUE(r.claimEnabled());
    ASSERT_TRUE(r.tab(1));
    // After a change of tabs the bar has to show the stamp again from the stored state, without a
    // new reply.
    EXPECT_NE(r.w.find("imgStamp", r.bar()), nullptr);
    EXPECT_FALSE(r.visible("btnClaim", r.bar()));
}

TEST(BossRankAward, ARefusedClaimLeavesTheBarAsItWas) {
    RankAward r;
    r.openAt(kAEnd + 61);
    ASSERT_TRUE(r.w.tapName("btnClaim", r.bar()));
    ASSERT_TRUE(r.refuse("091305"));
    // Longer than the 450 ms within which a successful claim shows its congratulations, so a late
    // popup would be caught.
    r.w.advance(600);
    EXPECT_TRUE(r.visible("btnClaim", r.bar()));
    EXPECT_EQ(r.w.find("imgStamp", r.bar()), nullptr);
    EXPECT_EQ(r.w.find("congratulations"), nullptr);
    EXPECT_EQ(r.scene()->model().d.myInfo[0].state, MultiActiveViewModel::kClaimable);
}

struct AwardsCase {
    const char* name;
    int n;
    double height;
    // True for fewer than four awards, which are spread about the middle; from four on they stand
    // in fixed columns.
    bool centred;
};
class BossCongratulations : public ::testing::TestWithParam<AwardsCase> {};

TEST_P(BossCongratulations, HeightAndRows) {
    const AwardsCase& c = GetParam();
    RankAward r;
    r.openAt(kAEnd + 61);
    json reward = json::array();
    for (int i = 0; i < c.n; ++i) reward.push_back(json::array({2, i + 1, 0, 1}));
    ASSERT_TRUE(r.w.tapName("btnClaim", r.bar()));
    // The reply holds nothing but the reward, so the popup must manage without the other parts.
    ASSERT_TRUE(r.w.reply("091305", {{"reward", reward}}));
    r.w.advance(500);
    auto* congrats = r.w.find("congratulations");
    ASSERT_NE(congrats, nullptr);
    auto* panel = r.w.find("imgPanel", congrats);
    ASSERT_NE(panel, nullptr);
    // Four awards fit in a row and each further row adds 150: four need 320, five need 470, and
    // nine, in three rows, need 620.
    EXPECT_EQ(panel->height(), c.height);
    auto icons = r.w.te().findAllByName("award", congrats);
    ASSERT_EQ(icons.size(), static_cast<size_t>(c.n));
    if (c.centred) {
        double sum = 0;
        for (auto* i : icons) sum += i->x;
        // Places are measured from the middle of the panel, so a centred row adds up to 0.
        EXPECT_NEAR(sum, 0, 1e-6);
        for (size_t i = 1; i < icons.size(); ++i)
            EXPECT_NEAR(icons[i]->x - icons[i - 1]->x, icons[i]->width() + 50, 1e-6);
    } else {
        // A full row runs from -225 to 225, which puts its four columns 150 apart. The fifth award
        // starts the next row, 150 lower.
        EXPECT_EQ(icons[0]->x, -225);
        EXPECT_EQ(icons[3]->x, 225);
        if (c.n > 4) {
            EXPECT_EQ(icons[4]->y - icons[0]->y, 150);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Awards, BossCongratulations,
                         ::testing::Values(AwardsCase{"One", 1, 320, true}, AwardsCase{"Three", 3, 320, true},
                                           AwardsCase{"Four", 4, 320, false}, AwardsCase{"Five", 5, 470, false},
                                           AwardsCase{"Nine", 9, 620, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Empty ladders must not stop the popup from opening or the tabs from changing; the bar with its
// countdown does not depend on them.
TEST(BossRankAward, WithoutTierRowsTheTabsShowOnlyTheBar) {
    RankAward r;
    r.table("onceAward", json::array());
    r.table("allianceAward", json::array());
    r.openAt(kS);
    EXPECT_EQ(r.count("tierCard", r.popup), 0u);
    EXPECT_NE(r.bar(), nullptr);
    ASSERT_TRUE(r.tab(2));
    EXPECT_EQ(r.count("tierCard", r.popup), 0u);
    EXPECT_EQ(r.label(), "活动倒计时：");
}

TEST(BossRankAward, TheCloseButtonRemovesThePopupAtOnce) {
    RankAward r;
    r.openAt(kS);
    ASSERT_TRUE(r.w.tapName("btnClose", r.popup));
    // A single millisecond is enough: this popup goes without a pop-out, unlike the lists opened
    // from it.
    r.w.advance(1);
    EXPECT_EQ(r.w.find("rankAwardView"), nullptr);
    // Its timers end with it.
    r.step(3);
}

}  // namespace
