// The duel replay: the fight the server drew, played blow by blow from its seed, or
// skipped; its end opens the fight summary.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/progress.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/fightRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

constexpr const char* kIdeographicSpaces = "\u3000\u3000";
constexpr double kBarW = 740;
// An ordinary blow takes about 2800 ms: the attacker grows (200), the bubble stays (1000), the
// defender shrinks and recovers (200 + 200), the hurt text stays (1000) and the attacker returns
// (200). A critical blow adds the 800 ms wait before the hit.
constexpr int64_t kGrowMs = 200, kBubbleMs = 1000, kSlideMs = 1000, kHitAfterMs = 800, kEffectMs = 700;
constexpr int64_t kShrinkMs = 200, kBarMs = 500, kHurtMs = 1000, kDeathMs = 500;

// Gives a percentage for the bars: 50 of 200 is 25. A maximum of zero or less gives 0 instead of a
// division by zero.
double ratio(double cur, double max) { return max > 0 ? cur / max * 100 : 0; }

// Returns a reference into the model, so a write through it changes the fight data itself. Any
// value other than 1 selects the second role.
YamenViewModel::Fighter& fighterOf(YamenViewModel& m, int who) {
    return who == 1 ? m.d.fightInfo.fightData.roleOne : m.d.fightInfo.fightData.roleTwo;
}

}  // namespace

// The ended flag is needed beside the group, because the group stays on screen behind the summary
// after the replay is over.
bool YamenView::replayLive() const { return !replay_.ended && replay() != nullptr; }

// Each animated step of the replay goes through here. The tag lets skipReplay cancel them
// together, and the follow-up runs only if the replay is still live when the step completes. With
// a null object or a finished replay the follow-up is never called, which ends the chain.
void YamenView::replayTo(const engine::ObjectPtr& obj, engine::TransitionParams p, std::function<void()> then) {
    if (!obj || !replayLive()) return;
    p.tag = kReplayTag;
    if (then)
        p.onComplete = [this, then](engine::DisplayObject&) {
            if (replayLive()) then();
        };
    c_.engine.transitions.to(obj, std::move(p));
}

// Waits by moving the group's alpha to the value it already has, which changes nothing on screen.
// Being a tagged transition and not a timer, the wait is cancelled by a skip along with the other
// steps.
void YamenView::replayWait(int64_t ms, std::function<void()> then) {
    auto* g = replay();
    if (!g) return;
    auto clock = g->shared_from_this();
    engine::TransitionParams p;
    p.time = ms;
    p.set("alpha", g->alpha);
    replayTo(clock, std::move(p), std::move(then));
}

// Makes an object pop up: from 0.01 to 1.1 in 100 ms, then back to 1 in 70 ms. The small scale is
// set before the object becomes visible, so it does not flash at full size. It always ends at
// scale 1, whatever scale it had before.
void YamenView::replayPop(const engine::ObjectPtr& obj) {
    if (!obj) return;
    obj->xScale = obj->yScale = 0.01;
    obj->isVisible = true;
    const double sx = 1, sy = 1;
    engine::TransitionParams up;
    up.time = 100;
    up.set("xScale", 1.1 * sx).set("yScale", 1.1 * sy);
    std::weak_ptr<engine::DisplayObject> weak = obj;
    replayTo(obj, std::move(up), [this, weak, sx, sy] {
        auto o = weak.lock();
        if (!o) return;
        engine::TransitionParams down;
        down.time = 70;
        down.set("xScale", sx).set("yScale", sy);
        replayTo(o, std::move(down));
    });
}

// Works out the whole duel first and then only plays it back: playDuel turns the seed and both
// fighters into a list of blows, and blow, hit and afterBlow walk through that list by index.
// isOver is kept for endReplay, which picks the next view by it.
engine::Group* YamenView::fightAnimations(bool isOver) {
    if (!view) return nullptr;
    auto& m = *model_;
    const auto& f = m.d.fightInfo;
    auto duelOf = [](const YamenViewModel::Fighter& r) {
        DuelFighter d;
        d.lv = static_cast<double>(r.lv);
        d.totalBookAttr = r._totalBookAttr;
        d.critRatio = r._critRatio;
        d.critAdd = r._critAdd;
        d.curHP = r.curHP;
        return d;
    };
    replay_ = Replay{};
    replay_.isOver = isOver;
    FightRandom local;
    // Uses the context's generator when there is one, otherwise a local one that lives only for
    // this call. That is enough, since no random number for the blows is needed after playDuel
    // returns.
    FightRandom& rng = c_.fightRandom ? *c_.fightRandom : local;
    replay_.duel = playDuel(rng, f.fighgEffectInfo.seed, duelOf(f.fightData.roleOne), duelOf(f.fightData.roleTwo),
                            f.myInfo.fightAdd, f.myInfo.skillAdd);

    auto g = ui::newGroup(view.get());
    g->name = "yamenReplay";
    replayGroup_ = g;
    ui::newMaskLayer(g.get())->name = "replayBlocker";
    auto bg = engine::newImage(g.get(), "assets/image/bg/yamen/yamen_bg6.jpg");
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    bg->setWidth(750);
    bg->setHeight(1334);
    // This dark layer is created before the fighters and the banners, so on a critical blow it
    // darkens the background and leaves them bright.
    auto maskTwo = engine::newRect(g.get(), ui::_MW, ui::_MH, ui::_W, ui::_H);
    maskTwo->name = "maskTwo";
    maskTwo->setFillColor(0, 0, 0);
    maskTwo->alpha = 0.9;
    maskTwo->isVisible = false;
    replay_.maskTwo = maskTwo;
    // A banner waits hidden with its left edge at the right border of the screen. The slide in
    // blow starts from there and puts it back afterwards. The views are indexed by fighter number,
    // 1 or 2.
    for (int who : {2, 1}) {
        auto crit = engine::newImage(g.get(), "assets/image/bg/yamen/yamen_bg13.png");
        crit->name = who == 1 ? "imgCrit1" : "imgCrit";
        crit->anchorX = 0;
        crit->x = ui::_W;
        crit->y = who == 1 ? ui::_MH + 340 : ui::_MH - 335;
        crit->xScale = 6;
        crit->yScale = 1.6;
        crit->isVisible = false;
        replay_.views[who].crit = crit;
    }
    drawFighter(*g, 2);
    auto mid = engine::newImage(g.get(), "assets/image/bg/yamen/yamen_bg12.png");
    mid->x = ui::_MW;
    mid->y = ui::_MH + 160;
    mid->xScale = mid->yScale = 0.87;
    drawFighter(*g, 1);

    ui::ButtonOptions o;
    o.defaultImage = "assets/image/button/btn33.png";
    o.overImage = "assets/image/button/btn33_over.png";
    o.parent = g.get();
    o.x = ui::_W - 90;
    o.y = ui::_H - 120;
    o.onPress = scope.wrap([this](engine::TouchEvent&) { skipReplay(); });
    if (auto skip = ui::newButton(o)) skip->name = "btnSkip";

    // A duel without blows has nothing that could lead to its end, so the summary is opened
    // directly.
    if (replay_.duel.blows.empty())
        endReplay();
    else
        blow(0);
    return g.get();
}

// Draws fighter 2 at the top and fighter 1, larger, at the bottom, and fills the view's handles
// that the later steps use. shownHP starts at the current HP and from then on records what the HP
// text shows.
void YamenView::drawFighter(engine::Group& g, int who) {
    FighterView& v = replay_.views[who];
    const auto& r = fighterOf(*model_, who);
    const bool top = who == 2;
    v.top = top;
    v.shownHP = r.curHP;
    auto group = ui::newGroup(&g);
    group->name = who == 1 ? "gFighterOne" : "gFighterTwo";
    v.group = group;
    ServantModel maker(&c_.userModel->env);
    auto body = maker.createFullBody(r.servantID);
    group->insert(body);
    body->name = "imgFigure";
    // The resting scale. The grow and shrink steps are computed from it and return to it, so
    // repeated blows do not let the size drift.
    v.scale = top ? 0.85 : 1.45;
    body->xScale = body->yScale = v.scale;
    body->x = top ? ui::_MW + 120 : 220;
    body->y = top ? 360 : 980;
    v.figure = body;

    const double barY = top ? 20 : ui::_H - 20;
    auto barBg = engine::newImage(group.get(), "assets/image/progress/progress9_bg.png");
    barBg->x = ui::_MW;
    barBg->y = barY;
    // The plain coloured bar is created before the front bar and so lies under it. On a hit the
    // front bar jumps to the new value while this one slides after it, which leaves the lost part
    // visible for a moment.
    auto trailRect = engine::newRect(nullptr, 0, 0, kBarW, 20);
    trailRect->setFillColor(0xc6 / 255.0, 0xb2 / 255.0, 0x09 / 255.0);
    auto bar = [&](ui::ImageSource path, const char* name) {
        ui::ProgressOptions o;
        o.path = std::move(path);
        o.parent = group.get();
        o.width = kBarW;
        o.value = ratio(r.curHP, r.maxHP);
        auto b = ui::newProgress(o);
        if (b) {
            b->name = name;
            b->x = ui::_MW;
            b->y = barY;
        }
        return b;
    };
    v.trail = bar(trailRect, "barTrail");
    v.front = bar("assets/image/progress/progress9.png", "barFront");
    auto blood = outlined(group.get(), numText(r.curHP) + "/" + numText(r.maxHP), 22, "white", "black");
    blood->name = "txtBlood";
    blood->x = ui::_MW;
    blood->y = barY;
    v.blood = blood;

    auto panel = ui::newGroup(group.get());
    panel->name = "gPanel";
    panel->x = top ? 170 : ui::_W - 190;
    panel->y = top ? 130 : ui::_H - 190;
    v.panel = panel;
    refreshPanel(who);
}

// Clears the panel and builds it again from the fighter's present data. It runs once when the
// fighter is drawn and again each time that fighter attacks.
void YamenView::refreshPanel(int who) {
    FighterView& v = replay_.views[who];
    auto panel = v.panel.lock();
    if (!panel || !common::isExist(panel.get())) return;
    clear(panel.get());
    const auto& r = fighterOf(*model_, who);
    auto bg = engine::newImage(panel.get(), "assets/image/bg/yamen/yamen_bg9.png");
    if (v.top) bg->xScale = -1;
    const std::string name = r.servant ? r.servant->getName() : std::string();
    label(panel.get(), name + "（等级：" + std::to_string(r.lv) + "）", 26, "yellow", -140, -20, 0)->name = "txtName";
    // The value starts where the label ends: with a label 120 wide it is placed at -140 + 120 =
    // -20.
    auto t = label(panel.get(), "综合资质：", 24, "color3", -140, 20, 0);
    label(panel.get(), numText(r._totalBookAttr), 24, "green", -140 + t->width(), 20, 0)->name = "txtTotal";
}

// Plays one blow up to the moment of impact: the attacker grows and speaks, a critical blow shows
// its banner, then hit takes over. The callbacks fetch the blow again by index instead of keeping
// references to it.
void YamenView::blow(size_t i) {
    if (!replayLive() || i >= replay_.duel.blows.size()) return;
    const DuelBlow& b = replay_.duel.blows[i];
    // Fighters are numbered 1 and 2, so 3 - a gives the other one: 3 - 1 = 2 and 3 - 2 = 1.
    const int a = b.attacker, d = 3 - a;
    FighterView& A = replay_.views[a];
    FighterView& D = replay_.views[d];
    auto figA = A.figure.lock();
    auto group = A.group.lock();
    if (!figA || !group || !common::isExist(group.get())) return;
    // The defender is greyed while the attacker speaks and gets its normal colour back just before
    // the hit.
    if (auto figD = D.figure.lock()) figD->setFillColor(0.5, 0.5, 0.5);
    refreshPanel(a);

    auto bubble = ui::newGroup(group.get());
    bubble->name = "gBubble";
    bubble->isVisible = false;
    bubble->x = figA->x + (A.top ? -230 : 230);
    bubble->y = figA->y - 200;
    auto chat = fighterOf(*model_, a).servant;
    const std::string line = kIdeographicSpaces + (chat ? chat->getRandomChat() : std::string());
    auto img = engine::newImage(bubble.get(), b.critical ? "assets/image/chat/chat3.png" : "assets/image/chat/chat4.png");
    img->xScale = (A.top ? -0.8 : 0.8);
    img->yScale = 0.7;
    if (b.critical) {
        outlined(bubble.get(), line, 28, "713500", "ffeeb1", 350)->name = "txtChat";
        playEffect("raidHit2");
    } else {
        guiparts::text(bubble.get(), line, 26, "lightWhite", 380)->name = "txtChat";
    }
    std::weak_ptr<engine::DisplayObject> weakBubble = bubble;
    engine::TransitionParams grow;
    grow.time = kGrowMs;
    grow.set("xScale", A.scale + 0.3).set("yScale", A.scale + 0.3);
    replayTo(figA, std::move(grow), [this, i, weakBubble] {
        replayPop(weakBubble.lock());
        replayWait(kBubbleMs, [this, i, weakBubble] {
            const DuelBlow& b = replay_.duel.blows[i];
            const int a = b.attacker, d = 3 - a;
            if (b.critical) {
                // The delayed sound is a plain timer without the replay tag, so a skip does not
                // stop it. It therefore captures only the context and touches nothing of the view.
                Context* cp = &c_;
                c_.engine.timers.performWithDelay(1000, [cp](engine::TimerEvent&) {
                    if (cp->gMusic) cp->gMusic->playEffect("raidHit");
                });
            } else {
                playEffect("raidHit");
            }
            if (!common::isExist(replay_.views[a].group.lock().get())) return;
            if (auto figD = replay_.views[d].figure.lock()) figD->setFillColor(1, 1, 1);
            if (auto bb = weakBubble.lock()) bb->removeSelf();
            // Passed to hit as its last step: the attacker returns to its resting scale, and only
            // then is the dark layer hidden and afterBlow called. The next blow thus starts with
            // the attacker at its normal size.
            auto back = [this, i] {
                const DuelBlow& b = replay_.duel.blows[i];
                FighterView& A = replay_.views[b.attacker];
                auto fig = A.figure.lock();
                if (!fig) return;
                engine::TransitionParams p;
                p.time = kGrowMs;
                p.set("xScale", A.scale).set("yScale", A.scale);
                replayTo(fig, std::move(p), [this, i] {
                    if (replay_.duel.blows[i].critical)
                        if (auto mt = replay_.maskTwo.lock()) mt->isVisible = false;
                    afterBlow(i);
                });
            };
            if (!b.critical) {
                hit(i, back);
                return;
            }
            auto banner = replay_.views[a].crit.lock();
            if (auto mt = replay_.maskTwo.lock()) mt->isVisible = true;
            if (banner) {
                banner->isVisible = true;
                // The drawn width includes the scale: an image 100 wide at scale 6 gives w = 600
                // and a target of -3600, far past the left border.
                const double w = banner->width() * std::fabs(banner->xScale);
                engine::TransitionParams slide;
                slide.time = kSlideMs;
                slide.set("x", -6 * w);
                std::weak_ptr<engine::DisplayObject> wb = banner;
                replayTo(banner, std::move(slide), [wb] {
                    if (auto bn = wb.lock()) {
                        bn->x = ui::_W;
                        bn->isVisible = false;
                    }
                });
            }
            // The hit starts 800 ms into the 1000 ms slide, so the two overlap. The wait is
            // separate from the slide, and a missing banner therefore does not hold up the blow.
            replayWait(kHitAfterMs, [this, i, back] { hit(i, back); });
        });
    });
}

// Shows the impact on the defender and applies the damage. It tints and shrinks the figure,
// restores it, then updates the HP, the bars and the text, and calls done once the hurt bubble is
// gone. If the figure or its group no longer exists, it returns without calling done.
void YamenView::hit(size_t i, std::function<void()> done) {
    const DuelBlow& b = replay_.duel.blows[i];
    const int d = 3 - b.attacker;
    FighterView& D = replay_.views[d];
    auto fig = D.figure.lock();
    auto group = D.group.lock();
    if (!fig || !group || !common::isExist(group.get()) || !replayLive()) return;
    if (b.critical)
        fig->setFillColor(1, 0, 0);
    else
        fig->setFillColor(1, 0.4, 0.4);
    if (c_.gUI->effects) {
        EffectSpriteOptions eo;
        eo.name = b.critical ? "bong6" : "bong7";
        eo.time = kEffectMs;
        if (auto fx = c_.gUI->effects->createEffectSprite(eo)) {
            group->insert(fx);
            fx->name = "fxHit";
            fx->x = fig->x;
            fx->y = fig->y - 100;
            fx->xScale = fx->yScale = D.scale + 1;
        }
    }
    // The figure dips by 0.2 and recovers: the top fighter goes from 0.85 to 0.65 and back, the
    // bottom one from 1.45 to 1.25 and back.
    engine::TransitionParams shrink;
    shrink.time = kShrinkMs;
    shrink.set("xScale", D.scale - 0.2).set("yScale", D.scale - 0.2);
    std::weak_ptr<TintGroup> weakFig = D.figure;
    replayTo(fig, std::move(shrink), [this, i, weakFig, done] {
        auto f = weakFig.lock();
        if (!f) return;
        const DuelBlow& b = replay_.duel.blows[i];
        const int d = 3 - b.attacker;
        FighterView& D = replay_.views[d];
        engine::TransitionParams grow;
        grow.time = kShrinkMs;
        grow.set("xScale", D.scale).set("yScale", D.scale);
        replayTo(f, std::move(grow), [this, i, weakFig, done] {
            auto f = weakFig.lock();
            const DuelBlow& b = replay_.duel.blows[i];
            const int d = 3 - b.attacker;
            FighterView& D = replay_.views[d];
            auto group = D.group.lock();
            if (!f || !group || !common::isExist(group.get())) return;
            f->setFillColor(1, 1, 1);
            // The model's HP changes only when the blow lands on screen. After a skip it keeps the
            // value of the last blow shown; the summary does not use it.
            auto& role = fighterOf(*model_, d);
            role.curHP = b.bloodAfter;
            ++replay_.blowsDone;
            NumImgOptions no;
            no.num = "-" + numText(b.damage);
            no.imgType = 19;
            no.parent = group.get();
            no.y = f->y - 150;
            if (auto n = c_.gUI->createNumImg(no)) {
                n->name = "numDamage";
                // Shifted left by half the number's width to centre it on the figure: a number 80
                // wide over x 220 is placed at 180.
                n->x = f->x - n->width() / 2;
                if (c_.animations) c_.animations->upToDisappera(n);
            }
            const double r = ratio(b.bloodAfter, role.maxHP);
            if (auto front = D.front.lock()) front->setValue(r);
            if (auto trail = D.trail.lock()) trail->transitionToValue(r, kBarMs);
            // The text counts down from shownHP, because the role's curHP has already been
            // overwritten with the new value. Each step is rounded down, so the display shows
            // whole numbers, and the count lasts as long as the slide of the lower bar.
            if (auto blood = D.blood.lock(); blood && c_.animations) {
                const double from = D.shownHP, max = role.maxHP;
                std::weak_ptr<engine::DisplayObject> wt = blood;
                ChangeValueOptions co;
                co.fromValue = from;
                co.toValue = b.bloodAfter;
                co.time = kBarMs;
                co.onChange = [wt, max](const ValueEvent& e) {
                    if (auto t = std::dynamic_pointer_cast<ui::StrokeText>(wt.lock()))
                        t->setText(numText(std::floor(e.value)) + "/" + numText(max));
                };
                c_.animations->changeValue(blood, co);
            }
            // Updated only after the countdown has taken its starting value, and ready as the
            // start of the next one.
            D.shownHP = b.bloodAfter;
            auto hurt = ui::newGroup(group.get());
            hurt->name = "gHurt";
            hurt->x = f->x + (D.top ? -200 : 200);
            hurt->y = f->y - 120;
            auto img = engine::newImage(hurt.get(), "assets/image/chat/chat4.png");
            img->xScale = img->yScale = 0.5;
            guiparts::text(hurt.get(), kIdeographicSpaces + model_->getHurtText(), 26, "lightWhite", 450)->name =
                "txtHurt";
            replayPop(hurt);
            std::weak_ptr<engine::DisplayObject> wh = hurt;
            replayWait(kHurtMs, [wh, done] {
                if (auto h = wh.lock()) h->removeSelf();
                if (done) done();
            });
        });
    });
}

// Either starts the next blow or closes the duel. The duel closes when the defender has no HP left
// or the list is used up; in both cases the defender of this blow fades out before the summary
// opens.
void YamenView::afterBlow(size_t i) {
    if (!replayLive()) return;
    const DuelBlow& b = replay_.duel.blows[i];
    if (b.bloodAfter <= 0 || i + 1 >= replay_.duel.blows.size()) {
        auto fig = replay_.views[3 - b.attacker].figure.lock();
        // With no figure to fade, replayTo would drop its follow-up and the summary would never
        // open, so the end is called directly.
        if (!fig) {
            endReplay();
            return;
        }
        engine::TransitionParams p;
        p.time = kDeathMs;
        p.set("alpha", 0);
        replayTo(fig, std::move(p), [this] { endReplay(); });
        return;
    }
    blow(i + 1);
}

void YamenView::skipReplay() {
    if (replay_.ended) return;
    playEffect("button");
    // Pending steps are cancelled before the end is declared, so no bar, bubble or figure keeps
    // moving behind the summary.
    c_.engine.transitions.cancelTag(kReplayTag);
    endReplay();
}

// Every way out of the replay comes here, and the flag lets only the first one open the summary.
// It is set before the summary is created, so replay steps that complete later drop their
// follow-ups.
void YamenView::endReplay() {
    if (replay_.ended) return;
    replay_.ended = true;
    const bool over = replay_.isOver;
    // The replay group stays as the backdrop of the summary and is removed only when this
    // continuation runs. If reward cards follow, that is after they are closed. The isOver value
    // was copied beforehand, so the choice of the next view does not depend on replay_ staying
    // unchanged.
    createFightEndView(scope.wrap([this, over] {
        if (auto* g = replay()) g->removeSelf();
        if (over) {
            if (c_.gMusic) c_.gMusic->rePlayBGM("yamen");
            createMainView();
            createCaseView(model_->d.fightInfo.fightData.roleOne.servantID, true);
        } else {
            preFightView(model_->d.isYaMenShow);
        }
    }));
}

}  // namespace client
