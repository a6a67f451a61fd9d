// The boss fight page while its rain plays: 100 drops of the prop's effect image fading in,
// falling and fading out, the damage rising, the HP bar moving, the rank strip's own-line
// test and the ticker running (one text added by every use), on the headless renderer with
// the fixture art package in the documents folder. One iteration is one 16 ms frame; when a
// rain ends, the reward popup is closed and the next use starts (outside the timing). The
// mean is the time per iteration; "worst_ms" is the slowest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "benchClient.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/propModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/timelib.hpp"
#include "engine/files.hpp"
#include "engine/zip.hpp"

namespace {

using json = nlohmann::json;
constexpr int64_t kEvent = 801;

struct World {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<client::Context> c;
    engine::FakeHttp* http = nullptr;

    World() {
        c = bench::loggedInClient(*e, &http);
        c->gGuide->guideID = -1;
        const json tables = bench::fixture("boss/event801.json");
        for (auto it = tables.begin(); it != tables.end(); ++it) c->serverData->data[it.key()] = it.value();
        const double now = c->timelib->getCurTime();
        json row = {{"smallType", kEvent}, {"name", "神兽降临"}, {"plain", ""}, {"iStart", now - 86400},
                    {"aStart", now - 86400}, {"aEnd", now + 86400}, {"iEnd", now + 2 * 86400},
                    {"pStart", 0}, {"pEnd", 24}, {"computeTime", 60}};
        c->serverData->data["activeTime"] = json::array({{{"activeType", 8}, {"activeDetail", {{"801", row}}}}});
        const std::string folder = "assets/image/active/active801/";
        engine::files::mkdirs(e->paths, folder, engine::BaseDir::Documents);
        engine::zip::extract(std::string(BENCH_FIXTURES_DIR) + "/zip/active801_1.zip",
                             e->paths.resolve(folder, engine::BaseDir::Documents), {1u << 24, 64, 1u << 22});
        auto prop = std::make_shared<client::PropModel>(&c->userModel->env);
        prop->setPropID(40);
        prop->number = 1e9;
        c->userModel->data.props[40] = prop;
        engine::SceneOptions so;
        so.params = {{"activeID", kEvent}, {"enterData", bench::fixture("server/091300.json")}};
        c->gFunc->gotoScene(client::MultiActiveView::kName, std::move(so));
        e->advance(1);
        view()->activeView({{"activeID", kEvent}, {"shopPropID", 40}});
        e->advance(1);
        answer(bench::fixture("server/091301.json"));
    }
    ~World() {
        c.reset();
        e.reset();
    }
    client::MultiActiveView* view() { return dynamic_cast<client::MultiActiveView*>(e->scenes->current()); }
    void answer(json reply) {
        reply["stat"] = 1;
        const std::string text = reply.dump();
        for (int id : http->pendingIds())
            http->respond(id, engine::FakeHttp::ok(c->liblua->isLight ? text : c->liblua->aes(text)));
        e->advance(1);
    }
    // Closes a reward popup that is open, then uses a prop and answers the use.
    void use() {
        client::MultiActiveView* v = view();
        if (auto* r = find("fightReward")) {
            r->removeSelf();
            v->afterUse();
        }
        auto p = v->fightPage();
        auto btn = p ? p->btnUse.lock() : nullptr;
        if (btn && btn->btn && btn->btn->_onRelease) {
            engine::TouchEvent t;
            btn->btn->_onRelease(t);
        }
        e->advance(1);
        answer(bench::fixture("server/091302.json"));
    }
    engine::DisplayObject* find(const std::string& name) {
        engine::DisplayObject* found = nullptr;
        engine::walk(*e->stage, [&](engine::DisplayObject& o, int) {
            if (!found && o.name == name && !o.isDead()) found = &o;
        });
        return found;
    }
};

void BM_BossFightRainUpdate(benchmark::State& state) {
    World w;
    w.use();
    double worst = 0;
    int64_t frames = 0, uses = 1;
    size_t drops = 0;
    for (auto _ : state) {
        if (!w.find("useLayer")) {
            state.PauseTiming();
            w.use();
            ++uses;
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        w.e->advance(16);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        ++frames;
        if (drops == 0) {
            state.PauseTiming();
            size_t n = 0;
            engine::walk(*w.e->stage, [&n](engine::DisplayObject& o, int) { n += o.name == "imgDrop"; });
            drops = n;
            state.ResumeTiming();
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["uses"] = static_cast<double>(uses);
    state.counters["drops"] = static_cast<double>(drops);
}
BENCHMARK(BM_BossFightRainUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
