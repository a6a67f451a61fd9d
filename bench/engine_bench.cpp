// Frames of a large display tree with running transitions, updated and drawn by the
// window's renderer into a 750 x 1334 software surface, beside the floor: the same quads
// sent straight to SDL_RenderGeometry. Also taps over that tree, and a tap and a drawn
// frame over groups nested 14 deep.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/engine.hpp"
#include "soft_target.hpp"

namespace {

constexpr double kW = 12, kH = 10;

// Where object i of n sits: a grid over the design area, denser as n grows.
struct Grid {
    int cols = 1;
    double dx = 1, dy = 1;
    explicit Grid(int n) {
        while (cols * cols * 1.8 < n) ++cols;
        const int rows = (n + cols - 1) / cols;
        dx = (engine::Engine::kDesignWidth - kW - 50) / cols;
        dy = (engine::Engine::kDesignHeight - kH) / rows;
    }
    double x(int i) const { return (i % cols) * dx; }
    double y(int i) const { return (i / cols) * dy; }
};

// n objects in groups of 100 (a group counts as an object); one in five moves back and
// forth for ever, each pass a transition of its own that completes and starts the next.
struct Scene {
    engine::Engine e;
    std::vector<std::shared_ptr<engine::Rect>> rects;
    int objects = 0;
    explicit Scene(int n) {
        const Grid grid(n);
        engine::GroupPtr g;
        for (int i = 0; objects < n; ++i) {
            if (objects % 100 == 0) {
                g = engine::newGroup();
                ++objects;
                continue;
            }
            auto r = engine::newRect(g.get(), grid.x(i), grid.y(i), kW, kH);
            r->setFillColor((i % 7) / 7.0, (i % 5) / 5.0, 0.5);
            rects.push_back(r);
            ++objects;
        }
        for (size_t i = 0; i < rects.size() && static_cast<int>(i) < n / 5; ++i) move(rects[i * 4 % rects.size()], 1);
    }
    void move(const std::shared_ptr<engine::Rect>& r, int dir) {
        engine::TransitionParams p;
        p.time = 1000;
        p.transition = engine::easingByName("inOutQuad");
        p.set("x", r->x + 40 * dir).set("alpha", dir > 0 ? 0.5 : 1.0);
        std::weak_ptr<engine::Rect> w = r;
        p.onComplete = [this, w, dir](engine::DisplayObject&) {
            if (auto s = w.lock()) move(s, -dir);
        };
        e.transitions.to(r, p);
    }
};

// Frame ticks 16 ms apart, each drawn into the target; `before` runs ahead of each.
void drawnFrames(benchmark::State& state, bench::SoftTarget& target, engine::Engine& e,
                 const std::function<void(int64_t)>& before = {}) {
    target.install(e);
    int64_t t = 0;
    for (auto _ : state) {
        if (before) before(t);
        t += 16;
        e.virtualClock->set(t);
        e.tick(true);
        target.flush();
    }
}

void BM_FrameDrawn(benchmark::State& state) {
    bench::SoftTarget target;
    Scene s(static_cast<int>(state.range(0)));
    drawnFrames(state, target, s.e);
    state.counters["objects"] = s.objects;
    state.counters["transitions"] = static_cast<double>(s.e.transitions.count());
}
BENCHMARK(BM_FrameDrawn)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The floor: n quads of the same size and colours at the same places, one
// SDL_RenderGeometry call each, into the same kind of surface.
void BM_FrameRawQuads(benchmark::State& state) {
    bench::SoftTarget target;
    const int n = static_cast<int>(state.range(0));
    const Grid grid(n);
    std::vector<SDL_Vertex> quads;
    for (int i = 0; i < n; ++i) {
        if (i % 100 == 0) continue;  // the groups draw nothing
        const float x = static_cast<float>(grid.x(i)), y = static_cast<float>(grid.y(i));
        const SDL_Color c{static_cast<Uint8>(255 * (i % 7) / 7), static_cast<Uint8>(255 * (i % 5) / 5), 128, 255};
        for (auto [px, py] : {std::pair{x, y}, {x + 12.f, y}, {x + 12.f, y + 10.f}, {x, y + 10.f}})
            quads.push_back({{px, py}, c, {0, 0}});
    }
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* r = target.sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (size_t q = 0; q < quads.size(); q += 4) SDL_RenderGeometry(r, nullptr, &quads[q], 4, kIdx, 6);
        target.flush();
    }
    state.counters["quads"] = static_cast<double>(quads.size() / 4);
}
BENCHMARK(BM_FrameRawQuads)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Updating alone (the headless renderer draws nothing).
void BM_FrameUpdateOnly5000Objects1000Transitions(benchmark::State& state) {
    Scene s(5000);
    int64_t t = 0;
    for (auto _ : state) {
        t += 16;
        s.e.virtualClock->set(t);
        s.e.tick(true);
    }
    state.counters["transitions"] = static_cast<double>(s.e.transitions.count());
}
BENCHMARK(BM_FrameUpdateOnly5000Objects1000Transitions)->Unit(benchmark::kMillisecond);

void BM_TapDispatch5000Objects(benchmark::State& state) {
    Scene s(5000);
    int taps = 0;
    s.rects[500]->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
                                       ++taps;
                                       return true;
                                   }));
    auto c = s.rects[500]->contentBounds();
    double x = (c.xMin + c.xMax) / 2, y = (c.yMin + c.yMax) / 2;
    for (auto _ : state) {
        s.e.input.touchDown(x, y);
        s.e.input.touchUp(x, y);
        s.e.input.process();
    }
    benchmark::DoNotOptimize(taps);
}
BENCHMARK(BM_TapDispatch5000Objects)->Unit(benchmark::kMicrosecond);

// Worst case: every object listens, so no subtree can be skipped.
void BM_TapDispatch5000ObjectsAllListening(benchmark::State& state) {
    Scene s(5000);
    int seen = 0;
    for (auto& r : s.rects)
        r->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent&) {
                                ++seen;
                                return false;
                            }));
    auto c = s.rects[500]->contentBounds();
    double x = (c.xMin + c.xMax) / 2, y = (c.yMin + c.yMax) / 2;
    for (auto _ : state) {
        s.e.input.touchDown(x, y);
        s.e.input.touchUp(x, y);
        s.e.input.process();
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_TapDispatch5000ObjectsAllListening)->Unit(benchmark::kMicrosecond);

// Groups nested `depth` deep, each anchored on its children (so its transform depends on
// the bounds of everything below) and holding two boxes beside the next group.
struct Nest {
    engine::Engine e;
    std::shared_ptr<engine::Rect> deepest;
    int taps = 0;
    explicit Nest(int depth) {
        engine::Group* parent = nullptr;
        for (int d = 0; d < depth; ++d) {
            auto g = engine::newGroup(parent);
            g->anchorChildren = true;
            g->x = 20;
            g->y = 20;
            engine::newRect(g.get(), 0, 0, 30, 20);
            engine::newRect(g.get(), 300 - d * 10, 400 - d * 10, 30, 20);
            parent = g.get();
        }
        deepest = engine::newRect(parent, 10, 10, 40, 40);
        deepest->addEventListener("tap", engine::TapListener([this](engine::TapEvent&) {
                                      ++taps;
                                      return true;
                                  }));
    }
};

void BM_TapNested(benchmark::State& state) {
    Nest n(static_cast<int>(state.range(0)));
    const auto c = n.deepest->contentBounds();
    const double x = (c.xMin + c.xMax) / 2, y = (c.yMin + c.yMax) / 2;
    for (auto _ : state) {
        n.e.input.touchDown(x, y);
        n.e.input.touchUp(x, y);
        n.e.input.process();
    }
    if (n.taps == 0) state.SkipWithError("the tap missed");
}
BENCHMARK(BM_TapNested)->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);

// Every frame drawn (the deepest box moves a little, so no frame is the same as the last).
void BM_FrameDrawnNested(benchmark::State& state) {
    bench::SoftTarget target;
    Nest n(static_cast<int>(state.range(0)));
    drawnFrames(state, target, n.e, [&n](int64_t t) { n.deepest->x = 10 + (t / 16) % 7; });
}
BENCHMARK(BM_FrameDrawnNested)->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);

// The renderer's own cost over the nest: every object visited, its transform taken and
// its shapes recorded; the frame is the same as the last, so nothing is rasterised.
void BM_FrameRecordedNested(benchmark::State& state) {
    bench::SoftTarget target;
    Nest n(static_cast<int>(state.range(0)));
    target.install(n.e);
    auto& r = static_cast<engine::SdlRenderer&>(*n.e.renderer);
    r.draw(*n.e.stage, engine::Letterbox{}, true);
    for (auto _ : state) benchmark::DoNotOptimize(r.draw(*n.e.stage, engine::Letterbox{}, true));
    if (r.framesSkipped() == 0) state.SkipWithError("every frame was drawn");
}
BENCHMARK(BM_FrameRecordedNested)->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);

// The floor of every drawn frame: clearing the surface and flushing, with nothing on it.
void BM_FrameEmpty(benchmark::State& state) {
    bench::SoftTarget target;
    engine::Engine e;
    drawnFrames(state, target, e);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

// An idle frame: nothing changed, so the frame is recorded, found the same, and not drawn.
void BM_FrameUnchanged5000Objects(benchmark::State& state) {
    bench::SoftTarget target;
    Scene s(5000);
    s.e.transitions.cancelAll();
    target.install(s.e);
    int64_t t = 0;
    for (auto _ : state) {
        t += 16;
        s.e.virtualClock->set(t);
        auto& r = static_cast<engine::SdlRenderer&>(*s.e.renderer);
        benchmark::DoNotOptimize(r.draw(*s.e.stage, engine::Letterbox{}, true));
        target.flush();
    }
}
BENCHMARK(BM_FrameUnchanged5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
