#pragma once
// The alliance boss raid's test world: the alliance scene opened with an enter reply of
// alliance 1001 (level and position by the test), the game clock pinned to an hour of one
// day in a fixed time zone, and helpers that open the boss list, answer its requests and
// read what the rows, the fight screen and the dialogs show.
#include <algorithm>
#include <string>
#include <vector>

#include "client/data/storageData.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"
#include "scene/map/alliance/allianceWorld.hpp"

namespace alliance_boss_test {

using json = nlohmann::json;
using alliance_test::aBase;
using raid_test::kDay;
using raid_test::putTable;

inline json fixture(const std::string& name) { return testing_harness::ScreenWorld::fixture("server/" + name); }

// A "180500" reply of these boss rows for an alliance of that level.
inline json raidReply(json rows, int64_t lv = 4, json servants = json::array()) {
    return {{"aBase", aBase(1001, "青云", lv)}, {"boss", std::move(rows)}, {"servant", std::move(servants)}};
}

struct BossWorld : map_test::MapWorld {
    client::AllianceView* v = nullptr;

    BossWorld() : map_test::MapWorld(raid_test::pinned()) { at(12 * 3600); }
    // Sets the game clock to seconds after the day boundary, at a whole second of the
    // engine clock so that the game's seconds turn with the engine's.
    void at(double seconds) {
        const int64_t ms = w.te().now() % 1000;
        if (ms != 0) w.advance(1000 - ms);
        w.c().timelib->setCurTime(kDay + seconds);
    }
    double now() { return w.c().timelib->getCurTime() - kDay; }

    // Opens the scene as a member of that position in an alliance of that level.
    client::AllianceView* open(int64_t position = 1, int64_t lv = 4) {
        w.open(client::AllianceView::kName);
        json enter = {{"aBase", aBase(1001, "青云", lv)},
                      {"info", {0, "公告", position, 100, 500, 0, 0, 1}},
                      {"base", {0, 500, 200, 86400, json::array(), 3}}};
        if (!w.reply("180000", enter)) return nullptr;
        w.advance(1);
        v = dynamic_cast<client::AllianceView*>(w.te()->scenes->loaded(client::AllianceView::kModule));
        return v;
    }
    client::AllianceViewModel& model() { return v->model(); }
    // Opens the list and answers its "180500".
    bool list(const json& reply = fixture("180500_states.json")) {
        if (!v) return false;
        v->bossListView();
        if (!w.reply("180500", reply)) return false;
        w.advance(600);
        return v->bossList() != nullptr;
    }
    engine::DisplayObject* row(int index) {
        for (auto* r : w.te().findAllByName("row", w.find("bossRows")))
            if (auto* g = dynamic_cast<client::RowGroup*>(r); g && g->index == index) return r;
        return nullptr;
    }
    size_t rowCount() { return w.te().findAllByName("row", w.find("bossRows")).size(); }
    std::string text(const char* name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "?";
    }
    bool hasImage(const std::string& path, engine::DisplayObject* root) {
        const auto paths = w.te().imagePaths(root);
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
    // Presses the common button of that name (its inner kit button).
    bool press(const std::string& name, engine::DisplayObject* root = nullptr) {
        engine::DisplayObject* b = w.find(name, root);
        engine::DisplayObject* inner = b ? w.find("btn", b) : nullptr;
        if (!(inner ? w.te().tap(inner) : b && w.te().tap(b))) return false;
        w.advance(client::GFunc::kTapDelayMs + 5);
        return true;
    }
    // Scrolls the list so that the row is in sight and presses the row's button.
    bool pressInList(const char* list, engine::DisplayObject* r, const char* button) {
        auto* rv = dynamic_cast<client::RowView*>(w.find(list));
        if (!rv || !rv->scroll || !r) return false;
        engine::ScrollToPositionOptions o;
        o.y = -r->y;
        o.time = 0;
        rv->scroll->scrollToPosition(o);
        w.advance(20);
        return press(button, r);
    }
    bool pressBoss(int index) { return pressInList("bossRows", row(index), "btnBoss"); }
    // The row's button, then the enter reply of that level.
    bool enter(int index, const json& reply = fixture("180502.json")) {
        if (!pressBoss(index)) return false;
        if (!w.reply("180502", reply)) return false;
        w.advance(300);
        return v->bossFight() != nullptr;
    }
    // Lets the fight animation run out.
    void settleFight() { w.advance(5000); }
    double value(const char* name) {
        auto* o = w.find(name);
        if (!o) return -1;
        auto it = o->fields.find("value");
        if (it == o->fields.end()) return -1;
        const double* d = std::any_cast<double>(&it->second);
        return d ? *d : -1;
    }
    std::vector<int64_t> unlocked() {
        std::vector<int64_t> out;
        for (const auto& [id, s] : user().data.servants)
            if (s && s->isLock == 0) out.push_back(id);
        return out;
    }
    json userData() { return loose::get(w.c().storageData->data, "UserData"); }
};

}  // namespace alliance_boss_test
