#pragma once
// The trade screen's test world: a city table of 200 rows, the player at office 10 with
// silver, no tutorial step in the way, and helpers that open the screen with an enter
// reply, answer its commands from the canned replies and read what it shows.
#include <algorithm>
#include <string>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/trade/tradeView.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "harness/screenWorld.hpp"

namespace trade_test {

using json = nlohmann::json;

inline json fixture(const std::string& name) { return testing_harness::ScreenWorld::fixture("server/" + name + ".json"); }

// Rows levelNum, levelName, imageID, money, brains.
inline json cityRows(int64_t n) {
    json rows = json::array();
    for (int64_t i = 1; i <= n; ++i)
        rows.push_back({i, "城" + std::to_string(i), 1 + (i - 1) % 6, 50000 + i * 1000, 2000 + i * 100});
    return rows;
}

inline void putCities(client::Context& c, const json& rows) {
    client::ConfigCache& common = c.serverData->commonConfigCache();
    common.put("9061", json::array({"9061", 999, rows}));
    c.serverData->loadAllConfig();
}

inline bool shown(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

struct TradeWorld {
    testing_harness::ScreenWorld w;

    TradeWorld() {
        putCities(w.c(), cityRows(200));
        w.c().gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) w.c().gHint->tIsFinish.insert(n);
        w.c().runtimeData->data.hadHomeNotice = true;
        user().data.officeLV = 10;
        user().data.money = 1000000;
        w.c().langRandom->randomseed(1);
        w.c().timelib->setCurTime(400 * 86400 + 12 * 3600);  // noon
    }
    client::UserModel& user() { return *w.c().userModel; }

    // Opens the screen and answers its enter request; the scene or null.
    client::TradeView* open(const json& enter = fixture("100400")) {
        w.open(client::TradeView::kName);
        if (!w.reply("100400", enter)) return nullptr;
        w.advance(20);
        return scene();
    }
    client::TradeView* scene() {
        return dynamic_cast<client::TradeView*>(w.te().e().scenes->loaded(client::TradeView::kModule));
    }
    size_t sentCount(const std::string& cmd) const {
        const auto cmds = w.sentCmds();
        return static_cast<size_t>(std::count(cmds.begin(), cmds.end(), cmd));
    }
    bool hasText(const std::string& t, engine::DisplayObject* root = nullptr) {
        const auto all = w.shownTexts(root);
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    engine::DisplayObject* house(int64_t n) { return w.find("gHouse" + std::to_string(n)); }
    // The names of the drawn cities, in order.
    std::vector<int64_t> drawnCities() {
        std::vector<int64_t> out;
        if (auto* g = scene() ? scene()->houses() : nullptr)
            for (const auto& h : g->children()) out.push_back(std::stoll(h->name.substr(6)));
        return out;
    }
    // Taps the current city's plate, then the dialog's trade button.
    bool tradeWith(int64_t n) {
        auto* h = house(n);
        if (!h || !w.tapName("gPlate", h)) return false;
        w.advance(300);
        return w.tapText("进行通商");
    }
    // Presses the one-key button with the screen open at a one-key city and answers the
    // cost list; the dialog or null.
    engine::Group* openOneKey(const std::string& costs) {
        if (!w.tapName("btnOneKey") || !w.reply("100402", fixture(costs))) return nullptr;
        w.advance(300);
        return scene() ? scene()->oneKeyDialog() : nullptr;
    }
    // The whole battle show up to its result popup.
    void playShow() { w.advance(6000); }
    // Taps the result's mask away from its panel (the icons open their details).
    bool closeResult() {
        if (!w.find("maskResult")) return false;
        w.te().tapAt(40, 1290);
        w.advance(client::GFunc::kTapDelayMs + 5);
        return true;
    }
};

}  // namespace trade_test
