#pragma once
// The campaign screens' test world: the campaign fixture's chapter plus a second chapter
// (so that a completed chapter has a next one to introduce), no tutorial step in the way,
// and helpers that open the scene, answer its commands from the fixture's walk and read
// what the screen shows.
#include <algorithm>
#include <memory>
#include <string>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/campaign/fightView.hpp"
#include "client/tools/common.hpp"
#include "client/util/langRandom.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/module/progress.hpp"
#include "harness/screenWorld.hpp"

namespace fightview_test {

using json = nlohmann::json;

inline bool shown(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

// A second chapter beside the fixture's: picture 2, two strongholds, no prisoner (the
// first chapter's prisoner is 1).
inline constexpr const char* kLongSynopsis =
    "二龙山上盘踞着一伙强人，为首的二寨主武艺高强，手下喽啰成群，四处劫掠，百姓苦不堪言，官府屡剿不灭。";
inline json twoChapters(const json& chapter) {
    json tables = chapter["tables"];
    for (json& t : tables) {
        if (t[0] == "9006") t[2].push_back({2, "二龙山", 2, 502, "二寨主", "", kLongSynopsis, 2, "第二章 二龙山", 4, 250, 0});
        if (t[0] == "9008") {
            t[2].push_back({2, 1, 3, 300, 10, 5000, 100, 5, "山门", 0, 5});
            t[2].push_back({2, 2, 1, 0, 0, 90000, 0, 6, "二龙山", 1, 6});
        }
    }
    return tables;
}
// Puts the tables into the client's configuration.
inline void putTables(client::Context& c, const json& tables) {
    client::ConfigCache& common = c.serverData->commonConfigCache();
    for (const json& r : tables) common.put(r[0].get<std::string>(), r);
    c.serverData->loadAllConfig();
}

struct FightWorld {
    testing_harness::ScreenWorld w;
    json chapter = testing_harness::ScreenWorld::fixture("campaign/chapter.json");

    FightWorld() {
        const json tables = twoChapters(chapter);
        putTables(w.c(), tables);
        user().data.map = chapter["map"];
        w.c().gGuide->guideID = -1;
        w.c().langRandom->randomseed(1);  // one battle and one taunt per run
    }
    client::UserModel& user() { return *w.c().userModel; }
    // Opens the scene through gotoScene and answers its enter request.
    client::FightView* open(json enter = nullptr) {
        w.open(client::FightViewModel::kScene);
        const auto cmds = w.sentCmds();
        if (std::count(cmds.begin(), cmds.end(), "100100") > 0) w.reply("100100", enter.is_null() ? chapter["enter"] : enter);
        w.advance(20);
        return scene();
    }
    // Opens the scene at that record and enemy record and taps the current marker (its
    // story seen), so that its popup or boss screen opens.
    client::FightView* openAt(const json& map, const json& npc) {
        user().data.map = map;
        json enter = chapter["enter"];
        enter["info"] = npc;
        auto* v = open(enter);
        if (!v) return nullptr;
        w.tapName("marker" + std::to_string(v->model().strongholdID()));
        w.advance(300);
        return v;
    }
    client::FightView* scene() {
        return dynamic_cast<client::FightView*>(w.te().e().scenes->loaded(client::FightView::kModule));
    }
    // The reply of the fixture's nth step (1-based).
    json step(size_t n) { return chapter["steps"][n - 1]["reply"]; }
    engine::DisplayObject* marker(int64_t id) { return w.find("marker" + std::to_string(id)); }
    bool markerTaken(int64_t id) { return w.find("imgStamp", marker(id)) != nullptr; }
    size_t filledCircles() {
        auto* s = scene() ? scene()->stronghold() : nullptr;
        size_t n = 0;
        if (auto* g = s ? dynamic_cast<engine::Group*>(ui::findPart(*s, "gBack.gProgress")) : nullptr)
            for (const auto& c : g->children()) n += c->name == "imgCircleFill";
        return n;
    }
    // Plays the crowd battle to its end and the result popup's pop-in.
    void playBattle() { w.advance(client::CrowdBattle::kCampaignLimit + 2500); }
    // Taps the result popup's mask.
    bool closeResult() { return w.tapName("resultMask"); }
    double barValue(const std::string& path) {
        auto* s = scene() ? scene()->stronghold() : nullptr;
        auto* bar = s ? dynamic_cast<ui::Progress*>(ui::findPart(*s, path)) : nullptr;
        return bar ? bar->getValue() : -1;
    }
    std::string text(const std::string& path) {
        auto* s = scene() ? scene()->stronghold() : nullptr;
        auto* t = s ? dynamic_cast<engine::Text*>(ui::findPart(*s, path)) : nullptr;
        return t ? t->text() : "";
    }
    bool hasText(const std::string& t) {
        const auto all = w.shownTexts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
};

}  // namespace fightview_test
