// Start-up against a scripted route server: the route request's failures, retries,
// events and addresses, and the SDK's events.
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

// One scripted bad answer and the dialog text it must lead to. The test dereferences answer
// without a check, so a row has to fill it.
struct RouteFailure {
    const char* name;
    std::optional<engine::HttpResponse> answer;
    const char* shown;
};

class RouteFailures : public ::testing::TestWithParam<RouteFailure> {};

// The world starts with its route request open, gets one bad answer and runs 100 ms. Whatever the
// failure, the launch screen must stay alive with no login scene behind it, and the sdkLoading
// overlay must be gone so that the dialog is not left under it.
TEST_P(RouteFailures, KeepTheLaunchScreen) {
    const RouteFailure& f = GetParam();
    World w(ownAccount());
    std::vector<std::pair<double, std::string>> events;
    w.c->liblua->submitOlExtraEvent = [&](double code, const std::string& msg) { events.emplace_back(code, msg); };
    // The body goes out as the row gives it. A good answer is passed through liblua->aes first, as
    // RouteEventsAndTheSdkOverlay does, so these rows also stand for text that was never encoded.
    w.replyRoute(*f.answer);
    w.te.advance(100);
    EXPECT_NE(w.te.findText(f.shown), nullptr);
    EXPECT_EQ(w.login(), nullptr);
    EXPECT_NE(w.launch(), nullptr);
    EXPECT_FALSE(w.c->main->launchGroup()->isDead());
    EXPECT_EQ(w.te.findByName("sdkLoading"), nullptr);
}

// Two texts tell the data failures apart. An empty body and one of 64 MiB of spaces give "数据异常！",
// while a body that is present but yields no usable object gives "数据错误！". The array [1,2] is valid
// JSON and still fails, because route data must be an object. The 200000 nested brackets check
// that deep input ends in the dialog and not in a stack overflow.
INSTANTIATE_TEST_SUITE_P(
    Route, RouteFailures,
    ::testing::Values(RouteFailure{"networkError", engine::FakeHttp::error(), "网络连接错误,是否重新连接？"},
                      RouteFailure{"empty", engine::FakeHttp::ok(""), "数据异常！"},
                      RouteFailure{"notJson", engine::FakeHttp::ok("<html>busy</html>"), "数据错误！"},
                      RouteFailure{"jsonButNoObject", engine::FakeHttp::ok("[1,2]"), "数据错误！"},
                      RouteFailure{"nestedDeep",
                                   engine::FakeHttp::ok("{\"url\":" + std::string(200000, '[') +
                                                        std::string(200000, ']') + "}"),
                                   "数据错误！"},
                      RouteFailure{"pastTheSizeLimit", engine::FakeHttp::ok(std::string(64u * 1024u * 1024u, ' ')),
                                   "数据异常！"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each block builds its own world, since OK and Cancel both end the failure dialog and the request
// counts must start from zero.
TEST(Startup, RouteNetworkErrorRetriesOnOkAndEndsOnCancel) {
    {
        World w(ownAccount());
        w.replyRoute(engine::FakeHttp::error());
        w.te.advance(10);
        auto* box = w.te.findByName("failureBox");
        ASSERT_NE(box, nullptr);
        // The good answer is scripted only after the first request has failed, so the retry is
        // what receives it. Version 100 passes the version check, which lets start-up run on to
        // the login.
        w.answerRoute(route(100));
        w.te.advance(300);  // the dialog pops in
        // Both buttons hold a child named "btn", so the search is limited to the gOk group. A
        // search from the root could find the wrong one.
        w.te.tap(w.te.findByName("btn", w.te.findByName("gOk", box)));
        // Login opens 1500 ms after the channel is ready, so 2000 ms leaves room for the retried
        // request as well.
        w.te.advance(2000);
        EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 2u);
        EXPECT_NE(w.login(), nullptr);
    }
    {
        World w(ownAccount());
        w.replyRoute(engine::FakeHttp::error());
        w.te.advance(10);
        auto* box = w.te.findByName("failureBox");
        ASSERT_NE(box, nullptr);
        w.te.advance(300);  // the dialog pops in
        w.te.tap(w.te.findByName("btn", w.te.findByName("gCancel", box)));
        w.te.advance(10);
        EXPECT_TRUE(w.te.e().exitRequested);
        // Cancel asks the engine to exit and sends nothing more: the one request is the failed
        // one.
        EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);
    }
}

// Follows one route request from pending to answered, then checks when the held data is reused.
// The listener is installed after the world has already sent its first request, so codes misses
// whatever was reported at that moment.
TEST(Startup, RouteEventsAndTheSdkOverlay) {
    World w(ownAccount());  // the first route request waits for its answer
    std::vector<double> codes;
    w.c->liblua->submitOlExtraEvent = [&](double code, const std::string&) { codes.push_back(code); };
    EXPECT_NE(w.te.findByName("sdkLoading"), nullptr);
    ASSERT_EQ(w.http->pendingIds().size(), 1u);
    // Answered by id and encoded through liblua->aes, the form in which the client expects route
    // data.
    w.http->respond(w.http->pendingIds()[0], engine::FakeHttp::ok(w.c->liblua->aes(route().dump())));
    w.te.advance(1);
    // 302 is reported once the answer has been taken in. The overlay goes away in the same step,
    // and the user centre address is filled from the route data.
    EXPECT_EQ(codes, std::vector<double>{302});
    EXPECT_EQ(w.te.findByName("sdkLoading"), nullptr);
    EXPECT_EQ(w.c->sdk->_userCenterUrl, "http://uc.test/u");
    // Held data answers at once; dropped data is fetched again.
    int answers = 0;
    w.c->sdk->_requestRouteData([&](const json&) { ++answers; });
    // No time has passed since the call, so the callback ran inside _requestRouteData itself and
    // no request was needed.
    EXPECT_EQ(answers, 1);
    // Null is how the SDK sees that it holds no route data, so the next call has to go to the
    // server.
    w.c->sdk->_routeData = nullptr;
    w.c->sdk->_requestRouteData([&](const json&) { ++answers; });
    // The second fetch adds 300 as soon as it is sent. It is never answered here, so no second 302
    // follows: the list is 302 from the first answer, then 300 from the new request.
    EXPECT_EQ(codes, (std::vector<double>{302, 300}));
    EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 2u);
}

// A combination of the three mode switches and the address getRouteUrl must build from it.
struct RouteUrlCase {
    const char* name;
    int testNet, testPay, routeChange;
    std::string url;
};

class RouteUrls : public ::testing::TestWithParam<RouteUrlCase> {};

// The switches are set after the world is built, so getRouteUrl has to read them when it is
// called. The result is compared directly and no request is sent for it.
TEST_P(RouteUrls, FromTheModes) {
    const RouteUrlCase& rc = GetParam();
    World w(ownAccount());
    w.c->sdk->testNetMode = rc.testNet;
    w.c->sdk->testPayMode = rc.testPay;
    w.c->userModel->routeChange = rc.routeChange;
    w.c->sdk->testRouteUrl = "http://test.route/list.aspx";
    EXPECT_EQ(client::channelConfig::getRouteUrl(*w.c->sdk), rc.url);
}

// The rows fix the precedence: testNet beats testPay, which beats routeChange. With all three at 1
// the test address is used as it stands; with testNet at 0 and the other two at 1 the result is
// lines-1, not lines-10.
INSTANTIATE_TEST_SUITE_P(
    Route, RouteUrls,
    ::testing::Values(RouteUrlCase{"plain", 0, 0, 0, kRouteUrl},
                      RouteUrlCase{"routeChange", 0, 0, 1, "http://route.test/Lines_QRVN/lines-10.aspx"},
                      RouteUrlCase{"testPay", 0, 1, 0, "http://route.test/Lines_QRVN/lines-1.aspx"},
                      RouteUrlCase{"testPayWinsOverRouteChange", 0, 1, 1, "http://route.test/Lines_QRVN/lines-1.aspx"},
                      RouteUrlCase{"testNet", 1, 1, 1, "http://test.route/list.aspx"}),
    [](const auto& info) { return std::string(info.param.name); });

// A code must be both known and a number to be passed on. 305 is dropped as unknown, and "300" is
// dropped for being text, although the number 300 is reported elsewhere. Only 154 reaches the
// listener.
TEST(Startup, SdkEventsOnlyKnownNumericCodes) {
    World w(ownAccount());
    std::vector<double> codes;
    w.c->liblua->submitOlExtraEvent = [&](double code, const std::string&) { codes.push_back(code); };
    w.c->sdk->submitOlExtraEvent(305, "");
    w.c->sdk->submitOlExtraEvent("300", "");
    w.c->sdk->submitOlExtraEvent(154, "x");
    EXPECT_EQ(codes, std::vector<double>{154});
}
