// The rankings hall's local power list of 1,000 rows: opening the dialog on it and
// scrolling it to its end one view height at a time. The counters say how many rows were
// built in all and how many rows stood built at most at any one time (the table builds a
// row only when it comes into view and drops it once it lies a view height outside).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "benchClient.hpp"
#include "client/context.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/scene/map/rankings/rankView.hpp"
#include "engine/engine.hpp"
#include "engine/tableview.hpp"

namespace {

using json = nlohmann::json;

constexpr int kRows = 1000;

struct World {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<client::Context> c;
    json rows = json::array();

    World() {
        c = bench::loggedInClient(*e);
        c->gGuide->guideID = -1;
        for (int i = 1; i <= kRows; ++i)
            rows.push_back({"玩家" + std::to_string(i), 1 + i % 20, 1000000.0 * (kRows - i), 2000000 + i, i % 7 ? 0 : 62});
        e->scenes->gotoScene(client::RankView::kModule, {});
        e->advance(1);
    }
    ~World() {
        c.reset();
        e.reset();
    }
    client::RankView* view() {
        return dynamic_cast<client::RankView*>(e->scenes->loaded(client::RankView::kModule));
    }
    engine::TableView* table() {
        engine::Group* dlg = view()->localDialog();
        if (!dlg) return nullptr;
        engine::TableView* found = nullptr;
        engine::walk(*dlg, [&found](engine::DisplayObject& o, int) {
            if (!found) found = dynamic_cast<engine::TableView*>(&o);
        });
        return found;
    }
    static int built(engine::TableView& t) {
        int n = 0;
        for (int i = 1; i <= t.getNumRows(); ++i) n += t.renderedRow(i) != nullptr;
        return n;
    }
};

void BM_RankLocalListOpenAndScrollToEnd(benchmark::State& state) {
    World w;
    client::RankView* v = w.view();
    v->model().d.influence = client::rankRow::readInfluence(w.rows);
    int maxBuilt = 0, totalBuilt = 0, steps = 0;
    for (auto _ : state) {
        v->createLocalView({});
        engine::TableView* table = w.table();
        if (!table) {
            state.SkipWithError("no table");
            break;
        }
        const double step = 700, last = -(kRows * 74.0 + 20 - 700);
        for (double y = 0; y >= last - step; y -= step) {
            engine::ScrollToYOptions o;
            o.y = std::max(y, last);
            o.time = 0;
            table->scrollToY(o);
            w.e->advance(1);
            state.PauseTiming();
            maxBuilt = std::max(maxBuilt, World::built(*table));
            ++steps;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(table->renderedRow(kRows));
        state.PauseTiming();
        totalBuilt = World::built(*table);
        if (auto* d = v->localDialog()) d->removeSelf();
        w.e->advance(1);
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["maxBuiltAtOnce"] = maxBuilt;
    state.counters["builtAtTheEnd"] = totalBuilt;
    state.counters["steps"] = steps;
}
BENCHMARK(BM_RankLocalListOpenAndScrollToEnd)->Unit(benchmark::kMillisecond);

}  // namespace
