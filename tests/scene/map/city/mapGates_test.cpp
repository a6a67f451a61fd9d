// The city map's gates on the screen world: the switches, the looks and the lock texts, and
// the unlock notices with the scroll lock and the tutorial lock.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "harness/caseName.hpp"
#include "scene/holeTaps.hpp"
#include "scene/map/city/mapViewWorld.hpp"

namespace {

using namespace map_view_test;

// ---------------------------------------------------------------- gates

TEST(MapGates, TradeSwitchedOffLeavesOutTheBuildingAndItsPlate) {
    MapWorld t;
    t.user().data.isOpenTrade = 0;
    // The player data is set before open(), so that the city is already built from it the first
    // time.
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
    // Switches leave the table itself alone: the 3 buildings missing from the view and the 10
    // present make up its 13 entries, numbered 1 to 14 with 4 unused.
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
    // A locked plate stands still, so its height is read before the wait and must be exactly the
    // same 700 ms later. The office-ten test waits just as long and expects a change.
    const double y = plate->y;
    t.w.advance(700);
    EXPECT_DOUBLE_EQ(plate->y, y);
    // The building has to be on the screen before it can be tapped, so the city is first moved to
    // bring it to the middle.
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
    // Trade is entered through a request, so the scene is checked after 100400 has been answered.
    // The missing toast is checked before that, while the map's texts would still be there.
    ASSERT_TRUE(t.w.reply("100400", testing_harness::ScreenWorld::fixture("server/100400.json")));
    t.w.advance(5);
    EXPECT_EQ(t.w.currentScene(), "scene.map.tradeView");
}

// One building, the player data that opens or closes its gate, and the toast expected from a tap.
// The case name becomes the test's name, so it may hold no spaces or signs.
struct LockCase {
    const char* name;
    int building;
    std::function<void(client::UserModel&)> setUp;
    std::string text;  // "" when the gate is open
};
// Carries no state of its own; each case gets a new MapWorld inside the test body, so no case sees
// the data of another.
class MapLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(MapLocks, ATapToastsTheConditionOrOpensTheBuilding) {
    const LockCase& c = GetParam();
    MapWorld t;
    // Runs before open(), since some cases also switch on the building itself, which would
    // otherwise not be in the city to tap.
    c.setUp(t.user());
    t.open();
    const client::MapBuilding* b = MapViewModel::building(c.building);
    centre(t, c.building);
    ASSERT_TRUE(t.tapBuilding(c.building));
    t.w.advance(5);
    if (c.text.empty()) {
        // A building with an enter request opens on its reply.
        const auto cmds = t.w.sentCmds();
        // If the tap has already changed the scene, there is nothing to answer. If the map is
        // still current, the last command is taken as the building's enter request, unless it is
        // 030102, the map's own background refresh, which would mean that the tap sent nothing.
        if (t.w.currentScene() == MapView::kModule && !cmds.empty() && cmds.back() != "030102") {
            EXPECT_TRUE(t.w.reply(cmds.back()));
            t.w.advance(5);
        }
        // The table holds a short scene name; moduleName turns it into the form that
        // currentScene() reports.
        EXPECT_EQ(t.w.currentScene(), client::GFunc::moduleName(b->scene));
    } else {
        EXPECT_TRUE(t.shows(c.text)) << c.text;
        EXPECT_EQ(t.w.currentScene(), MapView::kModule);
    }
}

// The cases stand in pairs on the two sides of a limit, so that a limit off by one fails: 14 and
// 15 servants for building 5, office 5 and 6 for building 11, office 4 and 5 for building 13, map
// 1 and 2 for building 8, map 80 and 81 for building 12.
INSTANTIATE_TEST_SUITE_P(
    Gates, MapLocks,
    ::testing::Values(
        LockCase{"FourteenServantsKeepTheCourtClosed", 5, [](client::UserModel& u) { servants(u, 14); },
                 "解锁条件：解锁十五个门客"},
        LockCase{"FifteenServantsOpenTheCourt", 5, [](client::UserModel& u) { servants(u, 15); }, ""},
        LockCase{"OfficeFiveKeepsTheAllianceClosed", 11,
                 [](client::UserModel& u) {
                     // The switch must be on in both alliance cases; with it off the building is
                     // missing altogether and there is no lock text to see.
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
                     // This limit comes from the player's data and not from a fixed number: office
                     // 2 against a limit of 3 is closed, and the next case shows that 3 against 3
                     // is open, so the limit itself counts as reached.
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
        // A new world for each building, because a tap that opens a screen leaves the map behind.
        MapWorld t;
        t.open();
        centre(t, id);
        ASSERT_TRUE(t.tapBuilding(id)) << id;
        t.w.advance(5);
        const std::string scene = MapViewModel::building(id)->scene;
        if (id == 10) {
            // For building 10 the test stops at the request and does not answer it, so no change
            // of scene is expected here.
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
    // Taking 8 out of the finished notices lets it come up, and the check below makes sure that
    // the alliance switch and office 8 meet its condition before the map opens.
    t.w.c().gHint->tIsFinish.erase(8);
    ASSERT_TRUE(t.w.c().gHint->conditionHolds(8));
    t.open();
    // The notice is reported at once; its answer lifts the transport's overlay.
    ASSERT_TRUE(t.w.reply(client::GHint::kShowCmd));
    // The notice itself has moved the city here; the test has not called moveCity.
    EXPECT_DOUBLE_EQ(t.view()->cityX(), -1000);
    EXPECT_TRUE(t.view()->isLocked());
    EXPECT_GT(t.w.c().gHint->group->numChildren(), 0);
    // A drag of 400 to the left would scroll an unlocked city. The two seconds after it give any
    // late movement time to show before the offset is compared.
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
        // A player far enough along for many conditions at once: office 18, map 100 and 20
        // unlocked servants. With one notice erased in each round, that one is the first due.
        t.user().data.officeLV = 18;
        t.user().data.map = {"1000101", 100, 1, 1};
        servants(t.user(), 20);
        t.user().data.isHadAdultChild = 5;
        t.w.c().gHint->tIsFinish.erase(c.notice);
        // A notice whose condition this player does not meet is passed over, so the offsets are
        // compared for those that can come up.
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
    // Notice 8 points at the alliance, whose building is in the city only while this switch is on.
    t.user().data.isOpenAlliance = 1;
    servants(t.user(), 20);
    t.w.c().gHint->tIsFinish.erase(notice);
    ASSERT_TRUE(t.w.c().gHint->conditionHolds(notice));
    t.open();
    ASSERT_TRUE(t.w.reply(client::GHint::kShowCmd));
    // The background refresh is answered as well, with an empty list, so that it is out of the way
    // before the commands are counted and the tap is made.
    ASSERT_TRUE(t.w.reply(MapViewModel::kRedCmd, {{"info", json::array()}}));
    ASSERT_GT(t.w.c().gHint->group->numChildren(), 0);
    ASSERT_TRUE(t.view()->isLocked());
    const size_t sent = t.w.sentCmds().size();
    const std::string before = t.w.currentScene();
    const engine::Point p = hole_test::at(t.w.c().gHint->notice(notice)->canTouchArea, point);
    t.w.te().tapAt(p.x, p.y);
    // A tap takes effect after a delay, so the clock moves 5 ms past it; checking sooner would
    // find the notice still up even for a point inside the hole.
    t.w.advance(client::GFunc::kTapDelayMs + 5);
    EXPECT_EQ(t.w.c().gHint->group->numChildren() == 0, point.inside) << p.x << ", " << p.y;
    // Once the building's screen has replaced the map there may be no view left, and that counts
    // as unlocked.
    EXPECT_EQ(t.view() && t.view()->isLocked(), !point.inside);
    // Some buildings send a request first and others change the scene at once, so either one shows
    // that the tap arrived. For a point outside, neither may happen.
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
    // The servants are cut to 3 after the notice has come up, below the 15 that building 5 needs.
    // The toast therefore shows that the gate is worked out at the tap and not when the map was
    // built.
    servants(t.user(), 3);
    // Only the notice's hole lets a tap through; the tap itself is the screen's.
    t.view()->tapBuilding(5);
    t.w.advance(5);
    EXPECT_TRUE(t.shows("解锁条件：解锁十五个门客"));
    EXPECT_FALSE(t.view()->isLocked());
}

TEST(MapScreen, TutorialStepNineLocksTheCity) {
    MapWorld t;
    // Set before open(), as the lock is expected from the moment the map appears, without a notice
    // or a tap.
    t.w.c().gGuide->guideID = 9;
    t.open();
    EXPECT_TRUE(t.view()->isLocked());
    const double x = t.view()->cityX();
    t.w.te().drag(600, 600, 200, 600);
    t.w.advance(2000);
    EXPECT_DOUBLE_EQ(t.view()->cityX(), x);
}

}  // namespace
