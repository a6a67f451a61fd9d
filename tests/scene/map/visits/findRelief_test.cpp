// The relief dialog: the means, luck and rows with their prices, the refusals in their
// order, the free gold relief, the gold row without a band, the threshold controls and
// tick boxes, the notice after a relief and the redraw every second.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_slider.hpp"
#include "scene/map/visits/findWorld.hpp"

namespace {

using namespace find_test;

// Opens the screen with a chosen enter reply and puts the relief dialog on it. The listener handed
// to the dialog captures this object to count its calls, so the world must stay in place while the
// dialog lives.
struct ReliefWorld : FindWorld {
    int listened = 0;
    explicit ReliefWorld(const json& enter = enterReply()) {
        EXPECT_TRUE(open(enter));
        openDialog();
    }
    // Separate from the constructor so that a test can show the dialog again after leaving and
    // reopening the screen.
    void openDialog() {
        view()->createReliefDialog([this] { ++listened; });
        w.advance(200);
    }
    // Rows are named by relief type: 2 money, 3 food, 4 gold. The price and button share their
    // names across rows, so look them up inside the row returned here.
    engine::Group* row(int64_t type) { return dynamic_cast<engine::Group*>(w.find("gRow" + std::to_string(type), view()->relief())); }
    bool press(int64_t type) { return w.tapName("btnRelieve", row(type)); }
};

// The enter reply gives luck 80 and 2 reliefs already counted, which the texts and prices below
// depend on.
TEST(FindRelief, TheDialogShowsTheMeansLuckAndRows) {
    ReliefWorld t(enterReply(80, 3, 2));
    ASSERT_NE(t.view()->relief(), nullptr);
    EXPECT_TRUE(t.shows("当前运势："));
    EXPECT_EQ(t.text("txtLuck"), "80");
    EXPECT_TRUE(t.shows("*运势越高寻访到美女几率越高"));
    EXPECT_TRUE(t.shows("VIP2每日2次免费转运机会"));
    // dTimes 2: the money and food reliefs cost 60000.
    EXPECT_EQ(t.text("txtPrice", t.row(2)), "60000");
    EXPECT_EQ(t.text("txtPrice", t.row(3)), "60000");
    EXPECT_TRUE(t.shows("逆天转运"));
    EXPECT_TRUE(t.shows("运势+10"));
    EXPECT_EQ(t.text("txtThreshold"), "80");
    EXPECT_TRUE(t.shows("自动银两赈灾："));
}

// Presses one button per case with the luck and means set so that a single rule decides. The cap
// at 100 is answered before the limit at 90, which holds for money and food but not for gold. Each
// relief looks only at its own resource: money passes with food at 100 and gold at 0.
TEST(FindRelief, RefusalsInTheirOrder) {
    struct Case {
        double luck;
        int64_t type;
        double money, food, gold;
        const char* toast;  // empty: sent
    };
    for (const Case& c : {Case{90, 2, 1e6, 1e6, 1e6, "运势大于90，无法赈灾"}, Case{90, 3, 1e6, 1e6, 1e6, "运势大于90，无法赈灾"},
                          Case{90, 4, 1e6, 1e6, 1e6, ""}, Case{100, 2, 1e6, 1e6, 1e6, "运势已达上限！"},
                          Case{100, 4, 1e6, 1e6, 1e6, "运势已达上限！"}, Case{50, 2, 100, 1e6, 1e6, "资源不足！"},
                          Case{50, 3, 1e6, 100, 1e6, "资源不足！"}, Case{50, 2, 1e6, 100, 0, ""}}) {
        // The means are set after the dialog is drawn, so the press has to read the user's current
        // figures.
        ReliefWorld t(enterReply(c.luck, 3, 0, 5));  // no free gold relief left
        t.user().data.money = c.money;
        t.user().data.food = c.food;
        t.user().data.gold = c.gold;
        ASSERT_NE(t.row(c.type), nullptr);
        ASSERT_TRUE(t.press(c.type)) << c.luck << " " << c.type;
        if (*c.toast) {
            EXPECT_TRUE(t.shows(c.toast)) << c.toast;
            // A refusal must stop the request as well as show its message.
            EXPECT_TRUE(t.w.sent("160103").is_null());
            continue;
        }
        // Gold asks for confirmation first; money and food send straight from the press.
        if (c.type == 4) {
            EXPECT_TRUE(t.shows("逆天转运？"));
            t.w.advance(300);
            ASSERT_TRUE(t.w.tapText("确定"));
        }
        const json sent = t.w.sent("160103");
        ASSERT_FALSE(sent.is_null()) << c.luck << " " << c.type;
        EXPECT_EQ(sent.value("reliefType", 0), c.type) << c.luck << " " << c.type;
    }
}

// With no free relief left and no gold, the press leads to the top-up question instead of a
// request.
TEST(FindRelief, NoGoldOffersTheTopUp) {
    ReliefWorld t(enterReply(50, 3, 0, 5));
    t.user().data.gold = 0;
    ASSERT_TRUE(t.press(4));
    EXPECT_TRUE(t.shows("元宝不足,是否前往充值"));
    EXPECT_TRUE(t.w.sent("160103").is_null());
}

// One free relief used still leaves another, so the row works with gold at 0 and skips the
// confirmation.
TEST(FindRelief, AFreeGoldReliefShowsFreeAndAsksNothing) {
    ReliefWorld t(enterReply(50, 3, 0, 1));
    t.user().data.gold = 0;
    EXPECT_EQ(t.text("txtPrice", t.row(4)), "免费");
    ASSERT_TRUE(t.press(4));
    EXPECT_FALSE(t.shows("逆天转运？"));
    // sent() gives null when no request went out, and value() throws on null, so a missing request
    // fails the test here too.
    EXPECT_EQ(t.w.sent("160103").value("reliefType", 0), 4);
}

TEST(FindRelief, AGoldRowWithoutABandShowsNoPriceAndNoButton) {
    // Bands from 10 only: luck 5 has no gold price; the free reliefs are used up.
    FindWorld t;
    client::ConfigCache& common = t.w.c().serverData->commonConfigCache();
    // Uses a plain FindWorld because the table has to be replaced and loaded before the screen
    // opens. Luck 5 lies below the only band, 10 to 99.
    common.put("9010", json::array({"9010", 9, json::array({json::array({10, 99, 5})})}));
    t.w.c().serverData->loadAllConfig();
    ASSERT_TRUE(t.open(enterReply(5, 3, 0, 5)));
    t.view()->createReliefDialog({});
    t.w.advance(200);
    engine::DisplayObject* gold = t.w.find("gRow4", t.view()->relief());
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(t.w.find("txtPrice", gold), nullptr);
    EXPECT_EQ(t.w.find("btnRelieve", gold), nullptr);
    // The money row keeps its button, so the missing one comes from the gold row's lack of a band
    // and not from the dialog as a whole.
    EXPECT_NE(t.w.find("btnRelieve", t.w.find("gRow2", t.view()->relief())), nullptr);
    // At the top of luck no band holds it either, but the button stays to answer the cap.
    FindWorld top;
    ASSERT_TRUE(top.open(enterReply(100, 3, 0, 5)));
    top.view()->createReliefDialog({});
    top.w.advance(200);
    engine::DisplayObject* topGold = top.w.find("gRow4", top.view()->relief());
    EXPECT_EQ(top.w.find("txtPrice", topGold), nullptr);
    ASSERT_TRUE(top.w.tapName("btnRelieve", topGold));
    EXPECT_TRUE(top.shows("运势已达上限！"));
}

// Follows one money relief from the press through its reply: luck goes from 80 to 92, so the
// notice reads +12, and the listener is called once.
TEST(FindRelief, AReliefRedrawsWithTheNoticeAndCallsTheListener) {
    ReliefWorld t(enterReply(80, 3));
    ASSERT_TRUE(t.press(2));
    ASSERT_TRUE(t.w.reply("160103", fixture("160103")));
    EXPECT_EQ(t.listened, 1);
    EXPECT_TRUE(t.shows("运势+12"));
    EXPECT_NE(t.w.find("maskNotice"), nullptr);
    EXPECT_EQ(t.text("txtLuck"), "92");
    t.w.advance(500);
    // The figure is near double size 500 ms into the notice. The blocker is gone by 1050 ms, while
    // the text is only required to be gone by 1650 ms.
    EXPECT_NEAR(t.w.find("txtLuck")->xScale, 2, 0.05);
    t.w.advance(550);
    EXPECT_EQ(t.w.find("maskNotice"), nullptr);
    t.w.advance(600);
    EXPECT_FALSE(t.shows("运势+12"));
    // The screen's luck moved too.
    EXPECT_DOUBLE_EQ(t.model().d.luck.points, 92);
}

// The luck is written straight into the model with no event, so only the dialog's own timer can
// bring 85 to the screen.
TEST(FindRelief, TheFigureFollowsTheModelEverySecond) {
    ReliefWorld t(enterReply(80, 3));
    t.model().d.luck.points = 85;
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtLuck"), "85");
}

TEST(FindRelief, ThresholdControls) {
    ReliefWorld t(enterReply(80, 3));
    ASSERT_TRUE(t.w.tapName("btnPlus"));
    EXPECT_DOUBLE_EQ(t.model().d.autoLuck, 81);
    EXPECT_EQ(t.text("txtThreshold"), "81");
    auto* slider = dynamic_cast<client::Slider*>(t.w.find("sliderThreshold"));
    ASSERT_NE(slider, nullptr);
    // The slider runs from 0 to 1 over a threshold of 90, so 81 sits at 0.9.
    EXPECT_NEAR(slider->value, 81.0 / 90, 1e-9);
    // Nine more presses take 81 to the upper end, 90; at the lower end, a minus press leaves 1 as
    // it is.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(t.w.tapName("btnPlus"));
    EXPECT_DOUBLE_EQ(t.model().d.autoLuck, 90);
    t.model().setAutoLuck(1);
    ASSERT_TRUE(t.w.tapName("btnMinus"));
    EXPECT_DOUBLE_EQ(t.model().d.autoLuck, 1);
    // Dragging: ceil(position x 90) held within 1..90.
    struct Case {
        double position, threshold;
    };
    // 0.5 gives exactly 45, while 0.501 gives 45.09 and rounds up to 46. Position 0 would give 0
    // and is raised to 1.
    for (const Case& c : {Case{0, 1}, Case{0.5, 45}, Case{0.501, 46}, Case{1, 90}}) {
        slider->setValue(c.position);
        // The test calls the listener itself, as a drag would, and expects the value in both the
        // model and the user's scene data.
        slider->listener(client::SliderEvent{"moved"});
        EXPECT_DOUBLE_EQ(t.model().d.autoLuck, c.threshold) << c.position;
        EXPECT_DOUBLE_EQ(t.user().sceneData.findData.autoLuck, c.threshold);
    }
}

TEST(FindRelief, APlusShowsOnTheNextOpeningThoughTheEnterReplyHolds80) {
    {
        ReliefWorld t(enterReply(80, 3));
        ASSERT_TRUE(t.w.tapName("btnPlus"));
        ASSERT_TRUE(t.w.tapName("btnBack"));
        t.w.advance(300);
        // The same reply is given again, so the 81 shown below can only be the player's choice
        // kept from the first visit.
        ASSERT_TRUE(t.open(enterReply(80, 3)));
        t.openDialog();
        EXPECT_EQ(t.text("txtThreshold"), "81");
    }
}

// The two boxes share one number: 2 is money alone, 3 food alone and 1 both. Ticking food on top
// of money therefore turns 2 into 1, and unticking money leaves 3.
TEST(FindRelief, TheTickBoxesSetTheAutomaticRelief) {
    ReliefWorld t(enterReply(80, 3));
    auto ticked = [&](const char* name) { return map_test::MapWorld::visible(t.w.find(name)); };
    EXPECT_FALSE(ticked("chkMoneyTick"));
    ASSERT_TRUE(t.w.tapName("chkMoney"));
    EXPECT_EQ(t.model().d.autoType, 2);
    EXPECT_TRUE(ticked("chkMoneyTick"));
    ASSERT_TRUE(t.w.tapName("chkFood"));
    EXPECT_EQ(t.model().d.autoType, 1);
    ASSERT_TRUE(t.w.tapName("chkMoney"));
    EXPECT_EQ(t.model().d.autoType, 3);
    EXPECT_FALSE(ticked("chkMoneyTick"));
    EXPECT_TRUE(ticked("chkFoodTick"));
    EXPECT_DOUBLE_EQ(t.user().sceneData.findData.autoType, 3);
}

TEST(FindRelief, TheCloseButtonRemovesTheDialog) {
    ReliefWorld t;
    ASSERT_TRUE(t.w.tapName("btnClose", t.view()->relief()));
    t.w.advance(300);
    // Once the dialog is gone, relief() must be null again and not point at the removed group.
    EXPECT_EQ(t.view()->relief(), nullptr);
}

}  // namespace
