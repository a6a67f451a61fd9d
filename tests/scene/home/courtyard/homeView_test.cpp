// The home screen on the screen world: its enter request, the courtyard's figures with
// their bubbles and hide rules, the arrows and the kept position, the locks of the
// tutorial and the unlock notices, the notice panel once a run and the wife stories.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "harness/caseName.hpp"
#include "scene/holeTaps.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::HomeView;
using client::HomeViewModel;
using home_test::HomeWorld;

engine::DisplayObject* bubble(HomeView* v, int n) {
    engine::Group* g = v ? v->figure(n) : nullptr;
    if (!g) return nullptr;
    for (int i = 1; i <= g->numChildren(); ++i)
        if (g->child(i)->name == "gChat") return g->child(i);
    return nullptr;
}

TEST(HomeScreen, OpensAfterItsEnterReplyWithTheMusicAndHomeAsTheWayBack) {
    HomeWorld t;
    t.user().sceneData.inHome = std::nullopt;
    t.w.open(HomeView::kName);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"030100"});
    EXPECT_EQ(t.w.currentScene(), "");
    ASSERT_TRUE(t.w.reply("030100", home_test::enterReply()));
    EXPECT_EQ(t.w.currentScene(), HomeView::kModule);
    ASSERT_NE(t.view(), nullptr);
    EXPECT_EQ(t.user().sceneData.inHome, std::optional<bool>(true));
    EXPECT_EQ(t.w.c().gMusic->currentBGM(), "home");
    for (const char* part : {"gTop", "gBottom", "gBack", "btnClose", "svCourtyard", "imgHomeBg"})
        EXPECT_NE(t.w.find(part), nullptr) << part;
}

TEST(HomeScreen, TheCannedReplyShowsFourBubblesAndNoneOnTheAdvisor) {
    HomeWorld t;
    t.user().data.officeLV = 2;
    ASSERT_TRUE(t.open());
    HomeView* v = t.view();
    struct Case {
        int figure;
        const char* text;
    };
    for (const Case& c : {Case{HomeViewModel::kButler, "大人尚有资产可打理"}, Case{HomeViewModel::kBeauty, "相公，还不来看我？"},
                          Case{HomeViewModel::kChildren, "爹爹~~"}, Case{HomeViewModel::kMatchmaker, "老爷，有新消息啦~ "}}) {
        engine::DisplayObject* b = bubble(v, c.figure);
        ASSERT_NE(b, nullptr) << c.figure;
        EXPECT_TRUE(t.shows(c.text, b)) << c.figure;
        EXPECT_TRUE(HomeWorld::visible(b)) << c.figure;
    }
    EXPECT_EQ(bubble(v, HomeViewModel::kAdvisor), nullptr);
    EXPECT_EQ(t.user().sceneData.isGetSalary, 1);
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({1, 2}));
}

struct HideCase {
    const char* name;
    int64_t officeLV;
    json adult;
    bool children;
    int figure;
    bool shown;
};
class HomeScreenHides : public ::testing::TestWithParam<HideCase> {};

TEST_P(HomeScreenHides, TheWholeFigureWithPlateAndBubbleFollowsTheRecord) {
    const HideCase& c = GetParam();
    HomeWorld t;
    t.user().data.officeLV = c.officeLV;
    t.user().data.isHadAdultChild = c.adult;
    if (!c.children) t.user().data.childs.clear();
    ASSERT_TRUE(t.open({{"info", home_test::flags({1, 3, 4, 6, 7})}, {"mission", {1}}}));
    engine::Group* g = t.view()->figure(c.figure);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(HomeWorld::visible(g), c.shown);
    for (const char* part : {"gPlate", "gChat", "imgFigure"}) {
        engine::DisplayObject* p = t.w.find(part, g);
        ASSERT_NE(p, nullptr) << part;
        EXPECT_EQ(HomeWorld::visible(p), c.shown) << part;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HomeScreenHides,
    ::testing::Values(HideCase{"beautyAtOffice1", 1, 1, true, HomeViewModel::kBeauty, false},
                      HideCase{"beautyAtOffice2", 2, 1, true, HomeViewModel::kBeauty, true},
                      HideCase{"matchmakerWithoutAdult", 2, 0, true, HomeViewModel::kMatchmaker, false},
                      HideCase{"matchmakerWithAdult", 2, 1, true, HomeViewModel::kMatchmaker, true},
                      HideCase{"childrenWithoutChild", 2, 0, false, HomeViewModel::kChildren, false},
                      HideCase{"childrenWithChildren", 2, 0, true, HomeViewModel::kChildren, true},
                      HideCase{"butlerAlways", 1, 0, false, HomeViewModel::kButler, true},
                      HideCase{"advisorAlways", 1, 0, false, HomeViewModel::kAdvisor, true}),
    [](const auto& i) { return std::string(i.param.name); });

struct ArrowCase {
    double x;
    bool left, right;
};
class HomeScreenArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(HomeScreenArrows, ShowOnlyWhereTheCourtyardGoesOnAndStoreThePosition) {
    HomeWorld t;
    ASSERT_TRUE(t.open());
    t.view()->moveCourtyard(GetParam().x);
    EXPECT_EQ(t.view()->courtyardX(), GetParam().x);
    EXPECT_EQ(t.user().sceneData.homeScrollX, GetParam().x);
    EXPECT_EQ(t.w.find("imgArrowLeft")->isVisible, GetParam().left);
    EXPECT_EQ(t.w.find("imgArrowRight")->isVisible, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Positions, HomeScreenArrows,
                         ::testing::Values(ArrowCase{0, false, true}, ArrowCase{-1, true, true},
                                           ArrowCase{-446, true, true}, ArrowCase{-447, true, false},
                                           ArrowCase{-586, true, false}),
                         [](const auto& i) { return testing_harness::caseName("x", i.param.x); });

TEST(HomeScreen, ADragMovesTheCourtyardAndTheNextOpeningReopensThere) {
    HomeWorld t;
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.view()->courtyardX(), 0);
    t.w.te().drag(600, 1000, 400, 1000, 10, 16);
    t.w.advance(2000);
    const double x = t.view()->courtyardX();
    EXPECT_LT(x, -100);
    EXPECT_EQ(t.user().sceneData.homeScrollX, x);
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.view()->courtyardX(), x);
}

TEST(HomeScreen, ACourtyardStoredPastItsEndReopensAtTheEnd) {
    HomeWorld t;
    t.user().sceneData.homeScrollX = -2000;
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.view()->courtyardX(), 750 - HomeView::kContentWidth);
}

struct HintCase {
    int64_t notice;
    double x;
    bool locked;
};
class HomeScreenHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(HomeScreenHint, NoticesTwoAndThreeLockAndMoveTheCourtyardOthersDoNothing) {
    HomeWorld t;
    ASSERT_TRUE(t.open());
    t.view()->moveCourtyard(-100);
    t.view()->createHint(GetParam().notice);
    EXPECT_EQ(t.view()->courtyardX(), GetParam().x);
    EXPECT_EQ(t.user().sceneData.homeScrollX, GetParam().x);
    EXPECT_EQ(t.view()->isLocked(), GetParam().locked);
}

INSTANTIATE_TEST_SUITE_P(Notices, HomeScreenHint,
                         ::testing::Values(HintCase{2, -360, true}, HintCase{3, -560, true}, HintCase{1, -100, false},
                                           HintCase{4, -100, false}),
                         [](const auto& i) { return testing_harness::caseName("notice", i.param.notice); });

// A notice on home holds every tap outside its hole, and a tap anywhere inside it reaches
// the figure it highlights: the notice closes and the figure's screen is asked for.
class HomeNoticeHole : public ::testing::TestWithParam<std::pair<int64_t, hole_test::HolePoint>> {};

TEST_P(HomeNoticeHole, ATapInsideReachesTheFigureAndOneOutsideIsHeld) {
    const auto& [notice, point] = GetParam();
    HomeWorld t;
    t.user().data.isHadAdultChild = 1;
    ASSERT_FALSE(t.user().data.childs.empty());
    t.w.c().gHint->tIsFinish.erase(notice);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.w.reply(client::GHint::kShowCmd));
    ASSERT_TRUE(t.shows(std::string("解锁新功能：") + (notice == 2 ? "子嗣系统" : "联姻系统")));
    const size_t sent = t.w.sentCmds().size();
    const engine::Point p = hole_test::at(t.w.c().gHint->notice(notice)->canTouchArea, point);
    t.w.te().tapAt(p.x, p.y);
    t.w.advance(client::GFunc::kTapDelayMs + 5);
    EXPECT_EQ(t.w.c().gHint->group->numChildren() == 0, point.inside) << p.x << ", " << p.y;
    EXPECT_EQ(t.w.sentCmds().size() > sent, point.inside) << "the figure's screen asks for its data";
}

INSTANTIATE_TEST_SUITE_P(Notices, HomeNoticeHole, ::testing::ValuesIn(hole_test::casesOf({2, 3})),
                         [](const auto& i) { return hole_test::caseName(i.param); });

// What the client reported as shown and the server took is not asked for again: neither
// on the next opening in this run nor after a new login whose reply lists it.
TEST(HomeScreen, ANoticeTheServerTookIsNotShownOrReportedAgain) {
    HomeWorld t;
    t.user().data.isHadAdultChild = 1;
    json login = testing_harness::ScreenWorld::fixture("login_reply.json");
    login["lock"][2] = json::array({1, 2, 4, 5});
    t.w.c().roleData->roleDataMapping(login);
    ASSERT_FALSE(t.w.c().gHint->tIsFinish.count(3));
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.w.sent(client::GHint::kShowCmd)["sceneID"], 3);
    ASSERT_TRUE(t.w.reply(client::GHint::kShowCmd));
    EXPECT_EQ(t.user().data.tLockScene, json::array({1, 2, 4, 5, 3}));
    // Through the figure to its screen, and back home.
    ASSERT_TRUE(t.w.tapName("btnFigure", t.view()->figure(HomeViewModel::kMatchmaker)));
    EXPECT_EQ(t.w.c().gHint->group->numChildren(), 0);
    // The marriage hall's requests answered with their canned replies.
    for (int i = 0; i < 3 && t.w.currentScene() != "scene.home.marriageView"; ++i) {
        const std::string cmd = t.w.sentCmds().back();
        ASSERT_TRUE(t.w.reply(cmd, testing_harness::ScreenWorld::fixture("server/" + cmd + ".json")));
    }
    EXPECT_EQ(t.w.currentScene(), "scene.home.marriageView");
    t.w.http().clearRecords();
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.w.sent(client::GHint::kShowCmd).is_null());
    EXPECT_FALSE(t.shows("解锁新功能：联姻系统"));
    // The next start: the server's login reply now lists the notice.
    login["lock"][2] = t.user().data.tLockScene;
    t.w.c().roleData->roleDataMapping(login);
    t.w.c().gHint->clear();
    t.w.http().clearRecords();
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.w.sent(client::GHint::kShowCmd).is_null());
    EXPECT_FALSE(t.shows("解锁新功能：联姻系统"));
    EXPECT_FALSE(t.view()->isLocked());
}

// The top bar shows every amount whole (food, money and soldiers in the short form, which
// only shortens from 100,000,000 on), each ending before the next cell and the last one
// before the screen's edge.
TEST(HomeScreen, TheTopBarShowsWholeAmountsThatEndBeforeTheNextCell) {
    struct Amounts {
        double food, money, soldier, gold;
        const char *foodText, *moneyText, *soldierText, *goldText;
    };
    for (const Amounts& a : {Amounts{2100000, 3400000, 1208000, 5800, "2100000", "3400000", "1208000", "5800"},
                             Amounts{99999999, 99999999, 99999999, 9999999999, "99999999", "99999999", "99999999",
                                     "9999999999"},
                             Amounts{123456789, 9999999999999, 100000000, 12, "1.234亿", "99999.999亿", "1亿", "12"}}) {
        HomeWorld t;
        t.user().data.food = a.food;
        t.user().data.money = a.money;
        t.user().data.soldier = a.soldier;
        t.user().data.gold = a.gold;
        ASSERT_TRUE(t.open());
        engine::DisplayObject* res = t.w.find("gResource", t.w.find("gTop"));
        ASSERT_NE(res, nullptr);
        const std::vector<std::pair<const char*, const char*>> cells = {
            {"food", a.foodText}, {"money", a.moneyText}, {"soldier", a.soldierText}, {"gold", a.goldText}};
        for (size_t i = 0; i < cells.size(); ++i) {
            engine::DisplayObject* cell = t.w.find(cells[i].first, res);
            ASSERT_NE(cell, nullptr);
            auto* value = dynamic_cast<engine::Text*>(t.w.find("txtValue", cell));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text(), cells[i].second);
            EXPECT_TRUE(HomeWorld::visible(value));
            const double end = i + 1 < cells.size() ? t.w.find(cells[i + 1].first, res)->contentBounds().xMin : 750;
            EXPECT_LE(value->contentBounds().xMax, end - 3.99) << cells[i].second;
            EXPECT_GE(value->xScale, 0.4) << "still readable: " << cells[i].second;
        }
    }
}

TEST(HomeScreen, AtTutorialStepOneTheCourtyardIsLockedAndTheButlerOpensProduction) {
    HomeWorld t;
    t.w.c().gGuide->setHadDoneGuideID(0);
    ASSERT_EQ(t.w.c().gGuide->guideID, 1);
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.view()->isLocked());
    t.w.te().drag(600, 1000, 300, 1000, 10, 16);
    EXPECT_EQ(t.view()->courtyardX(), 0);
    // The step's dialogue page first, then its hole over the butler.
    t.w.advance(500);
    ASSERT_TRUE(t.w.tapName("gGuideDialogue"));
    t.w.advance(500);
    EXPECT_EQ(t.w.find("gGuideDialogue"), nullptr);
    ASSERT_TRUE(t.w.tapName("btnFigure", t.view()->figure(HomeViewModel::kButler)));
    t.w.advance(1);
    EXPECT_NE(t.w.c().gGuide->guideID, 1);
    ASSERT_TRUE(t.w.reply("030200", testing_harness::ScreenWorld::fixture("server/030200.json")));
    EXPECT_EQ(t.w.currentScene(), "scene.home.producingView");
}

TEST(HomeScreen, AtTutorialStepThirteenFromOfficeTwoTheCourtyardIsLockedAtMinus300) {
    HomeWorld t;
    t.user().data.officeLV = 2;
    t.w.c().gGuide->guideID = 13;
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.view()->isLocked());
    EXPECT_EQ(t.view()->courtyardX(), -300);
    EXPECT_EQ(t.user().sceneData.homeScrollX, -300);
}

struct TapCase {
    int figure;
    const char* part;
    const char* scene;
    double courtyardX;
    const char* enterCmd = nullptr;  // the screen's enter request, answered from its canned reply
    const char* thenCmd = nullptr;   // a second one after it, answered the same way
};
class HomeScreenTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(HomeScreenTaps, FigurePlateAndBubbleOpenTheFiguresScreen) {
    HomeWorld t;
    t.user().data.officeLV = 2;
    t.user().data.isHadAdultChild = 1;
    ASSERT_TRUE(t.open({{"info", home_test::flags({1, 3, 4, 6, 7})}, {"mission", {1}}}));
    engine::Group* g = t.view()->figure(GetParam().figure);
    ASSERT_NE(g, nullptr);
    t.view()->moveCourtyard(GetParam().courtyardX);
    ASSERT_TRUE(t.w.tapName(GetParam().part, g));
    t.w.advance(1);
    if (GetParam().enterCmd) {
        ASSERT_TRUE(t.w.reply(GetParam().enterCmd,
                              testing_harness::ScreenWorld::fixture(std::string("server/") + GetParam().enterCmd + ".json")));
    }
    if (GetParam().thenCmd) {
        ASSERT_TRUE(t.w.reply(GetParam().thenCmd,
                              testing_harness::ScreenWorld::fixture(std::string("server/") + GetParam().thenCmd + ".json")));
    }
    EXPECT_EQ(t.w.currentScene(), std::string("scene.") + GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, HomeScreenTaps,
    ::testing::Values(TapCase{HomeViewModel::kButler, "btnFigure", "home.producingView", 0, "030200"},
                      TapCase{HomeViewModel::kAdvisor, "gPlate", "home.affairsView", 0, "030300"},
                      TapCase{HomeViewModel::kBeauty, "gChat", "home.wifeView", -300, "060100"},
                      TapCase{HomeViewModel::kMatchmaker, "btnFigure", "home.marriageView", -586, "150100", "150200"},
                      TapCase{HomeViewModel::kChildren, "gPlate", "home.childView", -586, "150100"}),
    [](const auto& i) { return testing_harness::caseName("figure", i.param.figure, i.param.part); });

TEST(HomeScreen, TheCloseButtonOpensTheCityMap) {
    HomeWorld t;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.w.tapName("btnClose"));
    t.w.advance(1);
    EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
}

TEST(HomeScreen, TheNoticePanelShowsOnceARunWithItsFirstRowOpen) {
    HomeWorld t;
    t.w.c().runtimeData->data.hadHomeNotice = false;
    t.user().sceneData.gameNotice = json::array({{"更新", "新版本", "正文一"}, {"活动", "冲榜", "正文二"}});
    ASSERT_FALSE(t.w.c().runtimeData->data.hadHomeNotice);
    ASSERT_TRUE(t.open());
    engine::DisplayObject* panel = t.w.find("gNotice");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(t.w.c().runtimeData->data.hadHomeNotice);
    EXPECT_TRUE(t.shows("更新", panel));
    EXPECT_TRUE(t.shows("冲榜", panel));
    EXPECT_TRUE(t.shows("正文一", panel));
    EXPECT_FALSE(t.shows("正文二", panel));

    // A tap on the second header opens it; a tap on the open one closes every row.
    t.w.advance(200);
    ASSERT_TRUE(t.w.tapName("gNoticeRow2", panel));
    EXPECT_FALSE(t.shows("正文一", panel));
    EXPECT_TRUE(t.shows("正文二", panel));
    ASSERT_TRUE(t.w.tapName("gNoticeRow2", panel));
    EXPECT_FALSE(t.shows("正文一", panel));
    EXPECT_FALSE(t.shows("正文二", panel));

    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.w.find("gNotice"), nullptr);
}

TEST(HomeScreen, AnEmptyNoticeListShowsNoPanelAndLeavesTheFlagFalse) {
    HomeWorld t;
    t.w.c().runtimeData->data.hadHomeNotice = false;
    t.user().sceneData.gameNotice = json::array();
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.w.find("gNotice"), nullptr);
    EXPECT_FALSE(t.w.c().runtimeData->data.hadHomeNotice);
}

TEST(HomeScreen, NoticeRowsWithMissingFieldsShowEmptyTexts) {
    HomeWorld t;
    t.w.c().runtimeData->data.hadHomeNotice = false;
    t.user().sceneData.gameNotice = json::array({json::array(), {"只有头"}, "x"});
    ASSERT_TRUE(t.open());
    engine::DisplayObject* panel = t.w.find("gNotice");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(t.shows("只有头", panel));
    EXPECT_NE(t.w.find("txtBody", panel), nullptr);
}

TEST(HomeScreen, ClosingTheNoticesRunsTheUnlockCheckWhichMovesTheCourtyard) {
    HomeWorld t;
    t.w.c().runtimeData->data.hadHomeNotice = false;
    t.user().sceneData.gameNotice = json::array({{"更新", "新版本", "正文"}});
    t.user().data.isHadAdultChild = 1;
    t.w.c().gHint->tIsFinish.erase(3);
    ASSERT_TRUE(t.open());
    EXPECT_FALSE(t.view()->isLocked());
    EXPECT_TRUE(t.w.sent("010105").is_null());
    t.w.advance(200);
    ASSERT_TRUE(t.w.tapName("btnNoticeClose"));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("gNotice"), nullptr);
    EXPECT_TRUE(t.view()->isLocked());
    EXPECT_EQ(t.view()->courtyardX(), HomeView::kMarriageHintX);
    EXPECT_EQ(t.w.sent("010105")["sceneID"], 3);
}

TEST(HomeScreen, ASecondOpeningRunsTheChecksAtOnce) {
    HomeWorld t;
    t.user().sceneData.gameNotice = json::array({{"更新", "新版本", "正文"}});
    t.w.c().gHint->tIsFinish.erase(2);
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.w.find("gNotice"), nullptr);
    EXPECT_TRUE(t.view()->isLocked());
    EXPECT_EQ(t.view()->courtyardX(), HomeView::kChildrenHintX);
    EXPECT_EQ(t.user().sceneData.homeScrollX, HomeView::kChildrenHintX);
    EXPECT_EQ(t.w.sent("010105")["sceneID"], 2);
}

// ---------------------------------------------------------------- wife stories

struct StoryWorld : HomeWorld {
    StoryWorld() {
        for (int64_t id : {20, 21, 22, 23, 5})
            if (auto* wife = user().wife(id)) wife->isLock = 1;
    }
    engine::DisplayObject* story() { return w.find("gWifeStory"); }
    std::string line() {
        auto* t = dynamic_cast<engine::Text*>(w.find("txtStoryLine", story()));
        return t ? t->text() : "";
    }
    // Taps the story after its line has faded in.
    void next() {
        w.advance(client::HomeView::kLineFadeMs);
        ASSERT_TRUE(w.tapName("maskStory", story()));
    }
    // Taps through the card once it listens.
    void dismissCard() {
        w.advance(200);
        ASSERT_TRUE(w.tapName("gMarry"));
    }
};

TEST(HomeScreenStories, TwoWivesPlayBackToBackEachEndingWithHerCard) {
    StoryWorld t;
    const auto stories = client::wifeStory::load(t.w.c());
    ASSERT_EQ(stories.at(20).lines.size(), 10u);
    ASSERT_EQ(stories.at(21).lines.size(), 5u);
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", {20, 21}}}));
    ASSERT_NE(t.story(), nullptr);
    EXPECT_EQ(t.user().wife(20)->isLock, 0);
    for (int64_t wife : {20, 21}) {
        const auto& lines = stories.at(wife).lines;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(t.line(), lines[i].text) << wife << " line " << i;
            t.next();
        }
        EXPECT_NE(t.w.find("maskStoryBlack", t.story()), nullptr) << wife;
        ASSERT_NE(t.w.find("gMarry"), nullptr) << wife;
        t.dismissCard();
        EXPECT_EQ(t.w.find("maskStoryBlack", t.story()), nullptr);
    }
    EXPECT_EQ(t.story(), nullptr);
    EXPECT_EQ(t.user().wife(21)->isLock, 0);
}

TEST(HomeScreenStories, TapsDuringALinesFadeInAreIgnored) {
    StoryWorld t;
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", {21}}}));
    const std::string first = t.line();
    t.w.advance(100);
    ASSERT_TRUE(t.w.tapName("maskStory", t.story()));
    EXPECT_EQ(t.line(), first);
    t.next();
    const std::string second = t.line();
    EXPECT_NE(second, first);
    t.w.advance(200);  // 200 + the tap's 15 ms: still fading
    ASSERT_TRUE(t.w.tapName("maskStory", t.story()));
    EXPECT_EQ(t.line(), second);
}

TEST(HomeScreenStories, AWifeWithoutAStoryGetsOnlyHerCard) {
    StoryWorld t;
    ASSERT_NE(t.user().wife(5), nullptr);
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", {5}}}));
    EXPECT_EQ(t.user().wife(5)->isLock, 0);
    ASSERT_NE(t.story(), nullptr);
    EXPECT_EQ(t.line(), "");
    ASSERT_NE(t.w.find("gMarry"), nullptr);
    t.dismissCard();
    EXPECT_EQ(t.story(), nullptr);
}

TEST(HomeScreenStories, AnEmptyWifeListPlaysNoStory) {
    StoryWorld t;
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", json::array()}}));
    EXPECT_EQ(t.story(), nullptr);
}

TEST(HomeScreenStories, ThePlayersOwnLinesShowHisFigureAndOthersTheirPicture) {
    StoryWorld t;
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", {21}}}));
    // Line 1 is narration; line 2 the wife's; line 3 the player's.
    EXPECT_EQ(t.w.find("imgSpeaker", t.story()), nullptr);
    EXPECT_EQ(t.w.find("txtRoleName", t.story()), nullptr);
    t.next();
    auto* wife = t.w.find("imgSpeaker", t.story());
    ASSERT_NE(wife, nullptr);
    EXPECT_DOUBLE_EQ(wife->xScale, 0.7);
    t.next();
    EXPECT_TRUE(t.shows("我", t.story()));
    ASSERT_NE(t.w.find("imgSpeaker", t.story()), nullptr);
    EXPECT_DOUBLE_EQ(t.w.find("imgSpeaker", t.story())->xScale, 1.5);
}

TEST(HomeScreenBadInput, AShortOrEmptyReplyOpensTheScreenWithoutBubblesOrBanner) {
    for (const json& reply : {json::object(), json{{"info", {1}}, {"wives", {999}}}, json{{"info", "x"}, {"mission", 2}}}) {
        HomeWorld t;
        ASSERT_TRUE(t.open(reply));
        ASSERT_NE(t.view(), nullptr) << reply.dump();
        for (int f : {HomeViewModel::kAdvisor, HomeViewModel::kBeauty, HomeViewModel::kMatchmaker, HomeViewModel::kChildren})
            EXPECT_EQ(bubble(t.view(), f), nullptr) << reply.dump();
        EXPECT_EQ(t.w.find("gWifeStory"), nullptr);
    }
}

}  // namespace
