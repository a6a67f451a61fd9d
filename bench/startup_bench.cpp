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

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    client::AppArgs args;
    args.lineUrl = "http://route.test/Lines_QRVN/lines";
    args.isOurSdk = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();  // a fresh documents folder: a first start
        e->log.setSink([](const std::string&) {});
        e->http = std::make_unique<engine::FakeHttp>();  // the route request stays unanswered
        auto c = std::make_unique<client::Context>(*e);
        state.ResumeTiming();

        client::startClient(*e, *c, args);
        e->tick(true);
        benchmark::DoNotOptimize(e->loop.frameCount());

        state.PauseTiming();
        c.reset();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
