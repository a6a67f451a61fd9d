// The trade screen on the screen world: the view placement and the boat at entry, the
// trade flow through the battle show to the result and the boat's legs and climbs, the
// refresh notice and the lack of silver, the one-key and ranking dialogs, and the bad
// inputs that must still draw.
#include <gtest/gtest.h>

#include <cmath>

#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_slider.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"
#include "tradeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::TradeView;
using client::TradeViewModel;
using trade_test::fixture;
using trade_test::shown;
using trade_test::TradeWorld;

// The defaults describe a player who has not unlocked the one-key trade: unlocked goes to index 2,
// and maxCity, the last city offered for it, to index 4.
json enterAt(int64_t city, int64_t unlocked = 0, int64_t maxCity = 0) {
    return {{"info", {city, 3, unlocked, 30, maxCity, 900, 1000000, json::array({{2, 1, 0, 3}})}}};
}

// Both ends are included, so range(1, 10) is ten cities; a from above to gives an empty list.
std::vector<int64_t> range(int64_t from, int64_t to) {
    std::vector<int64_t> out;
    for (int64_t i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// ---------------------------------------------------------------- entry and placement

TEST(TradeScreen, EnteringSendsTheEnterRequestAndPlaysTheRaidMusic) {
    TradeWorld t;
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.currentScene(), TradeView::kModule);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"100400"});
    EXPECT_EQ(v->model().d.curMap, 10);
    EXPECT_EQ(v->screenCity(), 10);
    EXPECT_EQ(t.drawnCities(), range(1, 10));
    // The 30 in the hint is the value at index 3 of the enter reply. Hint and button exclude each
    // other here: the button stays hidden until the one-key trade is unlocked.
    EXPECT_TRUE(t.hasText("*单日最高通商胜利30场解锁一键通商"));
    EXPECT_FALSE(shown(t.w.find("btnOneKey")));
    EXPECT_TRUE(t.hasText(numlib::Y(1000000)));
}

TEST(TradeScreen, AtCityOneTheHarbourShowsAndTheBoatArrivesWithTouchesBlocked) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_city1"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->route()->y, -400);
    EXPECT_EQ(t.drawnCities(), std::vector<int64_t>{1});
    auto* boat = v->boat();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->x, 322);
    // The boat sets out from y 1400. The bound is loose, so frames already run while the screen
    // opened do not matter.
    EXPECT_GT(boat->y, 1380);
    EXPECT_EQ(boat->sequence(), "0");
    ASSERT_NE(v->moveMask(), nullptr);
    // The arrival takes 170 points * 7 ms = 1190 ms. At 1100 ms the boat is still under way and
    // touches are blocked; 100 ms later it has landed and the mask must be gone.
    t.w.advance(1100);
    EXPECT_NE(v->moveMask(), nullptr);
    EXPECT_GT(boat->y, 1230);
    t.w.advance(100);
    EXPECT_EQ(v->moveMask(), nullptr);
    EXPECT_EQ(boat->x, 322);
    EXPECT_EQ(boat->y, 1230);
    EXPECT_EQ(boat->rotation, 0);
}

struct PlaceCase {
    const char* name;
    int64_t city;
    double offset;
    std::vector<int64_t> drawn;
    double boatX, boatY;
};
class TradePlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TradePlacement, TheViewTheMarkersAndTheBoatAtRest) {
    const PlaceCase& c = GetParam();
    TradeWorld t;
    auto* v = t.open(enterAt(c.city));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->route()->y, c.offset);
    EXPECT_EQ(t.drawnCities(), c.drawn);
    EXPECT_EQ(v->boat()->x, c.boatX);
    EXPECT_EQ(v->boat()->y, c.boatY);
    EXPECT_EQ(v->moveMask(), nullptr);
    // Before the current city a stamp, at it the frame and the pointer.
    const int64_t cur = TradeViewModel::drawnCity(c.city);
    auto* current = t.house(cur);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(shown(t.w.find("imgFrame", current)));
    EXPECT_TRUE(shown(t.w.find("imgCurrent", current)));
    EXPECT_FALSE(shown(t.w.find("imgPass", current)));
    // A block's first city has no earlier marker beside it, so for cities 0 and 21 there is no
    // stamp to look for.
    if (c.drawn.size() > 1) {
        auto* before = t.house(c.drawn.front());
        EXPECT_TRUE(shown(t.w.find("imgPass", before)));
        EXPECT_FALSE(shown(t.w.find("imgFrame", before)));
    }
}

// Only the block of twenty up to the current city is drawn: 15 gives 1 to 15, 21 starts afresh
// with itself. City 250 is clamped to 200, nine blocks up, so its boat stands at -1020 - 9 * 2668
// = -25032. City 0 is drawn as city 1 but with the boat already at rest and no mask, unlike a real
// entry at city 1.
INSTANTIATE_TEST_SUITE_P(All, TradePlacement,
                         ::testing::Values(PlaceCase{"City11", 11, 1334, range(1, 11), 153, -177},
                                           PlaceCase{"City15", 15, 1334, range(1, 15), 195, -550},
                                           PlaceCase{"City21FreshBlock", 21, 2668, {21}, 322, 1230 - 2668},
                                           PlaceCase{"City0DrawsCityOne", 0, -400, {1}, 322, 1230},
                                           PlaceCase{"City250DrawsCity200", 250, 25346, range(181, 200), 370,
                                                     -1020 - 2668 * 9}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(TradeScreen, PastTheLastCityTheLastBlockShowsWithTheToast) {
    TradeWorld t;
    auto* v = t.open(enterAt(201));
    // The toast sets 201 apart from 200: both draw the same last block, so the markers alone could
    // not tell the player that everything is done.
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.drawnCities(), range(181, 200));
    EXPECT_TRUE(t.hasText(TradeView::kAllPassed));
}

TEST(TradeScreen, AWidePlateTextWidensThePlateAndTheFrame) {
    TradeWorld t;
    json rows = trade_test::cityRows(200);
    // Row 9 counted from zero is city 10, the current one, which is also the city that carries a
    // visible frame.
    rows[9][1] = "一个名字非常非常长的通商城市";
    trade_test::putCities(t.w.c(), rows);
    t.open();
    auto* plate = t.w.find("imgPlate", t.house(10));
    auto* text = t.w.find("txtPlate", t.house(10));
    auto* frame = t.w.find("imgFrame", t.house(10));
    ASSERT_NE(plate, nullptr);
    // Guards the premise: below this width the plate would keep its normal 160 and the sums that
    // follow would not apply.
    ASSERT_GT(text->width(), 160);
    EXPECT_DOUBLE_EQ(plate->width(), text->width() + 20);
    // The frame follows the plate at 1.03 times its width: a text 200 wide would give a plate of
    // 220 and a frame of 226.6. City 9 shows that the widening stays with its own marker.
    EXPECT_NEAR(frame->width(), (text->width() + 20) * 1.03, 1e-6);
    EXPECT_DOUBLE_EQ(t.w.find("imgPlate", t.house(9))->width(), 160);
}

// ---------------------------------------------------------------- city dialog and trade flow

TEST(TradeScreen, TheCityDialogShowsTheCityAndSixDropSlots) {
    TradeWorld t;
    t.open();
    ASSERT_TRUE(t.w.tapName("gPlate", t.house(10)));
    t.w.advance(300);
    auto* d = t.scene()->cityDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(t.hasText("智力：3000", d));
    EXPECT_TRUE(t.hasText("银两：60000", d));
    EXPECT_TRUE(t.hasText("有概率获得以下道具：", d));
    // Three drops and three empty slots: the dialog fills up to six places, whatever the city
    // offers.
    EXPECT_EQ(t.w.te().findAllByName("dropIcon", d).size(), 3u);
    EXPECT_EQ(t.w.te().findAllByName("dropEmpty", d).size(), 3u);
    EXPECT_NE(t.w.find("imgCityName", d), nullptr);
    ASSERT_TRUE(t.w.tapName("btnClose", d));
    t.w.advance(300);
    EXPECT_EQ(t.scene()->cityDialog(), nullptr);
    // An earlier city does not open it.
    t.w.tapName("gPlate", t.house(9));
    t.w.advance(300);
    EXPECT_EQ(t.scene()->cityDialog(), nullptr);
}

TEST(TradeScreen, AWonCityTenRedrawsTheMarkersSailsLegTenAndClimbsOneScreen) {
    TradeWorld t;
    auto* v = t.open();
    ASSERT_TRUE(t.tradeWith(10));
    EXPECT_EQ(t.w.sent("100401").value("tradeID", 0), 10);
    ASSERT_TRUE(t.w.reply("100401", fixture("100401")));
    // The reply closes the city dialog and starts the show at once; the route is left alone until
    // the result is closed.
    EXPECT_EQ(v->cityDialog(), nullptr);
    ASSERT_NE(v->battleShow(), nullptr);
    EXPECT_TRUE(t.hasText(numlib::Y(990000)));  // the top bar at once
    t.playShow();
    EXPECT_TRUE(t.hasText("成功通商 10.城10"));
    // The spending is worked out from the two replies, 1000000 - 990000 = 10000, and not taken
    // from the city's own silver of 60000.
    EXPECT_TRUE(t.hasText("大人消耗 10000 银两"));
    EXPECT_TRUE(t.hasText("通商分数+100"));
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(v->battleShow(), nullptr);
    EXPECT_EQ(t.drawnCities(), range(1, 11));
    EXPECT_NE(v->moveMask(), nullptr);
    EXPECT_EQ(v->boat()->sequence(), "0");
    // The markers are already redrawn up to 11, but the view still stands at city 10's offset. The
    // climb of 1334 belongs to leg 10 and happens while the boat sails.
    EXPECT_EQ(v->route()->y, 0);
    t.w.advance(4500);
    // Offset and boat place match what entering directly at city 11 gives, so sailing there and
    // opening there end in the same picture.
    EXPECT_EQ(v->route()->y, 1334);
    EXPECT_EQ(v->boat()->x, 153);
    EXPECT_EQ(v->boat()->y, -177);
    EXPECT_EQ(v->boat()->rotation, 0);  // straightened on the last segment
    EXPECT_EQ(v->moveMask(), nullptr);
}

TEST(TradeScreen, AWonCityTwentySailsLegTwentyAndRedrawsTheNextBlockLater) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_city20"));
    ASSERT_TRUE(t.tradeWith(20));
    ASSERT_TRUE(t.w.reply("100401", fixture("100401_city20")));
    t.playShow();
    ASSERT_TRUE(t.closeResult());
    // The won city stamped in place until the boat has left the block.
    EXPECT_EQ(t.drawnCities(), range(1, 20));
    EXPECT_TRUE(shown(t.w.find("imgPass", t.house(20))));
    EXPECT_FALSE(shown(t.w.find("imgFrame", t.house(20))));
    EXPECT_EQ(v->route()->y, 1334);
    // Leg 20 lasts 3429 ms: at 3400 the boat is still short of its end, at 3460 it has arrived and
    // touches are free again.
    t.w.advance(3400);
    EXPECT_NE(v->moveMask(), nullptr);
    EXPECT_NE(v->boat()->y, -1440);
    t.w.advance(60);
    EXPECT_EQ(v->boat()->x, 320);
    EXPECT_EQ(v->boat()->y, -1440);
    EXPECT_EQ(v->moveMask(), nullptr);
    // Arrival and redraw are two steps. The old block is still drawn here, and the new one with
    // city 21 replaces it within the next 300 ms.
    EXPECT_EQ(t.drawnCities(), range(1, 20));
    t.w.advance(300);
    EXPECT_EQ(t.drawnCities(), std::vector<int64_t>{21});
    t.w.advance(200);
    EXPECT_EQ(v->route()->y, 2668);
    // The drawn city 21 stands where the boat ended.
    EXPECT_NEAR(t.house(21)->y, -1440, 2);
}

TEST(TradeScreen, AWonCityOneScrollsFromTheHarbourWhileLegOneSails) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_city1"));
    // Waits out the 1190 ms arrival first, as its mask blocks the taps that start the trade.
    t.w.advance(1300);
    ASSERT_TRUE(t.tradeWith(1));
    ASSERT_TRUE(t.w.reply("100401", fixture("100401_city1")));
    t.playShow();
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(t.drawnCities(), range(1, 2));
    t.w.advance(500);
    // Strictly between the two ends: the view must glide from -400 to 0 during the leg and not
    // jump at its start or finish.
    EXPECT_GT(v->route()->y, -400);
    EXPECT_LT(v->route()->y, 0);
    t.w.advance(1200);
    EXPECT_EQ(v->route()->y, 0);
    EXPECT_EQ(v->boat()->x, 199);
    EXPECT_EQ(v->boat()->y, 1056);
    // The boat keeps the pose in which leg 1 ended, whereas after leg 10 it finishes on sequence
    // "0".
    EXPECT_EQ(v->boat()->sequence(), "3");
}

TEST(TradeScreen, WinningCityTwoHundredSailsNothingAndToastsAtTheRedraw) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_city200"));
    ASSERT_TRUE(t.tradeWith(200));
    ASSERT_TRUE(t.w.reply("100401", fixture("100401_city200")));
    t.playShow();
    // Read before the result is closed, since closing is the moment at which a boat would set
    // sail.
    const double boatY = v->boat()->y;
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(v->moveMask(), nullptr);
    EXPECT_EQ(v->boat()->y, boatY);
    // There is no leg after the last city, yet the redraw keeps its delay: the toast must be
    // absent 3000 ms after closing and present at 3750.
    t.w.advance(3000);
    EXPECT_FALSE(t.hasText(TradeView::kAllPassed));
    t.w.advance(750);
    EXPECT_TRUE(t.hasText(TradeView::kAllPassed));
    EXPECT_EQ(t.drawnCities(), range(181, 200));
}

TEST(TradeScreen, ALossLeavesTheRouteAsItWasAndShowsTheRepliedSilver) {
    TradeWorld t;
    auto* v = t.open();
    // Boat and view are noted before the trade, to be compared once everything has run out.
    const double x = v->boat()->x, y = v->boat()->y, offset = v->route()->y;
    ASSERT_TRUE(t.tradeWith(10));
    ASSERT_TRUE(t.w.reply("100401", fixture("100401_loss")));
    t.playShow();
    EXPECT_TRUE(t.hasText("请官老爷再接再厉哦"));
    EXPECT_EQ(t.w.find("resultIcon1"), nullptr);
    EXPECT_EQ(t.w.find("txtScore"), nullptr);
    // A loss costs silver too, 40000 here, but the result does not mention it. The player sees it
    // only in the top bar, which shows 960000.
    EXPECT_EQ(t.w.find("txtSpent"), nullptr);
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(v->moveMask(), nullptr);
    // Longer than the 3750 ms within which a win has redrawn the route, so a movement started late
    // would show up as well.
    t.w.advance(4000);
    EXPECT_EQ(v->boat()->x, x);
    EXPECT_EQ(v->boat()->y, y);
    EXPECT_EQ(v->route()->y, offset);
    EXPECT_EQ(t.drawnCities(), range(1, 10));
    EXPECT_TRUE(t.hasText(numlib::Y(960000)));
}

TEST(TradeScreen, PastTheRefreshTimeTheNoticeShowsAndLeavesWithoutARequest) {
    TradeWorld t;
    t.user().sceneData.inHome = std::nullopt;
    auto* v = t.open();
    // Exactly the refresh time already counts as past. The clock is set after opening because the
    // enter reply is what fixes refTime.
    t.w.c().timelib->setCurTime(v->model().d.refTime);
    ASSERT_TRUE(t.tradeWith(10));
    EXPECT_TRUE(t.hasText(TradeView::kRefreshing));
    // The player is given no way to stay on outdated data: the cancel button is hidden and
    // confirming leaves the screen.
    EXPECT_FALSE(shown(t.w.te().findText("取消", t.w.find("tradeRefresh"))));
    EXPECT_EQ(t.sentCount("100401"), 0u);
    t.w.advance(300);  // the dialog's pop-in
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(500);
    EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
}

TEST(TradeScreen, WithoutSilverTheTradeIsRefusedWithoutARequest) {
    TradeWorld t;
    t.open();
    // Set after the screen has opened, so the refusal must come from the user's present silver and
    // not from the amount in the enter reply. The press itself still succeeds, and no request may
    // follow it.
    t.user().data.money = 0;
    ASSERT_TRUE(t.tradeWith(10));
    EXPECT_TRUE(t.hasText(TradeView::kNoMoney));
    EXPECT_EQ(t.sentCount("100401"), 0u);
}

TEST(TradeScreen, TheBackButtonLeavesForTheHub) {
    TradeWorld t;
    // inHome is cleared before the screen opens, and the way back is then expected to end at the
    // map view.
    t.user().sceneData.inHome = std::nullopt;
    t.open();
    ASSERT_TRUE(t.w.tapName("btnBack"));
    t.w.advance(500);
    EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
}

TEST(TradeScreen, TheRulesButtonOpensEntryNine) {
    TradeWorld t;
    t.open();
    ASSERT_TRUE(t.w.tapName("imgRule"));
    t.w.advance(300);
    EXPECT_TRUE(t.hasText("通商："));
    EXPECT_TRUE(t.hasText("战斗："));
}

// ---------------------------------------------------------------- battle show

TEST(TradeShow, AClearWinRunsTheCountersForItsTimesAndSettlesLeft) {
    TradeWorld t;
    auto* v = t.open();
    ASSERT_TRUE(t.tradeWith(10));
    // With 1000000 against 60000 the player has far more than a tenth extra, so this is class 1:
    // the player's counter runs 2690 ms and the city's 2120.
    ASSERT_TRUE(t.w.reply("100401", fixture("100401")));
    ASSERT_NE(v->battleShow(), nullptr);
    auto* mine = dynamic_cast<engine::Text*>(t.w.find("txtMySilver"));
    auto* city = dynamic_cast<engine::Text*>(t.w.find("txtCitySilver"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->text(), numlib::Y(1000000));
    EXPECT_EQ(city->text(), numlib::Y(60000));
    // The checks bracket both ends: 2080 and 2140 ms around the city's 2120, then 2640 and 2720 ms
    // around the player's 2690.
    t.w.advance(2080);
    EXPECT_NE(city->text(), "0");
    t.w.advance(60);
    EXPECT_EQ(city->text(), "0");
    t.w.advance(500);
    EXPECT_NE(mine->text(), numlib::Y(990000));
    t.w.advance(80);
    EXPECT_EQ(mine->text(), numlib::Y(990000));
    t.w.advance(3000);
    EXPECT_NEAR(v->beam()->rotation, -12, 1e-9);
    // A clear win puts 30 coins in the winner's pan and 10 in the other. Each second number is
    // half of the first and they are found under the same name, so the pan holds 45 and 15.
    EXPECT_EQ(t.w.te().findAllByName("imgCoin", v->pan(1)).size(), 30u + 15u);
    EXPECT_EQ(t.w.te().findAllByName("imgCoin", v->pan(2)).size(), 10u + 5u);
}

TEST(TradeShow, EqualSilverIsNarrowForAWinAndForALoss) {
    for (bool win : {true, false}) {
        TradeWorld t;
        auto* v = t.open();
        // Set before the trade, because the show starts from the user's silver. Equal amounts miss
        // the tenth for either side, which gives class 2 for the win and class 4 for the loss.
        t.user().data.money = 60000;  // the city's silver
        ASSERT_TRUE(t.tradeWith(10));
        ASSERT_TRUE(t.w.reply("100401", fixture(win ? "100401" : "100401_loss")));
        auto* mine = dynamic_cast<engine::Text*>(t.w.find("txtMySilver"));
        const std::string end = numlib::Y(win ? 990000 : 960000);
        const int64_t ms = win ? 3000 : 2400;  // the player's counter of classes 2 and 4
        // Checked 40 ms before and 20 ms after the counter's end, so a counter running with the
        // other class's time fails on one side.
        t.w.advance(ms - 40);
        EXPECT_NE(mine->text(), end) << win;
        t.w.advance(60);
        EXPECT_EQ(mine->text(), end) << win;
        t.w.advance(3600);
        // A negative turn lowers pan 1, the player's, and a positive one pan 2. A narrow outcome
        // settles at 10 degrees where the clear win reached 12.
        EXPECT_NEAR(v->beam()->rotation, win ? -10 : 10, 1e-9);
        EXPECT_EQ(t.w.te().findAllByName("imgCoin", v->pan(win ? 1 : 2)).size(), 25u + 13u);
        // The halves are rounded up: 25 coins get 13 more, and 19 get 10.
        EXPECT_EQ(t.w.te().findAllByName("imgCoin", v->pan(win ? 2 : 1)).size(), 19u + 10u);
    }
}

TEST(TradeShow, TheBeamRocksBeforeItSettles) {
    TradeWorld t;
    auto* v = t.open();
    ASSERT_TRUE(t.tradeWith(10));
    ASSERT_TRUE(t.w.reply("100401", fixture("100401")));
    // Coin 1 lands after 90 + 100 + 500 ms and starts the first tilt, to the winner's side.
    t.w.advance(690 + 350);
    EXPECT_NEAR(v->beam()->rotation, -3, 0.3);
    // The pan hangs at an arm of 220, so at 3 degrees it sinks by 220 * sin(3°), about 11.5
    // points. The angle is converted because sin takes radians.
    EXPECT_NEAR(v->pan(1)->y, 220 * std::sin(3 * M_PI / 180), 0.5);
    t.w.advance(350);
    EXPECT_NEAR(v->beam()->rotation, 3, 0.3);
}

TEST(TradeShow, LeavingMidShowIsSafe) {
    TradeWorld t;
    t.open();
    ASSERT_TRUE(t.tradeWith(10));
    ASSERT_TRUE(t.w.reply("100401", fixture("100401")));
    t.w.advance(800);
    // Leaves at 800 ms, with counters and coins still running. The long advance afterwards gives
    // any remaining step of the show the chance to run without its screen; the new scene must stay
    // current.
    t.w.c().gFunc->gotoScene("map.mapView");
    t.w.advance(6000);
    EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
}

TEST(TradeShow, AWinWithNineAwardsFillsRowsOfFourAndScrolls) {
    TradeWorld t;
    t.open();
    ASSERT_TRUE(t.tradeWith(10));
    json r = fixture("100401");
    // Emptied first, so the fixture's own awards do not add to the nine.
    r["pkInfo"][1] = json::array();
    for (int i = 1; i <= 9; ++i) r["pkInfo"][1].push_back({2, i, 0, 1});
    ASSERT_TRUE(t.w.reply("100401", r));
    t.playShow();
    auto* first = t.w.find("resultIcon1");
    auto* fifth = t.w.find("resultIcon5");
    auto* ninth = t.w.find("resultIcon9");
    ASSERT_NE(ninth, nullptr);
    EXPECT_EQ(t.w.find("resultIcon2")->x - first->x, 130);
    // Four icons fill a row, so the fifth starts the second one, directly below the first at the
    // same step of 130.
    EXPECT_EQ(fifth->y - first->y, 130);
    EXPECT_EQ(fifth->x, first->x);
    auto* sv = dynamic_cast<engine::ScrollView*>(t.w.find("svResultIcons"));
    ASSERT_NE(sv, nullptr);
    // Nine icons need three rows, and 3 * 130 = 390.
    EXPECT_EQ(sv->height(), 390);
}

TEST(TradeShow, AWinWithoutAwardsShowsTheTextsAndNoIcons) {
    TradeWorld t;
    t.open();
    ASSERT_TRUE(t.tradeWith(10));
    json r = fixture("100401");
    r.erase("pkInfo");  // absent: no awards, the city's silver 0
    ASSERT_TRUE(t.w.reply("100401", r));
    t.playShow();
    // The win is read from the city in info, which this reply still has, so the texts, the leg and
    // the new marker appear without any battle details.
    EXPECT_TRUE(t.hasText("成功通商 10.城10"));
    EXPECT_TRUE(t.hasText("通商分数+100"));
    EXPECT_EQ(t.w.find("svResultIcons"), nullptr);
    ASSERT_TRUE(t.closeResult());
    t.w.advance(4500);
    EXPECT_EQ(t.drawnCities(), range(1, 11));
}

TEST(TradeShow, ThreeAwardsAreCentredInOneRow) {
    TradeWorld t;
    t.open();
    ASSERT_TRUE(t.tradeWith(10));
    json r = fixture("100401");
    r["pkInfo"][1] = json::array({{2, 1, 0, 1}, {2, 2, 0, 1}, {2, 3, 0, 1}});
    ASSERT_TRUE(t.w.reply("100401", r));
    t.playShow();
    auto* a = t.w.find("resultIcon1");
    auto* b = t.w.find("resultIcon2");
    auto* c = t.w.find("resultIcon3");
    ASSERT_NE(c, nullptr);
    // A short row is laid out by icon width plus a gap of 15 and not in the steps of 130 of the
    // full rows. Icons 100 wide would stand 115 apart, with the row's middle at 290.
    EXPECT_NEAR(b->x - a->x, a->width() + 15, 1e-6);
    EXPECT_NEAR((a->x + c->x) / 2, 290, 1e-6);
    EXPECT_EQ(a->y, b->y);
}

// ---------------------------------------------------------------- one-key

TEST(TradeOneKey, TheButtonShowsOnceUnlockedAndHidesPastTheLastOfferedCity) {
    {
        TradeWorld t;
        t.open(fixture("100400_oneKey"));
        EXPECT_TRUE(shown(t.w.find("btnOneKey")));
        EXPECT_FALSE(shown(t.w.find("txtHint")));
    }
    {
        TradeWorld t;
        // Unlocked, but city 45 lies beyond the last offered one, 40. The button goes, and the
        // hint stays away too, since there is nothing left to unlock.
        t.open(enterAt(45, 1, 40));
        EXPECT_FALSE(shown(t.w.find("btnOneKey")));
        EXPECT_FALSE(shown(t.w.find("txtHint")));
    }
}

TEST(TradeOneKey, PressingTwiceBeforeABattleAsksOnce) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_oneKey"));
    t.openOneKey("100402");
    ASSERT_NE(v->oneKeyDialog(), nullptr);
    // Closes the dialog without a battle, so the cost list is still valid. The second press has to
    // open the dialog from it, with no reply being fed.
    v->oneKeyDialog()->removeSelf();
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    t.w.advance(300);
    EXPECT_NE(v->oneKeyDialog(), nullptr);
    EXPECT_EQ(t.sentCount("100402"), 1u);
}

TEST(TradeOneKey, AnEmptyCostListToastsAndOpensNothing) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_oneKey"));
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    ASSERT_TRUE(t.w.reply("100402", fixture("100402_empty")));
    EXPECT_TRUE(t.hasText("银两不足一键通商！"));
    // The enter data allows the button, so the silver is judged by the reply: an empty list ends
    // in the toast.
    EXPECT_EQ(v->oneKeyDialog(), nullptr);
}

TEST(TradeOneKey, TheChoiceMovesWithinTheOfferedCitiesAndColoursItsCost) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_oneKey"));
    // Chosen to lie between the costs of city 12 (20000) and city 14 (75000), so that both colours
    // can be seen with one list.
    t.user().data.money = 50000;
    t.openOneKey("100402");
    auto* d = v->oneKeyDialog();
    ASSERT_NE(d, nullptr);
    auto* slider = dynamic_cast<client::Slider*>(t.w.find("sliderOneKey", d));
    ASSERT_NE(slider, nullptr);
    auto* cost = dynamic_cast<engine::Text*>(t.w.find("txtCost", d));
    EXPECT_EQ(v->oneKeyChoice(), 12);
    EXPECT_EQ(cost->text(), "20000");
    EXPECT_EQ(slider->value, 0);
    const engine::Color green = client::draw::hexColor("5cd603");
    EXPECT_EQ(cost->fill.r, green.r);
    EXPECT_TRUE(t.hasText("12", d));
    // The choice starts at the current city, the lowest one on offer, so minus has nowhere to go.
    ASSERT_TRUE(t.w.tapName("btnMinus", d));
    EXPECT_EQ(v->oneKeyChoice(), 12);
    ASSERT_TRUE(t.w.tapName("btnPlus", d));
    ASSERT_TRUE(t.w.tapName("btnPlus", d));
    EXPECT_EQ(v->oneKeyChoice(), 14);
    // Five costs cover cities 12 to 16, which are four steps: 14 is two steps in, and 2 / 4 = 0.5.
    EXPECT_DOUBLE_EQ(slider->value, 0.5);
    EXPECT_EQ(cost->text(), "75000");
    EXPECT_NE(cost->fill.r, green.r);  // more than the silver: red
    // The knob at the right end: the last offered city; plus there changes nothing.
    slider->setValue(1);
    // setValue is followed by calling the listener by hand, which is how the test tells the dialog
    // that the knob has moved.
    slider->listener({"moved"});
    EXPECT_EQ(v->oneKeyChoice(), 16);
    ASSERT_TRUE(t.w.tapName("btnPlus", d));
    EXPECT_EQ(v->oneKeyChoice(), 16);
    slider->setValue(0.49);
    slider->listener({"moved"});
    // 0.49 * 4 = 1.96 steps is cut down to 1, giving 13; rounding would have given 14.
    EXPECT_EQ(v->oneKeyChoice(), 13);
    // Too dear: refused.
    slider->setValue(1);
    slider->listener({"moved"});
    ASSERT_TRUE(t.w.tapText("通商", d));
    EXPECT_TRUE(t.hasText(TradeView::kNoMoney));
    EXPECT_EQ(t.sentCount("100403"), 0u);
}

TEST(TradeOneKey, ACostListOfOneEntryKeepsTheChoiceAndTheKnobAtTheStart) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_oneKey"));
    t.openOneKey("100402_one");
    auto* d = v->oneKeyDialog();
    ASSERT_NE(d, nullptr);
    auto* slider = dynamic_cast<client::Slider*>(t.w.find("sliderOneKey", d));
    ASSERT_TRUE(t.w.tapName("btnPlus", d));
    EXPECT_EQ(v->oneKeyChoice(), 12);
    // With one entry there are 1 - 1 = 0 steps, and 0 / 0 would be NaN. The knob's x is checked as
    // well, because a NaN there would spoil the drawing without failing an ordinary comparison of
    // the choice.
    EXPECT_EQ(slider->value, 0);
    EXPECT_FALSE(std::isnan(slider->_imgCircle->x));
    slider->setValue(1);
    slider->listener({"moved"});
    EXPECT_EQ(v->oneKeyChoice(), 12);
    ASSERT_TRUE(t.w.tapName("btnMinus", d));
    EXPECT_EQ(v->oneKeyChoice(), 12);
    // The knob was pushed to the right end just before. It must come back to 0, as the choice
    // never left city 12.
    EXPECT_EQ(slider->value, 0);
}

TEST(TradeOneKey, ARunShowsItsResultAndPlacesTheBoatAtTheNewCity) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_oneKey"));
    t.openOneKey("100402");
    auto* d = v->oneKeyDialog();
    auto* slider = dynamic_cast<client::Slider*>(t.w.find("sliderOneKey", d));
    slider->setValue(1);
    slider->listener({"moved"});
    ASSERT_TRUE(t.w.tapText("通商", d));
    EXPECT_EQ(t.w.sent("100403").value("levelNum", 0), 16);
    ASSERT_TRUE(t.w.reply("100403", fixture("100403")));
    t.w.advance(300);
    EXPECT_EQ(v->oneKeyDialog(), nullptr);
    EXPECT_TRUE(t.hasText("成功通商4个国家，获得以下奖励"));
    // The reply's awards are merged by prop first, so three icons are expected although one prop
    // was sent twice.
    EXPECT_NE(t.w.find("resultIcon3"), nullptr);
    ASSERT_TRUE(t.closeResult());
    // Checked straight after closing, with no time advanced: a one-key run places view and boat at
    // city 16 directly instead of sailing the four legs.
    EXPECT_EQ(v->route()->y, 1334);
    EXPECT_EQ(t.drawnCities(), range(1, 16));
    EXPECT_EQ(v->boat()->x, 180);
    EXPECT_EQ(v->boat()->y, -730);
    EXPECT_TRUE(t.hasText(numlib::Y(850000)));
}

TEST(TradeOneKey, ARunThatAdvancesNothingStillShowsItsResult) {
    TradeWorld t;
    auto* v = t.open(fixture("100400_oneKey"));
    t.openOneKey("100402_one");
    ASSERT_TRUE(t.w.tapText("通商", v->oneKeyDialog()));
    json r = fixture("100403");
    // City 12 is where the player already stands, so the run counts 12 - 12 = 0 cities. That is
    // still a finished run, and its result dialog must open.
    r["info"][0] = 12;
    ASSERT_TRUE(t.w.reply("100403", r));
    t.w.advance(300);
    EXPECT_TRUE(t.hasText("成功通商0个国家，获得以下奖励"));
}

// ---------------------------------------------------------------- ranking

TEST(TradeRank, TheRankingListsTheRowsAndTheOwnPlace) {
    TradeWorld t;
    t.open();
    ASSERT_TRUE(t.w.tapName("btnRank"));
    ASSERT_TRUE(t.w.reply("100404", fixture("100404")));
    t.w.advance(300);
    auto* dialog = t.w.find("gRankDialog");
    ASSERT_NE(dialog, nullptr);
    for (const char* s : {"排名", "玩家昵称", "通商分数", "钱文远", "5200", "李志清", "4100", "吴海峰", "5", "昵称：",
                          "7", "1500"})
        EXPECT_TRUE(t.hasText(s, dialog)) << s;
    // The footer is expected to carry the user's own nickname as held by the client, next to the
    // place and score from the reply.
    EXPECT_TRUE(t.hasText(t.user().data.nickName, dialog));
    EXPECT_EQ(t.w.te().findAllByName("txtName", dialog).size(), 5u);
    ASSERT_TRUE(t.w.tapName("btnClose", dialog));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("gRankDialog"), nullptr);
}

TEST(TradeRank, AnEmptyListShowsTheHeaderAndTheFooter) {
    TradeWorld t;
    t.open();
    ASSERT_TRUE(t.w.tapName("btnRank"));
    // The own place can be text such as "100+", so it has to be shown as sent and not read as a
    // number. The list itself is absent from this reply, which must count as having no rows.
    ASSERT_TRUE(t.w.reply("100404", {{"rank", {"100+", 0}}}));
    t.w.advance(300);
    auto* dialog = t.w.find("gRankDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(t.hasText("通商分数", dialog));
    EXPECT_TRUE(t.hasText("100+", dialog));
    EXPECT_EQ(t.w.te().findAllByName("txtName", dialog).size(), 0u);
}

// ---------------------------------------------------------------- bad input

TEST(TradeBadInput, AShortTableOrOneWithRowsMissingDrawsWhatExists) {
    TradeWorld t;
    json rows = trade_test::cityRows(15);
    rows.erase(rows.begin() + 2);  // city 3 gone
    trade_test::putCities(t.w.c(), rows);
    // The player stands at 18 while the table ends at 15. Markers are drawn for the rows that
    // exist, and the view is still placed by the city's number, (18 - 1) / 10 = 1 screen, which is
    // 1334.
    auto* v = t.open(enterAt(18));
    ASSERT_NE(v, nullptr);
    std::vector<int64_t> want = range(1, 15);
    want.erase(want.begin() + 2);
    EXPECT_EQ(t.drawnCities(), want);
    EXPECT_EQ(v->route()->y, 1334);
}

TEST(TradeBadInput, AnEmptyCityTableAndAnEnterWithoutInfoStillOpen) {
    TradeWorld t;
    trade_test::putCities(t.w.c(), json::array());
    // Without info the model keeps its default city 1, the one with the arrival. The mask must
    // still lift after the 1190 ms, though there is no marker at all.
    auto* v = t.open(json::object());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(t.drawnCities().empty());
    t.w.advance(1500);
    EXPECT_EQ(v->moveMask(), nullptr);
}

TEST(TradeBadInput, AFightReplyWithoutPkInfoOrInfoPlaysAndCloses) {
    TradeWorld t;
    auto* v = t.open();
    ASSERT_TRUE(t.tradeWith(10));
    ASSERT_TRUE(t.w.reply("100401", json::object()));
    t.playShow();
    // With no city in the reply there is no move, so the show ends as a loss and the markers stay
    // as they were.
    EXPECT_TRUE(t.hasText("请官老爷再接再厉哦"));
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(v->battleShow(), nullptr);
    EXPECT_EQ(t.drawnCities(), range(1, 10));
}

}  // namespace
