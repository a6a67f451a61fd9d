#pragma once
// Clients of the shared interface, both on one set-up of its modules (wireSharedParts):
// - gui_test::World: logged in, the widget kit on a temporary copy of the app's layout files
//   and image sizes, sounds that play, the fixture configuration tables and login, and
//   recording scenes for every screen the shared pieces open;
// - parts_test::World: the app's own resource folder, gReq, the guide and the notices, with
//   requests answered by hand from canned replies under tests/fixtures/server/.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/assets/spriteMod.hpp"
#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/roleData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFileCache.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/guideBindings.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/sharedModels.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/downloadMod.hpp"
#include "client/ui/loader.hpp"
#include "client/util/langRandom.hpp"
#include "client/wiring.hpp"
#include "data/dataWorld.hpp"
#include "harness/harness.hpp"
#include "harness/fakeNet.hpp"
#include "harness/soundNames.hpp"
#include "harness/tempDir.hpp"
#include "harness/wavBytes.hpp"

namespace gui_test {

using json = nlohmann::json;
using TempDir = testing_harness::TempDir;

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
inline json readJson(const std::string& path) { return json::parse(readFile(path)); }
inline std::string sourceFile(const std::string& rel) { return readFile(std::string(CLIENT_SOURCE_DIR) + "/" + rel); }
inline json fixture(const std::string& rel) { return readJson(std::string(TEST_FIXTURES_DIR) + "/" + rel); }

using testing_harness::wavBytes;

// A PNG of one colour.
inline bool writePng(const std::string& file, int w, int h, SDL_Color c = {200, 60, 40, 255}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

using FakeNet = testing_harness::FakeNet;

// Remembers what each opening of it was given.
struct RecordingScene : engine::Scene {
    std::vector<json>* log;
    explicit RecordingScene(std::vector<json>* l) : log(l) {}
    void create(engine::SceneEvent& ev) override { log->push_back(ev.params ? *ev.params : json()); }
};

inline const std::vector<std::string>& recordedScenes() {
    static const std::vector<std::string> names = {
        "home.homeView",         "map.mapView",           "home.rechargeView",     "home.userView",
        "home.servantView",      "home.propsView",        "home.missionView",      "map.archiveView",
        "home.shopView",         "active.activeView",     "active.rechargeAwardView", "active.atlistRankView",
        "active.recruitingView", "active.limitAwardView", "active.multiActiveView", "home.wifeView",
        "home.producingView",    "home.childView",
    };
    return names;
}

struct Resources {
    explicit Resources(const std::map<std::string, std::string>& extra);
    // A picture of the resource folder that really exists.
    void picture(const std::string& rel, int w, int h) {
        dir.write(rel, "");
        writePng(dir.file(rel), w, h);
    }
    TempDir dir;
    TempDir documents;
};

inline engine::EngineOptions optionsFor(const Resources& r) {
    engine::EngineOptions o;
    o.resourceDir = r.dir.path();
    o.documentsDir = r.documents.path();
    return o;
}

// The modules every shared piece stands on: the widget kit, sound and tweens, scenes, the
// client and server tables and the player record over the given transport.
void wireSharedParts(client::Context& c, engine::Engine& e, client::NetCaller& net);

struct World : Resources {
    explicit World(const std::map<std::string, std::string>& extra = {}, bool loggedIn = true);
    ~World();

    void login();

    client::GUI& gui() { return *c.gUI; }
    client::UserModel& user() { return *c.userModel; }
    engine::NullSound& sound() { return static_cast<engine::NullSound&>(*t->sound); }
    // Names of the sound effects played so far ("button", "get1" ...), in order.
    std::vector<std::string> played() { return testing_harness::playedNames(sound()); }
    std::vector<int64_t> playTimes(const std::string& name) {
        std::vector<int64_t> out;
        const auto names = played();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) out.push_back(sound().plays()[i].time);
        return out;
    }
    // The texts of the toasts shown (a toast is a text on the stage with the toast panel).
    bool logHas(const std::string& part) const {
        for (const auto& l : t.logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    size_t openings(const std::string& scene) { return opened[scene].size(); }

    testing_harness::TestEngine t;
    FakeNet net;
    client::ConfigCache area;
    client::ConfigCache common;
    double now = 50000000;  // game time
    client::Context c;
    std::map<std::string, std::vector<json>> opened;
};

}  // namespace gui_test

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

    World();
    ~World();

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
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return t.shows(text, root); }
};

}  // namespace parts_test
