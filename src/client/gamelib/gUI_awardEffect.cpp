/*
 * Shows a gained award as an icon with a signed count, and plays lists of them as rising lines.
 * Both players copy the list into shared storage and start step at index 0; each step adds one
 * line, starts its transitions and schedules the next index. The steps hold the group weakly, so
 * removing it early stops the run and done is not called.
 */
#include "client/gamelib/gUI_awardEffect.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"

namespace client {

GUIAwardEffect::GUIAwardEffect(Context& c) : c_(c) {}

// Zero counts as a gain and gives "+0"; a negative number already carries its own sign.
std::string GUIAwardEffect::countText(double count) {
    return count < 0 ? numText(count) : "+" + numText(count);
}

// Entry 1 of the format must be 3 and entry 3 a key of servantPropsIndex. Such an award is drawn
// as its icon alone, without a count.
bool GUIAwardEffect::isServantPill(const json& format) const {
    if (loose::intAt(format, 1) != 3 || !c_.clientData) return false;
    const json& row = loose::get(c_.clientData->table("servantPropsIndex"), std::to_string(loose::intAt(format, 3)));
    return !row.is_null();
}

ui::GroupPtr GUIAwardEffect::createAwardEffect(const json& format, double size, const std::string& colorName) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "awardLine";
    engine::ObjectPtr icon = c_.gUI ? c_.gUI->icons.createAwardIcon(format, 1.75 * size) : nullptr;
    double iconW = 0;
    if (icon) {
        g->insert(icon);
        icon->name = "icon";
        ui::setAnchor(icon.get(), 0, 0.5);
        icon->x = 0;
        icon->y = 0;
        // The scaled width, made positive so that a mirrored icon still pushes the count to its
        // right. Without an icon it stays 0 and the count starts at x 10.
        iconW = icon->width() * std::fabs(icon->xScale);
    }
    if (!isServantPill(format)) {
        ui::StrokeTextOptions t;
        t.text = countText(loose::numAt(format, 4));
        t.size = size;
        t.strokeColor = {0, 0, 0, 1};
        // An unknown colour name leaves the text options' default colour.
        if (const engine::Color* col = GColor::getColor(colorName)) t.color = *col;
        t.parent = g.get();
        if (auto txt = ui::newStrokeText(t)) {
            txt->name = "txtNum";
            ui::setAnchor(txt.get(), 0, 0.5);
            txt->x = iconW + 10;
            txt->y = 0;
        }
    }
    ui::setAnchor(g.get(), 0.5, 0.5);
    return g;
}

void GUIAwardEffect::step(std::weak_ptr<ui::Group> weak, std::shared_ptr<const json> list, size_t next,
                          std::function<void()> done, bool fast) {
    auto group = weak.lock();
    if (!group || group->isDead()) return;
    engine::Engine& e = c_.engine;
    if (next >= list->size()) {
        // At normal pace the group stays for the caller to remove. With three lines done runs at
        // 2400 ms, while the last line, begun at 1600, is still rising until 3100.
        if (!fast) {
            if (done) done();
            return;
        }
        engine::TransitionParams end;
        end.time = kFastEndMs;
        end.onComplete = [weak, done](engine::DisplayObject&) {
            // The group goes before done runs, so done must not count on it.
            if (auto g = weak.lock()) g->removeSelf();
            if (done) done();
        };
        e.transitions.to(group, end);
        return;
    }
    if (c_.gMusic) c_.gMusic->playEffect(kSound);
    auto line = createAwardEffect((*list)[next], 40, "lightWhite");
    group->insert(line);
    line->x = 0;
    line->y = 0;
    if (!fast) {
        engine::TransitionParams rise;
        rise.time = kRiseMs;
        rise.set("y", -kRise);
        rise.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
        e.transitions.to(line, rise);
        engine::TransitionParams fade;
        fade.time = kFadeMs;
        // Delayed by 1000 ms, so that fade and rise end together at 1500.
        fade.delay = kRiseMs - kFadeMs;
        fade.set("alpha", 0);
        e.transitions.to(line, fade);
    } else {
        // Fast lines are not removed one by one; they stay in the group at alpha 0 until it goes.
        // The last is faded out 1000 ms after its start, just when the group leaves: 300 + 700.
        line->alpha = 0;
        engine::TransitionParams in;
        in.time = kFastInMs;
        in.set("alpha", 1);
        e.transitions.to(line, in);
        engine::TransitionParams rise;
        rise.time = kFastRiseMs;
        rise.set("y", -kRise);
        e.transitions.to(line, rise);
        engine::TransitionParams out;
        out.time = kFastOutMs;
        out.delay = kFastOutAtMs;
        out.set("alpha", 0);
        e.transitions.to(line, out);
    }
    // The next step is a transition of the step's length on the group: it ends with the group.
    engine::TransitionParams wait;
    wait.time = fast ? kFastStepMs : kStepMs;
    wait.onComplete = [this, weak, list, next, done, fast](engine::DisplayObject&) {
        step(weak, list, next + 1, done, fast);
    };
    e.transitions.to(group, wait);
}

ui::GroupPtr GUIAwardEffect::createAwardFullEffect(const json& list, std::function<void()> done) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "awardEffect";
    auto items = std::make_shared<const json>(list.is_array() ? list : json::array());
    // With an empty list, or a value that is not an array, done runs inside this call, before the
    // caller has the group.
    step(g, items, 0, std::move(done), false);
    return g;
}

ui::GroupPtr GUIAwardEffect::createAwardFullEffectFast(const json& list, std::function<void()> done) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "awardEffectFast";
    auto items = std::make_shared<const json>(list.is_array() ? list : json::array());
    step(g, items, 0, std::move(done), true);
    return g;
}

}  // namespace client
