// The channel layer's own transport: the route address, the user-centre requests with
// their failure order and the SDK overlay, and debug traces without credentials.
#include "sdk/sdkWorld.hpp"

#include "client/gamelib/gDebug.hpp"
#include "client/sdks/channelConfig.hpp"
#include "client/tools/netModule.hpp"

using namespace sdk_test;

namespace {

// One row of the address table: the two test modes set on the SDK, the value the routeChange hook
// returns, and the address expected from them.
struct Address {
    int testNet, testPay, routeChange;
    const char* url;
};

class RouteAddress : public ::testing::TestWithParam<Address> {};

}  // namespace

TEST(RouteAddress, DefaultLineUrlTakesTheListPath) {
    EXPECT_EQ(client::AppConfig::make().lineUrl, "http://127.0.0.1:8700/Lines_QRVN/lines");
}

TEST_P(RouteAddress, SuffixByMode) {
    const Address a = GetParam();
    World w;
    client::Sdk& sdk = w.sdk();
    sdk.testNetMode = a.testNet;
    sdk.testPayMode = a.testPay;
    // The row is captured by value, so the hook does not depend on the lifetime of the test's
    // local variable.
    sdk.hooks.routeChange = [a] { return a.routeChange; };
    EXPECT_EQ(client::channelConfig::getRouteUrl(sdk, 200), a.url);
}

// The rows fix the precedence. testNetMode wins over everything and gives a local address.
// Otherwise testPayMode gives "-1" whatever routeChange says, routeChange alone gives "-10", and
// with all three at 0 the list address has no suffix.
INSTANTIATE_TEST_SUITE_P(
    Modes, RouteAddress,
    ::testing::Values(Address{0, 0, 0, "http://route.test/Lines_QRVN/lines.aspx"},
                      Address{0, 1, 1, "http://route.test/Lines_QRVN/lines-1.aspx"},
                      Address{0, 1, 0, "http://route.test/Lines_QRVN/lines-1.aspx"},
                      Address{0, 0, 1, "http://route.test/Lines_QRVN/lines-10.aspx"},
                      Address{1, 1, 1, "http://127.0.0.1:8700/route-test.aspx"}));

TEST(Route, AnswerWithoutStatIsRouteDataAndEventsAre300Then302) {
    // The last argument holds back the start, so the route can be replaced before the first
    // request is answered from it.
    World w(true, "", "", false);
    w.route = {{"url", json::array()}, {"other", {{"ucUrl", kUcUrl}}}};
    w.run();
    w.advance(1);
    // The reply has no "stat" and an empty server list, and still counts as a success. A route
    // reply is judged differently from a user-centre reply, where a missing stat is a refusal.
    EXPECT_FALSE(w.sdk()._routeData.is_null());
    EXPECT_EQ(w.sdk()._userCenterUrl, kUcUrl);
    ASSERT_EQ(w.bridge.events.size(), 2u);
    EXPECT_EQ(w.bridge.events[0], std::make_pair(300.0, std::string()));
    EXPECT_EQ(w.bridge.events[1], std::make_pair(302.0, std::string()));
}

namespace {

// A client whose first route request waits for the test's answer.
struct RouteWorld : World {
    // Start-up is held back until autoRoute is off. Otherwise the base constructor would run the
    // client with the automatic answer in place, and the first request would not wait for the
    // test.
    RouteWorld() : World(true, "", "", false) {
        autoRoute = false;
        run();
        advance(1);
    }
    std::vector<engine::FakeRequest> routeRequests() const { return w.http->requestsTo(kRouteUrl); }
    bool answerRoute(const engine::HttpResponse& r) { return answer(kRouteUrl, r); }
};

// One bad answer to the route request: the name of the case, a function that builds the response,
// and the text expected in both the toast and event 304. The function takes the world because some
// answers must go through its cipher, and being a plain pointer it can hold just lambdas without
// captures.
struct RouteGarbage {
    const char* name;
    engine::HttpResponse (*answer)(const World&);
    const char* text;
};

class RouteGarbageAnswers : public ::testing::TestWithParam<RouteGarbage> {};

}  // namespace

TEST(Route, PlainJsonAnswerIsAcceptedWhileTheCipherIsOn) {
    RouteWorld w;
    ASSERT_FALSE(w.w.c->liblua->isLight);
    ASSERT_EQ(w.routeRequests().size(), 1u);
    // Searching backwards from position 0 is a test for a prefix. "shade=" marks a ciphered body
    // and "light=" a plain one, the same pair World::decode tells apart.
    EXPECT_EQ(w.routeRequests()[0].body.rfind("shade=", 0), 0u);
    // The route goes back unciphered here, while the automatic answer ciphers it. The client has
    // to accept both forms even though its own request was ciphered.
    ASSERT_TRUE(w.answerRoute(engine::FakeHttp::ok(w.route.dump())));
    EXPECT_EQ(w.sdk()._routeData, w.route);
    EXPECT_EQ(w.sdk()._userCenterUrl, kUcUrl);
    ASSERT_EQ(w.bridge.events.size(), 2u);
    EXPECT_EQ(w.bridge.events[1].first, 302);
}

TEST(Route, NetworkErrorAsksToReconnectAndOkSendsTheSameRequestAgain) {
    RouteWorld w;
    ASSERT_TRUE(w.answerRoute(engine::FakeHttp::error()));
    EXPECT_FALSE(w.sdk()._tools.isLoading());
    // Event 300 marks the start of the fetch and 304 its failure, in place of the 302 that follows
    // a success. The event carries the bare error, and the dialog adds the question to it.
    ASSERT_EQ(w.bridge.events.size(), 2u);
    EXPECT_EQ(w.bridge.events[0], std::make_pair(300.0, std::string()));
    EXPECT_EQ(w.bridge.events[1], std::make_pair(304.0, std::string("网络连接错误")));
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0].text, "网络连接错误,是否重新连接？");
    ASSERT_TRUE(w.dialogs[0].cancel) << "OK and Cancel";
    EXPECT_TRUE(w.sdk()._routeData.is_null());

    w.dialogs[0].ok();
    w.advance(1);
    const auto sent = w.routeRequests();
    ASSERT_EQ(sent.size(), 2u);
    // The bodies are compared after decoding, so the check is on the content of the record and not
    // on the bytes sent.
    EXPECT_EQ(w.decode(sent[1].body), w.decode(sent[0].body));
    EXPECT_EQ(w.bridge.events.size(), 2u) << "a retry is no new fetch";
    // The first request has been answered with the error, so the oldest one still waiting is the
    // retry.
    ASSERT_TRUE(w.answerRoute(engine::FakeHttp::ok(w.cipher(w.route.dump()))));
    EXPECT_EQ(w.sdk()._routeData, w.route);
    w.advance(1800);
    EXPECT_EQ(w.scene(), "scene.default.loginView") << "the callback of the first request ran";
    EXPECT_EQ(w.exits, 0);
}

TEST(Route, CancelOnTheReconnectQuestionEndsTheApp) {
    RouteWorld w;
    ASSERT_TRUE(w.answerRoute(engine::FakeHttp::error()));
    ASSERT_EQ(w.dialogs.size(), 1u);
    // Cancel ends the app through the exit hook and sends nothing more, so the request count stays
    // at one.
    w.dialogs[0].cancel();
    EXPECT_EQ(w.exits, 1);
    EXPECT_EQ(w.routeRequests().size(), 1u);
}

// Unlike a network error, an answer that arrives but cannot be used offers no retry: there is a
// toast and no dialog, and the client stays where it is.
TEST_P(RouteGarbageAnswers, ToastAndEvent304ThenNothing) {
    RouteWorld w;
    ASSERT_TRUE(w.answerRoute(GetParam().answer(w)));
    EXPECT_FALSE(w.sdk()._tools.isLoading());
    ASSERT_EQ(w.bridge.events.size(), 2u);
    EXPECT_EQ(w.bridge.events[1], std::make_pair(304.0, std::string(GetParam().text)));
    EXPECT_EQ(w.toasts, std::vector<std::string>{GetParam().text});
    EXPECT_TRUE(w.dialogs.empty());
    EXPECT_TRUE(w.sdk()._routeData.is_null());
    // Longer than the 1800 ms that leads to the login scene after a good route, so a late callback
    // or an automatic retry would show up by now.
    w.advance(3000);
    EXPECT_EQ(w.routeRequests().size(), 1u) << "nothing is retried on its own";
    EXPECT_NE(w.scene(), "scene.default.loginView") << "the callback did not run";
}

// Just the empty body gives the first text. Plain text that is no JSON, deciphered JSON that is
// cut off, and valid JSON that is an array and not an object share the second one.
INSTANTIATE_TEST_SUITE_P(
    Answers, RouteGarbageAnswers,
    ::testing::Values(
        RouteGarbage{"Empty", [](const World&) { return engine::FakeHttp::ok(""); }, "数据异常！"},
        RouteGarbage{"PlainGarbage", [](const World&) { return engine::FakeHttp::ok("<html>oops"); }, "数据错误！"},
        RouteGarbage{"CipheredGarbage", [](const World& w) { return engine::FakeHttp::ok(w.cipher("{\"url\":")); },
                     "数据错误！"},
        RouteGarbage{"NotAnObject", [](const World& w) { return engine::FakeHttp::ok(w.cipher("[1,2]")); },
                     "数据错误！"}),
    [](const ::testing::TestParamInfo<RouteGarbage>& i) { return std::string(i.param.name); });

namespace {

// Same shape as the route's table, but here the text is expected in a dialog, not in a toast.
struct UcFailure {
    const char* name;
    engine::HttpResponse (*answer)(const World&);
    const char* text;
};

class UserCentreFailures : public ::testing::TestWithParam<UcFailure> {};

}  // namespace

TEST_P(UserCentreFailures, OkOnlyDialogThenErrListener) {
    World w;
    w.toLogin();
    w.w.http->hold(false);
    int ok = 0, err = 0;
    client::NetMod::Request r;
    r.data = {{"cmd", "Login"}, {"userName", "abc"}, {"passWord", "secret1"}};
    r.listener = [&](const json&) { ++ok; };
    r.errListener = [&] { ++err; };
    // Starts the count of dialogs from zero, so the one checked below belongs to this request.
    w.dialogs.clear();
    w.sdk()._netMod.call(std::move(r));
    EXPECT_TRUE(w.sdk()._tools.isLoading());
    ASSERT_TRUE(w.answerUc(GetParam().answer(w)));
    EXPECT_FALSE(w.sdk()._tools.isLoading());
    // On a failure the overlay goes first, then the dialog appears, and the caller's errListener
    // runs after OK. A caller can therefore open something new in errListener without covering the
    // message.
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0].text, GetParam().text);
    EXPECT_FALSE(w.dialogs[0].cancel) << "OK only";
    EXPECT_EQ(err, 0) << "errListener waits for the OK";
    w.dialogs[0].ok();
    EXPECT_EQ(err, 1);
    EXPECT_EQ(ok, 0);
}

// An empty body and one that is empty after deciphering are treated alike. A refusal shows the
// server's own msg unchanged, with "#" kept as a character and not turned into a line break. A
// reply without "stat" is a refusal too.
INSTANTIATE_TEST_SUITE_P(
    Answers, UserCentreFailures,
    ::testing::Values(
        UcFailure{"NetworkError", [](const World&) { return engine::FakeHttp::error(); }, "网络连接错误！"},
        UcFailure{"Empty", [](const World&) { return engine::FakeHttp::ok(""); }, "数据异常！"},
        UcFailure{"EmptyAfterTheCipher", [](const World& w) { return engine::FakeHttp::ok(w.cipher("")); }, "数据异常！"},
        UcFailure{"NotJson", [](const World& w) { return engine::FakeHttp::ok(w.cipher("<html>")); }, "数据错误！"},
        UcFailure{"RefusalKeepsHashOnOneLine",
                  [](const World& w) {
                      return engine::FakeHttp::ok(w.cipher(R"({"stat":0,"msg":"账号或密码错误#请重试"})"));
                  },
                  "账号或密码错误#请重试"},
        UcFailure{"StatAbsent", [](const World& w) { return engine::FakeHttp::ok(w.cipher(R"({"msg":"无"})")); }, "无"}),
    [](const ::testing::TestParamInfo<UcFailure>& i) { return std::string(i.param.name); });

TEST(UserCentre, SuccessRunsTheListenerWithTheReplyAndPostsToUcUrl) {
    World w;
    w.toLogin();
    json got;
    client::NetMod::Request r;
    r.data = {{"cmd", "LoginVerify"}, {"uid", "a"}, {"token", "t"}};
    r.listener = [&](const json& reply) { got = reply; };
    w.sdk()._netMod.call(std::move(r));
    // Start-up may not be the only sender, so the test looks at the newest record instead of
    // counting them.
    const auto sent = w.ucSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()["cmd"], "LoginVerify");
    EXPECT_EQ(w.w.http->requestsTo(kUcUrl).back().body.rfind("shade=", 0), 0u);
    ASSERT_TRUE(w.answerUc(ucOk()));
    EXPECT_EQ(got["info"][0], "10001");
    EXPECT_TRUE(w.dialogs.empty());
}

TEST(UserCentre, TwoRequestsLeaveOneOverlayRemovedByTheFirstAnswer) {
    World w;
    w.toLogin();
    for (int i = 0; i < 2; ++i) {
        client::NetMod::Request r;
        r.data = {{"cmd", "Login"}};
        // Neither listener is set, and the first answer is still handled: both are optional.
        w.sdk()._netMod.call(std::move(r));
    }
    EXPECT_EQ(w.w.te.findAllByName("sdkLoading").size(), 1u);
    ASSERT_TRUE(w.answerUc(ucOk()));
    // The overlay keeps no count of requests. Two calls share one overlay, and the first answer
    // removes it although the second request is still waiting.
    EXPECT_TRUE(w.w.te.findAllByName("sdkLoading").empty());
}

TEST(UserCentre, TracesBannersWithoutAnyCredential) {
    World w;
    w.toLogin();
    std::vector<std::string> lines;
    // Sends the debug output to a list, so that each traced line can be searched afterwards.
    w.sdk().hooks.print = [&](const std::string& l) { lines.push_back(l); };
    const std::vector<json> records = {
        {{"cmd", "Login"}, {"userName", "abc"}, {"passWord", "SECRET1"}},
        {{"cmd", "Register"}, {"userName", "abc"}, {"firstPwd", "SECRET2"}, {"secondPwd", "SECRET2"}},
        {{"cmd", "LoginVerify"}, {"uid", "abc"}, {"token", "SECRET3"}},
    };
    for (const json& rec : records) {
        client::NetMod::Request r;
        r.data = rec;
        w.sdk()._netMod.call(std::move(r));
        // A reply that echoes a credential is masked as well.
        json reply = ucOk();
        // A success reply normally holds no token; one is added so that the reply side of the
        // trace has something to mask.
        reply["token"] = "SECRET4";
        ASSERT_TRUE(w.answerUc(reply));
    }
    bool sawRequestBanner = false, sawReplyBanner = false;
    for (const auto& l : lines) {
        // The planted values share the word "SECRET", so one search covers the passwords, the
        // token sent and the token in the reply.
        EXPECT_EQ(l.find("SECRET"), std::string::npos) << l;
        if (l == client::netModule::tipLine("Register", 1)) sawRequestBanner = true;
        if (l == client::netModule::tipLine("LoginVerify", 2)) sawReplyBanner = true;
    }
    // These two checks keep the test honest: with tracing off there would be no lines, and the
    // search for credentials would pass without proving anything. The second argument of tipLine
    // is 1 for a request and 2 for a reply.
    EXPECT_TRUE(sawRequestBanner);
    EXPECT_TRUE(sawReplyBanner);
    EXPECT_EQ(client::netModule::tipLine("Login", 1).size(), 80u);
}

TEST(UserCentre, DebugMaskCoversEveryCredentialKey) {
    // Each key gets its own value, so a failure shows which one is left unmasked. The values do
    // not occur in the key names, so a match can only come from a value.
    const std::string line = R"({"passWord":"P1","firstPwd":"P2","secondPwd":"P3","token":"P4","session":"P5"})";
    const std::string out = client::GDebug::mask(line);
    for (const char* secret : {"P1", "P2", "P3", "P4", "P5"}) EXPECT_EQ(out.find(secret), std::string::npos) << out;
}
