// The game's heaviest screens, opened on the fixture data, drawn frame after frame of their
// own motion by the retained renderer (only what changed drawn again, what is covered or
// outside left out) and by a whole redraw: the two pictures are the same pixel for pixel
// in every frame. The city map still and scrolling, the home courtyard, the alliance battle
// playback, the ranking list scrolling, the crowd battle of 48 against 48, the banquet
// street with its walkers and the achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/modules.hpp"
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
#include "harness/retainedCheck.hpp"
#include "harness/screenWorld.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/map/allianceBattle/battleRecords.hpp"

namespace {

using json = nlohmann::json;
using alliance_fight_test::crowdTeam;
using testing_harness::ScreenWorld;

// A screen world with no tutorial step or notice in the way, texts measured with the fonts.
struct Drawn {
    ScreenWorld w;
    // Called with k from 1 to 40. It stays empty for screens that move by themselves as the clock
    // advances, so test it before calling.
    std::function<void(int)> step;  // the screen's own motion before frame k, if any
    // Members are destroyed in reverse order, so this and the step go before the world whose
    // context they were built on.
    std::shared_ptr<void> keep;     // what the motion needs kept alive

    explicit Drawn(client::ContextOptions o = {}) : w(std::move(o)) {
        // Done before any screen is opened, since a screen lays out its texts by the sizes
        // measured at that moment.
        testing_harness::measureWithFonts(w.te().e());
        w.c().gGuide->guideID = -1;
        // Ids run from 1 to kCount inclusive, hence the <=.
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) w.c().gHint->tIsFinish.insert(n);
        w.c().runtimeData->data.hadHomeNotice = true;
    }
    engine::Engine& e() { return w.te().e(); }
    // Gives null both when the module is not loaded and when its scene is of another class, so
    // callers assert on the result before using it.
    template <class T>
    T* loaded(const char* module) {
        return dynamic_cast<T*>(e().scenes->loaded(module));
    }
};

void cityMap(Drawn& d, bool scrolling) {
    d.w.open(client::MapView::kName);
    auto* v = d.loaded<client::MapView>(client::MapView::kModule);
    ASSERT_NE(v, nullptr);
    // Eight units left a frame, at most 320 over the 40 frames. The clamp holds the map at kMinX,
    // from where the remaining frames stand still.
    if (scrolling) d.step = [v](int) { v->moveCity(std::max(client::MapView::kMinX, v->cityX() - 8)); };
}

void home(Drawn& d) {
    d.w.c().userModel->data.officeLV = 3;
    engine::SceneOptions o;
    // The courtyard gets its data as a scene parameter, so unlike the battle and the banquet no
    // reply is fed in afterwards.
    o.params = {{"enterData", ScreenWorld::fixture("server/030100.json")}};
    d.e().scenes->gotoScene(client::HomeView::kModule, o);
    d.w.advance(3000);  // the emitter running, the clouds and figures under way
    ASSERT_EQ(d.e().scenes->currentName(), client::HomeView::kModule);
}

void alliancePlayback(Drawn& d) {
    constexpr double kBattleDay = 400000000 - 43200 + 3600;
    client::Context& c = d.w.c();
    // A fixed seed makes each run play the same battle, so a differing frame can be reproduced.
    c.langRandom->randomseed(1);
    c.userModel->data.userID = 2000001;
    json bonus = json::array();
    for (int i = 0; i < 20; ++i) bonus.push_back(json::array({10, 0, 0, 0}));
    c.serverData->data["positionAdditionDic"] = bonus;
    auto hall = std::make_shared<client::AllianceViewModel>(c);
    hall->d.allianceInfo.allianceID = 1001;
    hall->d.allianceInfo.lv = 3;
    hall->d.allianceInfo.isHintAllianceFight = 0;
    d.keep = hall;
    c.timelib->setCurTime(kBattleDay);
    client::AllianceFightView::open(c, hall, [] {});
    d.w.advance(1);
    ASSERT_TRUE(d.w.reply("180900", ScreenWorld::fixture("server/180900_battleDay.json")));
    // Set a second time, so the step after the reply starts from the battle day whatever the first
    // step and the reply did to the clock.
    c.timelib->setCurTime(kBattleDay);
    d.w.advance(1);
    auto* v = d.loaded<client::AllianceFightView>(client::AllianceFightView::kModule);
    ASSERT_NE(v, nullptr);
    auto& m = v->model();
    // Plan and fight list are put in by hand over what the reply left in the model. Both must be
    // in place before the stream is calculated, and the stream before the playback is created and
    // played.
    m.planConfig = client::allianceFight::PlanConfig(8);
    m.d.minJoinPerNum = 1;
    m.d.tFightList = json::array({crowdTeam(1001, "L", 12, 1000000), crowdTeam(2002, "R", 60, 1000)});
    m.calculateFightStream(m.d.tFightList);
    client::AllianceFightPlayback* p = v->createPlaybackScreen(false, v->overlay());
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    d.w.advance(1200);  // the entry under way
}

void rankList(Drawn& d) {
    json rows = json::array();
    // The third value falls from 99000000 in row 1 to 0 in row 100, so the rows are already in
    // descending order. Every seventh row ends in 62, the others in 0: row 7 holds 8, 93000000,
    // 2000007, 62 after its name.
    for (int i = 1; i <= 100; ++i)
        rows.push_back({"玩家" + std::to_string(i), 1 + i % 20, 1000000.0 * (100 - i), 2000000 + i, i % 7 ? 0 : 62});
    d.e().scenes->gotoScene(client::RankView::kModule, {});
    d.w.advance(1);
    auto* v = d.loaded<client::RankView>(client::RankView::kModule);
    ASSERT_NE(v, nullptr);
    // The model is filled first because the local view is built from it.
    v->model().d.influence = client::rankRow::readInfluence(rows);
    v->createLocalView({});
    d.w.advance(300);
    engine::TableView* table = nullptr;
    ASSERT_NE(v->localDialog(), nullptr);
    // The walk goes on after a match, so the null test is what keeps the first table found.
    engine::walk(*v->localDialog(), [&table](engine::DisplayObject& o, int) {
        if (!table) table = dynamic_cast<engine::TableView*>(&o);
    });
    ASSERT_NE(table, nullptr);
    // The offset is worked out from k and not added up: -8 in frame 1, -320 in frame 40. The table
    // is held by a plain pointer, so the dialog has to stay open while frames are drawn.
    d.step = [table](int k) {
        engine::ScrollToYOptions o;
        o.y = -8.0 * k;
        o.time = 0;
        table->scrollToY(o);
    };
}

void crowdBattle(Drawn& d) {
    d.w.c().langRandom->randomseed(1);
    const auto f = client::roleFigures(10000000, 10000000, 10000000);
    client::CrowdBattleOptions o;
    o.lFigure = f.left;
    o.rFigure = f.right;
    auto battle = client::createCrowdBattle(d.w.c(), o);
    battle->showAnimations(true, [] {});
    // Without this the last reference held here would go when the function returns.
    d.keep = battle;
    d.w.advance(500);
}

void banquetStreet(Drawn& d) {
    d.w.c().timelib->setCurTime(300000000);
    d.w.c().langRandom->randomseed(1);
    d.w.c().userModel->data.officeLV = 6;
    d.w.open("map.feastView");
    json enter = ScreenWorld::fixture("server/190100.json");
    // The fixture's first two info entries are overwritten before the reply is sent, as the street
    // is filled from it.
    enter["info"][0] = json::array({5, 2});
    enter["info"][1] = 1;  // open: walkers and greeters
    ASSERT_TRUE(d.w.reply("190100", enter));
    d.w.advance(600);
    // Guards the case itself: with no walkers the frames could match while showing hardly any
    // motion.
    ASSERT_NE(d.w.find("walker"), nullptr);
}

void achievements(Drawn& d) {
    d.w.open("map.archiveView");
    ASSERT_TRUE(d.w.reply("110100", ScreenWorld::fixture("server/110100.json")));
    d.w.advance(300);
}

struct ScreenCase {
    const char* name;
    std::function<void(Drawn&)> open;
    // Set only for the alliance playback, which depends on the time of day; the other cases keep
    // the default zone.
    bool pinnedZone = false;
};

class RetainedScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(RetainedScreen, DrawsWhatAWholeRedrawDrawsInEveryFrame) {
    client::ContextOptions o;
    // The zone, 28800 seconds ahead of UTC, goes into the options because the world is built from
    // them.
    if (GetParam().pinnedZone) o.zone = std::make_shared<client::FixedTimeZone>(8 * 3600);
    Drawn d(std::move(o));
    GetParam().open(d);
    // A failed ASSERT in an opener returns from the opener alone; without this line the frames
    // would run on a half-opened screen.
    if (HasFatalFailure()) return;
    testing_harness::RetainedCheck check(d.e());
    // The first frame has no earlier picture to build on, so it is compared but left out of the
    // average below.
    ASSERT_EQ(check.frame(), 0);
    double layers = 0;
    constexpr int kFrames = 40;
    for (int k = 1; k <= kFrames; ++k) {
        // Motion first, then 17 ms of clock, then the comparison: the frame drawn holds both the
        // scroll and the timers' work. Forty frames cover 680 ms.
        if (d.step) d.step(k);
        d.w.advance(17);
        ASSERT_EQ(check.frame(), 0) << "frame " << k;
        layers += check.layers();
    }
    // Printed for information; no limit is asserted on it, so a costlier screen still passes if
    // its pixels match.
    std::printf("%s: %.2f full-screen layers a frame\n", GetParam().name, layers / kFrames);
}

// The names end up in the test names, so they must be unique and hold only letters, digits and
// underscores. The city map takes a flag and is therefore wrapped in a lambda for each of its two
// cases.
INSTANTIATE_TEST_SUITE_P(
    Screens, RetainedScreen,
    ::testing::Values(ScreenCase{"CityMapStill", [](Drawn& d) { cityMap(d, false); }},
                      ScreenCase{"CityMapScrolling", [](Drawn& d) { cityMap(d, true); }},
                      ScreenCase{"HomeCourtyard", home}, ScreenCase{"AlliancePlayback", alliancePlayback, true},
                      ScreenCase{"RankListScrolling", rankList}, ScreenCase{"CrowdBattle48x48", crowdBattle},
                      ScreenCase{"BanquetStreet", banquetStreet}, ScreenCase{"Achievements", achievements}),
    [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

}  // namespace
