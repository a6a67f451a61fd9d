#pragma once
// Channel-layer worlds: a started client on the scripted network whose route list names a
// scripted user centre, a bridge with a scripted channel SDK that logs every call, and
// helpers that read what was sent to the user centre.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "boot/bootWorld.hpp"
#include "client/sdks/channel/defaultChannel.hpp"
#include "client/sdks/model/sdkui.hpp"
#include "client/sdks/sdk.hpp"
#include "client/wiring.hpp"

namespace sdk_test {

using json = nlohmann::json;
using boot_test::kLineUrl;
using boot_test::kRouteUrl;
inline constexpr const char* kUcUrl = "http://uc.test/u";

inline json routeData(const json& other = json::object()) {
    json r = {{"url", json::array({{{"areaType", 3}, {"name", "三区"}, {"ser_Url", "http://game.test/s"}}})},
              {"other", {{"ver", 100}, {"ucUrl", kUcUrl}}}};
    for (auto it = other.begin(); it != other.end(); ++it) r["other"][it.key()] = *it;
    return r;
}

// A channel SDK behind the bridge that records each call in `log` and keeps the callbacks.
struct ScriptedBridge {
    std::vector<std::string> log;
    std::vector<std::vector<json>> reports;
    std::vector<std::pair<double, std::string>> events;
    std::function<void(const std::string&)> loginResult;
    std::function<void()> logoutCallback;
    std::vector<client::Liblua::PayArgs> pays;
    std::function<void()> exitOwn, exitConfirmed;

    void install(client::Liblua& b, bool channelSdk) {
        b.submitExtraData = [this](const std::vector<json>& v) { reports.push_back(v); };
        b.submitOlExtraEvent = [this](double code, const std::string& msg) { events.emplace_back(code, msg); };
        if (!channelSdk) return;
        b.sdkInit = [this](double review) { log.push_back("sdkInit " + std::to_string(static_cast<int>(review))); };
        b.sdkLogin = [this](std::function<void(const std::string&)> cb) {
            log.push_back("sdkLogin");
            loginResult = std::move(cb);
        };
        b.setSdkLogout = [this](std::function<void()> cb) {
            log.push_back("setSdkLogout");
            logoutCallback = std::move(cb);
        };
        b.pay = [this](const client::Liblua::PayArgs& a) {
            log.push_back("pay");
            pays.push_back(a);
        };
        b.sdkRelease = [this] { log.push_back("sdkRelease"); };
        b.sdkExit = [this](std::function<void()> own, std::function<void()> confirmed) {
            log.push_back("sdkExit");
            exitOwn = std::move(own);
            exitConfirmed = std::move(confirmed);
        };
    }
    size_t count(const std::string& entry) const {
        size_t n = 0;
        for (const auto& l : log) n += l == entry;
        return n;
    }
};

// What a dialog of the channel layer showed, with its buttons.
struct Dialog {
    std::string text;
    std::function<void()> ok, cancel;
};

// The started client of a world: its engine, context and scripted network.
struct Client {
    Client(const std::string& documents) : te(boot_test::World::options(documents)) {}
    client::LoginView* login() {
        return dynamic_cast<client::LoginView*>(te.e().scenes->loaded(client::LoginView::kModule));
    }
    testing_harness::TestEngine te;
    engine::FakeHttp* http = nullptr;
    std::unique_ptr<client::Context> c;
};

struct World {
    // ownAccount: the own-account channel; otherwise the native one on the scripted SDK.
    explicit World(bool ownAccount = true, std::string documents = "", const std::string& platform = "",
                   bool start = true)
        : w(documents), own(ownAccount) {
        args.lineUrl = kLineUrl;
        args.isOurSdk = ownAccount;
        if (!platform.empty()) args.platform = platform;
        if (start) run();
    }
    void run() {
        client::ContextOptions o = client::contextOptions(args);
        auto f = std::make_unique<engine::FakeHttp>();
        w.http = f.get();
        f->setResponder([this](const engine::FakeRequest& r) -> std::optional<engine::HttpResponse> {
            if (r.url == kRouteUrl && autoRoute) return engine::FakeHttp::ok(cipher(route.dump()));
            return std::nullopt;
        });
        o.http = std::move(f);
        o.bridge = [this](client::Liblua& b) { bridge.install(b, !own); };
        w.c = client::startClient(w.te.e(), std::move(o));
        w.c->sdk->hooks.dialog = [this](const std::string& text, std::function<void()> ok, std::function<void()> cancel) {
            dialogs.push_back({text, std::move(ok), std::move(cancel)});
        };
        w.c->sdk->hooks.toast = [this](const std::string& text) { toasts.push_back(text); };
        w.c->sdk->hooks.exitApp = [this] { ++exits; };
    }
    // Runs the launch screen through to the login scene (and the box's pop-in).
    void toLogin() {
        advance(1);
        if (!own && w.c->liblua->onSDKInitComplete) w.c->liblua->onSDKInitComplete(1);
        advance(1800);
    }
    void advance(int64_t ms) { w.te.advance(ms); }

    std::string cipher(const std::string& text) const { return cipher_.aes(text); }
    // The records sent to the user centre, decoded.
    std::vector<json> ucSent() const {
        std::vector<json> out;
        for (const auto& r : w.http->requestsTo(kUcUrl)) out.push_back(decode(r.body));
        return out;
    }
    json decode(const std::string& body) const {
        if (body.rfind("light=", 0) == 0) return json::parse(body.substr(6), nullptr, false);
        auto plain = cipher_.unaes(body.substr(6));
        return plain ? json::parse(*plain, nullptr, false) : json();
    }
    // Answers the oldest unanswered user-centre request.
    bool answerUc(const engine::HttpResponse& r) { return answer(kUcUrl, r); }
    // Answers the oldest unanswered request to the address.
    bool answer(const std::string& url, const engine::HttpResponse& r) {
        for (int id : w.http->pendingIds()) {
            const engine::FakeRequest* req = w.http->find(id);
            if (req && req->url == url) {
                w.http->respond(id, r);
                advance(1);
                return true;
            }
        }
        return false;
    }
    bool answerUc(const json& reply) { return answerUc(engine::FakeHttp::ok(cipher(reply.dump()))); }
    client::SdkUI* ui() {
        auto* ch = dynamic_cast<client::DefaultChannel*>(w.c->sdk->channel());
        return ch ? ch->sdkui() : nullptr;
    }
    client::Sdk& sdk() { return *w.c->sdk; }
    std::string scene() { return w.te.e().scenes->currentName(); }
    bool tap(const std::string& name, engine::DisplayObject* root = nullptr) {
        return w.te.tap(w.te.findByName(name, root));
    }

    Client w;
    bool own;
    client::AppArgs args;
    client::Liblua cipher_;  // the same build key as the client's bridge
    ScriptedBridge bridge;
    json route = routeData();
    bool autoRoute = true;
    std::vector<Dialog> dialogs;
    std::vector<std::string> toasts;
    int exits = 0;
};

// The keys of a record, sorted.
inline std::vector<std::string> sortedKeys(const json& record) {
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    return keys;
}
// Exactly the keys of a "Register" request, sorted.
inline std::vector<std::string> registerKeys() {
    std::vector<std::string> k = {"cmd",  "userName", "firstPwd", "secondPwd", "deviceID",   "channelID",
                                  "idfa", "gameID",   "subAppID", "cVer",      "deviceType", "deviceOS"};
    std::sort(k.begin(), k.end());
    return k;
}

inline json ucOk(const json& info = json::array({"10001", "u10001"})) {
    return {{"stat", 1}, {"msg", ""}, {"info", info}};
}

}  // namespace sdk_test
