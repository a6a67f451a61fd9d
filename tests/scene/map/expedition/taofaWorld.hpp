#pragma once
// The expedition's test world: the screen world whose commands are answered from the
// development server's canned expedition replies (or the ones a test gives), no tutorial
// step in the way, and readers of what the screen shows.
#include <algorithm>
#include <memory>
#include <string>

#include "client/context.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/expedition/taofaView.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/numlib.hpp"
#include "harness/screenWorld.hpp"

namespace taofa_test {

using json = nlohmann::json;

inline json canned(const std::string& cmd) { return testing_harness::ScreenWorld::fixture("server/" + cmd + ".json"); }

inline bool shown(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

struct TaofaWorld {
    testing_harness::ScreenWorld w;

    TaofaWorld() {
        w.c().gGuide->guideID = -1;
        w.c().langRandom->randomseed(1);
        w.c().timelib->setCurTime(kNoon);
    }
    static constexpr double kNoon = 400 * 86400.0 + 12 * 3600;  // a day's noon, game time

    client::UserModel& user() { return *w.c().userModel; }
    // Opens the scene through gotoScene and answers its enter request.
    client::TaofaView* open(json enter = nullptr) {
        w.open(client::TaofaViewModel::kScene);
        w.reply(client::TaofaViewModel::kEnterCmd, enter.is_null() ? canned("100300") : enter);
        w.advance(20);
        return scene();
    }
    client::TaofaView* scene() {
        return dynamic_cast<client::TaofaView*>(w.te().e().scenes->loaded(client::TaofaView::kModule));
    }
    client::TaofaViewModel& model() { return scene()->model(); }
    // Taps "讨伐" on the card at that place (1-based).
    bool fight(size_t place) {
        auto* card = scene() ? scene()->card(place) : nullptr;
        return card && w.tapName("btnFight", card);
    }
    // Plays the battle to its end (or its limit) and the result's pop-in.
    void playBattle() { w.advance(client::CrowdBattle::kExpeditionLimit + 2500); }
    // Taps the result's mask above its panel and lets its pop-out end (the redraw starts then).
    bool closeResult() {
        if (!w.find("resultMask")) return false;
        w.te().tapAt(ui::_MW, 40);
        w.advance(kPopMs);
        return true;
    }
    static constexpr int64_t kPopMs = 200;  // the pop-out: 70 ms up, 100 ms down
    bool hasText(const std::string& t) {
        const auto all = w.shownTexts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    size_t count(const std::string& cmd) {
        const auto all = w.sentCmds();
        return static_cast<size_t>(std::count(all.begin(), all.end(), cmd));
    }
    size_t named(const std::string& name, engine::DisplayObject* root) {
        size_t n = 0;
        if (auto* g = dynamic_cast<engine::Group*>(root))
            for (const auto& c : g->children()) n += (c->name == name && !c->isDead()) + named(name, c.get());
        return n;
    }
};

}  // namespace taofa_test
