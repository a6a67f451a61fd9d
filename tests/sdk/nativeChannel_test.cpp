// The native channel module on a scripted channel SDK: its start and the retry question,
// the channel login verified at the user centre, payments and their failure alert, the
// Android guard, leaving the game and the channel's logout.
#include "sdk/sdkWorld.hpp"

#include "client/data/runtimeData.hpp"
#include "client/sdks/channel/sdkChannel.hpp"

using namespace sdk_test;

namespace {

// A native-channel client started and on the login scene.
struct NativeWorld : World {
    // Passing false picks the native channel. toLogin then reports a successful SDK start, so on
    // return the login scene has called sdkLogin and the bridge holds the loginResult callback.
    explicit NativeWorld(const std::string& platform = "") : World(false, "", platform) { toLogin(); }
    const engine::AlertRecord* alert() { return w.te.e().alerts.top(); }
    // Answers the topmost alert by button index, then gives the answer a millisecond to take
    // effect. An alert must be up, because its id is read without a check.
    void answerAlert(int index) {
        w.te.e().alerts.answer(alert()->id, index);
        advance(1);
    }
};

}  // namespace

TEST(NativeChannel, InitFailureAsksToReconnect) {
    // A plain World is used because NativeWorld would run toLogin, which reports the SDK start as
    // successful.
    World w(false);
    w.advance(1);
    ASSERT_EQ(w.bridge.count("sdkInit 0"), 1u);
    ASSERT_TRUE(w.w.c->liblua->onSDKInitComplete);
    // 0 reports a failed start; toLogin passes 1 for success.
    w.w.c->liblua->onSDKInitComplete(0);
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0].text, "SDK初始化失败，是否重新连接？");
    ASSERT_TRUE(w.dialogs[0].cancel);
    w.dialogs[0].ok();
    EXPECT_EQ(w.bridge.count("sdkInit 0"), 2u) << "OK starts again";
    EXPECT_TRUE(w.w.http->requestsTo(kRouteUrl).empty()) << "no route before the SDK is ready";
    // A second failure asks again, so the question can repeat for as long as the start fails. This
    // time Cancel is chosen, which both releases the SDK and ends the app.
    w.w.c->liblua->onSDKInitComplete(0);
    ASSERT_EQ(w.dialogs.size(), 2u);
    w.dialogs[1].cancel();
    EXPECT_EQ(w.bridge.count("sdkRelease"), 1u);
    EXPECT_EQ(w.exits, 1);
}

TEST(NativeChannel, ReadyFetchesTheRouteAndStoresIt) {
    World w(false);
    w.toLogin();
    EXPECT_EQ(w.w.c->runtimeData->data.routeData, w.route);
    ASSERT_NE(w.w.login(), nullptr);
    EXPECT_EQ(w.bridge.count("sdkLogin"), 1u) << "the login scene starts the channel login";
    EXPECT_EQ(w.bridge.count("setSdkLogout"), 1u);
}

TEST(NativeChannel, LoginResultIsVerifiedWithLoginVerify) {
    NativeWorld w;
    // The bridge has this callback because the login scene already called sdkLogin; the test now
    // plays the channel's part by calling it.
    ASSERT_TRUE(w.bridge.loginResult);
    // The channel answers with JSON text. user.a becomes the uid and session.a the token of the
    // request to the user centre.
    w.bridge.loginResult(R"({"user":{"a":"chanUser"},"session":{"a":"tok-123"}})");
    const auto sent = w.ucSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cmd"], "LoginVerify");
    EXPECT_EQ(sent[0]["uid"], "chanUser");
    EXPECT_EQ(sent[0]["token"], "tok-123");
    for (const char* k : {"deviceID", "channelID", "idfa", "gameID", "subAppID", "cVer", "deviceType", "deviceOS"})
        EXPECT_TRUE(sent[0].contains(k)) << k;
    // Eight device and application keys from the loop plus cmd, uid and token make 11, so an extra
    // or missing key fails the test.
    EXPECT_EQ(sent[0].size(), 11u);
    EXPECT_EQ(w.sdk().getUID(), "chanUser");
    ASSERT_TRUE(w.answerUc(ucOk({"40004", "chanUser"})));
    w.advance(1);
    EXPECT_EQ(w.scene(), "scene.default.routeView");
}

TEST(NativeChannel, RefusedVerificationRestartsTheChannelLogin) {
    NativeWorld w;
    w.bridge.loginResult(R"({"user":{"a":"u"},"session":{"a":"t"}})");
    ASSERT_TRUE(w.answerUc(json{{"stat", 0}, {"msg", "验证失败"}}));
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0].text, "验证失败");
    // Still the first login: the channel login is not started again until the player presses OK on
    // the refusal.
    EXPECT_EQ(w.bridge.count("sdkLogin"), 1u);
    w.dialogs[0].ok();
    EXPECT_EQ(w.bridge.count("sdkLogin"), 2u);
}

TEST(NativeChannel, LoginResultNotInItsJsonFormSendsNothing) {
    NativeWorld w;
    // In order: empty text, text that is no JSON, a root that is not an object, a missing session,
    // a user that is not an object, and a null in place of the user's text. The callback has to
    // survive each one, since the same one is called six times.
    for (const char* text : {"", "not json", "[]", R"({"user":{"a":"u"}})", R"({"user":"u","session":{"a":"t"}})",
                             R"({"user":{"a":null},"session":{"a":"t"}})"}) {
        w.bridge.loginResult(text);
    }
    EXPECT_TRUE(w.ucSent().empty());
}

TEST(NativeChannel, FailedPaymentShowsTheAlertAndClearsTheFlagAfter2s) {
    NativeWorld w;
    int completed = 0;
    ASSERT_TRUE(w.sdk().payByIndex({{"index", 3}, {"orderID", "o"}}, [&](const json&) { ++completed; }));
    EXPECT_TRUE(w.sdk()._tools.isLoading());
    ASSERT_EQ(w.bridge.pays.size(), 1u);
    w.bridge.pays[0].onResult({{"isSuccess", 0}, {"orderID", "o"}});
    EXPECT_FALSE(w.sdk()._tools.isLoading());
    // A failed payment does not reach the caller's callback; the caller can see it through
    // isPayFaile and the player through the alert.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(w.sdk().isPayFaile);
    w.advance(1);
    ASSERT_NE(w.alert(), nullptr);
    EXPECT_EQ(w.alert()->title, "支付");
    EXPECT_EQ(w.alert()->message, "支付失败！！");
    EXPECT_EQ(w.alert()->buttons, std::vector<std::string>{"OK"});
    // With the millisecond above, 1998 ms have passed since the failure and the flag still stands.
    // The next 3 ms bring it to 2001, past the two-second timer.
    w.advance(1997);
    EXPECT_TRUE(w.sdk().isPayFaile);
    w.advance(3);
    EXPECT_FALSE(w.sdk().isPayFaile);
}

TEST(NativeChannel, AnsweringThePaymentAlertClearsTheFlag) {
    NativeWorld w;
    ASSERT_TRUE(w.sdk().payByIndex({{"index", 3}, {"orderID", "o"}}, nullptr));
    w.bridge.pays[0].onResult({{"isSuccess", 0}});
    w.advance(1);
    // Only a millisecond or two have passed since the failure, so it is the answer that clears the
    // flag here, not the two-second timer.
    w.answerAlert(1);
    EXPECT_FALSE(w.sdk().isPayFaile);
}

TEST(NativeChannel, SuccessfulPaymentCallsBackWithTheOrder) {
    NativeWorld w;
    json got;
    ASSERT_TRUE(w.sdk().payByIndex({{"index", 8}, {"orderID", "ord-8"}}, [&](const json& r) { got = r; }));
    // The caller gives just an index and an order; the price sent to the channel is looked up from
    // the index.
    EXPECT_EQ(w.bridge.pays[0].price, 28800);
    w.bridge.pays[0].onResult({{"isSuccess", 1}, {"orderID", "chan-order"}});
    // The order handed back is the one given to payByIndex, wrapped in a list. The channel's own
    // "chan-order" is not used.
    EXPECT_EQ(got, json({{"orderList", {"ord-8"}}}));
    EXPECT_FALSE(w.sdk().isPayFaile);
}

TEST(NativeChannel, AndroidDropsBothOverlaysAfter10sWithoutAnAnswer) {
    NativeWorld w("Android");
    int gameLoadingHidden = 0;
    // The game's loading overlay is separate from the SDK's and is reached through this hook, so
    // the test counts calls to it.
    w.sdk().hooks.hideGameLoading = [&] { ++gameLoadingHidden; };
    ASSERT_TRUE(w.sdk().payByIndex({{"index", 1}, {"orderID", "o"}}, nullptr));
    // One millisecond short of the limit the overlay must still be up; the next advance reaches
    // exactly 10000 ms.
    w.advance(9999);
    EXPECT_TRUE(w.sdk()._tools.isLoading());
    w.advance(1);
    EXPECT_FALSE(w.sdk()._tools.isLoading());
    EXPECT_EQ(gameLoadingHidden, 1);
    // A late answer is still handled.
    w.bridge.pays[0].onResult({{"isSuccess", 0}});
    // The guard removes the overlays but does not cancel the payment, so a failure that arrives
    // later still sets the flag.
    EXPECT_TRUE(w.sdk().isPayFaile);
}

TEST(NativeChannel, NoGuardOffAndroid) {
    NativeWorld w("iPhone OS");
    ASSERT_TRUE(w.sdk().payByIndex({{"index", 1}, {"orderID", "o"}}, nullptr));
    // Twice the Android limit. On this platform the overlay stays until the channel answers.
    w.advance(20000);
    EXPECT_TRUE(w.sdk()._tools.isLoading());
}

TEST(NativeChannel, ExitThroughTheChannelReportsAndReleases) {
    NativeWorld w("Android");
    w.w.c->runtimeData->data.isInGame = true;
    w.sdk().channel()->appExit();
    ASSERT_EQ(w.bridge.count("sdkExit"), 1u);
    // The channel has no dialog of its own: the game's alert.
    w.bridge.exitOwn();
    w.advance(1);
    ASSERT_NE(w.alert(), nullptr);
    EXPECT_EQ(w.alert()->message, "确定退出游戏吗?");
    // Button 1 is the confirming one. Confirming sends the role report and then leaves the ending
    // of the app to the channel's release.
    w.answerAlert(1);
    EXPECT_EQ(w.bridge.reports.size(), 1u);
    EXPECT_EQ(w.bridge.reports[0][9], 4);
    EXPECT_EQ(w.bridge.count("sdkRelease"), 1u);
    EXPECT_EQ(w.exits, 0) << "the release ends the app";
    // The channel's own dialog confirmed.
    w.bridge.exitConfirmed();
    // The counts add up over the test. When the channel has asked the player itself, the report
    // and the release follow at once, with no second alert from the game.
    EXPECT_EQ(w.bridge.reports.size(), 2u);
    EXPECT_EQ(w.bridge.count("sdkRelease"), 2u);
}

TEST(NativeChannel, ExitWithoutReleaseEndsTheApp) {
    NativeWorld w("Android");
    // Without sdkExit the game shows its own alert straight away, and without sdkRelease nothing
    // else would end the app, so the exit hook has to run.
    w.w.c->liblua->sdkExit = nullptr;
    w.w.c->liblua->sdkRelease = nullptr;
    w.sdk().channel()->appExit();
    w.advance(1);
    ASSERT_NE(w.alert(), nullptr);
    w.answerAlert(1);
    EXPECT_EQ(w.exits, 1);
}

TEST(NativeChannel, OwnAccountExitEndsTheAppEvenWithARelease) {
    World w(true, "", "Android");
    w.toLogin();
    int released = 0;
    // The bridge installs no sdkRelease for the own-account channel, so the test adds one to show
    // that this channel calls it and ends the app as well.
    w.w.c->liblua->sdkRelease = [&] { ++released; };
    w.sdk().channel()->appExit();
    w.advance(1);
    w.w.te.e().alerts.answer(w.w.te.e().alerts.top()->id, 1);
    w.advance(1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(w.exits, 1);
    EXPECT_TRUE(w.bridge.reports.empty()) << "no role report";
}
