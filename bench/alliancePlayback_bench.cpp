// The alliance battle playback in skip mode: a stream of 300 duels (a strong member against
// 300 weak ones, each streak of five handing over to the next strong member) worked
// through inside doPlay, every report, log row and the result panel's start included. One
// iteration builds the playback screen and plays it; "duels" is the stream's length.
#include <benchmark/benchmark.h>

#include "benchClient.hpp"
#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/allianceBattle/allianceFightViewModel.hpp"
#include "client/ui/module/group.hpp"

namespace {

using json = nlohmann::json;

json team(int64_t allianceID, const std::string& name, size_t n, int64_t power) {
    json members = json::array();
    for (size_t i = 0; i < n; ++i) {
        const int64_t id = allianceID * 10000 + static_cast<int64_t>(i);
        members.push_back(json::array({id, 4, "m" + std::to_string(i), 1 + static_cast<int64_t>(i % 4), power,
                                       json::array({0, 0, 0, 0})}));
    }
    return json::array({1, allianceID, name, 3, members, json::object()});
}

void BM_AlliancePlaybackSkip(benchmark::State& state) {
    engine::Engine e;
    auto c = bench::loggedInClient(e);
    client::AllianceFightViewModel model(*c);
    model.planConfig = client::allianceFight::PlanConfig(8);
    model.d.minJoinPerNum = 1;
    // Sixty strong members beat 300 weak ones five at a time: 300 duels.
    model.d.tFightList = json::array({team(1, "L", 60, 1000000), team(2, "R", 300, 1000)});
    model.calculateFightStream(model.d.tFightList);
    for (auto _ : state) {
        auto parent = ui::newGroup(nullptr);
        client::AllianceFightPlayback::Hooks h;
        h.parent = parent.get();
        h.sceneView = parent.get();
        auto p = client::AllianceFightPlayback::create(*c, model, true, h);
        p->doPlay(0);
        benchmark::DoNotOptimize(p->logRows().size());
        parent->removeSelf();
    }
    state.counters["duels"] = static_cast<double>(model.d.tFightStream.size());
}
BENCHMARK(BM_AlliancePlaybackSkip)->Unit(benchmark::kMillisecond);

}  // namespace
