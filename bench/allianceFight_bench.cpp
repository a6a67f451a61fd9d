// One alliance battle worked out on the client: two sides of 100 members each, every fifth
// member with an ambush servant and others with the bonus, poison and streak plans, so that
// the stream runs to 233 duels. One iteration is one whole run of the simulation,
// the stream, the ranking and its completion included; "duels" is the stream's length.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "client/scene/map/allianceBattle/allianceFightStream.hpp"

namespace {

using json = nlohmann::json;
namespace af = client::allianceFight;

json side(int64_t allianceID, int64_t base, int64_t step) {
    json members = json::array();
    for (int64_t i = 0; i < 100; ++i) {
        const int64_t position = i == 0 ? 1 : (i < 3 ? 2 : (i < 10 ? 3 : 4));
        const int64_t power = base + ((i * step) % 997) * 1000;
        json plan = json::array({0, 0, 0, 0});
        if (i % 5 == 0) plan = json::array({1, 0, 9000 + i, power / 2});
        else if (i % 7 == 0) plan = json::array({4, 0, 0, 0});
        else if (i % 11 == 0) plan = json::array({8, 0, 0, 0});
        else if (i % 3 == 0) plan = json::array({2, 0, 0, 0});
        members.push_back(json::array({allianceID * 1000 + i, position, "m" + std::to_string(i), 100 + i, power, plan}));
    }
    return json::array({1, allianceID, "alliance", 5, members, json::object()});
}

void BM_AllianceFightStream(benchmark::State& state) {
    const json teams = json::array({side(1, 500000, 37), side(2, 520000, 53)});
    af::PlanConfig plans(8);
    plans[1].value = 10;
    plans[2].value = 15;
    plans[3].value = -20;
    plans[6].value = 30;
    plans[7].winNum = 8;
    const af::BonusTable bonus = [](int64_t, int64_t position) -> int64_t { return position == 1 ? 12 : 5 - position; };
    size_t duels = 0;
    for (auto _ : state) {
        af::FightResult r = af::calculateFightStream(teams, plans, bonus);
        duels = r.tFightStream.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["duels"] = static_cast<double>(duels);
}
BENCHMARK(BM_AllianceFightStream)->Unit(benchmark::kMicrosecond);

}  // namespace
