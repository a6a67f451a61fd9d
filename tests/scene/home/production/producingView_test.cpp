// The production screen on the screen world: the rows' count states and their regain on
// the game clock, single collection with its refusals and the lucky multiple, one-key
// collection with its flights and banners, the one-key control's gates and the restore
// with prop 72.
#include <gtest/gtest.h>

#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "scene/home/common/productionWorld.hpp"

namespace {

using json = nlohmann::json;
using client::ProducingView;
using client::ProducingViewModel;
using production_test::ProductionWorld;

// Three full rows of count n, last regenerated now.
json rows(ProductionWorld& t, double money, double food, double soldier) {
    const double now = t.now();
    return json::array({{money, now, 0}, {food, now, 0}, {soldier, now, 0}});
}

TEST(Producing, TheButlerOpensItThroughItsEnterRequest) {
    ProductionWorld t;
    t.w.open(ProducingView::kName);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"030200"});
    EXPECT_EQ(t.w.sent("030200").value("guid", ""), t.user().data.guid);
    ASSERT_TRUE(t.w.reply("030200", {{"info", rows(t, 3, 4, 5)}}));
    ASSERT_EQ(t.w.currentScene(), ProducingView::kModule);
    ASSERT_NE(t.producing(), nullptr);
    EXPECT_EQ(t.producing()->model().d.producing[1].count, 4);
    for (int n = 1; n <= 3; ++n) EXPECT_NE(t.producing()->row(n), nullptr) << n;
    EXPECT_EQ(t.producing()->model().getResourseIndex(1), 2);
    EXPECT_EQ(t.producing()->model().getResourseIndex(2), 3);
    EXPECT_EQ(t.producing()->model().getResourseIndex(3), 1);
}

TEST(Producing, AnEmptyMoneyRowCountsDownAndRegainsOneCollection) {
    ProductionWorld t;
    t.attrs(1000, 2000, 3000);
    const double cool = t.user().getProducingCoolTime();
    const double cap = t.user().getProducingMax(1);
    json info = rows(t, 0, 2, 2);
    info[0][1] = t.now() - cool + 3;  // due in three seconds
    ASSERT_TRUE(t.openProducing(info));
    EXPECT_EQ(t.action(1), "恢复");
    EXPECT_EQ(t.title(1), "经营商产：" + client::Timelib::format(3));
    EXPECT_EQ(t.title(1), "经营商产：00:00:03");
    t.w.advance(1000);
    EXPECT_EQ(t.title(1), "经营商产：00:00:02");
    t.w.advance(2000);
    EXPECT_EQ(t.title(1), "经营商产：1/" + numText(cap));
    EXPECT_EQ(t.action(1), "经营");
    EXPECT_NEAR(t.producing()->model().d.producing[0].lastTime, t.now(), 1);
    t.w.advance(2000);
    EXPECT_EQ(t.title(1), "经营商产：1/" + numText(cap)) << "the next regain is a whole cool time away";
    EXPECT_TRUE(t.w.sentCmds().size() == 1) << "regain is sent nowhere";
}

TEST(Producing, ARowThatFillsUpStopsChangingItsTitle) {
    ProductionWorld t;
    t.attrs(1000, 2000, 3000);
    const double cool = t.user().getProducingCoolTime();
    const double cap = t.user().getProducingMax(2);
    json info = rows(t, 1, cap - 1, 1);
    info[1][1] = t.now() - cool + 1;
    ASSERT_TRUE(t.openProducing(info));
    EXPECT_EQ(t.title(2), "经营农产：" + numText(cap - 1) + "/" + numText(cap));
    t.w.advance(1000);
    EXPECT_EQ(t.title(2), "经营农产：" + numText(cap) + "/" + numText(cap));
    t.w.advance(5000);
    EXPECT_EQ(t.title(2), "经营农产：" + numText(cap) + "/" + numText(cap));
    EXPECT_EQ(t.producing()->model().d.producing[1].count, cap);
    EXPECT_NEAR(t.producing()->model().d.producing[1].lastTime, t.now(), 1) << "kept at the present";
}

struct CoolCase {
    std::string name;
    double brains;
    json rules;
    double seconds;
};
class ProducingCoolTime : public ::testing::TestWithParam<CoolCase> {};

TEST_P(ProducingCoolTime, TheCountdownUsesTheRuleOfTheBrains) {
    ProductionWorld t;
    t.attrs(GetParam().brains, 10, 10);
    t.w.c().serverData->data["warehouseRuleList"] = GetParam().rules;
    EXPECT_EQ(t.user().getProducingCoolTime(), GetParam().seconds);
    json info = rows(t, 0, 1, 1);
    ASSERT_TRUE(t.openProducing(info));
    EXPECT_EQ(t.title(1), "经营商产：" + client::Timelib::format(GetParam().seconds));
}

const json kRules = json::array({{{"min", 0}, {"seconds", 1700}},
                                 {{"min", 5000}, {"seconds", 1200}},
                                 {{"min", 9000}, {"seconds", 600}}});
INSTANTIATE_TEST_SUITE_P(Rules, ProducingCoolTime,
                         ::testing::Values(CoolCase{"AboveEveryMinTakesTheLastRow", 20000, kRules, 600},
                                           CoolCase{"BetweenTakesTheRowBelow", 6000, kRules, 1200},
                                           CoolCase{"AtEveryMinGives1800", 0, kRules, 1800},
                                           CoolCase{"EmptyTableGives1800", 20000, json::array(), 1800}),
                         production_test::byName);

// ---------------------------------------------------------------- single collection

TEST(Producing, MoneyCollectsTheBrainsOnTheClientAndFliesIntoTheBar) {
    ProductionWorld t;
    t.attrs(1234, 2000, 3000);
    t.user().data.money = 1000;
    ASSERT_TRUE(t.openProducing(rows(t, 3, 3, 3)));
    ASSERT_TRUE(t.tapAction(1));
    ASSERT_EQ(t.sentCount("030201"), 1u);
    EXPECT_EQ(t.w.sent("030201")["typeID"], 2);
    ASSERT_TRUE(t.w.reply("030201", {{"info", {2, t.now(), 0}}}));
    EXPECT_EQ(t.user().data.money, 2234);
    EXPECT_EQ(t.producing()->model().d.producing[0].count, 2);
    EXPECT_EQ(t.title(1), "经营商产：2/" + numText(t.user().getProducingMax(1)));
    EXPECT_EQ(t.countNamed("imgFlight"), 24u);
    EXPECT_EQ(t.producing()->shownValue("money"), 1000) << "the bar waits for the first icon";
    t.w.advance(1100);  // every icon has arrived: the bar counts up
    t.w.advance(600);
    EXPECT_EQ(t.countNamed("imgFlight"), 0u);
    EXPECT_EQ(t.producing()->shownValue("money"), 2234);
}

TEST(Producing, ACoinFlightRisesFromItsRowToTheBarAndEndsInAnAwardLine) {
    ProductionWorld t;
    t.attrs(1000, 2500, 3000);
    ASSERT_TRUE(t.openProducing(rows(t, 3, 3, 3)));
    ASSERT_TRUE(t.tapAction(2));
    ASSERT_TRUE(t.w.reply("030201", {{"info", {2, t.now(), 0}}}));
    std::vector<engine::DisplayObject*> icons;
    engine::walk(*t.producing()->flightLayer(), [&](engine::DisplayObject& o, int) {
        if (o.name == "imgFlight") icons.push_back(&o);
    });
    ASSERT_EQ(icons.size(), 24u);
    for (auto* o : icons) {
        EXPECT_GE(o->x, 100);
        EXPECT_LE(o->x, 650);
        EXPECT_GE(o->y, ProducingView::kRowTop + ProducingView::kRowStep - 50);
        EXPECT_LE(o->y, ProducingView::kRowTop + ProducingView::kRowStep + 50);
        EXPECT_EQ(o->alpha, 0);
    }
    // Food flies to the bar's food entry; the line stands left-anchored over the second column.
    EXPECT_EQ(ProducingView::barX(3), 300);
    engine::DisplayObject* line = nullptr;
    for (int i = 0; i < 110 && !line; ++i) {
        t.w.advance(10);
        line = t.w.find("awardLine", t.producing()->flightLayer());
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, 70 + 200);
    EXPECT_NEAR(line->y, ProducingView::kLineY, 2);
    EXPECT_FALSE(t.w.shownTexts(line).empty());
    t.w.advance(1100);
    EXPECT_EQ(t.w.find("awardLine", t.producing()->flightLayer()), nullptr) << "gone after its rise";
    EXPECT_EQ(t.countNamed("imgFlight"), 0u);
    EXPECT_EQ(t.producing()->shownValue("food"), t.user().data.food);
}

struct RefusalCase {
    std::string name;
    int row;
    double money, food, soldier, count;
    std::string toast;  // "" : the request goes
};
class ProducingRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ProducingRefusal, ToastsAndSendsNothing) {
    const RefusalCase& k = GetParam();
    ProductionWorld t;
    t.attrs(1000, 2000, 3000);
    t.user().data.money = k.money;
    t.user().data.food = k.food;
    t.user().data.soldier = k.soldier;
    ASSERT_TRUE(t.openProducing(rows(t, 3, 3, 3)));
    t.producing()->model().d.producing[k.row - 1].count = k.count;
    t.producing()->collect(k.row);
    t.w.advance(1);
    if (k.toast.empty()) {
        EXPECT_EQ(t.sentCount("030201"), 1u);
    } else {
        EXPECT_TRUE(t.shows(k.toast)) << k.toast;
        EXPECT_EQ(t.sentCount("030201"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProducingRefusal,
    ::testing::Values(RefusalCase{"MoneyAtTheCeiling", 1, 999900000000, 10, 10, 3, "银两已达上限！"},
                      RefusalCase{"MoneyJustBelowTheCeiling", 1, 999899999999, 10, 10, 3, ""},
                      RefusalCase{"FoodAtTheCeiling", 2, 10, 999900000000, 10, 3, "粮食已达上限！"},
                      RefusalCase{"SoldiersWithoutFood", 3, 10, 0, 10, 3, "粮食不足！"},
                      RefusalCase{"SoldiersAtTheCeiling", 3, 10, 10, 999900000000, 3, "士兵已达上限！"},
                      RefusalCase{"NoCollectionLeft", 1, 10, 10, 10, 0, "次数不足！"}),
    production_test::byName);

TEST(Producing, SoldiersWithLessFoodThanTheCharmRecruitTheFoodAndLeaveNone) {
    ProductionWorld t;
    t.attrs(1000, 2000, 5000);
    t.user().data.food = 3000;
    t.user().data.soldier = 100;
    ASSERT_TRUE(t.openProducing(rows(t, 3, 3, 3)));
    ASSERT_TRUE(t.tapAction(3));
    ASSERT_TRUE(t.w.reply("030201", {{"info", {2, t.now(), 0}}}));
    EXPECT_EQ(t.w.sent("030201")["typeID"], 1);
    EXPECT_EQ(t.user().data.soldier, 3100);
    EXPECT_EQ(t.user().data.food, 0);
}

TEST(Producing, ALuckyMoneyCollectionCreditsTheMultipleWithOneFlightEachAndTheBanner) {
    ProductionWorld t;
    t.attrs(1500, 2000, 3000);
    t.user().data.money = 0;
    const double m = 2;  // miracle row 1 of the fixture
    ASSERT_TRUE(t.openProducing(rows(t, 3, 3, 3)));
    ASSERT_EQ(t.producing()->model().luckyMultiple(), m);
    ASSERT_TRUE(t.tapAction(1));
    ASSERT_TRUE(t.w.reply("030201", {{"info", {2, t.now(), 1}}}));
    EXPECT_EQ(t.user().data.money, m * 1500);
    EXPECT_NE(t.w.find("gMiracle", t.w.te()->scenes->loaded(ProducingView::kModule)->view.get()), nullptr);
    // The second flight starts 500 ms after the first.
    EXPECT_EQ(t.countNamed("imgFlight"), 24u);
    t.w.advance(520);
    EXPECT_EQ(t.countNamed("imgFlight"), 48u);
    std::vector<std::string> texts;
    const auto lines = t.watch("awardLine", 2500, 10, &texts);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(texts, (std::vector<std::string>{"+1500", "+1500"}));
    EXPECT_GE(lines[1] - lines[0], 0);
}

// ---------------------------------------------------------------- one-key collection

TEST(ProducingOneKey, LuckyFlagsCountTheirMultipleInTheMoneyFlights) {
    ProductionWorld t;
    ASSERT_TRUE(t.openProducing(rows(t, 5, 4, 2)));
    ProducingViewModel& m = t.producing()->model();
    const double now = t.now();
    const auto k = m.applyOneKey(json::array({{2, {1, 0, 1, 0, 0}, 14000, 0, now},
                                              {3, {0, 0, 0, 0}, 8000, 0, now},
                                              {1, {0}, 3000, 1, now},
                                              {9, {0}, 100, 0, now}}));
    EXPECT_EQ(k.flights[0], 7);
    EXPECT_EQ(k.flights[1], 4);
    EXPECT_EQ(k.flights[2], 1);
    EXPECT_EQ(k.lucky, 2);
    EXPECT_EQ(k.gains[0], 14000);
    EXPECT_EQ(m.d.producing[0].count, 0);
    EXPECT_EQ(m.d.producing[2].count, 1);
}

TEST(ProducingOneKey, TheReplyFliesEachRowAndShowsTheLuckyBannersTwoSecondsApart) {
    ProductionWorld t;
    t.user().data.officeLV = 10;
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
    EXPECT_NEAR(banners[0], 2000, 20);
    EXPECT_NEAR(banners[1], 4000, 20);
    EXPECT_NEAR(banners[2], 6000, 20);
}

TEST(ProducingOneKey, AGainTheScreenHadNotCountedFliesOnceWhole) {
    ProductionWorld t;
    t.user().data.officeLV = 10;
    ASSERT_TRUE(t.openProducing(rows(t, 2, 0, 0)));
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    // The server regained collections the screen had not counted: 2 before, 3 left.
    ASSERT_TRUE(t.w.reply("030202", {{"info", json::array({{2, {0, 0}, 9000, 3, t.now()}})}}));
    std::vector<std::string> texts;
    const auto lines = t.watch("awardLine", 5000, 10, &texts);
    EXPECT_EQ(texts, std::vector<std::string>{"+9000"});
    t.w.advance(5000);
    EXPECT_EQ(t.countNamed("imgFlight"), 0u) << "no timer repeats for ever";
}

struct GateCase {
    std::string name;
    int64_t office;
    client::UserModel::Switch sw;
    bool button, locked;
};
class ProducingOneKeyGate : public ::testing::TestWithParam<GateCase> {};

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
    double foodHeld;
    std::string toast;  // "": "030202" goes
};
class ProducingOneKeyPress : public ::testing::TestWithParam<PressCase> {};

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

INSTANTIATE_TEST_SUITE_P(Cases, ProducingOneKeyPress,
                         ::testing::Values(PressCase{"NothingLeft", 0, 0, 0, 100, "次数不足！"},
                                           PressCase{"SoldiersWithoutFood", 0, 0, 2, 0, "粮食不足！"},
                                           PressCase{"SoldiersWithFood", 0, 0, 2, 1, ""},
                                           PressCase{"MoneyLeftTestsNoCeiling", 1, 0, 0, 0, ""}),
                         production_test::byName);

// ---------------------------------------------------------------- restore

TEST(ProducingRestore, WithoutProp72ItToastsAndSendsNothing) {
    ProductionWorld t;
    t.prop(72, 0);
    ASSERT_TRUE(t.openProducing(rows(t, 0, 1, 1)));
    ASSERT_TRUE(t.tapAction(1));
    EXPECT_TRUE(t.shows("您没有征收令"));
    EXPECT_EQ(t.sentCount("050100"), 0u);
}

TEST(ProducingRestore, SwitchOffAsksFirstThenUsesOne) {
    ProductionWorld t;
    t.prop(72, 4);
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
    EXPECT_EQ(t.user().prop(72)->number, 4) << "the reply's count";
}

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
    t.officeField("moneyMaxTimes", 5);
    ASSERT_TRUE(t.openProducing(rows(t, 0, 1, 1)));
    ASSERT_TRUE(t.tapAction(1));
    client::RestorePropDialog* d = t.dialog();
    ASSERT_NE(d, nullptr);
    const int m = GetParam().max;
    EXPECT_EQ(d->max, m);
    EXPECT_EQ(d->n, 1);
    EXPECT_DOUBLE_EQ(d->slider->value, 1.0 / m);
    EXPECT_EQ(t.w.find("gPanel", d)->xScale, 1) << "shown at once";
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(t.w.tapName("btnAdd", d));
    EXPECT_EQ(d->n, m) << "plus stops at the maximum";
    // The knob: n = max(1, ceil(value x M)).
    d->slider->setValue(0.5);
    d->slider->listener({"moved"});
    EXPECT_EQ(d->n, static_cast<int>(std::ceil(0.5 * m)));
    EXPECT_TRUE(t.shows(std::to_string(d->n), d));
    const int chosen = d->n;
    ASSERT_TRUE(t.w.tapText("使用", d));
    EXPECT_EQ(t.dialog(), nullptr) << "removed before the reply";
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["propID"], 72);
    EXPECT_EQ(sent["num"], chosen);
    EXPECT_EQ(sent["attach"], 2);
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
    ASSERT_TRUE(t.w.reply("030201", {{"info", {2, t.now(), 0}}}));
    EXPECT_NE(t.w.find("guideBlocker"), nullptr);
    ASSERT_TRUE(t.w.reply("010103"));
    EXPECT_EQ(t.w.c().gGuide->guideID, 3);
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
    EXPECT_EQ(t.w.sentCmds().back(), "030100");
}

// ---------------------------------------------------------------- bad input

TEST(ProducingBadInput, ShortOrMissingRowsReadZeroAndNothingBreaks) {
    ProductionWorld t;
    t.user().data.officeLV = 10;
    ASSERT_TRUE(t.openProducing(json::array({{2}, "x"})));
    ProducingViewModel& m = t.producing()->model();
    EXPECT_EQ(m.d.producing[0].count, 2);
    EXPECT_EQ(m.d.producing[0].lastTime, 0);
    EXPECT_EQ(m.d.producing[1].count, 0);
    EXPECT_EQ(m.d.producing[2].count, 0);
    EXPECT_EQ(t.action(2), "恢复");
    t.w.advance(3000);
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    ASSERT_TRUE(t.w.reply("030202", {{"info", json::array({"bad", {7, {1}, 5, 0, 0}, {3}})}}));
    t.w.advance(3000);
    EXPECT_EQ(t.w.currentScene(), ProducingView::kModule);
}

}  // namespace
