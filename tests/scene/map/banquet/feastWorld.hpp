#pragma once
// The banquets' test world: the city map's world on a fixed game clock, banquet ways whose
// costs are lists of records and whose sabotage lowers the score, the scene opened on an
// enter reply made from the canned one, and the scene, its model and what it shows.
#include <cmath>
#include <string>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "engine/display.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace feast_test {

using json = nlohmann::json;
using client::FeastView;
using client::FeastViewModel;

inline constexpr double kNow = 300000000;  // game time of every test
inline constexpr int64_t kMe = 1000123;    // the player of the login fixture

inline json fixture(const std::string& name) { return testing_harness::ScreenWorld::fixture("server/" + name + ".json"); }

// The enter reply: allowance, used, open flag and slots.
inline json enterReply(json joins = json::array({5, 2}), int64_t isOpen = 0, json list = nullptr) {
    json r = fixture("190100");
    r["info"][0] = std::move(joins);
    r["info"][1] = isOpen;
    if (!list.is_null()) r["list"] = std::move(list);
    return r;
}
inline json noSlots() { return json::array(); }

// A guest row: name, seat, userID, way.
inline json guest(const std::string& name, int64_t seat, int64_t userID, int64_t way) {
    return json::array({name, seat, userID, way, 1, 3, 0});
}
// A hall reply of that kind, host and guests, opened `age` seconds ago.
inline json hallReply(int64_t kind, int64_t host, json notice, double age = 1000, json list = nullptr) {
    json r = {{"info", json::array({"李府", kind, host, kNow - age, 2, 6, 0})}, {"notice", std::move(notice)}};
    if (!list.is_null()) r["list"] = std::move(list);
    return r;
}

struct FeastWorld : map_test::MapWorld {
    explicit FeastWorld(client::ContextOptions o = {}, const engine::EngineOptions& eo = {}) : MapWorld(std::move(o), eo) {
        w.c().timelib->setCurTime(kNow);
        w.c().langRandom->randomseed(1);
        user().data.officeLV = 6;
        // Costs as lists of records; the fourth way lowers the score.
        w.c().serverData->data["feastJoin"] = json::parse(R"([
            {"joinType": 1, "name": "小礼", "joinFormat": [[1, 4, 0, 100]], "joinRewardFormat": [], "holdScore": 10},
            {"joinType": 2, "name": "厚礼", "joinFormat": [[1, 4, 0, 500]], "joinRewardFormat": [], "holdScore": 50},
            {"joinType": 3, "name": "献宝", "joinFormat": [[2, 1, 0, 1]], "joinRewardFormat": [], "holdScore": 80},
            {"joinType": 4, "name": "捣乱", "joinFormat": [[2, 2, 0, 1]], "joinRewardFormat": [], "holdScore": -60}
        ])");
    }
    bool open(const json& reply = enterReply()) {
        w.open(FeastView::kName);
        return w.reply(FeastViewModel::kEnterCmd, reply);
    }
    FeastView* view() { return dynamic_cast<FeastView*>(w.te()->scenes->loaded(FeastView::kModule)); }
    FeastViewModel& model() { return view()->model(); }
    bool shown(const std::string& name, engine::DisplayObject* root = nullptr) { return visible(w.find(name, root)); }
    engine::Text* textObj(const std::string& name, engine::DisplayObject* root = nullptr) {
        return dynamic_cast<engine::Text*>(w.find(name, root));
    }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = textObj(name, root);
        return t ? t->text() : std::string("<none>");
    }
    // Opens the hall through a house of the street on that reply.
    bool enterHall(const json& hall, int64_t slot = 1) {
        engine::DisplayObject* s = w.find("gSlot" + std::to_string(slot));
        if (!s || !w.tapName("imgFeastHouse", w.find("gCurrent", s))) return false;
        return w.reply(FeastViewModel::kIntoFeastCmd, hall);
    }
    // How many toasts of that text have been shown and are still up.
    size_t toasts(const std::string& text) {
        size_t n = 0;
        engine::walk(w.te().stage(), [&](engine::DisplayObject& o, int) {
            if (!o.isDead() && o.name == "toast" && shows(text, &o)) ++n;
        });
        return n;
    }
    // How many objects of that name stand below the root.
    size_t countNamed(const std::string& name, engine::DisplayObject* root = nullptr) {
        size_t n = 0;
        engine::walk(root ? *root : w.te().stage(), [&](engine::DisplayObject& o, int) {
            if (!o.isDead() && o.name == name) ++n;
        });
        return n;
    }
};

// The fill of a text is the palette colour of that name.
inline bool coloured(const engine::Text* t, const char* name) {
    if (!t) return false;
    engine::Text probe;
    client::draw::colour(probe, name);
    return std::abs(t->fill.r - probe.fill.r) < 1e-6 && std::abs(t->fill.g - probe.fill.g) < 1e-6 &&
           std::abs(t->fill.b - probe.fill.b) < 1e-6;
}

}  // namespace feast_test
