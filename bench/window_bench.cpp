// A real window on the real clock showing a screen on which nothing moves: boxes, round
// boxes and text, no transition, timer or frame listener. BM_WindowIdle runs the window's
// loop for a second per iteration and reports the process's CPU time over that second
// (every thread, the GL driver's included) as `corePercent`. Needs a display (xvfb-run on
// a machine without one); skipped otherwise.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "windowed.hpp"

namespace {

// About what a menu screen holds: a background, 30 panels with a label each, a title.
void stillScreen() {
    auto bg = engine::newRect(nullptr, 0, 0, engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    bg->setFillColor(0.2, 0.15, 0.1);
    for (int i = 0; i < 30; ++i) {
        const double x = 40 + (i % 3) * 230, y = 160 + (i / 3) * 110;
        auto panel = engine::newRoundedRect(nullptr, x, y, 210, 90, 12);
        panel->setFillColor(0.6, 0.5, 0.3);
        engine::TextOptions t;
        t.text = "按钮 " + std::to_string(i + 1);
        t.x = x + 20;
        t.y = y + 30;
        t.fontSize = 26;
        engine::newText(t);
    }
    engine::TextOptions title;
    title.text = "标题";
    title.x = 300;
    title.y = 60;
    title.fontSize = 40;
    engine::newText(title);
}

void BM_WindowIdle(benchmark::State& state) {
    bench::Windowed w;
    if (!w.open(state)) return;
    stillScreen();
    w.window->run(*w.e, 300);  // the first frames, textures and the sound device
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double c0 = bench::cpuSeconds(), w0 = bench::wallSeconds();
        w.window->run(*w.e, 1000);
        cpu += bench::cpuSeconds() - c0;
        wall += bench::wallSeconds() - w0;
    }
    state.counters["corePercent"] = wall > 0 ? 100 * cpu / wall : 0;
}
BENCHMARK(BM_WindowIdle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
