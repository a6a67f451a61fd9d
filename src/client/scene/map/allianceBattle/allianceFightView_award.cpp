// The award panel of the last battle (the alliance award for the leader or the deputy, the
// personal award of each member), its claims and their reveal, and the line-up banner of
// both alliances.
#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/allianceBattle/allianceFightParts.hpp"
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;

// Builds three displays from the model's data: the award panel, the reveal of a claimed reward and
// the line-up banner. The panel lays out two sections whose rows leave weak handles to their
// button, stamp and lights in the view; drawAwardStatus then switches the buttons and stamps
// according to awardGetInfo. A claim goes to the model, and its reply marks the section, opens the
// reveal and redraws the status. The reveal unfolds in timed steps and can be closed only after
// the last one. The banner stands apart from this and reads only the team records and the
// opponent's state.
constexpr double kBoxW = 700, kBoxH = 1140, kSlotGap = 140, kRevealGap = 120;
constexpr const char* kStamp = "assets/image/tip/tip22.png";
// These values serve as the receiveType of the request and as the 1-based place in aAwardList;
// minus 1 they index claimBtn_, stamp_ and lights_. Changing them breaks all of these together.
constexpr int kAlliance = 1, kPersonal = 2;

// Indexed by position - 1, so a position must be checked to lie within 1 to 4 first.
const char* const kPositionLabel[4] = {"【盟   主】", "【副盟主】", "【精   英】", "【成   员】"};

}  // namespace

engine::Group* AllianceFightView::awardPanel() const { return alive(awardRoot_); }
engine::Group* AllianceFightView::reveal() const { return alive(revealRoot_); }

// ---------------------------------------------------------------- the award panel

void AllianceFightView::showAwardPanel(engine::Group* parent) {
    if (!parent || !c_.gUI) return;
    // Removes an earlier panel first, since the handles below can follow just one panel at a time.
    if (auto old = awardRoot_.lock()) old->removeSelf();
    const auto& d = model_->d;
    // Keeps the personal state as it was when the panel opened; claim() tests this copy and not
    // the current value.
    personalAtOpening_ = loose::intAt(d.awardGetInfo, 3);
    auto m = draw::maskedPanel(parent, 0.6, "gAwardPanel", "panel");
    // Stored before the early return below, so that the next opening can find and remove a panel
    // that got no further.
    awardRoot_ = m.group;
    if (!allianceFightParts::boxInPopup(c_, scope, m, kBoxW, kBoxH)) return;
    engine::Group* p = m.panel.get();
    // The panel's origin is its centre, so its upper edge lies at -570 and the offsets below count
    // down from there.
    const double top = -kBoxH / 2;
    draw::picture(p, "assets/image/scene/alliance/title/title17.png", 0, top + 40, "imgTitle");
    const bool noEnemy = d.enemyAllicaneID == AllianceFightViewModel::kNoEnemy;
    label(p,
          noEnemy ? std::string("无联盟敢来迎战，本轮盟战不战而胜！")
                  : "本轮对手：" + model_->areaLabel(d.enemyDistrict, d.enemyAllianceName) + "（" +
                        std::to_string(d.enemyAllianceLV) + "级）",
          24, "blue5", 0, top + 100)
        ->name = "txtOpponent";

    // The alliance section.
    auto sec1 = ui::newGroup(p);
    sec1->name = "gAllianceAward";
    // The section is 350 high and placed by its centre, hence the 175: it starts 140 below the
    // panel's edge and ends at 490, which puts its centre at y = -255.
    sec1->y = top + 140 + 175;
    guiparts::nine(sec1.get(), "assets/image/image9/image39.png", 640, 350, 30, 0, 0, guiparts::sizes(c_));
    auto strip = draw::picture(sec1.get(), "assets/image/bg/bg215.png", 0, -140, "imgStrip");
    auto level = ui::newGroup(sec1.get());
    level->name = "gLevelLine";
    level->y = -140;
    auto t19 = draw::picture(level.get(), "assets/image/scene/alliance/title/title19.png", -90, 0, "imgLevelA");
    NumImgOptions no;
    no.num = static_cast<double>(d.enemyAllianceLV);
    no.imgType = 37;
    no.parent = level.get();
    if (auto n = c_.gUI->createNumImg(no)) {
        n->name = "imgLevel";
        n->x = -20;
    }
    draw::picture(level.get(), "assets/image/scene/alliance/title/title20.png", 90, 0, "imgLevelB");
    (void)t19;
    // A zero in field 5 takes precedence over a missing opponent: strip and level line are hidden
    // and other pictures stand in their place. The level line is built in any case and only hidden
    // where it does not apply.
    if (loose::intAt(d.awardGetInfo, 5) == 0) {
        if (strip) strip->isVisible = false;
        level->isVisible = false;
        draw::picture(sec1.get(), "assets/image/image9/image142.png", 0, -140, "imgStripAlt");
        draw::picture(sec1.get(), "assets/image/scene/alliance/title/title22.png", 0, -140, "imgTitleAlt");
    } else if (noEnemy) {
        level->isVisible = false;
        draw::picture(sec1.get(), "assets/image/scene/alliance/title/title21.png", 0, -140, "imgNoEnemy");
    }
    drawAwardRow(*sec1, kAlliance, loose::at(d.aAwardList, 1), -10);

    // The personal section.
    auto sec2 = ui::newGroup(p);
    sec2->name = "gPersonalAward";
    // Starts at 510, 20 below the alliance section, and is 330 high, so it ends at 840; the rules
    // follow at 865.
    sec2->y = top + 510 + 165;
    guiparts::nine(sec2.get(), "assets/image/image9/image39.png", 640, 330, 30, 0, 0, guiparts::sizes(c_));
    draw::picture(sec2.get(), "assets/image/bg/bg216.png", 0, -130, "imgStrip");
    draw::picture(sec2.get(), "assets/image/scene/alliance/title/title18.png", 0, -130, "imgPersonalTitle");
    drawAwardRow(*sec2, kPersonal, loose::at(d.aAwardList, 2), 0);

    // The rules.
    const std::pair<const char*, const char*> rules[5] = {{"联盟奖励：", "yellow"},
                                                          {"1.对手联盟等级越高，我方胜利后奖励越丰富", "blue5"},
                                                          {"个人奖励：", "yellow"},
                                                          {"1.胜利奖励：（敌方联盟等级x100）个人贡献+盟战榜加成", "blue5"},
                                                          {"2.战败奖励：100个人贡献", "blue5"}};
    double ry = top + 865;
    for (const auto& [s, colour] : rules) {
        label(p, s, 24, colour, -310, ry, 0)->name = "txtRule";
        ry += 36;
    }

    // The texts that depend on the claim state have a group of their own, so a claim can redraw
    // them without rebuilding the panel. This must come after both drawAwardRow calls, which fill
    // the button and stamp handles, and awardStatus_ must be set before drawAwardStatus, which
    // returns early without it.
    auto status = ui::newGroup(p);
    status->name = "gAwardStatus";
    awardStatus_ = status;
    drawAwardStatus();
    status->toFront();
    if (c_.animations) c_.animations->popIn(m.panel);
}

void AllianceFightView::drawAwardRow(engine::Group& section, int list, const json& awards, double y) {
    const size_t n = loose::size(awards);
    // Shows at least four slots: two awards give two award icons and two empty ones, while six
    // awards give six slots.
    const size_t slots = std::max<size_t>(n, 4);
    auto row = ui::newGroup(&section);
    row->name = "gAwardRow";
    row->y = y;
    // Drops the handles of an earlier panel; otherwise setAwardLights would go on walking through
    // lights that are gone.
    lights_[list - 1].clear();
    const double x0 = -250;
    for (size_t i = 0; i < slots; ++i) {
        const json& a = i < n ? loose::at(awards, i + 1) : json();
        auto icon = i < n ? c_.gUI->icons.createIconWithNum(a) : c_.gUI->icons.createIconWithNumNotTap(json());
        if (!icon) continue;
        row->insert(icon);
        icon->name = i < n ? "iconAward" : "iconEmpty";
        // The first four slots stand at -250, -110, 30 and 170, to the left of the stamp and
        // button column at 240.
        icon->x = x0 + static_cast<double>(i) * kSlotGap;
        if (i < n)
            if (auto light = guiparts::loopEffect(c_.gUI->effects.get(), icon.get(), "box_light", 600)) {
                light->name = "fxLight";
                lights_[list - 1].push_back(light);
            }
    }
    const double right = 240;
    auto stamp = draw::picture(&section, kStamp, right, y, list == kAlliance ? "imgStampAlliance" : "imgStampPersonal");
    // Hidden until drawAwardStatus decides between stamp and button.
    if (stamp) stamp->isVisible = false;
    stamp_[list - 1] = stamp;
    CommonButtonOptions bo;
    bo.text = "领取";
    bo.btnType = 36;
    bo.width = 140;
    bo.height = 62;
    bo.colorHex = "e0f4fe";
    bo.parent = &section;
    bo.onRelease = scope.wrap([this, list](engine::TouchEvent&) { claim(list); });
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        btn->name = list == kAlliance ? "btnClaimAlliance" : "btnClaimPersonal";
        btn->x = right;
        btn->y = y + 100;
        claimBtn_[list - 1] = btn;
    }
}

void AllianceFightView::setAwardLights(int list, bool visible) {
    // The list number becomes an array index, so anything but the two known kinds has to be turned
    // away here.
    if (list != kAlliance && list != kPersonal) return;
    for (const auto& w : lights_[list - 1])
        if (auto l = w.lock()) l->isVisible = visible;
}

// Brings the panel in line with awardGetInfo. It runs when the panel is built and again after a
// claim, so each run sets buttons and stamps explicitly and does not rely on their former state.
// It does nothing once the status group is gone.
void AllianceFightView::drawAwardStatus() {
    auto g = awardStatus_.lock();
    if (!g || !common::isExist(g.get())) return;
    // Without this a second run would draw its labels over those of the first.
    common::cleanGroups(g.get(), 0);
    const json& info = model_->d.awardGetInfo;
    auto show = [](const std::weak_ptr<engine::DisplayObject>& w, bool v) {
        if (auto o = w.lock()) o->isVisible = v;
    };
    const std::string claimer = loose::textAt(info, 2);
    const double top = -kBoxH / 2;
    // Field 2 holds the name of whoever claimed the alliance award, and an empty one means it is
    // still open. The button then shows for ordinary members too; claim() turns them away by
    // position.
    if (claimer.empty()) {
        label(g.get(), "联盟奖励由盟主/副盟主领取", 22, "blue5", 0, top + 140 + 175 + 150)->name = "txtClaimHint";
        show(claimBtn_[0], true);
        show(stamp_[0], false);
    } else {
        show(claimBtn_[0], false);
        show(stamp_[0], true);
        label(g.get(), "领取者:" + claimer, 24, "blue5", 240 - 60, top + 140 + 175 + 70, 1)->name = "txtClaimer";
    }
    // Starts from the unclaimed look; the tests of field 3 below change it only for 1 and -1.
    show(stamp_[1], false);
    show(claimBtn_[1], true);
    // The moment in field 1 itself still counts as before, matching the comparison in claim().
    const bool before = model_->now() <= loose::numAt(info, 1);
    // The grey tone is set on the parts of each button, and setting it to false takes it off again
    // on a later run. It changes only the look: the buttons keep their release handler.
    for (const auto& w : claimBtn_)
        if (auto b = std::dynamic_pointer_cast<engine::Group>(w.lock()))
            for (const auto& child : b->children()) child->grayscale = before;
    // Up to the start the personal state is left undrawn, so an absent member sees the grey button
    // and not yet the red text.
    if (before) return;
    const int64_t personal = loose::intAt(info, 3);
    // 1 swaps the button for the stamp, -1 replaces it with the text for not having taken part,
    // and any other value leaves the button in place.
    if (personal == 1) {
        show(stamp_[1], true);
        show(claimBtn_[1], false);
    } else if (personal == -1) {
        show(claimBtn_[1], false);
        label(g.get(), "未参加本轮盟战", 24, "red", 240, top + 510 + 165 + 100)->name = "txtAbsent";
    }
}

void AllianceFightView::claim(int receiveType) {
    playButton();
    // Positions 1 and 2 may claim for the alliance. For the others the time only selects the
    // toast: not started yet, or reserved for the leader and deputy.
    if (receiveType == kAlliance && c_.userModel->data.alliance.position > 2) {
        if (model_->now() <= loose::numAt(model_->d.awardGetInfo, 1)) return toast("盟战尚未开始");
        return toast("联盟奖励仅由盟主/副盟主领取");
    }
    if (receiveType == kPersonal && personalAtOpening_ == -1) return toast("未达领取要求！");
    // The model is updated before this callback runs, so drawAwardStatus reads the new claim
    // state. The panel may have been closed while the request was under way, which is why button
    // and stamp are locked again and skipped when gone.
    model_->reqGetAward(receiveType, scope.wrap([this, receiveType](const json& reward) {
        const size_t i = static_cast<size_t>(receiveType - 1);
        if (auto b = claimBtn_[i].lock()) b->isVisible = false;
        if (auto s = stamp_[i].lock(); s && common::isExist(s.get())) {
            s->isVisible = true;
            // The stamp's animation is played here because drawAwardStatus only switches
            // visibility, also when a panel opens on an award claimed earlier.
            if (c_.animations) c_.animations->seal(s);
        }
        setAwardLights(receiveType, false);
        showAwardReveal(reward, receiveType);
        drawAwardStatus();
    }));
}

// ---------------------------------------------------------------- the reveal

void AllianceFightView::showAwardReveal(const json& list, int kind) {
    const size_t n = loose::size(list);
    // An empty reward opens no reveal, so the player is not left with a dark page showing nothing.
    if (n == 0 || !view || !c_.gUI) return;
    if (auto old = revealRoot_.lock()) old->removeSelf();
    auto root = ui::newGroup(view.get());
    root->name = "gAwardReveal";
    revealRoot_ = root;
    auto black = draw::page(root.get(), 0.7, "rectRevealBlack");
    // The channel is carried along to the touch handler, which stops this sound when the reveal
    // closes.
    const std::optional<int> channel = c_.gMusic ? c_.gMusic->playEffect("up_bgm") : std::nullopt;
    // Rounds up to full rows of five: 5 awards take one row and 7 take two.
    const size_t rows = (n + 4) / 5;
    auto title = draw::picture(root.get(), "assets/image/title/title50.png", ui::_MW, 450, "imgRevealTitle");
    if (title && c_.animations) c_.animations->seal(title, SealOptions{800, {}});
    // The callbacks hold weak pointers, since the page's own listener would otherwise keep the
    // page alive through itself. Each step locks them anew and stops if the reveal has been
    // removed meanwhile.
    std::weak_ptr<engine::Group> wr = root;
    std::weak_ptr<engine::Rect> wb = black;
    // The steps run later than this call, when the caller's reward may no longer exist, so they
    // work on a copy.
    const json awards = list;
    c_.engine.timers.performWithDelay(root, 200, scope.wrap([this, wr, wb, rows, awards, kind, channel](engine::TimerEvent&) {
        auto root = wr.lock();
        if (!root || !common::isExist(root.get())) return;
        // The panel grows downwards from y = 450, hence its centre at 450 + h / 2: two rows give a
        // height of 444 and a centre at 672.
        const double h = 200 + static_cast<double>(rows) * 122;
        auto panel = guiparts::nine(root.get(), "assets/image/bg/bg57.png", 690, h, 20, ui::_MW, 450 + h / 2,
                                    guiparts::sizes(c_));
        auto boxGroup = ui::newGroup(root.get());
        boxGroup->name = "gRevealBox";
        boxGroup->x = ui::_MW;
        boxGroup->y = 450 + 120;
        draw::picture(boxGroup.get(), "assets/image/box/box18.png", 0, 0, "imgRevealBox");
        SlideInOptions so;
        so.from = "left";
        so.time = 300;
        // The caption, the icons and the permission to close wait for the box to finish sliding
        // in.
        so.onComplete = scope.wrap([this, wr, wb, rows, awards, kind, channel] {
            auto root = wr.lock();
            if (!root || !common::isExist(root.get())) return;
            engine::Group* box = nullptr;
            for (const auto& ch : root->children())
                if (ch->name == "gRevealBox") box = static_cast<engine::Group*>(ch.get());
            if (box) {
                auto cap = label(box, kind == 1 ? "恭喜大人获得胜利" : "参战奖励", 26, nullptr, 0, 0);
                cap->name = "txtRevealCaption";
                cap->setFillColor(255 / 255.0, 246 / 255.0, 190 / 255.0);
            }
            for (const auto& ch : root->children())
                if (ch->name == "imgRevealTitle") ch->toFront();
            const size_t n = loose::size(awards);
            for (size_t r = 0; r < rows; ++r)
                for (size_t k = 0; k < 5; ++k) {
                    const size_t i = r * 5 + k;
                    // Cells past the last award get an empty icon, so 7 awards fill 10 cells,
                    // three of them empty.
                    auto icon = c_.gUI->icons.createIconWithNumNotTap(i < n ? loose::at(awards, i + 1) : json());
                    if (!icon) continue;
                    root->insert(icon);
                    icon->name = i < n ? "iconReveal" : "iconRevealEmpty";
                    icon->xScale = icon->yScale = 0.9;
                    // Column 2 is the middle one, so the five icons stand at -240, -120, 0, 120
                    // and 240 around the centre.
                    icon->x = ui::_MW + (static_cast<double>(k) - 2) * kRevealGap;
                    // Rows lie 120 apart, with 20 more after the first: 670, 810, 930.
                    icon->y = 450 + 220 + static_cast<double>(r) * 120 + (r >= 1 ? 20 : 0);
                }
            if (c_.particleDesigner) {
                auto fx = c_.particleDesigner->newEmitter("assets/particle/4.json");
                root->insert(fx);
                fx->x = ui::_MW;
                fx->y = 480;
            }
            // From now on a touch that ends closes it.
            if (auto b = wb.lock()) b->fields["ready"] = true;
        });
        if (c_.animations) c_.animations->slideIn(boxGroup, so);
        (void)panel;
    }));
    std::weak_ptr<engine::Group> wroot = root;
    // Each touch is consumed, so nothing beneath the page reacts. Touches that end before "ready"
    // is set have no other effect, which keeps a hasty one from closing a reveal that is still
    // unfolding.
    black->addEventListener("touch", [this, wb, wroot, channel](engine::TouchEvent& e) {
        auto b = wb.lock();
        if (!b || !b->field<bool>("ready") || e.phase != engine::Phase::Ended) return true;
        // Clearing the mark first makes a second touch within the 100 ms before removal do
        // nothing.
        b->fields.erase("ready");
        if (c_.gMusic) c_.gMusic->stopChannel(channel);
        if (auto r = wroot.lock())
            c_.engine.timers.performWithDelay(r, 100, [wroot](engine::TimerEvent&) {
                if (auto r = wroot.lock()) r->removeSelf();
            });
        return true;
    });
    // Taps are consumed as well, or they could reach what lies under the page.
    black->addEventListener("tap", [](engine::TapEvent&) { return true; });
}

// ---------------------------------------------------------------- the line-up banner

engine::GroupPtr AllianceFightView::createLineUpBanner() {
    // The group has no parent yet; the caller receives it and has to place it.
    auto g = ui::newGroup(nullptr);
    g->name = "gLineUpBanner";
    const json& teams = model_->d.tFightList;
    const double base = c_.runtimeData ? loose::num(c_.runtimeData->getAreaTypeBaseCount(), 0) : 0;
    engine::ScrollViewOptions so;
    so.parent = g.get();
    so.width = 750;
    so.height = 490;
    so.x = ui::_MW;
    so.y = ui::_MH + 425;
    so.topPadding = 20;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    auto list = engine::newScrollView(so);
    list->name = "svLineUp";
    // Both alliances share one scroll view, so the longer member list decides its height.
    size_t most = 0;
    for (int side = 1; side <= 2; ++side) {
        const bool left = side == 1;
        const json& t = loose::at(teams, static_cast<size_t>(side));
        const double cx = left ? ui::_MW - 195 : ui::_MW + 195;
        const json& members = allianceFight::members(t);
        // An opponent ID of 0 or less, which includes the -999 of no opponent, gets a backdrop and
        // a short text; the rest of that side is skipped.
        if (!left && loose::intAt(t, 2) <= 0) {
            draw::picture(g.get(), "assets/image/scene/alliance/bg/bg15.png", ui::_MW + 187, 1065, "imgBackdropRight");
            label(g.get(), "本轮盟战为空", 22, "blue5", 570, 1076)->name = "txtEmpty";
            continue;
        }
        const json& look = loose::at(t, 6);
        if (auto body = c_.userModel->createBody(loose::intAt(look, 3), loose::intAt(look, 5), loose::intAt(look, 4))) {
            g->insert(body);
            body->name = left ? "gLeaderLeft" : "gLeaderRight";
            body->x = cx;
            body->y = ui::_MH;
        }
        draw::picture(g.get(), left ? "assets/image/image9/image141.png" : "assets/image/image9/image140.png", cx, 746,
                      "imgAreaBadge");
        NumImgOptions no;
        no.num = numText(gfunc::getPlat(loose::numAt(t, 1), base)) + "q";
        no.imgType = 43;
        no.parent = g.get();
        if (c_.gUI)
            if (auto n = c_.gUI->createNumImg(no)) {
                n->name = "imgAreaNum";
                n->x = cx - n->width() / 2;
                n->y = 746;
            }
        draw::picture(g.get(), left ? "assets/image/scene/alliance/bg/bg16.png" : "assets/image/scene/alliance/bg/bg15.png",
                      left ? ui::_MW - 187 : ui::_MW + 187, 1065, left ? "imgBackdropLeft" : "imgBackdropRight");
        draw::picture(g.get(), left ? "assets/image/bg/bg218.png" : "assets/image/bg/bg219.png", cx, 790, "imgPlate");
        label(g.get(), loose::textAt(t, 3), 24, left ? "color3" : "blue5", cx, 790)->name =
            left ? "txtNameLeft" : "txtNameRight";
        const size_t n = loose::size(members);
        most = std::max(most, n);
        if (n == 0) {
            // Only the opponent can be shown as dissolved, by state 2; otherwise an empty member
            // list reads as too few participants.
            const bool gone = !left && model_->d.enemyAllicaneState == 2;
            label(g.get(), gone ? "该联盟已解散\n本轮盟战失败" : "参战人数不足\n本轮盟战失败", 22,
                  left ? nullptr : "blue5", cx, 1076)
                ->name = left ? "txtShortLeft" : "txtShortRight";
        } else {
            auto cap = label(g.get(), "参战人数：", 22, left ? nullptr : "blue5", cx, 830, 1);
            auto count = label(g.get(), std::to_string(n), 22, "orange", cx, 830, 0);
            count->name = left ? "txtCountLeft" : "txtCountRight";
            // Centres caption and number as one line. The caption ends at the shared x and the
            // number begins there: with cx 180 and widths 110 and 20, x becomes 180 - 10 + 55 =
            // 225, and the line spans 115 to 245.
            cap->x = cx - count->width() / 2 + cap->width() / 2;
            count->x = cap->x;
        }
        for (size_t i = 1; i <= n; ++i) {
            const json& m = loose::at(members, i);
            auto row = ui::newGroup(nullptr);
            row->name = "gLineUpRow";
            list->insert(row);
            row->x = cx;
            // Each row is 60 high and placed by its centre below a margin of 10, giving 40, 100,
            // 160 and so on.
            row->y = 10 + static_cast<double>(i - 1) * 60 + 30;
            auto touch = engine::newRect(row.get(), 0, 0, 360, 60);
            touch->alpha = 0.01;
            draw::picture(row.get(), left ? "assets/image/image9/image130.png" : "assets/image/image9/image131.png", 0, 0,
                          "imgRow");
            const int64_t p = loose::intAt(m, 2);
            // A position outside 1 to 4 leaves the title out and shows the name alone, without
            // reading past the label array.
            const std::string pos = p >= 1 && p <= 4 ? kPositionLabel[p - 1] : "";
            label(row.get(), pos + loose::textAt(m, 3), 22, left ? nullptr : "blue5", 0, 0)->name = "txtLineUp";
        }
    }
    // The margin of 10, the longer list and 20 below it: 3 and 12 members give 10 + 720 + 20 =
    // 750.
    list->setScrollHeight(10 + static_cast<double>(most) * 60 + 20);
    return g;
}

}  // namespace client
