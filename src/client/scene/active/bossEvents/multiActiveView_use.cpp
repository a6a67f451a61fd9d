// The boss fight's use animations: the shared start (the slot rises, the boss jumps, the
// damage floats up and the HP bar moves), then the event's rain, pop or fly of the prop's
// effect image; the end, by itself or by a tap on the layer, opens the reward popup once.
#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kRise = 300, kJump = 50, kDamageY = 400, kEffectY = ui::_MH - 220;
constexpr int64_t kRiseMs = 200, kJumpMs = 100, kDamageMs = 1000;
constexpr int kDrops = 100;
constexpr int64_t kDropFadeStepMs = 20, kFallMs = 500, kDropFadeMs = 200, kDropFadeDelayMs = 300, kRainTailMs = 2000;
constexpr int64_t kPopHoldMs = 1000, kPopTailMs = 400;
constexpr int64_t kFlyDelayMs = 200, kFlyMs = 3000, kFlyFadeDelayMs = 1000, kFlyFadeMs = 500;

engine::TransitionParams tween(int64_t ms) {
    engine::TransitionParams t;
    t.time = ms;
    return t;
}

}  // namespace

// The state of one use, from the tap layer to the reward popup. The effects group owns it through
// its fields, and it refers back to the layer and the group only weakly, so no ownership cycle
// arises. `then` gets the run as an argument for the same reason: capturing it would make the run
// hold itself.
struct MultiActiveView::UseRun {
    int64_t propID = 0;
    // All in milliseconds; skipFrom counts from start, and so includes the rise of the slot.
    int64_t start = 0, skipFrom = 0, barMs = 0;
    bool ended = false;
    std::weak_ptr<engine::DisplayObject> layer;
    std::weak_ptr<engine::Group> effects;
    std::function<void(const std::shared_ptr<UseRun>&)> then;
};

// Starts a use: puts up the layer and the effects group, hides the use button and lets the slot
// rise, after which strike takes over. Returns null, with nothing started, when the fight page is
// gone.
std::shared_ptr<MultiActiveView::UseRun> MultiActiveView::beginUse(
    int64_t propID, int64_t skipFromMs, int64_t barMs, std::function<void(const std::shared_ptr<UseRun>&)> then) {
    auto p = fight_;
    auto root = p ? p->root.lock() : nullptr;
    if (!root || !common::isExist(root.get())) return nullptr;
    auto run = std::make_shared<UseRun>();
    run->propID = propID;
    run->start = c_.engine.now();
    run->skipFrom = skipFromMs;
    run->barMs = barMs;
    run->then = std::move(then);
    auto layer = draw::page(root.get(), 0.01, "useLayer");
    // Returning true consumes the touch, so the page below cannot be used during the animation.
    layer->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    std::weak_ptr<UseRun> weakRun = run;
    // A tap before skipFrom is swallowed without effect. With 500, a tap at 400 ms does nothing
    // and one at 600 ms ends the use.
    layer->addEventListener("tap", engine::TapListener(scope.wrap([this, weakRun](engine::TapEvent&) {
        auto r = weakRun.lock();
        if (r && c_.engine.now() - r->start >= r->skipFrom) endUse(r);
        return true;
    })));
    run->layer = layer;
    auto effects = ui::newGroup(root.get());
    effects->name = "gEffects";
    run->effects = effects;
    effects->fields["run"] = run;  // the run lives as long as its effects

    if (auto b = p->btnUse.lock()) b->isVisible = false;
    if (c_.gMusic) c_.gMusic->playEffect("drop");
    auto slot = p->slot.group.lock();
    // With no slot to raise, the strike comes at once, and `then` has already run when this
    // returns.
    if (!slot || !common::isExist(slot.get())) {
        strike(run);
        return run;
    }
    engine::TransitionParams up = tween(kRiseMs);
    up.set("y", p->slot.homeY - kRise);
    up.onComplete = scope.wrap([this, weakRun](engine::DisplayObject&) {
        if (auto r = weakRun.lock()) strike(r);
    });
    c_.engine.transitions.to(slot, std::move(up));
    return run;
}

// The moment of the hit, shared by all three animations. It may come from a finished tween, so it
// first checks that the use has not ended and that the page and the effects still exist.
void MultiActiveView::strike(const std::shared_ptr<UseRun>& run) {
    auto p = fight_;
    auto effects = run->effects.lock();
    if (run->ended || !p || !effects || !common::isExist(effects.get())) return;
    if (auto role = p->imgRole.lock(); role && common::isExist(role.get())) {
        // The height is read before the jump, so the way back ends where the boss stood.
        const double y = role->y;
        engine::TransitionParams jump = tween(kJumpMs);
        jump.set("y", y - kJump);
        // The callback takes the engine rather than the view, so the boss comes down again without
        // needing the view.
        engine::Engine* e = &c_.engine;
        jump.onComplete = [e, y](engine::DisplayObject& d) {
            engine::TransitionParams back = tween(kJumpMs);
            back.set("y", y);
            e->transitions.to(d.shared_from_this(), std::move(back));
        };
        c_.engine.transitions.to(role, std::move(jump));
    }
    if (auto slot = p->slot.group.lock()) slot->isVisible = false;
    const double hurt = model_->getPropHurt(p->activeID, run->propID);
    NumImgOptions n;
    n.num = "-" + numText(hurt);
    n.imgType = 12;
    n.parent = effects.get();
    n.y = kDamageY;
    if (auto damage = c_.gUI->createNumImg(n)) {
        damage->name = "gDamage";
        // The number image is placed by its left edge; half its width to the left of the middle
        // centres it.
        damage->x = ui::_MW - damage->width() / 2;
        engine::TransitionParams rise = tween(kDamageMs);
        // Floats from 400 up to 100 while it fades out.
        rise.set("y", kDamageY - kRise).set("alpha", 0);
        c_.engine.transitions.to(damage, std::move(rise));
    }
    const double P = percent();
    if (p->bar) {
        engine::TransitionParams bar = tween(run->barMs);
        bar.set("value", P);
        c_.engine.transitions.to(p->bar, std::move(bar));
    }
    // The text shows the new percentage at once, while the bar takes barMs to reach it.
    if (auto t = p->txtBloodValue.lock()) t->setText(numlib::pointTwo(P) + "%");
    auto* prop = c_.userModel ? c_.userModel->prop(run->propID) : nullptr;
    // The slot keeps the prop while the player has some left, and is told of no prop when the
    // count is 0.
    if (p->slot.refresh)
        p->slot.refresh(prop && prop->number > 0 ? std::optional<int64_t>(run->propID) : std::nullopt);
    // Last, so the event's own effect starts on top of a hit that is already under way.
    if (run->then) run->then(run);
}

// Ends a use once, whoever comes first: a tap, the timer or the last tween. The flag is set before
// anything else, so a tap at 600 ms leaves the later timer with nothing to do.
void MultiActiveView::endUse(const std::shared_ptr<UseRun>& run) {
    if (run->ended) return;
    run->ended = true;
    if (auto l = run->layer.lock()) l->removeSelf();
    auto effects = run->effects.lock();
    // The page may have closed meanwhile; the view's own id then serves for the damage.
    const int64_t activeID = fight_ ? fight_->activeID : activeID_;
    FightRewardOptions o;
    o.itotal = model_->getPropHurt(activeID, run->propID);
    o.listener = scope.wrap([this] { afterUse(); });
    showFightReward(o);
    if (effects) effects->removeSelf();  // last: it holds the run
}

// Rain of kDrops images. Each fades in, falls and fades out by chained tweens, and one timer over
// the whole rain ends the use.
void MultiActiveView::playRainUse(int64_t propID) {
    beginUse(propID, 500, 2200, [this](const std::shared_ptr<UseRun>& run) {
        auto effects = run->effects.lock();
        if (!effects) return;
        const std::string path = folder_ + std::to_string(run->propID) + "_effect.png";
        for (int i = 1; i <= kDrops; ++i) {
            // Without the random source every drop falls at x 1.
            const double x = c_.langRandom ? c_.langRandom->random(1, 700) : 1;
            auto drop = multiActive::artImage(c_, effects.get(), path, "imgDrop", x, 0);
            drop->alpha = 0;
            // The growing fade-in time staggers the drops without any timers: drop 1 starts to
            // fall after 20 ms, drop 50 after 1000 ms, drop 100 after 2000 ms.
            engine::TransitionParams show = tween(kDropFadeStepMs * i);
            show.set("alpha", 1);
            engine::Engine* e = &c_.engine;
            GMusic* music = c_.gMusic.get();
            show.onComplete = [e, music, i](engine::DisplayObject& d) {
                engine::TransitionParams fall = tween(kFallMs);
                fall.set("y", d.y + 1000);
                e->transitions.to(d.shared_from_this(), std::move(fall));
                engine::TransitionParams fade = tween(kDropFadeMs);
                // The fade waits 300 ms and lasts 200, so it ends together with the 500 ms fall.
                fade.delay = kDropFadeDelayMs;
                fade.set("alpha", 0);
                // Only drops 1, 6, 11 and so on up to 96 sound as they vanish, 20 sounds in place
                // of 100.
                if (i % 5 == 1)
                    fade.onComplete = [music](engine::DisplayObject&) {
                        if (music) music->playEffect("rain");
                    };
                e->transitions.to(d.shared_from_this(), std::move(fade));
            };
            c_.engine.transitions.to(drop, std::move(show));
        }
        std::weak_ptr<UseRun> weakRun = run;
        // 20 + 500 + 2000 = 2520 ms. The last drop shows after 2000 ms and has fallen by 2500, so
        // the end cuts none off.
        c_.engine.timers.performWithDelay(effects, kDropFadeStepMs + kFallMs + kRainTailMs,
                                          scope.wrap([this, weakRun](engine::TimerEvent&) {
                                              if (auto r = weakRun.lock()) endUse(r);
                                          }));
    });
}

// The common start of the pop and the fly: the prop's effect image, popped in on the middle line.
// Null when the effects are already gone, and the callers then stop.
engine::ObjectPtr MultiActiveView::popEffect(const std::shared_ptr<UseRun>& run) {
    auto effects = run->effects.lock();
    if (!effects) return nullptr;
    auto img = multiActive::artImage(c_, effects.get(), folder_ + std::to_string(run->propID) + "_effect.png",
                                     "imgEffect", ui::_MW, kEffectY);
    // The page's layer takes the touches meanwhile.
    if (c_.animations) c_.animations->popIn(img, {100, true});
    return img;
}

// The image stays for a second, pops out, and the use ends 400 ms later.
void MultiActiveView::playPopUse(int64_t propID) {
    beginUse(propID, 300, 1000, [this](const std::shared_ptr<UseRun>& run) {
        auto img = popEffect(run);
        if (!img) return;
        if (c_.gMusic) c_.gMusic->playEffect("findBeauty");
        auto effects = run->effects.lock();
        std::weak_ptr<engine::DisplayObject> weakImg = img;
        c_.engine.timers.performWithDelay(effects, kPopHoldMs, scope.wrap([this, weakImg](engine::TimerEvent&) {
                                              auto i = weakImg.lock();
                                              if (i && common::isExist(i.get()) && c_.animations)
                                                  c_.animations->popOut(i);
                                          }));
        std::weak_ptr<UseRun> weakRun = run;
        // Started together with the first timer and not from it, so the use ends at 1400 ms even
        // if nothing could be popped out.
        c_.engine.timers.performWithDelay(effects, kPopHoldMs + kPopTailMs,
                                          scope.wrap([this, weakRun](engine::TimerEvent&) {
                                              if (auto r = weakRun.lock()) endUse(r);
                                          }));
    });
}

// The image flies up and fades on the way, and the end of the fade ends the use.
void MultiActiveView::playFlyUse(int64_t propID) {
    beginUse(propID, 300, 1000, [this](const std::shared_ptr<UseRun>& run) {
        auto img = popEffect(run);
        if (!img) return;
        std::weak_ptr<engine::DisplayObject> weakImg = img;
        std::weak_ptr<UseRun> weakRun = run;
        c_.engine.timers.performWithDelay(
            run->effects.lock(), kFlyDelayMs, scope.wrap([this, weakImg, weakRun](engine::TimerEvent&) {
                auto i = weakImg.lock();
                if (!i || !common::isExist(i.get())) return;
                if (c_.gMusic) c_.gMusic->playEffect("flyup");
                engine::TransitionParams fly = tween(kFlyMs);
                // A full height above the top edge, so the image would leave the screen wholly.
                fly.set("y", -i->height());
                c_.engine.transitions.to(i, std::move(fly));
                engine::TransitionParams fade = tween(kFlyFadeMs);
                // The fade is over 1500 ms after take-off, while the flight is set for 3000. The
                // use therefore ends in mid-flight, when the image can no longer be seen.
                fade.delay = kFlyFadeDelayMs;
                fade.set("alpha", 0);
                fade.onComplete = scope.wrap([this, weakRun](engine::DisplayObject&) {
                    if (auto r = weakRun.lock()) endUse(r);
                });
                c_.engine.transitions.to(i, std::move(fade));
            }));
    });
}

}  // namespace client
