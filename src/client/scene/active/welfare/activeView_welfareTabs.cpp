// The drawing functions of the welfare hall's tabs.
#include <algorithm>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/gamelib/fix.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/welfare/activeView_welfare.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"
#include "engine/transition.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Design width; half of it centres stamps, buttons and notes, while the figures sit at a fixed x
// of 200.
constexpr double kW = engine::Engine::kDesignWidth;
// Stamp that marks a claimed reward on the first top-up and VIP tabs. Both create it visible and
// hide it while the reward is still open, so the claimed state is the one that needs no further
// step.
constexpr const char* kStamp = "assets/image/tip/tip22.png";
constexpr const char* kFigureMask = "assets/image/other/mask2.jpg";
const engine::Color kRed{0.9, 0.15, 0.1, 1};
const engine::Color kYellow{1, 0.85, 0.2, 1};
const engine::Color kGrey{0.6, 0.6, 0.6, 1};
const engine::Color kOrange{1, 0.55, 0.1, 1};
const engine::Color kDeepYellow{0.85, 0.65, 0.1, 1};
const engine::Color kLight{1, 0.95, 0.85, 1};

// Takes each object off the display, skipping null entries, then drops the references. A second
// call finds the vector empty and does nothing, so the paths that end a claim can call it without
// checking.
void removeAll(std::vector<std::shared_ptr<engine::DisplayObject>>& objs) {
    for (auto& o : objs)
        if (o) o->removeSelf();
    objs.clear();
}

// Builds a named button under the given parent and leaves the release handler to the caller.
// Without the text argument the button carries just its pictures; the 26 point size is set either
// way.
std::shared_ptr<ui::Button> commonButton(engine::Group& parent, const char* image, const char* over, double x, double y,
                                         const char* name, std::optional<std::string> text = std::nullopt) {
    ui::ButtonOptions bo;
    bo.defaultImage = image;
    bo.overImage = over;
    bo.parent = &parent;
    bo.x = x;
    bo.y = y;
    bo.text = std::move(text);
    bo.size = 26;
    auto btn = ui::newButton(bo);
    btn->name = name;
    return btn;
}

}  // namespace

// ---- sign-in

void WelfareView::createSign(engine::Group& content, const TabOptions& o, int64_t) {
    setTitle(content, "assets/image/title/title39.png");
    background(content, "assets/image/bg/bg85.png");
    const auto& d = model_->d;
    engine::ScrollViewOptions so;
    so.parent = &content;
    so.left = 0;
    so.top = 100;
    so.width = 750;
    so.height = 1000;
    so.verticalScrollDisabled = true;
    so.hideBackground = true;
    // Eleven columns at 130 plus 40 give 1470 points against a 750 point window, so the calendar
    // scrolls sideways. The last column stands at 85 + 130 * 10 = 1385, which leaves the same 85
    // points on the right as on the left. Changing the column count or gap moves both figures
    // together.
    so.scrollWidth = kColumnGap * kColumns + 40;
    auto cal = engine::newScrollView(so);
    cal->name = "svSign";
    fadeEnds(*cal);
    auto target = ui::scrollTargetOf(cal);
    for (int c = 1; c <= kColumns; ++c) {
        // Columns count from 1, and the model turns the column number into the day it shows. The
        // rest of the loop compares that day, not the column, with the current day.
        const int64_t day = model_->getItemDay(c);
        auto col = engine::newGroup(nullptr);
        col->name = "col" + std::to_string(c);
        append(*cal, col);
        col->x = 85 + kColumnGap * (c - 1);
        col->y = 0;
        NumImgOptions no;
        no.num = static_cast<double>(day);
        no.imgType = 11;
        no.parent = col.get();
        no.y = 60;
        // On the column's middle line, as everything else in it.
        if (auto n = c_.gUI->createNumImg(no)) {
            n->name = "numDay";
            n->x = -n->width() / 2;
        }
        engine::newImage(col.get(), "assets/image/tip/tip40.png")->y = 130;
        if (c != 1) {
            engine::newImage(col.get(), "assets/image/other/rope2.png")->y = 20;
            engine::newImage(col.get(), "assets/image/other/rope2.png")->y = 980;
        }
        auto awards = engine::newGroup(col.get());
        awards->name = "gAwards";
        // An own copy, because the release handler and the seal's completion use the list after
        // this function has returned.
        const json list = model_->getSignAwards(model_->getSignDay(day));
        const bool today = day == d.curDay;
        double y = 260;
        for (const json& f : loose::list(list)) {
            auto icon = c_.gUI->icons.createIconWithNum(f);
            // An award without an icon is skipped before y advances, so it leaves no hole: icons
            // stand at 260, 410, 560 whatever was left out between them.
            if (!icon) continue;
            icon->name = "icon";
            awards->insert(icon);
            icon->xScale = icon->yScale = 0.8;
            icon->y = y;
            GFunc::setView(*icon, target);
            // The light effect marks the current day's awards alone. It stops being seen when the
            // awards group is hidden after signing.
            if (today) guiparts::loopEffect(c_.gUI->effects.get(), icon.get(), "box_light", 600);
            y += kSignAwardGap;
        }
        // Each column starts from the same neutral state, seal hidden and button disabled, and the
        // branches below change just what differs for a past, future or current day.
        auto seal = engine::newImage(col.get(), "assets/image/other/seal.png");
        seal->name = "imgSeal";
        seal->y = 400;
        seal->isVisible = false;
        auto btn = commonButton(*col, "assets/image/button/btn21.png", "assets/image/button/btn21_over.png", 0, 880, "btnSign");
        GFunc::setView(*btn, target);
        btn->setEnabled(false);
        // A day before the current one is shown as done by its number alone: its awards give way
        // to the seal, and the button stays visible but disabled.
        if (day < d.curDay) {
            awards->isVisible = false;
            seal->isVisible = true;
        } else if (day > d.curDay) {
            // The veil is added last so that it darkens everything in the column. At 120 points it
            // is narrower than the 130 point column gap, so the veils of neighbouring future days
            // do not overlap into darker stripes.
            auto veil = engine::newRect(col.get(), 0, 500, 120, 1000);
            veil->name = "veil";
            veil->setFillColor(0, 0, 0, 0.6);
        } else {
            auto glow = engine::newImage(col.get(), "assets/image/button/btn21_over.png");
            glow->name = "imgToday";
            glow->y = 880;
            // Already signed today: the seal replaces awards and button, the glow stays without
            // breathing, and the jump to the next column skips the handler below.
            if (d.isSign == 1) {
                btn->isVisible = false;
                awards->isVisible = false;
                seal->isVisible = true;
                continue;
            }
            if (c_.animations) c_.animations->breathingAlpha(glow, {1, 0.6, 800});
            btn->setEnabled(true);
            // The handler is stored in the button itself, so a shared pointer to that button
            // inside it would form a cycle that keeps it alive. The other parts are held weakly
            // too and are locked again on use, since the tab may have been redrawn before the
            // reply comes.
            std::weak_ptr<ui::Button> wb = btn;
            std::weak_ptr<engine::Group> wa = awards, wc = col;
            std::weak_ptr<engine::DisplayObject> wg = glow, ws = seal;
            // The tab options are copied into the handler, because the reference passed in need
            // not outlive this call.
            btn->_onRelease = [this, o, wb, wa, wc, wg, ws, list](engine::TouchEvent&) {
                playButton();
                // Nothing of the column changes at the tap; listener, button, glow and seal all
                // wait for the reply.
                model_->reqSignInfo(scope.wrap([this, o, wb, wa, wc, wg, ws, list](const json&) {
                    if (o.listener) o.listener();
                    if (auto a = wa.lock()) a->isVisible = false;
                    if (auto b = wb.lock()) b->setEnabled(false);
                    if (auto g = wg.lock()) {
                        // The breathing transition has to be cancelled before alpha is set, or it
                        // would go on overwriting the value and the glow would not rest at full
                        // strength.
                        c_.engine.transitions.cancel(g.get());
                        g->alpha = 1;
                    }
                    auto col = wc.lock();
                    auto seal = ws.lock();
                    // Past this point the work is purely visual and hangs on the column; if it is
                    // gone, the seal and the award effect are both skipped. The listener has
                    // already been told by then.
                    if (!col || !seal) return;
                    // A second seal image does the moving, so the lasting one stays untouched and
                    // hidden until the animation ends. On completion the two swap visibility at
                    // the same height and the awards are shown.
                    auto flying = engine::newImage(col.get(), "assets/image/other/seal.png");
                    flying->name = "imgSealFly";
                    flying->y = seal->y;
                    std::weak_ptr<engine::DisplayObject> wf = flying;
                    SealOptions seo;
                    seo.onComplete = scope.wrap([this, ws, wf, list] {
                        auto seal = ws.lock();
                        if (seal) seal->isVisible = true;
                        if (auto f = wf.lock()) f->isVisible = false;
                        c_.gUI->awards.createAwardFullEffect(list);
                    });
                    // Without the animation service the completion is run directly, so the lasting
                    // seal and the award effect still appear.
                    if (c_.animations) c_.animations->seal(flying, seo);
                    else if (seo.onComplete) seo.onComplete();
                }));
            };
        }
    }
    const double scroll = signScroll(d.curDay);
    // The offset is negative because the content moves left to bring later days into view: a
    // scroll of 210 becomes x -210, with y left unset. A result of 0 leaves the calendar at its
    // start.
    if (scroll > 0) cal->scrollToPosition({-scroll, std::nullopt, 0, {}, {}});
}

// ---- first top-up

void WelfareView::createFirstCharge(engine::Group& content, const TabOptions& o, int64_t) {
    setTitle(content, "assets/image/title/title34.png");
    background(content, "assets/image/bg/bg76.jpg");
    // The figure is optional: with no such servant, or no body for it, the tab is drawn without
    // one.
    if (auto* s = c_.userModel->servant(ActiveViewModel::kFirstChargeServant))
        if (auto body = s->createFullBody()) {
            body->name = "imgServant";
            content.insert(body);
            body->xScale = body->yScale = 1.3;
            body->x = 200;
            body->y = 600;
            body->mask.path = kFigureMask;
        }
    const json awards = loose::at(c_.serverData->table("rechargeReward"), 1);
    // Shared between the claim handler and the seal's completion, so that clearing the vector in
    // one place clears it for all. The early returns below simply let it go.
    auto glows = std::make_shared<std::vector<std::shared_ptr<engine::DisplayObject>>>(awardRow(content, awards, 820, 25, true));
    auto stamp = engine::newImage(&content, kStamp);
    stamp->name = "imgStamp";
    stamp->x = kW / 2;
    stamp->y = 1020;
    // The tab has three states. With no top-up mark it offers the way to the recharge and keeps
    // the awards glowing; once claimed it shows the stamp without the glow; in between it shows
    // the claim button.
    if (model_->firstChargeMark() <= 0) {
        stamp->isVisible = false;
        toRecharge(content, kW / 2, 1020);
        return;
    }
    if (model_->firstChargeClaimed() == 1) {
        // The stamp was created visible, so taking the glow away is all the claimed state needs.
        removeAll(*glows);
        return;
    }
    stamp->isVisible = false;
    auto btn = commonButton(content, "assets/image/button/btn6.png", "assets/image/button/btn6_over.png", kW / 2, 1020,
                            "btnClaim", "领取奖励");
    std::weak_ptr<ui::Button> wb = btn;
    std::weak_ptr<engine::DisplayObject> ws = stamp;
    btn->_onRelease = [this, o, wb, ws, glows, awards](engine::TouchEvent&) {
        playButton();
        model_->reqFirstChargeInfo(scope.wrap([this, o, wb, ws, glows, awards] {
            if (o.listener) o.listener();
            if (auto b = wb.lock()) b->isVisible = false;
            // Input is held back from the reply until the timer below fires, so the seal, the
            // award effect and the servant's reveal run in sequence. Every way through the
            // completion must reach that timer, or the blocker would stay.
            auto mask = blocker();
            std::weak_ptr<engine::DisplayObject> wm = mask;
            SealEffectOptions so;
            so.group = view.get();
            // Empty if the tab was redrawn in the meantime. The completion is then run directly,
            // which still shows the awards and starts the timer that lifts the blocker.
            so.obj = ws.lock();
            so.onListener = scope.wrap([this, ws, wm, glows, awards] {
                c_.gUI->awards.createAwardFullEffect(awards);
                if (auto s = ws.lock()) s->isVisible = true;
                removeAll(*glows);
                // Counted from the end of the seal, not from the tap: the award effect gets two
                // seconds before the blocker goes and the servant is revealed.
                c_.engine.timers.performWithDelay(view, kRevealDelayMs, scope.wrap([this, wm](engine::TimerEvent&) {
                    if (auto m = wm.lock()) m->removeSelf();
                    c_.gUI->showUnLockServant(true);
                }));
            });
            if (so.obj && c_.animations) c_.animations->sealEffect(so);
            else if (so.onListener) so.onListener();
        }));
    };
}

// ---- month and year cards

void WelfareView::createMonthCard(engine::Group& content, const TabOptions& o, int64_t) {
    // One function draws both cards: type 13 is the year card, and any other type is drawn as the
    // month card.
    const bool year = typeAt(o.index) == 13;
    setTitle(content, year ? "assets/image/title/title156.png" : "assets/image/title/title37.png");
    background(content, year ? "assets/image/bg/bg211.jpg" : "assets/image/bg/bg87.jpg");
    if (!year) engine::newImage(&content, "assets/image/bg/bg86.jpg")->name = "imgCard";
    const double gold = year ? 2880 : 280;
    NumImgOptions no;
    no.imgType = 11;
    no.diret = "vertical";
    no.parent = &content;
    no.num = gold;
    no.x = 520;
    no.y = 400;
    c_.gUI->createNumImg(no);
    // The same options are used again for the second number; parent, height, picture type and
    // direction carry over, and just the value and x change.
    no.num = 100.0;
    no.x = 600;
    c_.gUI->createNumImg(no);
    draw::text(&content, year ? "*年卡元宝请到任务列表中领取" : "*月卡元宝请到任务列表中领取", 700, 1080, 22, kLight, 1)->name =
        "txtNote";
    // Button and price share a group so that one visibility flag switches both, here and after the
    // purchase.
    auto buy = engine::newGroup(&content);
    buy->name = "gBuy";
    auto btn = commonButton(*buy, "assets/image/button/btn23.png", "assets/image/button/btn23_over.png", kW / 2, 980, "btnBuy");
    draw::text(buy.get(), year ? "¥288" : "¥28", kW / 2, 980, 26, kLight)->name = "txtPrice";
    auto stamp = engine::newImage(&content, "assets/image/tip/tip41.png");
    stamp->name = "imgStamp";
    stamp->x = kW / 2;
    stamp->y = 940;
    const engine::Color dateColour = year ? kYellow : kRed;
    auto line = engine::newGroup(&content);
    line->name = "gValid";
    line->x = kW / 2;
    line->y = 1030;
    // Label and date both sit at x 0 of the line and differ in their last argument, 1 and 0, so
    // they extend left and right from the same point and stay joined whatever the date's length.
    auto label = draw::text(line.get(), "有效期至：", 0, 0, 24, kLight, 1);
    auto date = draw::text(line.get(), "", 0, 0, 24, dateColour, 0);
    date->name = "txtDate";
    const double end = model_->cardEnd(year ? 13 : 3);
    // The end moment itself still counts as running. The flag and its negation drive the three
    // parts below, so the buy group is never shown together with the stamp and the validity line.
    const bool runs = c_.timelib->getCurTime() <= end;
    date->setText(c_.timelib->formatDate(end));
    buy->isVisible = !runs;
    stamp->isVisible = runs;
    line->isVisible = runs;
    std::weak_ptr<engine::Group> wbuy = buy, wline = line;
    std::weak_ptr<engine::DisplayObject> ws = stamp;
    std::weak_ptr<engine::Text> wd = date;
    btn->_onRelease = [this, year, gold, wbuy, wline, ws, wd](engine::TouchEvent&) {
        playButton();
        // The VIP level is read before the request goes out, because the level-up display at the
        // end needs the old value next to the one the model holds after the reply.
        const int64_t before = c_.userModel->data.vipLV;
        // The purchase uses its own numbers, 8 for the year card and 7 for the month card, while
        // the card's end is looked up with 13 and 3. The two pairs are not interchangeable.
        model_->reqMonthCardInfo(year ? 8 : 7, scope.wrap([this, year, gold, before, wbuy, wline, ws, wd](bool changed) {
            if (auto b = wbuy.lock()) b->isVisible = false;
            auto stamp = ws.lock();
            if (stamp) stamp->isVisible = true;
            SealOptions so;
            so.onComplete = scope.wrap([this, year, wline, wd] {
                auto line = wline.lock();
                if (!line) return;
                // The end is asked for again, since the text set when the tab was drawn holds the
                // date from before the purchase.
                if (auto d = wd.lock()) d->setText(c_.timelib->formatDate(model_->cardEnd(year ? 13 : 3)));
                line->isVisible = true;
                // Made visible at alpha 0 first, so that the line fades in over 200 ms instead of
                // appearing at once.
                line->alpha = 0;
                engine::TransitionParams p;
                p.time = 200;
                p.set("alpha", 1);
                c_.engine.transitions.to(line, p);
            });
            if (stamp && c_.animations) c_.animations->seal(stamp, so);
            else if (so.onComplete) so.onComplete();
            // Three transitions share one time line: fade in from 0 to 200 ms, rise by 100 points
            // from 200 to 1200 ms, fade out from 1000 to 1200 ms. The fade out ends together with
            // the rise and then removes the effect, so a change to one of these times has to be
            // matched in the others.
            if (auto fx = c_.gUI->awards.createAwardEffect(json::array({1, 4, 0, gold}))) {
                fx->name = "fxGold";
                // The effect belongs to the view and not to the tab's content, so redrawing the
                // content does not by itself take it away.
                view->insert(fx);
                fx->x = kW / 2;
                fx->y = engine::Engine::kDesignHeight / 2;
                fx->alpha = 0;
                engine::TransitionParams in;
                in.time = 200;
                in.set("alpha", 1);
                c_.engine.transitions.to(fx, in);
                engine::TransitionParams up;
                up.time = 1000;
                up.delay = 200;
                up.set("y", fx->y - 100);
                c_.engine.transitions.to(fx, up);
                engine::TransitionParams out;
                out.time = 200;
                out.delay = 1000;
                out.set("alpha", 0);
                out.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
                c_.engine.transitions.to(fx, out);
            }
            if (c_.gMusic) c_.gMusic->playEffect("get1");
            // The flag from the reply decides whether the level-up is shown; the two levels just
            // tell it what to display.
            if (changed) c_.gUI->vip.VIPUp(before, c_.userModel->data.vipLV);
        }));
    };
}

// ---- VIP tiers

void WelfareView::VIPWelfare(engine::Group& content, const TabOptions& o, int64_t tier) {
    // Pairs of tab type and background. The order has no meaning, and a type that is not listed is
    // drawn without a background.
    static const std::pair<int64_t, const char*> kBackgrounds[] = {
        {7, "assets/image/bg/bg201.jpg"}, {4, "assets/image/bg/bg178.jpg"},  {8, "assets/image/bg/bg202.jpg"},
        {9, "assets/image/bg/bg213.jpg"}, {10, "assets/image/bg/bg208.jpg"}, {11, "assets/image/bg/bg214.jpg"},
        {12, "assets/image/bg/bg209.jpg"}};
    // The tab's type picks the background, while the tier passed in picks the awards, the unlock
    // and the conditions.
    const int64_t type = typeAt(o.index);
    setTitle(content, "assets/image/title/title119.png");
    for (const auto& [t, path] : kBackgrounds)
        if (t == type) background(content, path);
    const json awards = model_->tierAwards(tier);
    auto glows = std::make_shared<std::vector<std::shared_ptr<engine::DisplayObject>>>(awardRow(content, awards, 820, 25, true));
    auto stamp = engine::newImage(&content, kStamp);
    stamp->name = "imgStamp";
    stamp->x = kW / 2;
    stamp->y = 940;
    // A tier without an unlock gets a default one, so the code below can read its kind without
    // testing for absence.
    const auto unlock = ActiveViewModel::vipUnlockFormat(tier).value_or(ActiveViewModel::Unlock{});
    engine::ObjectPtr body;
    // Kind 3 shows a servant and kind 4 a wife. Their pictures need different scales, 1.3 and
    // 0.76, which is why the scale is set here and the shared position and mask further down.
    if (unlock.kind == 3)
        if (auto* s = c_.userModel->servant(unlock.id)) {
            body = s->createFullBody();
            if (body) body->xScale = body->yScale = 1.3;
        }
    if (unlock.kind == 4)
        if (auto* w = c_.userModel->wife(unlock.id)) {
            body = w->createFullBody();
            if (body) body->xScale = body->yScale = 0.76;
        }
    if (body) {
        body->name = "imgFigure";
        content.insert(body);
        body->x = 200;
        body->y = 600;
        body->mask.path = kFigureMask;
    }
    // No award left to take for this tier: the stamp stays as created, the glow goes, and neither
    // button nor requirement is drawn.
    if (!model_->getVipAward(tier)) {
        removeAll(*glows);
        return;
    }
    stamp->isVisible = false;
    const auto& p = c_.userModel->data;
    auto group = engine::newGroup(&content);
    group->name = "gClaim";
    // What is still missing, never below zero. With a threshold of 100 and 30 paid it is 70; with
    // 150 paid it is 0. A tier without a threshold counts as 0.
    const double need = std::max(0.0, loose::num(c_.userModel->getVipConfig(tier), "minRMB", 0) - p.RMB);
    std::string line = "距离VIP" + std::to_string(tier) + "还需充值：" + numText(need) + "元";
    if (unlock.kind == 4) line += "（官品达到正九品可领取）";
    auto txt = draw::text(group.get(), line, kW / 2, 930, 24, kLight);
    txt->name = "txtNeed";
    // The amount is hidden for tiers further off than the next one. At level 3, tier 5 hides it (3
    // < 4) and the group moves down 20 points; at level 4 it is shown. Tiers 1 and 2 show it at
    // any level.
    if (tier > 2 && p.vipLV < tier - 1) {
        txt->isVisible = false;
        group->y = 20;
    }
    // Below the tier the group gets the way to the recharge in the place where the claim button
    // would stand.
    if (p.vipLV < tier) {
        toRecharge(*group, kW / 2, 1010);
        return;
    }
    auto btn = commonButton(*group, "assets/image/button/btn6.png", "assets/image/button/btn6_over.png", kW / 2, 1010,
                            "btnClaim", "领取奖励");
    std::weak_ptr<engine::Group> wg = group;
    std::weak_ptr<engine::DisplayObject> ws = stamp;
    btn->_onRelease = [this, o, tier, unlock, awards, wg, ws, glows](engine::TouchEvent&) {
        playButton();
        // The rank is read at the tap, not when the tab is drawn, so a rank gained while the tab
        // is open counts. Below 2 the player gets the hint and no request is sent.
        if (unlock.kind == 4 && c_.userModel->data.officeLV < 2) {
            c_.gUI->toast("官品达到正九品即可领取");
            return;
        }
        // The reply brings its own kind and id, and the reveal below goes by those instead of the
        // unlock worked out while drawing.
        model_->reqVIP3(tier, awards, scope.wrap([this, o, awards, wg, ws, glows](int64_t kind, int64_t id) {
            if (o.listener) o.listener();
            // Removing the group takes the requirement line and the button away together.
            if (auto g = wg.lock()) g->removeSelf();
            auto stamp = ws.lock();
            if (stamp) stamp->isVisible = true;
            auto mask = blocker();
            std::weak_ptr<engine::DisplayObject> wm = mask;
            SealOptions so;
            // The glow ends and the awards appear once the seal is down. The blocker stays for two
            // more seconds and is removed before the servant or marriage display starts; for other
            // kinds it is just removed.
            so.onComplete = scope.wrap([this, kind, id, awards, wm, glows] {
                removeAll(*glows);
                c_.gUI->awards.createAwardFullEffect(awards);
                c_.engine.timers.performWithDelay(view, kRevealDelayMs, scope.wrap([this, kind, id, wm](engine::TimerEvent&) {
                    if (auto m = wm.lock()) m->removeSelf();
                    if (kind == 3) c_.gUI->showUnLockServant(true);
                    if (kind == 4) c_.gUI->marryAnimations(id);
                }));
            });
            if (stamp && c_.animations) c_.animations->seal(stamp, so);
            else if (so.onComplete) so.onComplete();
        }));
    };
}

// ---- group welfare, miracles, unlocks

void WelfareView::groupWelfare(engine::Group& content, const TabOptions&, int64_t) {
    const json& info = model_->d.activeInfo;
    // Without an SDK this is false. The game id is compared as text after numText.
    const bool fan = c_.sdk && numText(c_.sdk->getGameID()) == "2003";
    const std::string account = loose::textAt(info, 10);
    // The three variants exclude each other: the fan page comes first, then an account if one is
    // given, and the group number is what remains. Title, notice, note and contact box all follow
    // these two flags.
    const bool official = !fan && !account.empty();
    setTitle(content, fan ? "assets/image/title/titleFacebook.png"
                          : official ? "assets/image/title/title188.png" : "assets/image/title/title117.png");
    background(content, "assets/image/bg/bg175.jpg");
    engine::newImage(&content, "assets/image/light/light9.png")->x = 200;
    if (auto* s = c_.userModel->servant(23))
        if (auto body = s->createFullBody()) {
            body->name = "imgServant";
            content.insert(body);
            body->xScale = body->yScale = 1.2;
            body->x = 200;
            body->y = 600;
        }
    for (const char* deco : {"assets/image/bg/bg179.png", "assets/image/bg/bg161.png", "assets/image/tip/tip120.png",
                             "assets/image/tip/tip121.png", "assets/image/bg/bg177.png", "assets/image/bg/bg177.png",
                             "assets/image/bg/bg176.png"})
        engine::newImage(&content, deco)->x = kW / 2;
    NumImgOptions no;
    no.num = 24.0;
    no.imgType = 28;
    no.parent = &content;
    no.x = 560;
    no.y = 300;
    c_.gUI->createNumImg(no);
    auto notice = engine::newImage(&content, fan ? "assets/image/tip/faceBook.png"
                                                 : official ? "assets/image/tip/tip119_1.png" : "assets/image/tip/tip119.png");
    notice->name = "imgNotice";
    notice->x = kW / 2;
    notice->y = 700;
    const char* note = fan ? "注：点赞关注粉丝页后，私聊Miren领取HarlenCD-KEY！"
                           : official ? "注：关注后点击【礼包领取】选择【Qorvane】即可领取Harlen" : "注：进群后找客服要CD-KEY兑换码领取Harlen！";
    draw::text(&content, note, kW / 2, 1100, 22, kLight)->name = "txtNote";
    if (fan) {
        const json& pair = loose::at(info, 9);
        // Without the pair, the tab ends after the notice and note, with no frame, picture or tap.
        if (!pair.is_array()) return;
        auto box = draw::frame(&content, "assets/image/image9/image108.png", 150, 160, 0);
        box->name = "gFan";
        box->x = kW / 2;
        box->y = 900;
        auto img = engine::newImage(&content, "assets/image/button/btnFaceBook.png");
        img->name = "btnFan";
        img->x = kW / 2;
        img->y = 880;
        draw::text(&content, loose::textAt(pair, 1), kW / 2, 960, 22, kLight)->name = "txtFan";
        const std::string link = loose::textAt(pair, 2);
        // The picture is drawn in any case but reacts to a tap only when the link passes the
        // check. The link is copied into the handler, since the model's data may be replaced
        // later.
        if (isOpenableLink(link)) c_.gFunc->setTap(img, [this, link] { c_.engine.system.openURL(link); });
        return;
    }
    auto box = engine::newImage(&content, "assets/image/box/box65.png");
    box->x = kW / 2;
    box->y = 900;
    // Kept apart from the text on screen, which puts a label in front of the group number: the
    // pasteboard receives the bare value.
    const std::string copied = official ? account : loose::textAt(info, 6);
    draw::text(&content, official ? account : "官方QQ群：" + copied, kW / 2, 900, 24, kLight)->name = "txtContact";
    auto btn = commonButton(content, "assets/image/button/btn20.png", "assets/image/button/btn20_over.png", kW / 2, 1000, "btnCopy");
    engine::newImage(&content, official ? "assets/image/tip/tip173.png" : "assets/image/tip/tip118.png")->y = 1000;
    btn->_onRelease = [this, copied](engine::TouchEvent&) {
        playButton();
        c_.gUI->toast("已复制");
        if (!c_.pasteboard) return;
        // Clear and copy are tested separately, so a pasteboard that offers one of them is still
        // used for that one. Clearing has to come first, or it would wipe what was just copied.
        if (c_.pasteboard->clear) c_.pasteboard->clear();
        if (c_.pasteboard->copy) c_.pasteboard->copy(copied);
    };
}

// Lists the miracles in a row view that builds each row through a callback. The daily count is
// read once from the current VIP configuration, so each row shows the same number until the tab is
// drawn again.
void WelfareView::createMiracle(engine::Group& content, const TabOptions&, int64_t) {
    setTitle(content, "assets/image/title/title111.png");
    background(content, "assets/image/bg/bg168.jpg");
    const std::string count = numText(loose::num(c_.userModel->getVipConfig(), "miracle", 0));
    // Copied into a vector for access by index; the callback then takes its own copy, as the row
    // view may ask for rows after this function has returned.
    std::vector<json> rows;
    for (const json& r : loose::list(c_.serverData->table("miracle"))) rows.push_back(r);
    RowViewOptions ro;
    ro.width = 725;
    ro.height = 1040;
    ro.rowHeight = 200;
    ro.rowNum = static_cast<int>(rows.size());
    ro.topPadding = 30;
    ro.x = kW / 2;
    ro.top = 120;
    ro.createItemFunc = scope.wrap([rows, count](RowGroup& row) {
        // Row numbers start at 1, so row 3 reads rows[2]. Numbers outside the list leave the row
        // empty.
        if (row.index < 1 || static_cast<size_t>(row.index) > rows.size()) return;
        const json& r = rows[static_cast<size_t>(row.index - 1)];
        engine::newImage(&row, "assets/image/box/box52.png")->y = 100;
        auto pic = engine::newImage(&row, "assets/image/tip/miracle/" + loose::str(r, "miracleID") + ".png");
        pic->x = -250;
        pic->y = 100;
        engine::newImage(&row, "assets/image/other/rule6.png")->x = -100;
        auto right = engine::newImage(&row, "assets/image/other/rule6.png");
        right->x = 300;
        // The same ornament mirrored, so that the pair frames the row from both sides.
        right->xScale = -1;
        draw::text(&row, "每日触发：" + count + "次", -150, 60, 22, kLight, 0)->name = "txtCount";
        // Each "times" in the explanation is a placeholder for the count: with a count of 3, "gain
        // times gold" becomes "gain 3 gold". The search resumes behind the inserted text, so the
        // replacement itself is not scanned again.
        std::string explain = loose::str(r, "explain");
        for (size_t at = explain.find("times"); at != std::string::npos; at = explain.find("times", at + count.size()))
            explain.replace(at, 5, count);
        draw::text(&row, "神迹效果：" + explain, -150, 120, 22, kLight, 0)->name = "txtExplain";
    });
    if (auto rv = c_.gUI->boxes.createRowView(ro)) {
        rv->name = "rowMiracle";
        content.insert(rv);
    }
    draw::text(&content, "*提升VIP等级可额外获得次数", kW / 2, 1180, 22, kLight)->name = "txtMiracleNote";
}

// Draws two boxes in one scrolling list, the locked features first and the unlocked ones below.
// Heights are worked out from the number of entries beforehand, so the row steps and the height
// formulas have to change together.
void WelfareView::createUnlock(engine::Group& content, const TabOptions&, int64_t) {
    setTitle(content, "assets/image/title/title168.png");
    background(content, "assets/image/bg/bg168.jpg");
    auto list = draw::verticalList(&content, 0, 120, 750, 1000, 0, 20);
    list->name = "svUnlock";
    const auto table = model_->getUnlockTable();
    // Gives the condition text its lookups for office names and map configurations. They hold a
    // plain pointer to the user model, which is enough because they are used within this function.
    gfunc::UnlockSources us;
    UserModel* user = c_.userModel.get();
    us.officeName = [user](double lv) { return user->getOfficeName(static_cast<int64_t>(lv)); };
    us.mapConfig = [user](double id) { return user->getCurMapConfig(static_cast<int64_t>(id)); };
    const json& config = c_.clientData->table("sceneUnlockConfig");
    engine::ScrollView* sv = list.get();
    // Every part of the list goes through here, and the order of the calls is the stacking order:
    // a box first, then its veil, its heading and its rows.
    auto add = [sv](const engine::ObjectPtr& o) { append(*sv, o); };
    // A box of the list, grown to hold its rows, under its veil when it has one, headed by its image.
    auto box = [&add](double top, double h, const char* name, const char* head, bool veiled) {
        auto b = draw::frame(nullptr, "assets/image/box/box52.png", 750, h);
        b->name = name;
        add(b);
        b->x = 375;
        // The frame is placed by its centre: a box at top 0 with height 360 gets y 180. The veil
        // below uses the same centre and size so that it covers the frame exactly.
        b->y = top + h / 2;
        if (veiled) {
            auto veil = engine::newRect(nullptr, 375, top + h / 2, 750, h);
            veil->name = "veil";
            veil->setFillColor(0, 0, 0, 0.25);
            add(veil);
        }
        auto img = engine::newImage(nullptr, head);
        add(img);
        img->x = 375;
        img->y = top + 40;
    };
    double y = 0;
    if (!table.locked.empty()) {
        // 100 points for the heading and 130 for each entry. Two entries give 360: the rows start
        // at 100 and 230, and the second one's share ends at the box's lower edge.
        const double h = 100 + 130 * static_cast<double>(table.locked.size());
        box(y, h, "boxLocked", "assets/image/tip/tip155.png", true);
        double ry = y + 100;
        for (const json& r : table.locked) {
            auto name = draw::text(nullptr, loose::str(r, "name"), 40, ry, 24, kGrey, 0);
            name->name = "txtLockedName";
            add(name);
            add(draw::text(nullptr, "解锁条件：", 40, ry + 35, 20, kGrey, 0));
            // The condition is written beside its label on the same height, in red so that it
            // stands out from the grey of the locked entry.
            auto cond = draw::text(nullptr, gfunc::getSceneUnlockStr(loose::num(r, "id", 0), config, us), 150, ry + 35, 20, kRed, 0);
            cond->name = "txtCondition";
            add(cond);
            add(draw::text(nullptr, "系统简介：" + loose::str(r, "text"), 40, ry + 70, 20, kGrey, 0));
            auto sep = engine::newImage(nullptr, "assets/image/other/line2.png");
            add(sep);
            sep->x = 375;
            // The separator lies 105 points into the entry's 130, below the description at 70 and
            // clear of the next name.
            sep->y = ry + 105;
            ry += 130;
        }
        // Moves on past the box and a gap of 20: after two locked entries the next box starts at
        // 380. With no locked entries y is still 0 and the unlocked box begins at the top.
        y += h + 20;
    }
    if (!table.unlocked.empty()) {
        // Entries here have no condition line and take 110 points instead of 130, so three of them
        // give a height of 430.
        const double h = 100 + 110 * static_cast<double>(table.unlocked.size());
        box(y, h, "boxUnlocked", "assets/image/tip/tip156.png", false);
        for (double x : {200.0, 550.0}) {
            auto orn = engine::newImage(nullptr, "assets/image/other/rule6.png");
            add(orn);
            orn->x = x;
            // Level with the heading image, which the box places 40 points below its top.
            orn->y = y + 40;
        }
        double ry = y + 100;
        for (const json& r : table.unlocked) {
            auto name = draw::text(nullptr, loose::str(r, "name"), 40, ry, 24, kOrange, 0);
            name->name = "txtOpenName";
            add(name);
            add(draw::text(nullptr, "系统简介：" + loose::str(r, "text"), 40, ry + 40, 20, kDeepYellow, 0));
            ry += 110;
        }
    }
}

}  // namespace client
