/*
 * Builds a whole client around a scripted back end, so that a test can drive the transport from
 * command to answer without a network. A test queues answers with reply(), passes a request() to
 * the transport, moves time forward through the test engine, and then looks at what was sent,
 * which box is shown and which scenes were opened. Replies are encoded and request bodies decoded
 * with the context's own bridge, so both sides use the same key and mode. The hooks and scene
 * factories point back into the NetWorld object, which therefore has to stay at one address while
 * it is in use.
 */
#pragma once
// A small world for the transport: a client context built on a test engine with the
// scripted HTTP back end and a pinned zone, with route data, a player record with a
// session, the least failure box and recording stand-ins for the scenes it opens.
#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/timelib.hpp"
#include "harness/tempDir.hpp"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/wiring.hpp"
#include "engine/fake_http.hpp"
#include "harness/harness.hpp"

namespace net_test {

using json = nlohmann::json;

// The URLs all differ, so a recorded request tells by its URL alone which route was chosen.
inline constexpr const char* kSerUrl = "http://game.test/s";
inline constexpr const char* kRecUrl = "http://game.test/r";
inline constexpr const char* kChatUrl = "http://chat.test/c";
inline constexpr int64_t kChinaOffset = 8 * 3600;

using TempDir = testing_harness::TempDir;

// Two areas with distinct URLs, so that using the wrong area shows up. The "url" value becomes a
// JSON array because its elements are objects; the inner pairs that start with a string become
// object members.
inline json routeData() {
    return {{"url",
             {{{"areaType", 3}, {"name", "三区"}, {"ser_Url", kSerUrl}, {"rec_Url", kRecUrl}},
              {{"areaType", 4}, {"name", "四区"}, {"ser_Url", "http://game.test/s4"}, {"rec_Url", "http://game.test/r4"}}}},
            {"other", {{"chatUrl", kChatUrl}, {"state", 1}}}};
}

// Records what it is given when the scene manager creates it.
struct RecordingScene : engine::Scene {
    // Borrowed, not owned: it points at an entry of NetWorld::opened, which has to outlive the
    // calls to create().
    std::vector<json>* log;
    explicit RecordingScene(std::vector<json>* l) : log(l) {}
    // A scene opened without parameters is logged as null, so the length of the log is still the
    // number of times the scene was created.
    void create(engine::SceneEvent& ev) override { log->push_back(ev.params ? *ev.params : json()); }
};

struct NetWorld {
    explicit NetWorld(int canPrint = 0, std::string documents = {})
        : te(std::make_unique<testing_harness::TestEngine>(engineOptions(std::move(documents)))),
          c(build(*te, canPrint, http)),
          bridge(*c->liblua),
          storage(c->storageData.get()),
          runtime(c->runtimeData.get()),
          timelib(c->timelib.get()),
          debug(c->gDebug.get()),
          net(c->gNet.get()),
          record(c->userModel->data) {
        // The route data goes in before the area is chosen, because setAreaType looks the area's
        // URLs up in it; the other way round areaUrlData would stay null.
        runtime->data.routeData = routeData();
        runtime->setAreaType(3);
        net->hooks.dropRouteData = [this] { ++routeDrops; };
        net->hooks.toast = [this](const std::string& t) { toasts.push_back(t); };
        // The least box, whose OK takes a tap at once; the dialog tests install gUI's.
        guiDialog = std::move(net->hooks.dialog);
        // A moved-from function object need not be empty, so the hook is cleared explicitly.
        net->hooks.dialog = nullptr;
        // Each factory copies the name, since the loop variable is gone when a scene opens. The
        // pointer to opened[n] stays valid while further names are added, because a std::map does
        // not move its entries.
        for (const char* name : {"scene.default.routeView", "scene.default.loginView", "scene.home.homeView"}) {
            std::string n = name;
            e().scenes->registerScene(n, [this, n] {
                return std::make_shared<RecordingScene>(&opened[n]);
            });
        }
        record.session = "sess-1";
        record.guid = "guid-1";
        record.userID = 517;
        timelib->setServerTime(1000);
    }

    // Static, like build(), because it runs in the initialiser list before the members exist.
    static engine::EngineOptions engineOptions(std::string documents) {
        engine::EngineOptions eo;
        eo.documentsDir = std::move(documents);
        return eo;
    }
    static std::unique_ptr<client::Context> build(testing_harness::TestEngine& te, int canPrint,
                                                  engine::FakeHttp*& http) {
        client::ContextOptions o;
        auto fakeHttp = std::make_unique<engine::FakeHttp>();
        // The bare pointer is taken before ownership moves into the options. It comes back through
        // the reference parameter, which is the http member.
        http = fakeHttp.get();
        o.http = std::move(fakeHttp);
        o.zone = std::make_shared<client::FixedTimeZone>(kChinaOffset);
        o.switches.canPrint = canPrint;
        return client::buildContext(te.e(), std::move(o));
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
        // The prefix selects the decoding. An unknown prefix or a body that does not decipher
        // gives null, and text that is not JSON gives a discarded value instead of an exception,
        // so callers can test is_object().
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
            // A body that does not decode to an object still takes a place as "?", which keeps the
            // list aligned with the recorded requests.
            out.push_back(m.is_object() ? m.value("cmd", "") : "?");
        }
        return out;
    }

    client::NetRequest request(const std::string& cmd, std::vector<std::string>* acks = nullptr) {
        client::NetRequest r;
        r.data = {{"cmd", cmd}};
        // The callback keeps the pointer, so the list must live until the answer has been handled.
        // Without a list the request has no acknowledgement function.
        if (acks) r.ackFunc = [acks, cmd](const json&) { acks->push_back(cmd); };
        return r;
    }

    // The failure box shown, if any: its lines.
    engine::Group* box() {
        auto& g = *net->mainGroup().alertGroup;
        // Children are numbered from one, so the index numChildren() is the last child.
        return g.numChildren() > 0 ? static_cast<engine::Group*>(g.child(g.numChildren())) : nullptr;
    }
    std::vector<std::string> boxLines() {
        std::vector<std::string> out;
        if (engine::Group* b = box()) {
            for (auto* t : te->findAllByName("txtLine", b)) out.push_back(static_cast<engine::Text*>(t)->text());
        }
        return out;
    }
    // Taps OK and lets five units of time pass for whatever the tap sets off. Returns false when
    // there is no box or the box has no OK button.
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
    // Must stay declared before c. Members are initialised in declaration order, so this null is
    // set first and build() then stores the real pointer; declared after c, the initialiser would
    // wipe it out again.
    engine::FakeHttp* http = nullptr;
    // Declared after te and so destroyed before it, since the context is built on that engine. The
    // references and pointers that follow are taken from the context and need it to be initialised
    // first.
    std::unique_ptr<client::Context> c;
    client::Liblua& bridge;
    client::StorageData* storage;
    client::RuntimeData* runtime;
    client::Timelib* timelib;
    client::GDebug* debug;
    client::GNet* net;
    client::UserModel::Data& record;
    client::failureBox::Dialog guiDialog;  // the wired gUI dialog of the failure box
    int routeDrops = 0;
    std::vector<std::string> toasts;
    // The parameters of each creation, in order, under the scene's name.
    std::map<std::string, std::vector<json>> opened;
};

}  // namespace net_test
