/*
 * Plays one hit of a fight and reports it in two phases, "hurt" and "ended". A group on the stage
 * holds a nearly transparent mask, and the fight animation's "hurt" phase triggers the hit step,
 * which adds the burst on the enemy, the sound and the rising damage number. "ended" comes from
 * the end of that number's rise, not from the figures' own animation. The closures hold weak
 * references, so display objects may go while the animation runs.
 */
#include "client/gamelib/gUI_fightAnimation.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/init.hpp"

namespace client {

ui::GroupPtr GUIFightAnimation::createFightAnimation(const FightAnimationOptions& o) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "fightAnimation";
    auto mask = ui::newMaskLayer(g.get(), 0.01);
    mask->name = "mask";
    std::weak_ptr<ui::Group> weak = g;
    std::weak_ptr<engine::DisplayObject> weakMask = mask;
    std::weak_ptr<engine::DisplayObject> enemy = o.enemyObj;
    auto listener = o.listener;
    const double hurt = o.hurtValue;
    auto hit = [this, weak, weakMask, enemy, listener, hurt] {
        auto self = weak.lock();
        // A group removed before the blow lands cancels the whole hit, so neither phase is
        // reported from here.
        if (!self || self->isDead()) return;
        if (listener) listener("hurt");
        auto target = enemy.lock();
        if (target && c_.gUI && c_.gUI->effects) {
            EffectSpriteOptions eo;
            eo.name = "bong1";
            if (auto fx = c_.gUI->effects->createEffectSprite(eo)) {
                // Moved beside the enemy, because the target's x, y and scale only mean the same
                // thing inside the target's own parent.
                if (target->parent()) target->parent()->insert(fx);
                fx->x = target->x;
                fx->y = target->y;
                fx->xScale = target->xScale;
                fx->yScale = target->yScale;
            }
        }
        if (c_.gMusic) c_.gMusic->playEffect("raidHit");
        if (target) ui::setColorT(target.get(), {1, 1, 1, 1});
        if (!c_.gUI) return;
        NumImgOptions n;
        // The sign is dropped first, so a hurtValue of 250 and one of -250 both show the same
        // figure with a single minus.
        n.num = "-" + numText(std::fabs(hurt));
        n.imgType = 12;
        n.parent = self.get();
        auto num = c_.gUI->createNumImg(n);
        if (!num) return;
        num->name = "numHurt";
        ui::setAnchor(num.get(), 0.5, 0);
        num->x = ui::_MW;
        num->y = kNumberY;
        engine::TransitionParams rise;
        rise.time = kRiseMs;
        rise.set("y", kNumberEndY);
        // The mask goes after the listener has run, so input is still blocked during the "ended"
        // callback.
        rise.onComplete = [listener, weakMask](engine::DisplayObject& d) {
            d.removeSelf();
            if (listener) listener("ended");
            if (auto m = weakMask.lock()) m->removeSelf();
        };
        c_.engine.transitions.to(num, rise);
    };
    if (c_.animations) {
        FightAminitionsOptions fo;
        fo.myObj = o.myObj;
        fo.enemyObj = o.enemyObj;
        fo.iViewID = o.iViewID;
        fo.isJump = o.isJump;
        fo.listener = [hit](const PhaseEvent& e) {
            if (e.phase == "hurt") hit();
        };
        c_.animations->fightAminitions(fo);
    } else {
        // Without animations the hit runs inside this call, so the listener hears "hurt" before
        // the caller has the returned group.
        hit();
    }
    return g;
}

void GUIFightAnimation::playAttack(FightAnimationOptions o, std::function<void()> onHurt, std::function<void()> onEnded) {
    if (o.myObj && o.enemyObj) {
        // Shared because copies of the listener are made along the way; one flag keeps onEnded to
        // a single run across them.
        auto ended = std::make_shared<bool>(false);
        o.listener = [onHurt, onEnded, ended](const std::string& phase) {
            if (phase == "hurt" && onHurt) onHurt();
            if (phase == "ended" && !*ended) {
                *ended = true;
                if (onEnded) onEnded();
            }
        };
        // A group means the listener will deliver the phases; a null result falls through to the
        // direct calls below.
        if (createFightAnimation(o)) return;
    }
    if (onHurt) onHurt();
    if (onEnded) onEnded();
}

}  // namespace client
