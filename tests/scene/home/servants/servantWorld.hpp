#pragma once
// The servant screen's test world: the screen world on a copy of the app's resources in
// which every sound effect exists (so that plays are recorded) and, when a test asks, a
// few pictures; the tutorial and the unlock notices out of the way. Helpers open the
// roster through its entry request, open a servant's detail view and read its texts.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/scene/home/servants/servantView.hpp"
#include "engine/scrollview.hpp"
#include "harness/screenWorld.hpp"
#include "harness/tempDir.hpp"
#include "harness/wavBytes.hpp"

namespace servant_test {

using json = nlohmann::json;

// The app's resources with a sound file for every effect name.
struct Resources {
    testing_harness::TempDir dir, documents;
    Resources() {
        std::error_code ec;
        std::filesystem::copy(std::string(CLIENT_SOURCE_DIR) + "/assets", dir.path() + "/assets",
                              std::filesystem::copy_options::recursive, ec);
        const std::string wav = testing_harness::wavBytes(50);
        for (const auto& [name, file] : client::GMusic::effectData()) dir.write(file, wav);
    }
    // A picture that really exists (missing badges and backdrops are left out).
    void picture(const std::string& rel, int w = 40, int h = 40) {
        dir.write(rel, "");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 160, 60, 255));
        IMG_SavePNG(s, dir.file(rel).c_str());
        SDL_FreeSurface(s);
    }
    engine::EngineOptions options() const {
        engine::EngineOptions o;
        o.resourceDir = dir.path();
        o.documentsDir = documents.path();
        return o;
    }
};

// Case names of the tables: each case's `name`.
inline constexpr auto byName = [](const auto& info) { return std::string(info.param.name); };

struct ServantWorld {
    Resources res;
    testing_harness::ScreenWorld w;

    explicit ServantWorld(client::ContextOptions o = {}) : w(std::move(o), res.options()) {
        w.c().gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) w.c().gHint->tIsFinish.insert(n);
        user().data.needShowServantRed.clear();
        user().data.unLockServantList.clear();
    }

    client::UserModel& user() { return *w.c().userModel; }
    client::ServantModel* servant(int64_t id) { return user().servant(id); }
    // The servant at that rank, level and silver towards the next level.
    client::ServantModel& set(int64_t id, int64_t honor, int64_t lv, double exp = 0) {
        client::ServantModel& s = *servant(id);
        s.honorID = honor;
        s.lv = lv;
        s.exp = exp;
        return s;
    }
    // Both switches on and the servant (unlocked, the first card) of that type with one halo
    // at its level; the halo's next cost format is given back.
    json withHalo(int64_t id, int64_t type, int64_t haloID, int64_t haloLV) {
        user().data.isOpenServantHonor = 1;
        user().data.isOpenServantIntensify = 1;
        client::ServantModel& s = *servant(id);
        s.isLock = 0;
        s.sort = -1;
        s.servantType = type;
        s.initHalo(json::array({json::array({haloID, haloLV})}));
        const json& levels = loose::get(s.env->configRow("servantHalo", haloID), "haloLVConfig");
        return client::ServantViewModel::oneFormat(loose::get(client::rowAt(levels, haloLV + 1), "upgradeFormat"));
    }
    client::ServantView* view() {
        return dynamic_cast<client::ServantView*>(w.te()->scenes->loaded(client::ServantView::kModule));
    }
    json& table(const char* name) { return w.c().serverData->data[name]; }

    // Opens the screen; answers "040100" with the reply when one is sent.
    bool open(const json& reply = testing_harness::ScreenWorld::fixture("server/040100.json")) {
        w.open(client::ServantView::kName);
        if (w.currentScene() == client::ServantView::kModule) return true;
        return w.reply("040100", reply) && w.currentScene() == client::ServantView::kModule;
    }
    engine::DisplayObject* card(int64_t id) { return w.find("gCard_" + std::to_string(id)); }
    // Opens the roster and the detail view of the servant.
    engine::Group* openDetail(int64_t id) {
        user().setIsServantCallPort(1);
        if (!open()) return nullptr;
        if (!w.tapName("gCard_" + std::to_string(id))) return nullptr;
        w.advance(20);
        return view() ? view()->detail() : nullptr;
    }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "<none>";
    }
    bool shows(const std::string& s, engine::DisplayObject* root = nullptr) { return w.shows(s, root); }
    static bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }
    // Sound effects played so far by name ("button", "up_success" ...), with their times.
    std::vector<std::pair<std::string, int64_t>> plays() {
        std::vector<std::pair<std::string, int64_t>> out;
        auto* s = dynamic_cast<engine::NullSound*>(w.te()->sound.get());
        if (!s) return out;
        for (const auto& p : s->plays()) {
            std::string n = p.path.substr(p.path.rfind('/') + 1);
            n = n.substr(0, n.rfind('.'));
            // Numbered families keep their folder: "servant/3" reads "servant3".
            const std::string folder = p.path.substr(0, p.path.rfind('/'));
            const std::string family = folder.substr(folder.rfind('/') + 1);
            if (family != "common" && family != "music") n = family + n;
            out.emplace_back(n, p.time);
        }
        return out;
    }
    size_t played(const std::string& name) {
        size_t n = 0;
        for (const auto& [s, t] : plays()) n += s == name ? 1 : 0;
        return n;
    }
    double barValue() {
        auto* bar = view() && view()->detail() ? w.find("imgProgress", view()->detail()) : nullptr;
        const double* v = bar ? bar->field<double>("value") : nullptr;
        return v ? *v : -1;
    }
};

}  // namespace servant_test
