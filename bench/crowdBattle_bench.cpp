// The crowd battle at its largest, 48 figures against 48, played to its end on the
// virtual clock and updated on the headless renderer (screenFrames_bench draws it). One
// iteration is one tick period (33 ms of the clock): the battle's tick with the frames,
// step tweens and walker sprites between two ticks, so its mean is an upper bound of the
// mean tick time (target: under 1 ms). A battle that ended is built
// anew outside the timing; "ticks" is the mean number of ticks a battle took.
#include <benchmark/benchmark.h>

#include <memory>

#include "client/context.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/util/langRandom.hpp"
#include "client/wiring.hpp"
#include "engine/engine.hpp"
#include "engine/fake_http.hpp"

namespace {

struct World {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<client::Context> c;
    std::shared_ptr<client::CrowdBattle> battle;
    int64_t battles = 0, ticks = 0;

    World() {
        e->log.setSink([](const std::string&) {});
        client::ContextOptions o;
        o.http = std::make_unique<engine::FakeHttp>();
        c = client::buildContext(*e, std::move(o));
    }
    ~World() {
        battle.reset();
        c.reset();
        e.reset();
    }
    void start() {
        if (battle) {
            ticks += battle->ticks();
            battle->removeSelf();
        }
        c->langRandom->randomseed(++battles);
        const auto f = client::roleFigures(10000000, 10000000, 10000000);
        client::CrowdBattleOptions o;
        o.lFigure = f.left;
        o.rFigure = f.right;
        battle = client::createCrowdBattle(*c, o);
        battle->showAnimations(true, [] {});
    }
};

void BM_CrowdBattleUpdate48x48(benchmark::State& state) {
    World w;
    w.start();
    for (auto _ : state) {
        if (w.battle->ended()) {
            state.PauseTiming();
            w.e->advance(client::CrowdBattle::kEndDelayMs + 10);
            w.start();
            state.ResumeTiming();
        }
        w.e->advance(client::CrowdBattle::kTickMs);
        benchmark::DoNotOptimize(w.battle->ticks());
    }
    if (w.battles > 1) state.counters["ticks"] = static_cast<double>(w.ticks) / static_cast<double>(w.battles - 1);
    state.counters["battles"] = static_cast<double>(w.battles);
}
BENCHMARK(BM_CrowdBattleUpdate48x48)->Unit(benchmark::kMicrosecond);

}  // namespace
