#pragma once
// The home screen's test world: the screen world with the home screen opened through its
// enter request, answered with the canned reply or a given one.
#include <algorithm>
#include <string>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/profile/userView.hpp"
#include "harness/screenWorld.hpp"

namespace home_test {

using json = nlohmann::json;

inline json enterReply() { return testing_harness::ScreenWorld::fixture("server/030100.json"); }

// A flags array of 20 zeros with the listed entries (from 1) at 1.
inline json flags(std::initializer_list<size_t> on) {
    json f = json::array();
    for (int i = 0; i < 20; ++i) f.push_back(0);
    for (size_t n : on) f[n - 1] = 1;
    return f;
}

struct HomeWorld {
    testing_harness::ScreenWorld w;

    HomeWorld() {
        // No tutorial step and no unlock notice is due unless a test asks for one.
        w.c().gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) w.c().gHint->tIsFinish.insert(n);
        // The notices were seen earlier in this run unless a test shows them.
        w.c().runtimeData->data.hadHomeNotice = true;
    }
    client::UserModel& user() { return *w.c().userModel; }

    // Opens the home screen and answers its enter request.
    bool open(const json& reply = enterReply()) {
        w.open(client::HomeView::kName);
        return w.reply("030100", reply);
    }
    client::HomeView* view() {
        return dynamic_cast<client::HomeView*>(w.te()->scenes->loaded(client::HomeView::kModule));
    }
    client::UserView* userView() {
        return dynamic_cast<client::UserView*>(w.te()->scenes->loaded(client::UserView::kModule));
    }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return w.shows(text, root); }
    static bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }
};

// The speech bubble over courtyard figure n; null when none shows.
inline engine::DisplayObject* bubble(client::HomeView* v, int n) {
    engine::Group* g = v ? v->figure(n) : nullptr;
    if (!g) return nullptr;
    for (int i = 1; i <= g->numChildren(); ++i)
        if (g->child(i)->name == "gChat") return g->child(i);
    return nullptr;
}

}  // namespace home_test
