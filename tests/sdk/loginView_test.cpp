// The login scene: its parameters, the route fetch, the login-complete callback and the
// moving sky.
#include "client/gamelib/gFunc.hpp"
#include "sdk/sdkWorld.hpp"

#include "client/data/runtimeData.hpp"
#include "client/data/storageData.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/default/serverArea/routeView.hpp"

using namespace sdk_test;

namespace {

// The parameters go to the scene exactly as given, so a test can try values other than those
// start-up uses. The one-millisecond advance lets the scene change run before the caller reads the
// scene.
void openLogin(World& w, const json& params) {
    engine::SceneOptions o;
    o.params = params;
    w.w.c->gFunc->gotoScene("default.loginView", o);
    w.advance(1);
}

// Stores one account under "Account" with this installation's key. It has to run before the login
// scene is opened again or the start button is tapped, because the scene opened by toLogin has by
// then already found nothing remembered.
void rememberAccount(World& w) {
    client::accountStore::remember(w.w.c->storageData->data["Account"], {"keep1", "keeppw1"},
                                   w.w.c->storageData->installKey());
}

}  // namespace

TEST(LoginScene, StartUpOpensItWithAutoLoginAndTheHeldRoute) {
    World w;
    w.toLogin();
    ASSERT_NE(w.w.login(), nullptr);
    EXPECT_EQ(w.w.login()->params, json({{"isAutoLogin", true}, {"noGetRoute", true}}));
    // The count covers the world's whole life. The single request is the launch screen's, so a
    // second one would mean that noGetRoute was ignored.
    EXPECT_EQ(w.w.http->requestsTo(kRouteUrl).size(), 1u) << "the held route data is used";
    EXPECT_EQ(w.w.c->runtimeData->data.routeData, w.route);
    EXPECT_FALSE(w.w.c->runtimeData->data.isInGame);
    ASSERT_TRUE(w.ui()->layer()) << "nothing remembered: the box";
    EXPECT_NE(w.w.te.findByName("btnStart"), nullptr);
    EXPECT_FALSE(w.w.te.findByName("gRoute")->isVisible);
    EXPECT_EQ(static_cast<engine::Text*>(w.w.te.findByName("txtVersion"))->text(), "V1.0.0");
}

TEST(LoginScene, AutoLoginGivenAs1OpensTheBoxDespiteARememberedAccount) {
    World w;
    w.toLogin();
    rememberAccount(w);
    // The box from start-up is still up. Without removing it, the check for a box below could pass
    // on the old one.
    w.ui()->layer()->removeSelf();
    // The flag is the number 1, not the boolean true. The same steps with true send a login
    // request in the next test, so the scene tells the two apart.
    openLogin(w, {{"isAutoLogin", 1}, {"noGetRoute", true}});
    ASSERT_TRUE(w.ui()->layer());
    EXPECT_FALSE(w.ui()->onRegisterTab());
    EXPECT_TRUE(w.ucSent().empty());
}

TEST(LoginScene, AutoLoginTrueWithARememberedAccountSendsLogin) {
    World w;
    w.toLogin();
    rememberAccount(w);
    w.ui()->layer()->removeSelf();
    openLogin(w, {{"isAutoLogin", true}, {"noGetRoute", true}});
    EXPECT_FALSE(w.ui()->layer());
    // Nothing was remembered during toLogin, so no login went out then, and the one record seen
    // here comes from the second opening.
    ASSERT_EQ(w.ucSent().size(), 1u);
    EXPECT_EQ(w.ucSent()[0]["userName"], "keep1");
}

TEST(LoginScene, WithoutNoGetRouteTheRouteIsFetchedAgain) {
    World w;
    w.toLogin();
    // Start-up has already logged its own fetch events. Clearing them leaves just the pair that
    // belongs to the second fetch.
    w.bridge.events.clear();
    openLogin(w, {{"isAutoLogin", false}});
    // One request from start-up plus one from this opening. The parameters carry no noGetRoute key
    // at all, which counts as not set.
    EXPECT_EQ(w.w.http->requestsTo(kRouteUrl).size(), 2u);
    w.advance(1);
    ASSERT_EQ(w.bridge.events.size(), 2u);
    EXPECT_EQ(w.bridge.events[0].first, 300);
    EXPECT_EQ(w.bridge.events[1].first, 302);
}

TEST(LoginScene, NoGetRouteWithoutRouteDataStillFetches) {
    World w;
    w.toLogin();
    // With the held data gone, noGetRoute has nothing to fall back on, so the scene has to fetch:
    // one request at start-up and one now make two.
    w.sdk()._routeData = nullptr;
    openLogin(w, {{"isAutoLogin", true}, {"noGetRoute", true}});
    EXPECT_EQ(w.w.http->requestsTo(kRouteUrl).size(), 2u);
}

TEST(LoginScene, VerifiedAccountResetsThePlayerAndOpensTheServerAreas) {
    World w;
    w.toLogin();
    // The reply below carries no nickname, so an empty one afterwards can only come from the reset
    // of the player's data.
    w.w.c->userModel->data.nickName = "旧角色";
    // The reply is read by position: info[0] "30003" becomes the guid, and special {2, 1} gives
    // isTestAccount 2 and isOperation 1.
    w.sdk().loginComplete({{"stat", 1}, {"info", {"30003", "u3"}}, {"special", {2, 1}}});
    w.advance(1);
    EXPECT_EQ(w.w.c->userModel->data.guid, "30003");
    EXPECT_EQ(w.w.c->userModel->data.nickName, "");
    EXPECT_EQ(w.w.c->runtimeData->data.isTestAccount, 2);
    EXPECT_EQ(w.w.c->runtimeData->data.isOperation, 1);
    EXPECT_EQ(w.scene(), client::RouteView::kModule);
}

TEST(LoginScene, ReplyWithoutSpecialKeepsTheFlagsAndAShortInfoGivesNoGuid) {
    World w;
    w.toLogin();
    // A value planted beforehand shows that a reply without "special" leaves the flag as it was
    // instead of clearing it.
    w.w.c->runtimeData->data.isTestAccount = 1;
    w.sdk().loginComplete({{"stat", 1}, {"info", json::array()}});
    w.advance(1);
    EXPECT_EQ(w.w.c->runtimeData->data.isTestAccount, 1);
    // An empty info list is not a failure: the guid is read as an empty string and the server
    // areas still open.
    EXPECT_EQ(w.w.c->userModel->data.guid, "");
    EXPECT_EQ(w.scene(), client::RouteView::kModule);
}

TEST(LoginScene, LoginCompleteAfterTheSceneWasLeftDoesNothing) {
    World w;
    w.toLogin();
    w.w.te.e().scenes->registerScene("scene.other", [] { return std::make_shared<engine::Scene>(); });
    w.w.te.e().scenes->gotoScene("scene.other");
    w.advance(1);
    // A marker that the reset would wipe. If it survives, the callback stopped before touching the
    // player's data, not just before changing the scene.
    w.w.c->userModel->data.nickName = "留下";
    w.sdk().loginComplete({{"stat", 1}, {"info", {"30003", "u3"}}});
    w.advance(1);
    EXPECT_EQ(w.scene(), "scene.other");
    EXPECT_EQ(w.w.c->userModel->data.nickName, "留下");
    EXPECT_NE(w.w.c->userModel->data.guid, "30003");
}

TEST(LoginScene, SkyMovesOnePointAFrameAndWraps) {
    World w;
    w.toLogin();
    auto top = w.w.login()->skyTop();
    auto bottom = w.w.login()->skyBottom();
    ASSERT_TRUE(top && bottom);
    const double h = top->height();
    EXPECT_DOUBLE_EQ(h, 1400) << "the manifest's height of the sky";
    const double y0 = top->y;
    // 60 frames in 1000 ms.
    w.advance(1000);
    EXPECT_DOUBLE_EQ(y0 - top->y, 60);
    // The second piece stays exactly one height below the first, so no gap opens between them
    // while both move.
    EXPECT_DOUBLE_EQ(bottom->y, top->y + h);
    // Past its whole height it starts over.
    while (top->y > -h + 2) w.advance(16);
    // The loop above uses 16 ms steps, shorter than a frame of about 16.7 ms, so it cannot jump
    // over the wrap. It stops with at most 2 points left, and 85 ms more gives at least five
    // frames, enough to pass -1400 and land just below 0.
    for (int i = 0; i < 5; ++i) w.advance(17);
    EXPECT_GT(top->y, -10);
    EXPECT_LE(top->y, 0);
    EXPECT_DOUBLE_EQ(bottom->y, top->y + h);
}

TEST(LoginScene, StartButtonLogsInWithoutTheFlag) {
    World w;
    w.toLogin();
    rememberAccount(w);
    w.ui()->layer()->removeSelf();
    auto* start = w.w.te.findByName("btnStart");
    ASSERT_NE(start, nullptr);
    // An account is remembered and this scene was opened with isAutoLogin true, yet the tap opens
    // the box and sends nothing: the flag acts on opening, not on the button.
    ASSERT_TRUE(w.w.te.tap(start));
    ASSERT_TRUE(w.ui()->layer()) << "not automatic: the box";
    EXPECT_TRUE(w.ucSent().empty());
}

TEST(LoginScene, BoxBlocksTheStartButton) {
    World w;
    w.toLogin();
    auto layer = w.ui()->layer();
    ASSERT_TRUE(layer);
    w.w.te.tap(w.w.te.findByName("btnStart"));
    EXPECT_EQ(w.ui()->layer(), layer) << "the same box, not a new one";
}

TEST(LoginScene, LogoutReportsAndReturnsWithoutAutoLogin) {
    // The native channel is needed here, since the bridge gets its setSdkLogout, and with it the
    // logout callback, just for a channel SDK.
    World w(false);
    w.toLogin();
    ASSERT_TRUE(w.bridge.logoutCallback);
    w.w.c->runtimeData->data.isInGame = true;
    w.w.te.e().scenes->registerScene("scene.other", [] { return std::make_shared<engine::Scene>(); });
    w.w.te.e().scenes->gotoScene("scene.other");
    w.advance(1);
    w.bridge.logoutCallback();
    w.advance(1);
    EXPECT_EQ(w.scene(), client::LoginView::kModule);
    ASSERT_NE(w.w.login(), nullptr);
    // The whole object is compared, so noGetRoute must be absent too, and the scene fetches the
    // route again after a logout.
    EXPECT_EQ(w.w.login()->params, json({{"isAutoLogin", false}}));
}

TEST(LoginScene, ChannelLogoutOnAndroidSendsRoleReport4First) {
    World w(false, "", "Android");
    w.toLogin();
    ASSERT_TRUE(w.bridge.logoutCallback);
    w.w.c->runtimeData->data.isInGame = true;
    w.bridge.reports.clear();
    w.bridge.logoutCallback();
    // There is no advance between the callback and this check: the report goes out within the
    // callback itself, ahead of any scene change.
    ASSERT_EQ(w.bridge.reports.size(), 1u);
    EXPECT_EQ(w.bridge.reports[0][9], 4);
}
