// Frame cost of a screen made of absent art: a full-screen background, a nine-slice dialog
// box with two buttons, a grid of icons and a playing sheet sprite, drawn by the software
// renderer at design size, as the snapshots draw it. BM_PaintStandIn/<shape>: the painting of
// one stand-in when it is first drawn (the launch screen's background is one of them).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "client/ui/init.hpp"
#include "engine/engine.hpp"
#include "engine/placeholder.hpp"
#include "engine/sdl_renderer.hpp"
#include "engine/sprite.hpp"
#include "engine/ttf.hpp"

namespace {

// Builds the whole scene once, outside the timing; an iteration then advances the clock by one
// frame and redraws the stage into a surface in memory, so no window is needed.
void BM_DrawPlaceholderScreen(benchmark::State& state) {
    engine::Engine e;
    auto fonts = std::make_shared<engine::FontStore>(e.paths, e.log);
    // The measurer and the painter below share one font store, so text is measured and drawn with
    // the same fonts.
    e.measurer = std::make_unique<engine::TtfMeasurer>(fonts);
    engine::Stage* stage = e.stage.get();

    auto bg = engine::newImage(stage, "assets/image/bench/screenBg.jpg", engine::BaseDir::Resource, 750.0, 1334.0);
    bg->x = 375;
    bg->y = 667;
    // Five columns by eight rows, each icon with its own path so that no two share an image: i =
    // 39 sits at x = 75 + 4 * 150 = 675, y = 100 + 7 * 120 = 940.
    for (int i = 0; i < 40; ++i) {
        auto icon = engine::newImage(stage, "assets/image/bench/icon" + std::to_string(i) + ".png",
                                     engine::BaseDir::Resource, 100.0, 100.0);
        icon->x = 75 + (i % 5) * 150;
        icon->y = 100 + (i / 5) * 120;
    }
    auto box = ui::newSprite9Image({.path = "assets/image/image9/dialogBg.png", .width = 600, .height = 320,
                                    .edge = ui::Edges{40, 40, 40, 40}, .x = 375, .y = 900, .parent = stage});
    // The buttons stand at x = 225 and 525, each 150 from the box's centre line at 375.
    for (int i = 0; i < 2; ++i) {
        ui::newButton({.defaultImage = ui::ImageSource("assets/image/button/btn36.png"),
                       .overImage = ui::ImageSource("assets/image/button/btn36_over.png"),
                       .parent = stage,
                       .x = 225.0 + 300 * i,
                       .y = 1000,
                       .text = std::string(i == 0 ? "确定" : "取消")});
    }
    std::vector<engine::SheetFrame> frames(4);
    // Frames start at x = 2, 132, 262 and 392, leaving a gap of 2 between them; the last ends at
    // 520, inside the sheet's 524.
    for (int i = 0; i < 4; ++i) frames[i] = {2.0 + 130 * i, 2, 128, 128};
    auto sheet = engine::newImageSheet("assets/image/bench/sheet.png", engine::BaseDir::Resource, frames, 524, 132);
    engine::SpriteSequence run;
    run.name = "run";
    run.count = 4;
    auto sprite = engine::newSprite(stage, sheet, {run});
    sprite->x = 375;
    sprite->y = 1200;
    sprite->play();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed surface leaves the renderer null too, so the one check below covers both failures.
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        // The inner block ends the painter's life before the SDL renderer it draws with is
        // destroyed.
        engine::SdlRenderer painter(r, e, fonts, false);
        int64_t t = 0;
        for (auto _ : state) {
            t += 16;
            // The clock is set by hand before the tick, so the sprite's animation moves 16 ms a
            // frame however long the drawing takes.
            e.virtualClock->set(t);
            e.tick(false);
            painter.draw(*stage, engine::Letterbox{});
            // SDL queues draw calls; flushing makes the rasterising happen inside the timed
            // iteration.
            SDL_RenderFlush(r);
        }
    }
    // The renderer goes first because it draws into the surface, which it does not own.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    (void)box;
}
BENCHMARK(BM_DrawPlaceholderScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly();

void BM_PaintStandIn(benchmark::State& state) {
    namespace ph = engine::placeholder;
    struct Shape {
        const char* name;
        ph::Kind kind;
        const char* path;
        ph::PixelSize size;
    };
    static constexpr Shape kShapes[] = {
        {"background", ph::Kind::Backdrop, "launch.jpg", {750, 1334}},
        {"panel", ph::Kind::Panel, "assets/image/image9/dialogBg.png", {600, 320}},
        {"button", ph::Kind::Button, "assets/image/button/btn36.png", {200, 72}},
    };
    // The benchmark argument is the index into kShapes and is not range-checked here.
    const Shape& s = kShapes[state.range(0)];
    state.SetLabel(s.name);
    for (auto _ : state) {
        // The caller owns the painted surface and frees it in each iteration, so the time includes
        // the release.
        SDL_Surface* painted = ph::paint(s.kind, s.path, s.size);
        benchmark::DoNotOptimize(painted);
        SDL_FreeSurface(painted);
    }
}
// DenseRange includes both ends, giving runs 0, 1 and 2; it must change together with the number
// of entries in kShapes.
BENCHMARK(BM_PaintStandIn)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
