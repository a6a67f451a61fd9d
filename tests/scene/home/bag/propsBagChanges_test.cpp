// The item bag on the screen world: a used-up prop, props a use adds to the grid, a failed
// use, the way back, and bags without tables or art.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "scene/home/bag/propsWorld.hpp"

namespace {

using json = nlohmann::json;
using props_test::PropsWorld;
using props_test::kDay;
using props_test::kNow;

// The prop gets an expiry running from now, so the time texts have something to show and their
// absence after the use belongs to the zero count. The item stays listed, and a second press still
// reaches the button but sends no request.
TEST(PropsScreen, AUsedUpPropStaysGreyedWithCountZeroAndRefusesAnotherUse) {
    PropsWorld t;
    client::PropModel& p = t.give(3, 1);
    p.isExpired = 1;
    p.getTime = kNow;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    // The first argument of useReply becomes the used prop's new count, the second is the list of
    // awards.
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(0, json::array({{1, 2, 0, 5}}))));
    EXPECT_EQ(t.view()->list().size(), 1u);
    EXPECT_EQ(t.text("txtPropNum"), "(数量：0)");
    EXPECT_FALSE(t.visible(t.w.find("txtTime")));
    EXPECT_FALSE(t.visible(t.w.find("txtTimeTip")));
    auto* icon = t.w.find("propIcon3");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(t.greyed(icon));
    ASSERT_TRUE(t.pressUse());
    EXPECT_TRUE(t.shows("暂时未拥有此道具！"));
    EXPECT_EQ(t.count("050100"), 1u);
}

// Prop 13 has the lowest sort, 1, and would come first in a sorted list. Gained by a use, it lands
// behind 3 and 4 so that the grid does not shift. Prop 4 is awarded too but is already listed, so
// it must not appear twice.
TEST(PropsScreen, APropNewToTheBagIsAppendedAtTheEndUntilTheTabIsBuiltAgain) {
    PropsWorld t;
    t.give(3, 2).sort = 50;
    t.give(4, 2).sort = 60;
    t.user().prop(13)->sort = 1;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array({{2, 13, 0, 4}, {2, 4, 0, 1}}))));
    std::vector<int64_t> ids;
    for (auto* p : t.view()->list()) ids.push_back(p->propID);
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 4, 13}));
    EXPECT_NE(t.w.find("propIcon13"), nullptr);
    // Built again, the tab sorts.
    t.view()->refreshContent(client::PropsView::kItems);
    ids.clear();
    for (auto* p : t.view()->list()) ids.push_back(p->propID);
    EXPECT_EQ(ids, (std::vector<int64_t>{13, 3, 4}));
}

// A reply with stat 0 is a refusal: the count stays 2 and no award line is drawn.
TEST(PropsScreen, AFailedUseChangesNothing) {
    PropsWorld t;
    t.give(3, 2);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", {{"stat", 0}, {"msg", "道具不存在"}}));
    EXPECT_EQ(t.user().prop(3)->number, 2);
    EXPECT_EQ(t.text("txtPropNum"), "(数量：2)");
    EXPECT_EQ(t.w.find("gAwardLine"), nullptr);
}

TEST(PropsScreen, TheCloseButtonGoesHomeOrToTheMap) {
    for (bool home : {true, false}) {
        PropsWorld t;
        // Leaving home is marked by an absent value rather than false, so the second round clears
        // the field.
        t.user().sceneData.inHome = home ? std::optional<bool>(true) : std::nullopt;
        ASSERT_TRUE(t.open());
        ASSERT_TRUE(t.w.tapName("btnClose"));
        t.w.advance(20);
        if (home) {
            EXPECT_EQ(t.w.sentCmds().back(), "030100");
        } else {
            EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
        }
    }
}

// Without the two tables no prop is singled out for a servant picker, so both ids send an empty
// attach.
TEST(PropsScreen, WithoutTheClientTablesEveryItemTakesTheGenericUse) {
    PropsWorld t;
    t.w.c().clientData->data.erase("needShowServantListProp");
    t.w.c().clientData->data.erase("getServantProp");
    t.give(5, 2);
    t.give(114, 2);
    ASSERT_TRUE(t.open());
    for (int64_t id : {5, 114}) {
        t.view()->showDetail(t.user().prop(id));
        ASSERT_TRUE(t.pressUse());
        EXPECT_EQ(t.w.find("gServantPicker"), nullptr);
        ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array({{1, 2, 0, 5}})))) << id;
        EXPECT_EQ(t.w.sent("050100")["attach"], "");
    }
}

}  // namespace

namespace {

TEST(PropsScreen, UnknownAwardsAndMissingArtDrawPlaceholders) {
    PropsWorld t;
    t.give(3, 4);
    ASSERT_TRUE(t.open());
    // An icon window of awards no table knows.
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(3, json::array({{2, 9999, 0, 1}, {7, 1, 1, 1}, {3, 9999, 10, 5}}))));
    EXPECT_NE(t.w.find("gResultIcons"), nullptr);
    // The first window has to be closed, and given time to go, before the use button is pressed
    // again.
    t.w.te().tapAt(20, 1300);
    t.w.advance(400);
    // A figure window of a servant and a wife the record does not hold.
    ASSERT_TRUE(t.pressUse());
    // Four entries come back but only the first two describe figures; the string and the null are
    // skipped, leaving two cards. The prop's count has gone from 4 to 3 to 2.
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(2, json::array({{3, 9999, 17, 1}, {4, 9999, 1, 5}, "x", nullptr}))));
    auto* window = t.w.find("gResultFigures");
    ASSERT_NE(window, nullptr);
    int cards = 0;
    engine::walk(*window, [&](engine::DisplayObject& o, int) { cards += o.name == "gFigureCard"; });
    EXPECT_EQ(cards, 2);
    EXPECT_EQ(t.user().prop(3)->number, 2);
}

}  // namespace
