// The alliance battle playback in skip mode: a stream of 300 duels (a strong member against
// 300 weak ones, each streak of five handing over to the next strong member) worked
// through inside doPlay, every report, log row and the result panel's start included. One
// iteration builds the playback screen and plays it; "duels" is the stream's length.
#include <benchmark/benchmark.h>

#include "benchClient.hpp"
#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/allianceBattle/allianceFightViewModel.hpp"
#include "scene/map/allianceBattle/battleRecords.hpp"
#include "client/ui/module/group.hpp"

namespace {

using alliance_fight_test::crowdTeam;
using json = nlohmann::json;

void BM_AlliancePlaybackSkip(benchmark::State& state) {
    engine::Engine e;
    auto c = bench::loggedInClient(e);
    client::AllianceFightViewModel model(*c);
    model.planConfig = client::allianceFight::PlanConfig(8);
    model.d.minJoinPerNum = 1;
    // Sixty strong members beat 300 weak ones five at a time: 300 duels.
    model.d.tFightList = json::array({crowdTeam(1, "L", 60, 1000000), crowdTeam(2, "R", 300, 1000)});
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
