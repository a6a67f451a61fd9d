#pragma once
// The welfare hall on the screen world: every switch open, the own-account channel, one
// locked feature, the clock on 2017-03-14, and the canned enter reply that a test edits
// before it opens the hall; with the sounds in its resources, the names of those played.
#include <string>

#include "client/data/clientData.hpp"
#include "client/scene/active/welfare/activeView_welfare.hpp"
#include "engine/sound.hpp"
#include "harness/soundNames.hpp"
#include "scene/active/common/activeWorld.hpp"
#include "scene/map/rankings/rankWorld.hpp"

namespace active_test {

struct WelfareWorld : ActiveWorld {
    explicit WelfareWorld(const engine::EngineOptions& eo = {}) : ActiveWorld(eo) {
        welfareOpen();
        c().clientData->data["sceneUnlockConfig"] =
            json::array({{{"id", 1}, {"name", "功能"}, {"condition", {{"cType", 1}, {"cNum", 99}}}, {"text", "简介"}}});
        setNow(kMarch14);
    }
    json reply = testing_harness::ScreenWorld::fixture("server/090000.json");
    client::WelfareView* open(json params = json::object()) {
        w.open("active.activeView", std::move(params));
        EXPECT_TRUE(w.reply("090000", reply));
        w.advance(200);
        return hall();
    }
    client::WelfareView* hall() { return dynamic_cast<client::WelfareView*>(w.te()->scenes->loaded("scene.active.activeView")); }
    bool shows(const std::string& text) { return w.shows(text); }
    bool shown(const std::string& name, engine::DisplayObject* root = nullptr) { return testing_harness::isShown(w.find(name, root)); }
};

// The hall over a resource folder with the sounds it plays, so that they are recorded.
struct SoundedWelfareWorld : rank_test::Resources, WelfareWorld {
    SoundedWelfareWorld() : Resources(), WelfareWorld(options()) {}
    std::vector<std::string> played() {
        return testing_harness::playedNames(static_cast<engine::NullSound&>(*w.te()->sound));
    }
};

}  // namespace active_test
