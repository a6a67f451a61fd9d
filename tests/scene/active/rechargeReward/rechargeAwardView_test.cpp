// The recharge reward screen on the screen world: the tabs by the two families' open
// states with their red dots, the daily page (date line, icon rows, bar, first scroll,
// claim with the reveal of the next tier, midnight), and the rebate page (countdown lines,
// the end message, the amount colours, the claim's gold).
#include <gtest/gtest.h>

#include "client/scene/active/rechargeReward/rechargeAwardView.hpp"
#include "engine/scrollview.hpp"
#include "scene/active/common/activeWorld.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using namespace active_test;
using client::RechargeAwardView;

bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

// The rewards get consecutive ids from 20, one piece of each, so the number of rewards sets how
// many icons the card holds.
json dayTier(double rmb, int rewards = 1, double unLockRMB = 0, int isDaily = 0) {
    json formats = json::array();
    for (int i = 0; i < rewards; ++i) formats.push_back({2, 20 + i, 0, 1});
    return {{"RMB", rmb}, {"title", "充值" + numText(rmb) + "元"}, {"rewardFormat", formats}, {"unLockRMB", unLockRMB},
            {"isDaily", isDaily}};
}
json rebateTier(double rmb, double gold, double unLockRMB = 0) {
    return {{"RMB", rmb}, {"gold", gold}, {"unLockRMB", unLockRMB}};
}

// Opens the screen against small tables of its own, which a test may replace before calling open.
struct Screen : ActiveWorld {
    const double now = kMarch14 + 5000;
    Screen() {
        c().gGuide->guideID = -1;
        setNow(now);
        // The third daily tier and the last two rebate tiers carry an unlock amount, which lets a
        // tier stay hidden until the one before it is claimed.
        table("activityDayRecharge", json::array({dayTier(60), dayTier(300, 6), dayTier(680, 1, 300)}));
        table("activityRecharge", json::array({rebateTier(100, 10), rebateTier(500, 50), rebateTier(1000, 100, 1000),
                                               rebateTier(2000, 200, 2000)}));
    }
    // The families 5 and 3 run (or not) now; the daily rows run 14 to 20 March.
    void runs(bool daily, bool rebate, double rebateEnd = 0) {
        const double a5 = daily ? kMarch14 : now + 100;
        family(5, json::array({timeRow(1, a5, a5, kMarch14 + 6 * kDay, kMarch14 + 6 * kDay)}));
        const double end = rebateEnd ? rebateEnd : now + 3600;
        const double a3 = rebate ? now - 100 : now + 100;
        family(3, json::array({timeRow(1, a3 - 50, a3, rebate ? end : a3 + 10, end + 1000)}));
    }
    // Opens the scene and answers its enter request; the result tells whether that reply was
    // taken. With the defaults both tabs have something to claim: 120 reaches the daily 60, and
    // 600 reaches the rebate tiers 100 and 500.
    bool open(double today = 120, json dayClaimed = json::array(), double total = 600, json rebateClaimed = json::array()) {
        w.open(RechargeAwardView::kName);
        return w.reply("090001", {{"info", json::array({total, rebateClaimed})},
                                  {"day", json::array({today, dayClaimed})}});
    }
    RechargeAwardView* view() {
        return dynamic_cast<RechargeAwardView*>(w.te()->scenes->loaded(RechargeAwardView::kModule));
    }
    // Both tabs have a child of the same name, so the search starts at the tab's own node.
    engine::DisplayObject* red(int tab) { return w.find("imgRed", w.find("gTab" + std::to_string(tab))); }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "<none>";
    }
    bool shows(const std::string& t) { return w.shows(t); }
};

struct TabCase {
    std::string name;
    bool daily, rebate;
    int opens;  // the page shown first
    bool tab1Shown, tab2Shown;
};

class Tabs : public testing::TestWithParam<TabCase> {};

TEST_P(Tabs, FollowTheFamiliesOpenStates) {
    const TabCase& k = GetParam();
    Screen s;
    s.runs(k.daily, k.rebate);
    // Both tabs have something to claim: only a shown tab shows its dot.
    ASSERT_TRUE(s.open(120, json::array(), 600, json::array()));
    ASSERT_NE(s.view(), nullptr);
    EXPECT_EQ(s.view()->selectedTab(), k.opens);
    EXPECT_EQ(visible(s.w.find("gTab1")), k.tab1Shown);
    EXPECT_EQ(visible(s.w.find("gTab2")), k.tab2Shown);
    EXPECT_EQ(visible(s.red(1)), k.tab1Shown);
    EXPECT_EQ(visible(s.red(2)), k.tab2Shown);
    // With the daily tab hidden the rebate tab has its own place, worked out from the tab gap.
    if (!k.daily) {
        EXPECT_DOUBLE_EQ(s.w.find("gTab2")->x, 375 - RechargeAwardView::kTabGap / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(RechargeAward, Tabs,
                         testing::Values(TabCase{"BothRun", true, true, 1, true, true},
                                         TabCase{"OnlyTheRebate", false, true, 2, false, true},
                                         TabCase{"OnlyTheDaily", true, false, 1, true, false}),
                         [](const auto& i) { return i.param.name; });

TEST(RechargeAwardView, TheDailyPageShowsItsDatesOnlyWhileItsFamilyRuns) {
    Screen s;
    // One row is daily and one is not, so the family's state decides whether one or two cards are
    // listed.
    s.table("activityDayRecharge", json::array({dayTier(60, 1, 0, 1), dayTier(300)}));
    s.runs(true, true);
    ASSERT_TRUE(s.open(120));
    EXPECT_TRUE(s.shows("活动日期：03月14日-03月20日（注：充值金额每日凌晨重置）"));
    EXPECT_TRUE(s.shows("本日充值：120元"));
    EXPECT_EQ(s.view()->cards().size(), 2u);
    // The daily family stops while the screen is open: tab 1 again lists the daily rows only.
    s.runs(false, true);
    // Leaving tab 1 and coming back builds its page again, this time with the daily family closed.
    // Today's amount stays on the page, as it does not depend on the family.
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gTab2")));
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gTab1")));
    EXPECT_FALSE(s.shows("活动日期：03月14日-03月20日（注：充值金额每日凌晨重置）"));
    EXPECT_TRUE(s.shows("本日充值：120元"));
    ASSERT_EQ(s.view()->cards().size(), 1u);
    EXPECT_EQ(s.view()->cards()[0].position, 1u);
}

TEST(RechargeAwardView, SixRewardsMakeTwoIconRowsAndTheBarStopsFull) {
    Screen s;
    s.runs(true, true);
    ASSERT_TRUE(s.open(500));
    auto* card = s.w.find("card2");
    ASSERT_NE(card, nullptr);
    // A card with one icon row adds 309 to the list, as the claim test below shows, so the second
    // row of icons accounts for the other 133.
    EXPECT_DOUBLE_EQ(std::any_cast<double>(card->fields.at("height")), 442);
    int icons = 0, empty = 0;
    engine::walk(*card, [&](engine::DisplayObject& o, int) {
        if (o.name == "icon") ++icons;
        if (o.name == "imgEmpty") ++empty;
    });
    EXPECT_EQ(icons, 6);
    // Icons stand in rows of five: six rewards need two rows with ten places, and the four left
    // over are filled with empty frames.
    EXPECT_EQ(empty, 4);
    // 500 of 300 would be over 166 percent. The bar is capped at 100 while the text keeps the true
    // amount.
    EXPECT_DOUBLE_EQ(std::any_cast<double>(card->fields.at("progress")), 100);
    EXPECT_EQ(s.text("txtProgress", card), "500/300");
    EXPECT_DOUBLE_EQ(std::any_cast<double>(s.w.find("card1")->fields.at("progress")), 100);
}

TEST(RechargeAwardView, TheFirstScrollGoesToTheFirstClaimableElseTheFirstShortCard) {
    struct Case {
        double today;
        json claimed;
        const char* card;
    };
    // With 120 today and 60 claimed nothing can be claimed, so the list goes to the 300 tier, the
    // first one not reached. With 400 and no claims the 60 tier is claimable and comes first. With
    // 30 the first card is already short.
    for (const Case& k : {Case{120, json::array({60}), "card2"}, Case{400, json::array(), "card1"},
                          Case{30, json::array(), "card1"}}) {
        Screen s;
        s.runs(true, true);
        ASSERT_TRUE(s.open(k.today, k.claimed));
        s.w.advance(600);
        auto* list = s.view()->list();
        auto* target = s.w.find(k.card, list);
        ASSERT_NE(target, nullptr);
        // The expected offset comes from GFunc::scrollTarget, so no pixel positions are fixed
        // here. With a bounce time of zero the list is expected to stay at the top.
        const double expected = engine::ScrollView::kBounceMs ? client::GFunc::scrollTarget(*list, *target, true) : 0;
        EXPECT_NEAR(list->getContentPosition().y, expected, 1e-6) << k.card;
    }
}

TEST(RechargeAwardView, ADailyClaimStampsFloatsAndRevealsTheNextTier) {
    Screen s;
    s.runs(true, true);
    // 400 with 60 claimed makes the 300 tier claimable, and the 680 tier behind it stays hidden
    // until that claim.
    ASSERT_TRUE(s.open(400, json::array({60})));
    auto* hidden = s.w.find("card3");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(visible(hidden));
    // Taken before the claim, because a hidden card takes up no length and its reveal must make
    // the list longer.
    const double before = s.view()->scrollLength();
    auto* card = s.w.find("card2");
    ASSERT_TRUE(s.w.tapName("btnClaim", card));
    ASSERT_EQ(s.w.sent("090801").value("rmb", 0), 300);
    ASSERT_TRUE(s.w.reply("090801", {{"reward", json::array({json::array({2, 20, 0, 1})})}}));
    // The button goes with the reply, before the stamp has landed, so there is nothing left to tap
    // during the animation.
    EXPECT_FALSE(visible(s.w.find("btnClaim", card)));
    s.w.advance(450);  // the stamp lands
    EXPECT_TRUE(visible(s.w.find("imgStamp", card)));
    EXPECT_TRUE(visible(hidden));
    // The list grows by the revealed card's height of 309 and the gap of 10.
    EXPECT_DOUBLE_EQ(s.view()->scrollLength(), before + 309 + 10);
    s.w.advance(600);  // the scroll to it
    // The fade-in comes after the scroll, so its time is added on top, with 20 ms to spare.
    s.w.advance(RechargeAwardView::kRevealMs + 20);
    EXPECT_NEAR(hidden->alpha, 1, 1e-9);
    EXPECT_TRUE(s.shows(RechargeAwardView::kUnlockText));
    EXPECT_EQ(s.w.find("maskClaim"), nullptr);
    // Nothing left to claim today: the daily dot goes.
    EXPECT_FALSE(visible(s.red(1)));
}

TEST(RechargeAwardView, ARefusedDailyClaimKeepsTheButton) {
    Screen s;
    s.runs(true, true);
    ASSERT_TRUE(s.open(400, json::array({60})));
    auto* card = s.w.find("card2");
    ASSERT_TRUE(s.w.tapName("btnClaim", card));
    ASSERT_TRUE(s.refuse("090801"));
    s.w.advance(1000);
    EXPECT_TRUE(visible(s.w.find("btnClaim", card)));
    // The claim mask must go after a refusal as well as after a success.
    EXPECT_EQ(s.w.find("maskClaim"), nullptr);
}

TEST(RechargeAwardView, AtMidnightTheDailyPageSaysSoAndLeaves) {
    Screen s;
    s.runs(true, true);
    // Three seconds before midnight leaves two ticks without a message, and the third brings it.
    const double midnight = s.c().timelib->get24Sec();
    s.setNow(midnight - 3);
    ASSERT_TRUE(s.open(120));
    s.w.advance(1000);
    s.w.advance(1000);
    EXPECT_FALSE(s.shows("倒计时已重置"));
    s.w.advance(1000);
    EXPECT_TRUE(s.shows("倒计时已重置"));
    // The timer has stopped: no second box.
    s.w.advance(3000);
    int boxes = 0;
    for (const std::string& t : s.w.shownTexts())
        if (t == "倒计时已重置") ++boxes;
    EXPECT_EQ(boxes, 1);
    // inHome decides where leaving the screen leads, so it is set before the box is confirmed. The
    // home scene then sends a request of its own, which has to be answered before it becomes the
    // current scene.
    s.user().sceneData.inHome = true;
    ASSERT_TRUE(s.w.tapText("确定"));
    s.w.advance(500);
    ASSERT_TRUE(s.w.reply("030100", testing_harness::ScreenWorld::fixture("server/030100.json")));
    EXPECT_EQ(s.w.currentScene(), "scene.home.homeView");
}

TEST(RechargeAwardView, TheRebateCountdownLinesAndTheEndMessage) {
    Screen s;
    // The start is 3 seconds ahead and the end 6. In the start's own second the line already
    // counts to the end, with 6 - 3 = 3 seconds left; after 5 seconds it shows 1, and at 6 the
    // message comes.
    const double aStart = s.now + 3, aEnd = s.now + 6;
    // Without daily rows the screen opens on the rebate tab, which the countdown needs.
    s.family(5, json::array());
    s.family(3, json::array({timeRow(1, s.now - 10, aStart, aEnd, aEnd + 1000)}));
    ASSERT_TRUE(s.open(0, json::array(), 0));
    ASSERT_EQ(s.view()->selectedTab(), 2);
    EXPECT_EQ(s.text("txtCountdown"), "距开始时间：00:00:03");
    s.w.advance(3000);
    EXPECT_EQ(s.text("txtCountdown"), "距结束时间：00:00:03");
    s.w.advance(2000);
    EXPECT_EQ(s.text("txtCountdown"), "距结束时间：00:00:01");
    EXPECT_FALSE(s.shows("活动已结束"));
    s.w.advance(1000);
    EXPECT_TRUE(s.shows("活动已结束"));
    // Three more seconds must not add another box, so the timer has to stop once the end is
    // announced.
    s.w.advance(3000);
    int boxes = 0;
    for (const std::string& t : s.w.shownTexts())
        if (t == "活动已结束") ++boxes;
    EXPECT_EQ(boxes, 1);
    ASSERT_TRUE(s.w.tapText("确定"));
    s.w.advance(500);
    ASSERT_TRUE(s.w.reply("030100", testing_harness::ScreenWorld::fixture("server/030100.json")));
    EXPECT_EQ(s.w.currentScene(), "scene.home.homeView");
}

TEST(RechargeAwardView, ARebatePageBuiltAfterTheEndHasAnEmptyLineAndTheMessageASecondLater) {
    Screen s;
    s.family(5, json::array());
    // Still listed (the strip's test is another's), but its end has passed.
    s.family(3, json::array({timeRow(1, s.now - 100, s.now - 50, s.now - 10, s.now + 1000)}));
    ASSERT_TRUE(s.open(0, json::array(), 0));
    ASSERT_EQ(s.view()->selectedTab(), 2);
    // Past the end there is nothing to count, so the line is built empty. The message belongs to
    // the timer's first tick and not to the building of the page.
    EXPECT_EQ(s.text("txtCountdown"), "");
    EXPECT_FALSE(s.shows("活动已结束"));
    s.w.advance(1000);
    EXPECT_TRUE(s.shows("活动已结束"));
}

TEST(RechargeAwardView, RebateAmountsAreRedBelowTheTierAndGreenFromIt) {
    Screen s;
    s.runs(false, true);
    ASSERT_TRUE(s.open(0, json::array(), 500));
    // Tells the two colours apart by the green part of the fill: above one half is green, below it
    // red.
    auto colour = [&s](const char* card) {
        auto* t = dynamic_cast<engine::Text*>(s.w.find("txtNow", s.w.find(card)));
        return t ? t->fill.g : -1.0;
    };
    EXPECT_GT(colour("card1"), 0.5);  // 100 <= 500
    EXPECT_GT(colour("card2"), 0.5);  // 500 <= 500
    EXPECT_LT(colour("card3"), 0.5);  // 1000 > 500
    // The first lockable row shows from the start; the next waits for the tier before it.
    EXPECT_TRUE(visible(s.w.find("card3")));
    EXPECT_FALSE(visible(s.w.find("card4")));
}

TEST(RechargeAwardView, ARebateClaimFloatsItsGoldAndRevealsTheLockedTier) {
    Screen s;
    s.runs(false, true);
    // 1200 with the first two tiers claimed leaves the 1000 tier claimable, and the 2000 tier
    // waits for it.
    ASSERT_TRUE(s.open(0, json::array(), 1200, json::array({100, 500})));
    auto* card = s.w.find("card3");
    const double before = s.view()->scrollLength();
    ASSERT_TRUE(s.w.tapName("btnClaim", card));
    // The button is gone on the tap itself, before any reply, which keeps a second tap from
    // sending the claim again.
    EXPECT_FALSE(visible(s.w.find("btnClaim", card)));
    ASSERT_EQ(s.w.sent("090901").value("rmb", 0), 1000);
    // A single record, not a list; the amount at index 3 is what floats up as "+100".
    ASSERT_TRUE(s.w.reply("090901", {{"reward", json::array({1, 4, 0, 100})}}));
    s.w.advance(450);
    EXPECT_TRUE(visible(s.w.find("imgStamp", card)));
    EXPECT_TRUE(s.shows("+100")) << "the gold floats";
    EXPECT_TRUE(visible(s.w.find("card4")));
    // Rebate cards have their own measures, a height of 190 and a gap of 25, so the length grows
    // by 215 here.
    EXPECT_DOUBLE_EQ(s.view()->scrollLength(), before + 190 + 25);
    s.w.advance(700);
    EXPECT_TRUE(s.shows(RechargeAwardView::kUnlockText));
}

TEST(RechargeAwardView, EmptyTablesAndRowsWithoutAmountsOpenAllTheSame) {
    Screen s;
    s.runs(true, true);
    // Rows without an amount still make cards, two of them here, while the empty rebate table
    // gives a page without cards. Changing tabs both ways builds each page from such data.
    s.table("activityDayRecharge", json::array({json::object(), {{"title", "x"}}}));
    s.table("activityRecharge", json::array());
    ASSERT_TRUE(s.open(0));
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gTab2")));
    EXPECT_EQ(s.view()->cards().size(), 0u);
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gTab1")));
    EXPECT_EQ(s.view()->cards().size(), 2u);
}

}  // namespace
