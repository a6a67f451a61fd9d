// The level-up of the detail view: the press with its guards and the silver hint, the
// miracle banner and sounds, the bar run level by level and the level-up effect.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/servants/servantView.hpp"
#include "client/scene/home/servants/servantView_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using namespace servant_parts;

// The guards run in order, level cap first and then money, and each one ends the press before a
// request is sent. The level changes only through the reply: the request carries the servant's id,
// and afterLevelUp then works out the run from the old level and whatever level the model holds by
// that time.
void ServantView::levelUp() {
    playButton();
    ServantModel* s = detailServant();
    if (!s) return;
    const auto cap = s->getMaxLv();
    // An empty cap skips this guard, so only a known cap can stop the press here.
    if (cap && s->lv == *cap) {
        c_.gUI->showTextOption({.texts = {"已达等级上限！"}, .showType = 2});
        return;
    }
    if (c_.userModel->data.money == 0) {
        c_.gUI->toast("银两不足，无法升级");
        showWarmHint();
        return;
    }
    // Saved before the request because afterLevelUp reads s->lv as the level reached; without this
    // copy the starting point of the bar run would be lost.
    const int64_t oldLV = s->lv;
    model_->reqUpServantLV(s->servantID, scope.wrap([this, oldLV] { afterLevelUp(oldLV); }));
}

void ServantView::showWarmHint() {
    engine::Group* d = detail();
    if (!d) return;
    auto holder = ui::newGroup(d);
    holder->name = "gWarmHint";
    // The holder owns the mask, whose tap listener is this closure, so a strong pointer here would
    // form a cycle and keep the hint alive after its removal.
    std::weak_ptr<engine::Group> weak = holder;
    tapMask(c_.engine, holder.get(), 0.5, [weak] {
        if (auto h = weak.lock()) h->removeSelf();
    })->name = "maskWarmHint";
    auto panel = c_.gUI->smallDialogs.createWarmHint(ServantViewModel::getWarmHintText(), scope.wrap([this, weak] {
        if (auto h = weak.lock()) h->removeSelf();
        c_.gFunc->gotoScene("home.producingView");
    }));
    // Without a panel the dark mask stays alone until a tap on it removes the holder.
    if (!panel) return;
    holder->insert(panel);
    panel->x = ui::_MW;
    panel->y = 1100;
}

// The work sits in cont so that the guide can run it when its check is done; with no guide it runs
// at once. The bool it receives is not used. The servant is looked up again inside, as the
// selection may have changed or gone by then.
void ServantView::afterLevelUp(int64_t oldLV) {
    auto cont = scope.wrap([this, oldLV](bool) {
        ServantModel* s = detailServant();
        if (!s) return;
        if (model_->d().miracle > 0) {
            if (auto banner = c_.gUI->miracle(3)) {
                if (engine::Group* center = part("gCenter")) center->insert(banner);
            }
            int64_t multiple = 0;
            // The scan goes on after a match, so the last row with this id decides. With no such
            // row multiple stays 0 and no extra sound is scheduled.
            for (const nlohmann::json& r : loose::list(c_.serverData->table("miracle")))
                if (loose::integer(loose::get(r, "miracleID"), -1) == 3) multiple = loose::integer(loose::get(r, "multiple"));
            // These sounds come on top of the ones levelUpEffect plays. A multiple of 3 schedules
            // two, at one and at two times kMiracleSoundMs; 0 or 1 schedules none.
            for (int64_t k = 1; k <= multiple - 1; ++k) {
                c_.engine.timers.performWithDelay(view, kMiracleSoundMs * k,
                                                  [this](engine::TimerEvent&) { play("up_success"); });
            }
        }
        const int64_t n = s->lv;
        // The model is put back to the old level so that barStep can raise it one level at a time
        // and each refresh shows the level just filled. The last raising step brings it to n
        // again.
        s->lv = oldLV;
        barStep(oldLV, n);
    });
    if (c_.gGuide) c_.gGuide->checkRun({7}, cont);
    else cont(false);
}

// Each call animates one level and, when that ends, calls itself with o + 1. Going from 5 to 7
// gives the calls (5,7) and (6,7), which fill the bar to 100, and then (7,7), which runs it to the
// share of experience left over. Every call that gets past the guards puts up its own mask, and
// takes it down when its step ends.
void ServantView::barStep(int64_t o, int64_t n) {
    ServantModel* s = detailServant();
    engine::Group* d = detail();
    if (!s || !d) return;
    auto mask = ui::newMaskLayer(d);
    mask->name = "maskLevelUp";
    std::weak_ptr<engine::DisplayObject> weakMask = mask;
    ProgressProxy* b = bar();
    // The shared pointer keeps the bar's proxy alive for the callbacks of the animation. It may be
    // null: the levels then still advance, only no bar moves.
    ProgressProxyPtr proxy = b ? std::static_pointer_cast<ProgressProxy>(b->shared_from_this()) : nullptr;
    const double from = proxy ? proxy->value() : 0;
    auto onChange = [proxy](const ValueEvent& v) {
        if (proxy) proxy->setValue(v.value);
    };
    if (o < n) {
        // Raised before the animation starts, so the refresh in onComplete already shows the new
        // level.
        s->lv = o + 1;
        ChangeValueOptions co;
        co.fromValue = from;
        co.toValue = 100;
        co.time = kBarStepMs;
        co.onChange = onChange;
        co.onComplete = scope.wrap([this, o, n, weakMask, proxy](const ValueEvent&) {
            levelUpEffect();
            refreshMoney();
            refreshServantTopDetail();
            if (auto m = weakMask.lock()) m->removeSelf();
            // The next call takes its starting value from the bar, so the reset has to come before
            // it.
            if (proxy) proxy->setValue(0);
            barStep(o + 1, n);
        });
        c_.animations->changeValue(mask, co);
        return;
    }
    const nlohmann::json& next = s->getCurLvConfig(n + 1);
    const auto nextExp = loose::toNumber(loose::get(next, "exp"));
    // No number under exp in the row for level n + 1 means there is nothing to measure against, so
    // the run ends with a refresh and no bar movement.
    if (!nextExp) {
        refreshMoney();
        refreshServantTopDetail();
        mask->removeSelf();
        return;
    }
    ChangeValueOptions co;
    co.fromValue = from;
    // With 30 experience of 120 needed the bar stops at 25. A need of 0 or less shows a full bar
    // and avoids the division.
    co.toValue = *nextExp > 0 ? s->exp / *nextExp * 100 : 100;
    // The fuller the bar is at the start, the shorter the run: 200 ms from 0, 140 ms from 60.
    co.time = static_cast<int64_t>(200 - from);
    co.onChange = onChange;
    co.onComplete = scope.wrap([this, weakMask](const ValueEvent&) {
        refreshMoney();
        refreshServantTopDetail();
        if (auto m = weakMask.lock()) m->removeSelf();
    });
    c_.animations->changeValue(mask, co);
}

// Two chains run side by side under one group: the light fades in and then pulses, while the tip
// waits, rises to kEffectY and calls arrived, which ends both and adds the particles. The group's
// own removal time is the sum of these durations, so a new or longer step has to be added there
// too.
void ServantView::levelUpEffect() {
    engine::Group* center = part("gCenter");
    if (!center) return;
    play("up_success");
    auto fx = engine::newGroup(center);
    fx->name = "gLevelUpEffect";
    auto light = engine::newImage(fx.get(), "assets/image/light/light1.png");
    light->name = "imgLevelUpLight";
    light->x = kEffectX;
    light->y = kEffectY;
    light->alpha = 0;
    auto tip = engine::newImage(fx.get(), "assets/image/tip/tip29.png");
    tip->name = "imgLevelUpTip";
    tip->x = kEffectX;
    // The tip starts kTipRise below its resting place and arrived sends it the same distance
    // further up, so it covers twice kTipRise in all.
    tip->y = kEffectY + kTipRise;
    tip->alpha = 0.2;
    engine::Engine* eng = &c_.engine;
    Animations* anim = c_.animations.get();
    std::weak_ptr<engine::Image> weakLight = light;
    tween(*eng, light, {.time = kLightInMs, .to = {{"alpha", 0.8}}, .then = [anim, weakLight](engine::DisplayObject&) {
                            if (auto l = weakLight.lock()) anim->breathingAlpha(l);
                        }});
    std::weak_ptr<engine::Group> weakFx = fx;
    ParticleDesigner* particles = c_.particleDesigner.get();
    auto arrived = [eng, weakLight, weakFx, particles](engine::DisplayObject& t) {
        // Arrived: the light stops pulsing and goes; the notice rises on and fades.
        if (auto l = weakLight.lock()) {
            // The pulsing also drives alpha, so it has to be cancelled before the fade to 0
            // starts.
            eng->transitions.cancel(l.get());
            tween(*eng, l, {.time = kLightOutMs, .delay = kLightOutMs, .to = {{"alpha", 0}}});
        }
        tween(*eng, t.shared_from_this(), {.time = kTipRiseMs, .to = {{"y", t.y - kTipRise}, {"alpha", 0}}, .remove = true});
        auto g = weakFx.lock();
        if (!g || !particles) return;
        engine::ObjectPtr emitter = particles->newEmitter("assets/particle/1.json");
        if (!emitter) return;
        emitter->name = "emitterLevelUp";
        g->insert(emitter);
        emitter->x = kEffectX;
        emitter->y = kEffectY;
        removeAfter(*eng, emitter, kParticleMs);
    };
    tween(*eng, tip, {.time = kTipRiseMs, .delay = kTipDelayMs, .to = {{"y", kEffectY}, {"alpha", 1}}, .then = arrived});
    // The whole effect goes once its parts are done.
    removeAfter(*eng, fx, kLightInMs + kTipDelayMs + kTipRiseMs + kParticleMs + 2 * kLightOutMs);
}

}  // namespace client
