// Start-up of the headless client up to the first drawn frame of the launch screen: the
// hot update's patch scan, every module of the context (the save file and the client
// tables included), the launch screen and the route request, then one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "client/appArgs.hpp"
#include "client/context.hpp"
#include "client/modules.hpp"
#include "client/startup.hpp"
#include "engine/engine.hpp"
#include "engine/fake_http.hpp"
#include "engine/window.hpp"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    client::AppArgs args;
    args.lineUrl = "http://route.test/Lines_QRVN/lines";
    args.isOurSdk = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();  // a fresh documents folder: a first start
        e->log.setSink([](const std::string&) {});
        client::ContextOptions o = client::contextOptions(args);
        o.http = std::make_unique<engine::FakeHttp>();  // the route request stays unanswered
        state.ResumeTiming();

        auto c = client::startClient(*e, std::move(o));
        e->tick(true);
        benchmark::DoNotOptimize(e->loop.frameCount());

        state.PauseTiming();
        c.reset();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// The same in a real window, from opening it to the first presented frame. Needs a
// display (run under xvfb-run on a machine without one); skipped otherwise.
void BM_WindowStartupToFirstFrame(benchmark::State& state) {
    client::AppArgs args;
    args.lineUrl = "http://route.test/Lines_QRVN/lines";
    args.isOurSdk = true;
    for (auto _ : state) {
        std::string why;
        auto window = engine::Window::open("client", &why);
        if (!window) {
            state.SkipWithError(("no display: " + why).c_str());
            return;
        }
        engine::EngineOptions o;
        o.virtualTime = false;
        auto e = std::make_unique<engine::Engine>(o);
        e->log.setSink([](const std::string&) {});
        window->install(*e);
        client::ContextOptions co = client::contextOptions(args);
        co.http = std::make_unique<engine::FakeHttp>();
        auto c = client::startClient(*e, std::move(co));
        e->tick(true);
        benchmark::DoNotOptimize(e->loop.frameCount());

        state.PauseTiming();
        c.reset();
        e.reset();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowStartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
