#pragma once
// The visits' test world: the city map's world on a fixed game clock, the screen opened on
// an enter reply made from the canned one, and the screen, its model and what it shows.
#include <string>

#include "client/context.hpp"
#include "client/scene/map/visits/findView.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace find_test {

using json = nlohmann::json;
using client::FindView;
using client::FindViewModel;

inline constexpr double kNow = 300000000;  // game time of every test

inline json fixture(const std::string& name) { return testing_harness::ScreenWorld::fixture("server/" + name + ".json"); }

// The enter reply with its luck, energy and the day's relief counts; both pairs' times now.
inline json enterReply(double luck = 80, double power = 3, double dTimes = 0, double lTimes = 0) {
    json r = fixture("160100");
    r["info"][0] = json::array({luck, kNow});
    r["info"][1] = json::array({power, kNow});
    r["info"][2] = json::array({dTimes, lTimes});
    return r;
}

struct FindWorld : map_test::MapWorld {
    FindWorld() {
        w.c().timelib->setCurTime(kNow);
        user().data.isFindGuide = 1;
        user().data.vipLV = 2;
        w.c().langRandom->randomseed(1);
    }
    bool open(const json& reply = enterReply()) {
        w.open(FindView::kName);
        return w.reply(FindViewModel::kEnterCmd, reply);
    }
    FindView* view() {
        return dynamic_cast<FindView*>(w.te()->scenes->loaded(FindView::kModule));
    }
    FindViewModel& model() { return view()->model(); }
    // Visible all the way up to the stage.
    bool shown(const std::string& name) { return visible(w.find(name)); }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : std::string("<none>");
    }
    // A reply of the command made from a canned one, its pairs' times now.
    static json now(json r) {
        if (r.contains("info") && r["info"].is_array())
            for (size_t i = 0; i < 2 && i < r["info"].size(); ++i)
                if (r["info"][i].is_array() && r["info"][i].size() > 1) r["info"][i][1] = kNow;
        return r;
    }
};

}  // namespace find_test
