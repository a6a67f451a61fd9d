// Start-up against a scripted route server: the launch screen's caption and timings, the
// hand-over to the login scene and the version check.
#include "boot/bootWorld.hpp"

#include "client/assets/spriteMod.hpp"
#include "client/data/clientData.hpp"
#include "client/data/saveCodec.hpp"
#include "client/data/serverData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/fix.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFileCache.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/sdks/channelConfig.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/downloadMod.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/util/fightRandom.hpp"
#include "client/util/langRandom.hpp"

using namespace boot_test;

// Walks the four captions twice and back to the start. State k begins at k * 300 ms, so the fifth
// entry, at 1200 ms, is the plain "Loading" again.
TEST(Startup, LoadingCaptionCyclesEvery300ms) {
    World w;  // the route request stays unanswered: the launch screen stays
    const std::vector<std::string> expected = {"Loading", "Loading.", "Loading..", "Loading...", "Loading",
                                               "Loading.", "Loading..", "Loading...", "Loading"};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(w.loadingText(), expected[k]) << "at " << w.te.now() << " ms";
        // Stops 1 ms short of the change and then steps over it, so a timer that fires early or
        // late by a single millisecond fails.
        w.te.advance(299);
        EXPECT_EQ(w.loadingText(), expected[k]) << "just before the next state";
        w.te.advance(1);
    }
}

// Checks positions right after construction, before time moves, because the circle starts to
// travel with the first advance.
TEST(Startup, LaunchScreenLayout) {
    World w;
    auto* picture = w.te.findByName("imgLaunch");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(static_cast<engine::Image*>(picture)->path, "launch.jpg");
    EXPECT_DOUBLE_EQ(picture->x, 375);
    EXPECT_DOUBLE_EQ(picture->y, 667);
    auto text = w.c->main->loadingText();
    EXPECT_DOUBLE_EQ(text->x, 375);
    EXPECT_DOUBLE_EQ(text->y, 1067);
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(w.te.findByName("imgLoadingBg")->y, 1107);
    auto* progress = w.te.findByName("imgLoadingProgress");
    EXPECT_DOUBLE_EQ(progress->x, 355);
    EXPECT_DOUBLE_EQ(progress->y, 1110);
    auto circle = w.c->main->circle();
    // The circle starts 20 inside the left end of the bar: the bar's centre 355, less half its
    // width, plus 20.
    EXPECT_DOUBLE_EQ(circle->x, 355 - progress->width() / 2 + 20);
    // Constant speed to 150 right of the centre in 5000 ms.
    const double x0 = circle->x;
    w.te.advance(2500);
    // Halfway through the 5000 ms a linear move stands at the mean of its start and its end at 525
    // (375 + 150). An eased move could miss this while still ending correctly.
    EXPECT_NEAR(circle->x, (x0 + 525) / 2, 0.5);
    w.te.advance(2500);
    EXPECT_DOUBLE_EQ(circle->x, 525);
    // The launch screen lies above the display root.
    auto& kids = w.te.stage().children();
    // Index of a named child of the stage, or -1 when there is none. A later child is drawn above
    // an earlier one.
    auto pos = [&](const std::string& n) {
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i]->name == n) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GT(pos("launch"), pos("_MainGroup"));
    // Needed beside the comparison above, which would also hold if _MainGroup were missing and
    // gave -1.
    EXPECT_GE(pos("_MainGroup"), 0);
}

// Every time is measured from t0, the moment the channel becomes ready: full opacity until 1200
// ms, a fade of 300 ms, then the login at 1500 ms. The answer is held back for a second to show
// that the clock starts at the answer and not at launch.
TEST(Startup, SdkReadyFadesFrom1200msAndOpensLoginAt1500ms) {
    World w(ownAccount());
    w.http->hold();
    w.te.advance(1000);
    ASSERT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);
    w.http->respond(w.http->requestsTo(kRouteUrl)[0].id, engine::FakeHttp::ok(w.c->liblua->aes(route(100).dump())));
    w.te.advance(1);  // delivered: the channel is ready now
    // Taken after the 1 ms step that delivers the answer. Taken before it, each boundary below
    // would be off by one.
    const int64_t t0 = w.te.now();
    auto launch = w.c->main->launchGroup();
    ASSERT_TRUE(launch);
    auto circle = w.c->main->circle();
    auto* progress = w.te.findByName("imgLoadingProgress");
    w.te.advance(200);
    // Once ready, the circle no longer needs its 5000 ms. Within 200 ms it is 20 inside the right
    // end of the bar, the mirror of its starting place.
    EXPECT_DOUBLE_EQ(circle->x, progress->x + progress->width() / 2 - 20);

    // Computed from t0 and not written as a fixed step, so the checks above can change their
    // advances without shifting this one.
    w.te.advance(t0 + 1200 - w.te.now());
    EXPECT_DOUBLE_EQ(launch->alpha, 1);
    w.te.advance(150);
    // 150 of the 300 ms have passed, hence half the opacity.
    EXPECT_NEAR(launch->alpha, 0.5, 0.01);
    // Now at t0 + 1499: the launch group still lives and no login exists. The next millisecond
    // swaps them.
    w.te.advance(149);
    EXPECT_FALSE(launch->isDead());
    EXPECT_EQ(w.login(), nullptr);
    w.te.advance(1);
    EXPECT_TRUE(launch->isDead());
    ASSERT_NE(w.login(), nullptr);
    EXPECT_EQ(w.te.e().scenes->currentName(), client::LoginView::kModule);
    // noGetRoute tells the login that the route data is already held. The single request counted
    // at the end confirms that it was not fetched again.
    EXPECT_EQ(w.login()->params, json({{"isAutoLogin", true}, {"noGetRoute", true}}));
    // The route data is kept for the login, and the caption's timer is gone.
    EXPECT_FALSE(w.c->sdk->_routeData.is_null());
    // Only growth is checked, so timers that run out during the next second are allowed.
    const size_t timers = w.te.e().timers.count();
    w.te.advance(1000);
    EXPECT_LE(w.te.e().timers.count(), timers);
    EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);
}

// The second report comes 100 ms after the first and must not restart the wait: login still opens
// at t0 + 1499 + 1, not 100 ms later. The opened count catches a second login that would replace
// the first unseen.
TEST(Startup, SdkReadyTwiceActsOnce) {
    World w(ownAccount());
    w.answerRoute(route(100));
    w.te.advance(1);
    const int64_t t0 = w.te.now();
    w.te.advance(100);
    w.c->sdk->sdkInitComplete();  // the channel reports again
    w.te.advance(t0 + 1499 - w.te.now());
    EXPECT_EQ(w.login(), nullptr);
    w.te.advance(1);
    ASSERT_NE(w.login(), nullptr);
    w.te.advance(3000);
    EXPECT_EQ(w.login()->opened, 1);
    // By now the launch group is dead, so a late report must neither use it nor open the login
    // again.
    w.c->sdk->sdkInitComplete();  // after the launch screen is gone
    w.te.advance(3000);
    EXPECT_EQ(w.login()->opened, 1);
}

// A version sent by the route server and whether start-up may go on with it.
struct VersionCase {
    const char* name;
    double ver;
    bool passes;
};

class VersionCheck : public ::testing::TestWithParam<VersionCase> {};

// Passing versions reach the login; newer ones stop on the launch screen with a dialog that leads
// to the download.
TEST_P(VersionCheck, AgainstClientVersion100) {
    const VersionCase& vc = GetParam();
    World w(ownAccount());
    w.answerRoute(route(vc.ver));
    // Well past the 1500 ms at which login would open, so its absence means that it was blocked
    // and not merely late.
    w.te.advance(5000);
    if (vc.passes) {
        ASSERT_NE(w.login(), nullptr);
        EXPECT_EQ(w.te.findText("游戏已有最新版,请前往下载"), nullptr);
        return;
    }
    EXPECT_EQ(w.login(), nullptr);
    ASSERT_NE(w.launch(), nullptr);
    // The caption and bar are hidden because nothing is loading any more, while the picture stays
    // as the dialog's background.
    EXPECT_FALSE(w.c->main->loadingGroup()->isVisible);
    EXPECT_TRUE(w.te.findByName("imgLaunch")->isVisible);
    auto* line = w.te.findText("游戏已有最新版,请前往下载");
    ASSERT_NE(line, nullptr);
    auto* box = w.te.findByName("failureBox");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(w.te.findByName("gOk", box), nullptr);
    // gUI's dialog: OK alone; Cancel is there but hidden.
    auto* cancel = w.te.findByName("gCancel", box);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isVisible);
    // Above the launch screen.
    EXPECT_EQ(w.te.stage().children().back()->name, "failureBox");
    ASSERT_TRUE(w.te.tap(w.te.findByName("btn", w.te.findByName("gOk", box))));
    w.te.advance(10);
    // OK both opens the download address and asks for the exit.
    EXPECT_EQ(w.te.e().system.openedURLs(), std::vector<std::string>{kUpdateUrl});
    EXPECT_TRUE(w.te.e().exitRequested);
    // Runs on after the exit request to show that no timer left from start-up opens the login
    // after all.
    w.te.advance(5000);
    EXPECT_EQ(w.login(), nullptr);
}

// The limit lies between 100 and 101: an equal version passes and the first higher one is stopped.
INSTANTIATE_TEST_SUITE_P(Route, VersionCheck,
                         ::testing::Values(VersionCase{"ver99", 99, true}, VersionCase{"ver100", 100, true},
                                           VersionCase{"ver101", 101, false}, VersionCase{"ver200", 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });
