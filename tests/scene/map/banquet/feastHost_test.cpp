// The hosting dialog: a panel per kind with its seats, gold and item conditions; "举办"
// checks the items, then the gold, then hosts and opens the hall and the ready popup.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_smallDialogs.hpp"
#include "scene/map/banquet/feastDialogsWorld.hpp"

namespace {

using namespace feast_test;

// Puts a test in front of the open hosting dialog: it swaps in its own two kinds, gives the player
// the items, enters the street and taps the door. The steps use EXPECT because ASSERT returns from
// its function and so cannot stand in a constructor; a failed step therefore lets the test go on.
struct HostWorld : DialogWorld {
    // The default of four items meets the family banquet's condition (4 of 4) and misses the
    // official one's (4 of 5); a test that must pass both hands in 5.
    explicit HostWorld(double held = 4) {
        // Family: no gold, four of prop 192; official: 500 gold, five of it.
        w.c().serverData->data["feastBase"] = json::parse(R"([
            {"feastType": 1, "name": "家宴", "seatNum": 5, "holdGold": 0, "holdFormat": [2, 192, 0, 4], "expiredSeconds": 3600},
            {"feastType": 2, "name": "官宴", "seatNum": 10, "holdGold": 500, "holdFormat": [[2, 192, 0, 5]], "expiredSeconds": 7200}
        ])");
        hold(user(), 192, held);
        EXPECT_TRUE(open(enterReply(json::array({5, 2}), 0, noSlots())));
        EXPECT_TRUE(w.tapName("btnDoor"));
        w.advance(200);
    }
    engine::DisplayObject* dialog() { return w.find("gHostFeast"); }
    engine::DisplayObject* kind(int n) { return w.find("gKind" + std::to_string(n), dialog()); }
    // The search for "btn" starts inside the kind's own "btnHost", as the name repeats across the
    // panels. The result tells whether the tap landed, not whether hosting was allowed.
    bool host(int n) { return w.tapName("btn", w.find("btnHost", kind(n))); }
};

TEST(FeastHost, PanelsWithSeatsGoldAndConditions) {
    HostWorld t;
    ASSERT_NE(t.dialog(), nullptr);
    EXPECT_EQ(t.text("txtGold", t.dialog()), "10000");
    ASSERT_NE(t.kind(1), nullptr);
    ASSERT_NE(t.kind(2), nullptr);
    EXPECT_DOUBLE_EQ(t.kind(2)->y - t.kind(1)->y, 290);
    EXPECT_EQ(t.text("txtHoldGold", t.kind(1)), "0");
    EXPECT_EQ(t.text("txtHoldGold", t.kind(2)), "500");
    EXPECT_TRUE(t.shows("举办条件：", t.kind(1)));
    // Exactly the needed count is met.
    EXPECT_EQ(t.text("txtCondition1", t.kind(1)), "(4/4)");
    EXPECT_TRUE(coloured(t.textObj("txtCondition1", t.kind(1)), "green"));
    // The count held stands before the count needed, so the same four items read as 4 of 5 here
    // and the colour turns red.
    EXPECT_EQ(t.text("txtCondition1", t.kind(2)), "(4/5)");
    EXPECT_TRUE(coloured(t.textObj("txtCondition1", t.kind(2)), "red"));
    auto* bg = dynamic_cast<engine::Image*>(t.w.find("imgKindBg", t.kind(2)));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->path, "assets/image/scene/feast/bg/bg2.jpg");
    EXPECT_NE(t.w.find("numSeats", t.kind(1)), nullptr);
}

TEST(FeastHost, AnUnmetConditionRefuses) {
    HostWorld t;
    // The player's 10000 gold covers the 500, so the missing fifth item is the sole reason for the
    // refusal. The toast must come without the hosting command going out.
    ASSERT_TRUE(t.host(2));
    EXPECT_EQ(t.toasts("未满足举办条件"), 1u);
    EXPECT_EQ(t.sentCount("190108"), 0u);
}

TEST(FeastHost, TooLittleGoldAsksForATopUp) {
    // Five items get the press past the item check, and 499 gold is one below the 500 needed, so
    // the gold check alone stops it.
    HostWorld t(5);
    t.user().data.gold = 499;
    ASSERT_TRUE(t.host(2));
    t.w.advance(200);
    EXPECT_TRUE(t.shows(client::GUISmallDialogs::kNoGold));
    EXPECT_EQ(t.sentCount("190108"), 0u);
}

TEST(FeastHost, HostingOpensTheHallAndTheReadyPopup) {
    HostWorld t(5);
    ASSERT_TRUE(t.host(2));
    EXPECT_EQ(t.w.sent("190108")["partyType"], 2);
    json reply = fixture("190108");
    // The reply's second info value is set to kind 2, so that it agrees with the banquet asked for
    // and the popup names 官宴.
    reply["info"][1] = 2;
    ASSERT_TRUE(t.w.reply("190108", reply));
    EXPECT_EQ(t.dialog(), nullptr);
    ASSERT_NE(t.view()->hall(), nullptr);
    EXPECT_NE(t.w.find("gFeastReady"), nullptr);
    EXPECT_TRUE(t.shows("    老爷，【官宴】已经准备就绪，快快邀请亲朋好友通过编号前来赴宴吧~"));
    // Charged on the client: the gold and the items.
    EXPECT_DOUBLE_EQ(t.user().data.gold, 9500);
    EXPECT_DOUBLE_EQ(t.user().getCurNumber(json::array({2, 192, 0, 1})), 0);
    // The own banquet: no guides, no travel card; the street shows it open.
    EXPECT_EQ(t.countNamed("imgGuide", t.view()->hall()), 0u);
    EXPECT_EQ(t.w.find("maskTravel"), nullptr);
    EXPECT_EQ(t.text("txtBubble", t.w.find("gCaption")), "点击进入宴会");
    ASSERT_TRUE(t.w.tapName("maskReady"));
    EXPECT_EQ(t.w.find("gFeastReady"), nullptr);
}

TEST(FeastHost, NoHoldFormatHasNoConditions) {
    // HostWorld would put its own rows with conditions into feastBase, so this test starts from
    // DialogWorld and writes a row that lacks "holdFormat" altogether.
    DialogWorld t;
    t.w.c().serverData->data["feastBase"] = json::parse(R"([
        {"feastType": 1, "name": "家宴", "seatNum": 5, "holdGold": 0, "expiredSeconds": 3600}
    ])");
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, noSlots())));
    ASSERT_TRUE(t.w.tapName("btnDoor"));
    t.w.advance(200);
    engine::DisplayObject* k = t.w.find("gKind1", t.w.find("gHostFeast"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(t.w.find("txtCondition1", k), nullptr);
    // The player is given no items here; a kind without conditions at 0 gold must still send its
    // command.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnHost", k)));
    EXPECT_EQ(t.w.sent("190108")["partyType"], 1);
}

TEST(FeastHost, AFailedHostingLeavesTheDialog) {
    HostWorld t;
    // Kind 1 passes both checks with the default four items, so the command does go out and the
    // refusal comes from the reply's "stat" of 0. The model must then still say that no banquet is
    // open.
    ASSERT_TRUE(t.host(1));
    ASSERT_TRUE(t.w.reply("190108", json{{"stat", 0}, {"msg", "失败"}}));
    EXPECT_NE(t.dialog(), nullptr);
    EXPECT_EQ(t.view()->hall(), nullptr);
    EXPECT_EQ(t.model().d.joinFeastInfo.isOpenFeast, 0);
}

}  // namespace
