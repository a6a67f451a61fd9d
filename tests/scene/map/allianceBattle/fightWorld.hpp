#pragma once
// The battle overlay's test world: a client with a pinned time zone and no tutorial in the
// way, a hall model standing in for the hall's (its baseCall passes replies through), the
// game clock in the preparation phase of the canned enter reply, and helpers that open the
// overlay as the hall's battle button does and answer its requests from the canned replies.
#include <string>

#include "client/context.hpp"
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "harness/screenWorld.hpp"
#include "scene/map/common/mapWorld.hpp"
#include "scene/map/raid/raidWorld.hpp"

namespace alliance_fight_test {

using json = nlohmann::json;

// The canned enter's battle time and result offset: the result at kBattle + 300, the
// preparation over at kBattle - 43200.
inline constexpr double kBattle = 400000000, kOffset = 300;
inline constexpr double kPreOver = kBattle - 43200;
// The development server's first role, whom the canned join lists name as the player.
inline constexpr int64_t kMe = 2000001;

inline json canned(const std::string& name) { return testing_harness::ScreenWorld::fixture("server/" + name + ".json"); }

struct FightWorld : map_test::MapWorld {
    std::shared_ptr<client::AllianceViewModel> hall;
    int refreshed = 0;

    explicit FightWorld(const engine::EngineOptions& eo = {}) : map_test::MapWorld(raid_test::pinned(), eo) {
        w.c().langRandom->randomseed(1);
        user().data.userID = kMe;
        hall = std::make_shared<client::AllianceViewModel>(w.c());
        hall->d.allianceInfo.allianceID = 1001;
        hall->d.allianceInfo.lv = 3;
        hall->d.allianceInfo.isHintAllianceFight = 0;
        at(kPreOver - 3600);
    }
    void at(double t) { w.c().timelib->setCurTime(t); }

    // The hall's battle button, then the enter's reply.
    client::AllianceFightView* open(const json& enter = canned("180900")) {
        client::AllianceFightView::open(w.c(), hall, [this] { ++refreshed; });
        w.advance(1);
        const double t = w.c().timelib->getCurTime();
        if (!w.reply("180900", enter)) return nullptr;
        at(t);
        w.advance(1);
        return view();
    }
    client::AllianceFightView* view() {
        return dynamic_cast<client::AllianceFightView*>(w.te().e().scenes->loaded(client::AllianceFightView::kModule));
    }
    client::AllianceFightViewModel& model() { return view()->model(); }
    // Answers a waiting request from its canned reply ("180904" or a variant "180904_change").
    bool answer(const std::string& name) { return w.reply(name.substr(0, 6), canned(name)); }
    // Lets pop-ins, toasts and their delays pass; the game clock stays.
    void settle(int64_t ms = 300) {
        const double t = w.c().timelib->getCurTime();
        w.advance(ms);
        at(t);
    }
    // Taps the kit button of a common button found by name or label below root.
    bool press(const std::string& name, engine::DisplayObject* root = nullptr) {
        engine::DisplayObject* b = w.find(name, root);
        engine::DisplayObject* inner = b ? w.find("btn", b) : nullptr;
        if (!inner) return false;
        const bool ok = w.te().tap(inner);
        settle(30);
        return ok;
    }
    bool pressText(const std::string& label, engine::DisplayObject* root = nullptr) {
        engine::DisplayObject* t = w.te().findText(label, root);
        if (!t) return false;
        const bool ok = w.te().tap(t);
        settle(30);
        return ok;
    }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "?";
    }
    // The runs of a multi-colour text joined.
    std::string joined(const std::string& name, engine::DisplayObject* root = nullptr) {
        std::string out;
        if (engine::DisplayObject* g = w.find(name, root))
            for (const std::string& t : w.shownTexts(g)) out += t;
        return out;
    }
};

}  // namespace alliance_fight_test
