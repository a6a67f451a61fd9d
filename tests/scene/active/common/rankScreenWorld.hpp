#pragma once
// The event screens on the event world: opens a screen through its enter request with the
// clock pinned to a whole second, steps the clock one second at a time and reads the texts
// and parts of what is shown.
#include <algorithm>
#include <string>
#include <vector>

#include "client/gamelib/gUI_boxes.hpp"
#include "client/gamelib/gUI_dialogs.hpp"
#include "client/ui/module/button.hpp"
#include "engine/display.hpp"
#include "scene/active/common/activeWorld.hpp"

namespace active_test {

// 2017-03-14 10:00 local time.
constexpr double kT = kMarch14 + 10 * 3600;

struct ScreenAt : ActiveWorld {
    using ActiveWorld::ActiveWorld;
    // The clock to a whole engine second, then the game time to t: whatever follows within
    // the next second still reads t.
    void pin(double t) {
        const int64_t ms = w.te().now() % 1000;
        if (ms != 0) w.advance(1000 - ms);
        setNow(t);
    }
    // One second later; every one-second timer has fired once.
    void step(int seconds = 1) { w.advance(1000 * seconds); }
    // Opens the scene and answers its enter request.
    void openScene(const std::string& name, const char* enterCmd, const json& reply) {
        w.open(name);
        ASSERT_TRUE(w.reply(enterCmd, reply));
    }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "<none>";
    }
    bool shows(const std::string& text) { return w.shows(text); }
    bool visible(const std::string& name, engine::DisplayObject* root = nullptr) { return testing_harness::isShown(w.find(name, root)); }
    // The common button of that name: enabled, and not greyed.
    bool enabled(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* b = dynamic_cast<client::CommonButton*>(w.find(name, root));
        if (b) return b->btn && b->btn->isEnabled;
        auto* kit = dynamic_cast<ui::Button*>(w.find(name, root));
        return kit && kit->isEnabled;
    }
    // The rows of a row list in their order.
    std::vector<client::RowGroup*> rows(engine::DisplayObject* root) {
        std::vector<client::RowGroup*> out;
        for (engine::DisplayObject* o : w.te().findAllByName("row", root))
            if (auto* r = dynamic_cast<client::RowGroup*>(o)) out.push_back(r);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->index < b->index; });
        return out;
    }
    size_t count(const std::string& name, engine::DisplayObject* root = nullptr) {
        return w.te().findAllByName(name, root).size();
    }
};

}  // namespace active_test
