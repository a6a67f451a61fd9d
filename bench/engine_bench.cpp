// Frame cost of a large display tree with many running transitions, and the cost of
// dispatching a tap over it.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"

namespace {

struct Scene5000 {
    engine::Engine e;
    std::vector<std::shared_ptr<engine::Rect>> rects;
    Scene5000() {
        // 50 groups of 100 objects, 1000 of them moving back and forth for ever.
        for (int gi = 0; gi < 50; ++gi) {
            auto g = engine::newGroup();
            g->x = (gi % 5) * 150;
            g->y = (gi / 5) * 130;
            for (int i = 0; i < 99; ++i) {
                auto r = engine::newRect(g.get(), (i % 10) * 14, (i / 10) * 12, 12, 10);
                rects.push_back(r);
            }
        }
        for (size_t i = 0; i < rects.size() && i < 1000; i += 1) restart(rects[i * 4 % rects.size()]);
        for (int i = 0; i < 5000 - 50 - static_cast<int>(rects.size()); ++i) {
            rects.push_back(engine::newRect(nullptr, 700, 1300, 4, 4));
        }
    }
    void restart(const std::shared_ptr<engine::Rect>& r) {
        engine::TransitionParams p;
        p.time = 100000000;
        p.transition = engine::easingByName("inOutQuad");
        p.set("x", r->x + 50).set("alpha", 0.5);
        e.transitions.to(r, p);
    }
};

void BM_FrameUpdate5000Objects1000Transitions(benchmark::State& state) {
    Scene5000 s;
    int64_t t = 0;
    for (auto _ : state) {
        t += 16;
        s.e.virtualClock->set(t);
        s.e.tick(true);
    }
    state.counters["objects"] = static_cast<double>(s.rects.size() + 50);
    state.counters["transitions"] = static_cast<double>(s.e.transitions.count());
}
BENCHMARK(BM_FrameUpdate5000Objects1000Transitions)->Unit(benchmark::kMillisecond);

void BM_TapDispatch5000Objects(benchmark::State& state) {
    Scene5000 s;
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

}  // namespace

namespace {
// Worst case: every object listens, so no subtree can be skipped.
void BM_TapDispatch5000ObjectsAllListening(benchmark::State& state) {
    Scene5000 s;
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
}  // namespace
