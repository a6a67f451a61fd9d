#pragma once
// The end-to-end world: the development server in-process (devServerWorld.hpp) and a
// started client on the real transport (curl) whose bridge logs the SDK events ("e312") and
// role reports ("r0").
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
#include "devserver/devServerWorld.hpp"
#include "engine/curl_http.hpp"
#include "engine/files.hpp"
#include "sdk/sdkWorld.hpp"

namespace dev_test {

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

// Taps the kit button inside the named common button.
inline bool press(Client& a, const std::string& name, engine::DisplayObject* root = nullptr) {
    engine::DisplayObject* b = a.te.findByName(name, root);
    if (!b) return false;
    engine::DisplayObject* inner = a.te.findByName("btn", b);
    return a.te.tap(inner ? inner : b);
}

inline bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

}  // namespace dev_test
