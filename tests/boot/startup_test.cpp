// Start-up against a scripted route server: the launch screen's caption and timings, the
// hand-over to the login scene, the version check, the own-account ids, the debug switch,
// the start-up patches and the system-event handlers.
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

namespace {

client::AppArgs ownAccount() {
    client::AppArgs a;
    a.isOurSdk = true;
    return a;
}

}  // namespace

TEST(Startup, LoadingCaptionCyclesEvery300ms) {
    World w;  // the route request stays unanswered: the launch screen stays
    const std::vector<std::string> expected = {"Loading", "Loading.", "Loading..", "Loading...", "Loading",
                                               "Loading.", "Loading..", "Loading...", "Loading"};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(w.loadingText(), expected[k]) << "at " << w.te.now() << " ms";
        w.te.advance(299);
        EXPECT_EQ(w.loadingText(), expected[k]) << "just before the next state";
        w.te.advance(1);
    }
}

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
    EXPECT_DOUBLE_EQ(circle->x, 355 - progress->width() / 2 + 20);
    // Constant speed to 150 right of the centre in 5000 ms.
    const double x0 = circle->x;
    w.te.advance(2500);
    EXPECT_NEAR(circle->x, (x0 + 525) / 2, 0.5);
    w.te.advance(2500);
    EXPECT_DOUBLE_EQ(circle->x, 525);
    // The launch screen lies above the display root.
    auto& kids = w.te.stage().children();
    auto pos = [&](const std::string& n) {
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i]->name == n) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GT(pos("launch"), pos("_MainGroup"));
    EXPECT_GE(pos("_MainGroup"), 0);
}

TEST(Startup, SdkReadyFadesFrom1200msAndOpensLoginAt1500ms) {
    World w(ownAccount());
    w.http->hold();
    w.te.advance(1000);
    ASSERT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);
    w.http->respond(w.http->requestsTo(kRouteUrl)[0].id, engine::FakeHttp::ok(w.c->liblua->aes(route(100).dump())));
    w.te.advance(1);  // delivered: the channel is ready now
    const int64_t t0 = w.te.now();
    auto launch = w.c->main->launchGroup();
    ASSERT_TRUE(launch);
    auto circle = w.c->main->circle();
    auto* progress = w.te.findByName("imgLoadingProgress");
    w.te.advance(200);
    EXPECT_DOUBLE_EQ(circle->x, progress->x + progress->width() / 2 - 20);

    w.te.advance(t0 + 1200 - w.te.now());
    EXPECT_DOUBLE_EQ(launch->alpha, 1);
    w.te.advance(150);
    EXPECT_NEAR(launch->alpha, 0.5, 0.01);
    w.te.advance(149);
    EXPECT_FALSE(launch->isDead());
    EXPECT_EQ(w.login(), nullptr);
    w.te.advance(1);
    EXPECT_TRUE(launch->isDead());
    ASSERT_NE(w.login(), nullptr);
    EXPECT_EQ(w.te.e().scenes->currentName(), client::LoginView::kModule);
    EXPECT_EQ(w.login()->params, json({{"isAutoLogin", true}, {"noGetRoute", true}}));
    // The route data is kept for the login, and the caption's timer is gone.
    EXPECT_FALSE(w.c->sdk->_routeData.is_null());
    const size_t timers = w.te.e().timers.count();
    w.te.advance(1000);
    EXPECT_LE(w.te.e().timers.count(), timers);
    EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);
}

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
    w.c->sdk->sdkInitComplete();  // after the launch screen is gone
    w.te.advance(3000);
    EXPECT_EQ(w.login()->opened, 1);
}

struct VersionCase {
    const char* name;
    double ver;
    bool passes;
};

class VersionCheck : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheck, AgainstClientVersion100) {
    const VersionCase& vc = GetParam();
    World w(ownAccount());
    w.answerRoute(route(vc.ver));
    w.te.advance(5000);
    if (vc.passes) {
        ASSERT_NE(w.login(), nullptr);
        EXPECT_EQ(w.te.findText("游戏已有最新版,请前往下载"), nullptr);
        return;
    }
    EXPECT_EQ(w.login(), nullptr);
    ASSERT_NE(w.launch(), nullptr);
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
    EXPECT_EQ(w.te.e().system.openedURLs(), std::vector<std::string>{kUpdateUrl});
    EXPECT_TRUE(w.te.e().exitRequested);
    w.te.advance(5000);
    EXPECT_EQ(w.login(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Route, VersionCheck,
                         ::testing::Values(VersionCase{"ver99", 99, true}, VersionCase{"ver100", 100, true},
                                           VersionCase{"ver101", 101, false}, VersionCase{"ver200", 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, MakesTheKitAndGuiAndWiresModelsAndTheSoundSwitch) {
    World w;
    ASSERT_NE(w.c->ui, nullptr);
    ASSERT_NE(w.c->gUI, nullptr);
    EXPECT_EQ(w.c->ui->multiTextDefaults.font, ui::_DefaultFont);
    EXPECT_EQ(w.c->ui->multiTextDefaults.color, *client::GColor::getColor("lightWhite"));
    const client::ModelEnv& env = w.c->userModel->env;
    EXPECT_TRUE(env.propIcon);
    EXPECT_TRUE(env.nineSlice);
    EXPECT_TRUE(env.strokeText);
    EXPECT_TRUE(env.playEffect);
    // The sheet modules and gUI's effect player exist, and figures draw from the sheet.
    ASSERT_NE(w.c->spriteMod, nullptr);
    ASSERT_NE(w.c->gUI->effects, nullptr);
    ASSERT_TRUE(w.c->userModel->services.figureImage);
    EXPECT_NE(w.c->userModel->services.figureImage(nullptr, "head/1"), nullptr);
    client::EffectSpriteOptions fx;
    fx.name = "box_light";
    auto box = w.c->gUI->effects->createEffectSprite(fx);
    EXPECT_NE(box, nullptr);
    EXPECT_EQ(w.te.e().sound->masterVolume(), 1);
    w.c->runtimeData->setSoundOpen(false);
    EXPECT_EQ(w.te.e().sound->masterVolume(), 0);
    w.c->runtimeData->setSoundOpen(true);
    EXPECT_EQ(w.te.e().sound->masterVolume(), 1);
}

TEST(Startup, VersionAsTextIsReadAsNumber) {
    World w(ownAccount());
    json r = route();
    r["other"]["ver"] = "101";
    w.answerRoute(r);
    w.te.advance(3000);
    EXPECT_EQ(w.login(), nullptr);
    EXPECT_NE(w.te.findText("游戏已有最新版,请前往下载"), nullptr);
}

TEST(Startup, OwnAccountReportsGame0Channel200) {
    World w(ownAccount());
    EXPECT_EQ(w.c->sdk->getGameID(), 0);
    EXPECT_EQ(w.c->sdk->getChannel(), 200);
    EXPECT_EQ(w.c->sdk->getSubAppID(), "");
    ASSERT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);
    const std::string body = w.http->requestsTo(kRouteUrl)[0].body;
    ASSERT_EQ(body.rfind("shade=", 0), 0u);
    auto plain = w.c->liblua->unaes(body.substr(6));
    ASSERT_TRUE(plain);
    EXPECT_EQ(json::parse(*plain), json({{"gameID", 0}, {"channelID", 200}, {"subAppID", ""}, {"cVer", 100}}));
    // Servers read these as integers: the bytes carry no ".0".
    EXPECT_EQ(*plain, R"({"cVer":100,"channelID":200,"gameID":0,"subAppID":""})");
}

TEST(Startup, NativeChannelStoresTheRouteDataAndGetsReady) {
    client::AppArgs a;
    a.isOurSdk = false;
    World w(a);  // the desktop bridge has no channel SDK of its own: ready at once
    w.answerRoute(route(100));
    w.te.advance(2000);
    ASSERT_NE(w.login(), nullptr);
    EXPECT_EQ(w.c->runtimeData->data.routeData, route(100));
}

TEST(Startup, CanPrintSendsPlainJsonAndKeepsTheSaveFileEnciphered) {
    client::AppArgs a = ownAccount();
    a.canPrint = true;
    World w(a);
    const std::string body = w.http->requestsTo(kRouteUrl).at(0).body;
    ASSERT_EQ(body.rfind("light=", 0), 0u);
    EXPECT_EQ(json::parse(body.substr(6))["cVer"], 100);
    auto save = engine::files::read(w.te.e().paths, "data.json", engine::BaseDir::Documents);
    ASSERT_TRUE(save);
    ASSERT_FALSE(save->empty());
    EXPECT_TRUE(json::parse(*save, nullptr, false).is_discarded());
    EXPECT_NE(w.te.findByName("systemInfo"), nullptr);
    // The answer is read as plain JSON.
    w.replyRoute(engine::FakeHttp::ok(route(100).dump()));
    w.te.advance(2000);
    EXPECT_NE(w.login(), nullptr);
}

TEST(Startup, PlainJsonRouteAnswerIsAcceptedUnderTheCipher) {
    World w(ownAccount());
    w.replyRoute(engine::FakeHttp::ok(route(100).dump()));
    w.te.advance(2000);
    EXPECT_NE(w.login(), nullptr);
}

TEST(Startup, IphoneFetchesTheRouteBeforeTheChannelStarts) {
    client::AppArgs a = ownAccount();
    a.platform = "iPhone OS";
    World w(a);
    EXPECT_EQ(w.c->sdk->channel(), nullptr);
    EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);
    w.answerRoute(route(100));
    w.te.advance(2000);
    EXPECT_NE(w.c->sdk->channel(), nullptr);
    ASSERT_NE(w.login(), nullptr);
    EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);  // the channel used the held data
}

TEST(Startup, IphoneOutdatedNeverStartsTheChannel) {
    client::AppArgs a = ownAccount();
    a.platform = "iPhone OS";
    World w(a);
    w.answerRoute(route(101));
    w.te.advance(3000);
    EXPECT_EQ(w.c->sdk->channel(), nullptr);
    EXPECT_EQ(w.login(), nullptr);
}

struct RouteFailure {
    const char* name;
    std::optional<engine::HttpResponse> answer;
    const char* shown;
};

class RouteFailures : public ::testing::TestWithParam<RouteFailure> {};

TEST_P(RouteFailures, KeepTheLaunchScreen) {
    const RouteFailure& f = GetParam();
    World w(ownAccount());
    std::vector<std::pair<double, std::string>> events;
    w.c->liblua->submitOlExtraEvent = [&](double code, const std::string& msg) { events.emplace_back(code, msg); };
    w.replyRoute(*f.answer);
    w.te.advance(100);
    EXPECT_NE(w.te.findText(f.shown), nullptr);
    EXPECT_EQ(w.login(), nullptr);
    EXPECT_NE(w.launch(), nullptr);
    EXPECT_FALSE(w.c->main->launchGroup()->isDead());
    EXPECT_EQ(w.te.findByName("sdkLoading"), nullptr);
}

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

TEST(Startup, RouteNetworkErrorRetriesOnOkAndEndsOnCancel) {
    {
        World w(ownAccount());
        w.replyRoute(engine::FakeHttp::error());
        w.te.advance(10);
        auto* box = w.te.findByName("failureBox");
        ASSERT_NE(box, nullptr);
        w.answerRoute(route(100));
        w.te.advance(300);  // the dialog pops in
        w.te.tap(w.te.findByName("btn", w.te.findByName("gOk", box)));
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
        EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 1u);
    }
}

TEST(Startup, RouteEventsAndTheSdkOverlay) {
    World w(ownAccount());  // the first route request waits for its answer
    std::vector<double> codes;
    w.c->liblua->submitOlExtraEvent = [&](double code, const std::string&) { codes.push_back(code); };
    EXPECT_NE(w.te.findByName("sdkLoading"), nullptr);
    ASSERT_EQ(w.http->pendingIds().size(), 1u);
    w.http->respond(w.http->pendingIds()[0], engine::FakeHttp::ok(w.c->liblua->aes(route().dump())));
    w.te.advance(1);
    EXPECT_EQ(codes, std::vector<double>{302});
    EXPECT_EQ(w.te.findByName("sdkLoading"), nullptr);
    EXPECT_EQ(w.c->sdk->_userCenterUrl, "http://uc.test/u");
    // Held data answers at once; dropped data is fetched again.
    int answers = 0;
    w.c->sdk->_requestRouteData([&](const json&) { ++answers; });
    EXPECT_EQ(answers, 1);
    w.c->sdk->_routeData = nullptr;
    w.c->sdk->_requestRouteData([&](const json&) { ++answers; });
    EXPECT_EQ(codes, (std::vector<double>{302, 300}));
    EXPECT_EQ(w.http->requestsTo(kRouteUrl).size(), 2u);
}

struct RouteUrlCase {
    const char* name;
    int testNet, testPay, routeChange;
    std::string url;
};

class RouteUrls : public ::testing::TestWithParam<RouteUrlCase> {};

TEST_P(RouteUrls, FromTheModes) {
    const RouteUrlCase& rc = GetParam();
    World w(ownAccount());
    w.c->sdk->testNetMode = rc.testNet;
    w.c->sdk->testPayMode = rc.testPay;
    w.c->userModel->routeChange = rc.routeChange;
    w.c->sdk->testRouteUrl = "http://test.route/list.aspx";
    EXPECT_EQ(client::channelConfig::getRouteUrl(*w.c->sdk), rc.url);
}

INSTANTIATE_TEST_SUITE_P(
    Route, RouteUrls,
    ::testing::Values(RouteUrlCase{"plain", 0, 0, 0, kRouteUrl},
                      RouteUrlCase{"routeChange", 0, 0, 1, "http://route.test/Lines_QRVN/lines-10.aspx"},
                      RouteUrlCase{"testPay", 0, 1, 0, "http://route.test/Lines_QRVN/lines-1.aspx"},
                      RouteUrlCase{"testPayWinsOverRouteChange", 0, 1, 1, "http://route.test/Lines_QRVN/lines-1.aspx"},
                      RouteUrlCase{"testNet", 1, 1, 1, "http://test.route/list.aspx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, SdkEventsOnlyKnownNumericCodes) {
    World w(ownAccount());
    std::vector<double> codes;
    w.c->liblua->submitOlExtraEvent = [&](double code, const std::string&) { codes.push_back(code); };
    w.c->sdk->submitOlExtraEvent(305, "");
    w.c->sdk->submitOlExtraEvent("300", "");
    w.c->sdk->submitOlExtraEvent(154, "x");
    EXPECT_EQ(codes, std::vector<double>{154});
}

TEST(Startup, TextsGetLightWhiteAndRandomTakesHugeBounds) {
    World w;
    engine::TextOptions o;
    o.text = "x";
    auto t = engine::newText(o);
    EXPECT_EQ(t->fill, *client::GColor::getColor("lightWhite"));
    for (int i = 0; i < 50; ++i) {
        const double v = w.c->langRandom->random(1, 3e9);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3e9);
    }
}

TEST(Startup, MemoryWarningRemovesHiddenScenes) {
    World w;
    for (const char* n : {"scene.a", "scene.b"})
        w.te.e().scenes->registerScene(n, [] { return std::make_shared<engine::Scene>(); });
    w.te.e().scenes->gotoScene("scene.a");
    w.te.e().scenes->gotoScene("scene.b");
    ASSERT_NE(w.te.e().scenes->loaded("scene.a"), nullptr);
    w.te.e().input.system(engine::SystemEvent::MemoryWarning);
    w.te.advance(1);
    EXPECT_EQ(w.te.e().scenes->loaded("scene.a"), nullptr);
    EXPECT_NE(w.te.e().scenes->loaded("scene.b"), nullptr);
}

TEST(Startup, ResumeRefreshesTheClockInGame) {
    World w(ownAccount());
    w.c->runtimeData->data.isInGame = true;
    w.c->runtimeData->data.routeData = route();
    w.c->runtimeData->setAreaType(3);
    w.http->clearRecords();
    w.te.e().input.system(engine::SystemEvent::Resume);
    w.te.advance(1);
    ASSERT_EQ(w.http->requestsTo("http://game.test/s").size(), 1u);
}

TEST(Startup, ModulesAreBoundAndTheSaveFileIsLoaded) {
    World w;
    auto& c = *w.c;
    EXPECT_TRUE(c.liblua && c.hotMod && c.runtimeData && c.storageData && c.gDebug && c.timelib && c.gNet &&
                c.gFunc && c.gColor && c.gMusic && c.fightRandom && c.gFileCache && c.downloadMod && c.animations &&
                c.particleDesigner && c.clientData && c.serverData && c.userModel && c.gReq && c.sdk && c.langRandom &&
                c.pasteboard);
    EXPECT_EQ(c.hotMod->timever, "201703141528");
    EXPECT_TRUE(engine::files::isDir(w.te.e().paths, "patch", engine::BaseDir::Documents));
    EXPECT_TRUE(c.storageData->data.contains("UserData"));
    EXPECT_FALSE(c.clientData->data.empty());
    EXPECT_TRUE(w.te.e().scenes->hasScene(client::LoginView::kModule));
}

// What loading the save file finds wrong reaches the debug output, and the file is kept.
TEST(Startup, AnUnreadableSaveFileIsKeptAsideAndSaidInTheDebugOutput) {
    TempDir docs;
    ASSERT_TRUE(engine::files::writeFile(docs.path() + "/data.json", "not a save file"));
    client::AppArgs a = ownAccount();
    a.canPrint = true;
    World w(a, docs.path());
    std::string said;
    for (const std::string& line : w.te.logLines) said += line + "\n";
    EXPECT_NE(said.find("save file: data.json cannot be decoded"), std::string::npos) << said;
    EXPECT_NE(said.find("kept as data.json.kept-"), std::string::npos) << said;
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(docs.path()))
        kept = kept || (entry.path().filename().string().rfind("data.json.kept-", 0) == 0 &&
                        engine::files::readFile(entry.path().string()) == "not a save file");
    EXPECT_TRUE(kept);
    EXPECT_TRUE(w.c->storageData->data.contains("UserData"));
}

TEST(Startup, AndroidBackKeyAsksToLeaveExceptOnTopUpScreens) {
    client::AppArgs a = ownAccount();
    a.platform = "Android";
    World w(a);
    auto release = [&] {
        w.te.e().input.key("back", false);
        w.te.advance(1);
    };
    release();
    const engine::AlertRecord* alert = w.te.e().alerts.top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(alert->message, "确定退出游戏吗?");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"确定", "取消"}));
    w.te.e().alerts.answer(alert->id, 2);
    w.te.advance(1);
    EXPECT_FALSE(w.te.e().exitRequested);
    const size_t shown = w.te.e().alerts.shown().size();
    for (const char* scene : {"home.rechargeView", "active.activeView"}) {
        w.c->sdk->hooks.currentScene = [scene] { return std::string(scene); };
        release();
        EXPECT_EQ(w.te.e().alerts.shown().size(), shown) << scene;
    }
    w.c->sdk->hooks.currentScene = nullptr;
    w.c->sdk->isPayFaile = true;
    release();
    EXPECT_EQ(w.te.e().alerts.shown().size(), shown);
    w.c->sdk->isPayFaile = false;
    release();
    w.te.e().alerts.answer(w.te.e().alerts.top()->id, 1);
    w.te.advance(1);
    EXPECT_TRUE(w.te.e().exitRequested);
}

// The program's own start-up on the scripted network: a reply whose mapper throws is
// captured and the run goes on to its end, as --time-ms ends the headless program.
TEST(Startup, AReplyMapperThatThrowsDoesNotEndTheRun) {
    World w(ownAccount());
    w.answerRoute(route(100));
    w.te.advance(2000);
    ASSERT_NE(w.login(), nullptr);
    w.c->runtimeData->data.routeData = route(100);  // the area the player chose
    w.c->runtimeData->setAreaType(3);
    w.http->queueReply("http://game.test/s", engine::FakeHttp::ok(w.c->liblua->aes(R"({"stat":1,"info":[1,2]})")));
    client::NetRequest r;
    r.data = {{"cmd", "180100"}};
    r.ackFunc = [](const json& reply) { (void)reply.at("info").get<int>(); };  // a list read as a number
    w.c->gNet->call(r);
    int later = 0;
    w.te->timers.performWithDelay(500, [&](engine::TimerEvent&) { ++later; });
    w.te.advance(1000);
    EXPECT_EQ(later, 1);
    const std::string log =
        engine::files::read(w.te.e().paths, client::GDebug::kErrorFile, engine::BaseDir::Documents).value_or("");
    EXPECT_NE(log.find("\nack 180100\n"), std::string::npos) << log;
    EXPECT_EQ(w.te.e().scenes->currentName(), client::LoginView::kModule);
}

TEST(Startup, GuideAndNoticeLayersLieAboveTheScenesBelowTheFailureBoxes) {
    World w;
    ASSERT_NE(w.c->gGuide, nullptr);
    ASSERT_NE(w.c->gHint, nullptr);
    const auto& root = *w.c->gNet->mainGroup().root;
    ASSERT_EQ(root.numChildren(), 4);
    EXPECT_EQ(root.child(1), w.c->gGuide->group.get());
    EXPECT_EQ(root.child(2), w.c->gHint->group.get());
    EXPECT_EQ(root.child(3), w.c->gNet->mainGroup().alertGroup.get());
    EXPECT_EQ(w.c->gGuide->data().size(), 14u);
    EXPECT_EQ(w.c->gGuide->guideID, 0);
    EXPECT_TRUE(w.c->gReq->services.toast);
    EXPECT_NE(w.c->gFunc->getModel("home.childView"), nullptr);
    EXPECT_NE(w.c->gFunc->getModel("home.servantView"), nullptr);
}
