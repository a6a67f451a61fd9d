/*
 * Checks sprite playback and sheet frame geometry against the test clock. A sheet is built from
 * frame rectangles, a sequence chooses frames and a duration, and the sprite reports its progress
 * through onSprite as time advances. The sheet image paths name absent files, so the checks rest
 * on timing and sizes rather than on pixels.
 */
#include <gtest/gtest.h>

#include "engine/sprite.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {
// Lays n frames of 32 by 30 in a row with gaps of 2, a pitch of 34. For n = 4 they start at x = 2,
// 36, 70 and 104 in a sheet 138 wide.
engine::SheetPtr gridSheet(int n) {
    std::vector<engine::SheetFrame> frames;
    for (int i = 0; i < n; ++i) {
        engine::SheetFrame f;
        f.x = 2 + i * 34;
        f.y = 2;
        f.width = 32;
        f.height = 30;
        frames.push_back(f);
    }
    return engine::newImageSheet("absent/sheet.png", engine::BaseDir::Resource, frames, 2 + n * 34, 34);
}
}  // namespace

TEST(Sprites, PlaysFramesOnTimeAndEndsAOneShot) {
    TestEngine t;
    engine::SpriteSequence q;
    q.name = "hit";
    q.frames = {1, 3, 4, 2};
    q.time = 400;
    q.loopCount = 1;
    auto s = engine::newSprite(nullptr, gridSheet(4), {q});
    std::vector<std::string> events;
    // The event carries the position in the sequence, not the sheet frame: "next2" is logged while
    // sheet frame 3 shows.
    s->onSprite = [&](const engine::SpriteEvent& e) { events.push_back(e.phase + std::to_string(e.frame)); };
    s->play();
    EXPECT_EQ(s->sheetFrame(), 1);
    // Four frames in 400 ms last 100 ms each, so 150 ms is in the second (sheet frame 3) and 250
    // ms in the third (sheet frame 4).
    t.advance(150);
    EXPECT_EQ(s->sheetFrame(), 3);
    t.advance(100);
    EXPECT_EQ(s->sheetFrame(), 4);
    t.advance(300);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->sheetFrame(), 2);  // a one-shot rests on its last frame
    EXPECT_EQ(events, (std::vector<std::string>{"began1", "next2", "next3", "next4", "ended4"}));
}

TEST(Sprites, LoopsBounceAndPause) {
    TestEngine t;
    engine::SpriteSequence q;
    q.name = "walk";
    q.start = 1;
    q.count = 3;
    q.time = 300;
    q.bounce = true;
    auto s = engine::newSprite(nullptr, gridSheet(3), {q});
    std::vector<int> seen;
    int loops = 0;
    s->onSprite = [&](const engine::SpriteEvent& e) {
        if (e.phase == "loop") ++loops;
        else seen.push_back(e.frame);
    };
    s->play();
    t.advance(450);  // 100 ms a frame: 1 2 3 2 | 1
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 1}));
    EXPECT_EQ(loops, 1);
    s->pause();
    t.advance(1000);
    EXPECT_EQ(s->frame(), 1);
    s->play();
    // The pause came 50 ms into frame 1. Those 50 ms count after resuming, so 60 more reach frame
    // 2; a frame timed afresh would still be showing 1.
    t.advance(60);
    EXPECT_EQ(s->frame(), 2);
}

TEST(Sprites, TrimmedFrameTakesItsCanvasSize) {
    TestEngine t;
    engine::SheetFrame whole{2, 2, 126, 132};
    engine::SheetFrame trimmed{130, 2, 100, 120};
    trimmed.trimmed = true;
    // The trimmed frame stores 100 by 120 pixels but stands for a 126 by 132 canvas, so it must
    // measure the same as the whole frame. Its source offset is kept in offX.
    trimmed.sourceX = 10;
    trimmed.sourceY = 6;
    trimmed.sourceWidth = 126;
    trimmed.sourceHeight = 132;
    auto sheet = engine::newImageSheet("absent/finger.png", engine::BaseDir::Resource, {whole, trimmed}, 258, 136);
    auto a = engine::newImageFromSheet(nullptr, sheet, 1);
    auto b = engine::newImageFromSheet(nullptr, sheet, 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width(), b->width());
    EXPECT_EQ(a->height(), b->height());
    EXPECT_EQ(b->frame->offX, 10);
    // Frame numbers start at 1, so 3 is past the end of this two-frame sheet and yields null.
    EXPECT_EQ(engine::newImageFromSheet(nullptr, sheet, 3), nullptr);
}

TEST(Sprites, RemovedSpriteStopsHarmlessly) {
    TestEngine t;
    engine::SpriteSequence q;
    q.name = "a";
    q.start = 1;
    q.count = 2;
    q.time = 100;
    auto s = engine::newSprite(nullptr, gridSheet(2), {q});
    int events = 0;
    s->onSprite = [&](const engine::SpriteEvent&) { ++events; };
    s->play();
    s->removeSelf();
    // Taken after removal, so events sent by play() or during the removal itself are allowed;
    // later ones are not.
    int before = events;
    t.advance(500);
    EXPECT_EQ(events, before);
    EXPECT_EQ(t->sprites.count(), 0u);
}
