// A use on the boss fight page ("091302"): the animation the event names with its shared
// start (slot, jump, damage, bar), the skip taps, the reward popup with its sound, a reply
// that came after the boss had fallen, a felling use, and the chest ("091307").
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;

struct Use : FightWorld {
    // A page on its fighting state with two of the paid prop (integral 50) in the slot.
    MultiActiveView* open(int64_t animation = 1) {
        // The event's animation, the props and the blood are in place before the page opens;
        // shopPropID puts the paid prop into the slot. 600000 shows as 60% of the bar.
        config("animation", animation);
        hold(kPaid, 2);
        return fight(into(600000), {{"activeID", kEvent}, {"shopPropID", kPaid}});
    }
    engine::DisplayObject* reward() { return w.find("fightReward"); }
};

// What a value of the animation must produce: the number of drops, and the sound played once. Zero
// drops means a single effect image instead.
struct Kind {
    const char* name;
    int64_t animation;
    size_t drops;
    const char* sound;
};
class BossUseKind : public ::testing::TestWithParam<Kind> {};

TEST_P(BossUseKind, TheEventsAnimationPlays) {
    Use u;
    ASSERT_NE(u.open(GetParam().animation), nullptr);
    // Sounds from opening the page are dropped, so played()[0] is the tap on the button and
    // played()[1] the start of the use.
    u.sound().clearPlays();
    ASSERT_TRUE(u.useWith(FightWorld::use()));
    EXPECT_EQ(u.w.sent("091302").value("activityID", 0), kEvent);
    ASSERT_GE(u.played().size(), 2u);
    EXPECT_EQ(u.played()[0], "button");
    EXPECT_EQ(u.played()[1], "drop");
    u.w.advance(450);
    EXPECT_EQ(u.count("imgDrop"), GetParam().drops);
    EXPECT_EQ(u.count("imgEffect"), GetParam().drops ? 0u : 1u);
    if (!GetParam().drops) {
        EXPECT_EQ(u.imagePath("imgEffect"), std::string(kFolder) + "40_effect.png");
    }
    // For the rain this is the "drop" of the shared start, so the falling drops may not have added
    // another by now. The other two kinds have a sound of their own.
    EXPECT_EQ(u.playedCount(GetParam().sound), 1u);
}

// Only 1 and 2 have an animation of their own here; 0 and 4 lead to the same flight as 3.
INSTANTIATE_TEST_SUITE_P(Kinds, BossUseKind,
                         ::testing::Values(Kind{"Rain", 1, 100, "drop"}, Kind{"Pop", 2, 0, "findBeauty"},
                                           Kind{"Fly", 3, 0, "flyup"}, Kind{"ZeroFlies", 0, 0, "flyup"},
                                           Kind{"FourFlies", 4, 0, "flyup"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossUse, TheStartRaisesTheSlotThenTheDamageRisesAndTheBarMoves) {
    struct Bar {
        int64_t animation, ms;
    };
    // The bar takes 2200 ms under the rain and 1000 ms otherwise. Each kind gets a fresh world,
    // since a use changes the blood and the page.
    for (const Bar b : {Bar{1, 2200}, Bar{2, 1000}, Bar{3, 1000}}) {
        Use u;
        ASSERT_NE(u.open(b.animation), nullptr);
        ASSERT_TRUE(u.useWith(FightWorld::use(300000)));
        auto* slot = u.w.find("gSlot", u.page());
        EXPECT_FALSE(u.visible("btnUse", u.page()));
        EXPECT_NE(u.w.find("useLayer"), nullptr);
        // The reply is answered at 1 ms; the slot arrives 200 ms after the start.
        u.w.advance(199);
        // The slot climbs 300 points from its place at 830 and is hidden on arrival. The damage
        // number is created at that same moment and not before.
        EXPECT_NEAR(slot->y, 830 - 300, 2);
        EXPECT_TRUE(slot->isVisible);
        EXPECT_EQ(u.w.find("gDamage"), nullptr);
        u.w.advance(1);
        EXPECT_FALSE(slot->isVisible);
        auto* damage = u.w.find("gDamage");
        ASSERT_NE(damage, nullptr);
        EXPECT_DOUBLE_EQ(damage->y, 400);
        // The text jumps to the new share at once, while the bar still stands at the old 60 and
        // moves to 30 in its own time, passing 45 halfway.
        EXPECT_EQ(u.text("txtBloodValue", u.page()), "30%");
        const double from = u.fp()->bar->value();
        EXPECT_DOUBLE_EQ(from, 60);
        u.w.advance(b.ms / 2);
        EXPECT_NEAR(u.fp()->bar->value(), 45, 1);
        // The damage takes 1000 ms whatever the bar takes. Half of the rain's 2200 ms is 1100, so
        // the number has finished its way from 400 to 100 and faded out; after 500 ms it is
        // halfway, at 250.
        if (b.ms > 1000) {
            EXPECT_NEAR(damage->y, 100, 1e-6);
            EXPECT_NEAR(damage->alpha, 0, 1e-6);
        } else {
            EXPECT_NEAR(damage->y, 250, 1);
        }
        u.w.advance(b.ms / 2);
        EXPECT_NEAR(u.fp()->bar->value(), 30, 1e-6);
    }
}

TEST(BossUse, TheRewardPopupShowsPointsAwardsAndHoldsItsSoundUntilItCloses) {
    Use u;
    ASSERT_NE(u.open(2), nullptr);
    json reply = FightWorld::use();
    reply["info"][3] = json::array({{1, 4, 0, 50}, {2, 1, 0, 2}, {2, 2, 0, 1}, {2, 3, 0, 1}, {2, 5, 0, 1}});
    ASSERT_TRUE(u.useWith(reply));
    // 200 ms to the slot's arrival, 1000 ms held, 400 ms more.
    u.w.advance(1590);
    EXPECT_EQ(u.reward(), nullptr);
    u.w.advance(20);
    ASSERT_NE(u.reward(), nullptr);
    // The layer, the effects and the popup change places in one go, so no later tap can skip an
    // animation that has ended.
    EXPECT_EQ(u.w.find("useLayer"), nullptr);
    EXPECT_EQ(u.w.find("gEffects"), nullptr);
    EXPECT_EQ(u.text("txtPoints", u.reward()), "活动积分 +50       活动分数 +50");
    EXPECT_EQ(u.count("award", u.reward()), 5u);
    auto* panel = u.w.find("imgPanel", u.reward());
    ASSERT_NE(panel, nullptr);
    // One row of awards fits into 320 points. The fifth award opens a second row, which adds 160.
    EXPECT_DOUBLE_EQ(panel->height(), 320 + 160);
    EXPECT_NE(u.w.find("emitter", u.reward()), nullptr);
    EXPECT_EQ(u.imagePath("imgTitle", u.reward()), "assets/image/tip/tip130.png");
    int channel = 0;
    for (const auto& p : u.sound().plays())
        if (p.path.find("up_bgm") != std::string::npos) channel = p.channel;
    // The loop leaves 0 if the sound was never played, so this stops the test before it asks for a
    // channel that has no meaning.
    ASSERT_GT(channel, 0);
    u.w.advance(1000);
    EXPECT_NE(u.sound().playingPath(channel).find("up_bgm"), std::string::npos);
    // Closing the popup, not the end of the animation, gives the button back. Until then no second
    // use can start.
    EXPECT_FALSE(u.visible("btnUse", u.page()));
    ASSERT_TRUE(u.closeReward());
    EXPECT_EQ(u.reward(), nullptr);
    EXPECT_EQ(u.sound().playingPath(channel), "");
    // afterUse: the slot back in its place, the button, the boss redrawn with its new share.
    auto* slot = u.w.find("gSlot", u.page());
    EXPECT_TRUE(slot->isVisible);
    EXPECT_DOUBLE_EQ(slot->y, 830);
    EXPECT_TRUE(u.visible("btnUse", u.page()));
    EXPECT_EQ(u.imagePath("imgRole", u.page()), std::string(kFolder) + "role3.png");
    // Two decimals are kept, so a small hit on 60% is still seen.
    EXPECT_EQ(u.text("txtBloodValue", u.page()), "59.99%");
}

TEST(BossUse, ThePopupWithFewAwardsCentresOneRowAndWithNoneKeepsThePointsLine) {
    Use u;
    ASSERT_NE(u.open(2), nullptr);
    json reply = FightWorld::use();
    reply["info"][3] = json::array();
    ASSERT_TRUE(u.useWith(reply));
    // The popup opens after an empty award list as well, because the page only goes on once it has
    // been closed.
    u.w.advance(2000);
    ASSERT_NE(u.reward(), nullptr);
    EXPECT_EQ(u.count("award", u.reward()), 0u);
    EXPECT_EQ(u.text("txtPoints", u.reward()), "活动积分 +50       活动分数 +50");
    EXPECT_DOUBLE_EQ(u.w.find("imgPanel", u.reward())->height(), 320);
}

// Times in ms from the start of the animation: a tap at early must be ignored, and one at from
// must end it.
struct Skip {
    const char* name;
    int64_t animation, early, from;
};
class BossUseSkip : public ::testing::TestWithParam<Skip> {};

TEST_P(BossUseSkip, ATapOnTheLayerEndsTheAnimationOnceFromItsTime) {
    Use u;
    ASSERT_NE(u.open(GetParam().animation), nullptr);
    ASSERT_TRUE(u.useWith(FightWorld::use()));
    // The animation started as the reply came in.
    const int64_t t0 = u.w.te().now();
    u.w.advance(GetParam().early);
    u.w.te().tapAt(375, 300);
    u.w.advance(5);
    EXPECT_EQ(u.reward(), nullptr);
    EXPECT_NE(u.w.find("useLayer"), nullptr);
    // The wait is worked out from the clock, so time spent on the first tap doesn't shift the
    // second. For the rain, 400 + 5 ms have gone by and 95 are left until 500.
    u.w.advance(t0 + GetParam().from - u.w.te().now());
    u.w.te().tapAt(375, 300);
    u.w.advance(1);
    ASSERT_NE(u.reward(), nullptr);
    EXPECT_EQ(u.w.find("useLayer"), nullptr);
    EXPECT_EQ(u.w.find("gEffects"), nullptr);
    EXPECT_EQ(u.w.find("imgEffect"), nullptr);
    // The natural end that was still to come opens nothing more.
    u.w.advance(4000);
    // Skipping has to call off the timers of the animation. If one were left, it would open a
    // second popup within these 4000 ms.
    EXPECT_EQ(u.count("fightReward"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Skips, BossUseSkip,
                         ::testing::Values(Skip{"Rain", 1, 400, 500}, Skip{"Pop", 2, 200, 300},
                                           Skip{"Fly", 3, 200, 300}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossUse, TheRainEndsTwoSecondsAfterTheFirstDropLandsAndRingsEveryFifthDrop) {
    Use u;
    ASSERT_NE(u.open(1), nullptr);
    ASSERT_TRUE(u.useWith(FightWorld::use()));
    u.w.advance(199);  // the slot arrives; the first drop lands 520 ms later
    u.w.advance(1);
    // All drops exist from the slot's arrival on, invisible at the top edge, and each takes its x
    // from 1 to 700. They then fall one after another.
    for (auto* d : u.w.te().findAllByName("imgDrop")) {
        EXPECT_GE(d->x, 1);
        EXPECT_LE(d->x, 700);
        EXPECT_DOUBLE_EQ(d->y, 0);
        EXPECT_DOUBLE_EQ(d->alpha, 0);
    }
    // The end lies 520 + 2000 = 2520 ms after the arrival: at 2519 there is no popup yet, and 2 ms
    // later there is.
    u.w.advance(2519);
    EXPECT_EQ(u.reward(), nullptr);
    u.w.advance(2);
    EXPECT_NE(u.reward(), nullptr);
    // 100 drops with a ring at every fifth make 20.
    EXPECT_EQ(u.playedCount("rain"), 20u);
}

TEST(BossUse, TheFlyEndsWhenItsEffectHasFadedBeforeTheFlightIsOver) {
    Use u;
    ASSERT_NE(u.open(3), nullptr);
    ASSERT_TRUE(u.useWith(FightWorld::use()));
    // These waits add up to 1889 ms, and the 15 below make 1904: the popup opens between the two,
    // at the end of the fade.
    u.w.advance(199 + 200 + 1000 + 490);
    EXPECT_EQ(u.reward(), nullptr);
    auto* e = u.w.find("imgEffect");
    ASSERT_NE(e, nullptr);
    EXPECT_LT(e->y, 667 - 220);
    // The effect is above its start but has not reached the top, so it is the fade that ends the
    // animation and not the flight.
    EXPECT_GT(e->y, 0);
    u.w.advance(15);
    EXPECT_NE(u.reward(), nullptr);
}

TEST(BossUse, AReplyAfterTheBossHadFallenToastsAndShowsTheChestAtOnce) {
    Use u;
    ASSERT_NE(u.open(1), nullptr);
    // The blood is 0 as in a felling use, but the second argument is 0 where that one has 1. This
    // is what tells a boss that had already fallen from one felled by this use, and no animation
    // or popup follows.
    ASSERT_TRUE(u.useWith(FightWorld::use(0, 0, "神兽已被击败")));
    EXPECT_TRUE(u.toasted("神兽已被击败"));
    EXPECT_EQ(u.w.find("useLayer"), nullptr);
    EXPECT_EQ(u.imagePath("imgChest", u.page()), "assets/image/other/box1.png");
    EXPECT_EQ(u.w.find("gBoss", u.page()), nullptr);
    EXPECT_EQ(u.w.find("gSlot", u.page()), nullptr);
    EXPECT_FALSE(u.visible("btnUse", u.page()));
    u.w.advance(5000);
    EXPECT_EQ(u.reward(), nullptr);
    // The award list and the prop still count.
    EXPECT_EQ(u.held(kPaid), 1);
}

TEST(BossUse, AFellingUsePlaysThenThePopupThenTheChest) {
    Use u;
    ASSERT_NE(u.open(2), nullptr);
    ASSERT_TRUE(u.useWith(FightWorld::use(0, 1)));
    u.w.advance(300);
    EXPECT_NE(u.w.find("useLayer"), nullptr);
    // The blood is already 0 in the model, but the page holds the chest back until the popup is
    // closed, or it would replace the boss in the middle of the animation.
    EXPECT_EQ(u.w.find("imgChest", u.page()), nullptr);
    // 1700 ms in all, past the 1600 that this animation needs before its popup.
    u.w.advance(1400);
    ASSERT_NE(u.reward(), nullptr);
    EXPECT_EQ(u.w.find("imgChest", u.page()), nullptr);
    ASSERT_TRUE(u.closeReward());
    EXPECT_EQ(u.imagePath("imgChest", u.page()), "assets/image/other/box1.png");
    EXPECT_EQ(u.w.find("gBoss", u.page()), nullptr);
    EXPECT_EQ(u.w.find("gSlot", u.page()), nullptr);
    EXPECT_FALSE(u.visible("btnUse", u.page()));
}

TEST(BossUse, TheChestOpensWithItsCommandThenHalfOpenThenThePopupAndOpen) {
    Use u;
    // A page opened with no blood left shows the chest straight away, without any use.
    ASSERT_NE(u.fight(FightWorld::into(0)), nullptr);
    auto* box = u.w.find("gBox", u.page());
    ASSERT_TRUE(u.tap(box));
    EXPECT_EQ(u.w.sent("091307").value("activityID", 0), kEvent);
    // The tap alone changes nothing to be seen; the chest waits for the reply, so a failed request
    // has nothing to undo.
    EXPECT_EQ(u.imagePath("imgChest", u.page()), "assets/image/other/box1.png");
    ASSERT_TRUE(u.w.reply("091307", testing_harness::ScreenWorld::fixture("server/091307.json")));
    EXPECT_EQ(u.imagePath("imgChest", u.page()), "assets/image/other/box2.png");
    EXPECT_EQ(u.reward(), nullptr);
    EXPECT_TRUE(u.visible("imgLight", u.page()));
    // The half-open chest stays for 500 ms, checked from both sides at 499 and 501.
    u.w.advance(499);
    EXPECT_EQ(u.reward(), nullptr);
    u.w.advance(2);
    ASSERT_NE(u.reward(), nullptr);
    // It is the same popup as after a use, but without the line of points, as a chest brings
    // awards only.
    EXPECT_EQ(u.w.find("txtPoints", u.reward()), nullptr);
    EXPECT_EQ(u.count("award", u.reward()), 2u);
    EXPECT_EQ(u.imagePath("imgChest", u.page()), "assets/image/other/box3.png");
    EXPECT_FALSE(u.visible("imgLight", u.page()));
    EXPECT_EQ(u.text("txtChest", u.page()), "宝箱");
    // The model now marks the chest as taken, in step with the open picture.
    EXPECT_EQ(u.scene()->model().d.isPrize, 1);
    ASSERT_TRUE(u.closeReward());
    // Opened once: another tap sends nothing.
    u.tap(u.w.find("gBox", u.page()));
    size_t prizes = 0;
    // The comparison adds 1 for every matching command, so the sum counts the requests sent since
    // the start.
    for (const auto& cmd : u.w.sentCmds()) prizes += cmd == "091307";
    EXPECT_EQ(prizes, 1u);
}

TEST(BossUse, AFailedChestRequestLeavesItClosedForAnotherTap) {
    Use u;
    ASSERT_NE(u.fight(FightWorld::into(0)), nullptr);
    ASSERT_TRUE(u.tap(u.w.find("gBox", u.page())));
    // A stat of 0 is the failure reply: it raises the failure box and must leave the chest
    // unopened.
    ASSERT_TRUE(u.w.reply("091307", {{"stat", 0}, {"msg", "失败"}}));
    ASSERT_NE(u.w.find("failureBox"), nullptr);
    u.w.find("failureBox")->removeSelf();
    EXPECT_EQ(u.imagePath("imgChest", u.page()), "assets/image/other/box1.png");
    u.w.advance(1000);
    ASSERT_TRUE(u.tap(u.w.find("gBox", u.page())));
    // Being answered shows that the second tap really sent a new request, so the failure left no
    // lock on the chest.
    EXPECT_TRUE(u.w.reply("091307", testing_harness::ScreenWorld::fixture("server/091307.json")));
    EXPECT_EQ(u.imagePath("imgChest", u.page()), "assets/image/other/box2.png");
}

}  // namespace
