// The alliance boss fight screen: the open boss with its shared blood bar and the servant
// slot, one attack per press with its animation and result popup, the end panel of a
// boss that is over, the fight log at the bottom and the midnight close.
#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView_boss.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace bossraid;

namespace {

// The first four heights are screen coordinates for children of the fight screen itself; kOverY
// places the group of the end panel, whose own parts are then laid out around its centre.
constexpr double kBarY = 150, kPlateY = 230, kBossY = 600, kSlotY = 1010, kOverY = 620;
// Stands in for the bar's width when the background picture is missing or reports no width.
constexpr double kBarWidth = 500;
constexpr int64_t kRedMs = 600, kTrailMs = 1000, kBossCycleMs = 600;

// A part that is already gone is skipped, so callers need not test first. The weak pointer itself
// is not reset, which is why later readers go through alive() or lock() instead of trusting that
// it is set.
void removeWeak(const std::weak_ptr<engine::DisplayObject>& w) {
    if (auto p = w.lock()) p->removeSelf();
}

}  // namespace

// The screen is built in the reply, not at the press, so nothing changes on display until the boss
// row has arrived. The same reply serves an open boss and one that is over; the row's state picks
// the layout.
void AllianceView::bossFightView(int64_t servantID, int64_t bossLV) {
    model_->reqEnterRaid(bossLV, scope.wrap([this, servantID, bossLV](const json& boss) {
        // The hall's content may have been taken down while the request was under way.
        if (!content_) return;
        BossRaid& b = bossRaid();
        // Entering again replaces an earlier fight screen instead of stacking a second one over
        // it, and drops a picker that was opened for the old slot.
        removeWeak(b.fight);
        b.picker.reset();
        b.level = bossLV;
        // Zero means no servant chosen, and bossAttack refuses to run on it. For an open boss
        // refreshServant sets the real value further down; for one that is over it stays zero.
        b.servantID = 0;
        const json cfg = config(c_, bossLV);

        auto g = ui::newGroup(content_.get());
        g->name = "bossFightView";
        b.fight = g;
        ui::newMaskLayer(g.get(), 0.7)->name = "fightMask";
        // The picture is placed at the middle of the screen and then stretched to the full width
        // and height, whatever its own proportions.
        if (auto bg = draw::picture(g.get(), "assets/image/scene/alliance/bg/bg3.jpg", ui::_MW, ui::_MH, "imgBg")) {
            bg->setWidth(ui::_W);
            bg->setHeight(ui::_H);
        }
        draw::picture(g.get(), "assets/image/bg/bg58.png", ui::_MW, 80, "imgFrameTop");
        guiparts::imageButton(g.get(), "assets/image/button/btn67.png", "assets/image/button/btn67.png", ui::_W - 60, 60,
                              "btnFightBack", scope.wrap([this] {
                                  screenParts::playButton(c_);
                                  removeWeak(bossRaid().fight);
                                  refreshBoss();
                              }));

        // Past midnight the screen closes and the list is asked again.
        const double midnight = c_.timelib->get24Sec();
        // The timer callback holds the screen weakly, so a running timer does not keep a closed
        // screen alive. The shared handle exists because the callback must cancel its own timer,
        // whose record is known only after performWithDelay has returned.
        std::weak_ptr<engine::DisplayObject> weakScreen = g;
        auto handle = std::make_shared<std::weak_ptr<engine::TimerRecord>>();
        *handle = c_.engine.timers.performWithDelay(
            g, kTickMs,
            scope.wrap([this, weakScreen, midnight, handle](engine::TimerEvent&) {
                // The back button or a new entry may have removed the screen since the last tick;
                // the timer then just ends itself, without asking for the list again.
                if (!alive(weakScreen)) {
                    c_.engine.timers.cancel(handle->lock());
                    return;
                }
                // The midnight compared here was read once, when the screen was built. A tick that
                // falls exactly on it still returns; the first later one closes the screen.
                if (c_.timelib->getCurTime() <= midnight) return;
                c_.engine.timers.cancel(handle->lock());
                removeWeak(weakScreen);
                refreshBoss();
            }),
            0);

        // Closed, killed and escaped bosses all take this branch: they get the end panel and no
        // boss, bar or servant slot, so there is nothing to attack with.
        if (state(boss) != kOpen) {
            auto plate = draw::picture(g.get(), "assets/image/bg/bg58.png", ui::_MW, ui::_H - 80, "imgFrameBottom");
            // The bottom frame is the top frame's picture turned upside down.
            plate->yScale = -1;
            bossOverPanel(bossLV, killer(boss), state(boss), g.get());
        } else {
            // The boss.
            auto parts = ui::newGroup(g.get());
            parts->name = "gBoss";
            parts->x = ui::_MW;
            parts->y = kBossY;
            // Kept for two later uses: bossAttack passes it to the animation as the enemy, and
            // finishBossFight removes it with everything in it.
            b.bossGroup = parts;
            const std::optional<int64_t> image = imageNumber(cfg);
            if (c_.gUI->effects) {
                EffectSpriteOptions eo;
                // A missing image number counts as 1 here, so the effect still has a name, while
                // the still picture below is left out. Images up to 3 share the first effect and
                // higher ones take the other: 2 gives allianceBoss1, 5 gives allianceBoss3.
                eo.name = image.value_or(1) <= 3 ? "allianceBoss1" : "allianceBoss3";
                eo.time = kBossCycleMs;
                eo.loop = 0;
                if (auto fx = c_.gUI->effects->createEffectSprite(eo)) {
                    fx->name = "fxBoss";
                    parts->insert(fx);
                }
            }
            if (image) {
                b.bossImage = draw::picture(parts.get(), "assets/image/scene/alliance/role/fight" + std::to_string(*image) + ".png",
                                            0, 0, "imgBoss");
            }

            // The top bar: the name, the bar with its trailing layer, the percentage.
            auto top = ui::newGroup(g.get());
            top->name = "gTopBar";
            b.topBar = top;
            draw::picture(top.get(), "assets/image/bg/bg112.png", ui::_MW, kPlateY, "imgNamePlate");
            screenParts::text(top.get(), loose::str(cfg, "bossName"), 26, ui::_MW, kPlateY, "yellow3", 0.5)->name =
                "txtBossName";
            auto bg = draw::picture(top.get(), "assets/image/progress/progress9_bg.png", ui::_MW, kBarY, "imgBarBg");
            // The trail rectangle takes its size from the bar's background, so the two line up;
            // 500 by 30 is used when the picture gives no size.
            const double barW = bg && bg->width() > 0 ? bg->width() : kBarWidth;
            const double barH = bg && bg->height() > 0 ? bg->height() : 30;
            const double percent = bossPercent(blood(boss), loose::num(cfg, "maxBlood", 0));
            // The trail is created before the bar and at the same place. After a hit the bar
            // shrinks at once and the slower trail shows the blood just lost.
            auto trail = engine::newRect(top.get(), ui::_MW, kBarY, barW, barH);
            trail->name = "imgTrail";
            trail->setFillColor(draw::hexColor("c6b209"));
            b.trail = c_.gUI->pakProgress(trail);
            auto bar = draw::picture(top.get(), "assets/image/progress/progress9.png", ui::_MW, kBarY, "imgBar");
            b.bar = c_.gUI->pakProgress(bar);
            // Both layers start at the same value without a transition, so no loss is shown on
            // opening.
            if (b.trail) b.trail->setValue(percent);
            if (b.bar) b.bar->setValue(percent);
            // "血量：" and the percentage on the bar, centred as one line.
            auto lbl = screenParts::text(top.get(), "血量：", 24, ui::_MW, kBarY, nullptr, 0);
            auto pct = screenParts::text(top.get(), percentText(percent), 24, ui::_MW, kBarY, nullptr, 0);
            // Both texts are anchored at their left edge, so the pair starts half its total width
            // left of the middle. With a label 72 wide and a percentage 80 wide, the label starts
            // 76 left of the middle and the percentage 4 left of it. This is done once; onHurt
            // changes the text but not the positions.
            lbl->x = ui::_MW - (lbl->width() + pct->width()) / 2;
            pct->x = lbl->x + lbl->width();
            pct->name = "txtPercent";
            b.percent = pct;

            auto slot = ui::newGroup(g.get());
            slot->name = "gSlot";
            slot->x = ui::_MW;
            slot->y = kSlotY;
            // Must be set before refreshServant is called, because that method returns at once
            // when it finds no living slot.
            b.slot = slot;
            refreshServant(servantID);
        }

        // The fight log.
        RecordOptions ro;
        // The log is built for every state of the boss, from the records the model holds now;
        // further ones are asked for through checkMoreFunc.
        ro.initData = model_->d.tBossRecord;
        // Record fields read here: [2] the player's name, [3] the servant's id, [5] the damage,
        // shown as 0 when absent.
        ro.createItem = [this](const json& row, std::optional<double> width, std::optional<bool> expanded) {
            RecordItem item;
            // The expanded panel's own top line stays empty.
            if (expanded.value_or(false)) return item;
            auto g2 = ui::newGroup(nullptr);
            g2->name = "gLogRow";
            auto who = screenParts::text(g2.get(), loose::textAt(row, 2), 26, 0, 0, "orange", 0);
            who->name = "txtNick";
            // A negative id is raised to 0 before the cast to size_t below, where -1 would turn
            // into the largest possible index.
            const int64_t servant = loose::intAt(row, 3);
            ui::MultiTextOptions mo;
            mo.texts = {ui::MultiTextRun("属下门客 "),
                        ui::MultiTextRun(loose::str(c_.serverData->row("servants", static_cast<size_t>(std::max<int64_t>(servant, 0))), "name"),
                                         draw::hexColor("00d122")),
                        ui::MultiTextRun(" 对BOSS造成 "),
                        ui::MultiTextRun(loose::textAt(row, 5, "0"), draw::hexColor("ff0000")),
                        ui::MultiTextRun(" 伤害")};
            mo.size = 24;
            mo.width = width.value_or(650);
            auto line = c_.ui ? ui::newMultiText(mo, c_.ui->multiTextDefaults) : ui::newMultiText(mo);
            if (line) {
                line->name = "txtLog";
                g2->insert(line);
                line->x = 0;
                line->y = 20;
            }
            item.display = g2;
            // The text line is handed over beside the group that contains it, and is null when no
            // line could be made.
            item.txtMultiInfo = line;
            return item;
        };
        ro.checkMoreFunc = scope.wrap([this, bossLV](std::function<void(const json&)> done) {
            model_->reqTranNotice(bossLV, scope.wrap([done](const json& list) {
                if (done) done(list);
            }));
        });
        if (auto rec = c_.gUI->smallDialogs.createRecord(ro)) {
            g->insert(rec);
            // refreshTopMsg and finishBossFight reach the log through this pointer.
            b.record = rec;
        }
    }));
}

// Rebuilds the slot from nothing for the given servant. It runs when the screen opens, when the
// picker reports a choice and when the result popup of a surviving boss is closed. An id of 0, or
// one the user model does not know, gives the empty slot.
void AllianceView::refreshServant(int64_t servantID) {
    BossRaid& b = bossRaid();
    auto* slot = alive<engine::Group>(b.slot);
    if (!slot) return;
    // Takes away the old body, texts and attack button together, so repeated calls do not pile up
    // parts.
    fightdraw::clear(slot);
    ServantModel* s = servantID > 0 ? c_.userModel->servant(servantID) : nullptr;
    // Only an id that led to a servant is stored, so an unknown id also blocks bossAttack.
    b.servantID = s ? servantID : 0;
    // Forgets the previous body, so an attack cannot be given the old one if createFullBody
    // returns nothing.
    b.body.reset();
    auto area = ui::newGroup(slot);
    area->name = "gSlotArea";
    // The tap works on an empty and on a filled slot alike, and the picker's answer comes back
    // into this method.
    c_.gFunc->setTap(area, scope.wrap([this] {
        screenParts::playButton(c_);
        bossServantView(scope.wrap([this](int64_t id) { refreshServant(id); }));
    }));
    // The texts sit in a group apart from the body, so that bossAttack can hide them while the
    // servant stays visible for the animation.
    auto info = ui::newGroup(slot);
    info->name = "gSlotInfo";
    b.info = info;
    // The empty slot ends here and gets no attack button.
    if (!s) {
        draw::picture(area.get(), "assets/image/button/btn38.png", 0, 0, "imgSlotEmpty");
        screenParts::text(info.get(), "点击选择门客", 24, 0, 0, "yellow", 0.5)->name = "txtPick";
        return;
    }
    if (auto body = s->createFullBody()) {
        body->name = "imgServant";
        body->y = -170;
        area->insert(body);
        b.body = body;
    }
    draw::picture(info.get(), "assets/image/bg/bg108.png", 0, 60, "imgPlate");
    screenParts::text(info.get(), "战斗力：" + numText(s->getFightValue()), 24, 0, 60, "yellow3", 0.5)->name = "txtPower";
    screenParts::text(info.get(), "点击选择门客", 22, 0, 96, "yellow", 0.5)->name = "txtPick";
    // bossAttack removes this button once a valid reply is in; the next refresh of the slot
    // creates it anew.
    b.attack = guiparts::imageButton(slot, "assets/image/button/btn37.png", "assets/image/button/btn37_over.png", 250, 0,
                                     "btnAttack", scope.wrap([this] { bossAttack(); }));
}

void AllianceView::refreshTopMsg() {
    auto* rec = alive<RecordPanel>(bossRaid().record);
    // Positions in these rows count from 1, so this is the first record.
    if (rec && rec->refreshTopMsg) rec->refreshTopMsg(loose::at(model_->d.tBossRecord, 1), false);
}

// Turns the open fight screen into the end panel in place, without a new request. The mask, the
// back button, the log and the midnight timer stay as they are.
void AllianceView::finishBossFight() {
    BossRaid& b = bossRaid();
    auto* screen = alive<engine::Group>(b.fight);
    if (!screen) return;
    // An open picker would otherwise offer servants for a slot that is removed next.
    b.picker.reset();
    removeWeak(b.slot);
    removeWeak(b.info);
    removeWeak(b.bossGroup);
    removeWeak(b.topBar);
    b.servantID = 0;
    // The killer and the state come from the model's current row, not from the row the screen was
    // opened with.
    const json& boss = model_->d.boss;
    bossOverPanel(b.level, killer(boss), state(boss), screen);
    // The end panel was added after the log and would lie over it.
    if (auto* rec = alive(b.record)) rec->toFront();
    refreshTopMsg();
}

void AllianceView::bossAttack() {
    BossRaid& b = bossRaid();
    // Covers a press that arrives after the screen has gone or the servant has been cleared.
    if (!alive(b.fight) || b.servantID == 0) return;
    if (c_.gMusic) c_.gMusic->playEffect("start");
    model_->reqFight(b.level, b.servantID, scope.wrap([this](double left, double fightValue, int64_t lv, const json& my) {
        BossRaid& br = bossRaid();
        auto* screen = alive<engine::Group>(br.fight);
        // The reply may come after the screen was closed or opened again for another level; it
        // must not touch the new boss's bar.
        if (!screen || lv != br.level) return;
        // With 1800 seconds left to midnight the fight still counts as open; with 1799 it is
        // closed.
        const bool closed = c_.timelib->get24Sec() - c_.timelib->getCurTime() < kFightCloseBeforeMidnight;
        const bool mine = loose::intAt(my, 1) == 1;
        // A boss that fell to somebody else ends the fight without an animation. With left 0 and a
        // 1 in the first field of my, the player's own killing blow, the code goes on to the
        // animation and the kill popup; the same reply with another value there stops here.
        if (closed || fightValue == 0 || (left <= 0 && !mine)) {
            finishBossFight();
            return;
        }
        // Together with the mask below, this prevents a second attack while the animation runs.
        removeWeak(br.attack);
        if (auto* info = alive(br.info)) info->isVisible = false;
        auto blocker = fightdraw::inputMask(screen, 0.01, "fightBlocker");
        std::weak_ptr<engine::DisplayObject> weakBlocker = blocker;
        const json cfg = config(c_, lv);
        const std::string name = loose::str(cfg, "bossName");
        // Worked out from this reply and captured by value, so the hit shows the blood this attack
        // left.
        const double percent = bossPercent(left, loose::num(cfg, "maxBlood", 0));
        // Runs at the moment of the hit and looks its parts up afresh, since the screen may have
        // changed since the attack began.
        auto onHurt = [this, percent] {
            BossRaid& s = bossRaid();
            if (auto img = s.bossImage.lock(); img && common::isExist(img.get())) {
                // Red after the hit effect has reset the boss's tint, white again 600 ms on.
                std::weak_ptr<engine::DisplayObject> weakImg = img;
                c_.engine.timers.performWithDelay(img, 1, [weakImg](engine::TimerEvent&) {
                    if (auto i = weakImg.lock()) i->setFillColor(1, 0, 0);
                });
                c_.engine.timers.performWithDelay(img, kRedMs, [weakImg](engine::TimerEvent&) {
                    if (auto i = weakImg.lock()) i->setFillColor(1, 1, 1);
                });
            }
            // The text and the bar jump to the new value while the trail takes a second to follow.
            // Falling from 60 to 45.5, the bar stands at 45.5 at once and the trail slides down
            // through the 14.5 between.
            if (auto* t = alive<engine::Text>(s.percent)) t->setText(percentText(percent));
            if (s.bar) s.bar->setValue(percent);
            if (s.trail && s.trail->image()) {
                engine::TransitionParams p;
                p.time = kTrailMs;
                p.set("value", percent);
                c_.engine.transitions.to(s.trail, std::move(p));
            }
        };
        // The blocker goes first, so that the popup can take taps. A killed boss gets the end
        // panel before the popup, with no listener, because there is no slot left to refill.
        auto onEnd = [this, left, name, my, weakBlocker] {
            removeWeak(weakBlocker);
            if (left <= 0) {
                finishBossFight();
                bossResultView(true, name, my, {});
                return;
            }
            bossResultView(false, name, my, scope.wrap([this] {
                // The slot is refilled only when the popup closes: with the first servant the
                // model reports as free, or empty when none is left.
                const std::vector<int64_t> free = model_->getNotCombat();
                refreshServant(free.empty() ? 0 : free.front());
                refreshTopMsg();
            }));
        };
        FightAnimationOptions fo;
        fo.myObj = br.body.lock();
        fo.enemyObj = br.bossGroup.lock();
        fo.hurtValue = fightValue;
        fo.isJump = 1;
        c_.gUI->fight.playAttack(fo, scope.wrap(onHurt), scope.wrap(onEnd));
    }));
}

// Shared by bossFightView, for a boss already over on entry, and finishBossFight, for one that
// ends during the fight.
void AllianceView::bossOverPanel(int64_t bossLV, const std::string& killerName, int64_t st, engine::Group* parent) {
    if (!parent) return;
    auto g = ui::newGroup(parent);
    g->name = "bossOverPanel";
    g->x = ui::_MW;
    g->y = kOverY;
    draw::picture(g.get(), "assets/image/bg/bg140.png", 0, 0, "imgOver");
    // Just the escaped state has its own words; any other state passed in reads as killed.
    screenParts::text(g.get(), st == kEscaped ? "BOSS已逃跑，请查看副本战报" : "BOSS已被击杀，请查看副本战报", 28, 0, -40,
                      nullptr, 0.5)
        ->name = "txtOver";
    CommonButtonOptions bo;
    bo.text = "查看";
    bo.width = 150;
    bo.height = 60;
    bo.parent = g.get();
    // The level, killer and state are copied into the handler, so the ranking opens with the
    // values this panel was built from.
    bo.onRelease = scope.wrap([this, bossLV, killerName, st](engine::TouchEvent&) {
        screenParts::playButton(c_);
        bossRankView(bossLV, killerName, st);
    });
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        btn->name = "btnRank";
        btn->y = 50;
    }
}

void AllianceView::bossResultView(bool isKill, const std::string& bossName, const json& my,
                                  std::function<void()> listener) {
    if (!content_) return;
    auto popup = ui::newGroup(content_.get());
    popup->name = "bossResult";
    std::weak_ptr<engine::DisplayObject> weakPopup = popup;
    auto panel = ui::newGroup(popup.get());
    std::weak_ptr<engine::DisplayObject> weakPanel = panel;
    // The sound starts at the end of this method, after the closing handler has been created. Both
    // share this slot, and the handler reads the channel from it when the popup closes.
    auto channel = std::make_shared<std::optional<int>>();
    // Closing plays an animation, so a second tap could come in before the popup is gone; this
    // flag lets the first one through and the listener runs once.
    auto armed = std::make_shared<bool>(true);
    fightdraw::inputMask(popup.get(), 0.7, "resultMask", scope.wrap([this, armed, weakPopup, weakPanel, listener, channel] {
        if (!*armed) return;
        *armed = false;
        screenParts::playButton(c_);
        if (auto p = weakPopup.lock())
            if (auto* m = screenParts::child(*static_cast<engine::Group*>(p.get()), "resultMask")) m->removeSelf();
        // The popup is removed before the listener runs, so the refreshed slot is not covered by
        // it.
        auto done = [this, weakPopup, listener, channel] {
            removeWeak(weakPopup);
            if (listener) listener();
            if (c_.gMusic) c_.gMusic->stopChannel(*channel);
        };
        if (auto p = weakPanel.lock())
            draw::popOutThen(c_.animations.get(), p, done);
        else
            done();
    }));
    // The mask was added after the panel and would cover it.
    panel->toFront();
    panel->name = "resultPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    const double h = isKill ? 330 : 200;
    guiparts::nine(panel.get(), "assets/image/bg/bg57.png", ui::_W, h, 40, 0, 0, guiparts::sizes(c_));
    // Offsets below count from the panel's upper edge: a kill has top -165 and its two lines at
    // -95 and -50, a plain hit has top -100 and lines at -30 and 15.
    const double top = -h / 2;
    std::string line;
    if (isKill) {
        draw::picture(panel.get(), "assets/image/tip/tip65.png", 0, top, "imgTip");
        line = "恭喜大人成功击杀" + bossName;
    } else {
        draw::picture(panel.get(), "assets/image/tip/tip67.png", 0, top, "imgTip");
        line = "对" + bossName + "造成了" + loose::textAt(my, 2, "0") + "点伤害";
    }
    screenParts::text(panel.get(), line, 28, 0, top + 70, nullptr, 0.5)->name = "txtResult";
    screenParts::text(panel.get(), "个人贡献+" + loose::textAt(my, 3, "0"), 26, 0, top + 115, "green", 0.5)->name =
        "txtContribution";
    const json& award = loose::at(my, 4);
    // Without an award in the reply the popup shows just its texts.
    if (loose::size(award) > 0) {
        if (auto icon = c_.gUI->icons.createIconWithNumNotTap(award)) {
            icon->name = "iconAward";
            panel->insert(icon);
            icon->y = top + 220;
        }
    }
    if (c_.particleDesigner) {
        if (auto fx = c_.particleDesigner->newEmitter("assets/particle/3.json")) {
            fx->name = "fxResult";
            panel->insert(fx);
        }
    }
    if (c_.gMusic) *channel = c_.gMusic->playEffect("fight_success");
    if (c_.animations) c_.animations->popIn(panel);
}

}  // namespace client
