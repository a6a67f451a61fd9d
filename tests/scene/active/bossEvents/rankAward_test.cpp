// The boss event's rank rewards popup on a stepped clock: the tier cards and their labels,
// the alliance tiers' two groups, the claim status area through the running, statistics
// and claim periods with its three timers, the rank list with the own line, the claim with
// its stamp and the congratulations.
#include <algorithm>

#include "client/gamelib/gColor.hpp"
#include "scene/active/bossEvents/bossWorld.hpp"

namespace {

using namespace boss_test;

const double kAEnd = bossRow()["aEnd"].get<double>();
const double kIEnd = kAEnd + 86400;

struct RankAward : BossWorld {
    engine::DisplayObject* popup = nullptr;
    // The popup at time t with the standings {rank, state} of both rankings.
    void openAt(double t, json my = json::array({json::array({3, 2}), json::array({2, 2})})) {
        pin(t);
        ASSERT_NE(openBoss(), nullptr);
        auto& m = scene()->model();
        for (size_t i = 0; i < 2; ++i) m.d.myInfo[i] = {my[i][0], my[i][1].get<int64_t>()};
        popup = scene()->createRankAwardView(kEvent).get();
        ASSERT_NE(popup, nullptr);
    }
    engine::DisplayObject* bar() { return w.find("gBottom", popup); }
    std::string label() { return text("txtClaimLabel", bar()); }
    std::string time() { return text("txtClaimTime", bar()); }
    bool claimEnabled() { return enabled("btnClaim", bar()); }
    bool tab(int n) { return w.tapName("btn", w.find("gTab" + std::to_string(n), popup)); }
    int64_t evaluations() {
        const int64_t* n = popup->field<int64_t>("evaluations");
        return n ? *n : 0;
    }
    // The tier cards from the top.
    std::vector<engine::DisplayObject*> cards() {
        auto out = w.te().findAllByName("tierCard", popup);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y < b->y; });
        return out;
    }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (auto* card : cards()) {
            auto* o = w.find("gRankLabel", card);
            const std::string kind = *o->field<std::string>("kind");
            const std::string* t = o->field<std::string>("text");
            out.push_back(t ? kind + ":" + *t : kind);
        }
        return out;
    }
};

TEST(BossRankAward, TierLabelsInOrderMedalsThenEqualRanksThenRanges) {
    RankAward r;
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

TEST(BossRankAward, AFiveAwardTierFillsItsSecondRowWithEmptySlots) {
    RankAward r;
    r.openAt(kS);
    auto cards = r.cards();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(r.count("award", cards[4]), 5u);
    EXPECT_EQ(r.count("awardEmpty", cards[4]), 3u);
    EXPECT_EQ(r.count("awardEmpty", cards[3]), 3u);
}

TEST(BossRankAward, AllianceTiersShowTheirTwoAwardGroupsUnderCaptions) {
    RankAward r;
    r.openAt(kS);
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
    EXPECT_EQ(r.count("awardEmpty", cards[0]), 5u);
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：2");
    EXPECT_NE(r.w.te().findText("联盟榜单", r.bar()), nullptr);
}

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
    EXPECT_EQ(t->fill, *client::GColor::getColor("green"));
    r.step();
    EXPECT_EQ(r.time(), "00:00:00");
    EXPECT_TRUE(r.claimEnabled());
    r.step();
    EXPECT_EQ(r.label(), "领奖时间已结束");
    EXPECT_FALSE(r.visible("txtClaimTime", r.bar()));
    EXPECT_FALSE(r.claimEnabled());
}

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
    r.openAt(kAEnd + 61, json::array({json::array({3, c.state}), json::array({2, 2})}));
    EXPECT_EQ(r.label(), c.label);
    EXPECT_EQ(r.w.find("imgStamp", r.bar()) != nullptr, c.stamp);
    EXPECT_EQ(r.visible("btnClaim", r.bar()), c.button);
    if (c.button) {
        EXPECT_EQ(r.claimEnabled(), c.enabled);
    }
}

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
class BossClaimEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BossClaimEdge, AtMostOneEvaluationASecond) {
    const EdgeCase& c = GetParam();
    RankAward r;
    r.openAt(c.t);
    EXPECT_EQ(r.label(), c.label);
    EXPECT_EQ(r.time(), "00:00:00");
    EXPECT_FALSE(r.claimEnabled());
    EXPECT_EQ(r.evaluations(), 1);
    for (int i = 0; i < 9; ++i) r.w.advance(100);
    EXPECT_EQ(r.evaluations(), 1);
    for (int s = 1; s <= 4; ++s) {
        r.w.advance(100);
        EXPECT_LE(r.evaluations(), 1 + s);
        for (int i = 0; i < 9; ++i) r.w.advance(100);
    }
}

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
    EXPECT_EQ(r.evaluations(), 2);
}

TEST(BossRankAward, TheRankListShowsTheReplyAndItsCloseRewritesTheOwnRank) {
    RankAward r;
    r.openAt(kAEnd + 61);
    ASSERT_TRUE(r.w.tapName("btnRankList", r.bar()));
    EXPECT_EQ(r.w.sent("091304")["rankType"], 1);
    EXPECT_EQ(r.w.find("rankListPopup"), nullptr);
    ASSERT_TRUE(r.w.reply("091304", testing_harness::ScreenWorld::fixture("server/091304.json")));
    r.w.advance(200);
    auto* list = r.w.find("rankListPopup");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(r.shows("玩家昵称"));
    EXPECT_TRUE(r.shows("活动分数"));
    EXPECT_EQ(r.rows(list).size(), 4u);
    EXPECT_NE(r.w.find("txtPlace", list), nullptr);
    EXPECT_EQ(r.text("txtMyName", list), "昵称：无");
    EXPECT_EQ(r.text("txtMyRank", list), "排名：4");
    EXPECT_EQ(r.text("txtMyPoint", list), "活动分数：1550");
    // Still the rank of the opening until the list closes.
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：3");
    ASSERT_TRUE(r.w.tapName("btnClose", list));
    r.w.advance(300);
    EXPECT_EQ(r.w.find("rankListPopup"), nullptr);
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：4");
}

TEST(BossRankAward, TheAllianceListHasItsOwnTitleAndColumn) {
    RankAward r;
    r.openAt(kAEnd + 61);
    ASSERT_TRUE(r.tab(2));
    ASSERT_TRUE(r.w.tapName("btnRankList", r.bar()));
    EXPECT_EQ(r.w.sent("091304")["rankType"], 2);
    json reply = testing_harness::ScreenWorld::fixture("server/091304.json");
    reply["my"] = json::array({"未上榜", 0, "青云"});
    ASSERT_TRUE(r.w.reply("091304", reply));
    r.w.advance(200);
    auto* list = r.w.find("rankListPopup");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(r.shows("联盟昵称"));
    EXPECT_EQ(r.text("txtMyName", list), "昵称：青云");
    auto* title = dynamic_cast<engine::Image*>(r.w.find("imgTitle", list));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->path, "assets/image/title/title124.png");
    ASSERT_TRUE(r.w.tapName("btnClose", list));
    r.w.advance(300);
    EXPECT_EQ(r.text("txtMyRank", r.bar()), "我的排名：未上榜");
}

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
    EXPECT_EQ(r.text("txtCongrats", congrats), "恭喜大人夺得排行第3名");
    EXPECT_EQ(r.count("award", congrats), 3u);
    EXPECT_EQ(r.scene()->model().d.myInfo[0].state, MultiActiveViewModel::kClaimed);
    // Popped in, the backdrop, away from the panel, closes it.
    r.w.advance(200);
    r.w.te().tapAt(375, 60);
    r.w.advance(300);
    EXPECT_EQ(r.w.find("congratulations"), nullptr);
    ASSERT_TRUE(r.tab(2));
    EXPECT_EQ(r.label(), "领奖时间：");
    EXPECT_TRUE(r.claimEnabled());
    ASSERT_TRUE(r.tab(1));
    EXPECT_NE(r.w.find("imgStamp", r.bar()), nullptr);
    EXPECT_FALSE(r.visible("btnClaim", r.bar()));
}

TEST(BossRankAward, ARefusedClaimLeavesTheBarAsItWas) {
    RankAward r;
    r.openAt(kAEnd + 61);
    ASSERT_TRUE(r.w.tapName("btnClaim", r.bar()));
    ASSERT_TRUE(r.refuse("091305"));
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
    ASSERT_TRUE(r.w.reply("091305", {{"reward", reward}}));
    r.w.advance(500);
    auto* congrats = r.w.find("congratulations");
    ASSERT_NE(congrats, nullptr);
    auto* panel = r.w.find("imgPanel", congrats);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height(), c.height);
    auto icons = r.w.te().findAllByName("award", congrats);
    ASSERT_EQ(icons.size(), static_cast<size_t>(c.n));
    if (c.centred) {
        double sum = 0;
        for (auto* i : icons) sum += i->x;
        EXPECT_NEAR(sum, 0, 1e-6);
        for (size_t i = 1; i < icons.size(); ++i)
            EXPECT_NEAR(icons[i]->x - icons[i - 1]->x, icons[i]->width() + 50, 1e-6);
    } else {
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
    r.w.advance(1);
    EXPECT_EQ(r.w.find("rankAwardView"), nullptr);
    // Its timers end with it.
    r.step(3);
}

}  // namespace
