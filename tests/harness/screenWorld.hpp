#pragma once
// The world of a screen test: a fresh client context built on the scripted network, with
// the configuration tables and the role-login reply of tests/fixtures mapped into the
// player record (servants, wives, children, props, switches). A test opens a screen by
// name, answers its commands, taps by name or shown text, advances the clock and reads
// what is shown and what was sent.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/data/roleData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/liblua.hpp"
#include "client/wiring.hpp"
#include "engine/fake_http.hpp"
#include "harness/harness.hpp"

namespace testing_harness {

class ScreenWorld {
public:
    using json = nlohmann::json;

    // Options a test may change before the context is built (a zone, switches ...); the
    // network is always the scripted one.
    explicit ScreenWorld(client::ContextOptions o = {}, const engine::EngineOptions& eo = {}) : te_(eo) {
        auto fake = std::make_unique<engine::FakeHttp>();
        http_ = fake.get();
        o.http = std::move(fake);
        // The random generator starts from one seed on every run, so what a screen picks at
        // random (a figure, a name, where an icon lands) is the same each time.
        if (!o.clockSeed) o.clockSeed = kClockSeed;
        c_ = client::buildContext(te_.e(), std::move(o));
        applyLogin();
    }

    static constexpr int64_t kClockSeed = 1489476480;

    client::Context& c() { return *c_; }
    TestEngine& te() { return te_; }
    engine::FakeHttp& http() { return *http_; }

    static json fixture(const std::string& file) {
        std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/" + file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return json::parse(ss.str(), nullptr, false);
    }

    // Opens a screen ("home.mailView") as gFunc does, and runs one tick.
    void open(const std::string& name, json params = json::object()) {
        engine::SceneOptions o;
        o.params = std::move(params);
        c_->gFunc->gotoScene(name, std::move(o));
        advance(1);
    }
    std::string currentScene() { return te_->scenes->currentName(); }

    // Answers the waiting request of the command (stat 1 unless given); false when none waits.
    bool reply(const std::string& cmd, json answer = json::object()) {
        if (!answer.contains("stat")) answer["stat"] = 1;
        for (int id : http_->pendingIds()) {
            const engine::FakeRequest* r = http_->find(id);
            if (!r || r->isDownload) continue;
            const json sent = decode(r->body);
            if (sent.is_object() && sent.value("cmd", "") == cmd) {
                const std::string text = answer.dump();
                http_->respond(id, engine::FakeHttp::ok(c_->liblua->isLight ? text : c_->liblua->aes(text)));
                advance(1);
                return true;
            }
        }
        ADD_FAILURE() << "no request of " << cmd << " waits for an answer";
        return false;
    }
    // The commands sent so far, in order ("?" for a body that is no command).
    std::vector<std::string> sentCmds() const {
        std::vector<std::string> out;
        for (const auto& r : http_->requests()) {
            if (r.isDownload) continue;
            const json m = decode(r.body);
            out.push_back(m.is_object() ? m.value("cmd", "?") : "?");
        }
        return out;
    }
    // The last command map sent with that code; null when none was.
    json sent(const std::string& cmd) const {
        json last;
        for (const auto& r : http_->requests()) {
            const json m = decode(r.body);
            if (m.is_object() && m.value("cmd", "") == cmd) last = m;
        }
        return last;
    }

    // Taps the object of that name (or the text showing that text) and lets the tap's
    // short delay pass; false when there is none.
    bool tapName(const std::string& name, engine::DisplayObject* root = nullptr) {
        return tapObject(te_.findByName(name, root));
    }
    bool tapText(const std::string& shown, engine::DisplayObject* root = nullptr) {
        return tapObject(te_.findText(shown, root));
    }
    void advance(int64_t ms) { te_.advance(ms); }
    // What a player sees: texts hidden themselves or by a group above them are left out.
    std::vector<std::string> shownTexts(engine::DisplayObject* root = nullptr) { return te_.shownTexts(root); }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return te_.shows(text, root); }
    static bool visible(const engine::DisplayObject* o) { return isShown(o); }
    engine::DisplayObject* find(const std::string& name, engine::DisplayObject* root = nullptr) {
        return te_.findByName(name, root);
    }

private:
    // The tables first (the record's models read them), then the reply as the role login maps it.
    void applyLogin() {
        const json tables = fixture("config_tables.json");
        client::ConfigCache& common = c_->serverData->commonConfigCache();
        for (const json& r : tables.value("info", json::array())) common.put(r[0].get<std::string>(), r);
        c_->serverData->loadAllConfig();
        const json login = fixture("login_reply.json");
        c_->userModel->data.session = login.value("session", "");
        c_->roleData->roleDataMapping(login);
        http_->clearRecords();
    }
    bool tapObject(engine::DisplayObject* obj) {
        if (!obj || !te_.tap(obj)) return false;
        advance(client::GFunc::kTapDelayMs + 5);
        return true;
    }
    json decode(const std::string& body) const {
        if (body.rfind("light=", 0) == 0) return json::parse(body.substr(6), nullptr, false);
        if (body.rfind("shade=", 0) != 0) return nullptr;
        auto plain = c_->liblua->unaes(body.substr(6));
        return plain ? json::parse(*plain, nullptr, false) : json();
    }

    TestEngine te_;
    engine::FakeHttp* http_ = nullptr;
    std::unique_ptr<client::Context> c_;
};

}  // namespace testing_harness
