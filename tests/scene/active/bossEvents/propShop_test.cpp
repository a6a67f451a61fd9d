// The boss event's prop shop and storage: the rows by their kind, the checks before a
// purchase, the limit line and the flight after it, the go button, the storage list, the
// choice inside and outside the day's hours, the close that hands on the chosen prop, and
// the flight's timing.
#include <cmath>

#include "client/data/clientData.hpp"
#include "client/util/numlib.hpp"
#include "scene/active/bossEvents/bossWorld.hpp"

namespace {

using namespace boss_test;

// Opens the prop shop over the boss scene and looks rows up inside that popup, so equal names
// elsewhere on the stage do not interfere.
struct Shop : BossWorld {
    // Not owned. Once the popup has closed, tests look for propShopView by name instead of using
    // this pointer.
    engine::DisplayObject* popup = nullptr;
    // Ids the popup has passed to its listener, in order. Empty means that the listener was not
    // called.
    std::vector<int64_t> handed;
    // An openIndex of 1 opens the shop tab and 2 the storage. With isChange 1 a choice leads on to
    // the fight page; with 0 it goes to the listener. The assertions inside end this helper only,
    // not the test that called it.
    void openShop(int openIndex = 1, int isChange = 1, json enter = json::object()) {
        // Without an entry reply of its own, a test starts with a score of 0 and no purchases, so
        // the limits are still full.
        if (enter.empty()) enter = {{"info", json::array({0, 0})}, {"buy", json::array()}};
        ASSERT_NE(openBoss(enter), nullptr);
        client::PropShopOptions o;
        o.activeID = kEvent;
        o.openIndex = openIndex;
        o.isChange = isChange;
        o.listener = [this](int64_t id) { handed.push_back(id); };
        popup = scene()->createPropShopView(o).get();
        ASSERT_NE(popup, nullptr);
        w.advance(200);
    }
    // Finds a row by the propID field it carries. The name tells shop rows from storage rows, and
    // the result is null when the prop has no row.
    engine::DisplayObject* row(int64_t id, const char* name = "shopRow") {
        for (auto* o : w.te().findAllByName(name, popup))
            if (*o->field<int64_t>("propID") == id) return o;
        return nullptr;
    }
    bool tab(int n) { return w.tapName("btn", w.find("gTab" + std::to_string(n), popup)); }
    bool buy(int64_t id) { return w.tapName("btnBuy", row(id)); }
    bool choose(int64_t id) { return w.tapName("btnChoose", row(id, "storageRow")); }
    // Adds a third kind of row, prop 44, with no cost and no limit but with a scene to go to.
    // Tests call it before opening the shop, so that the row is there when the list is built.
    void addGoRow(int64_t sceneID) {
        json t = server().data["buyItem"];
        t[0]["buy"].push_back({{"propID", 44}, {"limitTimes", 0}, {"costFormat", json::array()}, {"sceneID", sceneID},
                               {"integral", 5}});
        table("buyItem", t);
    }
};

TEST(BossShop, RowsShowPriceScoreAndLimitByTheirKind) {
    Shop s;
    s.addGoRow(10);
    s.user().data.gold = 123456;
    s.openShop(1, 1, testing_harness::ScreenWorld::fixture("server/091300.json"));
    EXPECT_EQ(s.text("txtGold", s.popup), numlib::Y(123456));
    EXPECT_EQ(s.text("txtPrice", s.row(kFree)), "免费");
    EXPECT_EQ(s.text("txtScore", s.row(kFree)), "分数：10");
    // The free prop may be bought five times and the fixture counts one purchase, which leaves 4.
    // The paid prop has a limit of 1 and no purchase yet.
    EXPECT_EQ(s.text("txtLimitNum", s.row(kFree)), "限购数：4");
    EXPECT_EQ(s.text("txtPrice", s.row(kPaid)), "100");
    EXPECT_NE(s.w.find("imgCost", s.row(kPaid)), nullptr);
    EXPECT_EQ(s.text("txtLimitNum", s.row(kPaid)), "限购数：1");
    // A row with a scene is not for sale: it has an empty cost like the free prop, but shows where
    // the item comes from instead of a price, and no limit line.
    EXPECT_EQ(s.text("txtPrice", s.row(44)), "活动获得");
    EXPECT_EQ(s.w.find("txtPriceLabel", s.row(44)), nullptr);
    EXPECT_EQ(s.w.find("txtLimitNum", s.row(44)), nullptr);
    EXPECT_NE(s.w.te().findText("点击前往", s.row(44)), nullptr);
    auto rows = s.w.te().findAllByName("shopRow", s.popup);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->y - rows[0]->y, 185);
}

struct BuyTime {
    const char* name;
    double t;
    bool sent;
};
class BossShopBuyTime : public ::testing::TestWithParam<BuyTime> {};

// Buying depends on the end of the whole event and not on the daily hours: an hour before the
// start and a minute after the day's end both send the request.
TEST_P(BossShopBuyTime, BeforeTheHoursItSellsAfterTheEventsEndItDoesNot) {
    Shop s;
    s.pin(GetParam().t);
    s.openShop();
    ASSERT_TRUE(s.buy(kFree));
    EXPECT_EQ(!s.w.sent("091308").is_null(), GetParam().sent);
    // Together with the line above, this demands one outcome of the two: either the request goes
    // out or the toast appears.
    EXPECT_EQ(s.toasted("活动已结束"), !GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Times, BossShopBuyTime,
                         ::testing::Values(BuyTime{"BeforeTheStartHour", kS - 3600, true},
                                           BuyTime{"AfterTheDaysEnd", kE + 60, true},
                                           BuyTime{"AfterTheEventsEnd", bossRow()["aEnd"].get<double>() + 1, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossShop, TheLastPurchaseLeavesZeroAndTheNextPressIsRefused) {
    Shop s;
    s.user().data.gold = 1000;
    s.openShop();
    // The paid prop has a limit of 1, so this purchase uses it up.
    ASSERT_TRUE(s.buy(kPaid));
    const json sent = s.w.sent("091308");
    EXPECT_EQ(sent["propID"], kPaid);
    EXPECT_FALSE(sent.contains("format"));
    // The reply is given no content of its own, so the new limit, the 100 gold taken and the added
    // prop follow from the request and the shop row.
    ASSERT_TRUE(s.w.reply("091308"));
    EXPECT_EQ(s.text("txtLimitNum", s.row(kPaid)), "限购数：0");
    EXPECT_EQ(s.text("txtGold", s.popup), numlib::Y(900));
    EXPECT_EQ(s.held(kPaid), 1);
    EXPECT_NE(s.w.find("gFly"), nullptr);
    ASSERT_TRUE(s.buy(kPaid));
    EXPECT_TRUE(s.toasted("已达到购买上限"));
    // Still one command after two presses: the limit is checked before anything is sent.
    EXPECT_EQ(s.w.sentCmds().size(), 1u);
}

TEST(BossShop, AFreeRowKeepsFreeAndTakesNothing) {
    Shop s;
    s.user().data.gold = 1000;
    s.openShop();
    ASSERT_TRUE(s.buy(kFree));
    ASSERT_TRUE(s.w.reply("091308"));
    EXPECT_EQ(s.user().data.gold, 1000);
    EXPECT_EQ(s.text("txtPrice", s.row(kFree)), "免费");
    // One purchase against a limit of 5. The limit counts down for a free prop too.
    EXPECT_EQ(s.text("txtLimitNum", s.row(kFree)), "限购数：4");
    EXPECT_EQ(s.held(kFree), 1);
    // Storage, built afresh on the switch, lists it with its new count.
    ASSERT_TRUE(s.tab(2));
    ASSERT_NE(s.row(kFree, "storageRow"), nullptr);
    EXPECT_EQ(s.row(kPaid, "storageRow"), nullptr);
}

TEST(BossShop, TheGoButtonOpensTheAddressOfItsEntry) {
    Shop s;
    s.addGoRow(10);
    s.openShop();
    ASSERT_TRUE(s.w.tapName("btnBuy", s.row(44)));
    s.w.advance(10);
    // The court opens on the answer to its entry request.
    ASSERT_TRUE(s.w.reply("130100"));
    s.w.advance(10);
    // The expected scene is read from the gotoScene table under 10, the sceneID given to the row,
    // so the test follows the table if the address changes.
    EXPECT_EQ(s.w.currentScene(), "scene." + s.c().clientData->table("gotoScene")["10"]["address"].get<std::string>());
}

TEST(BossStorage, WithNoHeldPropItSaysSo) {
    Shop s;
    s.openShop(2);
    EXPECT_TRUE(s.shows("无道具可供使用"));
    // Switching tabs must clear the storage message as well as build the shop rows.
    ASSERT_TRUE(s.tab(1));
    EXPECT_FALSE(s.shows("无道具可供使用"));
    EXPECT_NE(s.row(kFree), nullptr);
}

struct ChooseTime {
    const char* name;
    double t;
    bool accepted;
};
class BossStorageChoose : public ::testing::TestWithParam<ChooseTime> {};

// A choice follows the status of the event and not the drop window. An hour after the day's end
// the status is still 1, so the choice is accepted; before the start hour and after the event's
// end it is refused.
TEST_P(BossStorageChoose, ByTheTimeStatus) {
    const ChooseTime& c = GetParam();
    Shop s;
    s.hold(kPaid, 2);
    s.pin(c.t);
    s.openShop(2);
    EXPECT_EQ(s.text("txtScore", s.row(kPaid, "storageRow")), "分数：50");
    ASSERT_TRUE(s.choose(kPaid));
    EXPECT_EQ(s.toasted("不在活动时间内"), !c.accepted);
    // A refused choice must leave nothing behind in the model, so the selection stays 0.
    EXPECT_EQ(s.scene()->model().d.selectPropID, c.accepted ? kPaid : 0);
    // Accepted: gone at once, and the fight page is asked for with the prop.
    EXPECT_EQ(s.w.find("propShopView") == nullptr, c.accepted);
    const bool fight = !s.w.sent("091301").is_null();
    EXPECT_EQ(fight, c.accepted);
    if (fight) {
        ASSERT_TRUE(s.w.reply("091301", testing_harness::ScreenWorld::fixture("server/091301.json")));
        ASSERT_NE(s.scene()->fightPage(), nullptr);
        // The page keeps the chosen prop even after the day's end, when its slot stays empty.
        EXPECT_EQ(s.scene()->fightPage()->shopPropID, kPaid);
        // After the day's end hour the page shows the day's end and no slot.
        EXPECT_EQ(s.scene()->fightPage()->slot.propID, c.t < kE ? kPaid : 0);
    }
    // The shop was opened with isChange 1, so the choice goes to the fight page and the listener
    // hears nothing.
    EXPECT_TRUE(s.handed.empty());
}

INSTANTIATE_TEST_SUITE_P(Times, BossStorageChoose,
                         ::testing::Values(ChooseTime{"BeforeTheStartHour", kS - 1, false},
                                           ChooseTime{"InTheHours", kS, true},
                                           ChooseTime{"AfterTheEndHour", kE + 3600, true},
                                           ChooseTime{"AfterTheEventsEnd", bossRow()["aEnd"].get<double>() + 1, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossStorage, WithAListenerTheChoiceGoesToIt) {
    Shop s;
    s.hold(kFree, 1);
    // With isChange 0 the same press reports the prop to the listener.
    s.openShop(2, 0);
    ASSERT_TRUE(s.choose(kFree));
    EXPECT_EQ(s.handed, std::vector<int64_t>{kFree});
}

struct CloseCase {
    const char* name;
    double free, paid;
    // Prop set as the choice before closing; 0 means none.
    int64_t chosen;
    std::vector<int64_t> handed;
};
class BossShopClose : public ::testing::TestWithParam<CloseCase> {};

// On closing, a choice that is still held is passed on, and without a choice the first held prop
// is. A choice that is used up passes on nothing, even with the free prop in stock, as in
// ChosenUsedUp.
TEST_P(BossShopClose, HandsOnTheProp) {
    const CloseCase& c = GetParam();
    Shop s;
    if (c.free) s.hold(kFree, c.free);
    if (c.paid) s.hold(kPaid, c.paid);
    s.openShop(1, 0);
    // Written straight into the model, which also allows a choice that is no longer held. It comes
    // after openShop, which is what opens the scene that owns the model.
    s.scene()->model().d.selectPropID = c.chosen;
    ASSERT_TRUE(s.w.tapName("btnClose", s.popup));
    EXPECT_TRUE(s.handed.empty());  // not before the pop-out
    // Long enough for the pop-out to end; the popup is removed and the listener called by then.
    s.w.advance(400);
    EXPECT_EQ(s.w.find("propShopView"), nullptr);
    EXPECT_EQ(s.handed, c.handed);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossShopClose,
                         ::testing::Values(CloseCase{"NoneChosen", 0, 2, 0, {kPaid}},
                                           CloseCase{"ChosenHeld", 1, 2, kPaid, {kPaid}},
                                           CloseCase{"ChosenUsedUp", 1, 0, kPaid, {}},
                                           CloseCase{"NoneHeld", 0, 0, 0, {}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossShop, WithoutShopRowsBothTabsAreEmpty) {
    Shop s;
    s.table("buyItem", json::array());
    s.hold(kFree, 3);
    s.openShop();
    EXPECT_EQ(s.count("shopRow", s.popup), 0u);
    // Three free props are held, yet storage lists none: it shows only props that the event's shop
    // rows name.
    ASSERT_TRUE(s.tab(2));
    EXPECT_TRUE(s.shows("无道具可供使用"));
}

// The flight: samples of the icon's place on the screen and of the group's alpha.
TEST(BossFly, UpThenDownAndAcrossThenFadedAndGone) {
    BossWorld w;
    ASSERT_NE(w.openBoss(), nullptr);
    w.w.advance(1);
    // The icon starts at 200, 600. Its height on the screen is then 520 after 100 ms and 1334
    // after 450 ms, and the group is gone after 501 ms.
    auto g = w.scene()->flyPropIcon({json::array({2, kFree, 0, 1}), 200, 600});
    ASSERT_NE(g, nullptr);
    auto* layer = w.w.find("gEffectGroup");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g->parent(), layer);
    ASSERT_EQ(g->numChildren(), 1);
    engine::DisplayObject* icon = g->children()[0].get();
    // The place across at which an icon of this width is centred on x = 375.
    const double target = 375 - icon->width() / 2;
    EXPECT_EQ(icon->x, 200);
    w.w.advance(100);
    EXPECT_NEAR(g->y, -80, 1e-6);
    // The group and the icon both have a y of their own, so the place on the screen is their sum:
    // 600 - 80 = 520.
    EXPECT_NEAR(g->y + icon->y, 520, 1e-6);
    w.w.advance(350);
    EXPECT_NEAR(g->y + icon->y, 1334, 1e-6);
    // The landing place may lie up to 100 to either side of the target, so a range is checked
    // instead of a fixed x.
    EXPECT_GE(icon->x, target - 100);
    EXPECT_LE(icon->x, target + 100);
    // Holds only if the distance from the target is a whole number, since floor would otherwise
    // change it.
    EXPECT_EQ(icon->x, std::floor(icon->x - target) + target);
    EXPECT_GT(g->alpha, 0);
    EXPECT_LT(g->alpha, 1);
    // Brings the clock to 499 ms, just before the end. The next step of 2 passes 500, where the
    // group has to be removed.
    w.w.advance(49);
    EXPECT_FALSE(g->isDead());
    w.w.advance(2);
    EXPECT_TRUE(g->isDead());
    // A second flight joins the same layer, behind.
    auto g2 = w.scene()->flyPropIcon({json::array({2, kFree, 0, 1}), 10, 10});
    EXPECT_EQ(g2->parent(), layer);
}

TEST(BossFly, BeforeHalfTheFlightTheIconIsOpaque) {
    BossWorld w;
    ASSERT_NE(w.openBoss(), nullptr);
    auto g = w.scene()->flyPropIcon({json::array({2, kFree, 0, 1}), 200, 600});
    w.w.advance(300);
    EXPECT_EQ(g->alpha, 1);
    w.w.advance(100);
    // Opaque at 300 ms and half faded at 400 fits an even fade over the last 200 of the 500 ms.
    // The tolerance leaves room for the steps of the clock.
    EXPECT_NEAR(g->alpha, 0.5, 0.02);
}

}  // namespace
