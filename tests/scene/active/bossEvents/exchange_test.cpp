// The boss event's points exchange: the grid from the model's counts, the checks before a
// request, the badge rule, the points line after each reply and the award float.
#include "client/gamelib/gUI_icons.hpp"
#include "client/ui/module/strokeText.hpp"
#include "scene/active/bossEvents/bossWorld.hpp"

namespace {

using namespace boss_test;

// Opens the exchange popup on a chosen entry reply. The popup pointer is borrowed from the scene's
// view, so it stays valid just while that popup stands, and the helpers below search under it.
struct Exchange : BossWorld {
    engine::DisplayObject* popup = nullptr;
    // Each pair in the exchange list is an exchange id with the count already made. A failed
    // ASSERT leaves this function but not the calling test, so popup can still be null when the
    // test goes on.
    void openWith(double points, json exchange = json::array()) {
        ASSERT_NE(openBoss({{"info", json::array({points, 0})}, {"exchange", std::move(exchange)}}), nullptr);
        popup = scene()->createExchangeView(kEvent).get();
        ASSERT_NE(popup, nullptr);
        w.advance(200);  // popped in
    }
    // Matches on the cell's own exchangeID field, so the tests don't depend on the order of the
    // grid.
    engine::DisplayObject* cell(int64_t id) {
        for (auto* o : w.te().findAllByName("exchangeCell", popup))
            if (*o->field<int64_t>("exchangeID") == id) return o;
        return nullptr;
    }
    bool press(int64_t id) { return w.tapName("btnExchange", cell(id)); }
    std::string remainder(int64_t id) {
        auto* t = dynamic_cast<ui::StrokeText*>(w.find("txtRemainder", cell(id)));
        return t ? t->getText() : "<none>";
    }
};

TEST(BossExchange, CellsShowNamePriceAndTheRemainderLeftByTheEntry) {
    Exchange x;
    // Exchange 2 enters with a count of 1 and shows 2 left. Exchange 3 has no pair and shows its
    // full 10.
    x.openWith(300, json::array({json::array({2, 1})}));
    EXPECT_EQ(x.text("txtScore", x.popup), "活动积分：300");
    auto cells = x.w.te().findAllByName("exchangeCell", x.popup);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1]->x - cells[0]->x, 210);
    EXPECT_EQ(x.text("txtPrice", x.cell(2)), "200积分");
    EXPECT_EQ(x.text("txtName", x.cell(1)), client::PropModel(&x.user().env).getPropName(1));
    EXPECT_EQ(x.remainder(2), "2");
    EXPECT_EQ(x.remainder(3), "10");
    auto* icon = dynamic_cast<client::IconWithNum*>(x.w.find("icon", x.cell(1)));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->txtNum->isVisible);
}

TEST(BossExchange, PointsEqualToThePriceAreEnoughAndFewerAreRefused) {
    Exchange x;
    // 100 points lie below the price of exchange 2 (200) and exactly on that of exchange 1 (100),
    // so one opening covers both sides of the comparison.
    x.openWith(100);
    ASSERT_TRUE(x.press(2));  // 200 points
    EXPECT_TRUE(x.toasted("积分不足"));
    // The empty list shows that the refusal comes before a request is sent, not from a reply.
    EXPECT_TRUE(x.w.sentCmds().empty());
    ASSERT_TRUE(x.press(1));  // 100 points
    const json sent = x.w.sent("091309");
    EXPECT_EQ(sent["exchangeID"], 1);
    EXPECT_EQ(sent["activityID"], kEvent);
}

TEST(BossExchange, TheLastExchangeHidesTheBadgeGreysTheIconAndTheNextPressIsRefused) {
    Exchange x;
    x.openWith(500);
    // Read before the exchange so that the check below is on the gain of one, whatever number the
    // user starts with.
    const double held = x.held(1);
    ASSERT_TRUE(x.press(1));
    // The first figure is the new points total, 500 less the price of 100; the list after it is
    // the award, which adds one of prop 1.
    ASSERT_TRUE(x.w.reply("091309", {{"info", json::array({400, json::array({2, 1, 0, 1})})}}));
    EXPECT_FALSE(x.visible("gBadge", x.cell(1)));
    EXPECT_TRUE(x.grey(x.w.find("icon", x.cell(1))));
    // The button keeps its colour although the icon is grey: it still takes a press, and the press
    // answers with the toast.
    EXPECT_FALSE(x.grey(x.w.find("btnExchange", x.cell(1))));
    EXPECT_EQ(x.text("txtScore", x.popup), "活动积分：400");
    EXPECT_EQ(x.held(1), held + 1);
    EXPECT_NE(x.w.find("awardFloat", x.cell(1)), nullptr);
    ASSERT_TRUE(x.press(1));
    EXPECT_TRUE(x.toasted("已无可兑换次数！"));
    // Still the one command of the first press, so the refused press sent nothing.
    EXPECT_EQ(x.w.sentCmds().size(), 1u);
    // The float goes once its list is done.
    x.w.advance(2000);
    EXPECT_EQ(x.w.find("awardFloat", x.cell(1)), nullptr);
}

TEST(BossExchange, ThePointsLineFollowsEachReplyAndARefusalChangesNothing) {
    Exchange x;
    x.openWith(1000);
    ASSERT_TRUE(x.press(3));
    // The totals fall by 50 and then by 70 for the same exchange. A line that subtracted a fixed
    // price would miss one of them; the figure has to come from the reply.
    ASSERT_TRUE(x.w.reply("091309", {{"info", json::array({950, json::array({2, 3, 0, 5})})}}));
    EXPECT_EQ(x.text("txtScore", x.popup), "活动积分：950");
    ASSERT_TRUE(x.press(3));
    ASSERT_TRUE(x.w.reply("091309", {{"info", json::array({880, json::array({2, 3, 0, 5})})}}));
    EXPECT_EQ(x.text("txtScore", x.popup), "活动积分：880");
    // Two answered exchanges bring the 10 down to 8, and the refused third must leave it there.
    EXPECT_EQ(x.remainder(3), "8");
    ASSERT_TRUE(x.press(3));
    ASSERT_TRUE(x.refuse("091309"));
    x.w.advance(10);
    EXPECT_EQ(x.text("txtScore", x.popup), "活动积分：880");
    EXPECT_EQ(x.remainder(3), "8");
    // Reopened, the cells come from the model's counts.
    ASSERT_TRUE(x.w.tapName("btnClose", x.popup));
    x.w.advance(300);
    EXPECT_EQ(x.w.find("exchangeView"), nullptr);
    // The old popup is gone after the close, so the pointer has to be renewed before cell() or
    // remainder() search under it.
    x.popup = x.scene()->createExchangeView(kEvent).get();
    x.w.advance(200);
    EXPECT_EQ(x.remainder(3), "8");
}

TEST(BossExchange, WithoutExchangeRowsThePointsLineStandsOverAnEmptyGrid) {
    Exchange x;
    // The table is emptied before the popup is built, since the cells are made from its rows.
    x.table("exchangeItem", json::array());
    x.openWith(70);
    EXPECT_EQ(x.text("txtScore", x.popup), "活动积分：70");
    EXPECT_NE(x.w.find("exchangeGrid", x.popup), nullptr);
    EXPECT_EQ(x.count("exchangeCell", x.popup), 0u);
}

}  // namespace
