// The top-up screen on the screen world: the product cells and their badges, the orders
// verified on opening, the VIP header before and after a payment (crossing a level, at the
// last level), the privileges cards, and replies that lack what the screen reads.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "harness/caseName.hpp"
#include "scene/home/shop/shopWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RechargeView;
using shop_test::ShopWorld;

bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

TEST(RechargeView, CellsReadTheChannelsProductsAndBadgeOnlyFirstPurchases) {
    ShopWorld s;
    // Lists the products bought before; cells 1 and 3 therefore lose the gDouble badge while the
    // other four keep it.
    s.user().data.firstRecharge = json::array({1, 3});
    ASSERT_TRUE(s.openRecharge());
    ASSERT_NE(s.recharge(), nullptr);
    EXPECT_EQ(s.recharge()->selectedTab(), 1);
    const char* golds[] = {"60元宝", "300元宝", "680元宝", "1980元宝", "3280元宝", "6480元宝"};
    for (int i = 1; i <= 6; ++i) {
        auto* cell = s.w.find("cell" + std::to_string(i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_TRUE(s.shows(golds[i - 1], cell)) << i;
        EXPECT_EQ(visible(s.w.find("gDouble", cell)), i != 1 && i != 3) << i;
        EXPECT_NE(s.w.find("gPrice", cell), nullptr) << i;
    }
    // With cells 1 to 6 found above, this pins the number of products at exactly six.
    EXPECT_EQ(s.w.find("cell7"), nullptr);
}

TEST(RechargeView, PriceTextsUseTheShortestYuan) {
    const std::pair<double, const char*> cases[] = {
        {600, "¥6.00"}, {3000, "¥30.00"}, {6800, "¥68.00"}, {19800, "¥198.00"}, {32800, "¥328.00"}, {64800, "¥648.00"}};
    // Prices come in fen, 100 to the yuan, so 19800 reads 198.00; the two decimals stay even for
    // whole amounts.
    for (auto [fen, text] : cases) EXPECT_EQ(RechargeView::priceText(fen), text) << fen;
}

TEST(RechargeView, AnEmptyUnverifiedListSendsNoVerification) {
    ShopWorld s;
    ASSERT_TRUE(s.openRecharge());
    // Runs well past the 500 ms a verification waits before it is sent, so a late request would be
    // caught too.
    s.w.advance(2000);
    EXPECT_EQ(s.count(s.w.sentCmds(), "990100"), 0u);
    EXPECT_FALSE(s.recharge()->isUpdating());
}

TEST(RechargeView, HeldOrdersAreVerifiedInOneRequestAndTheUpdatePlays) {
    ShopWorld s;
    s.setVip({{1, 0}, {2, 6}, {3, 50}});
    s.user().data.vipLV = 1;
    s.user().data.RMB = 0;
    s.user().data.gold = 100;
    ASSERT_TRUE(s.openRecharge(json::array({"a", "b"})));
    // The verification holds the touches 500 ms before it goes out.
    s.w.advance(400);
    EXPECT_EQ(s.count(s.w.sentCmds(), "990100"), 0u);
    // Brings the time to 600 ms, past the hold. Both orders travel in one request, joined by a
    // comma.
    s.w.advance(200);
    ASSERT_EQ(s.count(s.w.sentCmds(), "990100"), 1u);
    EXPECT_EQ(s.w.sent("990100").value("orderList", ""), "a,b");
    // info starts with the new gold, VIP level and recharge total: 400, 1 and 3. Level 2 needs 6,
    // so the header ends at 3/6 and the bar at 50.
    ASSERT_TRUE(s.w.reply("990100", {{"info", json::array({400, 1, 3, 0, 0})}}));
    EXPECT_TRUE(s.recharge()->isUpdating());
    // Partway through the update the gold shown lies strictly between 100 and 400, which proves
    // that it counts up instead of jumping.
    s.w.advance(250);
    const double mid = std::stod(s.text("txtGold"));
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 400);
    s.w.advance(400);
    EXPECT_EQ(s.text("txtGold"), "400");
    EXPECT_FALSE(s.recharge()->isUpdating());
    EXPECT_EQ(s.text("txtProgress"), "3/6");
    EXPECT_DOUBLE_EQ(s.recharge()->barValue(), 50);
    // Nothing left to verify: the same opening sends nothing more.
    s.w.advance(2000);
    EXPECT_EQ(s.count(s.w.sentCmds(), "990100"), 1u);
}

TEST(RechargeView, TheHeaderNamesWhatTheNextLevelNeeds) {
    ShopWorld s;
    // Each row gives a level and the total recharge that reaches it: 6 for level 2, 50 for level
    // 3. With nothing paid yet, 6 - 0 = 6 is still needed.
    s.setVip({{1, 0}, {2, 6}, {3, 50}});
    s.user().data.vipLV = 1;
    s.user().data.RMB = 0;
    ASSERT_TRUE(s.openRecharge());
    EXPECT_EQ(s.line(s.w.find("gLine")), "再充值 6 元，即可解锁 VIP2 特权");
    EXPECT_EQ(s.recharge()->nextLevelLine(), "再充值 6 元，即可解锁 VIP2 特权");
    EXPECT_EQ(s.text("txtProgress"), "0/6");
    EXPECT_DOUBLE_EQ(s.recharge()->barValue(), 0);
    auto* badge = dynamic_cast<engine::Image*>(s.w.find("imgVip", s.w.find("gTopContent")));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->path, "assets/image/vip/vip1.png");
}

struct Paid : ShopWorld {
    // Opens the screen and buys product 1, the server answering with info.
    void buy(const json& info) {
        ASSERT_TRUE(openRecharge());
        ASSERT_TRUE(w.tapName("cell1"));
        ASSERT_TRUE(w.reply("000003_R"));
        // Waits out the 500 ms hold, so the verification request has been sent by the time it is
        // answered.
        w.advance(600);
        ASSERT_TRUE(w.reply("990100", {{"info", info}}));
    }
    bool vipUpShown() { return w.find("vipUp") != nullptr; }
};

TEST(RechargeView, APaymentAcrossALevelFillsTheBarThenShowsTheNewLevelThenThePopup) {
    Paid s;
    s.setVip({{1, 0}, {2, 6}, {3, 50}});
    s.user().data.vipLV = 1;
    s.user().data.RMB = 0;
    s.user().data.gold = 10;
    s.user().data.firstRecharge = json::array();
    // The payment brings the total to 6, which is exactly the threshold of level 2.
    s.buy(json::array({70, 2, 6, 0, 0}));
    // The bar runs to the end first; the header still shows level 1 meanwhile.
    s.w.advance(RechargeView::kBarSlideMs - 20);
    EXPECT_GT(s.recharge()->barValue(), 85);
    EXPECT_EQ(s.line(s.w.find("gLine")), "再充值 6 元，即可解锁 VIP2 特权");
    EXPECT_FALSE(s.vipUpShown());
    // Passes the end of the slide by 80 ms, when the header switches to the new level and the
    // popup opens.
    s.w.advance(100);
    EXPECT_FALSE(s.recharge()->isUpdating());
    // The bar measures the whole total against the next threshold, 6 / 50 = 12 percent, and does
    // not start again from the 6 that level 2 took. The line asks for the rest, 50 - 6 = 44.
    EXPECT_NEAR(s.recharge()->barValue(), 12, 1e-9);
    EXPECT_EQ(s.line(s.w.find("gLine")), "再充值 44 元，即可解锁 VIP3 特权");
    auto* badge = dynamic_cast<engine::Image*>(s.w.find("imgVip", s.w.find("gTopContent")));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->path, "assets/image/vip/vip2.png");
    EXPECT_TRUE(s.vipUpShown());
    // The product was new: its badge goes, and firstRecharge gains it.
    EXPECT_FALSE(visible(s.w.find("gDouble", s.w.find("cell1"))));
    EXPECT_EQ(s.user().data.firstRecharge, json::array({1}));
}

TEST(RechargeView, AtTheLastLevelTheHeaderReadsMaxAndAPaymentSlidesTheBarToZero) {
    Paid s;
    // Level 2 is the last row, so there is no next threshold: the header reads Max, gLine is
    // absent and the bar rests at 0.
    s.setVip({{1, 0}, {2, 6}});
    s.user().data.vipLV = 2;
    s.user().data.RMB = 10;
    s.user().data.firstRecharge = json::array({1});
    ASSERT_TRUE(s.openRecharge());
    EXPECT_EQ(s.text("txtProgress"), "10/Max");
    EXPECT_EQ(s.w.find("gLine"), nullptr);
    EXPECT_DOUBLE_EQ(s.recharge()->barValue(), 0);
    ASSERT_TRUE(s.w.tapName("cell1"));
    ASSERT_TRUE(s.w.reply("000003_R"));
    s.w.advance(600);
    // The total grows from 10 to 16 while the level stays at 2, so the header changes but no popup
    // opens.
    ASSERT_TRUE(s.w.reply("990100", {{"info", json::array({70, 2, 16, 0, 0})}}));
    s.w.advance(RechargeView::kBarSlideMs / 2);
    EXPECT_DOUBLE_EQ(s.recharge()->barValue(), 0);
    s.w.advance(RechargeView::kBarSlideMs);
    EXPECT_EQ(s.text("txtProgress"), "16/Max");
    EXPECT_FALSE(s.vipUpShown());
    // Product 1 was in the list already and must not be entered a second time.
    EXPECT_EQ(s.user().data.firstRecharge, json::array({1}));
}

TEST(RechargeView, ABrokenChainUpdatesNothing) {
    ShopWorld s;
    s.user().data.gold = 10;
    s.user().data.firstRecharge = json::array();
    ASSERT_TRUE(s.openRecharge());
    ASSERT_TRUE(s.w.tapName("cell2"));
    // The order is refused with stat 0, which ends the chain: no verification follows even after
    // twice the usual hold, the badge stays and firstRecharge remains empty.
    ASSERT_TRUE(s.w.reply("000003_R", {{"stat", 0}, {"msg", "订单无效"}}));
    s.w.advance(1000);
    EXPECT_EQ(s.count(s.w.sentCmds(), "990100"), 0u);
    EXPECT_TRUE(visible(s.w.find("gDouble", s.w.find("cell2"))));
    EXPECT_EQ(s.user().data.firstRecharge, json::array());
    EXPECT_FALSE(s.recharge()->isUpdating());
}

TEST(RechargeView, PrivilegesLightTheReachedLevelsAndOpenAtThePlayersCard) {
    ShopWorld s;
    // The thresholds feed the card texts, so level 5 must ask for 200.
    s.setVip({{1, 0}, {2, 6}, {3, 50}, {4, 100}, {5, 200}, {6, 500}, {7, 1000}, {8, 2000}});
    s.user().data.vipLV = 5;
    ASSERT_TRUE(s.openRecharge());
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gVip")));
    EXPECT_EQ(s.recharge()->selectedTab(), 2);
    auto* list = dynamic_cast<engine::ScrollView*>(s.w.find("vipView"));
    ASSERT_NE(list, nullptr);
    for (int lv = 1; lv <= 8; ++lv) {
        auto* card = s.w.find("card" + std::to_string(lv), list);
        ASSERT_NE(card, nullptr) << lv;
        // fields holds std::any values; any_cast throws unless the stored type is exactly bool, so
        // a card that stored an int here would fail the test.
        EXPECT_EQ(std::any_cast<bool>(card->fields.at("light")), lv <= 5) << lv;
        EXPECT_EQ(s.w.find("imgVip", card)->grayscale, lv > 5) << lv;
    }
    auto* five = s.w.find("card5", list);
    // The content is shifted up by the card's own offset, which puts card 5 at the top edge of the
    // view.
    EXPECT_DOUBLE_EQ(list->getContentPosition().y, -five->y);
    EXPECT_TRUE(s.shows("累计充值200元即可享受该级特权", five));
    EXPECT_TRUE(s.shows("红颜生娃概率\u3000+5%", five));
    // setVip derives these numbers from the level: the physical limit is 10 + 5 = 15, and the
    // child bonus above is the level itself.
    EXPECT_TRUE(s.shows("寻访体力上限：15次", five));
    auto* line = dynamic_cast<engine::Text*>(s.w.find("txtLine", five));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->fill.g, 208 / 255.0, 1e-9);
    // One line per miracle row, with the level's count.
    const size_t miracles = loose::size(s.w.c().serverData->table("miracle"));
    // Makes sure the table has rows before the first one's name is read for the expected text.
    ASSERT_GT(miracles, 0u);
    const std::string first = "神迹【" + loose::str(loose::at(s.w.c().serverData->table("miracle"), 1), "name") + "】每日次数：5次";
    EXPECT_TRUE(s.shows(first, five));
}

TEST(RechargeView, PrivilegesAtLevelOneOpenAtTheTop) {
    ShopWorld s;
    s.setVip({{1, 0}, {2, 6}, {3, 50}});
    s.user().data.vipLV = 1;
    ASSERT_TRUE(s.openRecharge());
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gVip")));
    auto* list = dynamic_cast<engine::ScrollView*>(s.w.find("vipView"));
    ASSERT_NE(list, nullptr);
    // Card 1 is the first in the list, so the view stays unscrolled.
    EXPECT_DOUBLE_EQ(list->getContentPosition().y, 0);
    EXPECT_TRUE(std::any_cast<bool>(s.w.find("card1", list)->fields.at("light")));
    EXPECT_FALSE(std::any_cast<bool>(s.w.find("card2", list)->fields.at("light")));
}

TEST(RechargeView, RepliesAndTablesMissingWhatTheScreenReads) {
    ShopWorld s;
    // Written by hand because setVip would fill in the other fields. As the single row is also the
    // last level, the header reads Max.
    s.table("vip") = json::array({{{"vipLV", 1}}});  // no next row, no minRMB
    s.user().data.vipLV = 1;
    s.user().data.RMB = 0;
    // A null list must behave like an empty one: after the payment it becomes an array holding
    // product 1.
    s.user().data.firstRecharge = nullptr;
    s.w.open(RechargeView::kName);
    ASSERT_TRUE(s.w.reply("000001_R", json::object()));  // no unVerify at all
    ASSERT_NE(s.recharge(), nullptr);
    EXPECT_EQ(s.text("txtProgress"), "0/Max");
    ASSERT_TRUE(s.w.tapName("cell1"));
    ASSERT_TRUE(s.w.reply("000003_R"));
    s.w.advance(600);
    // Only the gold is given, so the level and the total have to come from elsewhere than this
    // reply, and the text "90" must end up as the number 90.
    ASSERT_TRUE(s.w.reply("990100", {{"info", json::array({"90"})}}));  // short, a number as text
    s.w.advance(1000);
    EXPECT_EQ(s.user().data.gold, 90);
    EXPECT_EQ(s.user().data.firstRecharge, json::array({1}));
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gVip")));
    EXPECT_NE(s.w.find("card1"), nullptr);
}

}  // namespace
