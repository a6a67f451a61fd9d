#include "client/ui/module/checkBox.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace ui {

namespace {
void show(const engine::ObjectPtr& o, bool visible) {
    if (o) o->isVisible = visible;
}
void setFocus(engine::DisplayObject* obj, int id) {
    if (engine::Engine::hasCurrent()) engine::Engine::current().stage->setFocus(obj, id);
}
}  // namespace

void CheckBox::setStatus(const std::string& s) {
    if (s == status) return;
    show(defaultImage, s == "default");
    show(overImage, s == "over");
    show(checkImage, s == "over");
    status = s;
}

engine::Bounds CheckBox::getBounds() const { return bounds ? bounds->contentBounds() : contentBounds(); }

bool CheckBox::onTouch(engine::TouchEvent& e) {
    if (!isEnabled) return false;
    const bool inside = getBounds().contains(e.x, e.y);
    if (e.phase == engine::Phase::Began) {
        if (!inside) return false;
        isFocus = true;
        setFocus(this, e.id);
        return true;
    }
    if (!isFocus) return true;
    if (e.phase == engine::Phase::Moved) {
        auto v = view.lock();
        if (v && (std::fabs(e.x - e.xStart) > kScrollHandOver || std::fabs(e.y - e.yStart) > kScrollHandOver)) {
            isFocus = false;
            v->takeFocus(e);
        }
        return true;
    }
    if (inside) {
        setStatus(status == "default" ? "over" : "default");
        if (auto fn = _onRelease) fn(e);
    }
    isFocus = false;
    setFocus(nullptr, e.id);
    return true;
}

CheckBoxPtr newCheckBox(const CheckBoxOptions& o) {
    return detail::guarded<CheckBox>("newCheckBox", [&](CheckBoxPtr& c) {
        c = std::make_shared<CheckBox>();
        c->x = o.x;
        c->y = o.y;
        engine::insertInto(o.parent, c);
        c->_onRelease = o.onRelease;
        for (auto [src, dst] : {std::pair{&o.defaultImage, &c->defaultImage}, std::pair{&o.overImage, &c->overImage},
                                std::pair{&o.checkImage, &c->checkImage}}) {
            *dst = parseImage(*src, c.get());
            c->insert(*dst);
            (*dst)->anchorX = o.anchorX;
            (*dst)->anchorY = o.anchorY;
        }
        if (o.bounds) {
            c->bounds = engine::newRect(c.get(), o.bounds->x, o.bounds->y, o.bounds->width, o.bounds->height);
            c->bounds->alpha = 0.01;
            c->bounds->name = "bounds";
        }
        CheckBox* self = c.get();
        c->addEventListener("touch", engine::TouchListener([self](engine::TouchEvent& e) { return self->onTouch(e); }));
        c->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
        c->setStatus(o.status);
        c->setEnabled(o.isEnabled);
    });
}

}  // namespace ui
