/*
 * Sets up a player for whom the strip has no icon to show, so that each icon in a test comes from
 * the state that test adds. Calls to family() gather event rows and publish them as the activeTime
 * table, build() makes the strip from it under view, and the readers look at the strip's children.
 * Rows must be in place before build().
 */
#pragma once
// The event icon strip's world: event rows around a fixed game time, and helpers that build
// the strip and read its icons' buttons.
#include <string>
#include <utility>
#include <vector>

#include "client/ui/init.hpp"
#include "gui/guiWorld.hpp"

namespace active_strip_test {

using namespace gui_test;

inline constexpr double kNow = 50000000;

// By default a row is open from 100 before kNow to 100 after it, and one number serves as both
// activeID and smallType.
inline json row(int64_t smallType, const std::string& name, double iStart = kNow - 100, double iEnd = kNow + 100,
         double aStart = kNow - 100, double aEnd = kNow + 100) {
    return {{"activeID", smallType}, {"smallType", smallType}, {"name", name},   {"title", name},
            {"plain", ""},           {"iStart", iStart},        {"iEnd", iEnd},   {"aStart", aStart},
            {"aEnd", aEnd},          {"pStart", 0},             {"pEnd", 24},     {"computeTime", 0}};
}

struct Strip : World {
    Strip() {
        view = ui::newGroup(t->stage.get());
        user().data.isFirstChat = 0;
        user().data.isVip = 0;
        // Both cards run out 1000 after kNow; an end time already past would bring up a card icon.
        user().sceneData.monthOvertime = kNow + 1000;
        user().sceneData.yearOvertime = kNow + 1000;
        events = json::array();
    }
    // The whole list is published again on each call, so families add up in call order.
    void family(int64_t f, json rows) {
        events.push_back({{"activeType", f}, {"activeDetail", std::move(rows)}});
        c.serverData->data["activeTime"] = events;
    }
    client::ActiveStripPtr build() { return gui().activeButton.createActiveButton(view.get()); }
    std::vector<engine::DisplayObject*> icons(client::ActiveStrip& s) {
        std::vector<engine::DisplayObject*> out;
        for (const auto& c : s.icons->children()) out.push_back(c.get());
        return out;
    }
    // The icon's own "button" field wins over the path of its picture; an icon with neither gives
    // an empty string.
    std::string button(engine::DisplayObject* icon) {
        auto* b = icon->field<std::string>("button");
        if (b) return *b;
        auto* img = dynamic_cast<engine::Image*>(t.findByName("imgBtn", icon));
        return img ? img->path : "";
    }
    engine::DisplayObject* iconWith(client::ActiveStrip& s, const std::string& buttonPath) {
        for (auto* i : icons(s))
            if (button(i) == buttonPath) return i;
        return nullptr;
    }
    ui::GroupPtr view;
    json events;
};

inline std::string btn(int n) { return "assets/image/button/btn" + std::to_string(n) + ".png"; }

}  // namespace active_strip_test
