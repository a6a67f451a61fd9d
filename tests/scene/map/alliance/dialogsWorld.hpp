#pragma once
// The hall dialogs' test world: the city map's world over the source tree with the sounds
// the dialogs play, the game clock at noon of a pinned day, the alliance scene opened with
// a canned enter reply, and helpers that press the dialogs' buttons, type into their
// fields and read what they show.
#include <algorithm>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/module/inputField.hpp"
#include "harness/screenWorld.hpp"
#include "scene/map/alliance/allianceWorld.hpp"
#include "scene/map/common/mapWorld.hpp"
#include "scene/map/rankings/rankWorld.hpp"

namespace dialogs_test {

using json = nlohmann::json;
using alliance_test::kDay;
using alliance_test::pinned;
using alliance_test::putTable;
using testing_harness::ScreenWorld;

// A canned reply of the development server ("180300", "180208_refused" ...).
inline json reply(const std::string& file) { return ScreenWorld::fixture("server/" + file + ".json"); }

// An enter reply of alliance 1001 with the player at the position; `lv` the alliance
// level, `enterNum` the applications waiting.
inline json enterAs(int64_t position, int64_t lv = 2, int64_t enterNum = 3) {
    json r = ScreenWorld::fixture("server/180100.json");
    r.erase("myMsg");
    r.erase("uBase");
    r["info"] = json::array({1, "对内公告", position, 120, 5000, 0, 0, 1});
    json base = alliance_test::aBase(1001, "青云", lv);
    base[13] = enterNum;
    r["aBase"] = base;
    return r;
}

// Some leaf of the tree is drawn grey.
inline bool anyGrey(const engine::DisplayObject* o) {
    if (!o) return false;
    if (o->grayscale) return true;
    if (!o->isGroup()) return false;
    for (const auto& ch : static_cast<const engine::Group*>(o)->children())
        if (anyGrey(ch.get())) return true;
    return false;
}

struct HallWorld : rank_test::Resources, map_test::MapWorld {
    HallWorld() : Resources(), MapWorld(pinned(), options()) { at(12 * 3600); }
    void at(double seconds) { w.c().timelib->setCurTime(kDay + seconds); }

    client::AllianceView* view() {
        return dynamic_cast<client::AllianceView*>(w.te()->scenes->loaded(client::AllianceView::kModule));
    }
    client::AllianceViewModel& model() { return view()->model(); }
    engine::Group* content() { return view() ? view()->contentGroup() : nullptr; }

    // Opens the scene on the enter reply and lets it settle.
    void enter(const json& reply = enterAs(1)) {
        w.open(client::AllianceView::kName);
        ASSERT_TRUE(w.reply("180000", reply));
        w.advance(50);
    }
    // Lets pops, slides and toasts of earlier steps end; the game clock stays.
    void settle(int64_t ms = 1500) {
        const double now = w.c().timelib->getCurTime();
        w.advance(ms);
        w.c().timelib->setCurTime(now);
    }

    engine::Group* dialog(const std::string& name) {
        return dynamic_cast<engine::Group*>(w.find(name, content()));
    }
    // Taps the kit button inside the named common button (or the object itself).
    bool press(const std::string& name, engine::DisplayObject* root = nullptr) {
        engine::DisplayObject* b = w.find(name, root);
        if (!b) return false;
        engine::DisplayObject* inner = w.find("btn", b);
        return w.te().tap(inner ? inner : b) && (w.advance(client::GFunc::kTapDelayMs + 5), true);
    }
    ui::InputField* field(const std::string& name, engine::DisplayObject* root = nullptr) {
        return dynamic_cast<ui::InputField*>(w.find(name, root));
    }
    bool type(const std::string& name, const std::string& text, engine::DisplayObject* root = nullptr) {
        ui::InputField* f = field(name, root);
        if (!f) return false;
        f->setText(text);
        return true;
    }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) {
        return MapWorld::shows(text, root);
    }
    // The text of the named text object below root; "" when there is none.
    std::string textOf(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "";
    }
    engine::DisplayObject* questionBox() {
        engine::DisplayObject* box = w.find("textOption");
        return box ? box : w.find("multiTextOption");
    }
    // Taps OK of the open question box.
    bool tapOk() {
        w.advance(300);
        engine::DisplayObject* box = questionBox();
        engine::DisplayObject* btn = box ? w.find("btn", w.find("gOk", box)) : nullptr;
        if (!btn || !w.te().tap(btn)) return false;
        w.advance(400);
        return true;
    }
    engine::NullSound& sound() { return static_cast<engine::NullSound&>(*w.te()->sound); }
    int upBgmChannel() {
        for (int ch = 1; ch <= 32; ++ch)
            if (sound().playingPath(ch).find("up_bgm") != std::string::npos) return ch;
        return 0;
    }
    size_t sent(const std::string& cmd) const { return sentCount(cmd); }
};

}  // namespace dialogs_test
