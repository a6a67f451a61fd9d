// Drawn frames of the game's heaviest screens, each opened on the fixture data and drawn
// into the 750 x 1334 software surface, beside the floor of an empty frame:
//   BM_FrameEmptyFloor: the surface cleared and flushed, nothing on it;
//   BM_Screen<screen>/0: every frame drawn whole; /1: only what changed drawn again.
// Screens: the city map still (clouds drifting) and scrolling 8 points a frame, the home
// courtyard, the alliance battle playback, the ranking list of 100 rows scrolling, the
// crowd battle of 48 against 48, the banquet street with its walkers, the achievements.
// `layers` is the pixels written a frame as full-screen layers (screenFrames.hpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/rankings/rankView.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "engine/tableview.hpp"
#include "screenFrames.hpp"
#include "scene/map/allianceBattle/battleRecords.hpp"

namespace {

using json = nlohmann::json;
using alliance_fight_test::crowdTeam;
using bench::ScreenFrames;

// Turns the benchmark's first argument into the retain mode: 0 gives None, anything else Output.
// It reads range(0), so a benchmark that calls it must be registered with an Arg.
engine::Retain mode(const benchmark::State& state) {
    return state.range(0) ? engine::Retain::Output : engine::Retain::None;
}

// No engine or scene is made here, so the time is that of one clear and one flush, the least a
// whole redraw of the surface costs.
void BM_FrameEmptyFloor(benchmark::State& state) {
    bench::SoftTarget target;
    SDL_Renderer* r = target.sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        target.flush();
    }
}
BENCHMARK(BM_FrameEmptyFloor)->Unit(benchmark::kMillisecond);

// Opens the map by its scene name and looks it up by its module name. Gives null when that module
// is not loaded or is of another type, so callers check it before timing.
client::MapView* openMap(ScreenFrames& s) {
    s.open(client::MapView::kName);
    return dynamic_cast<client::MapView*>(s.e->scenes->loaded(client::MapView::kModule));
}

void BM_ScreenCityMapStill(benchmark::State& state) {
    ScreenFrames s(mode(state));
    // SkipWithError only marks the run as failed; the return is what keeps the frames from being
    // timed on a missing screen.
    if (!openMap(s)) return state.SkipWithError("no city map");
    bench::timeFrames(state, s);
}
BENCHMARK(BM_ScreenCityMapStill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScreenCityMapScrolling(benchmark::State& state) {
    ScreenFrames s(mode(state));
    client::MapView* v = openMap(s);
    if (!v) return state.SkipWithError("no city map");
    // Points moved a frame; the sign is the direction. From 0 the first step goes to -8. On the
    // way back, -8 + 8 = 0 touches the end, so the sign flips, the city is placed at 0 and the
    // next frame goes to -8 again. The clamp keeps a step that would pass kMinX on the edge.
    double dir = -8;
    bench::timeFrames(state, s, [&] {
        // Back and forth over the whole city.
        const double x = v->cityX() + dir;
        if (x <= client::MapView::kMinX || x >= 0) dir = -dir;
        v->moveCity(std::clamp(x, client::MapView::kMinX, 0.0));
    });
}
BENCHMARK(BM_ScreenCityMapScrolling)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScreenHomeCourtyard(benchmark::State& state) {
    ScreenFrames s(mode(state));
    s.c->userModel->data.officeLV = 3;
    engine::SceneOptions o;
    // The screen gets its data through the params, so no request is answered here as it is for the
    // battle, the street and the achievements.
    o.params = {{"enterData", bench::fixture("server/030100.json")}};
    s.e->scenes->gotoScene(client::HomeView::kModule, o);
    s.e->advance(9000);  // the emitter rebuilt once, the clouds and sprites under way
    // Checked after the nine seconds, so it catches both a screen that never opened and one that
    // was left meanwhile.
    if (s.e->scenes->currentName() != client::HomeView::kModule) return state.SkipWithError("no home");
    bench::timeFrames(state, s);
}
BENCHMARK(BM_ScreenHomeCourtyard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The battle overlay on the battle day, playing a stream of 300 duels (a strong member
// against 300 weak ones, each streak of five handing over to the next strong member).
void BM_ScreenAlliancePlayback(benchmark::State& state) {
    client::ContextOptions o;
    // A fixed offset of 28800 seconds keeps the battle day the same whatever the zone of the
    // machine. It goes in through the options because ScreenFrames builds the client in its
    // constructor.
    o.zone = std::make_shared<client::FixedTimeZone>(8 * 3600);
    ScreenFrames s(mode(state), std::move(o));
    // Comes to 399960400, eleven hours before 400000000.
    constexpr double kBattleDay = 400000000 - 43200 + 3600;
    // A fixed seed, so the whole and the changed-only runs start from the same random sequence.
    s.c->langRandom->randomseed(1);
    s.c->userModel->data.userID = 2000001;
    json bonus = json::array();
    for (int i = 0; i < 20; ++i) bonus.push_back(json::array({10, 0, 0, 0}));
    s.c->serverData->data["positionAdditionDic"] = bonus;
    auto hall = std::make_shared<client::AllianceViewModel>(*s.c);
    hall->d.allianceInfo.allianceID = 1001;
    hall->d.allianceInfo.lv = 3;
    hall->d.allianceInfo.isHintAllianceFight = 0;
    s.c->timelib->setCurTime(kBattleDay);
    client::AllianceFightView::open(*s.c, hall, [] {});
    s.e->advance(1);
    // The view must have sent its request by now: reply() finds it among the waiting ones and
    // gives false if there is none.
    if (!s.reply("180900", bench::fixture("server/180900_battleDay.json"))) return state.SkipWithError("no enter");
    // Opening and answering have each run a tick, so the clock is put back to the chosen moment.
    s.c->timelib->setCurTime(kBattleDay);
    s.e->advance(1);
    auto* v = dynamic_cast<client::AllianceFightView*>(s.e->scenes->loaded(client::AllianceFightView::kModule));
    if (!v) return state.SkipWithError("no battle view");
    auto& m = v->model();
    m.planConfig = client::allianceFight::PlanConfig(8);
    m.d.minJoinPerNum = 1;
    // 60 strong members at five wins each make 60 * 5 = 300 duels, enough for the 300 weak ones.
    // The teams replace what the answer brought, so they are set before the stream is calculated
    // from them.
    m.d.tFightList = json::array({crowdTeam(1001, "L", 60, 1000000), crowdTeam(2002, "R", 300, 1000)});
    m.calculateFightStream(m.d.tFightList);
    client::AllianceFightPlayback* p = v->createPlaybackScreen(false, v->overlay());
    if (!p) return state.SkipWithError("no playback");
    p->doPlay(1);
    bench::timeFrames(state, s);
}
BENCHMARK(BM_ScreenAlliancePlayback)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScreenRankListScrolling(benchmark::State& state) {
    ScreenFrames s(mode(state));
    constexpr int kRows = 100;
    json rows = json::array();
    // Scores fall from 99000000 in row 1 to 0 in row 100, so the rows are already in ranking
    // order. The second value runs from 1 to 20, and every seventh row ends in 62 instead of 0.
    for (int i = 1; i <= kRows; ++i)
        rows.push_back({"玩家" + std::to_string(i), 1 + i % 20, 1000000.0 * (kRows - i), 2000000 + i, i % 7 ? 0 : 62});
    s.e->scenes->gotoScene(client::RankView::kModule, {});
    s.e->advance(1);
    auto* v = dynamic_cast<client::RankView*>(s.e->scenes->loaded(client::RankView::kModule));
    if (!v) return state.SkipWithError("no rankings");
    // The rows go into the model before the list is created.
    v->model().d.influence = client::rankRow::readInfluence(rows);
    v->createLocalView({});
    s.e->advance(300);
    engine::TableView* table = nullptr;
    if (engine::Group* dlg = v->localDialog())
        engine::walk(*dlg, [&table](engine::DisplayObject& o, int) {
            // Keeps the first table met; the walk goes on, but later ones are ignored.
            if (!table) table = dynamic_cast<engine::TableView*>(&o);
        });
    if (!table) return state.SkipWithError("no table");
    // 100 * 74 + 20 - 700 gives -6720. At 8 points a frame that is 840 frames one way, and both
    // ends are hit exactly.
    const double last = -(kRows * 74.0 + 20 - 700);
    double y = 0, dir = -8;
    bench::timeFrames(state, s, [&] {
        y += dir;
        if (y <= last || y >= 0) dir = -dir;
        engine::ScrollToYOptions o;
        o.y = std::clamp(y, last, 0.0);
        o.time = 0;
        table->scrollToY(o);
    });
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ScreenRankListScrolling)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScreenCrowdBattle48x48(benchmark::State& state) {
    ScreenFrames s(mode(state));
    std::shared_ptr<client::CrowdBattle> battle;
    int64_t battles = 0;
    auto start = [&] {
        if (battle) battle->removeSelf();
        // Seeds run 1, 2, 3 and so on: successive battles differ, yet both modes go through the
        // same series.
        s.c->langRandom->randomseed(++battles);
        const auto f = client::roleFigures(10000000, 10000000, 10000000);
        client::CrowdBattleOptions o;
        o.lFigure = f.left;
        o.rFigure = f.right;
        battle = client::createCrowdBattle(*s.c, o);
        battle->showAnimations(true, [] {});
    };
    start();
    bench::timeFrames(state, s, [&] {
        // Runs ahead of each frame and does nothing while the battle lasts. Once it has ended, the
        // end delay plus 10 ms is run off and the next battle built with the clock paused, so only
        // frames are timed.
        if (!battle->ended()) return;
        state.PauseTiming();
        s.e->advance(client::CrowdBattle::kEndDelayMs + 10);
        start();
        state.ResumeTiming();
    });
    // Counts the first battle and each restart, those during the warm-up frames included.
    state.counters["battles"] = static_cast<double>(battles);
    battle.reset();
}
BENCHMARK(BM_ScreenCrowdBattle48x48)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScreenBanquetStreet(benchmark::State& state) {
    ScreenFrames s(mode(state));
    // Time, seed and office level are set before the street opens, so that it is built from them.
    s.c->timelib->setCurTime(300000000);
    s.c->langRandom->randomseed(1);
    s.c->userModel->data.officeLV = 6;
    s.open("map.feastView");
    json enter = bench::fixture("server/190100.json");
    enter["info"][0] = json::array({5, 2});
    enter["info"][1] = 1;  // open: walkers and greeters
    if (!s.reply("190100", enter)) return state.SkipWithError("no street");
    // Lets 600 ms pass after the answer, outside the timing.
    s.e->advance(600);
    bench::timeFrames(state, s);
}
BENCHMARK(BM_ScreenBanquetStreet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScreenAchievements(benchmark::State& state) {
    ScreenFrames s(mode(state));
    s.open("map.archiveView");
    if (!s.reply("110100", bench::fixture("server/110100.json"))) return state.SkipWithError("no achievements");
    // The first 300 ms after the answer are left out of the timed frames.
    s.e->advance(300);
    bench::timeFrames(state, s);
}
BENCHMARK(BM_ScreenAchievements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
