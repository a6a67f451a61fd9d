// The effect player, the walker player and the figure sheet images.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_effects.hpp"
#include "client/gamelib/mainGroup.hpp"
#include "engine/placeholder_art.hpp"
#include "harness/harness.hpp"

using client::EffectSpriteOptions;
using client::GUIEffects;
using client::SpriteMod;
using testing_harness::TestEngine;

namespace {

// Effects are built by name and the engine clock is stepped by hand, then playing state, removal
// and completion calls are checked on both sides of a deadline. The fixture holds an engine, a
// module loader on it and the effect player on that loader. Each takes the one before it, so the
// member order is also the construction order and must stay. Walkers come from the same player but
// stay still until a sequence is chosen and played. The figure tests build their own engine and
// player, because the parent group given to the player is what they vary.
struct Effects : ::testing::Test {
    TestEngine t;
    SpriteMod mods{t.e()};
    GUIEffects gui{mods};

    std::shared_ptr<engine::Sprite> effect(EffectSpriteOptions o) { return gui.createEffectSprite(o); }
    static EffectSpriteOptions named(const char* name) {
        EffectSpriteOptions o;
        o.name = name;
        return o;
    }
};

}  // namespace

// Sheet positions follow the byte order of the names, so "10" sits at position 2 and "2" at
// position 3. Playing by number therefore means 1, 3, 4 and so on up to 10, with position 2 last.
TEST_F(Effects, BoxLightPlaysItsFramesInNumericOrder) {
    auto s = effect(named("box_light"));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->sequences.size(), 1u);
    EXPECT_EQ(s->sequences[0].frames, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 2}));
    // And on the clock: 50 ms a frame.
    std::vector<int> shown{s->sheetFrame()};
    // Nine steps of 50 ms end at 450 ms, when the tenth frame shows. One more step would reach the
    // 500 ms end of the pass, where a default effect is removed.
    for (int i = 1; i < 10; ++i) {
        t.advance(50);
        shown.push_back(s->sheetFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 2}));
}

TEST_F(Effects, NamesFromZeroOrWithLeadingZerosPlayFromTheirFirstNumber) {
    struct Case {
        const char* name;
        std::vector<int> order;
    };
    // The names of bong7 run from "0" to "11", so "10" and "11" sort right after "1" and take
    // positions 3 and 4, which play last. In xianhe1 the leading zeros, and in status_fire the
    // single digits, make byte order and numeric order the same.
    for (const Case& c : {Case{"bong7", {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 3, 4}},
                          Case{"xianhe1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          Case{"status_fire", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
        auto s = effect(named(c.name));
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->sequences[0].frames, c.order) << c.name;
    }
}

TEST_F(Effects, ByDefaultAnEffectPlaysOnceInHalfASecondThenGoes) {
    int done = 0;
    auto o = named("bong1");
    o.onComplete = [&] { ++done; };
    auto s = effect(o);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->parent(), &t.stage());
    EXPECT_EQ(s->anchorX, 0.5);
    EXPECT_EQ(s->anchorY, 0.5);
    EXPECT_EQ(s->numFrames(), 7);
    EXPECT_TRUE(s->isPlaying());
    // The single pass lasts 500 ms: at 490 the effect still lives, at 520 it is gone and has
    // reported once. The extra second shows that completion does not fire again.
    t.advance(490);
    EXPECT_FALSE(s->isDead());
    EXPECT_EQ(done, 0);
    t.advance(30);
    EXPECT_TRUE(s->isDead());
    EXPECT_EQ(done, 1);
    t.advance(1000);
    EXPECT_EQ(done, 1);
}

TEST_F(Effects, LoopZeroPlaysForEver) {
    auto o = named("box_light");
    o.loop = 0;
    o.time = 600;
    auto s = effect(o);
    // A minute holds a hundred passes of 600 ms, so an effect with a finite small loop count would
    // be gone by now.
    t.advance(60 * 1000);
    EXPECT_FALSE(s->isDead());
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Effects, TwoPassesThenRemoval) {
    auto o = named("box_light");
    o.loop = 2;
    o.time = 900;
    auto s = effect(o);
    // The time option is the length of one pass, not of the whole run: two passes of 900 ms end at
    // 1800, between the checks at 1780 and 1820.
    t.advance(1780);
    EXPECT_FALSE(s->isDead());
    t.advance(40);
    EXPECT_TRUE(s->isDead());
}

TEST_F(Effects, ADelayedStartShowsTheFirstFrameStillAndNoRemoveKeepsIt) {
    int done = 0;
    auto o = named("plank");
    o.delayTime = 200;
    o.noRemove = true;
    o.onComplete = [&] { ++done; };
    auto s = effect(o);
    // The start falls at 200 ms, between the checks at 190 and 210. The pass then ends at 700,
    // before the next check at 730. With noRemove the completion still fires once, but the sprite
    // stays.
    t.advance(190);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->sheetFrame(), 1);
    t.advance(20);
    EXPECT_TRUE(s->isPlaying());
    t.advance(520);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s->isDead());
    t.advance(2000);
    EXPECT_EQ(done, 1);
}

TEST_F(Effects, AnchorsAndBackAndForthComeFromTheOptions) {
    auto o = named("dance");
    o.xAnchor = 0;
    o.yAnchor = 1;
    o.loopDirection = "bounce";
    auto s = effect(o);
    EXPECT_EQ(s->anchorX, 0);
    EXPECT_EQ(s->anchorY, 1);
    EXPECT_TRUE(s->sequences[0].bounce);
    // A second effect from the same sheet with default options shows that the bounce setting
    // belongs to the one sprite and does not stick to the sheet.
    EXPECT_FALSE(effect(named("dance"))->sequences[0].bounce);
}

TEST_F(Effects, AnEffectRemovedByItsScreenNeverCompletes) {
    int done = 0;
    auto o = named("fire");
    o.onComplete = [&] { ++done; };
    o.delayTime = 100;
    auto s = effect(o);
    // Removal comes inside the 100 ms delay, so the pending start must be dropped along with the
    // completion call. The shared pointer keeps the object alive for the last check.
    s->removeSelf();
    t.advance(1000);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Effects, AnUnknownEffectGivesNothingWithOneLogLine) {
    t.logLines.clear();
    EXPECT_FALSE(effect(named("no_such_effect")));
    // A walker sheet does exist at that relative place, yet the name must not reach it from the
    // effect player.
    EXPECT_FALSE(effect(named("../role/enemy1")));
    EXPECT_EQ(t.logLines.size(), 2u);
}

TEST_F(Effects, EveryWalkerHasSixSequencesWithItsFrameCounts) {
    struct Case {
        const char* name;
        int walk, fight, dead, fDead;
    };
    // The last number is the f_dead count, which differs from b_dead in enemy6 alone: 9 against
    // 10.
    for (const Case& c : {Case{"enemy1", 10, 10, 10, 10}, Case{"enemy2", 10, 10, 10, 10}, Case{"enemy3", 6, 4, 3, 3},
                          Case{"enemy4", 10, 10, 10, 10}, Case{"enemy5", 10, 10, 10, 10}, Case{"enemy6", 10, 10, 10, 9},
                          Case{"enemy7", 6, 4, 3, 3}, Case{"soldier1", 10, 10, 10, 10},
                          Case{"soldier2", 10, 10, 10, 10}, Case{"soldier3", 10, 10, 10, 10}}) {
        SCOPED_TRACE(c.name);
        auto r = gui.createRole(c.name);
        ASSERT_TRUE(r);
        std::map<std::string, std::pair<size_t, int>> seqs;
        // Keying by name makes the comparison independent of the order in which the sequences were
        // built. A loop count of 0 marks the endless walks, 1 the fights and deaths.
        for (const auto& q : r->sequences) seqs[q.name] = {q.frames.size(), q.loopCount};
        const std::map<std::string, std::pair<size_t, int>> want{
            {"f_walk", {c.walk, 0}},  {"f_fight", {c.fight, 1}}, {"f_dead", {c.fDead, 1}},
            {"b_walk", {c.walk, 0}},  {"b_fight", {c.fight, 1}}, {"b_dead", {c.dead, 1}}};
        EXPECT_EQ(seqs, want);
        // The length is fixed whatever the frame count, so a death of 3 frames in enemy3 lasts as
        // long as one of 10.
        for (const auto& q : r->sequences) EXPECT_EQ(q.time, 500);
        EXPECT_FALSE(r->isPlaying());
    }
}

TEST_F(Effects, AWalkerSequencePlaysInTheOrderOfItsNumbers) {
    auto r = gui.createRole("soldier3");
    ASSERT_TRUE(r);
    // The b_dead names sort before the other sequences of the sheet, so they hold positions 1 to
    // 10, with "b_dead/10" at 2.
    for (const auto& q : r->sequences) {
        if (q.name == "b_dead") {
            EXPECT_EQ(q.frames, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 2}));
        }
    }
}

TEST_F(Effects, WalksRepeatWhileFightsAndDeathsEndThroughTheHandler) {
    auto r = gui.createRole("enemy6");
    ASSERT_TRUE(r);
    std::vector<std::string> ended;
    r->onSpriteComplete = [&](const engine::SpriteEvent& e) { ended.push_back(e.sequence); };
    r->setSequence("f_walk");
    r->play();
    // Six full walk passes go by without a completion event. Each later action is chosen first and
    // then played, and reports under its own name once its 500 ms are over.
    t.advance(3000);
    EXPECT_TRUE(r->isPlaying());
    EXPECT_TRUE(ended.empty());
    r->setSequence("f_fight");
    r->play();
    t.advance(520);
    EXPECT_EQ(ended, std::vector<std::string>{"f_fight"});
    r->setSequence("f_dead");
    r->play();
    t.advance(520);
    EXPECT_EQ(ended, (std::vector<std::string>{"f_fight", "f_dead"}));
    EXPECT_FALSE(r->isPlaying());
    // This is the place within the sequence, not in the sheet: f_dead has 9 frames here, and the
    // sprite rests on the last one.
    EXPECT_EQ(r->frame(), 9);
}

TEST_F(Effects, AnUnknownWalkerGivesNothingWithOneLogLine) {
    t.logLines.clear();
    EXPECT_FALSE(gui.createRole("enemy8"));
    EXPECT_EQ(t.logLines.size(), 1u);
}

TEST(FigureImages, TwoImagesOfTheFigureSheetBuildItsImageSheetOnce) {
    TestEngine t;
    SpriteMod mods(t.e());
    auto main = client::MainGroup::create(t.stage());
    GUIEffects gui(mods, main.root);
    auto body = gui.newImage("user_figure", "body/normal/18", 375, 667);
    auto head = gui.newImage("user_figure", "head/1001", 375, 667);
    ASSERT_TRUE(body && head);
    // Both counts stay at 1 although two images were made: the second reuses the loaded module and
    // the image sheet built from it.
    EXPECT_EQ(gui.sheetImageCount(), 1u);
    EXPECT_EQ(mods.loadedCount(), 1u);
    EXPECT_EQ(body->parent(), main.root.get());
    EXPECT_EQ(body->x, 375);
    EXPECT_EQ(body->y, 667);
    // Every part stands on the full-screen canvas, so head and body fit at one point.
    EXPECT_EQ(body->width(), 750);
    EXPECT_EQ(body->height(), 1334);
    EXPECT_EQ(head->width(), 750);
    EXPECT_EQ(body->path, "assets/sheet/user_figure/user_figure.png");
    // The sheet has no image of ours: its frames stand in as figures, each by its name.
    EXPECT_TRUE(body->missing);
    ASSERT_TRUE(body->field<std::string>(engine::kFrameNameField));
    EXPECT_EQ(*body->field<std::string>(engine::kFrameNameField), "body/normal/18");
}

TEST(FigureImages, AParentAndARectSizeAreHonoured) {
    TestEngine t;
    SpriteMod mods(t.e());
    GUIEffects gui(mods);
    auto g = engine::newGroup(nullptr);
    // The explicit parent wins over the player's default, and the given size replaces the 750 by
    // 1334 canvas, here with half of each side.
    auto img = gui.newImageRect(g.get(), "user_figure", "body/honor/84", 375, 667);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->parent(), g.get());
    EXPECT_EQ(img->width(), 375);
    EXPECT_EQ(img->height(), 667);
    // No main group given: the stage.
    EXPECT_EQ(gui.newImage("user_figure", "head/1", 0, 0)->parent(), &t.stage());
}

TEST(FigureImages, AnUnknownSheetOrFrameGivesNothingWithOneLogLine) {
    TestEngine t;
    SpriteMod mods(t.e());
    GUIEffects gui(mods);
    t.logLines.clear();
    const int children = t.stage().numChildren();
    // Two frames are missing from a sheet that loads, and the last case has no sheet at all. Each
    // failure must add its own log line, so the count is taken again on each round.
    for (auto [sheet, frame] : {std::pair{"user_figure", "head/11"}, {"user_figure", "body/honor/69"},
                                {"other_sheet", "head/1"}}) {
        const size_t before = t.logLines.size();
        EXPECT_FALSE(gui.newImage(sheet, frame, 0, 0)) << frame;
        EXPECT_EQ(t.logLines.size(), before + 1) << frame;
    }
    // A refused image must not leave an empty object behind on the stage.
    EXPECT_EQ(t.stage().numChildren(), children);
}
