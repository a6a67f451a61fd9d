// The travel card's fades and callback, and the thank-you scene's fades, award floats and
// the taps that close it only after the last float.
#include <gtest/gtest.h>

#include "scene/map/banquet/feastDialogsWorld.hpp"

namespace {

using namespace feast_test;

// The card fades in over 800 ms, calls back at 2000 ms and fades out over the next 800 ms. The
// probes sit in the middle or at the edge of these spans, and the advances add up, so changing one
// step shifts the checks after it.
TEST(FeastTravel, FadesInCallsBackAtTwoSecondsAndFadesOut) {
    DialogWorld t;
    ASSERT_TRUE(t.open());
    const size_t sounds = t.played("joinFeast");
    int called = 0;
    t.view()->showGoingToFeast("王府", [&] { ++called; });
    EXPECT_EQ(t.played("joinFeast"), sounds + 1);
    ASSERT_NE(t.w.find("gGoingToFeast"), nullptr);
    // The shared pointer keeps the card's object alive after the scene drops it; with a raw
    // pointer, asking isDead() at the end could read a freed object.
    engine::ObjectPtr card = t.w.find("gGoingToFeast")->shared_from_this();
    EXPECT_TRUE(t.shows("前往", card.get()) && t.shows("王府", card.get()) && t.shows("的宴会中...", card.get()));
    const engine::Color host = client::draw::hexColor("27a50a");
    EXPECT_DOUBLE_EQ(t.textObj("txtGoingHost", card.get())->fill.g, host.g);
    EXPECT_DOUBLE_EQ(card->alpha, 0);
    t.w.advance(400);
    EXPECT_NEAR(card->alpha, 0.5, 0.05);
    t.w.advance(400);
    EXPECT_DOUBLE_EQ(card->alpha, 1);
    // 400 + 400 + 1190 = 1990 ms, so the next 10 ms land exactly on the callback.
    t.w.advance(1190);
    EXPECT_EQ(called, 0);
    t.w.advance(10);
    EXPECT_EQ(called, 1);
    t.w.advance(400);
    EXPECT_NEAR(card->alpha, 0.5, 0.05);
    // 2000 + 400 + 410 = 2810 ms, just past the end of the fade-out at 2800 ms. The counter is
    // read again because closing the card must not call back a second time.
    t.w.advance(410);
    EXPECT_TRUE(card->isDead());
    EXPECT_EQ(called, 1);
}

// The callback depends on maskGoing: with that blocker removed at 1000 ms, the 2000 ms mark passes
// without a call. The last advance runs to 4000 ms, past the time the whole card would have taken.
TEST(FeastTravel, NoCallbackOnceTheBlockerIsGone) {
    DialogWorld t;
    ASSERT_TRUE(t.open());
    int called = 0;
    t.view()->showGoingToFeast("王府", [&] { ++called; });
    t.w.advance(1000);
    engine::DisplayObject* blocker = t.w.find("maskGoing");
    ASSERT_NE(blocker, nullptr);
    blocker->removeSelf();
    t.w.advance(3000);
    EXPECT_EQ(called, 0);
}

TEST(FeastTravel, TheHallsShieldGoesWithTheCard) {
    DialogWorld t;
    // One slot with id 1 and a filled second entry, which gives gSlot1 the house that enterHall
    // taps.
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 0, json::array({json::array(
                                      {1, json::array({"李府", 1000201, 1, kNow - 1000, 1}), json::array()})}))));
    ASSERT_TRUE(t.enterHall(hallWithFreeSeat()));
    ASSERT_NE(t.w.find("maskTravel"), nullptr);
    ASSERT_NE(t.w.find("gGoingToFeast"), nullptr);
    // maskTravel is still up at 1900 ms and gone at 2050 ms, on either side of the card's callback
    // at 2000 ms. The card itself fades until 2800 ms, hence the last look at 2950 ms.
    t.w.advance(1900);
    EXPECT_NE(t.w.find("maskTravel"), nullptr);
    t.w.advance(150);
    EXPECT_EQ(t.w.find("maskTravel"), nullptr);
    t.w.advance(900);
    EXPECT_EQ(t.w.find("gGoingToFeast"), nullptr);
}

FeastView::HostThanks host(json awards) {
    FeastView::HostThanks h;
    h.figureID = 2;
    h.officeLV = 6;
    h.name = "李府";
    h.tAward = std::move(awards);
    return h;
}

// Figure, bubble and chest fade in one after another, 500 ms each. The samples at 500, 1000 and
// 1500 ms fall on the joints, where one part has reached 1 and the next still stands at 0.
TEST(FeastThanks, TheFadesAndTheLine) {
    DialogWorld t;
    ASSERT_TRUE(t.open());
    t.view()->showHostThanks(host(json::array()), {});
    engine::DisplayObject* s = t.w.find("gHostThanks");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(t.shows("多谢大人来捧场，一点小礼不成敬意。", s));
    EXPECT_EQ(t.text("txtThanksName", s), "李府");
    EXPECT_TRUE(coloured(t.textObj("txtThanksName", s), "lightWhite"));
    EXPECT_NEAR(t.w.find("maskThanks", s)->alpha, 0.9, 1e-9);
    engine::DisplayObject* figure = t.w.find("gThanksFigure", s);
    engine::DisplayObject* bubble = t.w.find("gThanksBubble", s);
    engine::DisplayObject* chest = t.w.find("imgChest", s);
    auto* body = t.w.find("gBody", figure);
    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(body->xScale, 1.8);
    EXPECT_EQ(body->mask.path, "assets/image/other/mask2.jpg");
    EXPECT_DOUBLE_EQ(body->mask.y, 200);
    t.w.advance(500);
    EXPECT_DOUBLE_EQ(figure->alpha, 1);
    EXPECT_DOUBLE_EQ(bubble->alpha, 0);
    t.w.advance(500);
    EXPECT_DOUBLE_EQ(bubble->alpha, 1);
    EXPECT_DOUBLE_EQ(chest->alpha, 0);
    t.w.advance(500);
    EXPECT_DOUBLE_EQ(chest->alpha, 1);
}

TEST(FeastThanks, AwardsFloatFromTheChestOneAfterAnother) {
    DialogWorld t;
    ASSERT_TRUE(t.open());
    // Sounds are counted from this baseline, so whatever opening the scene played does not matter.
    const size_t get1 = t.played("get1");
    t.view()->showHostThanks(host(json::array({json::array({2, 1, 0, 2}), json::array({1, 2, 0, 500}),
                                               json::array({2, 2, 0, 1})})),
                             {});
    engine::DisplayObject* s = t.w.find("gHostThanks");
    // Award k at 1100 + 400 k.
    struct At {
        int64_t ms;
        size_t shown;
    };
    int64_t now = 0;
    // The times are absolute but advance() takes a step, so the loop subtracts the previous time:
    // 1499, then 1, 399, 1 and 400 ms. Probes 1 ms before a start pin the award to its exact time.
    for (const At& a : {At{1499, 0}, At{1500, 1}, At{1899, 1}, At{1900, 2}, At{2300, 3}}) {
        t.w.advance(a.ms - now);
        now = a.ms;
        EXPECT_EQ(t.countNamed("gThanksAward", s), a.shown) << a.ms;
        EXPECT_EQ(t.played("get1"), get1 + a.shown) << a.ms;
    }
    // Each rises 150 from the chest.
    t.w.advance(300);
    // The clock is at 2600 ms, so the first award, started at 1500 ms, is 1100 ms old and at the
    // top of its rise. The other two began 400 and 800 ms later, which is why just the first is
    // measured.
    engine::DisplayObject* chest = t.w.find("imgChest", s);
    std::vector<engine::DisplayObject*> floats;
    engine::walk(*s, [&](engine::DisplayObject& o, int) {
        if (o.name == "gThanksAward") floats.push_back(&o);
    });
    ASSERT_EQ(floats.size(), 3u);
    EXPECT_NEAR(floats[0]->y, chest->y - 150, 1e-6);
}

TEST(FeastThanks, TapsOnlyPlayTheSoundUntilTheLastFloatHasEnded) {
    DialogWorld t;
    ASSERT_TRUE(t.open());
    int called = 0;
    t.view()->showHostThanks(host(json::array({json::array({2, 1, 0, 2}), json::array({1, 2, 0, 500})})),
                             [&] { ++called; });
    const size_t buttons = t.played("button");
    // The last float starts at 1900 and ends 1100 ms later.
    t.w.advance(1000);
    ASSERT_TRUE(t.w.tapName("maskThanks"));
    // The sums set aside 15 ms for each earlier tap, so the second tap falls at 1900 ms, as the
    // last float starts, and the third at 2950 ms, 50 ms before it ends.
    t.w.advance(1900 - 1015);
    ASSERT_TRUE(t.w.tapName("maskThanks"));
    t.w.advance(2950 - 1900 - 15);
    ASSERT_TRUE(t.w.tapName("maskThanks"));
    EXPECT_EQ(called, 0);
    EXPECT_NE(t.w.find("gHostThanks"), nullptr);
    EXPECT_EQ(t.played("button"), buttons + 3);
    t.w.advance(100);
    ASSERT_TRUE(t.w.tapName("maskThanks"));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(t.w.find("gHostThanks"), nullptr);
    EXPECT_EQ(t.played("button"), buttons + 4);
}

TEST(FeastThanks, NoAwardsCloseOnTheFirstTapAfterTheChest) {
    // An empty list, null and an object all count as no awards. Each shape gets a fresh world, so
    // the counter and the clock start again from 0.
    for (const json& awards : {json::array(), json(nullptr), json::object()}) {
        DialogWorld t;
        ASSERT_TRUE(t.open());
        int called = 0;
        t.view()->showHostThanks(host(awards), [&] { ++called; });
        // At 500 ms the chest has not begun to show, so this tap must not close the scene; after
        // 1000 ms more its fade is over and the next tap does.
        t.w.advance(500);
        ASSERT_TRUE(t.w.tapName("maskThanks"));
        EXPECT_EQ(called, 0);
        t.w.advance(1000);
        ASSERT_TRUE(t.w.tapName("maskThanks"));
        EXPECT_EQ(called, 1);
        EXPECT_EQ(t.w.find("gHostThanks"), nullptr);
    }
}

TEST(FeastThanks, AwardsDueAfterTheSceneIsGoneAreSkipped) {
    DialogWorld t;
    ASSERT_TRUE(t.open());
    t.view()->showHostThanks(host(json::array({json::array({2, 1, 0, 2})})), {});
    const size_t get1 = t.played("get1");
    // The scene goes at 1000 ms, 500 ms before the award is due, and the clock then runs past that
    // time to 2000 ms.
    t.w.advance(1000);
    t.w.find("gHostThanks")->removeSelf();
    t.w.advance(1000);
    EXPECT_EQ(t.played("get1"), get1);
    // Counted over the whole stage, so a float attached outside the removed scene would be found
    // too.
    EXPECT_EQ(t.countNamed("gThanksAward"), 0u);
}

}  // namespace
