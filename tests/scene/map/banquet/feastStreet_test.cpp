// The banquet street: its enter request and music, the attendance counter, the house's
// two states with walkers and greeters, the walkers' timing, the two columns of slots,
// the slides of a changed slot, a house whose banquet has ended, the doors to the hall,
// the ranking and the search, and the doors to the hosting dialog, the messages and the shop.
#include <gtest/gtest.h>

#include "client/gamelib/gMusic.hpp"
#include "client/util/langRandom.hpp"
#include "scene/map/banquet/feastWorld.hpp"

namespace {

using namespace feast_test;

TEST(FeastStreet, OpensOnItsEnterReplyWithTheMusic) {
    FeastWorld t;
    t.w.open(FeastView::kName);
    EXPECT_EQ(t.w.sentCmds().back(), "190100");
    EXPECT_EQ(t.w.currentScene(), "");
    ASSERT_TRUE(t.w.reply("190100", enterReply()));
    ASSERT_EQ(t.w.currentScene(), FeastView::kModule);
    EXPECT_EQ(t.w.c().gMusic->currentBGM(), "feast");
    for (const char* p : {"imgBg", "imgHouse", "btnDoor", "gCaption", "gMessages", "gPoints", "gHouses", "gBottomBar",
                          "btnSearch", "btnRank", "btnBack"})
        EXPECT_NE(t.w.find(p), nullptr) << p;
    EXPECT_TRUE(t.shows("通过玩家编号查询宴会"));
    EXPECT_TRUE(t.shows("赴宴次数："));
    EXPECT_EQ(t.text("txtSubNum"), "3/5");
    EXPECT_TRUE(coloured(t.textObj("txtSubNum"), "green"));
}

TEST(FeastStreet, TheCounterShowsRemainingOverAllowed) {
    struct Case {
        json joins;
        const char* shown;
    };
    for (const Case& c : {Case{json::array({5, 5}), "0/5"}, Case{json::array({8, 1}), "7/8"},
                          Case{json::array(), "0/0"}, Case{json::array({3}), "3/3"}}) {
        FeastWorld t;
        ASSERT_TRUE(t.open(enterReply(c.joins)));
        EXPECT_EQ(t.text("txtSubNum"), c.shown) << c.joins;
    }
}

TEST(FeastStreet, NoBanquetOfOneself) {
    FeastWorld t;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0)));
    t.w.advance(600);  // the changed slots have slid
    EXPECT_EQ(t.text("txtBubble", t.w.find("gCaption")), "点击举办宴会");
    EXPECT_EQ(t.countNamed("walker"), 0u);
    EXPECT_EQ(t.countNamed("gGreeter"), 0u);
    EXPECT_FALSE(t.shown("imgDoorDecoration"));
    // The door opens the hosting dialog; nothing is sent.
    const size_t sent = t.w.sentCmds().size();
    ASSERT_TRUE(t.w.tapName("btnDoor"));
    EXPECT_EQ(t.w.sentCmds().size(), sent);
    EXPECT_NE(t.w.find("gHostFeast"), nullptr);
}

TEST(FeastStreet, AnOpenBanquetHasWalkersGreetersAndTheDoorToItsHall) {
    FeastWorld t;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 1)));
    t.w.advance(600);
    EXPECT_EQ(t.text("txtBubble", t.w.find("gCaption")), "点击进入宴会");
    EXPECT_TRUE(t.shown("imgDoorDecoration"));
    EXPECT_EQ(t.countNamed("walker"), 5u);
    // Each greeter's bubble pops in now and then: what each says, seen while it shows.
    auto* layer = dynamic_cast<engine::Group*>(t.w.find("gGreeters"));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->numChildren(), 4);
    std::vector<std::string> says(4);
    for (int ms = 0; ms < 3000; ms += 50) {
        for (int i = 1; i <= 4; ++i)
            for (const std::string& s : t.w.shownTexts(layer->child(i))) says[static_cast<size_t>(i - 1)] = s;
        t.w.advance(50);
    }
    EXPECT_EQ(says, (std::vector<std::string>{"欢迎光临", "恭迎老爷", "恭迎老爷", "欢迎光临"}));
    ASSERT_TRUE(t.w.tapName("btnDoor"));
    EXPECT_EQ(t.w.sentCmds().back(), "190110");
    json mine = fixture("190110");
    mine["result"] = json::array({0});
    mine["leave"] = json::array();
    ASSERT_TRUE(t.w.reply("190110", mine));
    EXPECT_NE(t.view()->hall(), nullptr);
    // The street redraws its own house when the hall goes back.
    ASSERT_TRUE(t.w.tapName("btnHallBack"));
    EXPECT_EQ(t.view()->hall(), nullptr);
    EXPECT_EQ(t.countNamed("walker"), 5u);
}

TEST(FeastStreet, WalkersDrawTheirScaleStartAndSpeed) {
    FeastWorld t;
    // The same draws, in the same order, as the street makes them.
    client::LangRandom r(1);
    struct Walker {
        double scale, x, y;
    };
    std::vector<Walker> expected;
    double y = 250;
    for (int i = 0; i < 5; ++i) {
        const double scale = r.random(1, 40) / 100 + 0.9;
        const double x = r.random(375 - 70, 375 + 70);
        y += r.random(150, 300);
        expected.push_back({scale, x, y});
    }
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 1)));
    auto* layer = dynamic_cast<engine::Group*>(t.w.find("gWalkers"));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->numChildren(), 5);
    for (size_t i = 0; i < 5; ++i) {
        const Walker& e = expected[i];
        engine::DisplayObject* w = layer->child(static_cast<int>(i) + 1);
        EXPECT_DOUBLE_EQ(w->xScale, e.scale) << i;
        EXPECT_GE(w->xScale, 0.91);
        EXPECT_LE(w->xScale, 1.30);
        EXPECT_NEAR(w->y, e.y, 1) << i;
    }
    // The last walker reaches the door when its share of 40000 ms has passed.
    engine::DisplayObject* last = layer->child(5);
    const int64_t due = static_cast<int64_t>(40000.0 * (expected[4].y - 180) / (1334 - 180));
    t.w.advance(due - 50);
    EXPECT_GT(last->y, 181);
    t.w.advance(100);
    // Then it starts again at the bottom edge: a full walk of 40000 ms.
    EXPECT_NEAR(last->y, 1334, 5);
    t.w.advance(20000);
    EXPECT_NEAR(last->y, 1334 - (1334 - 180) / 2.0, 10);
    t.w.advance(20000);
    EXPECT_NEAR(last->y, 1334, 10);
}

TEST(FeastStreet, GreetersSpeakAndFallSilentInTurn) {
    FeastWorld t;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 1)));
    engine::DisplayObject* say = t.w.find("gSay", t.w.find("gGreeters"));
    ASSERT_NE(say, nullptr);
    EXPECT_FALSE(say->isVisible);
    t.w.advance(1200);  // drawn 500 to 1000 ms, then the pop-in
    EXPECT_TRUE(say->isVisible);
    EXPECT_DOUBLE_EQ(say->alpha, 1);
    t.w.advance(1400);  // 1000 ms later the fade
    EXPECT_LT(say->alpha, 0.05);
    t.w.advance(1600);  // 700 to 1300 ms later it speaks again
    EXPECT_GT(say->alpha, 0.9);
}

TEST(FeastStreet, SlotsStandInTwoColumns) {
    FeastWorld t;
    json list = json::array();
    for (int id = 1; id <= 5; ++id)
        list.push_back(json::array({id, json::array({"府" + std::to_string(id), 1000200 + id, 1 + id % 2, kNow, 0}),
                                    json::array({"", 0, 0, 0, 0})}));
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, list)));
    struct Place {
        int id;
        double x, dy;
    };
    const double top = t.w.find("gSlot1")->y;
    for (const Place& p : {Place{1, 190, 0}, Place{2, 560, 0}, Place{3, 190, 255}, Place{4, 560, 255}, Place{5, 190, 510}}) {
        engine::DisplayObject* s = t.w.find("gSlot" + std::to_string(p.id));
        ASSERT_NE(s, nullptr) << p.id;
        EXPECT_DOUBLE_EQ(s->x, p.x) << p.id;
        EXPECT_DOUBLE_EQ(s->y - top, p.dy) << p.id;
    }
    EXPECT_EQ(t.toasts("宴会正在刷新！"), 0u);
}

TEST(FeastStreet, HousesNamePlatesAndColours) {
    FeastWorld t;
    json list = json::array({
        json::array({1, json::array({"甲", 1, 1, kNow, 1}), json::array()}),
        json::array({2, json::array({"乙", 2, 1, kNow, 0}), json::array()}),
        json::array({3, json::array({"丙", 3, 2, kNow, 1}), json::array()}),
        json::array({4, json::array({"丁", 4, 1.5, kNow, 0}), json::array()}),
    });
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, list)));
    struct Case {
        int slot;
        const char* plate;
        const char* colour;
        const char* house;
    };
    for (const Case& c : {Case{1, "assets/image/box/box99.png", "blue1", "assets/image/scene/feast/city/1.png"},
                          Case{2, "assets/image/box/box99.png", "white", "assets/image/scene/feast/city/1.png"},
                          Case{3, "assets/image/box/box98.png", "deepYellow", "assets/image/scene/feast/city/2.png"},
                          Case{4, "assets/image/box/box98.png", "deepYellow", ""}}) {
        engine::DisplayObject* s = t.w.find("gSlot" + std::to_string(c.slot));
        ASSERT_NE(s, nullptr);
        auto* plate = dynamic_cast<engine::Image*>(t.w.find("imgPlate", s));
        auto* house = dynamic_cast<engine::Image*>(t.w.find("imgFeastHouse", s));
        ASSERT_TRUE(plate && house);
        EXPECT_EQ(plate->path, c.plate) << c.slot;
        EXPECT_EQ(house->path, c.house) << c.slot;
        EXPECT_TRUE(coloured(t.textObj("txtHost", s), c.colour)) << c.slot;
    }
}

TEST(FeastStreet, AChangedSlotSlidesItsHouses) {
    FeastWorld t;
    ASSERT_TRUE(t.open());  // slot 2: current and previous; slot 3: previous only
    EXPECT_EQ(t.toasts("宴会正在刷新！"), 2u);
    engine::DisplayObject* two = t.w.find("gSlot2");
    engine::DisplayObject* cur = t.w.find("gCurrent", two);
    engine::DisplayObject* prev = t.w.find("gPrevious", two);
    ASSERT_TRUE(cur && prev);
    EXPECT_FALSE(cur->isVisible);
    EXPECT_NE(t.w.find("maskSlide"), nullptr);
    t.w.advance(200);
    EXPECT_DOUBLE_EQ(prev->x, 0);
    t.w.advance(310);
    // Slot 2 is even: the old house left to the right, the new one comes from there.
    EXPECT_DOUBLE_EQ(prev->x, 500);
    EXPECT_TRUE(cur->isVisible);
    EXPECT_EQ(t.w.find("maskSlide"), nullptr);
    t.w.advance(310);
    EXPECT_DOUBLE_EQ(cur->x, 0);
    // Slot 3 is odd: its only house left to the left and the slot is empty.
    engine::DisplayObject* three = t.w.find("gSlot3");
    engine::DisplayObject* gone = t.w.find("gPrevious", three);
    ASSERT_NE(gone, nullptr);
    EXPECT_DOUBLE_EQ(gone->x, -500);
    EXPECT_FALSE(gone->isVisible);
    EXPECT_EQ(t.w.find("gCurrent", three), nullptr);
    // Slot 4 holds nothing; an empty list shows an empty street.
    EXPECT_EQ(t.w.find("imgFeastHouse", t.w.find("gSlot4")), nullptr);
}

TEST(FeastStreet, TheSlideShieldHoldsInputUntilTheOldHouseLeft) {
    FeastWorld t;
    ASSERT_TRUE(t.open());
    const size_t sent = t.w.sentCmds().size();
    (void)t.w.tapName("btnRank");  // the shield takes it
    EXPECT_EQ(t.w.sentCmds().size(), sent);
    t.w.advance(520);
    ASSERT_TRUE(t.w.tapName("btnRank"));
    EXPECT_EQ(t.w.sentCmds().back(), "190109");
}

TEST(FeastStreet, AnEmptyStreet) {
    FeastWorld t;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, noSlots())));
    auto* houses = dynamic_cast<engine::Group*>(t.w.find("gHouses"));
    ASSERT_NE(houses, nullptr);
    EXPECT_EQ(houses->numChildren(), 0);
}

TEST(FeastStreet, AHouseOpensItsHallWithTheSlot) {
    FeastWorld t;
    ASSERT_TRUE(t.open());
    t.w.advance(600);
    ASSERT_TRUE(t.w.tapName("imgFeastHouse", t.w.find("gSlot1")));
    const json sent = t.w.sent("190106");
    EXPECT_EQ(sent.value("userID", 0), 1000201);
    EXPECT_EQ(sent.value("holdTime", 0), 299999000);
    EXPECT_EQ(sent.value("seatID", 0), 1);
    ASSERT_TRUE(t.w.reply("190106", fixture("190106")));
    ASSERT_NE(t.view()->hall(), nullptr);
    t.w.advance(2900);  // the travel card and its blocker
    // Back redraws the street's own house and closes the hall.
    ASSERT_TRUE(t.w.tapName("btnHallBack"));
    EXPECT_EQ(t.view()->hall(), nullptr);
}

TEST(FeastStreet, AHouseWhoseBanquetEndedRedrawsTheStreet) {
    FeastWorld t;
    ASSERT_TRUE(t.open());
    t.w.advance(600);
    ASSERT_TRUE(t.w.tapName("imgFeastHouse", t.w.find("gCurrent", t.w.find("gSlot2"))));
    ASSERT_TRUE(t.w.reply("190106", fixture("190106")));  // slot 2 has no host now
    EXPECT_EQ(t.view()->hall(), nullptr);
    // The street now holds the reply's slots: only slot 1 has a house.
    EXPECT_NE(t.w.find("imgFeastHouse", t.w.find("gSlot1")), nullptr);
    EXPECT_EQ(t.w.find("gCurrent", t.w.find("gSlot2")) != nullptr, true);
    EXPECT_EQ(t.w.find("gPrevious", t.w.find("gSlot2")), nullptr);
}

TEST(FeastStreet, TheRankingButtonAsksAndOpensTheRanking) {
    FeastWorld t;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, noSlots())));
    ASSERT_TRUE(t.w.tapName("btnRank"));
    EXPECT_EQ(t.w.sentCmds().back(), "190109");
    EXPECT_EQ(t.w.find("gFeastRanking"), nullptr);
    ASSERT_TRUE(t.w.reply("190109", fixture("190109")));
    EXPECT_NE(t.w.find("gFeastRanking"), nullptr);
}

TEST(FeastStreet, TheBubblesAskTheirCommands) {
    FeastWorld t;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, noSlots())));
    ASSERT_TRUE(t.w.tapName("btnBubble", t.w.find("gMessages")));
    EXPECT_EQ(t.w.sentCmds().back(), "190104");
    ASSERT_TRUE(t.w.reply("190104", json{{"my", json::array()}}));
    EXPECT_NE(t.w.find("gFeastMessages"), nullptr);
    t.w.advance(200);
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("gFeastMessages")));
    t.w.advance(300);
    ASSERT_TRUE(t.w.tapName("btnBubble", t.w.find("gPoints")));
    EXPECT_EQ(t.w.sentCmds().back(), "190101");
    ASSERT_TRUE(t.w.reply("190101", json{{"info", json::array()}}));
    EXPECT_NE(t.w.find("gFeastShop"), nullptr);
    EXPECT_EQ(t.w.currentScene(), FeastView::kModule);
}

TEST(FeastStreet, TheSearchButtonOpensTheSearchInTheStreet) {
    FeastWorld t;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, noSlots())));
    ASSERT_TRUE(t.w.tapName("btnSearch"));
    ASSERT_NE(t.view()->search(), nullptr);
    EXPECT_EQ(t.view()->search()->parent(), t.view()->street());
}

TEST(FeastStreet, BackLeavesForTheMap) {
    FeastWorld t;
    t.user().sceneData.inHome = false;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, noSlots())));
    ASSERT_TRUE(t.w.tapName("btnBack"));
    t.w.advance(600);
    EXPECT_EQ(t.w.currentScene(), client::MapView::kModule);
}

}  // namespace
