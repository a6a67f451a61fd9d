#pragma once
// The court's test world: the city map's world with the court's canned replies of the
// development server, the game clock at a day's noon, and helpers that open the court,
// walk a case from the pre-fight view through a replay and read what is shown.
#include <algorithm>
#include <string>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "harness/screenWorld.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace yamen_test {

using json = nlohmann::json;

inline json canned(const std::string& cmd) { return testing_harness::ScreenWorld::fixture("server/" + cmd + ".json"); }
// The n-th (1-based) reply of the fight's canned sequence.
inline json fightReply(size_t n) { return canned("130104")["_replies"][n - 1]; }

// An enter reply with the info fields changed (1-based positions).
inline json enterWith(std::initializer_list<std::pair<size_t, json>> info) {
    json r = canned("130100");
    for (const auto& [i, v] : info) {
        while (r["info"].size() < i) r["info"].push_back(nullptr);
        r["info"][i - 1] = v;
    }
    return r;
}

// Replaces one configuration table's rows.
inline void putTable(client::Context& c, const std::string& id, const json& rows) {
    c.serverData->commonConfigCache().put(id, json::array({id, 999, rows}));
    c.serverData->loadAllConfig();
}

inline bool shown(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

// What a number image shows, read back from its digit pictures ("3/3", "-987").
inline std::string numShown(engine::DisplayObject* obj) {
    auto* g = dynamic_cast<engine::Group*>(obj);
    if (!g) return "?";
    std::string out;
    for (const auto& c : g->children()) {
        auto* img = dynamic_cast<engine::Image*>(c.get());
        if (!img) continue;
        std::string name = img->path.substr(img->path.rfind('/') + 1);
        name = name.substr(0, name.rfind('.'));
        if (name == "gang") name = "/";
        if (name == "sub") name = "-";
        if (name == "add") name = "+";
        out += name;
    }
    return out;
}

struct YamenWorld : map_test::MapWorld {
    static constexpr double kNoon = 400 * 86400.0 + 12 * 3600;  // game time

    YamenWorld() {
        w.c().langRandom->randomseed(1);
        w.c().timelib->setCurTime(kNoon);
        user().data.isYamenGuide = 1;  // the guide's own tests turn it on
    }

    client::YamenView* open(const json& enter = canned("130100")) {
        w.open(client::YamenView::kName);
        if (!w.reply("130100", enter)) return nullptr;
        w.advance(1);
        return yamen();
    }
    client::YamenView* yamen() {
        return dynamic_cast<client::YamenView*>(w.te().e().scenes->loaded(client::YamenView::kModule));
    }
    client::YamenViewModel& model() { return yamen()->model(); }

    // From the running case's main view into the pre-fight view.
    bool enterPreFight(const json& reply = canned("130102")) {
        if (!w.tapName("btnServant")) return false;
        if (!w.reply("130102", reply)) return false;
        w.advance(20);
        return yamen()->preFight() != nullptr;
    }
    // Picks the enemy card (answering the question when it comes) and answers the fight.
    bool fight(size_t index, const json& reply) {
        auto* pre = yamen()->preFight();
        if (!pre || !w.tapName("card" + std::to_string(index), pre)) return false;
        w.advance(300);
        if (hasText(client::YamenView::kNoBuffQuestion)) {
            if (!tapOK()) return false;
        }
        if (!w.reply("130104", reply)) return false;
        w.advance(20);
        return yamen()->replay() != nullptr;
    }
    bool tapOK() {
        if (!w.tapText("确定")) return false;
        w.advance(300);
        return true;
    }
    // Lets the replay run its course (every blow about three seconds at most).
    void playOut() {
        for (int i = 0; i < 200 && !yamen()->replayEnded(); ++i) w.advance(500);
        w.advance(300);
    }
    // Taps the summary's dim layer after its lock.
    bool closeSummary() {
        if (!yamen()->fightEnd()) return false;
        w.advance(600);
        w.te().tapAt(ui::_MW, 40);
        w.advance(50);
        return true;
    }
    bool hasText(const std::string& t) {
        const auto all = w.shownTexts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    size_t count(const std::string& cmd) {
        const auto all = w.sentCmds();
        return static_cast<size_t>(std::count(all.begin(), all.end(), cmd));
    }
};

}  // namespace yamen_test
