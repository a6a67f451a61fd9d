// Start-up against a scripted route server: the wiring of the kit and the models, the
// own-account ids, the native channel, the route answer's forms and the iPhone's order.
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
