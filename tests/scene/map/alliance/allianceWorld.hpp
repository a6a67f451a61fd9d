#pragma once
// The alliance model's test world: a client with a pinned time zone, the game clock at an
// hour of one day, a model copy, and helpers that answer its requests and read the toasts
// and the one-line dialog it shows.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "harness/screenWorld.hpp"
#include "scene/map/common/mapWorld.hpp"
#include "scene/map/raid/raidWorld.hpp"

namespace alliance_test {

using json = nlohmann::json;

// The raid world's clock and table helpers serve here too.
using raid_test::kDay;
using raid_test::pinned;
using raid_test::putTable;

// The keys a request sent besides the transport's own.
inline std::set<std::string> keysOf(const json& sent) {
    std::set<std::string> out;
    for (auto& [k, v] : sent.items())
        if (k != "cmd" && k != "session" && k != "hmVer" && k != "cTime") out.insert(k);
    return out;
}

// An alliance base record of 14 elements.
inline json aBase(int64_t id, const std::string& name, int64_t lv = 2, double exp = 500, double wealth = 900) {
    return json::array({id, name, lv, exp, "王五", wealth, 12, 34000, "宣言", "公告", "vx1", "12345", 0, 3});
}

struct AllianceWorld : map_test::MapWorld {
    client::AllianceViewModel m{w.c()};

    AllianceWorld() : map_test::MapWorld(pinned()) { at(12 * 3600); }
    // Sets the game clock to seconds after the day boundary.
    void at(double seconds) { w.c().timelib->setCurTime(kDay + seconds); }

    // Lets the toasts and dialogs of earlier steps go, so that what a step shows is its own;
    // the game clock stays where it was.
    void settle() {
        const double now = w.c().timelib->getCurTime();
        w.advance(5000);
        w.c().timelib->setCurTime(now);
        while (engine::DisplayObject* box = w.find("textOption")) box->removeSelf();
        w.advance(1);
    }
    // The toasts and lines shown now.
    bool shown(const std::string& text) { return shows(text); }
    engine::DisplayObject* dialog() { return w.find("textOption"); }
    std::string dialogLine() {
        engine::DisplayObject* box = dialog();
        auto* t = box ? dynamic_cast<engine::Text*>(w.find("txtLine", box)) : nullptr;
        return t ? t->text() : "";
    }
    // Taps the OK of the one-line dialog.
    bool tapOk() {
        w.advance(300);  // the dialog pops in first
        engine::DisplayObject* box = dialog();
        engine::DisplayObject* btn = box ? w.find("btn", w.find("gOk", box)) : nullptr;
        if (!btn || !w.te().tap(btn)) return false;
        w.advance(400);
        return true;
    }
};

}  // namespace alliance_test
