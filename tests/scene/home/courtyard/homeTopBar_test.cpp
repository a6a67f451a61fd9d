// The home screen on the screen world: the top bar, the locks of the tutorial, the figures'
// taps and the way to the map.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gGuide.hpp"
#include "harness/caseName.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::HomeView;
using client::HomeViewModel;
using home_test::HomeWorld;

// The top bar shows every amount whole (food, money and soldiers in the short form, which
// only shortens from 100,000,000 on), each ending before the next cell and the last one
// before the screen's edge.
TEST(HomeScreen, TheTopBarShowsWholeAmountsThatEndBeforeTheNextCell) {
    // The amounts set on the player and the exact text each cell has to show for them.
    struct Amounts {
        double food, money, soldier, gold;
        const char *foodText, *moneyText, *soldierText, *goldText;
    };
    // 99999999 is the last amount shown whole. From 100000000 on, the value is divided by that
    // number and cut, not rounded, to three decimals: 123456789 gives 1.234 where rounding would
    // give 1.235, and an exact 100000000 gives 1 with no decimals. Gold keeps all ten digits of
    // 9999999999.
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
        // Listed from left to right as they stand on the bar, because the loop takes the entry
        // after each one as its right-hand neighbour.
        const std::vector<std::pair<const char*, const char*>> cells = {
            {"food", a.foodText}, {"money", a.moneyText}, {"soldier", a.soldierText}, {"gold", a.goldText}};
        for (size_t i = 0; i < cells.size(); ++i) {
            engine::DisplayObject* cell = t.w.find(cells[i].first, res);
            ASSERT_NE(cell, nullptr);
            auto* value = dynamic_cast<engine::Text*>(t.w.find("txtValue", cell));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text(), cells[i].second);
            EXPECT_TRUE(HomeWorld::visible(value));
            // The limit is the left edge of the next cell, or 750, the screen's right edge, for
            // gold.
            const double end = i + 1 < cells.size() ? t.w.find(cells[i + 1].first, res)->contentBounds().xMin : 750;
            // Asks for a gap of 4 before the limit, with 0.01 left for rounding in the bounds.
            EXPECT_LE(value->contentBounds().xMax, end - 3.99) << cells[i].second;
            // Long amounts may be shrunk to fit, but a scale under 0.4 fails even if the text ends
            // in time.
            EXPECT_GE(value->xScale, 0.4) << "still readable: " << cells[i].second;
        }
    }
}

TEST(HomeScreen, AtTutorialStepOneTheCourtyardIsLockedAndTheButlerOpensProduction) {
    HomeWorld t;
    // With step 0 as the last one done, the guide moves to step 1. This has to happen before the
    // screen opens, since the lock is checked right after opening.
    t.w.c().gGuide->setHadDoneGuideID(0);
    ASSERT_EQ(t.w.c().gGuide->guideID, 1);
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.view()->isLocked());
    // A drag of 300 to the left, which would move a free courtyard; the locked one stays at 0.
    t.w.te().drag(600, 1000, 300, 1000, 10, 16);
    EXPECT_EQ(t.view()->courtyardX(), 0);
    // The step's dialogue page first, then its hole over the butler.
    t.w.advance(500);
    ASSERT_TRUE(t.w.tapName("gGuideDialogue"));
    t.w.advance(500);
    EXPECT_EQ(t.w.find("gGuideDialogue"), nullptr);
    ASSERT_TRUE(t.w.tapName("btnFigure", t.view()->figure(HomeViewModel::kButler)));
    t.w.advance(1);
    // The tap does two things: it moves the guide on from step 1 and sends the butler's request,
    // which is answered next.
    EXPECT_NE(t.w.c().gGuide->guideID, 1);
    ASSERT_TRUE(t.w.reply("030200", testing_harness::ScreenWorld::fixture("server/030200.json")));
    EXPECT_EQ(t.w.currentScene(), "scene.home.producingView");
}

// The step is set directly on the guide, with the office level at 2. Opening then both moves the
// courtyard to -300 and stores that position in the scene data, so the two are checked separately.
TEST(HomeScreen, AtTutorialStepThirteenFromOfficeTwoTheCourtyardIsLockedAtMinus300) {
    HomeWorld t;
    t.user().data.officeLV = 2;
    t.w.c().gGuide->guideID = 13;
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.view()->isLocked());
    EXPECT_EQ(t.view()->courtyardX(), -300);
    EXPECT_EQ(t.user().sceneData.homeScrollX, -300);
}

// One tap on one part of a figure: the courtyard position that brings the figure into reach, the
// scene it leads to, and up to two requests to answer on the way. A null command means that there
// is nothing to answer.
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
    // The reply raises the flags that give the figures their bubbles; the beauty's case needs one,
    // as it taps "gChat".
    ASSERT_TRUE(t.open({{"info", home_test::flags({1, 3, 4, 6, 7})}, {"mission", {1}}}));
    engine::Group* g = t.view()->figure(GetParam().figure);
    ASSERT_NE(g, nullptr);
    // Has to come before the tap, since the figures further along the courtyard are tapped at -300
    // or -586.
    t.view()->moveCourtyard(GetParam().courtyardX);
    ASSERT_TRUE(t.w.tapName(GetParam().part, g));
    t.w.advance(1);
    if (GetParam().enterCmd) {
        ASSERT_TRUE(t.w.reply(GetParam().enterCmd,
                              testing_harness::ScreenWorld::fixture(std::string("server/") + GetParam().enterCmd + ".json")));
    }
    // Answered only after the first reply, because the second request follows from it.
    if (GetParam().thenCmd) {
        ASSERT_TRUE(t.w.reply(GetParam().thenCmd,
                              testing_harness::ScreenWorld::fixture(std::string("server/") + GetParam().thenCmd + ".json")));
    }
    // The cases leave out the leading "scene.", so "home.wifeView" is compared as
    // "scene.home.wifeView".
    EXPECT_EQ(t.w.currentScene(), std::string("scene.") + GetParam().scene);
}

// The matchmaker is the one case with two requests: "150100" for the children, then "150200" for
// her own screen. The children's figure needs only the first. The cases also spread the taps over
// figure, plate and bubble.
INSTANTIATE_TEST_SUITE_P(
    Figures, HomeScreenTaps,
    ::testing::Values(TapCase{HomeViewModel::kButler, "btnFigure", "home.producingView", 0, "030200"},
                      TapCase{HomeViewModel::kAdvisor, "gPlate", "home.affairsView", 0, "030300"},
                      TapCase{HomeViewModel::kBeauty, "gChat", "home.wifeView", -300, "060100"},
                      TapCase{HomeViewModel::kMatchmaker, "btnFigure", "home.marriageView", -586, "150100", "150200"},
                      TapCase{HomeViewModel::kChildren, "gPlate", "home.childView", -586, "150100"}),
    [](const auto& i) { return testing_harness::caseName("figure", i.param.figure, i.param.part); });

// The map becomes the current scene without any reply being given, unlike the screens behind the
// figures.
TEST(HomeScreen, TheCloseButtonOpensTheCityMap) {
    HomeWorld t;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.w.tapName("btnClose"));
    t.w.advance(1);
    EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
}

}  // namespace
