// The retained renderer draws again only where the drawing changed, and what it shows is,
// pixel for pixel, what a whole redraw shows: over moving, scaled, turned, fading, masked and
// clipped objects, text and pictures; in the output itself and in a kept canvas. What no
// player sees (outside the clip, under an opaque picture) is not drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "engine/sdl_renderer.hpp"
#include "harness/caseName.hpp"
#include "harness/harness.hpp"
#include "harness/retainedCheck.hpp"
#include "harness/snapshotFile.hpp"
#include "render_support.hpp"

using testing_harness::RetainedCheck;
using testing_harness::TestEngine;

namespace {

constexpr double kFull = engine::Engine::kDesignWidth * engine::Engine::kDesignHeight;

// An engine's options with its resources in `dir`.
engine::EngineOptions withResources(const render_test::TempDir& dir) {
    engine::EngineOptions o;
    o.resourceDir = dir.path();
    return o;
}

// A scene with a bit of everything: a scaled picture behind, a clipping container with
// rows, round boxes, texts, a turned and a mirrored picture, a half-transparent box, an
// added-light box and a masked group.
struct Scene {
    render_test::TempDir dir;
    TestEngine t{withResources(dir)};
    std::shared_ptr<engine::Image> back, turned, mirrored;
    std::shared_ptr<engine::Container> clip;
    std::shared_ptr<engine::Rect> ghost, glow;
    std::shared_ptr<engine::Text> label;
    engine::GroupPtr masked;

    Scene() {
        testing_harness::measureWithFonts(t.e());
        render_test::writePng(dir.file("back.png"), 37, 61, {{{0, 0, 37, 61}, {90, 60, 30, 255}}, {{5, 5, 20, 30}, {200, 180, 40, 255}}});
        render_test::writePng(dir.file("spot.png"), 40, 40, {{{8, 8, 24, 24}, {30, 140, 220, 200}}});
        render_test::writePng(dir.file("mask.png"), 64, 64, {{{0, 0, 64, 64}, {0, 0, 0, 255}}, {{16, 16, 32, 32}, {255, 255, 255, 255}}});
        back = engine::newImage(nullptr, "back.png", engine::BaseDir::Resource, 750.5, 1334.25);
        back->x = 375;
        back->y = 667;
        clip = engine::newContainer(nullptr, 500, 400);
        clip->x = 375;
        clip->y = 500;
        for (int i = 0; i < 12; ++i) {
            auto row = engine::newRoundedRect(clip.get(), 0, -300 + i * 60.5, 460, 50, 12);
            row->setFillColor(0.2 + 0.05 * i, 0.3, 0.5, 0.9);
            row->strokeWidth = 2;
            row->setStrokeColor(1, 1, 1);
            engine::TextOptions o;
            o.parent = clip.get();
            o.text = "第" + std::to_string(i + 1) + "行 row";
            o.x = -100;
            o.y = -300 + i * 60.5;
            o.fontSize = 22;
            engine::newText(o);
        }
        turned = engine::newImage(nullptr, "spot.png", engine::BaseDir::Resource, 80, 80);
        turned->x = 200;
        turned->y = 900;
        turned->rotation = 30;
        mirrored = engine::newImage(nullptr, "spot.png", engine::BaseDir::Resource, 60, 60);
        mirrored->x = 560;
        mirrored->y = 950;
        mirrored->xScale = -1.5;
        ghost = engine::newRect(nullptr, 300, 1000, 200, 120);
        ghost->setFillColor(0.9, 0.2, 0.2, 0.5);
        glow = engine::newRect(nullptr, 100, 1150, 160, 90);
        glow->setFillColor(0.3, 0.3, 0.1);
        glow->blendMode = engine::BlendMode::Add;
        engine::TextOptions o;
        o.text = "标题 Title";
        o.x = 375;
        o.y = 120;
        o.fontSize = 40;
        label = engine::newText(o);
        masked = engine::newGroup();
        masked->x = 600;
        masked->y = 1200;
        auto inside = engine::newRect(masked.get(), 0, 0, 100, 100);
        inside->setFillColor(0.1, 0.8, 0.3);
        masked->isVisible = false;
    }
    // One step of motion, k from 1.
    void step(int k) {
        turned->rotation = 30 + 7 * k;
        turned->x = 200 + 3.3 * k;
        mirrored->y = 950 - 2.5 * k;
        ghost->alpha = 0.5 + 0.4 * std::sin(k * 0.7);
        glow->x = 100 + 11 * k;
        clip->y = 500 + (k % 5) * 1.75;  // the container and everything in it
        if (k % 4 == 0) label->setText("标题 " + std::to_string(k));
        label->xScale = 1 + 0.05 * (k % 3);
    }
};

struct Mode {
    const char* name;
    engine::Retain retain;
};

class RetainedFrames : public ::testing::TestWithParam<Mode> {};

TEST_P(RetainedFrames, EqualAWholeRedrawPixelForPixelOverFramesOfMotion) {
    Scene s;
    RetainedCheck check(s.t.e(), GetParam().retain);
    ASSERT_EQ(check.frame(), 0);
    for (int k = 1; k <= 24; ++k) {
        s.step(k);
        EXPECT_EQ(check.frame(), 0) << "frame " << k;
    }
    // Into and out of a frame with a mask (drawn at once, then whole).
    s.masked->mask.path = "mask.png";
    s.masked->isVisible = true;
    for (int k = 25; k <= 28; ++k) {
        s.step(k);
        EXPECT_EQ(check.frame(), 0) << "frame " << k;
    }
    s.masked->isVisible = false;
    for (int k = 29; k <= 32; ++k) {
        s.step(k);
        EXPECT_EQ(check.frame(), 0) << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RetainedFrames,
                         ::testing::Values(Mode{"InTheOutput", engine::Retain::Output},
                                           Mode{"InACanvas", engine::Retain::Canvas}),
                         [](const ::testing::TestParamInfo<Mode>& i) { return std::string(i.param.name); });

TEST(Retained, AnUnchangedFrameWritesNothingAndASmallChangeASmallRegion) {
    Scene s;
    RetainedCheck check(s.t.e());
    ASSERT_EQ(check.frame(), 0);
    EXPECT_GE(check.layers(), 1.0);  // the first frame whole
    EXPECT_EQ(check.frame(), 0);
    EXPECT_FALSE(check.retained().lastFrame().drew);
    EXPECT_EQ(check.retained().lastFrame().pixels, 0);
    s.ghost->alpha = 0.8;
    EXPECT_EQ(check.frame(), 0);
    EXPECT_TRUE(check.retained().lastFrame().drew);
    EXPECT_EQ(check.retained().lastFrame().regions, 1);
    // The box and what lies under it, a little wider: far less than the screen.
    EXPECT_LT(check.layers(), 0.2);
    EXPECT_GT(check.retained().lastFrame().pixels, 200 * 120);
}

TEST(Retained, WhatAnOpaquePictureCoversIsNotDrawn) {
    Scene s;
    RetainedCheck check(s.t.e());
    ASSERT_EQ(check.frame(), 0);
    // A dialog's opaque backdrop over everything, with a moving box on it.
    auto cover = engine::newRect(nullptr, 0, 0, 750, 1334);
    cover->anchorX = cover->anchorY = 0;
    cover->setFillColor(0.1, 0.1, 0.1);
    auto box = engine::newRect(nullptr, 300, 300, 50, 50);
    ASSERT_EQ(check.frame(), 0);
    box->x = 320;
    s.step(1);  // and everything under the cover moves
    ASSERT_EQ(check.frame(), 0);
    // In each region the cover, and the box where it is: nothing of the 40 shapes below the
    // cover, not even the clear.
    const engine::FrameStats& f = check.retained().lastFrame();
    EXPECT_GE(f.regions, 1);
    EXPECT_LE(f.shapesDrawn, 2 * f.regions);
    EXPECT_LE(static_cast<double>(f.pixels), kFull + 2 * 50 * 50);
}

TEST(Retained, ShapesOutsideTheirClipAreLeftOut) {
    TestEngine t;
    RetainedCheck check(t.e());
    auto c = engine::newContainer(nullptr, 100, 100);
    c->x = 375;
    c->y = 667;
    for (int i = 0; i < 10; ++i) engine::newRect(c.get(), -30, -1000 + 200 * i, 20, 20);  // one lies inside
    engine::newRect(nullptr, 2000, 100, 50, 50);                                          // off the screen
    ASSERT_EQ(check.frame(), 0);
    EXPECT_EQ(check.retained().lastFrame().shapes, 1);
}

TEST(Retained, AnOutputOfAnotherSizeIsDrawnWhole) {
    TestEngine t;
    engine::newRect(nullptr, 100, 100, 50, 50);
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 375, 667, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(a);
    {
        engine::SdlRenderer painter(r, t.e(), nullptr, false);
        painter.setRetain(engine::Retain::Output, a->format->format);
        EXPECT_TRUE(painter.draw(t.stage(), engine::Letterbox{}));
        EXPECT_FALSE(painter.draw(t.stage(), engine::Letterbox{}));
        painter.invalidate();
        EXPECT_TRUE(painter.draw(t.stage(), engine::Letterbox{}));
        EXPECT_EQ(painter.lastFrame().pixels, int64_t{750} * 1334 + 50 * 50);
    }
    SDL_DestroyRenderer(r);
    r = SDL_CreateSoftwareRenderer(b);
    {
        engine::SdlRenderer painter(r, t.e(), nullptr, false);
        painter.setRetain(engine::Retain::Output, b->format->format);
        EXPECT_TRUE(painter.draw(t.stage(), engine::Letterbox::fit(375, 667)));
        EXPECT_NEAR(static_cast<double>(painter.lastFrame().pixels), 375.0 * 667 + 25 * 25, 100);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST(Retained, TheWholeRedrawCountsEveryLayer) {
    TestEngine t;
    engine::SdlRenderer* painter = nullptr;
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(a);
    {
        engine::SdlRenderer p(r, t.e(), nullptr, false);
        painter = &p;
        for (int i = 0; i < 3; ++i) {
            auto layer = engine::newRect(nullptr, 375, 667, 750, 1334);
            layer->setFillColor(0.5, 0.5, 0.5, 0.5);
        }
        painter->draw(t.stage(), engine::Letterbox{});
        // The clear and three half-transparent layers.
        EXPECT_NEAR(static_cast<double>(painter->lastFrame().pixels) / kFull, 4.0, 0.01);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(a);
}

// A world dragged under a fixed bar: a wide picture, rows of half-transparent boxes with
// texts, a turned picture, a clipping window that moves with it and one that stays, a
// button, and near-transparent screen-wide boxes under and over it all.
struct Dragged {
    render_test::TempDir dir;
    TestEngine t{withResources(dir)};
    engine::GroupPtr world, inWindow;
    std::shared_ptr<engine::Container> window, fixedWindow;
    std::shared_ptr<engine::Rect> changing;

    Dragged() {
        testing_harness::measureWithFonts(t.e());
        render_test::writePng(dir.file("back.png"), 64, 48, {{{0, 0, 64, 48}, {70, 90, 40, 255}}, {{10, 6, 20, 30}, {220, 160, 40, 255}}});
        render_test::writePng(dir.file("spot.png"), 40, 40, {{{8, 8, 24, 24}, {30, 140, 220, 200}}});
        // Near-transparent touch areas over the whole screen, under and over the world.
        auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
        under->setFillColor(1, 1, 1, 0.01);
        world = engine::newGroup();
        auto back = engine::newImage(world.get(), "back.png", engine::BaseDir::Resource, 2000, 1334);
        back->anchorX = back->anchorY = 0;
        for (int i = 0; i < 14; ++i) {
            auto row = engine::newRoundedRect(world.get(), 100 + 130 * i, 200 + 70 * i, 420, 60, 14);
            row->setFillColor(0.2 + 0.05 * i, 0.3, 0.6, 0.6);
            engine::TextOptions o;
            o.parent = world.get();
            o.text = "第" + std::to_string(i + 1) + "处 place";
            o.x = 100 + 130 * i;
            o.y = 200 + 70 * i;
            o.fontSize = 24;
            engine::newText(o);
        }
        for (int i = 0; i < 3; ++i) {
            auto veil = engine::newRect(world.get(), 1000, 667, 2000, 1334);
            veil->setFillColor(0.1 * i, 0.2, 0.3, 0.3);
        }
        auto turned = engine::newImage(world.get(), "spot.png", engine::BaseDir::Resource, 90, 90);
        turned->x = 400.3;
        turned->y = 1100.6;
        turned->rotation = 25;
        changing = engine::newRect(world.get(), 700, 900, 120, 80);
        changing->setFillColor(0.9, 0.3, 0.2, 0.7);
        window = engine::newContainer(world.get(), 300, 200);  // moves with the world
        window->x = 900;
        window->y = 500;
        auto inside = engine::newRoundedRect(window.get(), 40, 30, 360, 100, 20);
        inside->setFillColor(0.9, 0.9, 0.2, 0.8);
        fixedWindow = engine::newContainer(nullptr, 400, 260);  // stays; what it shows moves
        fixedWindow->x = 375;
        fixedWindow->y = 1150;
        inWindow = engine::newGroup(fixedWindow.get());
        for (int i = 0; i < 6; ++i) {
            auto tile = engine::newRect(inWindow.get(), -260 + 110 * i, 0, 90, 200);
            tile->setFillColor(0.2, 0.1 * i, 0.7, 0.75);
        }
        auto bar = engine::newRect(nullptr, 375, 50, 750, 100);
        bar->setFillColor(0.15, 0.1, 0.05);
        auto button = engine::newRoundedRect(nullptr, 650, 1250, 150, 80, 20);
        button->setFillColor(0.3, 0.8, 0.3, 0.6);
        auto over = engine::newRect(nullptr, 375, 667, 750, 1334);
        over->setFillColor(0, 0, 0, 0.01);
    }
    void drag(double dx, double dy = 0) {
        world->x += dx;
        world->y += dy;
        inWindow->x += dx;
    }
};

struct DragCase {
    std::string name;
    std::function<void(Dragged&, int)> step;  // frame k, from 1
    double mostLayers;                         // a frame writes, on average
};

class RetainedDrag : public ::testing::TestWithParam<std::tuple<Mode, DragCase>> {};

TEST_P(RetainedDrag, MovesTheKeptPixelsAndDrawsWhatAWholeRedrawDraws) {
    const auto& [mode, c] = GetParam();
    Dragged d;
    RetainedCheck check(d.t.e(), mode.retain);
    ASSERT_EQ(check.frame(), 0);
    double layers = 0;
    constexpr int kFrames = 12;
    for (int k = 1; k <= kFrames; ++k) {
        c.step(d, k);
        ASSERT_EQ(check.frame(), 0) << "frame " << k;
        layers += check.layers();
    }
    // A canvas is copied out whole every frame that drew.
    EXPECT_LE(layers / kFrames, c.mostLayers + (mode.retain == engine::Retain::Canvas ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetainedDrag,
    ::testing::Combine(
        ::testing::Values(Mode{"InTheOutput", engine::Retain::Output}, Mode{"InACanvas", engine::Retain::Canvas}),
        ::testing::Values(
            // The whole redraw writes five layers and more a frame; moved, the copy, the
            // strip and what stays.
            DragCase{"Left", [](Dragged& d, int) { d.drag(-8); }, 2.2},
            DragCase{"UpAndRight", [](Dragged& d, int) { d.drag(6, -5); }, 2.2},
            DragCase{"NotAtAll", [](Dragged&, int) {}, 0.01},
            // Fractions of a pixel: nothing moves by whole pixels.
            DragCase{"ByFractions", [](Dragged& d, int) { d.drag(-0.75); }, 8},
            // From whole pixels to fractions across zero and back.
            DragCase{"AcrossZero", [](Dragged& d, int k) { d.drag(k % 2 ? -400.5 : 400.5); }, 8},
            DragCase{"FarBeyondTheScreen", [](Dragged& d, int k) { d.drag(k % 2 ? -1200 : 1200, k % 3 ? 0 : 1500); }, 8},
            DragCase{"WhileAShapeChanges",
                     [](Dragged& d, int k) {
                         d.drag(-8);
                         d.changing->setFillColor(0.9, 0.05 * k, 0.2, 0.7);
                         d.changing->x += 3;
                     },
                     2.4},
            DragCase{"WhileTheClipMovesApart",
                     [](Dragged& d, int k) {
                         d.drag(0, 7);
                         d.window->x += k % 2 ? 5 : -4;
                     },
                     2.4})),
    [](const ::testing::TestParamInfo<std::tuple<Mode, DragCase>>& i) {
        return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
    });

// A dialog over two dimming layers, with a line of text running under them: what lies
// under the dims is kept drawn apart and redrawn where it changes; what changes over them
// is redrawn from a copy of it.
struct Dimmed {
    render_test::TempDir dir;
    TestEngine t{withResources(dir)};
    std::shared_ptr<engine::Image> back;
    std::shared_ptr<engine::Text> running;
    std::shared_ptr<engine::Rect> dim, dimmer, pulse, fade;

    Dimmed() {
        testing_harness::measureWithFonts(t.e());
        render_test::writePng(dir.file("back.png"), 37, 61, {{{0, 0, 37, 61}, {90, 60, 30, 255}}, {{5, 5, 20, 30}, {200, 180, 40, 255}}});
        back = engine::newImage(nullptr, "back.png", engine::BaseDir::Resource, 750.5, 1334.25);
        back->x = 375;
        back->y = 667;
        for (int i = 0; i < 6; ++i) {
            auto box = engine::newRoundedRect(nullptr, 375, 200 + 180 * i, 600, 120, 16);
            box->setFillColor(0.3, 0.2 + 0.1 * i, 0.5, 0.7);
        }
        engine::TextOptions o;
        o.text = "跑马灯 running line";
        o.x = 500;
        o.y = 420;
        o.fontSize = 26;
        running = engine::newText(o);
        dim = engine::newRect(nullptr, 375, 667, 750, 1334);
        dim->setFillColor(0, 0, 0, 0.6);
        dimmer = engine::newRect(nullptr, 375.5, 667.25, 751, 1335);
        dimmer->setFillColor(0, 0, 0.1, 0.7);
        auto panel = engine::newRoundedRect(nullptr, 375, 800, 560, 700, 30);
        panel->setFillColor(0.8, 0.7, 0.5, 0.9);
        pulse = engine::newRect(nullptr, 300, 700, 120, 120);
        pulse->setFillColor(0.9, 0.2, 0.2, 0.8);
        fade = engine::newRect(nullptr, 480, 950, 160, 90);
        fade->setFillColor(0.2, 0.6, 0.9, 0.5);
    }
    void step(int k) {
        running->x = 500 - k;
        pulse->xScale = pulse->yScale = 1 + 0.05 * (k % 6);
        fade->alpha = 0.3 + 0.05 * (k % 8);
    }
};

struct DimCase {
    std::string name;
    std::function<void(Dimmed&, int)> change;  // besides the motion, before frame k
};

class RetainedUnderDims : public ::testing::TestWithParam<std::tuple<Mode, DimCase>> {};

TEST_P(RetainedUnderDims, KeepsWhatLiesUnderApartAndDrawsWhatAWholeRedrawDraws) {
    const auto& [mode, c] = GetParam();
    Dimmed d;
    RetainedCheck check(d.t.e(), mode.retain);
    ASSERT_EQ(check.frame(), 0);
    for (int k = 1; k <= 20; ++k) {
        d.step(k);
        if (c.change) c.change(d, k);
        ASSERT_EQ(check.frame(), 0) << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetainedUnderDims,
    ::testing::Combine(
        ::testing::Values(Mode{"InTheOutput", engine::Retain::Output}, Mode{"InACanvas", engine::Retain::Canvas}),
        ::testing::Values(DimCase{"OnlyTheMotion", {}},
                          // The dims go and come back.
                          DimCase{"TheDimGoes", [](Dimmed& d, int k) { d.dimmer->isVisible = k < 8 || k > 12; }},
                          // What lies under changes all over, now and then.
                          DimCase{"TheBackChanges", [](Dimmed& d, int k) { d.back->alpha = k % 5 ? 1 : 0.5; }},
                          // The top dim moves, then stays where it went.
                          DimCase{"TheDimMoves", [](Dimmed& d, int k) { d.dimmer->y = 667.25 + std::min(k, 10); }},
                          // A shape comes in under the dims and stays.
                          DimCase{"AShapeComesUnder",
                                  [](Dimmed&, int k) {
                                      if (k == 9) engine::newRect(nullptr, 200, 300, 90, 90)->setFillColor(1, 1, 0, 0.8);
                                  }})),
    [](const ::testing::TestParamInfo<std::tuple<Mode, DimCase>>& i) {
        return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
    });

TEST(RetainedUnderDims, AChangeOverTheDimsDrawsNothingOfWhatLiesUnder) {
    Dimmed d;
    RetainedCheck check(d.t.e());
    ASSERT_EQ(check.frame(), 0);
    for (int k = 1; k <= 6; ++k) {
        d.step(k);
        ASSERT_EQ(check.frame(), 0) << "frame " << k;
    }
    // Only the box over the dims changes: its region is the copy and the shapes over the
    // dims (the panel and the box), not the picture, the six boxes and the dims.
    d.pulse->x += 2;
    ASSERT_EQ(check.frame(), 0);
    const engine::FrameStats& f = check.retained().lastFrame();
    EXPECT_EQ(f.regions, 1);
    EXPECT_LE(f.shapesDrawn, 2);
}

// A picture scaled up over the screen with ink only in a corner: a box moving elsewhere under
// it is redrawn without it, and moving across the ink's edge (where filtering spreads it)
// draws what a whole redraw draws.
TEST(Retained, APictureIsLeftOutWhereItHasNoInk) {
    render_test::TempDir dir;
    TestEngine t{withResources(dir)};
    render_test::writePng(dir.file("corner.png"), 100, 100, {{{10, 10, 20, 15}, {250, 200, 40, 255}}, {{30, 12, 4, 4}, {20, 200, 240, 120}}});
    auto back = engine::newRect(nullptr, 375, 667, 750, 1334);
    back->setFillColor(0.2, 0.3, 0.4);
    auto box = engine::newRect(nullptr, 600, 1100, 60, 60);
    box->setFillColor(0.9, 0.1, 0.3, 0.8);
    auto picture = engine::newImage(nullptr, "corner.png", engine::BaseDir::Resource, 750.5, 750.5);
    picture->anchorX = picture->anchorY = 0;
    picture->x = 0.25;
    picture->y = 0.5;
    RetainedCheck check(t.e());
    ASSERT_EQ(check.frame(), 0);
    box->x = 590;
    ASSERT_EQ(check.frame(), 0);
    EXPECT_EQ(check.retained().lastFrame().shapesDrawn, 2);  // the back and the box
    // Along the ink's edges and across them.
    for (int k = 0; k < 30; ++k) {
        box->x = 40 + 3.5 * k;
        box->y = 60 + 2.25 * k;
        ASSERT_EQ(check.frame(), 0) << "step " << k;
    }
}

}  // namespace

namespace {

// Opaque rectangles side by side on fractional edges, as the pieces of a scaled nine-slice
// or a dim around a hole land in a window smaller than the design: pictures or fills, drawn
// whole or retained, no pixel between them shows what lies under.
struct SideBySide {
    const char* name;
    engine::Retain retain;
    bool pictures;
};
class RectanglesSideBySide : public ::testing::TestWithParam<SideBySide> {};

TEST_P(RectanglesSideBySide, MeetWithoutAGapInAScaledOutput) {
    render_test::TempDir dir;
    TestEngine t{withResources(dir)};
    render_test::writePng(dir.file("tile.png"), 12, 12, {{{0, 0, 12, 12}, {200, 40, 40, 255}}});
    const double w = 37.3, h = 41.7, left = 101.6, top = 400.45;
    for (int col = 0; col < 9; ++col)
        for (int row = 0; row < 4; ++row) {
            const double x = left + col * w, y = top + row * h;
            if (GetParam().pictures) {
                auto tile = engine::newImage(nullptr, "tile.png", engine::BaseDir::Resource, w, h);
                tile->anchorX = tile->anchorY = 0;
                tile->x = x;
                tile->y = y;
            } else {
                auto tile = engine::newRect(nullptr, x + w / 2, y + h / 2, w, h);
                tile->setFillColor(200 / 255.0, 40 / 255.0, 40 / 255.0);
            }
        }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 724, 1288, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    {
        engine::SdlRenderer painter(r, t.e(), nullptr, false);
        painter.setRetain(GetParam().retain, out->format->format);
        const engine::Letterbox box = engine::Letterbox::fit(out->w, out->h);
        ASSERT_TRUE(painter.draw(t.stage(), box));
        // Every pixel of the tiles' span, a pixel in from its edges.
        const int x0 = static_cast<int>(box.offsetX + left * box.scale) + 2;
        const int x1 = static_cast<int>(box.offsetX + (left + 9 * w) * box.scale) - 1;
        const int y0 = static_cast<int>(box.offsetY + top * box.scale) + 2;
        const int y1 = static_cast<int>(box.offsetY + (top + 4 * h) * box.scale) - 1;
        int gaps = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = static_cast<const Uint8*>(out->pixels) + y * out->pitch + x * 4;
                gaps += !(p[0] == 200 && p[1] == 40 && p[2] == 40);
            }
        EXPECT_EQ(gaps, 0);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectanglesSideBySide,
                         ::testing::Values(SideBySide{"PicturesWhole", engine::Retain::None, true},
                                           SideBySide{"PicturesRetained", engine::Retain::Output, true},
                                           SideBySide{"FillsWhole", engine::Retain::None, false},
                                           SideBySide{"FillsRetained", engine::Retain::Output, false}),
                         [](const ::testing::TestParamInfo<SideBySide>& i) { return std::string(i.param.name); });

}  // namespace
