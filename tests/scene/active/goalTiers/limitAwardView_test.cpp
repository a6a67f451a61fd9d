// The goal-tier screens: the list's countdowns, its end dialog and grey button, the tiers
// page (brackets, claim buttons, the first open tier at the top, a claim with its stamp and
// award float, the card's dot on closing) and the progress ranking popup.
#include "client/gamelib/gUI_draw.hpp"
#include "client/scene/active/goalTiers/limitAwardView.hpp"
#include "scene/active/common/rankScreenWorld.hpp"

namespace {

using namespace active_test;
using client::LimitAwardView;

// Running T..T+10, claims to T+30.
constexpr double kStart = kT, kEnd = kT + 10, kIEnd = kT + 30;
// The time row, the activeLimit row and the "info" entry in the opening reply all carry this type.
// They must agree, since it is what ties the three together.
constexpr int64_t kType = 1;

// Turns {goal, number of rewards} pairs into the table's reward list. ladder({{100, 2}}) gives one
// tier with goal 100 and the rewards {2, 5, 0, 1} and {2, 5, 0, 2}. The page numbers its cards
// from 1, so element 0 here is "tier1" on the screen.
json ladder(std::vector<std::pair<double, int>> tiers) {
    json list = json::array();
    for (auto [goal, rewards] : tiers) {
        json formats = json::array();
        for (int r = 0; r < rewards; ++r) formats.push_back({2, 5, 0, r + 1});
        list.push_back({{"goal", goal}, {"rewardFormat", formats}});
    }
    return list;
}

// The constructor only fills the tables; nothing is open until list() or tiers() runs. A test that
// wants another ladder calls config() or table() before them, because the screen is built from
// what the tables hold at that moment.
struct GoalScreen : ScreenAt {
    GoalScreen() {
        family(2, json::array({timeRow(kType, kStart - 100, kStart, kEnd, kIEnd)}));
        config(ladder({{100, 2}, {300, 4}, {500, 5}}));
    }
    // A null content leaves the key out of the row altogether instead of storing null, which is
    // how the test of a missing content gets its row.
    void config(json reward, json content = "势力提升") {
        json row = {{"acitveType", kType}, {"name", "势力"}, {"reward", std::move(reward)}};
        if (!content.is_null()) row["content"] = content;
        table("activeLimit", json::array({row}));
    }
    // The clock is pinned before the scene opens, so the first texts are already those of second
    // t. The claimed array holds goals, not tier numbers: with the default ladder, {100, 300}
    // means tiers 1 and 2.
    void list(double t, double progress, json claimed = json::array()) {
        pin(t);
        openScene(LimitAwardView::kName, "090500", {{"info", json::array({json::array({kType, progress, claimed})})}});
    }
    // Reaches the tiers page the way a player does, through the list and its enter button, so t
    // must be a second at which that button is enabled. A failed ASSERT leaves only this helper
    // and the calling test runs on; tests therefore assert an object they look up before they
    // dereference it.
    void tiers(double t, double progress, json claimed = json::array()) {
        list(t, progress, std::move(claimed));
        ASSERT_TRUE(w.tapName("btnEnter"));
        w.advance(LimitAwardView::kOpenDelayMs + 5);
        ASSERT_NE(page(), nullptr);
        w.advance(300);  // pop-in and the scroll to the first open tier
    }
    LimitAwardView* scene() { return dynamic_cast<LimitAwardView*>(w.te()->scenes->current()); }
    // Null once the page is closed, which the closing test relies on.
    engine::DisplayObject* page() { return w.find("limitTiersView"); }
    engine::DisplayObject* tier(int i) { return w.find("tier" + std::to_string(i), page()); }
    // Counts the exact dialog text instead of asking whether it is there, so that a second dialog
    // on top of the first would be noticed.
    size_t dialogs() {
        size_t n = 0;
        for (const std::string& s : w.shownTexts()) n += s == "活动已结束";
        return n;
    }
};

// ---- list

struct CountCase {
    const char* name;
    // An absolute second; the test turns it into steps from kStart.
    double t;
    const char* label;
    const char* value;
};
class GoalListCountdown : public ::testing::TestWithParam<CountCase> {};

// The list is opened at kStart in each case and then stepped to the case's second, so the texts
// come from the running timer and not from a card built at that second. For kEnd that is 10 steps.
TEST_P(GoalListCountdown, TheLabelTurnsAtTheEndOfTheRunningPeriod) {
    GoalScreen s;
    s.list(kStart, 200);
    s.step(static_cast<int>(GetParam().t - kStart));
    EXPECT_EQ(s.text("txtLabel"), GetParam().label);
    EXPECT_EQ(s.text("txtValue"), GetParam().value);
    EXPECT_TRUE(s.enabled("btnEnter"));
}

// Up to kEnd the value counts to kEnd: at T+9 one second is left. From kEnd itself it counts to
// kIEnd, so at T+10 it jumps up to 30 - 10 = 20 seconds and the label changes with it.
INSTANTIATE_TEST_SUITE_P(Seconds, GoalListCountdown,
                         ::testing::Values(CountCase{"AtStart", kStart, "活动结束倒计时：", "00:00:10"},
                                           CountCase{"OneBeforeEnd", kEnd - 1, "活动结束倒计时：", "00:00:01"},
                                           CountCase{"AtEnd", kEnd, "领奖倒计时：", "00:00:20"},
                                           CountCase{"OneBeforeIEnd", kIEnd - 1, "领奖倒计时：", "00:00:01"}),
                         [](const auto& i) { return std::string(i.param.name); });

// Start and end lie ten seconds apart, so both dates are the same day. The dot is there because
// progress 200 has reached goal 100 and nothing is claimed.
TEST(GoalList, TheDateLineTheHintAndTheDot) {
    GoalScreen s;
    s.list(kStart, 200);
    EXPECT_EQ(s.text("txtDate"), "活动日期：03月14日-03月14日");
    EXPECT_TRUE(s.shows("活动期间满足任务条件即可领取奖励"));
    EXPECT_NE(s.w.find("imgRed"), nullptr);
}

// The lowest goal is 100, so progress 50 leaves nothing to claim.
TEST(GoalList, NoDotBelowTheFirstUnclaimedGoal) {
    GoalScreen s;
    s.list(kStart, 50);
    EXPECT_EQ(s.w.find("imgRed"), nullptr);
}

// No step runs before the first check: the dialog has to come from building the card. The three
// steps then carry the clock past kIEnd to show that neither the last second nor the end raises it
// again.
TEST(GoalList, ACardBuiltWithOneSecondLeftShowsTheDialogAtOnce) {
    GoalScreen s;
    s.list(kIEnd - 1, 200);
    EXPECT_EQ(s.dialogs(), 1u);
    s.step(3);
    EXPECT_EQ(s.dialogs(), 1u);  // once per card
}

// One second later than the case above, with zero seconds left at building. The dialog belongs to
// the last remaining second, which this card never had.
TEST(GoalList, ACardBuiltAtItsEndNeverShowsIt) {
    GoalScreen s;
    s.list(kIEnd, 200);
    EXPECT_EQ(s.dialogs(), 0u);
    s.step(5);
    EXPECT_EQ(s.dialogs(), 0u);
    // ...and its button is grey and disabled from the first update, while the card stays.
    EXPECT_FALSE(s.enabled("btnEnter"));
    // Neither period's prefix is in the label here. A card that was counting before its end keeps
    // its last texts instead, as the next test shows.
    EXPECT_EQ(s.text("txtLabel"), "倒计时：");
}

// Opened at T+27, the card reaches its last second at T+29 and shows the dialog there. The step to
// T+30 greys the button but writes no new texts, so the value stays at one second. The list is
// rebuilt only by the dialog's OK.
TEST(GoalList, AfterTheEndTheButtonStaysGreyAndTheDialogsOkRebuildsTheList) {
    GoalScreen s;
    s.list(kIEnd - 3, 200);
    s.step(2);
    EXPECT_EQ(s.dialogs(), 1u);
    s.step();
    EXPECT_FALSE(s.enabled("btnEnter"));
    EXPECT_EQ(s.text("txtLabel"), "领奖倒计时：");  // the last texts stay
    EXPECT_EQ(s.text("txtValue"), "00:00:01");
    s.step();
    ASSERT_TRUE(s.w.tapText("确定"));
    s.w.advance(5);
    // Rebuilt after iEnd: the row is no longer open.
    EXPECT_NE(s.w.find("limitAwardList"), nullptr);
    EXPECT_EQ(s.w.find("btnEnter"), nullptr);
}

// ---- tiers page

TEST(GoalTiers, BracketsColoursAndButtonsFollowTheProgress) {
    // Progress 300 with goal 100 claimed puts the three tiers in three different states: claimed,
    // reached exactly, and not reached. Tier 2 shows that a goal counts as reached when progress
    // equals it.
    GoalScreen s;
    s.tiers(kStart, 300, json::array({100}));
    ASSERT_NE(s.tier(3), nullptr);
    struct Row {
        int tier;
        const char* bracket;
        const char* colour;
        // button asks whether btnGet exists at all, enabled whether it can be pressed. Tier 3 has
        // a button that is disabled, tier 1 has none, and enabled is false for both.
        bool button, enabled, stamp;
    };
    for (const Row& r : {Row{1, " (300 / 100)", LimitAwardView::kGreen, false, false, true},
                         Row{2, " (300 / 300)", LimitAwardView::kGreen, true, true, false},
                         Row{3, " (300 / 500)", LimitAwardView::kRed, true, false, false}}) {
        SCOPED_TRACE(r.tier);
        auto* card = s.tier(r.tier);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(s.text("txtContent", card), "势力提升");
        EXPECT_EQ(s.text("txtBracket", card), r.bracket);
        auto* br = dynamic_cast<engine::Text*>(s.w.find("txtBracket", card));
        ASSERT_NE(br, nullptr);
        EXPECT_EQ(br->fill, client::draw::hexColor(r.colour));
        EXPECT_EQ(s.w.find("btnGet", card) != nullptr, r.button);
        EXPECT_EQ(s.enabled("btnGet", card), r.enabled);
        EXPECT_EQ(s.w.find("imgStamp", card) != nullptr, r.stamp);
    }
    EXPECT_TRUE(s.shows("领取条件："));
}

TEST(GoalTiers, FiveRewardsTakeTwoRowsWithThreeEmptyCells) {
    // Rewards stand four to a row. The fifth opens a second row, which adds 380 - 245 = 135 to the
    // height.
    EXPECT_EQ(LimitAwardView::tierHeight(ladder({{1, 4}})[0]), 245);
    EXPECT_EQ(LimitAwardView::tierHeight(ladder({{1, 5}})[0]), 380);
    GoalScreen s;
    s.tiers(kStart, 0);
    // Five rewards need two rows of four, so 8 - 5 = 3 cells stay empty. Tier 2 has exactly four
    // and fills its single row.
    EXPECT_EQ(s.count("award", s.tier(3)), 5u);
    EXPECT_EQ(s.count("awardEmpty", s.tier(3)), 3u);
    EXPECT_EQ(s.count("awardEmpty", s.tier(2)), 0u);
}

// "Open" means unclaimed, not claimable: progress 350 is below the fourth goal of 400, yet tier 4
// is the one brought to the top because goals 100 to 300 are claimed.
TEST(GoalTiers, TheFirstOpenTierIsScrolledToTheTop) {
    GoalScreen s;
    s.config(ladder({{100, 5}, {200, 5}, {300, 5}, {400, 5}, {500, 5}}));
    s.tiers(kStart, 350, json::array({100, 200, 300}));
    s.w.advance(600);  // the scroll's glide
    auto* scroll = dynamic_cast<engine::ScrollView*>(s.w.find("tiers", s.page()));
    ASSERT_NE(scroll, nullptr);
    auto* fourth = s.tier(4);
    ASSERT_NE(fourth, nullptr);
    // The expected position comes from the same helper for this scroll and card. The check below
    // it makes sure the content really moved, so a target of zero could not pass.
    EXPECT_DOUBLE_EQ(scroll->getContentPosition().y,
                     client::GFunc::scrollTarget(*scroll, *fourth, true));
    EXPECT_LT(scroll->getContentPosition().y, 0);
}

// With every goal claimed there is no tier to scroll to, and the content rests at maxY().
TEST(GoalTiers, AllClaimedShowsStampsAndNoButtons) {
    GoalScreen s;
    s.tiers(kStart, 900, json::array({100, 300, 500}));
    EXPECT_EQ(s.count("btnGet", s.page()), 0u);
    EXPECT_EQ(s.count("imgStamp", s.page()), 3u);
    auto* scroll = dynamic_cast<engine::ScrollView*>(s.w.find("tiers", s.page()));
    ASSERT_NE(scroll, nullptr);
    EXPECT_DOUBLE_EQ(scroll->getContentPosition().y, scroll->maxY());
}

// Follows one claim from the tap through the command to the reply. The button goes with the reply,
// the stamp and the float are there 450 ms later, and the blocker is gone after 700 ms in all.
TEST(GoalTiers, AClaimSendsTheGoalStampsTheTierAndFloatsTheReward) {
    GoalScreen s;
    s.tiers(kStart, 350, json::array({100}));
    ASSERT_TRUE(s.w.tapName("btnGet", s.tier(2)));
    s.w.advance(20);
    const json sent = s.w.sent("090502");
    ASSERT_FALSE(sent.is_null());
    EXPECT_EQ(sent["limitType"], kType);
    // The command names the tier by its goal, 300, while the model is asked below by the tier's
    // number, 2.
    EXPECT_EQ(sent["goal"], 300);
    ASSERT_TRUE(s.w.reply("090502", testing_harness::ScreenWorld::fixture("server/090502.json")));
    EXPECT_FALSE(s.visible("btnGet", s.tier(2)));
    s.w.advance(450);  // the stamp lands
    EXPECT_NE(s.w.find("imgStamp", s.tier(2)), nullptr);
    EXPECT_NE(s.w.find("awardFloat"), nullptr);
    // The lights may still exist at this point; they only have to be hidden.
    for (auto* fx : s.w.te().findAllByName("boxLight", s.tier(2))) EXPECT_FALSE(fx->isVisible);
    s.w.advance(250);
    EXPECT_EQ(s.w.find("claimBlocker"), nullptr);
    ASSERT_NE(s.scene(), nullptr);
    EXPECT_TRUE(s.scene()->model().getIsGetAward(kType, 2));
}

// Counterpart of the claim above: a refusal must give the button back enabled and take the blocker
// away, or the player could not try again.
TEST(GoalTiers, ARefusedClaimLeavesTheButton) {
    GoalScreen s;
    s.tiers(kStart, 350, json::array({100}));
    ASSERT_TRUE(s.w.tapName("btnGet", s.tier(2)));
    s.w.advance(20);
    ASSERT_TRUE(s.refuse("090502"));
    EXPECT_TRUE(s.visible("btnGet", s.tier(2)));
    EXPECT_TRUE(s.enabled("btnGet", s.tier(2)));
    EXPECT_FALSE(s.visible("claimBlocker"));
}

struct CloseCase {
    const char* name;
    double progress;
    json claimed;
    bool claimSecond;  // claim tier 2 before closing
    bool dotBefore, dotAfter;
};
class GoalTiersClose : public ::testing::TestWithParam<CloseCase> {};

// imgRed is looked up on the whole screen, because the dot sits on the list's card and not on the
// page. It is read before the claim and again after closing.
TEST_P(GoalTiersClose, ClosingRemovesTheDotWhenNothingWaitsAndNeverAddsOne) {
    const CloseCase& c = GetParam();
    GoalScreen s;
    s.tiers(kStart, c.progress, c.claimed);
    EXPECT_EQ(s.w.find("imgRed") != nullptr, c.dotBefore);
    if (c.claimSecond) {
        ASSERT_TRUE(s.w.tapName("btnGet", s.tier(2)));
        s.w.advance(20);
        ASSERT_TRUE(s.w.reply("090502", testing_harness::ScreenWorld::fixture("server/090502.json")));
        // The 700 ms let the claim's animation and blocker finish, so that the close button can
        // take the tap.
        s.w.advance(700);
    }
    ASSERT_TRUE(s.w.tapName("btnClose", s.page()));
    s.w.advance(300);
    EXPECT_EQ(s.page(), nullptr);
    EXPECT_EQ(s.w.find("imgRed") != nullptr, c.dotAfter);
}

// With progress 350 and goal 100 claimed, only goal 300 waits. Claiming it leaves 500, which is
// not reached, so the dot goes; without the claim it stays. Progress 50 reaches no goal, so there
// was no dot to begin with.
INSTANTIATE_TEST_SUITE_P(Cases, GoalTiersClose,
                         ::testing::Values(CloseCase{"ClaimingTheLastReached", 350, json::array({100}), true, true, false},
                                           CloseCase{"ClaimingNothing", 350, json::array({100}), false, true, true},
                                           CloseCase{"NoDotStaysWithout", 50, json::array(), false, false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Decimals are cut after the third, not rounded: 1.23456789 gives 1.234, where rounding would give
// 1.235. A whole number of units shows no decimals, and small values stay plain.
TEST(GoalTiers, HundredMillionsInUnitsOfYi) {
    EXPECT_EQ(LimitAwardView::bracket(123456789, 100000000), " (1.234亿 / 1亿)");
    EXPECT_EQ(LimitAwardView::bracket(5, 10), " (5 / 10)");
}

// The label is made of pictures, so it is checked by image paths: a fixed piece at each end and
// the digit of the tier's number among them.
TEST(GoalTiers, TheTierLabelIsCentredOnZero) {
    GoalScreen s;
    s.tiers(kStart, 0);
    auto* label = s.w.find("tierLabel", s.tier(2));
    ASSERT_NE(label, nullptr);
    const auto paths = s.w.te().imagePaths(label);
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths.front(), "assets/image/num/8/di.png");
    EXPECT_EQ(paths.back(), "assets/image/num/8/dang.png");
    EXPECT_NE(std::find(paths.begin(), paths.end(), "assets/image/num/24/2.png"), paths.end());
}

// Two separate screens: one whose row has no content, one whose table has no row at all. The page
// must still open in both, which tiers() itself asserts.
TEST(GoalTiers, AMissingContentOrLadderGivesEmptyTexts) {
    GoalScreen s;
    s.config(ladder({{100, 1}}), nullptr);
    s.tiers(kStart, 200);
    EXPECT_EQ(s.text("txtContent", s.tier(1)), "");
    GoalScreen e;
    e.table("activeLimit", json::array());
    e.tiers(kStart, 200);
    EXPECT_EQ(e.tier(1), nullptr);
}

// ---- progress ranking

TEST(GoalRanking, RowsAndTheOwnStoredProgress) {
    GoalScreen s;
    // Large enough to be shown in units: the own line at the bottom of the popup reads 2.5亿 from
    // this opening progress.
    s.tiers(kStart, 250000000);
    ASSERT_TRUE(s.w.tapName("btnRank", s.page()));
    json rank = testing_harness::ScreenWorld::fixture("server/090501.json");
    // The added row gives the popup a fourth place, the first to show a number, and carries its
    // value as text to show that text is read and shortened too: 150000000 becomes 1.5亿.
    rank["rank"].push_back({"第四", 0, "150000000"});
    ASSERT_TRUE(s.w.reply("090501", rank));
    EXPECT_EQ(s.w.sent("090501")["limitType"], kType);
    auto* popup = s.w.find("rankPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(s.w.te().findText("势力", popup));
    s.w.advance(200);  // the pop-in
    const auto rows = s.rows(popup);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(s.text("txtName", rows[0]), "钱云山");
    EXPECT_EQ(s.text("txtValue", rows[0]), "1200");
    EXPECT_EQ(s.w.find("numPlace", rows[2]), nullptr);
    EXPECT_NE(s.w.find("numPlace", rows[3]), nullptr);
    EXPECT_EQ(s.text("txtValue", rows[3]), "1.5亿");
    EXPECT_EQ(s.text("txtMyRank", popup), "排名: 3");
    EXPECT_EQ(s.text("txtMyPoint", popup), "势力提升：2.5亿");
    ASSERT_TRUE(s.w.tapName("btnClose", popup));
    s.w.advance(300);
    EXPECT_EQ(s.w.find("rankPopup"), nullptr);
}

// An empty info leaves the own rank blank, while the own progress still shows 0, because it is the
// value the list was opened with.
TEST(GoalRanking, AnEmptyRankingKeepsTheHeaderAndThePanel) {
    GoalScreen s;
    s.tiers(kStart, 0);
    ASSERT_TRUE(s.w.tapName("btnRank", s.page()));
    ASSERT_TRUE(s.w.reply("090501", {{"rank", json::array()}, {"info", json::array()}}));
    auto* popup = s.w.find("rankPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(s.rows(popup).empty());
    EXPECT_TRUE(s.w.te().findText("排名", popup));
    EXPECT_EQ(s.text("txtMyRank", popup), "排名: ");
    EXPECT_EQ(s.text("txtMyPoint", popup), "势力提升：0");
}

}  // namespace
