// The window's renderer draws a frame only when it would differ from the last one; what it
// skips stays on the output as it was.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl_renderer.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {

struct Surface {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ~Surface() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
    Uint8 red(int x, int y) {
        SDL_RenderFlush(r);
        return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4];
    }
};

struct Fixture {
    TestEngine t;
    Surface out;
    engine::SdlRenderer painter{out.r, t.e(), nullptr, true};
    bool frame() { return painter.draw(t.stage(), engine::Letterbox{}, true); }
};

TEST(FrameSkip, AnUnchangedFrameIsNotDrawnAgainAndStaysOnTheOutput) {
    Fixture f;
    auto box = engine::newRect(nullptr, 100, 100, 50, 50);
    box->setFillColor(1, 0, 0);
    EXPECT_TRUE(f.frame());
    EXPECT_EQ(f.out.red(100, 100), 255);
    EXPECT_FALSE(f.frame());
    EXPECT_FALSE(f.frame());
    EXPECT_EQ(f.out.red(100, 100), 255);
    EXPECT_EQ(f.painter.framesDrawn(), 1);
    EXPECT_EQ(f.painter.framesSkipped(), 2);
}

TEST(FrameSkip, EveryKindOfChangeDrawsTheNextFrame) {
    Fixture f;
    auto box = engine::newRect(nullptr, 100, 100, 50, 50);
    auto group = engine::newGroup();
    engine::TextOptions o;
    o.parent = group.get();
    o.text = "甲";
    o.x = 300;
    o.y = 300;
    auto text = engine::newText(o);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved", [&] { box->x = 110; }},
        {"colour", [&] { box->setFillColor(0, 1, 0); }},
        {"alpha", [&] { box->alpha = 0.5; }},
        {"text", [&] { text->setText("乙"); }},
        {"hidden group", [&] { group->isVisible = false; }},
        {"removed", [&] { box->removeSelf(); }},
    };
    EXPECT_TRUE(f.frame());
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_TRUE(f.frame()) << name;
        EXPECT_FALSE(f.frame()) << name;
    }
}

TEST(FrameSkip, ALostOutputIsDrawnAgain) {
    Fixture f;
    engine::newRect(nullptr, 100, 100, 50, 50);
    EXPECT_TRUE(f.frame());
    f.painter.invalidate();
    EXPECT_TRUE(f.frame());
    EXPECT_FALSE(f.frame());
}

TEST(FrameSkip, ASnapshotPainterAlwaysDraws) {
    Fixture f;
    engine::newRect(nullptr, 100, 100, 50, 50);
    EXPECT_TRUE(f.painter.draw(f.t.stage(), engine::Letterbox{}));
    EXPECT_TRUE(f.painter.draw(f.t.stage(), engine::Letterbox{}));
}

}  // namespace
