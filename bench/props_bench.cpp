// The item bag: building the items tab (the grid, its cells with their icons and counts,
// the detail panel) with 300 held props, headless. Target: within one 60 Hz frame (16 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "benchClient.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/scene/home/bag/propsView.hpp"

namespace {

using json = nlohmann::json;

// A client on the scripted network with the tables and the role login of the fixtures and
// every one of the 300 configured props held.
struct World {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<client::Context> c;
    client::PropsView* view = nullptr;

    World() {
        c = bench::loggedInClient(*e);
        c->gGuide->guideID = -1;
        for (auto& [id, p] : c->userModel->data.props) {
            p->number = static_cast<double>(id);
            p->status = -1;
        }
        engine::SceneOptions so;
        so.params = {{"enterData", bench::fixture("server/050102.json")}};
        e->scenes->gotoScene(client::PropsView::kModule, so);
        e->advance(20);
        view = dynamic_cast<client::PropsView*>(e->scenes->loaded(client::PropsView::kModule));
    }
    ~World() {
        c.reset();
        e.reset();
    }
};

void BM_PropsItemsTab300(benchmark::State& state) {
    World w;
    if (!w.view) {
        state.SkipWithError("the bag did not open");
        return;
    }
    for (auto _ : state) {
        w.view->refreshContent(client::PropsView::kItems);
        benchmark::DoNotOptimize(w.view->cells());
    }
    state.counters["cells"] = w.view->cells();
    state.counters["props"] = static_cast<double>(w.view->list().size());
}
BENCHMARK(BM_PropsItemsTab300)->Unit(benchmark::kMillisecond);

}  // namespace
