// The home screen's notices on the screen world: a notice's hole, a notice the server took,
// and the notice panel once a run with the unlock check after it.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gHint.hpp"
#include "harness/caseName.hpp"
#include "scene/holeTaps.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::HomeView;
using client::HomeViewModel;
using home_test::HomeWorld;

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

}  // namespace
