// The production screen: one frame's update, on the headless renderer, while a one-key
// collection flies ten flights on each row (24 coins a flight, the award lines and the
// bar's count-up; target < 2 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "benchClient.hpp"
#include "client/context.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/production/producingView.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/timelib.hpp"
#include "client/wiring.hpp"
#include "engine/engine.hpp"
#include "engine/fake_http.hpp"

namespace {

using json = nlohmann::json;

constexpr int kFlights = 10;
constexpr int64_t kRunMs = 6000;  // ten flights 500 ms apart and the last one's coins and line

struct World {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<client::Context> c;
    engine::FakeHttp* http = nullptr;

    World() {
        c = bench::loggedInClient(*e, &http);
        c->gGuide->guideID = -1;
        c->userModel->data.officeLV = 10;
        c->userModel->data.food = 1e9;
        const double now = c->timelib->getCurTime();
        engine::SceneOptions so;
        so.params = {{"enterData", {{"info", json::array({{kFlights, now, 0}, {kFlights, now, 0}, {kFlights, now, 0}})}}}};
        e->scenes->gotoScene(client::ProducingView::kModule, so);
        e->advance(20);
    }
    ~World() {
        c.reset();
        e.reset();
    }
    client::ProducingView* view() {
        return dynamic_cast<client::ProducingView*>(e->scenes->loaded(client::ProducingView::kModule));
    }
    // Ten collections on every row, answered at once.
    void oneKey() {
        client::ProducingView* v = view();
        if (!v) return;
        for (auto& r : v->model().d.producing) r.count = kFlights;
        v->oneKey();
        e->advance(1);
        const double now = c->timelib->getCurTime();
        json flags = json::array();
        for (int i = 0; i < kFlights; ++i) flags.push_back(0);
        const json reply = {{"stat", 1},
                            {"info", json::array({{2, flags, 20000, 0, now}, {3, flags, 20000, 0, now},
                                                  {1, flags, 20000, 0, now}})}};
        const std::string text = reply.dump();
        for (int id : http->pendingIds())
            http->respond(id, engine::FakeHttp::ok(c->liblua->isLight ? text : c->liblua->aes(text)));
        e->advance(1);
    }
};

void BM_OneKeyFlightUpdate(benchmark::State& state) {
    World w;
    w.oneKey();
    int64_t elapsed = 0;
    size_t most = 0;
    for (auto _ : state) {
        if (elapsed >= kRunMs) {
            state.PauseTiming();
            w.oneKey();
            elapsed = 0;
            state.ResumeTiming();
        }
        w.e->advance(17);  // one 60 Hz frame
        elapsed += 17;
        if (elapsed == 17 * 150) {  // mid-run: count what is flying
            state.PauseTiming();
            size_t n = 0;
            if (auto* v = w.view()) engine::walk(*v->flightLayer(), [&](engine::DisplayObject&, int) { ++n; });
            most = std::max(most, n);
            state.ResumeTiming();
        }
    }
    state.counters["flightObjects"] = static_cast<double>(most);
    state.counters["producing"] = w.view() ? 1 : 0;
}
BENCHMARK(BM_OneKeyFlightUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
