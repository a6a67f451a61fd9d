/*
 * Builds every effect from engine tweens: a finite effect chains its phases, each onComplete
 * starting the next, and an endless one is a helper whose last callback calls the helper again.
 * What a later phase needs (engine pointer, rest position, the caller's callback) travels in the
 * lambda captures rather than in the Animations object, so running effects do not depend on it;
 * the stamp's sound is the exception and goes through a weak handle. Effects on a missing or dead
 * object mostly return at once, without calling onComplete. The pops also put up a touch blocker,
 * which has to come down on every way out.
 */
#include "client/tools/animations.hpp"

#include <cmath>
#include <cstdlib>

#include "client/gamelib/gMusic.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/shadowText.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {
using engine::DisplayObject;
using engine::Engine;
using engine::ObjectPtr;
using engine::TransitionParams;

// Turns a callback's reference back into the owning pointer that transitions.to takes; the object
// must already be held by a shared_ptr.
ObjectPtr ptr(DisplayObject& d) { return d.shared_from_this(); }

TransitionParams tween(int64_t time) {
    TransitionParams p;
    p.time = time;
    return p;
}

// The touch blocker of a pop: gone when the tween ends, is cancelled, or its object is
// removed (a removed object's tweens end without any callback).
struct Blocker {
    Engine* e = nullptr;
    ui::MaskLayerPtr mask;
    int watch = 0;
    // Can run more than once: the end of a pop, a cancel and the frame watcher all lead here, and
    // whoever comes second finds both members cleared.
    void release() {
        if (mask) {
            mask->removeSelf();
            mask.reset();
        }
        if (watch) {
            e->loop.removeFrameListener(watch);
            watch = 0;
        }
    }
};
using BlockerPtr = std::shared_ptr<Blocker>;

BlockerPtr makeBlocker(Engine& e, const ObjectPtr& obj) {
    auto b = std::make_shared<Blocker>();
    b->e = &e;
    b->mask = ui::newMaskLayer();
    std::weak_ptr<DisplayObject> w = obj;
    // The listener holds the blocker strongly, which keeps the mask handle alive until release()
    // drops the listener. It holds the object only weakly, so watching does not prolong the
    // object's life.
    b->watch = e.loop.runFrames([b, w](int64_t) {
        auto o = w.lock();
        if (o && !o->isDead()) return true;
        b->release();
        return false;
    });
    return b;
}

void release(const BlockerPtr& b) {
    if (b) b->release();
}

// The two phases of a pop: scales (and alpha) to the first values, then the scales to
// the second; then the blocker goes and onComplete runs.
void pop(Engine& e, const ObjectPtr& obj, const BlockerPtr& b, int64_t t1, double s1, int64_t t2, double s2,
         std::function<void()> done) {
    // Shared by both phases, so a cancel in either one frees the screen. A cancelled pop does not
    // call done.
    auto onCancel = [b](DisplayObject&) { release(b); };
    TransitionParams p1 = tween(t1);
    p1.set("xScale", s1).set("yScale", s1).set("alpha", 1);
    p1.onCancel = onCancel;
    Engine* eng = &e;
    p1.onComplete = [eng, b, t2, s2, done, onCancel](DisplayObject& d) {
        TransitionParams p2 = tween(t2);
        p2.set("xScale", s2).set("yScale", s2);
        p2.onCancel = onCancel;
        p2.onComplete = [b, done](DisplayObject&) {
            // The mask goes before done runs, so a callback that opens another panel does not find
            // the old blocker still up.
            release(b);
            if (done) done();
        };
        eng->transitions.to(ptr(d), std::move(p2));
    };
    e.transitions.to(obj, std::move(p1));
}

// Fades to hideAlpha, then to showAlpha, then calls itself. The first fade starts from whatever
// alpha the object has; a full cycle takes twice o.time, 1600 ms by default.
void breatheAlpha(Engine* e, const ObjectPtr& obj, BreathingAlphaOptions o) {
    TransitionParams hide = tween(o.time);
    hide.set("alpha", o.hideAlpha);
    hide.onComplete = [e, o](DisplayObject& d) {
        if (!common::isExist(&d)) return;
        TransitionParams show = tween(o.time);
        show.set("alpha", o.showAlpha);
        show.onComplete = [e, o](DisplayObject& d2) { breatheAlpha(e, ptr(d2), o); };
        e->transitions.to(ptr(d), std::move(show));
    };
    e->transitions.to(obj, std::move(hide));
}

// Works like breatheAlpha on both axes. The scales are absolute, not factors of the object's own:
// with the defaults an object at scale 2 shrinks to 0.8 and from then on swings between 0.8 and 1.
void breatheScale(Engine* e, const ObjectPtr& obj, BreathingScaleOptions o) {
    TransitionParams hide = tween(o.time);
    hide.set("xScale", o.hideScale).set("yScale", o.hideScale);
    hide.onComplete = [e, o](DisplayObject& d) {
        if (!common::isExist(&d)) return;
        TransitionParams show = tween(o.time);
        show.set("xScale", o.showScale).set("yScale", o.showScale);
        show.onComplete = [e, o](DisplayObject& d2) { breatheScale(e, ptr(d2), o); };
        e->transitions.to(ptr(d), std::move(show));
    };
    e->transitions.to(obj, std::move(hide));
}

// r is handed on unchanged and set again before each turn, so the angle does not grow: from 30 it
// runs to 390, goes back to 30, which looks the same, and runs to 390 again.
void turn(Engine* e, const ObjectPtr& obj, double r, int64_t time) {
    if (!common::isExist(obj)) return;
    obj->rotation = r;
    TransitionParams p = tween(time);
    p.set("rotation", r + 360);
    p.onComplete = [e, r, time](DisplayObject& d) { turn(e, ptr(d), r, time); };
    e->transitions.to(obj, std::move(p));
}

// Both legs aim at values fixed by the first y0, so the motion cannot drift: with y0 100 it goes
// to 105, 95, 105. The first leg covers 5 points, the later ones 10 in the same time. A y set from
// outside meanwhile is overridden.
void bob(Engine* e, const ObjectPtr& obj, double y0, int64_t time) {
    TransitionParams down = tween(time);
    down.set("y", y0 + 5);
    down.onComplete = [e, y0, time](DisplayObject& d) {
        if (!common::isExist(&d)) return;
        TransitionParams up = tween(time);
        up.set("y", y0 - 5);
        up.onComplete = [e, y0, time](DisplayObject& d2) { bob(e, ptr(d2), y0, time); };
        e->transitions.to(ptr(d), std::move(up));
    };
    e->transitions.to(obj, std::move(down));
}

// Swings 5 points to each side of x0, 50 ms a leg, until the object is gone. Nothing here brings x
// back to x0.
void shake(Engine* e, const ObjectPtr& obj, double x0) {
    TransitionParams left = tween(50);
    left.set("x", x0 - 5);
    left.onComplete = [e, x0](DisplayObject& d) {
        if (!common::isExist(&d)) return;
        TransitionParams right = tween(50);
        right.set("x", x0 + 5);
        right.onComplete = [e, x0](DisplayObject& d2) {
            if (common::isExist(&d2)) shake(e, ptr(d2), x0);
        };
        e->transitions.to(ptr(d), std::move(right));
    };
    e->transitions.to(obj, std::move(left));
}

// What a text-like object shows, and how to change it.
std::string shownText(DisplayObject& o) {
    if (auto* t = dynamic_cast<engine::Text*>(&o)) return t->text();
    if (auto* s = dynamic_cast<ui::StrokeText*>(&o)) return s->getText();
    if (auto* s = dynamic_cast<ui::ShadowText*>(&o)) return s->text;
    return "";
}

// Any other kind of object is left as it is, just as shownText gives an empty text for it, which
// asNumber reads as 0.
void showText(DisplayObject& o, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(&o)) t->setText(text);
    else if (auto* s = dynamic_cast<ui::StrokeText*>(&o)) s->setText(text);
    else if (auto* s = dynamic_cast<ui::ShadowText*>(&o)) s->setText(text);
}

// A text as a number the way the animation data means one: surrounding spaces allowed,
// anything else makes it no number (0).
double asNumber(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return 0;
    const auto e = s.find_last_not_of(" \t\r\n");
    const std::string t = s.substr(b, e - b + 1);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it cannot use, so a leftover means no number: "12px"
    // stops at the p and gives 0. The finite test does the same for "inf", "nan" and an overflow
    // such as "1e999".
    if (*end != '\0' || !std::isfinite(v)) return 0;
    return v;
}

}  // namespace

Animations::Animations(engine::Engine& e, GMusic* music)
    : e_(e),
      music_(music),
      designW_(engine::Engine::kDesignWidth),
      designH_(engine::Engine::kDesignHeight),
      self_(std::make_shared<Animations*>(this)) {}

// Ends self_, so seals still running can no longer lock their weak copy: they skip the sound but
// still call onComplete. No tween is cancelled here.
Animations::~Animations() = default;

// o.time must be more than 30, since the second phase lasts o.time - 30: 100 gives 100 ms and then
// 70.
void Animations::popIn(const ObjectPtr& obj, PopInOptions o) {
    if (!common::isExist(obj)) return;
    BlockerPtr b = o.noMask ? nullptr : makeBlocker(e_, obj);
    obj->alpha = 0;
    obj->xScale = obj->yScale = 0.01;
    pop(e_, obj, b, o.time, 1.1, o.time - 30, 1, std::move(o.onComplete));
}

// Here the first phase is the short one. pop also drives alpha to 1, so a half-transparent object
// turns opaque before it shrinks.
void Animations::popOut(const ObjectPtr& obj, PopOutOptions o) {
    if (!common::isExist(obj)) return;
    BlockerPtr b = makeBlocker(e_, obj);
    pop(e_, obj, b, o.time - 30, 1.1, o.time, 0.01, std::move(o.onComplete));
}

// The two halves are independent: either object may be missing and the other still moves.
void Animations::slideSwap(const ObjectPtr& leaving, const ObjectPtr& coming, double distance, int64_t ms) {
    if (common::isExist(leaving)) {
        TransitionParams leave = tween(ms);
        leave.set("x", leaving->x + distance);
        leave.onComplete = [](DisplayObject& o) { o.removeSelf(); };
        e_.transitions.to(leaving, std::move(leave));
    }
    if (!common::isExist(coming)) return;
    TransitionParams arrive = tween(ms);
    // Waits for the leaving move to end, even when there was nothing to leave. With both at x 375
    // and a distance of 750, one goes to 1125 and the other then comes from -375.
    arrive.delay = ms;
    arrive.set("x", coming->x - distance);
    e_.transitions.from(coming, std::move(arrive));
}

void Animations::slideIn(const ObjectPtr& obj, SlideInOptions o) {
    if (!common::isExist(obj)) return;
    // Read before the branches below shift the object; the last phase returns it to exactly this
    // place.
    const double x0 = obj->x, y0 = obj->y;
    // from() ends at the value the object has when it is called, so alpha must be 1 here for the
    // fade to end opaque.
    obj->alpha = 1;
    TransitionParams fade = tween(50);
    fade.set("alpha", 0.01);
    e_.transitions.from(obj, std::move(fade));

    const char* key = nullptr;
    double start = 0;
    if (o.from == "left") {
        // The same rule sets the overshoot: with x0 300 the object runs from 0 to 330, then takes
        // 70 ms back to 300. The overshoot is a tenth of the coordinate, so an object at 0 has
        // none.
        obj->x = 1.1 * x0;
        key = "x";
        start = 0;
    } else if (o.from == "right") {
        obj->x = 0.9 * x0;
        key = "x";
        start = designW_;
    } else if (o.from == "up") {
        obj->y = 1.1 * y0;
        key = "y";
        start = 0;
    } else if (o.from == "down") {
        obj->y = 0.9 * y0;
        key = "y";
        start = designH_;
    }
    // With an unknown direction onComplete is not called.
    if (!key) return;  // only the fade
    TransitionParams in = tween(o.time);
    in.set(key, start);
    Engine* e = &e_;
    in.onComplete = [e, x0, y0, done = std::move(o.onComplete)](DisplayObject& d) {
        TransitionParams back = tween(70);
        back.set("x", x0).set("y", y0);
        back.onComplete = [done](DisplayObject&) {
            if (done) done();
        };
        e->transitions.to(ptr(d), std::move(back));
    };
    e_.transitions.from(obj, std::move(in));
}

// First a 70 ms push against the direction of travel, then 100 ms to the edge while fading: from x
// 300 to the left it goes to 330, then to 0. An unknown direction leaves both targets at the
// present position, so the object just fades and onComplete still runs. The object is not removed.
void Animations::slideOut(const ObjectPtr& obj, SlideOutOptions o) {
    if (!common::isExist(obj)) return;
    double x1 = obj->x, y1 = obj->y, x2 = obj->x, y2 = obj->y;
    if (o.to == "left") {
        x1 = 1.1 * obj->x;
        x2 = 0;
    } else if (o.to == "right") {
        x1 = 0.9 * obj->x;
        x2 = designW_;
    } else if (o.to == "up") {
        y1 = 1.1 * obj->y;
        y2 = 0;
    } else if (o.to == "down") {
        y1 = 0.9 * obj->y;
        y2 = designH_;
    }
    TransitionParams off = tween(70);
    off.set("x", x1).set("y", y1);
    Engine* e = &e_;
    off.onComplete = [e, x2, y2, done = std::move(o.onComplete)](DisplayObject& d) {
        TransitionParams away = tween(100);
        away.set("x", x2).set("y", y2).set("alpha", 0.01);
        away.onComplete = [done](DisplayObject&) {
            if (done) done();
        };
        e->transitions.to(ptr(d), std::move(away));
    };
    e_.transitions.to(obj, std::move(off));
}

void Animations::changeValue(const ObjectPtr& obj, ChangeValueOptions o) {
    const int64_t start = e_.now();
    engine::EasingFn ease = o.transition ? o.transition : engine::EasingFn(engine::easeLinear);
    // Ends at its time, or without a call once the object is removed.
    e_.loop.runFrames(obj, [start, ease, o](int64_t now) {
        if (now < start + o.time) {
            // The easing takes elapsed time, total time, start value and change: from 20 to 30,
            // linear, 250 of 500 ms gives 25.
            const double v = ease(static_cast<double>(now - start), static_cast<double>(o.time), o.fromValue,
                                  o.toValue - o.fromValue);
            if (o.onChange) o.onChange({v});
            return true;
        }
        // The last report is toValue itself rather than an eased value, so the end is exact
        // whatever the easing does.
        if (o.onChange) o.onChange({o.toValue});
        if (o.onComplete) o.onComplete({o.toValue});
        return false;
    });
}

void Animations::changeTextValue(const ObjectPtr& textObj, ChangeTextValueOptions o) {
    ChangeValueOptions c;
    c.fromValue = textObj ? asNumber(shownText(*textObj)) : 0;
    // A target that is not finite counts as 0, in line with asNumber for texts.
    if (const double* d = std::get_if<double>(&o.text)) c.toValue = std::isfinite(*d) ? *d : 0;
    else c.toValue = asNumber(std::get<std::string>(o.text));
    c.time = o.time;
    std::weak_ptr<DisplayObject> w = textObj;
    // Shows whole numbers, rounded down, at the end too: a target of 9.5 ends as 9, and -0.5 shows
    // as -1. The weak pointer keeps the callback from holding the text object alive.
    c.onChange = [w](const ValueEvent& ev) {
        if (auto t = w.lock()) showText(*t, numText(std::floor(ev.value)));
    };
    c.onComplete = [done = std::move(o.onComplete)](const ValueEvent&) {
        if (done) done();
    };
    changeValue(textObj, std::move(c));
}

void Animations::seal(const ObjectPtr& obj, SealOptions o) {
    if (!common::isExist(obj)) return;
    TransitionParams p = tween(o.time);
    // These are start values: the object drops from five times its size and alpha 0 onto its
    // present scale and alpha, so scale 0.5 starts at 2.5. The sound plays on landing.
    p.set("xScale", obj->xScale * 5).set("yScale", obj->yScale * 5).set("alpha", 0);
    p.transition = engine::easingByName("inQuart");
    std::weak_ptr<Animations*> self = self_;
    p.onComplete = [self, done = std::move(o.onComplete)](DisplayObject&) {
        if (auto s = self.lock(); s && (*s)->music_) (*s)->music_->playEffect("seal");
        if (done) done();
    };
    e_.transitions.from(obj, std::move(p));
}

void Animations::sealEffect(SealEffectOptions o) {
    if (!common::isExist(o.obj)) return;
    // Where the object's origin is on the screen.
    engine::Affine pm;
    // Goes from the inner parent outwards, each outer transform applied on the left. With plain
    // offsets, an object at 10 in a group at 100 inside a group at 50 comes out at 160.
    for (const engine::Group* p = o.obj->parent(); p; p = p->parent()) pm = p->childTransform() * pm;
    const engine::Point at = pm.apply(o.obj->x, o.obj->y);
    auto img = engine::newImage(o.group, o.path);
    // Screen coordinates are used unchanged inside o.group, so the stamp lands on the object only
    // if that group has no offset or scale of its own. Only the object's own scale is copied, not
    // that of its parents.
    img->x = at.x;
    img->y = at.y;
    img->xScale = o.obj->xScale;
    img->yScale = o.obj->yScale;
    std::weak_ptr<engine::Image> w = img;
    SealOptions s;
    // The listener runs while the stamp is still up; the image is removed after it.
    s.onComplete = [w, listener = std::move(o.onListener)] {
        if (listener) listener();
        if (auto i = w.lock()) i->removeSelf();
    };
    seal(img, std::move(s));
}

void Animations::breathingAlpha(const ObjectPtr& obj, BreathingAlphaOptions o) {
    if (common::isExist(obj)) breatheAlpha(&e_, obj, o);
}

void Animations::breathingScale(const ObjectPtr& obj, BreathingScaleOptions o) {
    if (common::isExist(obj)) breatheScale(&e_, obj, o);
}

void Animations::circle(const ObjectPtr& obj, CircleOptions o) {
    if (common::isExist(obj)) turn(&e_, obj, obj->rotation, o.time);
}

void Animations::upToDisappera(const ObjectPtr& obj, UpToDisapperaOptions o) {
    if (!common::isExist(obj)) return;
    // Fixed before anything moves. The defaults take 1100 ms: 100 to appear, 900 to rise by 200,
    // 100 to fade.
    const double target = obj->y - o.y;
    obj->alpha = 0;
    TransitionParams show = tween(100);
    show.set("alpha", 1);
    Engine* e = &e_;
    show.onComplete = [e, target, time = o.time, done = std::move(o.onComplete)](DisplayObject& d) {
        TransitionParams rise = tween(time);
        rise.set("y", target);
        e->transitions.to(ptr(d), std::move(rise));
        TransitionParams fade = tween(100);
        // Both tweens start together; the delay holds the fade back until the rise has ended.
        fade.delay = time;
        fade.set("alpha", 0);
        fade.onComplete = [done](DisplayObject& d2) {
            // Hidden but not removed: it stays at the raised y with alpha 0, so using it again
            // means resetting y and isVisible.
            if (d2.isVisible) d2.isVisible = false;
            if (done) done();
        };
        e->transitions.to(ptr(d), std::move(fade));
    };
    e_.transitions.to(obj, std::move(show));
}

void Animations::upDownAction(const ObjectPtr& obj, UpDownActionOptions o) {
    if (common::isExist(obj)) bob(&e_, obj, obj->y, o.time);
}

// Both scales are absolute, so the object ends at littleScale, not at the scale it came with.
// o.time counts for each half: 500 ms by default.
void Animations::zoomObject(const ObjectPtr& obj, ZoomObjectOptions o) {
    if (!common::isExist(obj)) return;
    TransitionParams big = tween(o.time);
    big.set("xScale", o.bigScale).set("yScale", o.bigScale);
    Engine* e = &e_;
    big.onComplete = [e, o](DisplayObject& d) {
        TransitionParams little = tween(o.time);
        little.set("xScale", o.littleScale).set("yScale", o.littleScale);
        little.onComplete = [done = o.onComplete](DisplayObject&) {
            if (done) done();
        };
        e->transitions.to(ptr(d), std::move(little));
    };
    e_.transitions.to(obj, std::move(big));
}

void Animations::imageBlur(const ObjectPtr& obj, ImageBlurOptions o) {
    if (!common::isExist(obj)) return;
    // The engine's blur filter on the fill, tweened from nothing.
    obj->blur = engine::GaussianBlur{0, 0};
    // Starts from the zero blur set just above and leaves the filter on the object when it ends.
    TransitionParams p = tween(o.time);
    p.set("blurSize", o.blurSize).set("blurSigma", o.sigma);
    e_.transitions.to(obj, std::move(p));
}

void Animations::fightAminitions(FightAminitionsOptions o) {
    if (!common::isExist(o.myObj)) return;
    const double tx = o.iViewID == 0 ? 0 : 375, ty = o.iViewID == 0 ? -450 : 550;
    // Taken before the swell, so later phases count from the original size: scale 1 goes to 1.1
    // and then to 0.6.
    const double xs0 = o.myObj->xScale, ys0 = o.myObj->yScale;
    Engine* e = &e_;
    TransitionParams swell = tween(500);
    swell.set("xScale", xs0 + 0.1).set("yScale", ys0 + 0.1);
    swell.onComplete = [e, o, tx, ty, xs0, ys0](DisplayObject& d) {
        TransitionParams down = tween(300);
        // Counted from the y reached by now, whereas the lunge after it goes to a fixed point in
        // the parent's coordinates.
        down.set("y", d.y + 100);
        down.onComplete = [e, o, tx, ty, xs0, ys0](DisplayObject& d2) {
            TransitionParams lunge = tween(120);
            lunge.set("xScale", xs0 - 0.4).set("yScale", ys0 - 0.4).set("x", tx).set("y", ty);
            lunge.onComplete = [e, o](DisplayObject& d3) {
                d3.isVisible = false;
                // Called 920 ms after the start (500 + 300 + 120), whether or not there is an
                // enemy to jump. The enemy is tested only afterwards, so a listener that removes
                // it ends the effect here.
                if (o.listener) o.listener({"hurt"});
                if (o.isJump == 0 || !common::isExist(o.enemyObj)) return;
                TransitionParams up = tween(100);
                up.set("y", o.enemyObj->y - 50);
                up.onComplete = [e](DisplayObject& en) {
                    TransitionParams back = tween(100);
                    // Undoes the jump relative to where the enemy is now: from y 200 it goes to
                    // 150 and back to 200.
                    back.set("y", en.y + 50);
                    e->transitions.to(ptr(en), std::move(back));
                };
                e->transitions.to(o.enemyObj, std::move(up));
            };
            e->transitions.to(ptr(d2), std::move(lunge));
        };
        e->transitions.to(ptr(d), std::move(down));
    };
    e_.transitions.to(o.myObj, std::move(swell));
}

void Animations::destroyAction(const ObjectPtr& obj) {
    if (common::isExist(obj)) shake(&e_, obj, obj->x);
}

// Reaches only the object's own tweens; unlike cancel it does not go down into a group.
void Animations::pause(const ObjectPtr& obj) {
    if (!obj) return;
    e_.transitions.pause(obj.get());
}

void Animations::cancel(const ObjectPtr& obj) {
    if (!obj) return;
    if (obj->isGroup()) {
        // A copy, so a callback that changes the group during the walk does not disturb it. Since
        // a group's own tweens go on, a panel that is a group keeps its pop and its blocker until
        // the pop ends.
        const auto kids = static_cast<engine::Group&>(*obj).children();
        for (const auto& k : kids) cancel(k);
        return;
    }
    e_.transitions.cancel(obj.get());
}

}  // namespace client
