// The one composition: every service slot wired, and the transport and the store at work
// in a whole client context (the account reset of the local settings, the clock resync
// "010104", the upload of the save file).
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/installKey.hpp"
#include "client/data/roleData.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/saveCodec.hpp"
#include "client/data/serverData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/liblua.hpp"
#include "client/startup.hpp"
#include "client/tools/timelib.hpp"
#include "client/wiring.hpp"
#include "engine/files.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// Builds a whole client context on a test engine with scripted HTTP replies, then drives one
// module and looks at the effect in others: the save table, the clock, the scenes and the requests
// sent. ContextWorld counts drops of the route data and records what each scene is opened with, so
// a test can see a relogin without any real view. The engine is declared before the context and so
// outlives it. The Wiring tests empty single slots to see that the check for missing ones names
// them.
struct ContextWorld {
    explicit ContextWorld(int canPrint = 0) {
        client::ContextOptions o;
        o.switches.canPrint = canPrint;
        auto f = std::make_unique<engine::FakeHttp>();
        // The plain pointer is taken before the move, because ownership then passes to the options
        // and on to the context, while the tests still queue replies and read requests through it.
        http = f.get();
        o.http = std::move(f);
        o.zone = std::make_shared<client::FixedTimeZone>(kChinaOffset);
        c = client::buildContext(te.e(), std::move(o));
        c->runtimeData->data.routeData = routeData();
        c->runtimeData->setAreaType(3);
        c->timelib->hooks.dropRouteData = [this] { ++routeDrops; };
        for (const char* name : {"scene.default.loginView", "scene.default.routeView"}) {
            std::string n = name;
            // The name is captured by value since the scene is made after the loop has ended.
            // Pointers into the map stay valid when the second name is inserted.
            te.e().scenes->registerScene(n, [this, n] { return std::make_shared<RecordingScene>(&opened[n]); });
        }
    }
    // The client decrypts what it receives from the server URL, so a scripted reply has to be
    // encrypted with the same cipher.
    std::string serverUrlReply(const json& r) { return c->liblua->aes(r.dump()); }

    testing_harness::TestEngine te;
    engine::FakeHttp* http = nullptr;
    std::unique_ptr<client::Context> c;
    int routeDrops = 0;
    std::map<std::string, std::vector<json>> opened;
};

TEST(Bindings, NewAccountIdResetsUserDataOnly) {
    ContextWorld w;
    // A reference to the live table, so the checks below see what setGuid changes; the copy in
    // before keeps the old state for comparison.
    auto& save = w.c->storageData->data;
    w.c->userModel->setGuid("acc-1");
    save["UserData"]["fightViewUpDown"] = 1;
    save["UserData"]["raidViewUpDown"] = 1;
    save["UserData"]["allianceID"] = 12;
    save["UserData"]["allianceLV"] = 3;
    save["Account"]["current"] = {"me", "pw"};
    save["AreaConfig"]["3"] = {{"server", {{"9001", {1}}}}, {"client", json::object()}};
    save["CommonConfig"]["9002"] = {2};
    const json before = save;

    w.c->userModel->setGuid("acc-1");  // the same id keeps the settings
    EXPECT_EQ(save["UserData"]["allianceLV"], 3);

    w.c->userModel->setGuid("acc-2");
    // The whole section must equal the defaults plus the new id, so a setting that survived the
    // change of account fails here even if it is not named in the test.
    json expected = client::StorageData::userDataDefaults();
    expected["guid"] = "acc-2";
    EXPECT_EQ(save["UserData"], expected);
    for (const char* k : {"Account", "AreaConfig", "CommonConfig", "Application"}) EXPECT_EQ(save[k], before[k]) << k;
    // Written at once.
    auto key = client::installKey::loadOrCreate(w.te.e().paths.documents);
    // The test never calls a save itself. Reading the file back and decoding it with the
    // installation's key shows that setGuid wrote the change to disk, not only to memory.
    auto file = engine::files::read(w.te.e().paths, "data.json", engine::BaseDir::Documents);
    auto back = client::saveCodec::decode(*file, *w.c->liblua, *key);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["UserData"]["guid"], "acc-2");
}

// The field ahead is how many seconds the server's clock leads the local one, negative when it
// lags; relogin tells whether that gap should send the player back to the login view.
struct ResyncCase {
    const char* name;
    double ahead;
    bool relogin;
};

class Resync : public ::testing::TestWithParam<ResyncCase> {};

TEST_P(Resync, OnTheReplyOf010104) {
    const ResyncCase& c = GetParam();
    ContextWorld w;
    w.c->runtimeData->data.isInGame = true;
    w.c->timelib->setServerTime(1000000);
    w.te.advance(5000);
    // The gap is measured from the running clock, 1000000 plus 5 s of uptime, not from the stored
    // server time.
    const double now = w.c->timelib->getCurTime();
    ASSERT_EQ(now, 1000005);
    w.http->queueReply(kSerUrl, engine::FakeHttp::ok(w.serverUrlReply({{"stat", 1}, {"dt", now + c.ahead}})));
    w.c->userModel->initServerTime();
    ASSERT_EQ(w.http->requests().size(), 1u);
    // The encrypted text starts after the first six characters of the body.
    json sent = json::parse(*w.c->liblua->unaes(w.http->last()->body.substr(6)));
    EXPECT_EQ(sent["cmd"], "010104");
    // This step lets the reply take effect. Uptime goes from 5000 to 5001 ms, which adds no whole
    // second, so the clock can be compared with now exactly.
    w.te.advance(1);
    if (c.relogin) {
        EXPECT_EQ(w.routeDrops, 1);
        EXPECT_EQ(w.te.e().scenes->currentName(), "scene.default.loginView");
        EXPECT_EQ(w.opened["scene.default.loginView"],
                  std::vector<json>{json({{"isAutoLogin", true}, {"noGetRoute", false}})});
        // On a relogin the clock keeps its old value; the reply's time is taken over only in the
        // other branch.
        EXPECT_EQ(w.c->timelib->getCurTime(), now);
    } else {
        EXPECT_EQ(w.routeDrops, 0);
        EXPECT_EQ(w.te.e().scenes->currentName(), "");
        EXPECT_EQ(w.c->timelib->getCurTime(), now + c.ahead);
    }
}

// The limit lies at 600 s: a lead of 599 s is simply adopted, one of 600 s forces a new login. A
// server 120 s behind is adopted too, so the clock can go backwards.
INSTANTIATE_TEST_SUITE_P(Clock, Resync,
                         ::testing::Values(ResyncCase{"ahead599", 599, false}, ResyncCase{"ahead600", 600, true},
                                           ResyncCase{"ahead3600", 3600, true}, ResyncCase{"behind120", -120, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here isInGame is left unset, and the resync must then send no request at all.
TEST(Bindings, ResyncSendsNothingOutsideTheGame) {
    ContextWorld w;
    w.c->userModel->initServerTime();
    EXPECT_TRUE(w.http->requests().empty());
}

TEST(Bindings, UploadOfTheSaveFileLeavesTheAccountsOut) {
    ContextWorld w;
    w.c->storageData->data["Account"]["current"] = {"me", "pw-777"};
    ASSERT_TRUE(w.c->storageData->saveStroage());
    w.c->userModel->data.userID = 517;
    client::GNet::UploadOptions o;
    o.filename = "data.json";
    w.c->gNet->upload(o);
    ASSERT_EQ(w.http->requests().size(), 1u);
    // The header joins the file name without its extension, the area type set by ContextWorld and
    // the user id.
    EXPECT_EQ(w.http->last()->headers.at("info"), "data;3;517");
    auto plain = w.c->liblua->unaes(w.http->last()->body);
    ASSERT_TRUE(plain);
    json table = json::parse(*plain);
    EXPECT_FALSE(table.contains("Account"));
    EXPECT_TRUE(table.contains("UserData"));
    // Searching the whole text for the password also catches a copy stored under another key.
    EXPECT_EQ(plain->find("pw-777"), std::string::npos);
}

TEST(Bindings, ConfigurationCachesAreTheStoresCachesNotTheSaveTable) {
    ContextWorld w;
    w.c->serverData->areaConfigCache().put("9001", {9001, 1, json::array()});
    w.c->serverData->commonConfigCache().put("9002", {9002, 1, json::array()});
    // Written through serverData and read through storageData, the record shows that both use one
    // cache. Area 3 is the current area type, which areaConfigCache follows. The save table must
    // stay empty, or cached configuration would end up in the save file.
    EXPECT_EQ(w.c->storageData->areaServerConfig(3).record("9001")[0], 9001);
    EXPECT_EQ(w.c->storageData->commonConfig().record("9002")[0], 9002);
    EXPECT_EQ(w.c->storageData->data["CommonConfig"], json::object());
    EXPECT_EQ(w.c->storageData->getAreaConfig(3)["server"], json::object());
}

TEST(Wiring, TheProgramsContextLeavesNoSlotEmpty) {
    client::AppArgs args;
    args.canPrint = true;
    testing_harness::TestEngine te;
    client::ContextOptions o = client::contextOptions(args);
    o.http = std::make_unique<engine::FakeHttp>();
    // Only the HTTP transport is replaced; the options and the start are the program's own, so a
    // slot that the real start forgets shows up here.
    auto c = client::startClient(te.e(), std::move(o));  // as the program starts
    EXPECT_EQ(client::missingSlots(*c), std::vector<std::string>{});
    for (const auto& line : te.logLines) EXPECT_EQ(line.find("unwired"), std::string::npos) << line;
}

TEST(Wiring, AnEmptySlotIsListedByName) {
    ContextWorld w;
    w.c->gReq->services.toast = nullptr;
    w.c->userModel->env.random = nullptr;
    w.c->gNet.reset();
    // The order is part of the result: modules come in the list's own order, not the order in
    // which they were emptied. A module that is gone altogether gives one entry in place of its
    // slots.
    EXPECT_EQ(client::missingSlots(*w.c),
              (std::vector<std::string>{"gNet.hooks.(the module is missing)", "gReq.services.toast", "userModel.env.random"}));
}

TEST(Wiring, DebugOutputListsTheEmptySlots) {
    ContextWorld w(1);
    w.c->hotMod->hooks.showLoading = nullptr;
    // Cleared so that the last line can only come from the call below.
    w.te.logLines.clear();
    client::printMissingSlots(*w.c);
    ASSERT_FALSE(w.te.logLines.empty());
    EXPECT_NE(w.te.logLines.back().find("unwired service slot: hotMod.hooks.showLoading"), std::string::npos)
        << w.te.logLines.back();
}

TEST(Wiring, EachStructNamesWhatItLacks) {
    client::GReq::Services s;
    std::vector<std::string> missing;
    EXPECT_FALSE(s.complete(missing));
    // A default Services has every slot empty, so this is the number of its slots and changes when
    // one is added or removed.
    EXPECT_EQ(missing.size(), 18u);
    EXPECT_EQ(missing.front(), "toast");
    client::Timelib::Hooks h;
    h.dropRouteData = [] {};
    missing.clear();
    EXPECT_TRUE(h.complete(missing));
    EXPECT_TRUE(missing.empty());
}

TEST(Wiring, TheClockOwnsTheServerTimeTheRoleQuerySets) {
    ContextWorld w;
    w.te.advance(37000);
    w.http->queueReply(kSerUrl, engine::FakeHttp::ok(w.serverUrlReply({{"stat", 1}, {"info", {0, 50000037}}})));
    w.c->roleData->reqRole({}, [](const json&) {});
    w.te.advance(1);
    // The reply carries the server's present time, 50000037. The 37 s of uptime are taken off
    // before storing, otherwise the clock would count them twice.
    EXPECT_EQ(w.c->timelib->serverTime(), 50000000);
    EXPECT_EQ(w.c->timelib->getCurTime(), 50000037);
    EXPECT_EQ(w.c->userModel->data.enterAppTime, 37);
    // The same reply marks the player as in the game, which the clock resync requires before it
    // sends anything.
    EXPECT_TRUE(w.c->runtimeData->data.isInGame);
}

}  // namespace
