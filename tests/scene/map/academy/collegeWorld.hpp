#pragma once
// The academy's test world: the game clock pinned, the fixture's seat table (ten seats,
// prices 100 a seat), and helpers that open the academy on seat rows and read it.
#include <algorithm>
#include <string>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/scene/map/academy/collegeView.hpp"
#include "client/tools/timelib.hpp"
#include "scene/map/common/mapWorld.hpp"
#include "scene/home/servants/servantWorld.hpp"

namespace college_test {

using json = nlohmann::json;

inline constexpr double kNow = 86400.0 * 3000 + 3600;

// The resources come first: a copy of the app's with a file for every sound effect.
struct CollegeWorld : servant_test::Resources, map_test::MapWorld {
    CollegeWorld() : map_test::MapWorld({}, options()) {
        w.c().timelib->setCurTime(kNow);
        user().sceneData.oneKeySwitch.oneKeyCollege = 1;
        user().data.gold = 10000;
    }
    // The seat rows as the enter reply gives them.
    static json seats(const json& rows) { return {{"info", rows}}; }
    // n empty seats.
    static json emptySeats(int n) {
        json rows = json::array();
        for (int i = 1; i <= n; ++i) rows.push_back({i, 0, 0});
        return seats(rows);
    }
    client::CollegeView* openCollege(const json& reply) {
        w.open(client::CollegeView::kName);
        if (!w.reply(client::CollegeViewModel::kEnterCmd, reply)) return nullptr;
        w.advance(20);
        return college();
    }
    client::CollegeView* college() {
        return dynamic_cast<client::CollegeView*>(w.te()->scenes->loaded(client::CollegeView::kModule));
    }
    json& table(const char* name) { return w.c().serverData->data[name]; }
    size_t countNamed(const std::string& name, engine::DisplayObject* root) {
        size_t n = 0;
        engine::walk(root ? *root : w.te().stage(), [&](engine::DisplayObject& o, int) { n += o.name == name; });
        return n;
    }
    // The first n unlocked servants' ids.
    std::vector<int64_t> unlocked(size_t n) {
        std::vector<int64_t> out;
        for (client::ServantModel* s : user().getExistServants())
            if (out.size() < n) out.push_back(s->servantID);
        return out;
    }
};

}  // namespace college_test
