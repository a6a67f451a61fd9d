// The daily missions: progress of missions the reply leaves out, the list order, reward
// texts, the claim with its stamp and effect, the activity bar and its chests, red-dot
// flag 8, the chest preview and the faults the bar must survive.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/util/loose.hpp"
#include "scene/claimsWorld.hpp"

namespace {

using claims_test::canned;
using claims_test::ClaimsWorld;
using json = nlohmann::json;

// Gives an empty string for null or for an object that is not an image, so the result of a failed
// find can be passed straight in.
std::string pathOf(engine::DisplayObject* o) {
    auto* img = dynamic_cast<engine::Image*>(o);
    return img ? img->path : "";
}

// The list row of a mission.
engine::Group* rowOf(ClaimsWorld& c, int64_t missionID) {
    // Rows are sorted by claim state, so a row's place does not tell its mission. The icon path
    // carries the ID and identifies the row.
    const std::string want = "assets/image/tip/mission/" + std::to_string(missionID) + ".png";
    for (auto* r : c.all("row"))
        if (pathOf(c.w.find("imgMission", r)) == want) return dynamic_cast<engine::Group*>(r);
    return nullptr;
}

// Returns a reference into the world's server data. Tests edit it before openMissions, so the
// screen is built from the changed rows. Rows count from zero: index 4 is mission 5.
json& table(ClaimsWorld& c, const char* name) { return c.w.c().serverData->data[name]; }

// Takes flag numbers counted from 1, so flags({8}) sets index 7 of the 20 entries. A number must
// lie between 1 and 20, since 0 would wrap around when 1 is subtracted.
json flags(std::initializer_list<size_t> on) {
    json f = json::array();
    for (int i = 0; i < 20; ++i) f.push_back(0);
    for (size_t n : on) f[n - 1] = 1;
    return f;
}

// Claims a mission through its button and lets the stamp land; the bar still moves.
bool claim(ClaimsWorld& c, int64_t missionID, const json& info) {
    // Stops with false at the first step that fails, so callers assert on the result. The info
    // given to the reply is the activity points gained, then the award rows.
    if (!c.w.tapName("btnGet", rowOf(c, missionID))) return false;
    if (!c.w.reply("070101", {{"info", info}})) return false;
    c.w.advance(450);
    return true;
}

TEST(MissionView, AMissionLeftOutOfTheReplyShowsItsInitialProgress) {
    ClaimsWorld c;
    table(c, "mission")[4]["initGoal"] = 7;  // mission 5 reaches its goal of 7
    ASSERT_TRUE(c.openMissions());
    // Missions 4 and 5 are both absent from the reply and fall back to initGoal. Mission 4 stays
    // open at 0 of 1, while the edited mission 5 counts as complete and claimable.
    EXPECT_EQ(c.textOf("txtGoal", rowOf(c, 4)), "目标：0/1");
    EXPECT_EQ(c.textOf("txtGoal", rowOf(c, 5)), "目标：7/7");
    EXPECT_EQ(c.textOf("txtGoal", rowOf(c, 1)), "目标：4/4");
    EXPECT_EQ(c.missionView()->model().stateOf(5), client::MissionViewModel::State::Claimable);
    EXPECT_EQ(c.missionView()->model().stateOf(4), client::MissionViewModel::State::Open);
}

TEST(MissionView, TheOrderIsClaimableThenOpenThenClaimed) {
    ClaimsWorld c;
    // Makes mission 5 claimable beside mission 1, so that the order inside the claimable group can
    // be tested too.
    table(c, "mission")[4]["initGoal"] = 7;
    ASSERT_TRUE(c.openMissions());
    const auto& order = c.missionView()->order();
    ASSERT_EQ(order.size(), table(c, "mission").size());
    // Claimable missions 1 and 5 lead in ID order, mission 3 is the first open one, and the
    // claimed mission 2 comes last.
    EXPECT_EQ(order[0], 1u);
    EXPECT_EQ(order[1], 5u);
    EXPECT_EQ(order[2], 3u);
    EXPECT_EQ(order.back(), 2u);
    const auto sorted = c.missionView()->model().getSortMissionIndex();
    EXPECT_EQ(sorted.claimable, (std::vector<size_t>{1, 5}));
    // The claimed one shows its stamp, the open ones a grey, disabled button.
    EXPECT_TRUE(c.w.find("imgClaimed", rowOf(c, 2))->isVisible);
    EXPECT_EQ(c.w.find("btnGet", rowOf(c, 2)), nullptr);
    auto* open = dynamic_cast<client::CommonButton*>(c.w.find("btnGet", rowOf(c, 3)));
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->btn->isEnabled);
    // The tap itself succeeds even on the disabled button, so the zero count on the next line is
    // what proves that no claim is sent.
    ASSERT_TRUE(c.w.tapName("btnGet", rowOf(c, 3)));
    EXPECT_EQ(c.sentCount("070101"), 0u);
}

TEST(MissionView, TheRewardTextNamesTheActivityPointsFirst) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMissions());
    const auto& m = c.missionView()->model();
    // The expected text comes from the model's own formatter, so the test does not depend on the
    // rewards in the table. The check for emptiness keeps the comparison below from passing on
    // nothing.
    const std::string awards = m.getAwardToStr(loose::get(m.missionRow(1), "rewardFormat"));
    EXPECT_FALSE(awards.empty());
    EXPECT_EQ(c.textOf("txtReward", rowOf(c, 1)), "奖励：活跃点+10、" + awards);
    EXPECT_EQ(c.textOf("txtName", rowOf(c, 1)), "每日任务1");
}

TEST(MissionView, AMissionWithoutActivityHasNoPointsPieceAndItsEffectEndsWithZero) {
    ClaimsWorld c;
    // The key is spelled this way in the table. Under another spelling the mission would keep its
    // points and the test would fail.
    table(c, "mission")[0]["acitvePoint"] = 0;
    ASSERT_TRUE(c.openMissions());
    const auto& m = c.missionView()->model();
    const json rewards = loose::get(m.missionRow(1), "rewardFormat");
    EXPECT_EQ(c.textOf("txtReward", rowOf(c, 1)), "奖励：" + m.getAwardToStr(rewards));
    ASSERT_TRUE(claim(c, 1, {0, rewards}));
    const json& shown = c.missionView()->lastAwards();
    // The effect shows the reply's rewards plus one closing entry for the activity points. That
    // entry is added even when the points are 0, unlike the piece in the reward text.
    ASSERT_EQ(shown.size(), rewards.size() + 1);
    EXPECT_EQ(shown.back(), json::array({1, 7, 0, 0}));
    EXPECT_NE(c.w.find("missionAwards"), nullptr);
}

TEST(MissionView, AClaimStampsTheRowCreditsTheAwardsAndMovesTheBar) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMissions());
    // A player who holds none of prop 76 may have no entry for it, which counts as 0.
    const double before = c.user().prop(76) ? c.user().prop(76)->number : 0;
    ASSERT_TRUE(c.w.tapName("btnGet", rowOf(c, 1)));
    EXPECT_EQ(c.w.sent("070101").value("missionID", json()), json(1));
    ASSERT_TRUE(c.w.reply("070101", canned("070101")));
    // The stamp falls behind a blocker; the row's own stamp shows when it lands.
    EXPECT_NE(c.w.find("claimBlock"), nullptr);
    // Until the stamp lands the row shows neither its button nor its own stamp. Both checks must
    // therefore come before the clock is advanced.
    EXPECT_FALSE(c.w.find("imgClaimed", rowOf(c, 1))->isVisible);
    EXPECT_FALSE(c.w.find("btnGet", rowOf(c, 1))->isVisible);
    c.w.advance(450);
    EXPECT_EQ(c.w.find("claimBlock"), nullptr);
    EXPECT_TRUE(c.w.find("imgClaimed", rowOf(c, 1))->isVisible);
    ASSERT_NE(c.user().prop(76), nullptr);
    EXPECT_EQ(c.user().prop(76)->number, before + 2);
    // The reply's awards come first, then the activity points as the last entry, here 10.
    EXPECT_EQ(c.missionView()->lastAwards(), json::array({json::array({2, 76, 0, 2}), json::array({1, 7, 0, 10})}));
    // The list keeps its order.
    EXPECT_EQ(c.missionView()->order()[0], 1u);
    // The number does not change when the stamp lands. It goes from 30 to 30 + 10 = 40 only when
    // the bar has finished moving.
    EXPECT_EQ(c.textOf("txtActiveNum"), "30");
    c.w.advance(client::MissionView::kBarMs + 50);
    EXPECT_EQ(c.textOf("txtActiveNum"), "40");
    EXPECT_EQ(c.w.find("barBlock"), nullptr);
}

TEST(MissionView, AClaimThatReachesAChestTurnsItClaimableAfterTheBarMoves) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMissions());
    client::MissionView* v = c.missionView();
    // Chest 2 opens at 40 points and the canned reply starts at 30, so one claim worth 10 just
    // reaches it.
    ui::Group* chest2 = v->point(2);
    ASSERT_NE(chest2, nullptr);
    EXPECT_TRUE(chest2->f("imgBox")->isVisible);
    const double at30 = v->barValue();
    ASSERT_TRUE(claim(c, 1, {10, json::array()}));
    EXPECT_FALSE(chest2->f("imgBoxOpen")->isVisible);
    c.w.advance(client::MissionView::kBarMs / 2);
    EXPECT_GT(v->barValue(), at30);
    // Halfway through the movement the points already suffice, but the chest stays shut until the
    // bar arrives.
    EXPECT_FALSE(chest2->f("imgBoxOpen")->isVisible);
    c.w.advance(client::MissionView::kBarMs / 2 + 50);
    EXPECT_TRUE(chest2->f("imgBoxOpen")->isVisible);
    EXPECT_FALSE(chest2->f("imgBox")->isVisible);
    // The animated value must end exactly on the fill computed from the current points, or later
    // movements would start from a wrong place.
    EXPECT_DOUBLE_EQ(v->barValue(), v->fillNow());
    // The claimable chest shakes and its glow is enlarged.
    EXPECT_DOUBLE_EQ(dynamic_cast<ui::Group*>(chest2->f("imgBoxOpen"))->f("imgLight")->xScale, 1.3);
    engine::DisplayObject* box = dynamic_cast<ui::Group*>(chest2->f("imgBoxOpen"))->f("imgBoxDefault");
    double low = 0, high = 0;
    // Samples 800 ms in steps of 5 ms. Larger steps could jump over the peaks of the swing, which
    // reach about 10 degrees to each side.
    for (int i = 0; i < 160; ++i) {
        c.w.advance(5);
        low = std::min(low, static_cast<double>(box->rotation));
        high = std::max(high, static_cast<double>(box->rotation));
    }
    EXPECT_NEAR(high, 10, 1);
    EXPECT_NEAR(low, -10, 1);
}

TEST(MissionView, FlagEightGoesOutOnceNothingIsLeftToClaim) {
    ClaimsWorld c;
    table(c, "mission")[4]["initGoal"] = 7;
    c.user().sceneData.isAddRed = flags({8});
    ASSERT_TRUE(c.openMissions());
    ASSERT_TRUE(claim(c, 1, {10, json::array()}));
    // Mission 5 can still be claimed, so flag 8 (index 7) must stay lit after the first claim.
    EXPECT_EQ(c.user().sceneData.isAddRed[7], 1);
    // Lets the bar's movement from the first claim end before the next button is tapped.
    c.w.advance(client::MissionView::kBarMs + 50);
    ASSERT_TRUE(claim(c, 5, {10, json::array()}));
    // The points are now 30 + 10 + 10 = 50, so chest 2 at 40 is reached and unclaimed. That does
    // not keep the flag lit once the missions are done.
    EXPECT_EQ(c.user().sceneData.isAddRed[7], 0);
    EXPECT_TRUE(c.missionView()->model().missionIsGet());
}

// The expected fill is a percentage of the bar's length, not a position along it.
struct FillCase {
    const char* name;
    double active;
    double fill;
};

class MissionBar : public testing::TestWithParam<FillCase> {};

// Chests at 20, 40, 60, 80, 100 at 104 ... 520 along a bar of 520.
TEST_P(MissionBar, FillsByTheChestsReached) {
    const std::vector<double> goals{20, 40, 60, 80, 100}, xs{104, 208, 312, 416, 520};
    // At 50 points the bar is halfway between the chests at 208 and 312. That is 260 of 520, or 50
    // percent. Points beyond the last goal, such as 250, are held at 100.
    EXPECT_NEAR(client::activeBarFill(goals, xs, 520, GetParam().active), GetParam().fill, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissionBar,
                         testing::Values(FillCase{"Empty", 0, 0}, FillCase{"HalfwayToTheFirst", 10, 10},
                                         FillCase{"AtTheFirst", 20, 20}, FillCase{"BetweenSecondAndThird", 50, 50},
                                         FillCase{"BetweenSecondLastAndLastFillsToTheEnd", 90, 90},
                                         FillCase{"AllReached", 100, 100}, FillCase{"Beyond", 250, 100}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MissionBar, TheEndPastTheSecondLastChestIsTheBarsEnd) {
    // The last chest stands short of the bar's end: past the second-last, the bar heads for the end.
    EXPECT_NEAR(client::activeBarFill({10, 20}, {50, 80}, 100, 15), 50 + 50 * 0.5, 1e-9);
}

// With goals 20, 40, 40 and 60, 40 points reach both middle chests. The bar stands at the later
// one, 300 of 400, which is 75 percent.
TEST(MissionBar, EqualGoalsOrNoChestsNeverDivideByZero) {
    EXPECT_EQ(client::activeBarFill({}, {}, 520, 30), 0);
    // A bar of length 0 has no percentage to compute, so the fill is 0.
    EXPECT_EQ(client::activeBarFill({20, 40}, {100, 200}, 0, 30), 0);
    // Two chests at one goal: both reached together, or neither with the bar at the last reached.
    EXPECT_NEAR(client::activeBarFill({20, 40, 40, 60}, {100, 200, 300, 400}, 400, 40), 75, 1e-9);
    // Below a first goal of 0 the span from the start has no width to divide by, and the bar stays
    // empty.
    EXPECT_NEAR(client::activeBarFill({0, 0}, {100, 200}, 400, -5), 0, 1e-9);
}

TEST(MissionView, ActivityZeroLeavesTheBarEmptyAndEveryChestReachedFillsIt) {
    for (double active : {0.0, 100.0}) {
        ClaimsWorld c;
        json r = canned("070100");
        // The active field holds the points, then the goals of the chests already claimed, here
        // none.
        r["active"] = {active, json::array()};
        ASSERT_TRUE(c.openMissions(r));
        EXPECT_DOUBLE_EQ(c.missionView()->barValue(), active == 0 ? 0 : 100) << active;
        EXPECT_EQ(c.textOf("txtActiveNum"), numText(active));
    }
}

TEST(MissionView, TheLayoutHasOneChestPointPerActivityRow) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMissions());
    const size_t rows = table(c, "missionActive").size();
    ASSERT_GT(rows, 0u);
    // Points are numbered from 1 while the table rows start at 0, hence the k - 1 below. One past
    // the last row must give null.
    for (size_t k = 1; k <= rows; ++k) {
        ui::Group* p = c.missionView()->point(k);
        ASSERT_NE(p, nullptr) << k;
        EXPECT_EQ(dynamic_cast<engine::Text*>(p->f("txtPoint"))->text(),
                  numText(loose::num(table(c, "missionActive")[k - 1], "goal", 0)) + "活跃");
    }
    EXPECT_EQ(c.missionView()->point(rows + 1), nullptr);
}

TEST(MissionView, AReachedChestIsClaimedAndThenOnlyOpensThePreview) {
    ClaimsWorld c;
    json r = canned("070100");
    // With 60 points and goal 20 already claimed, chest 1 is empty and chest 2, at goal 40, is
    // ready to claim.
    r["active"] = {60, {20}};
    ASSERT_TRUE(c.openMissions(r));
    client::MissionView* v = c.missionView();
    EXPECT_TRUE(v->point(1)->f("imgBoxEmpty")->isVisible);
    ASSERT_TRUE(v->point(2)->f("imgBoxOpen")->isVisible);
    const double money = c.user().data.money;
    ASSERT_TRUE(c.w.te().tap(v->point(2)->f("imgBoxOpen")));
    c.w.advance(20);
    // The request names the chest by its goal, 40, and not by its position, 2.
    EXPECT_EQ(c.w.sent("070102").value("goal", json()), json(40));
    ASSERT_TRUE(c.w.reply("070102", canned("070102")));
    EXPECT_EQ(c.user().data.money, money + 13000);
    EXPECT_NE(c.w.find("chestAwards"), nullptr);
    EXPECT_TRUE(v->point(2)->f("imgBoxEmpty")->isVisible);
    EXPECT_FALSE(v->point(2)->f("imgBoxOpen")->isVisible);
    // The opened chest shows the preview and sends nothing.
    ASSERT_TRUE(c.w.te().tap(v->point(2)->f("imgBoxEmpty")));
    c.w.advance(300);
    // The count is still 1 from the first claim, so tapping the emptied chest sent no second
    // request.
    EXPECT_EQ(c.sentCount("070102"), 1u);
    EXPECT_NE(c.w.find("gChestPreview"), nullptr);
    EXPECT_TRUE(c.shows("解锁条件：40点活跃度"));
}

TEST(MissionView, SettingTheAreaUpAgainAddsNoSecondTapAction) {
    ClaimsWorld c;
    json r = canned("070100");
    r["active"] = {60, {20}};
    ASSERT_TRUE(c.openMissions(r));
    client::MissionView* v = c.missionView();
    // Opening the screen has already set the area up once. If each further call added another tap
    // action, the single tap below would send more than one request.
    v->setupActive();
    v->setupActive();
    ASSERT_TRUE(c.w.te().tap(v->point(2)->f("imgBoxOpen")));
    c.w.advance(20);
    EXPECT_EQ(c.sentCount("070102"), 1u);
}

TEST(MissionView, AnUnreachedChestsPreviewShowsItsAwardsFourToARow) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMissions());
    // Chest 5 needs 100 points and the player has 30, so its closed box is the visible part to
    // tap.
    ASSERT_TRUE(c.w.te().tap(c.missionView()->point(5)->f("imgBox")));
    c.w.advance(300);
    engine::DisplayObject* preview = c.w.find("gChestPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(c.shows("解锁条件：100点活跃度", preview));
    EXPECT_TRUE(c.shows("有几率获得：", preview));
    // The two awards are followed by two empty boxes, which fill the row up to four.
    EXPECT_EQ(c.all("previewIcon", preview).size(), 2u);
    EXPECT_EQ(c.all("imgEmptyBox", preview).size(), 2u);
    auto* icon = c.w.find("previewIcon", preview);
    EXPECT_DOUBLE_EQ(icon->xScale, 0.96);
    // These awards are only possible ones, so the icon hides its number.
    EXPECT_FALSE(dynamic_cast<client::IconWithNum*>(icon)->txtNum->isVisible);
    EXPECT_EQ(c.sentCount("070102"), 0u);
    auto* box = dynamic_cast<client::CommonBox*>(c.w.find("boxPreview", preview));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(c.w.te().tap(box->btnClose()));
    c.w.advance(400);
    EXPECT_EQ(c.w.find("gChestPreview"), nullptr);
}

TEST(MissionViewModel, TheRewardTextLeavesAnEmptyPieceForOtherKinds) {
    ClaimsWorld c;
    client::MissionViewModel m(c.w.c());
    // The kinds are 1, 3 and 2 in that order. Kind 3 has no text but keeps its separators, which
    // gives the doubled mark in the expected string.
    const json awards = {{1, 2, 0, 100}, {3, 0, 10, 5}, {2, 1, 0, 1}};
    EXPECT_EQ(m.getAwardToStr(awards), "银两+100、、" + c.user().getFormatName(awards[2]) + "+1");
    EXPECT_EQ(m.getAwardToStr(json()), "");
}

TEST(MissionView, AFailedClaimKeepsTheButtonAndStampsNothing) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMissions());
    ASSERT_TRUE(c.w.tapName("btnGet", rowOf(c, 1)));
    // A stat of 0 is a refusal. The 500 ms that follow are longer than a stamp needs to land, so
    // one started by mistake would be seen.
    ASSERT_TRUE(c.w.reply("070101", {{"stat", 0}, {"msg", "尚未完成"}}));
    c.w.advance(500);
    EXPECT_TRUE(c.w.find("btnGet", rowOf(c, 1))->isVisible);
    EXPECT_FALSE(c.w.find("imgClaimed", rowOf(c, 1))->isVisible);
    EXPECT_EQ(c.w.find("claimBlock"), nullptr);
    EXPECT_EQ(c.textOf("txtActiveNum"), "30");
}

TEST(MissionView, WithoutActivityChestsOrWithAStrangeReplyNothingBreaks) {
    ClaimsWorld c;
    table(c, "missionActive") = json::array();
    // The mission list holds a string, an array that is too short and an empty one, and active is
    // a string instead of a pair. Points and fill must both fall back to 0.
    ASSERT_TRUE(c.openMissions({{"mission", {"x", {1}, json::array()}}, {"active", "y"}}));
    EXPECT_DOUBLE_EQ(c.missionView()->barValue(), 0);
    EXPECT_EQ(c.textOf("txtActiveNum"), "0");
}

TEST(MissionView, TheCloseButtonReturnsWhereThePlayerCameFrom) {
    // Runs once from the home screen and once from the map, since a single run could pass with a
    // fixed target.
    for (bool home : {true, false})
        EXPECT_EQ(ClaimsWorld::sceneAfterClose(home, [](ClaimsWorld& c) { return c.openMissions(); }),
                  home ? "scene.home.homeView" : "scene.map.mapView");
}

}  // namespace
