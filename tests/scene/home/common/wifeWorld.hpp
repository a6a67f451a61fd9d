#pragma once
// The wives and children screens' test world: the screen world at VIP 1 (energy and
// vitality maximum 6), no tutorial step due, the wives screen opened through its enter
// request and the child screen through the child list, each answered with the canned reply
// or a given one.
#include <algorithm>
#include <string>
#include <vector>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/home/children/childView.hpp"
#include "client/scene/home/wives/wifeView.hpp"
#include "harness/caseName.hpp"
#include "harness/screenWorld.hpp"

namespace wife_test {

using json = nlohmann::json;

// Case names from the `name` of each case.
template <class T>
std::string byName(const testing::TestParamInfo<T>& i) {
    return testing_harness::caseName(i.param.name);
}

// popIn of the animations: its time (100 ms) and the settle after it.
constexpr int64_t kPopInMs = 170;

inline json canned(const std::string& cmd) { return testing_harness::ScreenWorld::fixture("server/" + cmd + ".json"); }

struct WifeWorld {
    testing_harness::ScreenWorld w;

    WifeWorld() {
        w.c().gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) w.c().gHint->tIsFinish.insert(n);
        user().data.vipLV = 1;
        user().sceneData.oneKeySwitch.oneKeyWife = 1;
        user().sceneData.oneKeySwitch.oneKeyChild = 1;
    }
    client::UserModel& user() { return *w.c().userModel; }
    double now() { return w.c().timelib->getCurTime(); }

    // Opens the wives screen and answers "060100".
    bool openWives(const json& reply = canned("060100"), json params = json::object()) {
        w.open(client::WifeView::kName, std::move(params));
        if (!w.reply("060100", reply)) return false;
        w.advance(100);  // the rows come four at a time
        return view() != nullptr;
    }
    client::WifeView* view() {
        return dynamic_cast<client::WifeView*>(w.te()->scenes->loaded(client::WifeView::kModule));
    }
    // Opens the child screen, answering "150100" when the list is still due.
    bool openChildren(json params = json::object(), const json& reply = canned("150100")) {
        w.open(client::ChildView::kName, std::move(params));
        if (user().data.isCallChild == 0 && !w.reply("150100", reply)) return false;
        w.advance(300);
        return childView() != nullptr;
    }
    client::ChildView* childView() {
        return dynamic_cast<client::ChildView*>(w.te()->scenes->loaded(client::ChildView::kModule));
    }

    // Taps the kit button inside the named common button.
    bool press(const std::string& name, engine::DisplayObject* root = nullptr) {
        engine::DisplayObject* b = w.find(name, root);
        if (!b) return false;
        engine::DisplayObject* inner = w.find("btn", b);
        if (!w.te().tap(inner ? inner : b)) return false;
        w.advance(client::GFunc::kTapDelayMs + 5);
        return true;
    }
    // Taps OK of the open item frame.
    bool confirm() {
        engine::DisplayObject* frame = w.find("itemFrameNew");
        w.advance(300);  // the frame pops in
        return frame && press("btnOk", frame);
    }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return w.shows(text, root); }
    static bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }
    bool visibleName(const std::string& name, engine::DisplayObject* root = nullptr) { return visible(w.find(name, root)); }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : std::string("<none>");
    }
    // Every object of that name under root.
    std::vector<engine::DisplayObject*> all(const std::string& name, engine::DisplayObject* root = nullptr) {
        std::vector<engine::DisplayObject*> out;
        engine::walk(root ? *root : *w.te().e().stage, [&](engine::DisplayObject& o, int) {
            if (o.name == name && !o.isDead()) out.push_back(&o);
        });
        return out;
    }
    // The characters a number image shows, read back from its pictures.
    static std::string numberShown(engine::DisplayObject* group, int style) {
        std::string out;
        auto* g = dynamic_cast<engine::Group*>(group);
        if (!g) return out;
        const std::string chars = "+-0123456789.";
        for (int i = 1; i <= g->numChildren(); ++i) {
            auto* img = dynamic_cast<engine::Image*>(g->child(i));
            if (!img) continue;
            for (char ch : chars)
                if (img->path == client::GUIWidgets::numImagePath(style, std::string(1, ch))) out += ch;
        }
        return out;
    }
};

}  // namespace wife_test
