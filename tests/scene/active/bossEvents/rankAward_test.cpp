// The boss event's rank rewards popup on a stepped clock: the tier cards and their labels,
// the alliance tiers' two groups, and the claim status area through the running,
// statistics and claim periods with its three timers.
#include "client/gamelib/gColor.hpp"
#include "scene/active/bossEvents/rankAwardWorld.hpp"

namespace {

using namespace boss_rank_test;

// The lower bound alone picks a medal: {1, 3} reads "first" and {3, 9} reads "third", although
// both span several ranks. From rank 4 on, equal bounds give "same:4" and different ones
// "range:4~10". The last tier holds its bounds as texts, so the popup must read numbers from
// strings as well.
TEST(BossRankAward, TierLabelsInOrderMedalsThenEqualRanksThenRanges) {
    RankAward r;
    // The table is replaced before openAt, which builds the popup and its cards from it.
    r.table("onceAward", json::array({{{"activeID", kEvent},
                                        {"rankDetail", json::array({{{"minRank", 1}, {"maxRank", 3}},
                                                                    {{"minRank", 2}, {"maxRank", 2}},
                                                                    {{"minRank", 3}, {"maxRank", 9}},
                                                                    {{"minRank", 4}, {"maxRank", 4}},
                                                                    {{"minRank", "4"}, {"maxRank", "10"}}})}}}));
    r.openAt(kS);
    EXPECT_EQ(r.labels(), (std::vector<std::string>{"first", "second", "third", "same:4", "range:4~10"}));
    EXPECT_NE(r.w.find("imgMedal"), nullptr);
    EXPECT_NE(r.w.find("numRank"), nullptr);
}

// Slots are filled up to full rows of four: five awards need two rows, 8 slots, so 3 stay empty.
TEST(BossRankAward, AFiveAwardTierFillsItsSecondRowWithEmptySlots) {
    RankAward r;
    r.openAt(kS);
    auto cards = r.cards();
    // The size is asserted, not just expected, because the lines below index up to cards[4].
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(r.count("award", cards[4]), 5u);
    EXPECT_EQ(r.count("awardEmpty", cards[4]), 3u);
    EXPECT_EQ(r.count("awardEmpty", cards[3]), 3u);
}

TEST(BossRankAward, AllianceTiersShowTheirTwoAwardGroupsUnderCaptions) {
    RankAward r;
    r.openAt(kS);
    // The cards are read after the tap, since the second tab shows its own set of two in place of
    // the first tab's five.
    ASSERT_TRUE(r.tab(2));
    auto cards = r.cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(r.count("imgDivider", cards[0]), 2u);
    auto captions = r.w.te().findAllByName("imgGroupCaption", cards[0]);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(dynamic_cast<engine::Image*>(captions[0])->path, "assets/image/tip/tip131.png");
    EXPECT_EQ(dynamic_cast<engine::Image*>(captions[1])->path, "assets/image/tip/tip132.png");
    // One award over three empty slots, then two awards over two.
    EXPECT_EQ(r.count("award", cards[0]), 3u);
    // Each group fills its own row of four: 1 award leaves 3 empty and 2 leave 2, so 5 in all.
    // Were the three awards laid out as one group, only 1 slot would be empty.
    EXPECT_EQ(r.count("awardEmpty", cards[0]), 5u);
    // The bar follows the tab too: 2 is the second entry of openAt's default standings, while the
    // first tab prints 3.
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：2");
    EXPECT_NE(r.w.te().findText("联盟榜单", r.bar()), nullptr);
}

// Both default standings carry state 2, which enables the button in the claim period, so here it
// is the period and not the state that keeps it off.
TEST(BossRankAward, DuringTheEventBothTabsCountDownToTheEndWithTheButtonOff) {
    RankAward r;
    r.openAt(kAEnd - 3);
    EXPECT_EQ(r.label(), "活动倒计时：");
    EXPECT_EQ(r.time(), "00:00:03");
    EXPECT_FALSE(r.claimEnabled());
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：3");
    ASSERT_TRUE(r.tab(2));
    EXPECT_EQ(r.label(), "活动倒计时：");
    EXPECT_FALSE(r.claimEnabled());
    r.step();
    EXPECT_EQ(r.time(), "00:00:02");
}

TEST(BossRankAward, AfterTheEndTheStatisticsCountDown) {
    RankAward r;
    // The statistics last 60 seconds from kAEnd, so one second in leaves 59.
    r.openAt(kAEnd + 1);
    EXPECT_EQ(r.label(), "统计倒计时：");
    EXPECT_EQ(r.time(), "00:00:59");
    EXPECT_FALSE(r.claimEnabled());
}

TEST(BossRankAward, TheClaimTimeCountsToTheLastSecondThenEnds) {
    RankAward r;
    r.openAt(kIEnd - 1);
    EXPECT_EQ(r.label(), "领奖时间：");
    EXPECT_EQ(r.time(), "00:00:01");
    EXPECT_TRUE(r.claimEnabled());
    auto* t = dynamic_cast<engine::Text*>(r.w.find("txtClaimTime", r.bar()));
    ASSERT_NE(t, nullptr);
    // Only the claim countdown has its colour checked, against the library's own "green", so the
    // test holds no colour value itself.
    EXPECT_EQ(t->fill, *client::GColor::getColor("green"));
    r.step();
    // Zero still belongs to the claim time: the button works through the second in which 00:00:00
    // is shown, and only the tick after it closes the claim.
    EXPECT_EQ(r.time(), "00:00:00");
    EXPECT_TRUE(r.claimEnabled());
    r.step();
    EXPECT_EQ(r.label(), "领奖时间已结束");
    EXPECT_FALSE(r.visible("txtClaimTime", r.bar()));
    EXPECT_FALSE(r.claimEnabled());
}

// One value of the own state and what the bar must show for it. The field enabled counts only
// where button is true, as the test doesn't read it for a hidden button.
struct StateCase {
    const char* name;
    int64_t state;
    const char* label;
    bool stamp, button, enabled;
};
class BossClaimState : public ::testing::TestWithParam<StateCase> {};

TEST_P(BossClaimState, AfterTheStatistics) {
    const StateCase& c = GetParam();
    RankAward r;
    // One second past the 60 of the statistics, so the claim period has begun and the state
    // decides. Only the first ranking's state varies; the second keeps its default.
    r.openAt(kAEnd + 61, json::array({json::array({3, c.state}), json::array({2, 2})}));
    EXPECT_EQ(r.label(), c.label);
    EXPECT_EQ(r.w.find("imgStamp", r.bar()) != nullptr, c.stamp);
    EXPECT_EQ(r.visible("btnClaim", r.bar()), c.button);
    if (c.button) {
        EXPECT_EQ(r.claimEnabled(), c.enabled);
    }
}

// States 1 to 3 each have a look of their own. State 0 is none of them: no claim label is found,
// yet the button is shown and enabled.
INSTANTIATE_TEST_SUITE_P(States, BossClaimState,
                         ::testing::Values(StateCase{"Unmet", 1, "尚未达到领奖要求", false, true, false},
                                           StateCase{"Claimable", 2, "领奖时间：", false, true, true},
                                           StateCase{"Claimed", 3, "<none>", true, false, false},
                                           StateCase{"Other", 0, "<none>", false, true, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// A countdown that has run out is shown at zero and evaluated again at the next tick only.
struct EdgeCase {
    const char* name;
    double t;
    const char* label;
};
// Each case opens the popup at a moment whose countdown is already zero, where a loop that
// evaluates again at once would never leave the same second.
class BossClaimEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BossClaimEdge, AtMostOneEvaluationASecond) {
    const EdgeCase& c = GetParam();
    RankAward r;
    r.openAt(c.t);
    EXPECT_EQ(r.label(), c.label);
    EXPECT_EQ(r.time(), "00:00:00");
    EXPECT_FALSE(r.claimEnabled());
    // Opening evaluates once. The nine steps of 100 ms that follow stay within the first second,
    // so the count may not move.
    EXPECT_EQ(r.evaluations(), 1);
    for (int i = 0; i < 9; ++i) r.w.advance(100);
    EXPECT_EQ(r.evaluations(), 1);
    for (int s = 1; s <= 4; ++s) {
        r.w.advance(100);
        // The tenth step of 100 ms completes a second, and each second allows one evaluation more,
        // at most 5 after four. It is an upper bound because a case that moves on to a running
        // countdown has no need to evaluate at every tick.
        EXPECT_LE(r.evaluations(), 1 + s);
        for (int i = 0; i < 9; ++i) r.w.advance(100);
    }
}

// A popup opened at or after kIEnd shows the event's label at zero, unlike one left open until
// then, which says that the claim time has ended. At kIEnd + 100 the time is held at 00:00:00 and
// doesn't go negative.
INSTANTIATE_TEST_SUITE_P(Edges, BossClaimEdge,
                         ::testing::Values(EdgeCase{"AtTheEnd", kAEnd, "活动倒计时："},
                                           EdgeCase{"AtTheStatisticsEnd", kAEnd + 60, "统计倒计时："},
                                           EdgeCase{"AtTheLastClaimSecond", kIEnd, "活动倒计时："},
                                           EdgeCase{"AfterTheClaims", kIEnd + 100, "活动倒计时："}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossRankAward, AtTheEndTheNextTickMovesOnToTheStatistics) {
    RankAward r;
    r.openAt(kAEnd);
    r.step();
    EXPECT_EQ(r.label(), "统计倒计时：");
    EXPECT_EQ(r.time(), "00:00:59");
    // One evaluation came from opening and one from the tick. The new countdown starts from the
    // clock, now kAEnd + 1, and so at 59 and not at 60.
    EXPECT_EQ(r.evaluations(), 2);
}

}  // namespace
