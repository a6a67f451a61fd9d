#pragma once
// The raid's test world: a client with a pinned time zone, the stages at 12-14 and 20-22,
// no tutorial step or notice in the way, the game clock set to an hour of one day, and
// helpers that open the scene with an enter reply and read what it shows.
#include <algorithm>
#include <string>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/scene/map/raid/raidView.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "harness/screenWorld.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace raid_test {

using json = nlohmann::json;

// A day boundary of game time, far from the epoch.
inline constexpr double kDay = 86400.0 * 3650;

inline client::ContextOptions pinned() {
    client::ContextOptions o;
    o.zone = std::make_shared<client::FixedTimeZone>(8 * 3600);
    return o;
}

// Replaces one configuration table's rows.
inline void putTable(client::Context& c, const std::string& id, const json& rows) {
    c.serverData->commonConfigCache().put(id, json::array({id, 999, rows}));
    c.serverData->loadAllConfig();
}

inline json enterReply(json info) { return {{"stat", 1}, {"info", std::move(info)}}; }
// An enter reply with nothing waiting: rank 0, no award, the balance, no purchase, no killer.
inline json plainEnter(double point = 0) { return enterReply({0, json::array(), point, 0, json::array(), ""}); }

struct RaidWorld : map_test::MapWorld {
    RaidWorld() : map_test::MapWorld(pinned()) {
        w.c().langRandom->randomseed(1);
        putTable(w.c(), "9050", json::array({{1, 12, 14}, {2, 20, 22}}));
        at(9 * 3600);
    }
    // Sets the game clock to seconds after the day boundary.
    void at(double seconds) { w.c().timelib->setCurTime(kDay + seconds); }
    static double hour(double h) { return h * 3600; }

    // Opens the scene and answers its enter request.
    client::RaidView* open(const json& enter = plainEnter()) {
        w.open(client::RaidView::kName);
        if (!w.reply("140000", enter)) return nullptr;
        w.advance(1);
        return raid();
    }
    client::RaidView* raid() {
        return dynamic_cast<client::RaidView*>(w.te().e().scenes->loaded(client::RaidView::kModule));
    }
    // The tip and time of a status row ("gWaveRow", "gBossRow").
    std::string rowText(const char* row) {
        auto* g = w.find(row);
        auto* tip = g ? dynamic_cast<engine::Text*>(w.find("txtTip", g)) : nullptr;
        auto* time = g ? dynamic_cast<engine::Text*>(w.find("txtTime", g)) : nullptr;
        return (tip ? tip->text() : "?") + "|" + (time ? time->text() : "?");
    }
};

}  // namespace raid_test
