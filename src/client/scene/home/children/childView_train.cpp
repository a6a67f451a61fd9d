// The child screen's training: single and one-key training with their banners, gains and
// tips, restoring vitality, and the examination with its coming-of-age popup.
#include <array>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/children/childView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

constexpr int64_t kMiracleKind = 4;
constexpr const char* kGlow = "assets/image/other/light.png";
constexpr const char* kBanner = "assets/image/tip/tip29.png";

// selectIndex counts from 1, so 0 and a position beyond the list both give null. The callers test
// for that before touching the child.
ChildModel* selected(ChildViewModel& m, const std::vector<ChildModel*>& minors) {
    const size_t sel = m.d.selectIndex;
    return sel >= 1 && sel <= minors.size() ? minors[sel - 1] : nullptr;
}

}  // namespace

void ChildView::mainAction() {
    ChildModel* c = selected(*model_, minors_);
    if (!c) return;
    // The action is chosen by the very text shown on the button, so what the player reads is what
    // happens. A label changed in mainLabel must be changed here too, because each text not
    // matched below ends in examine().
    const std::string label = mainLabel(*c);
    if (label == "培养") {
        train();
    } else if (label == "赐名") {
        // The other three actions play the button sound themselves; openNaming is given it here.
        playButton();
        openNaming(*c, 1);
    } else if (label == "恢复") {
        restore();
    } else {
        examine();
    }
}

void ChildView::train() {
    playButton();
    ChildModel* c = selected(*model_, minors_);
    if (!c) return;
    // Taken now because the reply writes into this same ChildModel, after which the old level and
    // count are gone.
    const int64_t lvBefore = c->lv, timesBefore = c->trainTimes;
    const double need = c->getNeedExp(c->lv + 1).value_or(0);
    // A copy of the four figures in shown_, so that later changes to the member don't alter the
    // starting point. The shared_ptr keeps the array alive until the reply's callback has handed
    // it on.
    auto before = std::make_shared<std::array<double, 4>>(std::array<double, 4>{shown_[0], shown_[1], shown_[2], shown_[3]});
    model_->reqCultivate(scope.wrap([this, lvBefore, timesBefore, before, need] {
                             if (model_->d.miracle > 0) c_.gUI->miracle(kMiracleKind);
                             afterTraining(lvBefore, timesBefore, before->data(), need);
                         }),
                         c->childID);
}

// Plays the outcome for the selected child after the model has taken in the reply; single and
// one-key training both end here. Each path leads to refresh(), at once on the early returns and
// otherwise when the bar has finished moving.
void ChildView::afterTraining(int64_t lvBefore, int64_t timesBefore, const double shownBefore[4], double needBefore) {
    if (model_->d.selectIndex > minors_.size()) {
        refresh();
        return;
    }
    minors_ = model_->getMinorList();
    ChildModel* c = selected(*model_, minors_);
    if (!c) {
        refresh();
        return;
    }
    const bool rose = c->lv > lvBefore;
    // One-key training may run while the selected child had no vitality, hence the test of the old
    // count. It also covers the call with no child selected, where both old values are 0 and any
    // level would look like a rise.
    if (rose && timesBefore > 0) {
        if (c_.gMusic) c_.gMusic->playEffect("get");
        levelBanner();
        attrGains(*c, shownBefore);
    }
    // A child at the cap gets the banner and gains if it has just risen, but no bar movement.
    if (ChildViewModel::atCap(*c)) {
        refresh();
        return;
    }
    auto blocker = ui::newMaskLayer(view.get());
    blocker->name = "trainBlocker";
    std::weak_ptr<ui::MaskLayer> weak = blocker;
    // After a rise the bar runs to its end, since needBefore belongs to the level left behind and
    // the new exp can't be measured against it. Otherwise exp 30 of 120 gives 25. A need of 0
    // gives 0 and avoids dividing by it.
    const double target = rose ? 100 : (needBefore > 0 ? c->exp / needBefore * 100 : 0);
    ChangeValueOptions o;
    // The callback holds its own reference to the proxy, so the movement goes on with the same bar
    // even if barProxy_ is replaced meanwhile. It starts from the value the bar has now.
    ProgressProxyPtr proxy = barProxy_;
    o.fromValue = proxy ? proxy->value() : 0;
    o.toValue = target;
    o.time = kBarMs;
    o.onChange = [proxy](const ValueEvent& v) {
        if (proxy) proxy->setValue(v.value);
    };
    // The layer goes first, then the screen is rebuilt. It is held weakly, so the animation's
    // callback doesn't keep it alive.
    o.onComplete = scope.wrap([this, weak](const ValueEvent&) {
        if (auto b = weak.lock()) b->removeSelf();
        refresh();
    });
    c_.animations->changeValue(blocker, o);
}

// Runs as a chain in which each step starts the next: the banner waits 100 ms, rises for 500,
// drifts off for 500, and the group is removed another 500 later, about 1600 ms in all. The
// callbacks hold the group and glow weakly, so an earlier removal simply breaks the chain.
void ChildView::levelBanner() {
    if (c_.gMusic) c_.gMusic->playEffect("up_success");
    auto g = ui::newGroup(view.get());
    g->name = "gLevelUp";
    g->x = ui::_MW;
    g->y = 400;
    auto glow = engine::newImage(g.get(), kGlow);
    glow->alpha = 0;
    auto banner = engine::newImage(g.get(), kBanner);
    banner->name = "imgLevelUp";
    banner->alpha = 0.2;
    banner->y = 120;
    engine::TransitionParams in;
    in.time = 500;
    in.set("alpha", 0.8);
    std::weak_ptr<engine::Image> weakGlow = glow;
    in.onComplete = [this, weakGlow](engine::DisplayObject&) {
        if (auto gl = weakGlow.lock()) c_.animations->breathingAlpha(gl);
    };
    c_.engine.transitions.to(glow, in);
    engine::TransitionParams rise;
    rise.time = 500;
    rise.delay = 100;
    rise.set("y", 0).set("alpha", 1);
    std::weak_ptr<engine::Group> weak = g;
    rise.onComplete = [this, weak](engine::DisplayObject& b) {
        engine::TransitionParams away;
        away.time = 500;
        // The rise ended at y 0, so the banner leaves towards -120 while it fades out.
        away.set("y", b.y - 120).set("alpha", 0);
        away.onComplete = [this, weak](engine::DisplayObject&) {
            auto self = weak.lock();
            // The lock alone is not enough: a group already removed may still be held by someone,
            // and nothing should be inserted into it then.
            if (!self || self->isDead()) return;
            if (c_.particleDesigner)
                if (auto sparkle = c_.particleDesigner->newEmitter("assets/particle/1.json")) {
                    self->insert(sparkle);
                    sparkle->x = 150;
                }
            c_.engine.timers.performWithDelay(self, 500, [weak](engine::TimerEvent&) {
                if (auto s = weak.lock()) s->removeSelf();
            });
        };
        c_.engine.transitions.to(b.shared_from_this(), away);
    };
    c_.engine.transitions.to(banner, rise);
}

// Shows the four gains one after another at the same spot. The timers fire at 300, 600, 900 and
// 1200 ms and each rise lasts 1500, so neighbours overlap in time but not in height.
void ChildView::attrGains(const ChildModel& c, const double shownBefore[4]) {
    const double now[4] = {c.force, c.brains, c.political, c.charm};
    for (int n = 1; n <= 4; ++n) {
        auto g = ui::newGroup(view.get());
        g->name = "gAttrGain" + std::to_string(n);
        g->x = ui::_MW;
        g->y = 600;
        // Hidden until its own timer fires, or all four would lie on top of each other at the
        // start.
        g->isVisible = false;
        engine::newImage(g.get(), "assets/image/tip/attr/" + std::to_string(n) + ".png")->x = -60;
        NumImgOptions o;
        // The gain is measured against the figures passed in, not against the model, which already
        // holds the new ones: 130 now and 118 before give "+12".
        o.num = "+" + numText(now[n - 1] - shownBefore[n - 1]);
        o.imgType = 5;
        o.parent = g.get();
        o.x = 30;
        if (auto num = c_.gUI->createNumImg(o)) num->name = "numGain";
        std::weak_ptr<engine::Group> weak = g;
        c_.engine.timers.performWithDelay(g, kGainGapMs * n, [this, weak](engine::TimerEvent&) {
            auto self = weak.lock();
            if (!self) return;
            self->isVisible = true;
            UpToDisapperaOptions u;
            u.time = kGainRiseMs;
            u.onComplete = [weak] {
                if (auto s = weak.lock()) s->removeSelf();
            };
            c_.animations->upToDisappera(self, u);
        });
    }
}

void ChildView::restore() {
    playButton();
    ChildModel* c = selected(*model_, minors_);
    if (!c) return;
    const PropModel* prop = c_.userModel->prop(ChildViewModel::kVitalityProp);
    ItemFrameOptions o;
    o.prop = prop;
    // With no prop entry there is nothing to point to, so the dialog is given the item by its id
    // with an amount of 0.
    if (!prop) o.format = nlohmann::json::array({2, ChildViewModel::kVitalityProp, 0, 0});
    o.num = 1;
    o.text1 = "是否使用";
    o.text2 = "恢复活力？";
    // The id is kept rather than the pointer or position, so confirming acts on the child the
    // dialog was opened for, even if the selection has changed.
    const int64_t id = c->childID;
    o.okListener = scope.wrap([this, id] {
        // The prop is looked up again because the stock may have changed while the dialog was
        // open. This is the only stock check on the way, as reqRecoverVitality makes none.
        const PropModel* p = c_.userModel->prop(ChildViewModel::kVitalityProp);
        if (!p || p->number <= 0) {
            c_.gUI->toast("道具不足！");
            return;
        }
        model_->reqRecoverVitality(scope.wrap([this] {
                                       c_.gUI->toast("恢复成功！");
                                       refresh();
                                   }),
                                   id);
    });
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

void ChildView::oneKeyTrain() {
    playButton();
    if (minors_.empty()) {
        c_.gUI->toast("无可培养子嗣");
        return;
    }
    ChildModel* c = selected(*model_, minors_);
    // Without a selected child the zeros keep afterTraining from showing a banner and gains.
    const int64_t lvBefore = c ? c->lv : 0, timesBefore = c ? c->trainTimes : 0;
    const double need = c ? c->getNeedExp(c->lv + 1).value_or(0) : 0;
    auto before = std::make_shared<std::array<double, 4>>(std::array<double, 4>{shown_[0], shown_[1], shown_[2], shown_[3]});
    model_->reqOneKey(scope.wrap([this, lvBefore, timesBefore, need, before](const ChildViewModel::OneKeyResult& result) {
        if (model_->d.miracle > 0) c_.gUI->miracle(kMiracleKind);
        // Comes before the tips because it renews minors_, by which they are placed, and because a
        // group added to the view later lies above what it adds.
        afterTraining(lvBefore, timesBefore, before->data(), need);
        // Tips at the seats, above the rebuilt list.
        auto tips = ui::newGroup(view.get());
        tips->name = "gSeatTips";
        for (size_t n = 1; n <= minors_.size(); ++n) {
            const ChildModel* m = minors_[n - 1];
            auto it = result.find(m->childID);
            if (it == result.end()) continue;
            const ChildViewModel::OneKeyEntry& e = it->second;
            // Judged by the state before the training: count and level in the model are already
            // the new ones, so a child that spent its last vitality or has just reached the cap
            // would lose its tip.
            if (e.trainTimes <= 0 || e.lv >= m->getMaxLV() || e.nickName.empty()) continue;
            if (c_.gMusic) c_.gMusic->playEffect("up_success");
            auto tip = engine::newImage(tips.get(), e.addLv > 0 ? "assets/image/tip/tip133.png" : "assets/image/tip/tip134.png");
            tip->name = e.addLv > 0 ? "tipLevelUp" : "tipNoLevel";
            tip->x = ui::_MW;
            // Aims at the middle of the seat's row: with a gap of 70, seat 1 gives 805 and seat 2
            // gives 875.
            tip->y = 770 + (static_cast<double>(n) - 0.5) * kSeatGap;
            engine::TransitionParams p;
            p.time = kTipMs;
            p.set("y", tip->y - 50).set("alpha", 0);
            std::weak_ptr<engine::Image> weak = tip;
            p.onComplete = [weak](engine::DisplayObject&) {
                if (auto t = weak.lock()) t->removeSelf();
            };
            c_.engine.transitions.to(tip, p);
        }
        // afterTraining may put its refresh off until the bar has run, so this one brings the
        // other seats up to date at once.
        refresh();
    }));
}

void ChildView::oneKeyRestore() {
    playButton();
    // The number is fixed when the dialog opens, and the same one is shown and later checked. Here
    // the stock check is left to reqOneRestore, unlike in restore().
    const size_t n = model_->getRestoreNeedValue();
    const PropModel* prop = c_.userModel->prop(ChildViewModel::kVitalityProp);
    ItemFrameOptions o;
    o.prop = prop;
    if (!prop) o.format = nlohmann::json::array({2, ChildViewModel::kVitalityProp, 0, 0});
    o.num = static_cast<double>(n);
    o.text1 = "是否消耗";
    o.text2 = "一键恢复活力";
    o.okListener = scope.wrap([this, n] {
        model_->reqOneRestore(ChildViewModel::kVitalityProp, n, scope.wrap([this] {
                                  c_.gUI->toast("恢复成功！");
                                  refresh();
                              }));
    });
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

void ChildView::examine() {
    playButton();
    ChildModel* c = selected(*model_, minors_);
    if (!c) return;
    const int64_t id = c->childID;
    model_->reqAdult(scope.wrap([this, id] {
                         // The examined child is an adult by now and drops out of this list, which
                         // is why it is fetched from the user model by id below.
                         minors_ = model_->getMinorList();
                         ChildModel* child = c_.userModel->child(id);
                         if (!child) return;
                         showAdult(*child, [this] {
                             // The old position no longer means the same child: with A, B and C
                             // and B examined, position 2 is now C. The selection therefore
                             // returns to the first seat.
                             model_->d.selectIndex = 1;
                             refresh();
                         });
                     }),
                     id);
}

// Expects identityID to be set already, as reqAdult does before its callback. The popup fades in,
// then waits for a tap, which removes it and runs done.
void ChildView::showAdult(ChildModel& c, std::function<void()> done) {
    if (c_.gMusic) c_.gMusic->playEffect("get1");
    auto g = ui::newGroup(view.get());
    g->name = "gAdult";
    adult_ = g;
    auto mask = draw::page(g.get(), 0.8, "maskAdult");
    // Returning true marks the touch as handled, so the screen beneath doesn't react while the
    // popup is up.
    mask->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    auto box = ui::newGroup(g.get());
    box->name = "gAdultBox";
    box->x = ui::_MW;
    box->y = ui::_MH;
    // Everything but the mask hangs in this box, so a single transition of its alpha fades the
    // whole content in.
    box->alpha = 0;
    if (c_.particleDesigner)
        if (auto sparkle = c_.particleDesigner->newEmitter("assets/particle/9.json")) box->insert(sparkle);
    engine::newImage(box.get(), kGlow);
    if (auto body = c.createChildBody()) {
        box->insert(body);
        body->name = "imgAdultBody";
        body->y = -200;
    }
    guiparts::nine(box.get(), "assets/image/image9/image159.png", 600, 360, 30, 0, 300, guiparts::sizes(c_));
    auto badge = engine::newImage(box.get(), "assets/image/wives/child/id/" + std::to_string(c.identityID) + ".png");
    badge->name = "imgIdentity";
    badge->x = -220;
    badge->y = 160;
    engine::newImage(box.get(), "assets/image/title/title_adult.png")->y = 130;
    auto name = guiparts::text(box.get(), c.nickName, 30, "yellow");
    name->name = "txtAdultName";
    name->y = 180;
    const WifeModel* mother = c.getMommy();
    const std::string lines[6] = {"母   亲：" + (mother ? mother->name : std::string()),
                                  "总属性：" + numText(c.getTotalAttr()),
                                  "武   力：" + numText(c.force),
                                  "智   力：" + numText(c.brains),
                                  "政   治：" + numText(c.political),
                                  "魅   力：" + numText(c.charm)};
    for (int i = 0; i < 6; ++i) {
        auto t = guiparts::text(box.get(), lines[i], 24, "lightWhite");
        t->name = "txtAdultLine" + std::to_string(i + 1);
        t->anchorX = 0;
        t->x = -120;
        // The six lines stand 36 apart, from y 220 down to 400, and share a left edge through
        // anchorX 0.
        t->y = 220 + i * 36;
    }
    engine::TransitionParams p;
    p.time = kAdultFadeMs;
    p.set("alpha", 1);
    std::weak_ptr<engine::Group> weak = g;
    std::weak_ptr<engine::Rect> weakMask = mask;
    // The function passes through several nested callbacks; sharing one object lets each carry it
    // without copying what done has captured.
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    p.onComplete = scope.wrap([this, weak, weakMask, finish](engine::DisplayObject&) {
        auto self = weak.lock();
        if (!self) return;
        // The tap listener is added only now, 100 ms after the fade of 1500, so a hasty tap can't
        // close the popup before it has been seen. The timer hangs on the group, and the mask is
        // locked again in case the popup has gone meanwhile.
        c_.engine.timers.performWithDelay(self, 100, [this, weak, weakMask, finish](engine::TimerEvent&) {
            auto m = weakMask.lock();
            if (!m) return;
            auto tapped = scope.wrap([this, weak, finish] {
                playButton();
                // The popup is taken away before done runs, so the refresh in done works on a view
                // without it.
                if (auto s = weak.lock()) s->removeSelf();
                if (*finish) (*finish)();
            });
m->addEventListener("tap", engine::TapListener([tapped](engine::TapEvent&) {
    tapped();
    return true;
}));
        });
    });
    c_.engine.transitions.to(box, p);
}

}  // namespace client
