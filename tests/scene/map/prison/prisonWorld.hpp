#pragma once
// The prison's test world: a campaign of twelve maps whose maps 2 to 10 hold the prisoners
// 1 to 9 (map 1 and the last two none), a prisoner table of ten rows with the special
// prisoner last, the player placed at a chosen map, and helpers that open the prison on
// an enter reply and read what it shows.
#include <algorithm>
#include <string>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/scene/map/prison/prisonerView.hpp"
#include "client/util/langRandom.hpp"
#include "scene/map/common/mapWorld.hpp"
#include "scene/home/servants/servantWorld.hpp"

namespace prison_test {

using json = nlohmann::json;

// The prisoner's number of map m; 0 for none.
inline int prisonerOf(int m) { return m >= 2 && m <= 10 ? m - 1 : 0; }
inline const char* kNames[10] = {"李杰俊（狱霸）", "冯德明(山贼)", "秦柔明", "钱云秀", "韩明清",
                                 "陈婉志", "何山山", "金义远", "王明忠", "天牢魔头（冥府）"};
inline json prisonerRow(int p) {
    return json::array({p, kNames[p - 1], 100 * p, 3, json::array({json::array({1, 1, 0, 5000}),
                                                                    json::array({2, 213, 0, 2}),
                                                                    json::array({1, 1, 0, 3000})})});
}
inline json mapRow(int m) {
    return json::array({m, "第" + std::to_string(m) + "章", 100 + m, 500 + m, "首领", "", "", 800 + m,
                        "章节" + std::to_string(m), 1, 10 * m, prisonerOf(m)});
}
// The player's campaign record at map m.
inline json mapAt(int m) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d0101", m);
    return json::array({key, m, 1, 1});
}

// The resources come first: a copy of the app's with a file for every sound effect.
struct PrisonWorld : servant_test::Resources, map_test::MapWorld {
    explicit PrisonWorld(int currentMap = 4) : map_test::MapWorld({}, options()) {
        json maps = json::array(), prisoners = json::array();
        for (int m = 1; m <= 12; ++m) maps.push_back(mapRow(m));
        for (int p = 1; p <= 10; ++p) prisoners.push_back(prisonerRow(p));
        putRows("9006", maps);
        putRows("9039", prisoners);
        user().data.map = mapAt(currentMap);
        user().data.isOpenDeath = 0;
        user().sceneData.oneKeySwitch.oneKeyPrisoner = 1;
        w.c().langRandom->randomseed(1);
    }
    // Replaces the rows of a configuration table.
    void putRows(const std::string& id, const json& rows) {
        client::ConfigCache& common = w.c().serverData->commonConfigCache();
        common.put(id, json::array({id, 99, rows}));
        w.c().serverData->loadAllConfig();
    }
    json& table(const char* name) { return w.c().serverData->data[name]; }

    static json enter(double prestige, int k, int times) { return {{"info", {prestige, k, times}}}; }
    static json blow(double prestige, int k, int times, json awards = json::array({{1, 1, 0, 5000}})) {
        return {{"info", {prestige, k, times, awards}}};
    }
    // Opens the prison on that enter reply.
    client::PrisonerView* openPrison(const json& reply) {
        w.open(client::PrisonerView::kName);
        if (!w.reply(client::PrisonerViewModel::kEnterCmd, reply)) return nullptr;
        w.advance(20);
        return prison();
    }
    client::PrisonerView* prison() {
        return dynamic_cast<client::PrisonerView*>(w.te()->scenes->loaded(client::PrisonerView::kModule));
    }
};

}  // namespace prison_test
