// Screens of the game in a real window on the real clock, each run for a second per
// iteration: `corePercent` is the process's CPU time over that second (every thread, the GL
// driver's included), `rssMB` its resident set at the end, `presented` the share of loop
// steps that presented a frame, `calls` the geometry calls a step, `layers` the pixels
// written a step as window-sized layers. /0 draws every changed frame whole, /1 keeps the frame
// and draws only what changed (the window's way). The window draws as Window::open chooses:
// on a display whose GL rasterises on the processor (Xvfb), SDL's software renderer into the
// window's own pixels. BM_WindowBareFloor is their floor: a bare SDL window cleared and
// presented 60 times a second, /0 through SDL's default (GL) renderer, /1 through the
// software renderer into the window's own pixels. Needs a display (Xvfb); skipped
// otherwise. Run one benchmark per process for its rssMB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "benchClient.hpp"
#include "client/appArgs.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/startup.hpp"
#include "windowed.hpp"

namespace {

double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    return 0;
}

void BM_WindowBareFloor(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (state.range(0) == 1) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return state.SkipWithError("no display");
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 724, 1287, 0);
    const Uint32 kind = state.range(0) == 1 ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, kind) : nullptr;
    if (!ren) return state.SkipWithError("no renderer");
    const uint64_t freq = SDL_GetPerformanceFrequency();
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double c0 = bench::cpuSeconds(), w0 = bench::wallSeconds();
        const uint64_t origin = SDL_GetPerformanceCounter();
        for (int frame = 1; frame <= 60; ++frame) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
            }
            SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
            SDL_RenderClear(ren);
            SDL_RenderPresent(ren);
            const uint64_t deadline = origin + static_cast<uint64_t>(frame) * freq / 60, t = SDL_GetPerformanceCounter();
            if (t < deadline) SDL_Delay(static_cast<Uint32>((deadline - t) * 1000 / freq));
        }
        cpu += bench::cpuSeconds() - c0;
        wall += bench::wallSeconds() - w0;
    }
    state.counters["corePercent"] = wall > 0 ? 100 * cpu / wall : 0;
    state.counters["rssMB"] = residentMB();
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}
BENCHMARK(BM_WindowBareFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Runs the window a second per iteration once `warm` ms have passed.
void runWindow(benchmark::State& state, bench::Windowed& w) {
    auto* r = dynamic_cast<engine::SdlRenderer*>(w.e->renderer.get());
    if (r && state.range(0) == 0) r->setRetain(engine::Retain::None);
    w.window->run(*w.e, 1500);  // the first frames, textures and the sound device
    double cpu = 0, wall = 0;
    const int64_t frames0 = w.e->loop.frameCount(), drawn0 = r ? r->framesDrawn() : 0;
    const int64_t calls0 = r ? r->callsMade() : 0, pixels0 = r ? r->pixelsDrawn() : 0;
    for (auto _ : state) {
        const double c0 = bench::cpuSeconds(), w0 = bench::wallSeconds();
        w.window->run(*w.e, 1000);
        cpu += bench::cpuSeconds() - c0;
        wall += bench::wallSeconds() - w0;
    }
    const int64_t frames = w.e->loop.frameCount() - frames0;
    state.counters["corePercent"] = wall > 0 ? 100 * cpu / wall : 0;
    state.counters["rssMB"] = residentMB();
    const double n = frames > 0 ? static_cast<double>(frames) : 1;
    state.counters["presented"] = r ? static_cast<double>(r->framesDrawn() - drawn0) / n : 0;
    state.counters["calls"] = r ? static_cast<double>(r->callsMade() - calls0) / n : 0;
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(w.window->sdlRenderer(), &ow, &oh);
    state.counters["layers"] = r ? static_cast<double>(r->pixelsDrawn() - pixels0) / n / (double(ow) * oh) : 0;
}

void BM_WindowLogin(benchmark::State& state) {
    bench::Windowed w;
    if (!w.open(state)) return;
    client::AppArgs args;
    args.lineUrl = "http://route.test/Lines_QRVN/lines";
    args.isOurSdk = true;
    client::ContextOptions o = client::contextOptions(args);
    o.http = std::make_unique<engine::FakeHttp>();  // the route request stays unanswered
    auto c = client::startClient(*w.e, std::move(o));
    runWindow(state, w);
    c.reset();
    w.close();
}
BENCHMARK(BM_WindowLogin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

std::unique_ptr<client::Context> screenClient(bench::Windowed& w) {
    auto c = bench::loggedInClient(*w.e);
    c->gGuide->guideID = -1;
    for (int64_t n = 1; n <= client::GHint::kCount; ++n) c->gHint->tIsFinish.insert(n);
    c->runtimeData->data.hadHomeNotice = true;
    return c;
}

void BM_WindowHome(benchmark::State& state) {
    bench::Windowed w;
    if (!w.open(state)) return;
    auto c = screenClient(w);
    c->userModel->data.officeLV = 3;
    engine::SceneOptions o;
    o.params = {{"enterData", bench::fixture("server/030100.json")}};
    w.e->scenes->gotoScene(client::HomeView::kModule, o);
    runWindow(state, w);
    c.reset();
    w.close();
}
BENCHMARK(BM_WindowHome)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_WindowCityMap(benchmark::State& state) {
    bench::Windowed w;
    if (!w.open(state)) return;
    auto c = screenClient(w);
    c->gFunc->gotoScene(client::MapView::kName, {});
    runWindow(state, w);
    c.reset();
    w.close();
}
BENCHMARK(BM_WindowCityMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
