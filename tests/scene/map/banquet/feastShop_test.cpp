// The points shop: prices and discount badges, exchanged cards, the exchange and its
// float, the gold refresh with its rising price, its limit and its top-up question, and the
// automatic-refresh countdown.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_smallDialogs.hpp"
#include "scene/map/banquet/feastDialogsWorld.hpp"

namespace {

using namespace feast_test;

// Runs the points shop in a simulated client: each test builds its own DialogWorld, opens the shop
// with a hand-made reply and reads the drawn objects by name. A tap on a button may send a
// command, 190103 for an exchange or 190102 for a refresh, and the test then feeds the answer
// itself, so request and reply can be checked apart. Pop-ins, floats and the countdown move on
// with advance(). A refusal must show its text and send nothing.
TEST(FeastShop, PricesAndBadges) {
    DialogWorld t;
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards())));
    engine::DisplayObject* shop = t.w.find("gFeastShop");
    EXPECT_EQ(t.text("txtPoints", shop), "100");
    EXPECT_TRUE(t.shows("宴会积分：", shop));
    struct Card {
        int index;
        const char* price;
        const char* badge;  // none: no badge
    };
    // The price is the full 75 times the discount in tenths: 8 gives 60, and 5 gives 37.5, which
    // keeps its half point. A card at full price must have no badge object.
    for (const Card& c : {Card{1, "60积分", "assets/image/other/8zhe.png"}, Card{2, "75积分", nullptr},
                          Card{3, "75积分", nullptr}, Card{4, "37.5积分", "assets/image/other/5zhe.png"}}) {
        engine::DisplayObject* card = t.card(c.index);
        ASSERT_NE(card, nullptr) << c.index;
        EXPECT_EQ(t.text("txtPrice", card), c.price);
        auto* badge = dynamic_cast<engine::Image*>(t.w.find("imgDiscount", card));
        if (!c.badge) {
            EXPECT_EQ(badge, nullptr) << c.index;
        } else {
            ASSERT_NE(badge, nullptr) << c.index;
            EXPECT_EQ(badge->path, c.badge);
        }
        EXPECT_TRUE(t.shows("兑换", card));
    }
    // Three to a row, 210 apart, rows 280 apart.
    EXPECT_DOUBLE_EQ(t.card(2)->x - t.card(1)->x, 210);
    EXPECT_DOUBLE_EQ(t.card(4)->y - t.card(1)->y, 280);
    EXPECT_DOUBLE_EQ(t.card(4)->x, t.card(1)->x);
}

TEST(FeastShop, AnExchangedCardIsGreyAndRefuses) {
    DialogWorld t;
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards())));
    EXPECT_TRUE(DialogWorld::grey(t.w.find("icon", t.card(3))));
    EXPECT_FALSE(t.shown("gRedDot", t.card(3)));
    EXPECT_FALSE(DialogWorld::grey(t.w.find("icon", t.card(1))));
    EXPECT_TRUE(t.shown("gRedDot", t.card(1)));
    EXPECT_TRUE(t.shows("1", t.w.find("gRedDot", t.card(1))));
    // The grey card's button still takes the tap. The 100 points held would cover the 75 asked, so
    // the refusal comes from the used-up exchange alone.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnExchange", t.card(3))));
    EXPECT_EQ(t.toasts("兑换次数不足"), 1u);
    EXPECT_EQ(t.sentCount("190103"), 0u);
}

TEST(FeastShop, TooFewPoints) {
    DialogWorld t;
    // One point under the 75 of card 2, so the comparison is tested at its edge.
    ASSERT_TRUE(t.openShop(shopReply(74, fourCards())));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnExchange", t.card(2))));
    EXPECT_EQ(t.toasts("积分不足"), 1u);
    EXPECT_EQ(t.sentCount("190103"), 0u);
    // 60 for the discounted card is within reach.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnExchange", t.card(1))));
    EXPECT_EQ(t.sentCount("190103"), 1u);
}

TEST(FeastShop, TheExchangeFloatsTheItemAndUpdatesHeaderAndCard) {
    DialogWorld t;
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards())));
    const size_t get1 = t.played("get1");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnExchange", t.card(1))));
    const json sent = t.w.sent("190103");
    EXPECT_EQ(sent["exchangeIndex"], 1);
    EXPECT_EQ(sent["exchangeID"], 11);
    json after = shopReply(40, fourCards());
    // The fourth field of a row is its exchanged mark; this is what turns card 1 grey below.
    after["list"][0][3] = 1;
    after["reward"] = json::array({json::array({2, 1, 0, 2})});
    ASSERT_TRUE(t.w.reply("190103", after));
    EXPECT_EQ(t.played("get1"), get1 + 1);
    ASSERT_NE(t.w.find("gExchangeFloat"), nullptr);
    // The shared pointer keeps the float alive while the clock runs, so its y can be read even
    // after it leaves the screen.
    engine::ObjectPtr f = t.w.find("gExchangeFloat")->shared_from_this();
    const double y0 = f->y;
    t.w.advance(500);
    // Rising lowers y. At 500 ms the float must be on its way within the 60 units, and at 1020 ms
    // it must have covered them all.
    EXPECT_LT(f->y, y0);
    EXPECT_GE(f->y, y0 - 60);
    t.w.advance(520);
    EXPECT_NEAR(f->y, y0 - 60, 1e-6);
    EXPECT_EQ(t.text("txtPoints", t.w.find("gFeastShop")), "40");
    EXPECT_TRUE(DialogWorld::grey(t.w.find("icon", t.card(1))));
    EXPECT_TRUE(DialogWorld::grey(t.w.find("imgDiscount", t.card(1))));
    EXPECT_FALSE(t.shown("gRedDot", t.card(1)));
    // Exchanged now: a second press refuses.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnExchange", t.card(1))));
    // Card 1 costs 60 and 40 points are left, yet the toast speaks of exchanges and not of points:
    // the exchanged mark is checked first.
    EXPECT_EQ(t.toasts("兑换次数不足"), 1u);
}

TEST(FeastShop, GoldRefreshesCostMoreEachTime) {
    DialogWorld t;
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards())));
    // Set after the shop has opened: the question must show the gold held when it is asked.
    t.user().data.gold = 9000;
    engine::DisplayObject* shop = t.w.find("gFeastShop");
    EXPECT_EQ(t.text("txtRefreshLeft", shop), "3/3");
    EXPECT_TRUE(coloured(t.textObj("txtRefreshLeft", shop), "green"));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnRefresh", shop)));
    t.w.advance(200);  // the question pops in
    engine::DisplayObject* frame = t.w.find("itemFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(t.shows("是否使用", frame));
    EXPECT_TRUE(t.shows("50", frame));
    EXPECT_TRUE(t.shows("刷新物品？", frame));
    EXPECT_TRUE(t.shows("9000", frame));  // the gold held, under the gold icon
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnOk", frame)));
    EXPECT_EQ(t.w.sent("190102")["iType"], 1);
    // Two rows replace four, so card 3 must go. The refresh fields read 3 allowed, 1 used and base
    // price 50, hence 2/3; discount 6 on 75 gives 45.
    json after = shopReply(100, json::array({json::array({1, 12, 10, 0}), json::array({2, 13, 6, 0})}),
                           json::array({3, 1, 50}));
    ASSERT_TRUE(t.w.reply("190102", after));
    EXPECT_EQ(t.toasts("刷新成功！"), 1u);
    EXPECT_EQ(t.text("txtRefreshLeft", shop), "2/3");
    EXPECT_EQ(t.card(3), nullptr);
    EXPECT_EQ(t.text("txtPrice", t.card(2)), "45积分");
    // The second refresh of the period asks for two units.
    t.w.advance(1500);
    // With 1 refresh used, the price is 50 * (1 + 1) = 100.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnRefresh", shop)));
    t.w.advance(200);
    frame = t.w.find("itemFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(t.shows("100", frame));
}

TEST(FeastShop, AllRefreshesUsed) {
    DialogWorld t;
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards(), json::array({3, 3, 50}))));
    engine::DisplayObject* shop = t.w.find("gFeastShop");
    EXPECT_EQ(t.text("txtRefreshLeft", shop), "0/3");
    EXPECT_TRUE(coloured(t.textObj("txtRefreshLeft", shop), "red"));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnRefresh", shop)));
    // The limit is checked on the press itself, so the question about gold never opens.
    EXPECT_EQ(t.toasts("刷新次数已达上限！"), 1u);
    EXPECT_EQ(t.w.find("itemFrame"), nullptr);
}

TEST(FeastShop, ARefreshAboveTheGoldHeldAsksForATopUp) {
    DialogWorld t;
    // With 1 refresh used the price is 100, so the 99 gold set below is one short.
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards(), json::array({3, 1, 50}))));
    t.user().data.gold = 99;
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnRefresh", t.w.find("gFeastShop"))));
    t.w.advance(200);
    // The question opens in spite of the missing gold. The price is held against the gold on OK,
    // which leads to the top-up question instead of sending 190102.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnOk", t.w.find("itemFrame"))));
    t.w.advance(200);
    EXPECT_TRUE(t.shows(client::GUISmallDialogs::kNoGold));
    EXPECT_EQ(t.sentCount("190102"), 0u);
}

TEST(FeastShop, CancelClosesTheQuestionOnly) {
    DialogWorld t;
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards())));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnRefresh", t.w.find("gFeastShop"))));
    t.w.advance(200);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnCancel", t.w.find("itemFrame"))));
    // There is no advance() before this check: Cancel must take the question away at once.
    EXPECT_EQ(t.w.find("itemFrame"), nullptr);
    EXPECT_NE(t.w.find("gFeastShop"), nullptr);
    EXPECT_EQ(t.sentCount("190102"), 0u);
}

TEST(FeastShop, TheAutoRefreshCountdownEndsTheShop) {
    DialogWorld t;
    // The last argument is the time left in seconds, so 3 shows as 00:00:03.
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards(), json::array({3, 0, 50}), 3)));
    engine::DisplayObject* shop = t.w.find("gFeastShop");
    EXPECT_TRUE(t.shows("自动刷新：", shop));
    EXPECT_EQ(t.text("txtAutoRefresh", shop), "00:00:03");
    const engine::Color green = client::draw::hexColor("00ff00");
    EXPECT_DOUBLE_EQ(t.textObj("txtAutoRefresh", shop)->fill.g, green.g);
    t.w.advance(3000);
    // At 3000 ms the countdown has only just run down. The message belongs to the next second:
    // absent here, present at 4000 ms.
    EXPECT_FALSE(t.shows("兑换列表正在进行刷新"));
    t.w.advance(1000);
    ASSERT_TRUE(t.shows("兑换列表正在进行刷新"));
    EXPECT_FALSE(t.shown("gCancel"));
    t.w.advance(200);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gOk")));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("gFeastShop"), nullptr);
}

TEST(FeastShop, ACountdownAtZeroShowsZerosAndNoMessage) {
    DialogWorld t;
    // A refresh time 50 seconds in the past. The text stops at zero instead of going negative, and
    // no message follows, so the shop stays open with its cards.
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards(), json::array({3, 0, 50}), -50)));
    EXPECT_EQ(t.text("txtAutoRefresh", t.w.find("gFeastShop")), "00:00:00");
    t.w.advance(3000);
    EXPECT_FALSE(t.shows("兑换列表正在进行刷新"));
    EXPECT_NE(t.w.find("gFeastShop"), nullptr);
}

TEST(FeastShop, BadRowsAndDiscountsGetDefaults) {
    DialogWorld t;
    // None of the first four discounts is usable: a text, 0, 12 (more than ten tenths) and 7.5
    // (not whole). Each falls back to 75 without a badge. The row holding just an index makes no
    // card.
    json rows = json::array({json::array({1, 11, "abc", 0}), json::array({2, 12, 0, 0}), json::array({3, 13, 12, 0}),
                             json::array({4, 14, 7.5, 0}), json::array({5}), json::array()});
    json reply = shopReply(100, rows);
    reply["info"] = json::array({100});
    ASSERT_TRUE(t.openShop(reply));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_NE(t.card(i), nullptr) << i;
        EXPECT_EQ(t.w.find("imgDiscount", t.card(i)), nullptr) << i;
        EXPECT_EQ(t.text("txtPrice", t.card(i)), "75积分") << i;
    }
    EXPECT_EQ(t.card(5), nullptr);
    EXPECT_EQ(t.text("txtRefreshLeft", t.w.find("gFeastShop")), "0/0");
    EXPECT_EQ(t.text("txtAutoRefresh", t.w.find("gFeastShop")), "00:00:00");
}

TEST(FeastShop, AReplyAfterTheShopClosedChangesNothingShown) {
    DialogWorld t;
    ASSERT_TRUE(t.openShop(shopReply(100, fourCards())));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnExchange", t.card(1))));
    // Gone while the exchange is on its way (the scene's dialogs go with the view).
    t.w.find("gFeastShop")->removeSelf();
    ASSERT_EQ(t.w.find("gFeastShop"), nullptr);
    // The reply is still handled without its dialog: the model takes the 40 points, but no float
    // may start.
    ASSERT_TRUE(t.w.reply("190103", shopReply(40, fourCards())));
    EXPECT_EQ(t.w.find("gExchangeFloat"), nullptr);
    EXPECT_DOUBLE_EQ(t.model().d.exchangeInfo.surTotal, 40);
}

}  // namespace
