#pragma once
// The city map on the map world: helpers that bring a building under the middle of the
// screen, find a building's parts and unlock servants, and the canned refresh reply.
#include <memory>
#include <string>

#include "client/model/userModel.hpp"
#include "client/scene/map/city/mapViewModel.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace map_view_test {

using json = nlohmann::json;
using client::MapView;
using client::MapViewModel;
using map_test::MapWorld;

inline json redReply() { return testing_harness::ScreenWorld::fixture("server/030102.json"); }

// Brings a building under the middle of the screen.
inline void centre(MapWorld& t, int id) {
    const client::MapBuilding* b = MapViewModel::building(id);
    ASSERT_NE(b, nullptr);
    t.view()->moveCity(375 - b->x);
}

inline engine::DisplayObject* part(engine::Group* g, const std::string& name) {
    for (int i = 1; g && i <= g->numChildren(); ++i)
        if (g->child(i)->name == name) return g->child(i);
    return nullptr;
}

inline void servants(client::UserModel& u, int unlocked) {
    int n = 0;
    for (auto& [id, s] : u.data.servants) s->isLock = n++ < unlocked ? 0 : 1;
    while (n < unlocked) {
        auto s = std::make_shared<client::ServantModel>();
        s->servantID = 1000 + n;
        s->isLock = 0;
        u.data.servants[s->servantID] = s;
        ++n;
    }
}

}  // namespace map_view_test
