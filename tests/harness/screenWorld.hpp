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
    explicit ScreenWorld(client::ContextOptions o = {}, const engine::EngineOptions& eo = {});
    // Built and taken down in the harness library, not in every test that makes one.
    ~ScreenWorld();
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    static constexpr int64_t kClockSeed = 1489476480;

    client::Context& c() { return *c_; }
    TestEngine& te() { return te_; }
    engine::FakeHttp& http() { return *http_; }

    static json fixture(const std::string& file);

    // Opens a screen ("home.mailView") as gFunc does, and runs one tick.
    void open(const std::string& name, json params = json::object());
    std::string currentScene() { return te_->scenes->currentName(); }

    // Answers the waiting request of the command (stat 1 unless given); false when none waits.
    bool reply(const std::string& cmd, json answer = json::object());
    // The commands sent so far, in order ("?" for a body that is no command).
    std::vector<std::string> sentCmds() const;
    // The last command map sent with that code; null when none was.
    json sent(const std::string& cmd) const;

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
    void applyLogin();
    bool tapObject(engine::DisplayObject* obj);
    json decode(const std::string& body) const;

    TestEngine te_;
    engine::FakeHttp* http_ = nullptr;
    std::unique_ptr<client::Context> c_;
};

}  // namespace testing_harness
