/*
 * Supplies the servant screen with small building blocks for masks, popups, buttons, labels and
 * timed effects. The free functions keep nothing between calls: what must outlast a call lives in
 * the closures of listeners, timers and transitions, where weak pointers let the work lapse once
 * its object is gone. Simple animations go through tween, while blinkFrame chains its own
 * transitions. TabRow alone carries state, a line count that places each text below the last, so
 * title has to be called before line.
 */
#include "client/scene/home/servants/servantView_parts.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"

namespace client::servant_parts {

std::string backdropOf(int64_t servantType) {
    if (servantType == 6) return "assets/image/bg/bg286.jpg";
    if (servantType == 7) return "assets/image/bg/bg287.jpg";
    return "assets/image/bg/bg288.jpg";
}

// This only builds the path; a rank may have no picture, so openResult tests it with imageExists
// before loading.
std::string honorBadge(int64_t honorID) { return "assets/image/servant/honor/" + std::to_string(honorID) + ".png"; }

// Children are counted from 1, so child(numChildren()) is the last one. The count is read anew on
// each pass, and the loop ends because removeSelf takes the child out of the group.
void clearGroup(engine::Group* g) {
    if (!g) return;
    while (g->numChildren() > 0) g->child(g->numChildren())->removeSelf();
}

std::shared_ptr<engine::DisplayObject> tapMask(engine::Engine& e, engine::Group* parent, double alpha,
                                               std::function<void()> onTap) {
    auto m = engine::newRect(parent, ui::_MW, ui::_MH, ui::_W, ui::_H);
    m->setFillColor(0, 0, 0);
    m->alpha = alpha;
    // The flag is shared by the timer and the tap listener, both of which outlive this call. A tap
    // that comes before the timer has fired is still taken by the mask but runs nothing.
    auto armed = std::make_shared<bool>(false);
    e.timers.performWithDelay(m, 1, [armed](engine::TimerEvent&) { *armed = true; });
    m->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    m->addEventListener("tap", engine::TapListener([armed, fn = std::move(onTap)](engine::TapEvent&) {
        if (*armed && fn) fn();
        return true;
    }));
    return m;
}

// A null object is ignored, and then its callback never runs either, so a step that must happen
// cannot hang on a tween of an object that may be missing.
void tween(engine::Engine& e, const std::shared_ptr<engine::DisplayObject>& obj, Tween t) {
    if (!obj) return;
    engine::TransitionParams p;
    p.time = t.time;
    p.delay = t.delay;
    p.props = std::move(t.to);
    // The callback runs before the removal, so it can still read the object's position, or start
    // another tween on it.
    p.onComplete = [remove = t.remove, then = std::move(t.then)](engine::DisplayObject& o) {
        if (then) then(o);
        if (remove) o.removeSelf();
    };
    e.transitions.to(obj, std::move(p));
}

// The mask goes into the group before the panel, so the panel is drawn over it. Removing the group
// takes both away.
Popup popup(engine::Group* parent, const std::string& name, double alpha) {
    Popup p;
    p.group = ui::newGroup(parent);
    p.group->name = name;
    ui::newMaskLayer(p.group.get(), alpha)->name = "mask";
    p.panel = ui::newGroup(p.group.get());
    p.panel->name = name + "Panel";
    p.panel->x = ui::_MW;
    p.panel->y = ui::_MH;
    return p;
}

// Returns null when there is no gUI, so callers have to test the result before they name or place
// the button.
std::shared_ptr<engine::Group> textButton(Context& c, engine::Group* parent, const std::string& text, int btnType,
                                          double size, const std::string& colorHex, std::function<void()> fn) {
    if (!c.gUI) return nullptr;
    CommonButtonOptions b;
    b.text = text;
    b.btnType = btnType;
    b.size = size;
    b.colorHex = colorHex;
    b.parent = parent;
    b.onRelease = [fn = std::move(fn)](engine::TouchEvent&) {
        if (fn) fn();
    };
    return c.gUI->createCommonButtonNew(b);
}

// The listener returns false, so the touch passes on to the object's other handlers. A null look
// adds no listener at all.
void pressLook(engine::DisplayObject& obj, const std::shared_ptr<engine::DisplayObject>& look) {
    if (!look) return;
    look->isVisible = false;
    std::weak_ptr<engine::DisplayObject> weak = look;
    obj.addEventListener("touch", engine::TouchListener([weak](engine::TouchEvent& e) {
        auto l = weak.lock();
        if (!l) return false;
        // The offset is measured from the start of the press on each axis: from x 100, a finger at
        // 110 still counts as pressing and one at 111 as dragging. Moving back within 10 shows the
        // look again.
        const bool dragged = std::abs(e.x - e.xStart) > 10 || std::abs(e.y - e.yStart) > 10;
        l->isVisible = e.phase == engine::Phase::Began || (e.phase == engine::Phase::Moved && !dragged);
        return false;
    }));
}

void removeAfter(engine::Engine& e, const std::shared_ptr<engine::DisplayObject>& obj, int64_t ms) {
    // Weak, so that an object removed earlier is not kept alive just to be removed again.
    std::weak_ptr<engine::DisplayObject> weak = obj;
    e.timers.performWithDelay(obj, ms, [weak](engine::TimerEvent&) {
        if (auto o = weak.lock()) o->removeSelf();
    });
}

void blinkFrame(engine::Engine& e, const std::shared_ptr<engine::DisplayObject>& frame, int64_t showMs, int64_t fadeMs) {
    engine::Engine* eng = &e;
    std::weak_ptr<engine::DisplayObject> weak = frame;
    e.timers.performWithDelay(frame, showMs, [eng, weak, fadeMs](engine::TimerEvent&) {
        auto f = weak.lock();
        if (!f || f->isDead()) return;
        // Out, in, out: one leg after the other.
        auto leg = std::make_shared<std::function<void(int)>>();
        // The closure refers to itself weakly, since a strong reference would be a cycle that is
        // never freed. The owners are the frame's "blink" field and, during a fade, the
        // transition's onComplete.
        std::weak_ptr<std::function<void(int)>> weakLeg = leg;
        *leg = [eng, weak, fadeMs, weakLeg](int n) {
            auto obj = weak.lock();
            auto again = weakLeg.lock();
            if (!obj || obj->isDead() || !again) return;
            if (n == 3) {
                obj->isVisible = false;
                return;
            }
            engine::TransitionParams t;
            t.time = fadeMs;
            // Legs 0, 1 and 2 fade to alpha 0, 1 and 0; leg 3 fades nothing and only hides the
            // frame.
            t.set("alpha", n % 2 == 0 ? 0 : 1);
            t.onComplete = [again, n](engine::DisplayObject&) { (*again)(n + 1); };
            eng->transitions.to(obj, std::move(t));
        };
        f->fields["blink"] = leg;
        (*leg)(0);
    });
}

// With the anchor at 0, x is the left edge; callers that want the text centred on x set anchorX to
// 0.5 afterwards. The colour is tried as a palette name first and otherwise taken as hex, and an
// empty one leaves the text as created.
std::shared_ptr<engine::Text> label(Context& c, engine::Group* parent, const std::string& s, double size,
                                    const std::string& colour, double x, double y) {
    auto t = guiparts::text(parent, s, size);
    t->anchorX = 0;
    t->x = x;
    t->y = y;
    if (!colour.empty() && c.gColor) {
        if (GColor::getColor(colour)) c.gColor->setColor(t.get(), colour);
        else c.gColor->setColorHex(t.get(), colour);
    }
    return t;
}

void TabRow::title(Context& c, const std::string& s) {
    label(c, group, s, 26, "yellow", textX, firstY)->name = "txtRowTitle";
    lines = 1;
}

void TabRow::line(Context& c, const std::string& lbl, const std::string& value, const std::string& colour) {
    // With firstY -60 and a title above, the first line stands at -20 and the next at 20.
    const double y = firstY + 40 * lines;
    auto l = label(c, group, lbl, 24, "lightWhite", textX, y);
    l->name = "txtRowLabel";
    // The value starts where the label ends, so the label has to exist and be measured first.
    label(c, group, value, 24, colour, textX + l->width(), y)->name = "txtRowValue";
    ++lines;
}

}  // namespace client::servant_parts
