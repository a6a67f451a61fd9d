// The servant roster: building the screen with 100 unlocked servants, their cards and
// red dots (target: within one 60 Hz frame, 16 ms, headless), and opening one servant's
// detail view on its books tab.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "benchClient.hpp"
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/servants/servantView.hpp"
#include "client/wiring.hpp"
#include "engine/engine.hpp"
#include "engine/fake_http.hpp"
#include "engine/scrollview.hpp"

namespace {

using json = nlohmann::json;

constexpr int64_t kServants = 100;

// A client with the fixture tables and login, and 100 unlocked servants: the 80 of the
// table and 20 more made from its first rows.
struct World {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<client::Context> c;

    World() {
        c = bench::loggedInClient(*e);
        c->gGuide->guideID = -1;
        client::UserModel& u = *c->userModel;
        json& rows = c->serverData->data["servants"];
        for (int64_t id = static_cast<int64_t>(rows.size()) + 1; id <= kServants; ++id) {
            json row = rows[static_cast<size_t>(id - 81)];
            row["servantID"] = id;
            rows.push_back(row);
        }
        for (int64_t id = 1; id <= kServants; ++id) {
            auto& s = u.data.servants[id];
            if (!s) {
                s = std::make_shared<client::ServantModel>(&u.env);
                s->setServantID(id);
                s->skillExp = 1e9;  // every card has its red dot to work out
            }
            s->isLock = 0;
        }
        u.setIsServantCallPort(1);
    }
    ~World() {
        c.reset();
        e.reset();
    }
    void open() { e->scenes->gotoScene(client::ServantView::kModule, {}); }
    client::ServantView* view() {
        return dynamic_cast<client::ServantView*>(e->scenes->loaded(client::ServantView::kModule));
    }
};

void BM_ServantRosterBuild(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.open();
        benchmark::DoNotOptimize(w.e->scenes->currentName());
        state.PauseTiming();
        w.e->scenes->gotoScene("scene.map.mapView", {});
        w.e->advance(20);
        state.ResumeTiming();
    }
    w.open();
    client::ServantView* v = w.view();
    state.counters["cards"] = v && v->roster() ? static_cast<double>(v->roster()->content().numChildren()) : 0;
}
BENCHMARK(BM_ServantRosterBuild)->Unit(benchmark::kMillisecond);

void BM_ServantDetailOpen(benchmark::State& state) {
    World w;
    w.open();
    client::ServantView* v = w.view();
    client::ServantModel* first = w.c->userModel->servant(1);
    for (auto _ : state) {
        v->createServantDetail(*first, {});
        benchmark::DoNotOptimize(v->detail());
        state.PauseTiming();
        if (auto* d = v->detail()) d->removeSelf();
        w.e->advance(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ServantDetailOpen)->Unit(benchmark::kMillisecond);

}  // namespace
