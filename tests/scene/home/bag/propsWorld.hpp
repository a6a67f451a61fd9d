#pragma once
// The item bag's test world: the screen world with a pinned game clock and a bag the test
// fills. The bag opens through its enter request, answered with the canned reply or a
// given one.
#include <algorithm>
#include <string>
#include <vector>

#include "client/scene/home/bag/propsView.hpp"
#include "harness/screenWorld.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace props_test {

using json = nlohmann::json;
using client::PropModel;
using client::PropsView;

inline json enterReply() { return testing_harness::ScreenWorld::fixture("server/050102.json"); }
inline json useReply(double left, json awards) { return {{"info", json::array({left, std::move(awards)})}}; }

// A game time on a day boundary, well after every fixture time.
constexpr double kDay = 86400;
constexpr double kNow = 700 * kDay;

struct PropsWorld {
    testing_harness::ScreenWorld w;

    PropsWorld() {
        w.c().gGuide->guideID = -1;
        w.c().timelib->setCurTime(kNow);
        // An empty bag unless the test gives props.
        for (auto& [id, p] : user().data.props) p->number = 0;
    }
    client::UserModel& user() { return *w.c().userModel; }
    // Gives a prop of the record a count and a status; untimed unless the test says.
    PropModel& give(int64_t id, double number, int64_t status = -1) {
        PropModel* p = user().prop(id);
        EXPECT_NE(p, nullptr) << id;
        p->number = number;
        p->status = status;
        p->isExpired = 0;
        return *p;
    }
    // Gives the first n props of the table, ids 1 to n.
    void giveFirst(int n) {
        for (int id = 1; id <= n; ++id) give(id, id, -1);
    }
    // Opens the bag; the first opening answers "050102".
    bool open(const json& reply = enterReply()) {
        w.open(PropsView::kName);
        if (!user().sceneData.propSceneEnterData && !w.reply("050102", reply)) return false;
        w.advance(20);
        return view() != nullptr;
    }
    PropsView* view() { return dynamic_cast<PropsView*>(w.te()->scenes->loaded(PropsView::kModule)); }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "<none>";
    }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return w.shows(text, root); }
    static bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }
    // Whether anything under the object is drawn grey.
    static bool greyed(engine::DisplayObject* o) {
        bool grey = false;
        if (o) engine::walk(*o, [&](engine::DisplayObject& d, int) { grey = grey || d.grayscale; });
        return grey;
    }
    engine::DisplayObject* detail() { return w.find("gDetailContent"); }
    // Presses the detail panel's use button.
    bool pressUse() { return w.tapName("btn", w.find("btnUse")); }
    bool useShown() { return visible(w.find("btn", w.find("btnUse"))); }
    size_t count(const std::string& cmd) {
        const auto c = w.sentCmds();
        return static_cast<size_t>(std::count(c.begin(), c.end(), cmd));
    }
    // Taps the grid cell of a prop.
    bool tapProp(int64_t id) {
        auto* icon = w.find("propIcon" + std::to_string(id));
        return icon && w.te().tap(icon->parent()) && (w.advance(client::GFunc::kTapDelayMs + 5), true);
    }
};

}  // namespace props_test
