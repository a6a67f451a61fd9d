// The home screen: building it from its enter reply (layout, bars, courtyard with its five
// figures, clouds, emitter and sprites, event strip, banner, chat strip), and one frame's
// update of the built courtyard with its clouds, emitter and sprites running, on the
// headless renderer (target < 2 ms; screenFrames_bench draws it).
#include <benchmark/benchmark.h>

#include <memory>

#include "benchClient.hpp"
#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"

namespace {

using json = nlohmann::json;

using bench::fixture;

// A client on the scripted network with the tables and the role login of the fixtures.
struct World {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<client::Context> c;
    json reply = bench::fixture("server/030100.json");

    World() {
        c = bench::loggedInClient(*e);
        c->gGuide->guideID = -1;
        c->runtimeData->data.hadHomeNotice = true;
        c->userModel->data.officeLV = 3;
    }
    ~World() {
        c.reset();
        e.reset();
    }
    void openHome() {
        engine::SceneOptions o;
        o.params = {{"enterData", reply}};
        e->scenes->gotoScene(client::HomeView::kModule, o);
    }
};

void BM_HomeBuildFromEnterReply(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.openHome();
        benchmark::DoNotOptimize(w.e->scenes->currentName());
        state.PauseTiming();
        w.e->scenes->gotoScene("scene.map.mapView", {});
        w.e->advance(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeBuildFromEnterReply)->Unit(benchmark::kMillisecond);

void BM_CourtyardUpdate(benchmark::State& state) {
    World w;
    w.openHome();
    w.e->advance(9000);  // the emitter rebuilt once, the clouds and sprites under way
    for (auto _ : state) {
        w.e->advance(17);  // one 60 Hz frame
        benchmark::DoNotOptimize(w.e->loop.frameCount());
    }
    size_t objects = 0;
    engine::walk(*w.e->stage, [&](engine::DisplayObject&, int) { ++objects; });
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["emitters"] = static_cast<double>(w.e->emitters.count());
    state.counters["home"] = w.e->scenes->currentName() == client::HomeView::kModule ? 1 : 0;
}
BENCHMARK(BM_CourtyardUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
