/*
 * Shows a bought item's icon flying off the screen. The caller's view stores its effect layer as a
 * weak pointer in its fields, so later flights find the same layer while it lives and a new one is
 * made once it is dead. Movement is split between two objects: the flight's group rises while the
 * icon inside it falls and drifts, and fading the group ends the flight.
 */
#include "client/scene/flyIcon.hpp"

#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/util/langRandom.hpp"

namespace client {

Flight flyIcon(Context& c, engine::Group& view, const nlohmann::json& format, double x, double y) {
    constexpr const char* kLayer = "gEffectGroup";
    Flight f;
    if (auto* held = view.field<std::weak_ptr<engine::Group>>(kLayer)) f.layer = held->lock();
    if (!f.layer || f.layer->isDead()) {
        f.layer = engine::newGroup(&view);
        f.layer->name = kLayer;
        view.fields[kLayer] = std::weak_ptr<engine::Group>(f.layer);
    }
    f.layer->toFront();
    f.group = engine::newGroup(nullptr);
    f.group->name = "gFly";
    f.layer->insert(1, f.group);  // behind the icons already flying
    auto icon = c.gUI->icons.createIconWithNumNotTap(format);
    f.group->insert(icon);
    icon->x = x;
    icon->y = y;
    auto& tr = c.engine.transitions;
    // The group rises; the icon inside falls, so that it ends at the bottom edge.
    engine::TransitionParams up;
    up.time = 100;
    up.transition = engine::easingByName("outQuint");
    up.set("y", -80);
    tr.to(f.group, up);
    engine::TransitionParams down;
    down.time = 350;
    down.delay = 100;
    down.transition = engine::easingByName("inCubic");
    // The group stays 80 up, so the icon goes 80 further: 1334 + 80 inside the group is 1334 in
    // the layer.
    down.set("y", engine::Engine::kDesignHeight + 80);
    tr.to(icon, down);
    engine::TransitionParams across;
    across.time = 450;
    across.transition = engine::easingByName("inCubic");
    const double drift = c.langRandom ? c.langRandom->random(-100, 100) : 0;
    // An icon 100 wide with a drift of 20 ends at x 375 - 50 + 20 = 345.
    across.set("x", 375 - icon->width() / 2 + drift);
    tr.to(icon, across);
    engine::TransitionParams fade;
    fade.time = 200;
    fade.delay = 300;
    fade.set("alpha", 0);
    // The fade ends at 500 ms, after the last movement at 450 ms, so removing the group with its
    // icon cuts no movement short.
    fade.onComplete = [](engine::DisplayObject& o) {
        if (!o.isDead()) o.removeSelf();
    };
    tr.to(f.group, fade);
    return f;
}

}  // namespace client
