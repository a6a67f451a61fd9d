// The production screen on the screen world: the rows' count states and their regain on
// the game clock, and single collection with its refusals and the lucky multiple.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "scene/home/common/productionWorld.hpp"

namespace {

using json = nlohmann::json;
using client::ProducingView;
using client::ProducingViewModel;
using production_test::ProductionWorld;
using production_test::rows;


TEST(Producing, TheButlerOpensItThroughItsEnterRequest) {
    ProductionWorld t;
    // Opening by name only sends the enter request. The scene becomes current once the reply has
    // brought the rows, so a test must answer 030200 before it looks at the screen.
    t.w.open(ProducingView::kName);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"030200"});
    EXPECT_EQ(t.w.sent("030200").value("guid", ""), t.user().data.guid);
    ASSERT_TRUE(t.w.reply("030200", {{"info", rows(t, 3, 4, 5)}}));
    ASSERT_EQ(t.w.currentScene(), ProducingView::kModule);
    ASSERT_NE(t.producing(), nullptr);
    EXPECT_EQ(t.producing()->model().d.producing[1].count, 4);
    for (int n = 1; n <= 3; ++n) EXPECT_NE(t.producing()->row(n), nullptr) << n;
    // Screen order and server order differ: row 1 is money with index 2, row 2 is food with index
    // 3, row 3 is soldiers with index 1. Collections send this index as typeID, so a row number
    // must not be sent in its place.
    EXPECT_EQ(t.producing()->model().getResourseIndex(1), 2);
    EXPECT_EQ(t.producing()->model().getResourseIndex(2), 3);
    EXPECT_EQ(t.producing()->model().getResourseIndex(3), 1);
}

TEST(Producing, AnEmptyMoneyRowCountsDownAndRegainsOneCollection) {
    ProductionWorld t;
    // The attributes come first because the cool time read below depends on the brains, the first
    // of the three.
    t.attrs(1000, 2000, 3000);
    const double cool = t.user().getProducingCoolTime();
    const double cap = t.user().getProducingMax(1);
    json info = rows(t, 0, 2, 2);
    info[0][1] = t.now() - cool + 3;  // due in three seconds
    ASSERT_TRUE(t.openProducing(info));
    EXPECT_EQ(t.action(1), "恢复");
    EXPECT_EQ(t.title(1), "经营商产：" + client::Timelib::format(3));
    // The literal is checked beside the formatter's own result, so that a change in the formatter
    // cannot slip through by altering both sides alike.
    EXPECT_EQ(t.title(1), "经营商产：00:00:03");
    t.w.advance(1000);
    EXPECT_EQ(t.title(1), "经营商产：00:00:02");
    t.w.advance(2000);
    EXPECT_EQ(t.title(1), "经营商产：1/" + numText(cap));
    EXPECT_EQ(t.action(1), "经营");
    // The regain moves lastTime forward to the moment it fell due. If it stayed at the old value,
    // the row would be due again on the following tick.
    EXPECT_NEAR(t.producing()->model().d.producing[0].lastTime, t.now(), 1);
    t.w.advance(2000);
    EXPECT_EQ(t.title(1), "经营商产：1/" + numText(cap)) << "the next regain is a whole cool time away";
    // The one command is the enter request. The client works out the regain by itself from the
    // count and time it was given.
    EXPECT_TRUE(t.w.sentCmds().size() == 1) << "regain is sent nowhere";
}

TEST(Producing, ARowThatFillsUpStopsChangingItsTitle) {
    ProductionWorld t;
    t.attrs(1000, 2000, 3000);
    const double cool = t.user().getProducingCoolTime();
    const double cap = t.user().getProducingMax(2);
    json info = rows(t, 1, cap - 1, 1);
    // The same arithmetic as for a row about to regain: the last time lies one second short of a
    // whole cool time back, so a single second fills the row from cap - 1 to cap.
    info[1][1] = t.now() - cool + 1;
    ASSERT_TRUE(t.openProducing(info));
    EXPECT_EQ(t.title(2), "经营农产：" + numText(cap - 1) + "/" + numText(cap));
    t.w.advance(1000);
    EXPECT_EQ(t.title(2), "经营农产：" + numText(cap) + "/" + numText(cap));
    t.w.advance(5000);
    EXPECT_EQ(t.title(2), "经营农产：" + numText(cap) + "/" + numText(cap));
    EXPECT_EQ(t.producing()->model().d.producing[1].count, cap);
    // While the row is full its time follows the clock. Otherwise the time spent at the cap would
    // count towards the next regain as soon as one collection was used.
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
    // The table is replaced before the screen opens, so the first title already shows the new cool
    // time. The row's count is 0 because only an empty row shows a countdown.
    t.w.c().serverData->data["warehouseRuleList"] = GetParam().rules;
    EXPECT_EQ(t.user().getProducingCoolTime(), GetParam().seconds);
    json info = rows(t, 0, 1, 1);
    ASSERT_TRUE(t.openProducing(info));
    EXPECT_EQ(t.title(1), "经营商产：" + client::Timelib::format(GetParam().seconds));
}

// The rows rise by min. The first one gives 1700 and not 1800, so that a match on it can be told
// from the fallback.
const json kRules = json::array({{{"min", 0}, {"seconds", 1700}},
                                 {{"min", 5000}, {"seconds", 1200}},
                                 {{"min", 9000}, {"seconds", 600}}});
// A row applies only when the brains are above its min. 6000 passes 0 and 5000 but not 9000, which
// gives 1200; 20000 passes all three and gives 600. Brains of 0 do not pass a min of 0, so the
// result is the fallback 1800, the same as for an empty table.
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
    // The reply gives the collections left, the time and the lucky marker, but no amount. The
    // client adds the brains itself: 1000 + 1234 = 2234.
    ASSERT_TRUE(t.w.reply("030201", {{"info", {2, t.now(), 0}}}));
    EXPECT_EQ(t.user().data.money, 2234);
    EXPECT_EQ(t.producing()->model().d.producing[0].count, 2);
    EXPECT_EQ(t.title(1), "经营商产：2/" + numText(t.user().getProducingMax(1)));
    // One flight is 24 icons. The record is already credited here while the bar still shows the
    // old value, so the two must not be compared until the flight is over.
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
    // The icons are gathered before the clock moves, so these are their starting places: within 50
    // of the second row's line, and still transparent.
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
    // Steps of 10 ms, up to 1100 ms in all, catch the line just after it appears. A longer step
    // would let it rise beyond the tolerance of 2 around kLineY.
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

// The row counts from 1, as on the screen. The three amounts go into the player record and count
// into the row's model.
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
    // The model array counts from 0, hence the minus one. The count is set here and collect is
    // called directly because a row at zero offers the restore, so a tap would never reach the
    // refusal for a missing collection.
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

// The ceiling refuses at equality and looks only at the amount held before the collection.
// 999899999999 is let through although the 1000 brains would carry it past 999900000000. Soldiers
// are bound by food as well, so the soldier ceiling case keeps food at 10 to get past that check.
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
    // The recruits are min(charm, food) = min(5000, 3000) = 3000, and each costs one food:
    // soldiers go from 100 to 3100 and food from 3000 to 0.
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
    // Checks the fixture's multiple first, so that a changed fixture fails here and not in the
    // sums below.
    ASSERT_EQ(t.producing()->model().luckyMultiple(), m);
    ASSERT_TRUE(t.tapAction(1));
    // The last value of 1 marks the collection as lucky. The client then credits 2 x 1500 = 3000.
    ASSERT_TRUE(t.w.reply("030201", {{"info", {2, t.now(), 1}}}));
    EXPECT_EQ(t.user().data.money, m * 1500);
    EXPECT_NE(t.w.find("gMiracle", t.w.te()->scenes->loaded(ProducingView::kModule)->view.get()), nullptr);
    // The second flight starts 500 ms after the first.
    EXPECT_EQ(t.countNamed("imgFlight"), 24u);
    // By 520 ms the second flight has started while the first is still in the air, so both sets of
    // 24 are counted.
    t.w.advance(520);
    EXPECT_EQ(t.countNamed("imgFlight"), 48u);
    std::vector<std::string> texts;
    const auto lines = t.watch("awardLine", 2500, 10, &texts);
    ASSERT_EQ(lines.size(), 2u);
    // Each flight ends in a line with the single amount; the total of 3000 is not shown in one
    // line.
    EXPECT_EQ(texts, (std::vector<std::string>{"+1500", "+1500"}));
    EXPECT_GE(lines[1] - lines[0], 0);
}

}  // namespace
