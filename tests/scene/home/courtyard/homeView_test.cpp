// The home screen on the screen world: its enter request, the courtyard's figures with
// their bubbles and hide rules, the arrows and the kept position, and the notices that lock
// or move the courtyard.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "harness/caseName.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::HomeView;
using client::HomeViewModel;
using home_test::HomeWorld;
using home_test::bubble;

TEST(HomeScreen, OpensAfterItsEnterReplyWithTheMusicAndHomeAsTheWayBack) {
    HomeWorld t;
    // Cleared first, so that the value true found later can only come from opening the screen.
    t.user().sceneData.inHome = std::nullopt;
    t.w.open(HomeView::kName);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"030100"});
    // The request has gone out but no scene may show until its reply is in, because the screen is
    // built from that reply.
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
    // At office level 1 the beauty is hidden, so level 2 is needed for her bubble to be visible.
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
        // The text is searched inside this figure's own bubble, so a line shown over the wrong
        // figure would fail.
        EXPECT_TRUE(t.shows(c.text, b)) << c.figure;
        EXPECT_TRUE(HomeWorld::visible(b)) << c.figure;
    }
    // A figure whose flag is unset has no bubble object at all, not a hidden one.
    EXPECT_EQ(bubble(v, HomeViewModel::kAdvisor), nullptr);
    EXPECT_EQ(t.user().sceneData.isGetSalary, 1);
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({1, 2}));
}

// One hide rule with the three record values it can depend on. When children is true the record's
// own list is left as it is, so childrenWithChildren relies on the test world starting with at
// least one child.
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
    // The flags of all five speaking figures are set, so every figure has a bubble and only the
    // hide rules decide what is visible.
    ASSERT_TRUE(t.open({{"info", home_test::flags({1, 3, 4, 6, 7})}, {"mission", {1}}}));
    engine::Group* g = t.view()->figure(c.figure);
    // A hidden figure is still built, so the group must exist in both outcomes.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(HomeWorld::visible(g), c.shown);
    // Plate, bubble and picture must agree with the figure; otherwise a name or a bubble could
    // float over an empty spot.
    for (const char* part : {"gPlate", "gChat", "imgFigure"}) {
        engine::DisplayObject* p = t.w.find(part, g);
        ASSERT_NE(p, nullptr) << part;
        EXPECT_EQ(HomeWorld::visible(p), c.shown) << part;
    }
}

// The beauty turns visible between office levels 1 and 2, the matchmaker follows isHadAdultChild,
// and the children follow whether the child list is empty. Butler and advisor are tried with every
// one of these values at its lowest and must still show.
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
    // One call has to place the courtyard, store the position for the next opening and update both
    // arrows.
    t.view()->moveCourtyard(GetParam().x);
    EXPECT_EQ(t.view()->courtyardX(), GetParam().x);
    EXPECT_EQ(t.user().sceneData.homeScrollX, GetParam().x);
    EXPECT_EQ(t.w.find("imgArrowLeft")->isVisible, GetParam().left);
    EXPECT_EQ(t.w.find("imgArrowRight")->isVisible, GetParam().right);
}

// The values sit on the edges. The left arrow appears as soon as x leaves 0. The right arrow is
// there at -446 and gone at -447, which is 139 short of the furthest position tried, -586.
INSTANTIATE_TEST_SUITE_P(Positions, HomeScreenArrows,
                         ::testing::Values(ArrowCase{0, false, true}, ArrowCase{-1, true, true},
                                           ArrowCase{-446, true, true}, ArrowCase{-447, true, false},
                                           ArrowCase{-586, true, false}),
                         [](const auto& i) { return testing_harness::caseName("x", i.param.x); });

TEST(HomeScreen, ADragMovesTheCourtyardAndTheNextOpeningReopensThere) {
    HomeWorld t;
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.view()->courtyardX(), 0);
    // The pointer goes 200 to the left, from 600 to 400. The world is then advanced before x is
    // read, and only a lower bound on the distance is checked.
    t.w.te().drag(600, 1000, 400, 1000, 10, 16);
    t.w.advance(2000);
    const double x = t.view()->courtyardX();
    EXPECT_LT(x, -100);
    EXPECT_EQ(t.user().sceneData.homeScrollX, x);
    // This opens the screen a second time, so the position has to come from the scene data and not
    // from the first view.
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.view()->courtyardX(), x);
}

TEST(HomeScreen, ACourtyardStoredPastItsEndReopensAtTheEnd) {
    HomeWorld t;
    // -2000 lies beyond the content. The position is clamped so that the content's right edge
    // meets the edge of the 750 wide screen.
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
    // Starting at -100, away from the default 0, separates a notice that does nothing from one
    // that resets the position.
    t.view()->moveCourtyard(-100);
    t.view()->createHint(GetParam().notice);
    EXPECT_EQ(t.view()->courtyardX(), GetParam().x);
    // The stored position must follow a move made by a notice just as it follows a drag.
    EXPECT_EQ(t.user().sceneData.homeScrollX, GetParam().x);
    EXPECT_EQ(t.view()->isLocked(), GetParam().locked);
}

// Notice 2 goes to -360 and notice 3 to -560, both locking. Their neighbours 1 and 4 leave the
// courtyard at -100 and unlocked.
INSTANTIATE_TEST_SUITE_P(Notices, HomeScreenHint,
                         ::testing::Values(HintCase{2, -360, true}, HintCase{3, -560, true}, HintCase{1, -100, false},
                                           HintCase{4, -100, false}),
                         [](const auto& i) { return testing_harness::caseName("notice", i.param.notice); });

}  // namespace
