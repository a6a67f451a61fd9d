// The city map on the screen world: the way in from the home screen with its one
// background refresh, the kept offset and the arrows, the clouds, the raid look and the
// small buttons.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/screens.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "scene/map/city/mapViewWorld.hpp"

namespace {

using namespace map_view_test;

TEST(MapScreen, TheHomeCloseButtonOpensTheCityWithOneBackgroundRefresh) {
    MapWorld t;
    t.w.open(client::HomeView::kName);
    ASSERT_TRUE(t.w.reply("030100", testing_harness::ScreenWorld::fixture("server/030100.json")));
    // Loading is hidden by hand before the tap; at the end of the test it must still be missing,
    // which shows that the refresh did not bring it up.
    t.w.c().gNet->hideLoading();
    // The home screen has sent commands of its own, so the count starts here and covers what
    // follows the tap.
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
    // The fallback values of 0 differ from the expected 1 and -999, so a field missing from the
    // request fails the check just like a wrong one.
    EXPECT_EQ(sent.value("isAsyn", 0), 1);
    EXPECT_EQ(sent.value("hmVer", 0), -999);
    // The request may leave the guid out, but if it has one it must be the player's.
    EXPECT_FALSE(sent.contains("guid") && sent["guid"] != t.user().data.guid);
    EXPECT_EQ(t.w.find("loading"), nullptr);
    for (const char* p : {"gImgBg", "gTop", "gBottom", "gLittleBtns", "svCity", "imgCity", "imgArrowLeft", "imgArrowRight"})
        EXPECT_NE(t.w.find(p), nullptr) << p;
}

TEST(MapScreen, TheRefreshReplyLightsTheMissionsDotAndChangesNothingElse) {
    MapWorld t;
    // With no flags at all the dot starts hidden, so its light after the reply can come from
    // nothing but the reply.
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
    // All texts on the screen are taken before the failed answer and compared afterwards, which
    // catches any new message and not just the one in the reply.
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
    // The entries are not copied to the same positions: the first, 0, goes to index 1 and the
    // second, 1, to index 4. The other eights slots keep their 7, and vipWelfare stays because the
    // short list does not reach it.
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
    // Ten flags and then a list. The tenth flag lands at index 17, so the empty array has to grow
    // to 18 slots. The eleventh entry replaces vipWelfare, and being empty it clears the old 3: an
    // empty list is a value here, unlike a missing one.
    m.mappingRed(json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, json::array()}));
    const json& f = t.user().sceneData.isAddRed;
    ASSERT_EQ(f.size(), 18u);
    EXPECT_EQ(f[1], 1);
    EXPECT_EQ(f[17], 10);
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array());
}

// An offset and the arrows expected there. The limits are tested one unit apart: the left arrow is
// hidden at -20 and shown at -21, the right one is shown at -1128 and hidden at -1129.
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
    // The offset is stored on each move, including a move made by code, and this is the value the
    // next visit starts from.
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
    // An offset beyond the end is pulled back to the limit and not refused. The same happens at
    // the other end below, where 300 becomes 0.
    EXPECT_DOUBLE_EQ(t.view()->cityX(), MapView::kMinX);
    // Opening another screen takes the map away, so the open() below builds a new view, which can
    // know the offset only from the stored value: -1148, the limit reached above.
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
    // The test asks for the direction and not for a distance, since the city may run on after the
    // finger lifts. The second check ties the stored offset to wherever it came to rest.
    EXPECT_LT(t.view()->cityX(), -540);
    EXPECT_DOUBLE_EQ(t.user().sceneData.mapScrollX, t.view()->cityX());
}

// ---------------------------------------------------------------- clouds and the raid

TEST(MapScreen, CloudsStartFromTheirDrawsAndDriftRight) {
    MapWorld t;
    t.w.c().langRandom->randomseed(7);
    // A second generator with the same seed gives the same numbers, as long as the draws come in
    // the same order and with the same ranges: the first cloud's place, its speed, then the second
    // cloud's place. Another draw from langRandom while the map opens would shift them all.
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
    // The clouds may already have moved while the map was opening, so a little drift is allowed: a
    // speed draw of 600 becomes 0.6, and three steps of it make 1.8.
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
        // The hour is turned into seconds on top of a whole number of days: 12.5 adds 45000. The
        // clock is set before open() because the building gets its look as the map is built. Hour
        // 12 exactly still counts as closed.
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
        // The opener passes its callback in the event under "refresh". Without it the member stays
        // empty, and close() checks for that before calling.
        if (e.functions && e.functions->count("refresh")) refresh = e.functions->at("refresh");
    }
    void close() {
        // The data is changed without telling the map, so the dot and the gold can follow only
        // through the refresh callback.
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

// With isPop set the screen opens as an overlay and the map stays loaded beneath it, which the
// refresh after closing depends on.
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
    // Worked out before close(), which adds the 100 itself; taken afterwards it would count them
    // twice.
    const double gold = t.user().data.gold + 100;
    // Copied now because close() ends the scene that holds it, and the copy is called once more at
    // the end of the test.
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
    // The dialog does not exist until it is asked for, so the check after the tap cannot pass on
    // one that was already there.
    EXPECT_EQ(t.view()->setting(), nullptr);
    ASSERT_TRUE(t.w.tapName("imgBtn", t.w.find("gSetting")));
    EXPECT_NE(t.view()->setting(), nullptr);
}

}  // namespace
