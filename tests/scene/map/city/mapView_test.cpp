// The city map on the screen world: the way in from the home screen with its one
// background refresh, the kept offset and the arrows, the gates with their looks and lock
// texts, the unlock notices with the scroll lock, the tutorial lock, the clouds, the raid
// look and the small buttons.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/map/city/mapViewModel.hpp"
#include "client/scene/screens.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "harness/caseName.hpp"
#include "scene/holeTaps.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace {

using json = nlohmann::json;
using client::MapView;
using client::MapViewModel;
using map_test::MapWorld;

json redReply() { return testing_harness::ScreenWorld::fixture("server/030102.json"); }

// Brings a building under the middle of the screen.
void centre(MapWorld& t, int id) {
    const client::MapBuilding* b = MapViewModel::building(id);
    ASSERT_NE(b, nullptr);
    t.view()->moveCity(375 - b->x);
}

engine::DisplayObject* part(engine::Group* g, const std::string& name) {
    for (int i = 1; g && i <= g->numChildren(); ++i)
        if (g->child(i)->name == name) return g->child(i);
    return nullptr;
}

TEST(MapScreen, TheHomeCloseButtonOpensTheCityWithOneBackgroundRefresh) {
    MapWorld t;
    t.w.open(client::HomeView::kName);
    ASSERT_TRUE(t.w.reply("030100", testing_harness::ScreenWorld::fixture("server/030100.json")));
    t.w.c().gNet->hideLoading();
    const size_t before = t.w.sentCmds().size();
    ASSERT_TRUE(t.w.tapName("btnClose"));
    t.w.advance(5);
    EXPECT_EQ(t.w.currentScene(), MapView::kModule);
    ASSERT_NE(t.view(), nullptr);
    EXPECT_DOUBLE_EQ(t.view()->cityX(), -540);
    EXPECT_FALSE(t.user().sceneData.inHome.has_value());
    EXPECT_EQ(t.w.c().gMusic->currentBGM(), "map");
    // One refresh; the chat bars poll on their own.
    const auto cmds = t.w.sentCmds();
    EXPECT_EQ(std::count(cmds.begin() + static_cast<std::ptrdiff_t>(before), cmds.end(), MapViewModel::kRedCmd), 1);
    for (size_t i = before; i < cmds.size(); ++i)
        EXPECT_TRUE(cmds[i] == MapViewModel::kRedCmd || cmds[i].find("_CT") != std::string::npos) << cmds[i];
    const json sent = t.w.sent(MapViewModel::kRedCmd);
    EXPECT_EQ(sent.value("isAsyn", 0), 1);
    EXPECT_EQ(sent.value("hmVer", 0), -999);
    EXPECT_FALSE(sent.contains("guid") && sent["guid"] != t.user().data.guid);
    EXPECT_EQ(t.w.find("loading"), nullptr);
    for (const char* p : {"gImgBg", "gTop", "gBottom", "gLittleBtns", "svCity", "imgCity", "imgArrowLeft", "imgArrowRight"})
        EXPECT_NE(t.w.find(p), nullptr) << p;
}

TEST(MapScreen, TheRefreshReplyLightsTheMissionsDotAndChangesNothingElse) {
    MapWorld t;
    t.user().sceneData.isAddRed = json::array();
    t.open();
    engine::DisplayObject* dot = t.w.find("imgRed", t.w.find("gBtn3"));
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(MapWorld::visible(dot));
    const double x = t.view()->cityX();
    ASSERT_TRUE(t.w.reply(MapViewModel::kRedCmd, redReply()));
    EXPECT_TRUE(MapWorld::visible(t.w.find("imgRed", t.w.find("gBtn3"))));
    EXPECT_DOUBLE_EQ(t.view()->cityX(), x);
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({1, 2}));
    EXPECT_EQ(t.w.find("loading"), nullptr);
}

TEST(MapScreen, AFailedRefreshShowsNothingAndKeepsTheFlags) {
    MapWorld t;
    t.user().sceneData.isAddRed = json::array({1, 1, 1});
    t.open();
    const auto before = t.w.shownTexts();
    ASSERT_TRUE(t.w.reply(MapViewModel::kRedCmd, {{"stat", 0}, {"msg", "服务器繁忙"}}));
    t.w.advance(100);
    EXPECT_EQ(t.user().sceneData.isAddRed, json::array({1, 1, 1}));
    EXPECT_FALSE(t.shows("服务器繁忙"));
    EXPECT_EQ(t.w.shownTexts(), before);
    EXPECT_EQ(t.w.currentScene(), MapView::kModule);
}

TEST(MapScreen, AShortRefreshSetsOnlyTheFlagsItHolds) {
    MapWorld t;
    t.user().sceneData.isAddRed = json::array({7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    t.user().sceneData.vipWelfare = json::array({3});
    t.open();
    ASSERT_TRUE(t.w.reply(MapViewModel::kRedCmd, {{"info", {0, 1}}}));
    EXPECT_EQ(t.user().sceneData.isAddRed, json::array({7, 0, 7, 7, 1, 7, 7, 7, 7, 7}));
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({3}));
    // No info at all, or one that is no list, changes nothing either.
    client::MapViewModel m(t.w.c());
    m.mappingRed(json());
    m.mappingRed(json("x"));
    EXPECT_EQ(t.user().sceneData.isAddRed, json::array({7, 0, 7, 7, 1, 7, 7, 7, 7, 7}));
    // A full reply reaches slot 18 of an empty array.
    t.user().sceneData.isAddRed = json::array();
    m.mappingRed(json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, json::array()}));
    const json& f = t.user().sceneData.isAddRed;
    ASSERT_EQ(f.size(), 18u);
    EXPECT_EQ(f[1], 1);
    EXPECT_EQ(f[17], 10);
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array());
}

struct ArrowCase {
    const char* name;
    double offset;
    bool left, right;
};
class MapArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(MapArrows, HideWhereTheCityEnds) {
    MapWorld t;
    t.open();
    t.view()->moveCity(GetParam().offset);
    EXPECT_EQ(t.w.find("imgArrowLeft")->isVisible, GetParam().left);
    EXPECT_EQ(t.w.find("imgArrowRight")->isVisible, GetParam().right);
    EXPECT_DOUBLE_EQ(t.user().sceneData.mapScrollX, GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Offsets, MapArrows,
                         ::testing::Values(ArrowCase{"LeftEnd", -20, false, true}, ArrowCase{"Middle", -540, true, true},
                                           ArrowCase{"RightEnd", -1129, true, false},
                                           ArrowCase{"JustBeforeTheRightEnd", -1128, true, true},
                                           ArrowCase{"JustPastTheLeftEnd", -21, true, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MapScreen, TheOffsetIsClampedAndKeptForTheNextVisit) {
    MapWorld t;
    t.open();
    t.view()->moveCity(-5000);
    EXPECT_DOUBLE_EQ(t.view()->cityX(), MapView::kMinX);
    t.w.open(client::PalaceView::kName);
    ASSERT_TRUE(t.w.reply("091200", testing_harness::ScreenWorld::fixture("server/091200.json")));
    t.open();
    EXPECT_DOUBLE_EQ(t.view()->cityX(), -1148);
    t.view()->moveCity(300);
    EXPECT_DOUBLE_EQ(t.user().sceneData.mapScrollX, 0);
}

TEST(MapScreen, ADragScrollsTheCity) {
    MapWorld t;
    t.open();
    t.w.te().drag(600, 600, 300, 600);
    t.w.advance(2000);
    EXPECT_LT(t.view()->cityX(), -540);
    EXPECT_DOUBLE_EQ(t.user().sceneData.mapScrollX, t.view()->cityX());
}

// ---------------------------------------------------------------- gates

TEST(MapGates, TradeSwitchedOffLeavesOutTheBuildingAndItsPlate) {
    MapWorld t;
    t.user().data.isOpenTrade = 0;
    t.open();
    EXPECT_EQ(t.view()->building(14), nullptr);
    EXPECT_EQ(t.w.find("gBuilding14"), nullptr);
    EXPECT_NE(t.view()->building(10), nullptr);
}

TEST(MapGates, TheSwitchesDropOnlyTheirOwnBuildings) {
    MapWorld t;
    t.user().data.isOpenAlliance = 0;
    t.user().data.isOpenTaofa = 0;
    t.user().data.isOpenFeast = 0;
    t.user().data.isOpenTrade = 1;
    t.open();
    for (int id : {11, 12, 13}) EXPECT_EQ(t.view()->building(id), nullptr) << id;
    for (int id : {1, 2, 3, 5, 6, 7, 8, 9, 10, 14}) EXPECT_NE(t.view()->building(id), nullptr) << id;
    EXPECT_EQ(MapViewModel::buildings().size(), 13u);
    EXPECT_EQ(MapViewModel::building(4), nullptr);
}

TEST(MapGates, AtOfficeNineTradeIsGreyStillAndToastsItsCondition) {
    MapWorld t;
    t.user().data.isOpenTrade = 1;
    t.user().data.officeLV = 9;
    t.open();
    engine::Group* b = t.view()->building(14);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(part(b, "imgBuilding")->grayscale);
    engine::DisplayObject* plate = part(b, "imgPlate");
    EXPECT_TRUE(plate->grayscale);
    const double y = plate->y;
    t.w.advance(700);
    EXPECT_DOUBLE_EQ(plate->y, y);
    centre(t, 14);
    ASSERT_TRUE(t.tapBuilding(14));
    EXPECT_TRUE(t.shows("解锁条件：官品达到正五品"));
    EXPECT_EQ(t.w.currentScene(), MapView::kModule);
}

TEST(MapGates, AtOfficeTenTradeIsColouredBobsAndOpensWithoutAToast) {
    MapWorld t;
    t.user().data.isOpenTrade = 1;
    t.user().data.officeLV = 10;
    t.open();
    engine::Group* b = t.view()->building(14);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(part(b, "imgBuilding")->grayscale);
    engine::DisplayObject* plate = part(b, "imgPlate");
    const double y = plate->y;
    t.w.advance(700);
    EXPECT_NE(plate->y, y);
    centre(t, 14);
    ASSERT_TRUE(t.tapBuilding(14));
    t.w.advance(5);
    EXPECT_FALSE(t.shows("解锁条件：官品达到正五品"));
    ASSERT_TRUE(t.w.reply("100400", testing_harness::ScreenWorld::fixture("server/100400.json")));
    t.w.advance(5);
    EXPECT_EQ(t.w.currentScene(), "scene.map.tradeView");
}

struct LockCase {
    const char* name;
    int building;
    std::function<void(client::UserModel&)> setUp;
    std::string text;  // "" when the gate is open
};
class MapLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(MapLocks, ATapToastsTheConditionOrOpensTheBuilding) {
    const LockCase& c = GetParam();
    MapWorld t;
    c.setUp(t.user());
    t.open();
    const client::MapBuilding* b = MapViewModel::building(c.building);
    centre(t, c.building);
    ASSERT_TRUE(t.tapBuilding(c.building));
    t.w.advance(5);
    if (c.text.empty()) {
        // A building with an enter request opens on its reply.
        const auto cmds = t.w.sentCmds();
        if (t.w.currentScene() == MapView::kModule && !cmds.empty() && cmds.back() != "030102") {
            EXPECT_TRUE(t.w.reply(cmds.back()));
            t.w.advance(5);
        }
        EXPECT_EQ(t.w.currentScene(), client::GFunc::moduleName(b->scene));
    } else {
        EXPECT_TRUE(t.shows(c.text)) << c.text;
        EXPECT_EQ(t.w.currentScene(), MapView::kModule);
    }
}

void servants(client::UserModel& u, int unlocked) {
    int n = 0;
    for (auto& [id, s] : u.data.servants) s->isLock = n++ < unlocked ? 0 : 1;
    while (n < unlocked) {
        auto s = std::make_shared<client::ServantModel>();
        s->servantID = 1000 + n;
        s->isLock = 0;
        u.data.servants[s->servantID] = s;
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gates, MapLocks,
    ::testing::Values(
        LockCase{"FourteenServantsKeepTheCourtClosed", 5, [](client::UserModel& u) { servants(u, 14); },
                 "解锁条件：解锁十五个门客"},
        LockCase{"FifteenServantsOpenTheCourt", 5, [](client::UserModel& u) { servants(u, 15); }, ""},
        LockCase{"OfficeFiveKeepsTheAllianceClosed", 11,
                 [](client::UserModel& u) {
                     u.data.isOpenAlliance = 1;
                     u.data.officeLV = 5;
                 },
                 "解锁条件：官品达到正七品"},
        LockCase{"OfficeSixOpensTheAlliance", 11,
                 [](client::UserModel& u) {
                     u.data.isOpenAlliance = 1;
                     u.data.officeLV = 6;
                 },
                 ""},
        LockCase{"OfficeFourKeepsTheBanquetsClosed", 13, [](client::UserModel& u) { u.data.officeLV = 4; },
                 "解锁条件：官品达到从七品"},
        LockCase{"OfficeFiveOpensTheBanquets", 13, [](client::UserModel& u) { u.data.officeLV = 5; }, ""},
        LockCase{"TheFirstMapKeepsThePrisonClosed", 8, [](client::UserModel& u) { u.data.map = {"0010101", 1, 1, 1}; },
                 "解锁条件：通关 1.第1章"},
        LockCase{"TheSecondMapOpensThePrison", 8, [](client::UserModel& u) { u.data.map = {"0020101", 2, 1, 1}; }, ""},
        LockCase{"MapEightyKeepsTheExpeditionClosed", 12, [](client::UserModel& u) { u.data.map = {"0800101", 80, 1, 1}; },
                 "解锁条件：通关 80.第80章"},
        LockCase{"MapEightyOneOpensTheExpedition", 12, [](client::UserModel& u) { u.data.map = {"0810101", 81, 1, 1}; },
                 ""},
        LockCase{"BelowTheVisitsOfficeTheyStayClosed", 9,
                 [](client::UserModel& u) {
                     u.data.officeLV = 2;
                     u.data.findOpenOfficeLV = 3;
                 },
                 "解锁条件：官品达到八品"},
        LockCase{"AtTheVisitsOfficeTheyOpen", 9,
                 [](client::UserModel& u) {
                     u.data.officeLV = 3;
                     u.data.findOpenOfficeLV = 3;
                 },
                 ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(MapGates, UngatedBuildingsOpenAtOnce) {
    for (int id : {3, 7, 10}) {
        MapWorld t;
        t.open();
        centre(t, id);
        ASSERT_TRUE(t.tapBuilding(id)) << id;
        t.w.advance(5);
        const std::string scene = MapViewModel::building(id)->scene;
        if (id == 10) {
            EXPECT_EQ(t.w.sentCmds().back(), "091200");
        } else if (id == 7) {
            // The academy opens on its enter reply.
            EXPECT_EQ(t.w.sentCmds().back(), "040200");
            EXPECT_TRUE(t.w.reply("040200", testing_harness::ScreenWorld::fixture("server/040200.json")));
            EXPECT_EQ(t.w.currentScene(), client::GFunc::moduleName(scene));
        } else {
            EXPECT_EQ(t.w.currentScene(), client::GFunc::moduleName(scene)) << id;
        }
    }
}

// ---------------------------------------------------------------- notices and locks

TEST(MapNotices, TheAllianceNoticeHoldsTheCityUntilTheBuildingIsTapped) {
    MapWorld t;
    t.user().data.isOpenAlliance = 1;
    t.user().data.officeLV = 8;
    t.w.c().gHint->tIsFinish.erase(8);
    ASSERT_TRUE(t.w.c().gHint->conditionHolds(8));
    t.open();
    // The notice is reported at once; its answer lifts the transport's overlay.
    ASSERT_TRUE(t.w.reply(client::GHint::kShowCmd));
    EXPECT_DOUBLE_EQ(t.view()->cityX(), -1000);
    EXPECT_TRUE(t.view()->isLocked());
    EXPECT_GT(t.w.c().gHint->group->numChildren(), 0);
    t.w.te().drag(600, 600, 200, 600);
    t.w.advance(2000);
    EXPECT_DOUBLE_EQ(t.view()->cityX(), -1000);
    ASSERT_TRUE(t.tapBuilding(11));
    ASSERT_TRUE(t.w.reply("180000"));
    t.w.advance(5);
    EXPECT_EQ(t.w.currentScene(), "scene.map.allianceView");
    EXPECT_EQ(t.w.c().gHint->group->numChildren(), 0);
}

TEST(MapNotices, TheFirstDueNoticeOfTheListMovesTheCity) {
    struct Case {
        int64_t notice;
        double x;
    };
    for (const Case& c : {Case{4, -500}, Case{5, -300}, Case{6, -400}, Case{7, -100}, Case{9, 0}, Case{10, -300}}) {
        MapWorld t;
        t.user().data.officeLV = 18;
        t.user().data.map = {"1000101", 100, 1, 1};
        servants(t.user(), 20);
        t.user().data.isHadAdultChild = 5;
        t.w.c().gHint->tIsFinish.erase(c.notice);
        if (!t.w.c().gHint->conditionHolds(c.notice)) continue;
        t.open();
        EXPECT_DOUBLE_EQ(t.view()->cityX(), c.x) << c.notice;
        EXPECT_TRUE(t.view()->isLocked()) << c.notice;
    }
}

// Each notice of the map, the only one due and its gate open, holds every tap outside its
// hole; a tap anywhere inside reaches the building it highlights: the notice closes, the
// city's lock lifts and the building's screen is asked for.
class MapNoticeHole : public ::testing::TestWithParam<std::pair<int64_t, hole_test::HolePoint>> {};

TEST_P(MapNoticeHole, ATapInsideReachesTheBuildingAndOneOutsideIsHeld) {
    const auto& [notice, point] = GetParam();
    MapWorld t;
    t.user().data.officeLV = 18;
    t.user().data.map = {"1000101", 100, 1, 1};
    t.user().data.isOpenAlliance = 1;
    servants(t.user(), 20);
    t.w.c().gHint->tIsFinish.erase(notice);
    ASSERT_TRUE(t.w.c().gHint->conditionHolds(notice));
    t.open();
    ASSERT_TRUE(t.w.reply(client::GHint::kShowCmd));
    ASSERT_TRUE(t.w.reply(MapViewModel::kRedCmd, {{"info", json::array()}}));
    ASSERT_GT(t.w.c().gHint->group->numChildren(), 0);
    ASSERT_TRUE(t.view()->isLocked());
    const size_t sent = t.w.sentCmds().size();
    const std::string before = t.w.currentScene();
    const engine::Point p = hole_test::at(t.w.c().gHint->notice(notice)->canTouchArea, point);
    t.w.te().tapAt(p.x, p.y);
    t.w.advance(client::GFunc::kTapDelayMs + 5);
    EXPECT_EQ(t.w.c().gHint->group->numChildren() == 0, point.inside) << p.x << ", " << p.y;
    EXPECT_EQ(t.view() && t.view()->isLocked(), !point.inside);
    EXPECT_EQ(t.w.sentCmds().size() > sent || t.w.currentScene() != before, point.inside)
        << "the building's screen is asked for";
}

INSTANTIATE_TEST_SUITE_P(Notices, MapNoticeHole, ::testing::ValuesIn(hole_test::casesOf({4, 5, 6, 7, 8, 9, 10})),
                         [](const auto& i) { return hole_test::caseName(i.param); });

TEST(MapNotices, AClosedGateUnlocksTheScrollToo) {
    MapWorld t;
    t.user().data.isOpenAlliance = 1;
    t.user().data.officeLV = 8;
    t.w.c().gHint->tIsFinish.erase(8);
    t.open();
    ASSERT_TRUE(t.w.reply(client::GHint::kShowCmd));
    ASSERT_TRUE(t.view()->isLocked());
    servants(t.user(), 3);
    // Only the notice's hole lets a tap through; the tap itself is the screen's.
    t.view()->tapBuilding(5);
    t.w.advance(5);
    EXPECT_TRUE(t.shows("解锁条件：解锁十五个门客"));
    EXPECT_FALSE(t.view()->isLocked());
}

TEST(MapScreen, TutorialStepNineLocksTheCity) {
    MapWorld t;
    t.w.c().gGuide->guideID = 9;
    t.open();
    EXPECT_TRUE(t.view()->isLocked());
    const double x = t.view()->cityX();
    t.w.te().drag(600, 600, 200, 600);
    t.w.advance(2000);
    EXPECT_DOUBLE_EQ(t.view()->cityX(), x);
}

// ---------------------------------------------------------------- clouds and the raid

TEST(MapScreen, CloudsStartFromTheirDrawsAndDriftRight) {
    MapWorld t;
    t.w.c().langRandom->randomseed(7);
    client::LangRandom expect(7);
    const double x1 = expect.random(-1000, -800);
    const double s1 = expect.random(100, 600) / 1000;
    const double x2 = expect.random(-800, 0);
    t.open();
    engine::DisplayObject* c1 = t.w.find("imgYun1");
    engine::DisplayObject* c2 = t.w.find("imgYun2");
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    EXPECT_NEAR(c2->y, -484, 1e-9);
    EXPECT_GE(c1->x, x1);
    EXPECT_LE(c1->x, x1 + s1 * 3);
    EXPECT_GE(c2->x, x2);
    EXPECT_DOUBLE_EQ(c1->alpha, 0.9);
    const double before = c1->x;
    t.w.advance(500);
    EXPECT_GT(c1->x, before);
    // Past the right edge a cloud comes in again from the left.
    c1->x = 800;
    t.w.advance(20);
    EXPECT_LT(c1->x, -1249);
}

TEST(MapScreen, TheRaidShowsItsOpenLookOnlyInsideAWindow) {
    struct Case {
        double hour;
        bool open;
    };
    for (const Case& c : {Case{12.5, true}, Case{20.5, true}, Case{12, false}, Case{15, false}, Case{21.5, false}}) {
        MapWorld t;
        const double day = 86400.0 * 20000;
        t.w.c().timelib->setCurTime(day + c.hour * 3600);
        t.open();
        engine::Group* raid = t.view()->building(6);
        ASSERT_NE(raid, nullptr);
        EXPECT_EQ(part(raid, "imgOpen") != nullptr, c.open) << c.hour;
        EXPECT_EQ(part(raid, "gFuben") != nullptr, c.open) << c.hour;
        EXPECT_EQ(t.view()->model().isOpenRaid(), c.open) << c.hour;
    }
}

// ---------------------------------------------------------------- small buttons

// A stand-in mail overlay: it reads all mail and, closed, runs the map's refresh.
class MailStandIn : public ui::Scene {
public:
    explicit MailStandIn(client::Context& c) : c_(c) {}
    void create(engine::SceneEvent& e) override {
        ui::Scene::create(e);
        if (e.functions && e.functions->count("refresh")) refresh = e.functions->at("refresh");
    }
    void close() {
        c_.userModel->data.readState = 0;
        c_.userModel->data.gold += 100;
        const std::function<void()> again = refresh;  // hiding the overlay ends this scene
        c_.engine.scenes->hideOverlay();
        if (again) again();
    }
    std::function<void()> refresh;

private:
    client::Context& c_;
};

struct MailModel : client::ViewModel {
    MailModel() { isPop = true; }
};

TEST(MapLittleButtons, TheMailDotFollowsTheUnreadCountAndTheOverlayRefreshesTheMap) {
    MapWorld t;
    client::registerScreen<MailStandIn, MailModel>(t.w.c(), "home.mailView");
    t.user().data.readState = 2;
    t.open();
    engine::DisplayObject* red = t.w.find("imgRed", t.w.find("gMail"));
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(MapWorld::visible(red));
    ASSERT_TRUE(t.w.tapName("imgBtn", t.w.find("gMail")));
    ASSERT_EQ(t.w.te()->scenes->overlayName(), "scene.home.mailView");
    auto* mail = dynamic_cast<MailStandIn*>(t.w.te()->scenes->loaded("scene.home.mailView"));
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->refresh != nullptr);
    const double gold = t.user().data.gold + 100;
    const std::function<void()> refresh = mail->refresh;
    mail->close();
    EXPECT_FALSE(MapWorld::visible(t.w.find("imgRed", t.w.find("gMail"))));
    EXPECT_TRUE(t.shows(numText(gold), t.w.find("gTop"))) << numText(gold);
    // Once the map is gone its refresh does nothing.
    t.w.open(client::PalaceView::kName);
    t.w.reply("091200", testing_harness::ScreenWorld::fixture("server/091200.json"));
    refresh();
}

TEST(MapLittleButtons, TheSettingsButtonOpensTheDialog) {
    MapWorld t;
    t.open();
    EXPECT_EQ(t.view()->setting(), nullptr);
    ASSERT_TRUE(t.w.tapName("imgBtn", t.w.find("gSetting")));
    EXPECT_NE(t.view()->setting(), nullptr);
}

}  // namespace
