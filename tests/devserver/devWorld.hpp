#pragma once
// The end-to-end world: the development server in-process on a free loopback port, seeing
// every request it decodes, and a started client on the real transport (curl) whose bridge
// logs the SDK events ("e312") and role reports ("r0").
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/default/serverArea/roleCreateView.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/default/serverArea/routeView.hpp"
#include "client/sdks/channel/defaultChannel.hpp"
#include "client/sdks/model/sdkui.hpp"
#include "client/sdks/sdk.hpp"
#include "devServer.hpp"
#include "engine/curl_http.hpp"
#include "engine/files.hpp"
#include "sdk/sdkWorld.hpp"

namespace dev_test {

using json = nlohmann::json;

// A copy of the fixtures below root that a test may change: the server's canned replies,
// the tables and, as the role login, the file of that path below the fixtures folder.
// Returns the folder of the canned replies.
inline std::string copyFixtures(const std::filesystem::path& root, const std::string& login = "login_reply.json") {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(DEVSERVER_FIXTURES_DIR).parent_path();
    fs::create_directories(root);
    fs::copy(src / "server", root / "server", fs::copy_options::recursive);
    fs::copy_file(src / "config_tables.json", root / "config_tables.json");
    fs::copy_file(src / login, root / "login_reply.json");
    return (root / "server").string();
}

struct Server {
    explicit Server(const std::string& state, const std::string& fixturesDir = DEVSERVER_FIXTURES_DIR) {
        devserver::Options o;
        o.port = 0;
        o.fixturesDir = fixturesDir;
        o.statePath = state;
        server = std::make_unique<devserver::DevServer>(o);
        server->observer = [this](const std::string& path, const json& r) {
            std::lock_guard<std::mutex> lock(mutex);
            if (path == devserver::DevServer::kUserCenterPath) uc.push_back(r);
            if (path.rfind(devserver::DevServer::kGamePath, 0) == 0) game.push_back(r);
            if (path == devserver::DevServer::kRechargePath) game.push_back(r);
        };
        started = server->start();
    }
    // The user-centre records received, in order.
    std::vector<json> received() {
        std::lock_guard<std::mutex> lock(mutex);
        return uc;
    }
    // The game commands received (those of the recharge address too), in order.
    std::vector<json> commands() {
        std::lock_guard<std::mutex> lock(mutex);
        return game;
    }
    std::vector<std::string> cmds() {
        std::vector<std::string> out;
        for (const json& r : commands()) out.push_back(r.value("cmd", "?"));
        return out;
    }
    json sent(const std::string& cmd) {
        for (const json& r : commands())
            if (r.value("cmd", "") == cmd) return r;
        return nullptr;
    }
    std::string lineUrl() const { return server->base() + "/Lines_QRVN/lines"; }
    // An account at the user centre, as its register form makes one.
    void registerAccount(const std::string& name, const std::string& password) {
        server->userCenter({{"cmd", "Register"}, {"userName", name}, {"firstPwd", password}, {"secondPwd", password}});
    }

    std::unique_ptr<devserver::DevServer> server;
    bool started = false;
    std::mutex mutex;
    std::vector<json> uc, game;
};

struct Client {
    Client(const std::string& documents, const std::string& lineUrl) : te(boot_test::World::options(documents)) {
        engine::CurlHttpOptions o;
        o.noProxy = "127.0.0.1";
        auto h = std::make_unique<engine::CurlHttp>(o);
        curl = h.get();
        client::AppArgs args;
        args.lineUrl = lineUrl;  // the own-account channel is the desktop's default
        client::ContextOptions options = client::contextOptions(args);
        options.http = std::move(h);
        options.bridge = [this](client::Liblua& b) {
            b.submitOlExtraEvent = [this](double code, const std::string&) {
                log.push_back("e" + std::to_string(static_cast<int>(code)));
            };
            b.submitExtraData = [this](const std::vector<json>& v) {
                log.push_back("r" + std::to_string(v.size() > 9 ? v[9].get<int>() : -1));
            };
        };
        c = client::startClient(te.e(), std::move(options));
        auto shown = c->sdk->hooks.toast;
        c->sdk->hooks.toast = [this, shown](const std::string& text) {
            toasts.push_back(text);
            if (shown) shown(text);
        };
    }
    bool pump(const std::function<bool()>& done, int rounds = 4000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            curl->wait(5);
            te.advance(5);
        }
        return done();
    }
    client::SdkUI* ui() {
        auto* ch = dynamic_cast<client::DefaultChannel*>(c->sdk->channel());
        return ch ? ch->sdkui() : nullptr;
    }
    std::string scene() { return te.e().scenes->currentName(); }
    client::RouteView* route() {
        return dynamic_cast<client::RouteView*>(te.e().scenes->loaded(client::RouteView::kModule));
    }
    bool tap(const std::string& name) { return te.tap(te.findByName(name)); }
    // Taps the field and types into the native field that opens.
    void type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(te.tap(te.findByName(field)));
        te.advance(1);
        te.e().input.text(text);
        te.advance(1);
        te.key("return");
        te.advance(1);
    }
    // The events ('e') or reports ('r') of the entry road, in order (the route list's own
    // events left out).
    std::vector<std::string> entries(char kind) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l[0] == kind && l != "e300" && l != "e302") out.push_back(l);
        return out;
    }

    // Logs the account in through the box and waits for the server-area scene.
    bool logInThroughTheBox(const std::string& name, const std::string& password) {
        if (!pump([&] { return te.findByName("inputName") != nullptr; })) return false;
        te.advance(300);
        if (!ui()) return false;
        ui()->selectTab(false);
        ui()->nameField()->setText(name);
        ui()->passwordField()->setText(password);
        if (!tap("btnBottom")) return false;
        if (!pump([&] { return scene() == "scene.default.routeView"; })) return false;
        te.advance(300);
        return true;
    }

    // Logs the account in through the box, enters the first area and creates a role of that
    // name; waits for the opening story.
    bool createRole(const std::string& name, const std::string& password, const std::string& nickName) {
        if (!logInThroughTheBox(name, password) || !tap("btnEnter")) return false;
        if (!pump([&] { return route() && route()->rolePanel(); })) return false;
        te.advance(300);
        route()->rolePanel()->nameField()->setText(nickName);
        return tap("btnCreate") && pump([&] { return scene() == "scene.default.storyView"; });
    }

    // With no tutorial step, unlock notice or game notice in the way, skips the story and
    // waits for the home scene.
    bool skipToHome() {
        c->runtimeData->data.hadHomeNotice = true;
        c->gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) c->gHint->tIsFinish.insert(n);
        return tap("btnSkip") && pump([&] { return scene() == client::HomeView::kModule; });
    }

    // No tutorial step, unlock notice, game notice or servant welcome in the way of home.
    void quietHome() {
        c->runtimeData->data.hadHomeNotice = true;
        c->gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) c->gHint->tIsFinish.insert(n);
        c->userModel->data.unLockServantList.clear();
        c->userModel->data.needShowServantRed.clear();
    }

    testing_harness::TestEngine te;
    engine::CurlHttp* curl = nullptr;
    std::unique_ptr<client::Context> c;
    std::vector<std::string> toasts;
    std::vector<std::string> log;
};

// How often the command stands in the list.
inline size_t count(const std::vector<std::string>& cmds, const std::string& cmd) {
    return static_cast<size_t>(std::count(cmds.begin(), cmds.end(), cmd));
}

// Taps the kit button inside the named common button.
inline bool press(Client& a, const std::string& name, engine::DisplayObject* root = nullptr) {
    engine::DisplayObject* b = a.te.findByName(name, root);
    if (!b) return false;
    engine::DisplayObject* inner = a.te.findByName("btn", b);
    return a.te.tap(inner ? inner : b);
}

inline bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

// The server's fixtures copied below `to` (its canned replies in "server", the login reply
// and tables beside it), so that a test may change a canned reply; the copy's server folder.
inline std::string copyFixtures(const std::string& to) {
    namespace fs = std::filesystem;
    const fs::path from = DEVSERVER_FIXTURES_DIR;
    fs::create_directories(fs::path(to) / "server");
    fs::copy(from, fs::path(to) / "server", fs::copy_options::recursive);
    for (const char* f : {"login_reply.json", "config_tables.json"}) fs::copy_file(from / ".." / f, fs::path(to) / f);
    return (fs::path(to) / "server").string();
}

// Changes the login reply of such a copy (the role every new role there starts as), given
// the copy's server folder.
inline bool editLogin(const std::string& dir, const std::function<void(json&)>& edit) {
    const std::string path = dir + "/../login_reply.json";
    json login = json::parse(engine::files::readFile(path).value_or("{}"), nullptr, false);
    if (!login.is_object()) return false;
    edit(login);
    return engine::files::writeFile(path, login.dump());
}

// Rewrites the canned reply of a command in such a copy, as a success.
inline bool writeReply(const std::string& dir, const std::string& cmd, json reply) {
    reply["stat"] = 1;
    reply["msg"] = "";
    return engine::files::writeFile(dir + "/" + cmd + ".json", reply.dump());
}

}  // namespace dev_test
