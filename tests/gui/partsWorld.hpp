#pragma once
// A client of the shared interface on a fresh engine: the app's own resource folder, the
// widget kit, sound, tweens, the player record over a scripted transport (requests are
// answered by hand, from canned replies under tests/fixtures/server/), gReq, gUI, the
// guide and the notices.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/guideBindings.hpp"
#include "client/modules.hpp"
#include "data/dataWorld.hpp"
#include "harness/harness.hpp"

namespace parts_test {

using json = nlohmann::json;
using data_test::FakeNet;

inline engine::EngineOptions appResources() {
    engine::EngineOptions o;
    o.resourceDir = CLIENT_SOURCE_DIR;
    return o;
}

// A canned server reply: tests/fixtures/server/<name>.json.
inline json canned(const std::string& name) {
    return data_test::readJson(std::string(TEST_FIXTURES_DIR) + "/server/" + name + ".json");
}

struct World {
    testing_harness::TestEngine t{appResources()};
    FakeNet net;
    client::Context ctx{t.e()};
    std::vector<std::string> toasts;

    World() {
        ctx.ui = std::make_unique<client::Ui>(t.e());
        ctx.gMusic = std::make_unique<client::GMusic>(t.e());
        ctx.animations = std::make_unique<client::Animations>(t.e(), ctx.gMusic.get());
        ctx.gFunc = std::make_unique<client::GFunc>(t.e());
        ctx.langRandom = std::make_unique<client::LangRandom>();
        ctx.clientData = std::make_unique<client::ClientData>();
        ctx.clientData->init(CLIENT_SOURCE_DIR);
        ctx.serverData = std::make_unique<client::ServerData>(net);
        ctx.userModel = std::make_unique<client::UserModel>(*ctx.serverData, *ctx.clientData, net);
        ctx.gReq = std::make_unique<client::GReq>(net, *ctx.userModel);
        ctx.spriteMod = std::make_unique<client::SpriteMod>(t.e());
        ctx.gUI = std::make_unique<client::GUI>(ctx);
        ctx.gGuide = std::make_unique<client::GGuide>(ctx, net, client::GGuide::loadDocument(ctx));
        ctx.gHint = std::make_unique<client::GHint>(ctx, net);
        ctx.gReq->services.toast = [this](const std::string& s) { toasts.push_back(s); };
        ctx.userModel->data.guid = "g-1";
        ctx.userModel->data.userID = 517;
    }
    ~World() {
        ctx.gHint.reset();
        ctx.gGuide.reset();
    }

    client::UserModel& user() { return *ctx.userModel; }
    client::GGuide& guide() { return *ctx.gGuide; }
    client::GHint& hint() { return *ctx.gHint; }

    // Commands sent so far.
    std::vector<std::string> sentCmds() const {
        std::vector<std::string> out;
        for (const json& s : net.sent) out.push_back(s.value("cmd", ""));
        return out;
    }
    std::vector<std::string> texts(engine::DisplayObject* root) { return t.shownTexts(root); }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) {
        return t.findText(text, root) != nullptr;
    }
};

}  // namespace parts_test
