// The production screen on the screen world: the restore with prop 72, a collection that
// ends a tutorial step, the way home and rows it cannot read.
#include <gtest/gtest.h>

#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "scene/home/common/productionWorld.hpp"

namespace {

using json = nlohmann::json;
using client::ProducingView;
using client::ProducingViewModel;
using production_test::ProductionWorld;
using production_test::rows;


// ---------------------------------------------------------------- restore

TEST(ProducingRestore, WithoutProp72ItToastsAndSendsNothing) {
    ProductionWorld t;
    t.prop(72, 0);
    // The money row starts with no collections left, so its button is the restore and not the
    // collection.
    ASSERT_TRUE(t.openProducing(rows(t, 0, 1, 1)));
    ASSERT_TRUE(t.tapAction(1));
    EXPECT_TRUE(t.shows("您没有征收令"));
    EXPECT_EQ(t.sentCount("050100"), 0u);
}

TEST(ProducingRestore, SwitchOffAsksFirstThenUsesOne) {
    ProductionWorld t;
    t.prop(72, 4);
    // With the switch at 0 a confirmation frame stands between the tap and the request, and the
    // number is fixed at one. With it at 1 the same kind of tap opens the slider dialog instead.
    t.user().sceneData.oneKeySwitch.oneKeyRestorePruducing = 0;
    ASSERT_TRUE(t.openProducing(rows(t, 1, 1, 0)));
    ASSERT_TRUE(t.tapAction(3));
    ASSERT_NE(t.w.find("itemFrameNew"), nullptr);
    EXPECT_EQ(t.sentCount("050100"), 0u);
    t.w.advance(200);  // the frame's pop-in
    ASSERT_TRUE(t.w.tapText("确定"));
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["propID"], 72);
    EXPECT_EQ(sent["num"], 1);
    EXPECT_EQ(sent["attach"], 1) << "soldiers";
    ASSERT_TRUE(t.w.reply("050100", testing_harness::ScreenWorld::fixture("server/050100_72.json")));
    EXPECT_TRUE(t.shows("恢复成功！"));
    EXPECT_EQ(t.producing()->model().d.producing[2].count, 1);
    EXPECT_EQ(t.action(3), "经营");
    // The stock was 4 and one was used, so subtracting on the client would leave 3. Expecting 4
    // shows that the reply's figure replaces the local one.
    EXPECT_EQ(t.user().prop(72)->number, 4) << "the reply's count";
}

// The field max is the upper bound the dialog should offer: the smaller of the row's cap and the
// props held.
struct RestoreCase {
    std::string name;
    double props;
    int max;
};
class ProducingRestoreDialog : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(ProducingRestoreDialog, OffersUpToTheSmallerOfCapAndPropsAndRestoresTheChosenNumber) {
    ProductionWorld t;
    t.prop(72, GetParam().props);
    t.user().sceneData.oneKeySwitch.oneKeyRestorePruducing = 1;
    // Pins the money cap to 5 so that the cases fall on either side of it: 12 props offer min(5,
    // 12) = 5, and 3 props offer min(5, 3) = 3.
    t.officeField("moneyMaxTimes", 5);
    ASSERT_TRUE(t.openProducing(rows(t, 0, 1, 1)));
    ASSERT_TRUE(t.tapAction(1));
    client::RestorePropDialog* d = t.dialog();
    ASSERT_NE(d, nullptr);
    const int m = GetParam().max;
    EXPECT_EQ(d->max, m);
    EXPECT_EQ(d->n, 1);
    // The slider holds the number as a share of the maximum, so the opening 1 stands at 0.2 when
    // the maximum is 5.
    EXPECT_DOUBLE_EQ(d->slider->value, 1.0 / m);
    EXPECT_EQ(t.w.find("gPanel", d)->xScale, 1) << "shown at once";
    // Eight presses from 1 would reach 9, past either maximum.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(t.w.tapName("btnAdd", d));
    EXPECT_EQ(d->n, m) << "plus stops at the maximum";
    // The knob: n = max(1, ceil(value x M)).
    d->slider->setValue(0.5);
    // The move handler is called by hand once the value is set. Half way gives ceil(2.5) = 3 for a
    // maximum of 5 and ceil(1.5) = 2 for a maximum of 3.
    d->slider->listener({"moved"});
    EXPECT_EQ(d->n, static_cast<int>(std::ceil(0.5 * m)));
    EXPECT_TRUE(t.shows(std::to_string(d->n), d));
    // Copied now because the tap below removes the dialog, and d must not be read after that.
    const int chosen = d->n;
    ASSERT_TRUE(t.w.tapText("使用", d));
    EXPECT_EQ(t.dialog(), nullptr) << "removed before the reply";
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["propID"], 72);
    EXPECT_EQ(sent["num"], chosen);
    EXPECT_EQ(sent["attach"], 2);
    // The first value is the stock left after the use: 12 - 3 = 9 or 3 - 2 = 1.
    ASSERT_TRUE(t.w.reply("050100", {{"info", {GetParam().props - chosen, json::array()}}}));
    EXPECT_EQ(t.producing()->model().d.producing[0].count, chosen);
    EXPECT_EQ(t.title(1), "经营商产：" + std::to_string(chosen) + "/5");
}

INSTANTIATE_TEST_SUITE_P(Caps, ProducingRestoreDialog,
                         ::testing::Values(RestoreCase{"Cap5With12Props", 12, 5}, RestoreCase{"Cap5With3Props", 3, 3}),
                         production_test::byName);

TEST(Producing, ACollectionThatEndsATutorialStepBlocksTouchesUntilTheNextStepMayShow) {
    ProductionWorld t;
    // The tutorial stands at step 2, the money row's.
    t.w.c().gGuide->guideID = 2;
    t.w.c().gGuide->guideIndex = 2;
    ASSERT_TRUE(t.openProducing(rows(t, 3, 3, 3)));
    t.w.advance(500);
    t.producing()->collect(1);
    // The collection's reply puts the blocker up at once, before the step's own request 010103 is
    // answered. That answer then moves guideID from 2 to 3.
    ASSERT_TRUE(t.w.reply("030201", {{"info", {2, t.now(), 0}}}));
    EXPECT_NE(t.w.find("guideBlocker"), nullptr);
    ASSERT_TRUE(t.w.reply("010103"));
    EXPECT_EQ(t.w.c().gGuide->guideID, 3);
    // The blocker outlives the step change: it still stands after 1400 ms and is gone by 1600 ms.
    t.w.advance(1400);
    EXPECT_NE(t.w.find("guideBlocker"), nullptr);
    t.w.advance(200);
    EXPECT_EQ(t.w.find("guideBlocker"), nullptr);
}

TEST(Producing, AOneKeyReplyLeavesTheTutorialAlone) {
    ProductionWorld t;
    t.user().data.officeLV = 10;
    t.w.c().gGuide->guideID = 2;
    t.w.c().gGuide->guideIndex = 2;
    ASSERT_TRUE(t.openProducing(rows(t, 3, 3, 3)));
    t.producing()->oneKey();
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("030202", {{"info", json::array({{2, {0, 0, 0}, 3000, 0, t.now()}})}}));
    EXPECT_EQ(t.w.c().gGuide->guideID, 2);
    EXPECT_EQ(t.w.find("guideBlocker"), nullptr);
    EXPECT_EQ(t.sentCount("010103"), 0u);
}

TEST(Producing, TheCloseButtonGoesHome) {
    ProductionWorld t;
    ASSERT_TRUE(t.openProducing(rows(t, 3, 3, 3)));
    ASSERT_TRUE(t.w.tapName("btnClose"));
    t.w.advance(1);
    // The opening request is also in this list, so only the last command is compared.
    EXPECT_EQ(t.w.sentCmds().back(), "030100");
}

// ---------------------------------------------------------------- bad input

TEST(ProducingBadInput, ShortOrMissingRowsReadZeroAndNothingBreaks) {
    ProductionWorld t;
    t.user().data.officeLV = 10;
    // Row one has a count but no time, row two is not an array and row three is absent. What is
    // missing reads as zero.
    ASSERT_TRUE(t.openProducing(json::array({{2}, "x"})));
    ProducingViewModel& m = t.producing()->model();
    EXPECT_EQ(m.d.producing[0].count, 2);
    EXPECT_EQ(m.d.producing[0].lastTime, 0);
    EXPECT_EQ(m.d.producing[1].count, 0);
    EXPECT_EQ(m.d.producing[2].count, 0);
    EXPECT_EQ(t.action(2), "恢复");
    t.w.advance(3000);
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    // The reply mixes a string, a row of type 7, which is outside the 1 to 3 the screen's rows
    // use, and a row that ends after its type. The screen must simply survive them.
    ASSERT_TRUE(t.w.reply("030202", {{"info", json::array({"bad", {7, {1}, 5, 0, 0}, {3}})}}));
    t.w.advance(3000);
    EXPECT_EQ(t.w.currentScene(), ProducingView::kModule);
}

}  // namespace
