// The alliance scene's entry and its member hall: the screen each enter reply opens, the
// panel's buttons and marks by position and switches, the header with its level
// celebration, the bubble, the swaps of board and panel, the assignment road, the badge's
// detail query and the battle button.
#include <gtest/gtest.h>

#include "client/data/storageData.hpp"
#include "client/util/loose.hpp"
#include "harness/caseName.hpp"
#include "scene/map/alliance/hallWorld.hpp"

namespace {

using json = nlohmann::json;
using hall_test::aBase;
using hall_test::HallWorld;
using hall_test::info;
using hall_test::member;
using hall_test::terms;

// Membership is read from the alliance's own record in the reply: with base alone, the scene opens
// on the no-alliance screen and calls no feature.
TEST(AllianceEntry, AReplyWithoutABaseOpensTheNoAllianceScreen) {
    HallWorld t;
    auto* v = t.open({{"base", terms()}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.currentScene(), "scene.map.allianceView");
    EXPECT_NE(t.noAlliance(), nullptr);
    EXPECT_EQ(t.hall(), nullptr);
    EXPECT_TRUE(t.calls.empty());
}

// Both messages open the hall, but of the two just 5 calls joinedView, so the greeting hangs on
// the type and not on a message being there.
TEST(AllianceEntry, MessageFiveGreetsOverTheHallAndSixDoesNot) {
    for (int type : {5, 6}) {
        HallWorld t;
        auto* v = t.open(member(4, aBase(1001, "青云"), {{"myMsg", {type, json::array({3})}}}));
        ASSERT_NE(v, nullptr);
        EXPECT_NE(t.hall(), nullptr) << type;
        EXPECT_EQ(t.called("joinedView"), type == 5 ? 1u : 0u) << type;
    }
}

// The message comes with the enter reply, before the scene exists. The view must stay null both
// while the message is up and after its OK, with the map as the current scene.
TEST(AllianceEntry, MessagesOneToFourOpenNoSceneAndTheOkLeadsBack) {
    for (int type = 1; type <= 4; ++type) {
        HallWorld t;
        // The qualified call reaches the base world's open, which shows the city map; HallWorld's
        // own open takes an enter reply.
        t.map_test::MapWorld::open();
        ASSERT_EQ(t.w.currentScene(), "scene.map.mapView");
        t.w.open(client::AllianceView::kName);
        ASSERT_TRUE(t.w.reply("180000", testing_harness::ScreenWorld::fixture(
                                            "server/180000_myMsg" + std::to_string(type) + ".json")));
        t.w.advance(10);
        EXPECT_EQ(t.view(), nullptr) << type;
        EXPECT_EQ(t.w.currentScene(), "scene.map.mapView") << type;
        ASSERT_TRUE(t.tapOk()) << type;
        t.w.advance(500);
        EXPECT_EQ(t.w.currentScene(), "scene.map.mapView") << type;
        EXPECT_EQ(t.view(), nullptr) << type;
    }
}

// ---- the panel ----

struct PanelCase {
    const char* name;
    int64_t position;
    int64_t fightSwitch;
    // Expected button numbers in display order; at least five, since the test reads the fifth.
    std::vector<int> buttons;
};

class AlliancePanel : public testing::TestWithParam<PanelCase> {};

// The expected list is compared twice, with panelButtons itself and with the buttons found in the
// built panel, so a rule that is right but not drawn still fails. Positions 1 and 2 get button 1
// and with it the badge.
TEST_P(AlliancePanel, ShowsTheButtonsOfThePositionInTableOrder) {
    const PanelCase& p = GetParam();
    HallWorld t;
    t.user().data.isOpenAllianceFight = p.fightSwitch;
    json base = aBase(1001, "青云");
    base[13] = 7;  // pending applications
    ASSERT_NE(t.open(member(p.position, base)), nullptr);
    EXPECT_EQ(client::AllianceView::panelButtons(p.position <= 2, p.fightSwitch != 0), p.buttons);
    auto* panel = t.w.find("gPanel");
    ASSERT_NE(panel, nullptr);
    std::vector<int> shown;
    for (int n = 1; n <= 7; ++n)
        if (t.w.find("btnOperate" + std::to_string(n), panel)) shown.push_back(n);
    EXPECT_EQ(shown, p.buttons);
    EXPECT_EQ(t.w.find("gBadge", panel) != nullptr, p.position <= 2);
    // Four to a row, in table order.
    auto* first = t.w.find("btnOperate" + std::to_string(p.buttons[0]), panel);
    auto* fifth = t.w.find("btnOperate" + std::to_string(p.buttons[4]), panel);
    EXPECT_DOUBLE_EQ(first->x, fifth->x);
    EXPECT_GT(fifth->y, first->y);
}

// Position decides button 1 and the battle switch decides button 6, independently, so a member
// without battles loses both.
INSTANTIATE_TEST_SUITE_P(
    ByPosition, AlliancePanel,
    testing::Values(PanelCase{"Leader", 1, 1, {1, 2, 3, 4, 5, 6, 7}}, PanelCase{"Deputy", 2, 1, {1, 2, 3, 4, 5, 6, 7}},
                    PanelCase{"Elite", 3, 1, {2, 3, 4, 5, 6, 7}}, PanelCase{"Member", 4, 1, {2, 3, 4, 5, 6, 7}},
                    PanelCase{"LeaderWithoutBattles", 1, 0, {1, 2, 3, 4, 5, 7}},
                    PanelCase{"MemberWithoutBattles", 4, 0, {2, 3, 4, 5, 7}}),
    [](const testing::TestParamInfo<PanelCase>& i) { return std::string(i.param.name); });

// Counts are capped at 99, so 150 and 99 look alike. At 0 there is no badge node at all, which is
// why that row expects null and not an empty text.
TEST(AlliancePanelMarks, TheBadgeShowsAtMostNinetyNineAndNoneWithoutApplications) {
    struct Case {
        int64_t enterNum;
        const char* badge;
    };
    for (const Case& c : {Case{150, "99"}, Case{99, "99"}, Case{3, "3"}, Case{0, nullptr}}) {
        HallWorld t;
        json base = aBase(1001, "青云");
        base[13] = c.enterNum;
        ASSERT_NE(t.open(member(1, base)), nullptr);
        auto* badge = t.w.find("gBadge", t.w.find("btnOperate1"));
        if (!c.badge) {
            EXPECT_EQ(badge, nullptr) << c.enterNum;
            continue;
        }
        ASSERT_NE(badge, nullptr) << c.enterNum;
        EXPECT_EQ(t.textOf("txtBadge", badge), c.badge);
        // It bobs.
        const double y = badge->y;
        // The step must not be a whole period of the motion, or y would come back to the same
        // value.
        t.w.advance(500);
        EXPECT_NE(badge->y, y);
    }
}

// Three separate values drive the pulses: buildID 0 lights button 2, an open boss lights 5, and a
// hint of 0 lights 6. The third row has all of them and expects {2, 5, 6}; the last has none.
TEST(AlliancePanelMarks, NothingBuiltPulsesBuildingAndAnOpenBossPulsesTheRaid) {
    struct Case {
        int64_t buildID, isOpenBoss, hint;
        std::vector<int> pulsing;
    };
    for (const Case& c : {Case{0, 0, 1, {2}}, Case{1, 1, 1, {5}}, Case{0, 1, 0, {2, 5, 6}}, Case{2, 0, 1, {}}}) {
        HallWorld t;
        json e = member(1);
        e["info"] = info(1, c.buildID, c.isOpenBoss, c.hint);
        // The boss flag is in both records of the reply; they are set alike so that the result
        // does not hang on which one is used.
        e["aBase"][12] = c.isOpenBoss;
        ASSERT_NE(t.open(e), nullptr);
        std::vector<int> pulsing;
        for (int n = 1; n <= 7; ++n)
            if (auto* b = t.w.find("btnOperate" + std::to_string(n)); b && t.w.find("imgPulse", b)) pulsing.push_back(n);
        EXPECT_EQ(pulsing, c.pulsing) << c.buildID << c.isOpenBoss << c.hint;
    }
}

// Grey is a look here, not a disabled button: the tap must still arrive, toast the needed level
// and stay in the hall. Level 2 is one below the opening level of 3.
TEST(AlliancePanelMarks, BelowTheBattleLevelButtonSixIsGreyAndToastsTheLevel) {
    HallWorld t;
    json e = member(4, aBase(1001, "青云", 2));
    ASSERT_NE(t.open(e), nullptr);
    ASSERT_EQ(t.view()->model().d.allianceFightOpenLv, 3);
    auto* b = dynamic_cast<ui::Button*>(t.w.find("btnOperate6"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->defaultImage->grayscale);
    ASSERT_TRUE(t.w.tapName("btnFigure"));
    // Lets the swap run out, since its mask takes taps until then.
    t.w.advance(900);
    ASSERT_TRUE(t.w.tapName("btnOperate6"));
    EXPECT_TRUE(t.shown("解锁条件：联盟等级达3级"));
    EXPECT_EQ(t.w.currentScene(), "scene.map.allianceView");
}

TEST(AlliancePanelMarks, AtTheBattleLevelButtonSixIsInColour) {
    HallWorld t;
    ASSERT_NE(t.open(member(4, aBase(1001, "青云", 3))), nullptr);
    auto* b = dynamic_cast<ui::Button*>(t.w.find("btnOperate6"));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->defaultImage->grayscale);
}

// Opened as the leader, since button 1 is there for positions 1 and 2. Button 6 is not in the
// table; the battle overlay is a scene and has its own tests further down. The total of one call
// shows that a tap starts nothing besides its own feature.
TEST(AlliancePanel, EachButtonCallsItsFeature) {
    struct Case {
        int n;
        const char* call;
    };
    for (const Case& c : {Case{1, "manageView"}, Case{2, "buildView"}, Case{3, "memberView"}, Case{4, "exchangeView"},
                          Case{5, "bossListView"}, Case{7, "allianceRankView"}}) {
        HallWorld t;
        ASSERT_NE(t.open(member(1)), nullptr);
        ASSERT_TRUE(t.w.tapName("btnFigure"));
        t.w.advance(900);
        ASSERT_TRUE(t.view()->operatePanelShown());
        ASSERT_TRUE(t.w.tapName("btnOperate" + std::to_string(c.n))) << c.n;
        EXPECT_EQ(t.called(c.call), 1u) << c.n;
        EXPECT_EQ(t.calls.size(), 1u) << c.n;
    }
}

// ---- swapping board and panel ----

TEST(AllianceSwap, TheFigureSwapsBoardAndPanelBehindAMaskAndTheCloseButtonHides) {
    // The figure toggles between board and panel, while the close button leads from the panel back
    // to the board. operatePanelShown changes at the tap; visibility is checked once the swap and
    // its mask are done.
    HallWorld t;
    ASSERT_NE(t.open(member(1)), nullptr);
    auto* board = t.w.find("gBoard");
    auto* panel = t.w.find("gPanel");
    EXPECT_TRUE(HallWorld::visible(board));
    EXPECT_FALSE(panel->isVisible);
    ASSERT_TRUE(t.w.tapName("btnFigure"));
    EXPECT_TRUE(t.view()->operatePanelShown());
    EXPECT_NE(t.w.find("swapMask"), nullptr);
    // The mask takes a second tap during the swap.
    t.w.te().tap(t.w.find("btnFigure"));
    t.w.advance(100);
    EXPECT_TRUE(t.view()->operatePanelShown());
    t.w.advance(800);
    EXPECT_EQ(t.w.find("swapMask"), nullptr);
    EXPECT_TRUE(HallWorld::visible(panel));
    EXPECT_FALSE(board->isVisible);
    EXPECT_FALSE(t.w.find("gBubble")->isVisible);
    ASSERT_TRUE(t.w.tapName("btnPanelClose"));
    t.w.advance(900);
    EXPECT_FALSE(t.view()->operatePanelShown());
    EXPECT_FALSE(panel->isVisible);
    EXPECT_TRUE(HallWorld::visible(board));
    EXPECT_TRUE(t.w.find("gBubble")->isVisible);
    // The flag was cleared: the figure opens the panel again.
    ASSERT_TRUE(t.w.tapName("btnFigure"));
    t.w.advance(900);
    EXPECT_TRUE(t.view()->operatePanelShown());
    EXPECT_TRUE(HallWorld::visible(panel));
    ASSERT_TRUE(t.w.tapName("btnFigure"));
    t.w.advance(900);
    EXPECT_TRUE(HallWorld::visible(board));
    EXPECT_FALSE(panel->isVisible);
}

// The panel was built with the boss closed. Its marks must be worked out again when it is shown,
// or a boss opened in the meantime would be missed.
TEST(AllianceSwap, ABossOpenedWhileThePanelIsHiddenPulsesWhenItShowsNext) {
    HallWorld t;
    ASSERT_NE(t.open(member(1)), nullptr);
    EXPECT_EQ(t.w.find("imgPulse", t.w.find("btnOperate5")), nullptr);
    t.view()->model().d.allianceInfo.isOpenBoss = 1;
    ASSERT_TRUE(t.w.tapName("btnFigure"));
    t.w.advance(900);
    EXPECT_NE(t.w.find("imgPulse", t.w.find("btnOperate5")), nullptr);
}

// refresh must not swap the two sides: with the panel open it redraws the pulses, here for buildID
// 0, and leaves operatePanelShown true.
TEST(AllianceSwap, RefreshKeepsToWhicheverIsShown) {
    HallWorld t;
    ASSERT_NE(t.open(member(1)), nullptr);
    t.view()->model().d.allianceInfo.notice = "新公告";
    t.view()->refresh();
    EXPECT_EQ(t.textOf("txtNotice"), "新公告");
    ASSERT_TRUE(t.w.tapName("btnFigure"));
    t.w.advance(900);
    t.view()->model().d.allianceInfo.buildID = 0;
    t.view()->refresh();
    EXPECT_NE(t.w.find("imgPulse", t.w.find("btnOperate2")), nullptr);
    EXPECT_TRUE(t.view()->operatePanelShown());
}

// refreshNotice redraws the contribution line along with the notice. refreshOperate rebuilds the
// panel, so its nodes are looked up by name afterwards and not kept from before.
TEST(AllianceSwap, TheBoardAndPanelRedrawFromTheCurrentData) {
    HallWorld t;
    ASSERT_NE(t.open(member(1)), nullptr);
    auto* v = t.view();
    t.user().data.alliance.contribution = 75;
    v->model().d.allianceInfo.notice = "明日攻城";
    v->refreshNotice();
    EXPECT_EQ(t.textOf("txtContribution"), "个人贡献:75/120");
    EXPECT_EQ(t.textOf("txtNotice"), "明日攻城");
    v->model().d.allianceInfo.enterNum = 12;
    v->refreshOperate();
    EXPECT_EQ(t.textOf("txtBadge", t.w.find("gPanel")), "12");
    EXPECT_FALSE(t.w.find("gPanel")->isVisible) << "a rebuild leaves the panel hidden";
}

// ---- the header ----

TEST(AllianceHeader, ShowsNameWealthMembersIdAndExperience) {
    HallWorld t;
    ASSERT_NE(t.open(member(4, aBase(1001, "青云", 2, 12000, 900))), nullptr);
    EXPECT_EQ(t.textOf("txtName"), "青云");
    EXPECT_EQ(t.textOf("txtWealth"), "财富值:900");
    EXPECT_EQ(t.textOf("txtMembers"), "成员:12/22");
    EXPECT_EQ(t.textOf("txtAllianceID"), "联盟ID:1001");
    EXPECT_EQ(t.textOf("txtExp"), "12000/30000");
    EXPECT_DOUBLE_EQ(t.view()->expBarValue(), 40);
    EXPECT_EQ(t.textOf("txtPosition"), "我的职位:成员");
    EXPECT_EQ(t.textOf("txtContribution"), "个人贡献:30/120");
    EXPECT_EQ(t.textOf("txtNotice"), "公告") << "the base record's notice";
}

// At level 20 the text is MAX and the bar full, whatever the experience. Below that the bar is a
// percentage capped at 100: 90000 of 60000 would be 150 and shows as 100, though the text keeps
// the real numbers.
TEST(AllianceHeader, TheTopLevelShowsMaxAndAFullBarAndOneBelowTheNextRow) {
    struct Case {
        int64_t lv;
        double exp;
        const char* text;
        double bar;
    };
    for (const Case& c : {Case{20, 5000, "MAX", 100}, Case{19, 100000, "100000/200000", 50},
                          Case{5, 90000, "90000/60000", 100}, Case{1, 0, "0/20000", 0}}) {
        HallWorld t;
        ASSERT_NE(t.open(member(4, aBase(1001, "青云", c.lv, c.exp))), nullptr);
        EXPECT_EQ(t.textOf("txtExp"), c.text) << c.lv;
        EXPECT_DOUBLE_EQ(t.view()->expBarValue(), c.bar) << c.lv;
    }
}

// The saved pair, alliance 1001 at level 2, is compared with the level 3 just received and plays
// celebration 1. The pair is then overwritten, which keeps the following refresh quiet.
TEST(AllianceHeader, ALevelRiseCelebratesOnceAndTheSaveFileKeepsThePair) {
    HallWorld t;
    json& user = t.w.c().storageData->data["UserData"];
    user["allianceID"] = 1001;
    user["allianceLV"] = 2;
    ASSERT_NE(t.open(member(4, aBase(1001, "青云", 3))), nullptr);
    EXPECT_EQ(t.celebrations(), std::vector<int>{1});
    EXPECT_EQ(user["allianceID"], 1001);
    EXPECT_EQ(user["allianceLV"], 3);
    t.view()->refresh();
    EXPECT_EQ(t.celebrations(), std::vector<int>{1});
}

// A rise counts just within the same alliance: saved level 1 of alliance 1002 is below 3 and still
// plays nothing. The zero pair has no earlier alliance to compare with. In each case the current
// pair is stored.
TEST(AllianceHeader, AnotherAllianceOrTheSameLevelOnlyRecords) {
    struct Case {
        int64_t savedID, savedLV;
    };
    for (const Case& c : {Case{1002, 1}, Case{1001, 3}, Case{0, 0}}) {
        HallWorld t;
        json& user = t.w.c().storageData->data["UserData"];
        user["allianceID"] = c.savedID;
        user["allianceLV"] = c.savedLV;
        ASSERT_NE(t.open(member(4, aBase(1001, "青云", 3))), nullptr);
        EXPECT_TRUE(t.celebrations().empty()) << c.savedID;
        EXPECT_EQ(user["allianceID"], 1001);
        EXPECT_EQ(user["allianceLV"], 3);
    }
}

TEST(AllianceHeader, TheBadgeAsksForTheDetailsOfTheOwnAlliance) {
    HallWorld t;
    ASSERT_NE(t.open(member(4)), nullptr);
    t.w.advance(500);
    ASSERT_TRUE(t.w.tapName("gLevel"));
    // The own alliance is asked for as id 0. The default of -1 makes a missing field fail instead
    // of passing for 0.
    EXPECT_EQ(t.w.sent("180801").value("allianceID", -1), 0);
    ASSERT_TRUE(t.w.reply("180801", {{"alliance", json::array()}, {"member", json::array()}}));
    EXPECT_TRUE(t.shown("联盟不存在"));
    EXPECT_EQ(t.w.find("allianceDetail"), nullptr);
    t.settle();
    ASSERT_TRUE(t.w.tapName("gLevel"));
    ASSERT_TRUE(t.w.reply("180801", testing_harness::ScreenWorld::fixture("server/180801.json")));
    EXPECT_NE(t.w.find("allianceDetail"), nullptr);
}

// ---- the bubble ----

TEST(AllianceBubble, AnOpenBossAlertsAndItsTapOpensTheBossList) {
    HallWorld t;
    json e = member(4);
    e["info"] = info(4, 1, 1);
    e["aBase"][12] = 1;
    ASSERT_NE(t.open(e), nullptr);
    EXPECT_EQ(t.textOf("txtBubble"), "\u3000\u3000副本BOSS已开启，大人快快前去支援！");
    t.w.advance(300);
    ASSERT_TRUE(t.w.tapName("gBubbleBody"));
    EXPECT_EQ(t.called("bossListView"), 1u);
}

// Without an open boss the tap must call no feature. Setting isOpenBoss and refreshing then
// changes the text in place, without entering the hall again.
TEST(AllianceBubble, OtherwiseItAsksForOrdersAndATapOnlyPops) {
    HallWorld t;
    ASSERT_NE(t.open(member(4)), nullptr);
    EXPECT_EQ(t.textOf("txtBubble"), "\u3000大人有何吩咐？可点击小人进行操作！");
    t.w.advance(300);
    ASSERT_TRUE(t.w.tapName("gBubbleBody"));
    EXPECT_TRUE(t.calls.empty());
    // The boss opened: refresh turns it into the alert.
    t.view()->model().d.allianceInfo.isOpenBoss = 1;
    t.view()->refresh();
    EXPECT_EQ(t.textOf("txtBubble"), "\u3000\u3000副本BOSS已开启，大人快快前去支援！");
}

// ---- the assignment road ----

TEST(AllianceAssign, AnAssignedLeaderCelebratesAndThenResetsThePassword) {
    // The two steps are chained by the celebration's done callback. The test runs it by hand, and
    // the password screen must not have been called before that.
    HallWorld t;
    ASSERT_NE(t.open(member(1, aBase(1001, "青云"), {{"isAssign", 1}})), nullptr);
    ASSERT_EQ(t.celebrations(), std::vector<int>{4});
    EXPECT_EQ(t.called("resetPasswordView"), 0u);
    ASSERT_TRUE(t.calls.back().done);
    t.calls.back().done();
    EXPECT_EQ(t.called("resetPasswordView"), 1u);
}

// It takes both isAssign 1 and position 1; each row breaks one of the two.
TEST(AllianceAssign, NoAssignmentOrAnotherPositionShowsNothing) {
    for (auto [assign, position] : {std::pair<int, int64_t>{0, 1}, {1, 2}, {1, 4}}) {
        HallWorld t;
        ASSERT_NE(t.open(member(position, aBase(1001, "青云"), {{"isAssign", assign}})), nullptr);
        EXPECT_TRUE(t.calls.empty()) << assign << position;
    }
}

// ---- the battle button ----

TEST(AllianceBattle, AtTheLevelTheOverlayOpensWithTheModelAndTheRefresh) {
    HallWorld t;
    json params;
    std::function<void()> refreshExp;
    // The overlay's own model opens it above the hall.
    t.w.c().gFunc->registerModel("map.allianceFightView", [] {
        auto m = std::make_shared<client::ViewModel>();
        m->isPop = true;
        return m;
    });
    // The probe scene copies what create receives into the test's locals, which is how the test
    // sees the parameters and functions handed over.
    t.w.te()->scenes->registerScene("scene.map.allianceFightView", [&] {
        struct Probe : engine::Scene {
            json* params;
            std::function<void()>* refresh;
            void create(engine::SceneEvent& e) override {
                // Params and functions may be absent from the event. The locals then stay empty
                // and the checks below fail, without a null being followed.
                if (e.params) *params = *e.params;
                if (e.functions && e.functions->count("refreshExp")) *refresh = e.functions->at("refreshExp");
            }
        };
        auto p = std::make_shared<Probe>();
        p->params = &params;
        p->refresh = &refreshExp;
        return p;
    });
    ASSERT_NE(t.open(member(4, aBase(1001, "青云", 3))), nullptr);
    t.view()->openAllianceBattle();
    t.w.advance(10);
    EXPECT_EQ(params.value("allianceModel", ""), client::AllianceView::kModule);
    ASSERT_TRUE(refreshExp);
    t.view()->model().d.allianceInfo.name = "新名";
    // Calls back as the overlay would: the hall beneath must redraw its header from the changed
    // model.
    refreshExp();
    EXPECT_EQ(t.textOf("txtName"), "新名");
}

// The level gate holds inside openAllianceBattle, so a call that does not come from the grey
// button meets it too.
TEST(AllianceBattle, BelowTheLevelItToastsAndOpensNothing) {
    HallWorld t;
    ASSERT_NE(t.open(member(4, aBase(1001, "青云", 2))), nullptr);
    t.view()->openAllianceBattle();
    t.w.advance(10);
    EXPECT_TRUE(t.shown("解锁条件：联盟等级达3级"));
    EXPECT_EQ(t.w.currentScene(), "scene.map.allianceView");
}

// ---- switching ----

TEST(AllianceSwitch, EachBuilderEmptiesTheContentGroupFirst) {
    HallWorld t;
    auto* v = t.open(member(1));
    ASSERT_NE(v, nullptr);
    // An extra child of the content group shows that a builder removes whatever is there, not just
    // the other screen.
    auto extra = ui::newGroup(v->contentGroup());
    extra->name = "gSomePopup";
    v->noAllianceView();
    EXPECT_EQ(t.hall(), nullptr);
    EXPECT_EQ(t.w.find("gSomePopup"), nullptr);
    EXPECT_NE(t.noAlliance(), nullptr);
    EXPECT_EQ(v->contentGroup()->numChildren(), 1);
    // The hall's operations do nothing while no hall is shown.
    v->refresh();
    v->onCloseListener();
    v->allianceView();
    EXPECT_EQ(t.noAlliance(), nullptr);
    EXPECT_NE(t.hall(), nullptr);
    EXPECT_EQ(v->contentGroup()->numChildren(), 1);
}

}  // namespace

namespace {

// The map is opened first so that there is a scene to go back to; the back button must work the
// same from the hall and from the no-alliance screen.
TEST(AllianceFrame, BothScreensLeaveForTheCityMapTheyCameFrom) {
    for (bool inAlliance : {true, false}) {
        HallWorld t;
        t.map_test::MapWorld::open();
        ASSERT_EQ(t.w.currentScene(), "scene.map.mapView");
        ASSERT_NE(t.open(inAlliance ? member(4) : json{{"base", terms()}}), nullptr);
        ASSERT_EQ(t.w.currentScene(), "scene.map.allianceView");
        ASSERT_TRUE(t.w.tapName("btnBack")) << inAlliance;
        t.w.advance(500);
        EXPECT_EQ(t.w.currentScene(), "scene.map.mapView") << inAlliance;
    }
}

TEST(AllianceFrame, TheHallCarriesTheAllianceChatBar) {
    HallWorld t;
    ASSERT_NE(t.open(member(4)), nullptr);
    // The search starts at the hall node, and the cast gives null for a missing node or one of
    // another type, which the next line catches.
    auto* bar = dynamic_cast<client::ChatBar*>(t.w.find("gChatBar", t.hall()));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->channel, 2);
}

}  // namespace
