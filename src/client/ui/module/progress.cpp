/*
 * Shows a value by scaling one picture horizontally about its pinned edge. setValue jumps to the
 * value, while transitionToValue leaves the scaling to the engine's transitions; both record the
 * number that getProperty reports. Anchoring shifts the picture inside the group, so direction and
 * barWidth must be set first.
 */
#include "client/ui/module/progress.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace ui {

void Progress::setValue(double v) {
    v = std::clamp(v, 0.01, 100.0);
    if (img) img->xScale = v / 100;
    value_ = v;
}

void Progress::transitionToValue(double v, int64_t ms, std::function<void()> onComplete) {
    v = std::clamp(v, 0.0, 100.0);
    // The target is stored before the tween starts, so getValue gives the end value while the bar
    // is still moving.
    value_ = v;
    if (!img || !engine::Engine::hasCurrent()) {
        if (img) img->xScale = v / 100;
        if (onComplete) onComplete();
        return;
    }
    engine::TransitionParams p;
    p.time = ms;
    p.set("xScale", v / 100);
    if (onComplete) p.onComplete = [fn = std::move(onComplete)](engine::DisplayObject&) { fn(); };
    engine::Engine::current().transitions.to(img, std::move(p));
}

void Progress::setAnchor(double x, double y) {
    if (!img) return;
    // With barWidth 200 and x 0.5, direction 0 puts the left edge at -100 and direction 1 puts the
    // right edge at 100: the full bar spans -100 to 100 either way.
    img->x = -(x - direction) * barWidth;
    img->anchorY = y;
}

void Progress::setFillColor(double r, double g, double b, double a) {
    if (img) img->setFillColor(r, g, b, a);
}

bool Progress::setProperty(std::string_view key, double v) {
    if (key == "value") {
        setValue(v);
        return true;
    }
    return Group::setProperty(key, v);
}

std::optional<double> Progress::getProperty(std::string_view key) const {
    if (key == "value") return value_;
    return Group::getProperty(key);
}

ProgressPtr newProgress(const ProgressOptions& o) {
    return detail::guarded<Progress>("newProgress", [&](ProgressPtr& p) {
        p = std::make_shared<Progress>();
        engine::insertInto(o.parent, p);
        p->direction = o.direction;
        p->img = parseImage(o.path, p.get());
        p->barWidth = o.width.value_or(p->img->width());
        p->img->setWidth(p->barWidth);
        p->img->anchorX = o.direction;
        p->insert(p->img);
        p->setValue(o.value);
        p->setAnchor(0.5, 0.5);
    });
}

}  // namespace ui
