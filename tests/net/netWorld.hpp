#pragma once
// A small world for the transport: a test engine with the scripted HTTP back end, the
// bridge, the save file, the runtime state with route data, a pinned clock and zone,
// debug output, gNet, a player record, and the two scenes the failure box opens.
#include "harness/tempDir.hpp"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/runtimeData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/timelib.hpp"
#include "engine/fake_http.hpp"
#include "harness/harness.hpp"

namespace net_test {

using json = nlohmann::json;

inline constexpr const char* kSerUrl = "http://game.test/s";
inline constexpr const char* kRecUrl = "http://game.test/r";
inline constexpr const char* kChatUrl = "http://chat.test/c";
inline constexpr int64_t kChinaOffset = 8 * 3600;

using TempDir = testing_harness::TempDir;

inline json routeData() {
    return {{"url",
             {{{"areaType", 3}, {"name", "三区"}, {"ser_Url", kSerUrl}, {"rec_Url", kRecUrl}},
              {{"areaType", 4}, {"name", "四区"}, {"ser_Url", "http://game.test/s4"}, {"rec_Url", "http://game.test/r4"}}}},
            {"other", {{"chatUrl", kChatUrl}, {"state", 1}}}};
}

// Records what it is given when the scene manager creates it.
struct RecordingScene : engine::Scene {
    std::vector<json>* log;
    explicit RecordingScene(std::vector<json>* l) : log(l) {}
    void create(engine::SceneEvent& ev) override { log->push_back(ev.params ? *ev.params : json()); }
};

struct NetWorld {
    explicit NetWorld(int canPrint = 0, std::string documents = {}) {
        engine::EngineOptions eo;
        eo.documentsDir = std::move(documents);
        te = std::make_unique<testing_harness::TestEngine>(eo);
        auto fakeHttp = std::make_unique<engine::FakeHttp>();
        http = fakeHttp.get();
        e().http = std::move(fakeHttp);
        storage = std::make_unique<client::StorageData>(e(), bridge);
        storage->localTimeText = [] { return std::string("2017-03-14 15:28:00"); };
        storage->init();
        client::RuntimeData::Switches sw;
        sw.canPrint = canPrint;
        runtime = std::make_unique<client::RuntimeData>(
            client::RuntimeData::Platform{"dev-1", "Desktop", "desktop", "Linux", "client"}, sw, &bridge,
            storage.get());
        runtime->data.routeData = routeData();
        runtime->setAreaType(3);
        timelib = std::make_unique<client::Timelib>(e(), std::make_shared<client::FixedTimeZone>(kChinaOffset));
        timelib->hooks.serverTime = [this] { return &record.serverTime; };
        debug = std::make_unique<client::GDebug>(e(), runtime.get());
        net = std::make_unique<client::GNet>(e(), bridge, *runtime, *storage, *timelib, debug.get());
        net->hooks.record = [this] { return &record; };
        net->hooks.dropRouteData = [this] { ++routeDrops; };
        net->hooks.toast = [this](const std::string& t) { toasts.push_back(t); };
        for (const char* name : {"scene.default.routeView", "scene.default.loginView", "scene.home.homeView"}) {
            std::string n = name;
            e().scenes->registerScene(n, [this, n] {
                return std::make_shared<RecordingScene>(&opened[n]);
            });
        }
        record.session = "sess-1";
        record.guid = "guid-1";
        record.userID = 517;
        record.serverTime = 1000;
    }
    ~NetWorld() {
        net.reset();
        debug.reset();
        timelib.reset();
        runtime.reset();
        storage.reset();
    }

    engine::Engine& e() { return te->e(); }

    // A reply as the server sends it in the cipher mode (or plain when the bridge is light).
    std::string encode(const json& reply) const {
        std::string text = reply.dump();
        return bridge.isLight ? text : bridge.aes(text);
    }
    void reply(const std::string& url, const json& r) { http->queueReply(url, engine::FakeHttp::ok(encode(r))); }
    // The command map of a request body.
    json sent(const engine::FakeRequest& r) const {
        std::string b = r.body;
        if (b.rfind("light=", 0) == 0) return json::parse(b.substr(6), nullptr, false);
        if (b.rfind("shade=", 0) != 0) return nullptr;
        auto plain = bridge.unaes(b.substr(6));
        return plain ? json::parse(*plain, nullptr, false) : json();
    }
    std::vector<std::string> sentCmds() const {
        std::vector<std::string> out;
        for (const auto& r : http->requests()) {
            json m = sent(r);
            out.push_back(m.is_object() ? m.value("cmd", "") : "?");
        }
        return out;
    }

    client::NetRequest request(const std::string& cmd, std::vector<std::string>* acks = nullptr) {
        client::NetRequest r;
        r.data = {{"cmd", cmd}};
        if (acks) r.ackFunc = [acks, cmd](const json&) { acks->push_back(cmd); };
        return r;
    }

    // The failure box shown, if any: its lines.
    engine::Group* box() {
        auto& g = *net->mainGroup().alertGroup;
        return g.numChildren() > 0 ? static_cast<engine::Group*>(g.child(g.numChildren())) : nullptr;
    }
    std::vector<std::string> boxLines() {
        std::vector<std::string> out;
        if (engine::Group* b = box()) {
            for (auto* t : te->findAllByName("txtLine", b)) out.push_back(static_cast<engine::Text*>(t)->text());
        }
        return out;
    }
    bool pressOk() {
        engine::Group* b = box();
        if (!b) return false;
        auto* ok = te->findByName("btn", te->findByName("gOk", b));
        if (!ok) return false;
        te->tap(ok);
        te->advance(5);
        return true;
    }
    bool loadingShown() { return net->mainGroup().loadingGroup->numChildren() > 0; }
    std::string currentScene() { return e().scenes->currentName(); }

    std::unique_ptr<testing_harness::TestEngine> te;
    engine::FakeHttp* http = nullptr;
    client::Liblua bridge;
    std::unique_ptr<client::StorageData> storage;
    std::unique_ptr<client::RuntimeData> runtime;
    std::unique_ptr<client::Timelib> timelib;
    std::unique_ptr<client::GDebug> debug;
    std::unique_ptr<client::GNet> net;
    client::UserModel::Data record;
    int routeDrops = 0;
    std::vector<std::string> toasts;
    std::map<std::string, std::vector<json>> opened;
};

}  // namespace net_test
