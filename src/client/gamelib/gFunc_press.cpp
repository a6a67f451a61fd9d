// gFunc: the press behaviour of tappable objects (setTap, touchRelease).
#include <cmath>
#include <memory>

#include "client/gamelib/gFunc.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/checkBox.hpp"
#include "engine/engine.hpp"

namespace client {

namespace {

// Lives in a shared pointer held by the touch listener, so each object keeps its own press state
// from one event to the next.
struct PressState {
    // True from an accepted Began until the touch ends or is handed over. While it is false, later
    // phases of a touch are not consumed.
    bool focused = false;
    engine::Bounds bounds;  // taken at the first event of each touch
};

// Either axis alone is enough and the distance must exceed the limit, so a move of exactly
// kDragHandOver still counts as a press.
bool draggedAway(const engine::TouchEvent& e) {
    return std::fabs(e.x - e.xStart) > GFunc::kDragHandOver || std::fabs(e.y - e.yStart) > GFunc::kDragHandOver;
}

void setScale(engine::DisplayObject& o, double s) {
    o.xScale = s;
    o.yScale = s;
}

// The pointer form of any_cast yields null instead of throwing when the field holds another type.
// The entry is erased in either case, so a second call does nothing.
void removeMask(engine::DisplayObject& o) {
    auto it = o.fields.find(GFunc::kMaskField);
    if (it == o.fields.end()) return;
    if (auto* m = std::any_cast<engine::ObjectPtr>(&it->second); m && *m) (*m)->removeSelf();
    o.fields.erase(it);
}

}  // namespace

// Buttons and check boxes carry the view as a member; other objects keep it in a field, as a weak
// or a shared pointer, and both forms are read. The returned pointer keeps the view alive while
// the caller uses it.
std::shared_ptr<ui::ScrollTarget> GFunc::viewOf(engine::DisplayObject& obj) {
    if (auto* b = dynamic_cast<ui::Button*>(&obj)) return b->view.lock();
    if (auto* c = dynamic_cast<ui::CheckBox*>(&obj)) return c->view.lock();
    if (auto* w = obj.field<std::weak_ptr<ui::ScrollTarget>>(kViewField)) return w->lock();
    if (auto* s = obj.field<std::shared_ptr<ui::ScrollTarget>>(kViewField)) return *s;
    return nullptr;
}

void GFunc::setView(engine::DisplayObject& obj, const std::shared_ptr<ui::ScrollTarget>& view) {
    // Plain objects store a weak pointer, so an object inside a view does not keep that view
    // alive.
    if (auto* b = dynamic_cast<ui::Button*>(&obj)) b->view = view;
    else if (auto* c = dynamic_cast<ui::CheckBox*>(&obj)) c->view = view;
    else obj.fields[kViewField] = std::weak_ptr<ui::ScrollTarget>(view);
}

bool GFunc::isEnabled(engine::DisplayObject& obj) {
    if (auto* b = dynamic_cast<ui::Button*>(&obj)) return b->isEnabled;
    if (auto* c = dynamic_cast<ui::CheckBox*>(&obj)) return c->isEnabled;
    if (auto* f = obj.field<bool>(kEnabledField)) return *f;
    // An object that has had no state set counts as enabled.
    return true;
}

void GFunc::setEnabled(engine::DisplayObject& obj, bool enabled) {
    if (auto* b = dynamic_cast<ui::Button*>(&obj)) b->isEnabled = enabled;
    else if (auto* c = dynamic_cast<ui::CheckBox*>(&obj)) c->isEnabled = enabled;
    else obj.fields[kEnabledField] = enabled;
}

void GFunc::setTap(const engine::ObjectPtr& obj, std::function<void()> onTap, std::optional<double> pressScale,
                   std::optional<double> normalScale) {
    // The field marks an object that already has its listeners. A repeated call is ignored
    // entirely, including its new callback and scales.
    if (!obj || obj->isDead() || obj->fields.count(kTapField)) return;
    obj->fields[kTapField] = true;
    const double normal = normalScale.value_or(obj->xScale);
    // The default press scale is 0.2 below the normal one, for example 0.8 for an object at 1. The
    // normal scale is read once here, and later releases return to it.
    const double press = pressScale.value_or(normal - 0.2);
    engine::Engine* e = &e_;
    // The listener belongs to the object, so a raw pointer is enough; a shared one would make the
    // object own itself.
    engine::DisplayObject* self = obj.get();
    auto st = std::make_shared<PressState>();
    obj->addEventListener("touch", engine::TouchListener([e, self, st, press, normal, onTap](engine::TouchEvent& ev) {
        if (!isEnabled(*self)) {
            if (st->focused) {
                // Disabled in the middle of a press: let the touch go.
                st->focused = false;
                e->stage->setFocus(nullptr, ev.id);
                setScale(*self, normal);
            }
            return false;
        }
        if (ev.phase == engine::Phase::Began) {
            // Measured before the object shrinks, so the smaller pressed picture does not narrow
            // the area in which a release counts.
            st->bounds = self->contentBounds();
            if (!st->bounds.contains(ev.x, ev.y)) return false;
            st->focused = true;
            e->stage->setFocus(self, ev.id);
            setScale(*self, press);
            // A press stops a list that is still scrolling, so the item stays under the finger.
            if (auto v = viewOf(*self)) v->stopAtCurrentPosition();
            return true;
        }
        if (!st->focused) return false;
        const bool inside = st->bounds.contains(ev.x, ev.y);
        setScale(*self, inside ? press : normal);
        if (ev.phase == engine::Phase::Moved) {
            if (auto v = viewOf(*self); v && draggedAway(ev)) {
                st->focused = false;
                // The object gives up its focus before the view takes over. In the reverse order
                // this call would clear the focus the view had just taken.
                e->stage->setFocus(nullptr, ev.id);
                setScale(*self, normal);
                v->takeFocus(ev);
            }
            return true;
        }
        st->focused = false;
        e->stage->setFocus(nullptr, ev.id);
        setScale(*self, normal);
        if (inside) {
            // Disabled until the delay has run, so a second touch in between cannot queue another
            // tap.
            setEnabled(*self, false);
            // Owned by the object: a removed object is not tapped.
            e->timers.performWithDelay(self->shared_from_this(), kTapDelayMs, [self, onTap](engine::TimerEvent&) {
                // Enabled again before onTap, so that a callback which disables the object has the
                // last word.
                setEnabled(*self, true);
                if (onTap) onTap();
            });
        }
        return true;
    }));
    // Touch and tap are separate events; consuming the tap keeps it from objects lying behind.
    obj->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
}

// Follows the same press path as setTap, but without scaling and without looking at the enabled
// state.
void GFunc::touchRelease(const engine::ObjectPtr& obj, std::function<void()> onRelease) {
    if (!obj || obj->isDead() || obj->fields.count(kReleaseField)) return;
    obj->fields[kReleaseField] = true;
    engine::Engine* e = &e_;
    engine::DisplayObject* self = obj.get();
    auto st = std::make_shared<PressState>();
    obj->addEventListener("touch", engine::TouchListener([e, self, st, onRelease](engine::TouchEvent& ev) {
        if (ev.phase == engine::Phase::Began) {
            st->bounds = self->contentBounds();
            if (!st->bounds.contains(ev.x, ev.y)) return false;
            st->focused = true;
            e->stage->setFocus(self, ev.id);
            return true;
        }
        if (!st->focused) return false;
        if (ev.phase == engine::Phase::Moved) {
            if (auto v = viewOf(*self); v && draggedAway(ev)) {
                st->focused = false;
                e->stage->setFocus(nullptr, ev.id);
                v->takeFocus(ev);
            }
            return true;
        }
        st->focused = false;
        e->stage->setFocus(nullptr, ev.id);
        if (st->bounds.contains(ev.x, ev.y)) {
            e->timers.performWithDelay(self->shared_from_this(), kTapDelayMs, [self, onRelease](engine::TimerEvent&) {
                if (onRelease) onRelease();
                // onRelease may have removed the object, so the mask is touched only while it
                // still lives. Until then the mask stays up through the delay.
                if (!self->isDead()) removeMask(*self);
            });
        } else {
            // A release outside the bounds runs no callback, so the mask can go at once.
            removeMask(*self);
        }
        return true;
    }));
}

}  // namespace client
