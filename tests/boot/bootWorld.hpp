#pragma once
// Start-up worlds: a test engine with the scripted network, a client context started by
// startClient, and the helpers of the hot-update tests (test keys, signed patches, zip
// archives made on the fly).
#include "client/context.hpp"
#include "client/main.hpp"
#include "client/sdks/liblua.hpp"
#include "harness/tempDir.hpp"
#include "harness/zipBytes.hpp"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/appArgs.hpp"
#include "client/hotModel/security.hpp"
#include "client/scene/default/login/loginView.hpp"
#include "client/startup.hpp"
#include "engine/crypto.hpp"
#include "engine/fake_http.hpp"
#include "engine/files.hpp"
#include "harness/harness.hpp"

namespace boot_test {

using json = nlohmann::json;

inline constexpr const char* kLineUrl = "http://route.test/Lines_QRVN/lines";
inline constexpr const char* kRouteUrl = "http://route.test/Lines_QRVN/lines.aspx";
inline constexpr const char* kUpdateUrl = "http://store.test/newest";

using TempDir = testing_harness::TempDir;

inline std::string fixtureKey(const char* file) {
    auto text = engine::files::readFile(std::string(TEST_FIXTURES_DIR) + "/patch_keys/" + file);
    std::string hex;
    for (char c : text.value_or(""))
        if (std::isxdigit(static_cast<unsigned char>(c))) hex.push_back(c);
    return engine::crypto::hexDecode(hex).value_or("");
}
inline std::string testPrivateKey() { return fixtureKey("test_private.hex"); }
inline std::string testPublicKey() { return fixtureKey("test_public.hex"); }

inline json route(double ver = 100) {
    return {{"url", json::array({{{"areaType", 3}, {"name", "三区"}, {"ser_Url", "http://game.test/s"}}})},
            {"other", {{"ver", ver}, {"updateUrl", kUpdateUrl}, {"ucUrl", "http://uc.test/u"}}}};
}

// A zip archive of (name, bytes) entries, in that order.
inline std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    return testing_harness::zipBytes(entries);
}

// A patch file's bytes for the modules, and its signature under the name.
struct Patch {
    std::string name;
    std::string bytes;
    std::string sig;
};
inline Patch makePatch(const client::Liblua& bridge, const std::string& name, const json& modules,
                       const std::string& signedAs = "") {
    Patch p;
    p.name = name;
    p.bytes = client::security::encodePatch(modules, bridge);
    p.sig = client::security::signPatch(testPrivateKey(), signedAs.empty() ? name : signedAs, p.bytes);
    return p;
}

// A started client on the scripted network.
struct World {
    // tune: changes to the options the flags give (a pinned clock seed or zone ...).
    explicit World(client::AppArgs a = {}, std::string documents = "",
                   const std::function<void(client::ContextOptions&)>& tune = {})
        : te(options(documents)), args(std::move(a)) {
        if (!args.lineUrl) args.lineUrl = kLineUrl;
        client::ContextOptions o = client::contextOptions(args);
        if (tune) tune(o);
        auto f = std::make_unique<engine::FakeHttp>();
        http = f.get();
        o.http = std::move(f);
        c = client::startClient(te.e(), std::move(o));
    }
    static engine::EngineOptions options(const std::string& documents) {
        engine::EngineOptions o;
        o.documentsDir = documents;
        return o;
    }

    // Answers the route request waiting for its answer, else the next one.
    void replyRoute(const engine::HttpResponse& r) {
        for (int id : http->pendingIds()) {
            const engine::FakeRequest* req = http->find(id);
            if (req && req->url == kRouteUrl && !req->isDownload) {
                http->respond(id, r);
                return;
            }
        }
        http->queueReply(kRouteUrl, r);
    }
    // The route data, in the cipher the bridge reads.
    void answerRoute(const json& r) { replyRoute(engine::FakeHttp::ok(c->liblua->aes(r.dump()))); }

    client::LoginView* login() {
        return dynamic_cast<client::LoginView*>(te.e().scenes->loaded(client::LoginView::kModule));
    }
    engine::DisplayObject* launch() { return te.findByName("launch"); }
    std::string loadingText() {
        auto t = c->main->loadingText();
        return t ? t->text() : "";
    }

    testing_harness::TestEngine te;
    client::AppArgs args;
    engine::FakeHttp* http = nullptr;
    std::unique_ptr<client::Context> c;
};

// Arguments of a build for our own accounts (not a channel's).
inline client::AppArgs ownAccount() {
    client::AppArgs a;
    a.isOurSdk = true;
    return a;
}

}  // namespace boot_test
