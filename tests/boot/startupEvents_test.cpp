// Start-up's system-event handlers and the start-up patches: texts and bounds, memory
// warnings, resume, the save file, the back key, a throwing reply mapper and the layers.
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
