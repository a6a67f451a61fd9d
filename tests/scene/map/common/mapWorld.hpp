#pragma once
// The city map's test world: the screen world with no tutorial step and no unlock notice
// due unless a test asks for one, the map opened as the home screen's close button opens
// it, and helpers for what is shown.
#include <algorithm>
#include <string>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/scene/map/palace/palaceView.hpp"
#include "engine/sound.hpp"
#include "harness/screenWorld.hpp"

namespace map_test {

using json = nlohmann::json;

struct MapWorld {
    testing_harness::ScreenWorld w;

    explicit MapWorld(client::ContextOptions o = {}, const engine::EngineOptions& eo = {}) : w(std::move(o), eo) {
        w.c().gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) w.c().gHint->tIsFinish.insert(n);
        w.c().runtimeData->data.hadHomeNotice = true;
    }
    client::UserModel& user() { return *w.c().userModel; }

    void open() { w.open(client::MapView::kName); }
    client::MapView* view() {
        return dynamic_cast<client::MapView*>(w.te()->scenes->loaded(client::MapView::kModule));
    }
    client::PalaceView* palace() {
        return dynamic_cast<client::PalaceView*>(w.te()->scenes->loaded(client::PalaceView::kModule));
    }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return w.shows(text, root); }
    size_t sentCount(const std::string& cmd) const {
        const auto cmds = w.sentCmds();
        return static_cast<size_t>(std::count(cmds.begin(), cmds.end(), cmd));
    }
    static bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }
    // How often the text shows below the object.
    size_t countText(const std::string& text, engine::DisplayObject* root = nullptr) {
        const auto t = w.shownTexts(root);
        return static_cast<size_t>(std::count(t.begin(), t.end(), text));
    }
    // How often the sound effect of that name ("button", "get1" ...) has been played; a
    // play is recorded only when its file exists (servant_test::Resources writes them).
    size_t played(const std::string& name) {
        auto* s = dynamic_cast<engine::NullSound*>(w.te()->sound.get());
        size_t n = 0;
        if (s)
            for (const auto& p : s->plays()) n += p.path.find("/" + name + ".") != std::string::npos;
        return n;
    }
    // Taps a drawn building's button.
    bool tapBuilding(int id) {
        engine::Group* b = view() ? view()->building(id) : nullptr;
        return b && w.tapName("btnBuilding", b);
    }
};

}  // namespace map_test
