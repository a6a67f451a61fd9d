// The production screen's one-key collection on the screen world: its flights and banners
// and the one-key control's gates.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "scene/home/common/productionWorld.hpp"

namespace {

using json = nlohmann::json;
using client::ProducingView;
using client::ProducingViewModel;
using production_test::ProductionWorld;
using production_test::rows;


// ---------------------------------------------------------------- one-key collection

TEST(ProducingOneKey, LuckyFlagsCountTheirMultipleInTheMoneyFlights) {
    ProductionWorld t;
    // The three numbers are the collections left for money, food and soldiers. That is also the
    // order of the model's rows, flights and gains.
    ASSERT_TRUE(t.openProducing(rows(t, 5, 4, 2)));
    ProducingViewModel& m = t.producing()->model();
    const double now = t.now();
    // Each entry holds the kind, one lucky flag per collection, the gain, the collections left and
    // the time. Kinds 2, 3 and 1 land on indexes 0, 1 and 2. Kind 9 belongs to none of them and
    // must not disturb the figures below.
    const auto k = m.applyOneKey(json::array({{2, {1, 0, 1, 0, 0}, 14000, 0, now},
                                              {3, {0, 0, 0, 0}, 8000, 0, now},
                                              {1, {0}, 3000, 1, now},
                                              {9, {0}, 100, 0, now}}));
    // Five money collections were used and two of them were lucky. A lucky one counts double, so 2
    // x 2 + 3 = 7 flights.
    EXPECT_EQ(k.flights[0], 7);
    EXPECT_EQ(k.flights[1], 4);
    // Two soldier collections before and one left make a single flight, and the count checked
    // below stays at 1.
    EXPECT_EQ(k.flights[2], 1);
    EXPECT_EQ(k.lucky, 2);
    EXPECT_EQ(k.gains[0], 14000);
    EXPECT_EQ(m.d.producing[0].count, 0);
    EXPECT_EQ(m.d.producing[2].count, 1);
}

TEST(ProducingOneKey, TheReplyFliesEachRowAndShowsTheLuckyBannersTwoSecondsApart) {
    ProductionWorld t;
    // Office level 10 unlocks the one-key button. At level 9 only the locked text is shown.
    t.user().data.officeLV = 10;
    // Starting from known amounts makes the totals after the reply exact: 0 + 16000 money and
    // 100000 + 6000 food.
    t.user().data.money = 0;
    t.user().data.food = 100000;
    t.user().data.soldier = 0;
    ASSERT_TRUE(t.openProducing(rows(t, 5, 2, 0)));
    ASSERT_NE(t.w.find("btnOneKey"), nullptr);
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    ASSERT_EQ(t.sentCount("030202"), 1u);
    const double now = t.now();
    ASSERT_TRUE(t.w.reply("030202", {{"info", json::array({{2, {1, 1, 1, 0, 0}, 16000, 0, now},
                                                           {3, {0, 0}, 6000, 0, now}})}}));
    EXPECT_EQ(t.user().data.money, 16000);
    EXPECT_EQ(t.user().data.food, 106000);
    EXPECT_EQ(t.title(1), "经营商产：" + client::Timelib::format(t.user().getProducingCoolTime()));
    // flights: 3 x 2 + 5 - 0 - 3 = 8 of 2000 on money, 2 of 3000 on food.
    std::vector<std::string> texts;
    // Watches for 7 seconds in steps of 10 ms and collects the text of each award line, so that
    // the 8 + 2 = 10 flights can be counted by their amounts.
    const auto lines = t.watch("awardLine", 7000, 10, &texts);
    EXPECT_EQ(lines.size(), 10u);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "+2000"), 8);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "+3000"), 2);
}

TEST(ProducingOneKey, ThreeLuckyCollectionsShowBannersAtTwoFourAndSixSeconds) {
    ProductionWorld t;
    t.user().data.officeLV = 10;
    ASSERT_TRUE(t.openProducing(rows(t, 5, 0, 0)));
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    ASSERT_TRUE(t.w.reply("030202", {{"info", json::array({{2, {1, 1, 1, 0, 0}, 16000, 0, t.now()}})}}));
    const auto banners = t.watch("gMiracle", 7000, 10);
    ASSERT_EQ(banners.size(), 3u);
    // Times are in milliseconds from the start of the watch, which begins right after the reply.
    // The margin of 20 allows for the 10 ms steps.
    EXPECT_NEAR(banners[0], 2000, 20);
    EXPECT_NEAR(banners[1], 4000, 20);
    EXPECT_NEAR(banners[2], 6000, 20);
}

TEST(ProducingOneKey, AGainTheScreenHadNotCountedFliesOnceWhole) {
    ProductionWorld t;
    t.user().data.officeLV = 10;
    // The screen counts 2 collections and the reply leaves 3, so the usual sum gives 2 - 3 = -1
    // flights. The gain must still be shown, as one flight carrying all 9000.
    ASSERT_TRUE(t.openProducing(rows(t, 2, 0, 0)));
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    // The server regained collections the screen had not counted: 2 before, 3 left.
    ASSERT_TRUE(t.w.reply("030202", {{"info", json::array({{2, {0, 0}, 9000, 3, t.now()}})}}));
    std::vector<std::string> texts;
    const auto lines = t.watch("awardLine", 5000, 10, &texts);
    EXPECT_EQ(texts, std::vector<std::string>{"+9000"});
    // Another 5 seconds let the flight finish. A timer started with a count below one could
    // otherwise go on making new ones.
    t.w.advance(5000);
    EXPECT_EQ(t.countNamed("imgFlight"), 0u) << "no timer repeats for ever";
}

struct GateCase {
    std::string name;
    int64_t office;
    // The switch can be absent, 0 or 1. Absent is a case of its own in the values below.
    client::UserModel::Switch sw;
    bool button, locked;
};
class ProducingOneKeyGate : public ::testing::TestWithParam<GateCase> {};

// The office level matters only while the switch is 1: level 9 shows the locked text and level 10
// the button. With the switch at 0 or absent, neither appears.
TEST_P(ProducingOneKeyGate, TheButtonOrTheLockedTextOrNeither) {
    ProductionWorld t;
    t.user().data.officeLV = GetParam().office;
    t.user().sceneData.oneKeySwitch.oneKeyProducing = GetParam().sw;
    ASSERT_TRUE(t.openProducing(rows(t, 1, 1, 1)));
    EXPECT_EQ(t.w.find("btnOneKey") != nullptr, GetParam().button);
    EXPECT_EQ(t.shows("*正五品解锁一键征收"), GetParam().locked);
}

INSTANTIATE_TEST_SUITE_P(Gates, ProducingOneKeyGate,
                         ::testing::Values(GateCase{"Office9Locked", 9, 1, false, true},
                                           GateCase{"Office10Button", 10, 1, true, false},
                                           GateCase{"SwitchAbsent", 10, std::nullopt, false, false},
                                           GateCase{"SwitchOff", 9, 0, false, false}),
                         production_test::byName);

struct PressCase {
    std::string name;
    double money, food, soldier;  // counts
    // The food the player owns, as opposed to the food collections counted above.
    double foodHeld;
    std::string toast;  // "": "030202" goes
};
class ProducingOneKeyPress : public ::testing::TestWithParam<PressCase> {};

// With no money or food collections left, soldiers can be collected only if the player holds food.
// One unit is enough to let the request go.
TEST_P(ProducingOneKeyPress, EmptyMoneyAndFoodLeaveSoldiersToDecide) {
    const PressCase& k = GetParam();
    ProductionWorld t;
    t.user().data.officeLV = 10;
    t.user().data.food = k.foodHeld;
    ASSERT_TRUE(t.openProducing(rows(t, k.money, k.food, k.soldier)));
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    if (k.toast.empty()) {
        EXPECT_EQ(t.sentCount("030202"), 1u);
    } else {
        EXPECT_TRUE(t.shows(k.toast));
        EXPECT_EQ(t.sentCount("030202"), 0u);
    }
}

// The last case holds no food but has one money collection left. The request is sent without the
// food test that stops the soldiers-only case.
INSTANTIATE_TEST_SUITE_P(Cases, ProducingOneKeyPress,
                         ::testing::Values(PressCase{"NothingLeft", 0, 0, 0, 100, "次数不足！"},
                                           PressCase{"SoldiersWithoutFood", 0, 0, 2, 0, "粮食不足！"},
                                           PressCase{"SoldiersWithFood", 0, 0, 2, 1, ""},
                                           PressCase{"MoneyLeftTestsNoCeiling", 1, 0, 0, 0, ""}),
                         production_test::byName);

}  // namespace
