/*
 * Draws the expedition's main screen from the view model and turns taps into server requests.
 * create maps the enter reply into the model and builds the fixed parts once; refresh then clears
 * and redraws the top bar and the card area from the model's data. A fight tap snapshots the
 * strengths, sends the request and hands the reply to the battle scene, whose completion callback
 * redraws or slides to the next wave. Sweep and ranking taps check for expiry, ask the server and
 * then open a dialog. Display objects are held as weak pointers, so they are locked and tested
 * before use.
 */
#include "client/scene/map/expedition/taofaView.hpp"

#include <cmath>

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/campaign/fightViewModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

constexpr const char* kBackground = "assets/image/bg/bg203.jpg";
constexpr const char* kCardBg = "assets/image/image9/image28.png";
constexpr const char* kBodyMask = "assets/image/other/mask2.jpg";

}  // namespace

// The cast also yields null when the registered model is of another type, so the fallback covers
// both that case and a missing model; model_ is non-null from here on.
TaofaView::TaofaView(Context& c) : c_(c) {
    // A fresh model of the scene's own: the enter reply is mapped into it again in create.
    model_ = std::dynamic_pointer_cast<TaofaViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<TaofaViewModel>(c);
}

TaofaView::~TaofaView() = default;

void TaofaView::playEffect(const char* name) {
    if (c_.gMusic) c_.gMusic->playEffect(name);
}

void TaofaView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Params that are absent or not an object become an empty object, so the lookup of enterData
    // works on a valid value and mappingEnter keeps the fields the reply does not carry.
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    model_->mappingEnter(loose::get(params, "enterData"));
    if (c_.gMusic) c_.gMusic->rePlayBGM("card");
    createMainView();
}

// Returns a borrowed pointer, or null once the group has been released or no longer exists on the
// display. Callers use it at once and do not keep it.
engine::Group* TaofaView::mainView() const {
    auto m = main_.lock();
    return m && common::isExist(m.get()) ? m.get() : nullptr;
}

// Places count from 1, as in the card names and in fight: place 1 is cards_[0]. Null for 0 or for
// a place past the end is what ends the loop in refreshWithAnimation.
engine::Group* TaofaView::card(size_t place) const {
    if (place < 1 || place > cards_.size()) return nullptr;
    auto c = cards_[place - 1].lock();
    return c && common::isExist(c.get()) ? c.get() : nullptr;
}

bool TaofaView::sweepShown() const {
    auto b = sweepBtn_.lock();
    return b && b->isVisible;
}

// Builds the parts that live as long as the scene. The gTop and gMid groups stay in place while
// the refreshes replace their children, which is why top_ and mid_ remain valid across redraws.
void TaofaView::createMainView() {
    if (!view) return;
    auto main = ui::newGroup(view.get());
    main->name = "taofaMain";
    main_ = main;
    auto bg = engine::newImage(main.get(), kBackground);
    bg->name = "imgBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    bg->setWidth(ui::_W);
    bg->setHeight(ui::_H);

    auto top = ui::newGroup(main.get());
    top->name = "gTop";
    top_ = top;
    auto mid = ui::newGroup(main.get());
    mid->name = "gMid";
    mid_ = mid;

    if (auto rule = c_.gUI->vip.createRuleBtn(kRuleID)) {
        main->insert(rule);
        rule->x = 60;
        rule->y = 150;
    }
    auto rank = engine::newImage(main.get(), "assets/image/button/btn86.png");
    rank->name = "btnRank";
    rank->x = ui::_W - 70;
    rank->y = 150;
    rank->xScale = rank->yScale = 1.2;
    c_.gFunc->setTap(rank, scope.wrap([this] { pressRank(); }));

    guiparts::imageButton(main.get(), "assets/image/button/btn8.png", "assets/image/button/btn8.png", 60,
                          ui::_H - 60, "btnBack", scope.wrap([this] {
                              playEffect("button");
                              c_.gUI->bars.homeORmap();
                          }));
    auto sweep = guiparts::imageButton(main.get(), "assets/image/button/btn87.png", "assets/image/button/btn87.png",
                                       ui::_W - 80, ui::_H - 70, "btnOneKey", scope.wrap([this] { pressOneKey(); }));
    auto hint = ui::newGroup(main.get());
    hint->name = "gOneKeyHint";
    label(hint.get(), "*玩家累计胜场数达" + std::to_string(model_->d.oneKeyNeedWave) + "场，即可开启一键讨伐", 22,
          "yellow", ui::_MW + 60, ui::_H - 60)
        ->name = "txtOneKeyHint";
    sweepHint_ = hint;
    const bool open = model_->isOneKeyOpen();
    if (sweep) {
        sweepBtn_ = sweep;
        sweep->isVisible = open;
    }
    // The hint takes the place of the sweep button while sweeping is locked, so exactly one of the
    // two conditions holds here.
    hint->isVisible = !open;
    // Must come after the visibility is set: on a cleared ladder refreshMid hides the sweep
    // button, and setting it afterwards would bring the button back.
    refresh();
}

void TaofaView::refresh() {
    refreshTop();
    refreshMid();
}

void TaofaView::refreshTop() {
    auto top = top_.lock();
    if (!top || !common::isExist(top.get())) return;
    clear(top.get());
    UserModel& user = *c_.userModel;
    // Puts an icon at x and its text 30 to the right, left-aligned on the same line; the item at
    // 40 has its text starting at 70.
    auto item = [&](const char* icon, double x, const std::string& text, const char* name) {
        auto img = engine::newImage(top.get(), icon);
        img->x = x;
        img->y = 50;
        label(top.get(), text, 24, nullptr, x + 30, 50, 0)->name = name;
    };
    item("assets/image/tip/15.png", 40, numlib::Y(user.getForce()), "txtForce");
    item("assets/image/res/1.png", 260, numlib::Y(user.data.soldier), "txtSoldier");
    auto icon = engine::newImage(top.get(), "assets/image/res/5.png");
    icon->x = 480;
    icon->y = 50;
    const json& next = user.getNextOfficeCfg();
    // No next office row means the highest office is reached: the bar is drawn full and the text
    // ends in MAX, so need is not used in that case.
    const bool top_office = next.is_null();
    const double need = loose::num(next, "exp", 0);
    ui::ProgressOptions po;
    po.path = "assets/image/other/progress_red.png";
    po.parent = top.get();
    po.width = 200;
    po.value = top_office ? 100 : FightViewModel::barValue(user.data.exp, need);
    if (auto bar = ui::newProgress(po)) {
        bar->name = "expBar";
        bar->x = 610;
        bar->y = 50;
    }
    label(top.get(), numText(user.data.exp) + "/" + (top_office ? std::string("MAX") : numText(need)), 20, nullptr,
          610, 50)
        ->name = "txtExp";
}

// Lays out prefix, number and suffix from left to right with x as the running right edge, then
// shifts the whole row so that it is centred on the group's origin.
void TaofaView::drawWave(engine::Group& mid) {
    auto row = ui::newGroup(&mid);
    row->name = "gWave";
    row->x = ui::_MW;
    row->y = kMidTop - 40;
    wave_ = row;
    double x = 0;
    auto place = [&x](engine::DisplayObject& o) {
        o.anchorX = 0;
        o.x = x;
        x += o.width();
    };
    place(*engine::newImage(row.get(), "assets/image/num/35/di.png"));
    NumImgOptions no;
    no.num = static_cast<long long>(model_->d.curWaveNum);
    no.imgType = 35;
    no.parent = row.get();
    if (auto n = c_.gUI->createNumImg(no)) {
        n->name = "numWave";
        // The number images stand from their own origin; put the row's left edge there.
        const auto b = n->localBounds();
        // With x at 100 and bounds starting at -30, the number is placed at 130, so its visible
        // left edge lands exactly at 100.
        n->x = x - b.xMin;
        x += b.width();
    }
    place(*engine::newImage(row.get(), "assets/image/num/35/bo.png"));
    // By now x is the total width. For pieces 100, 60 and 40 wide it is 200, so every child moves
    // left by 100 and the row spans -100 to 100.
    for (const auto& child : row->children()) child->x -= x / 2;
}

void TaofaView::refreshMid() {
    auto mid = mid_.lock();
    if (!mid || !common::isExist(mid.get())) return;
    clear(mid.get());
    // Dropped before the cleared check, so card() finds nothing from the previous wave even when
    // no new cards are drawn.
    cards_.clear();
    wave_.reset();
    if (model_->isCleared()) {
        if (auto b = sweepBtn_.lock()) b->isVisible = false;
        label(mid.get(), "恭喜大人已通关讨伐战", 30, "orange", ui::_MW, ui::_MH - 30)->name = "txtCleared";
        label(mid.get(), "请明日再战", 30, "orange", ui::_MW, ui::_MH + 20)->name = "txtTomorrow";
        return;
    }
    drawWave(*mid);
    // Cards are positioned by their centre: the first is at 250 + 145 = 395, and the next is 290 +
    // 11 further down, at 696.
    double y = kMidTop + kCardH / 2;
    size_t place = 0;
    for (const TaofaViewModel::Npc& npc : model_->d.npcList) {
        auto card = ui::newGroup(mid.get());
        card->name = "card" + std::to_string(++place);
        card->x = ui::_MW;
        card->y = y;
        cards_.push_back(card);
        drawCard(*card, npc);
        // The handler captures place by value after it was incremented, so each button keeps its
        // own 1-based number. The same number is sent to the server as enemyId, which ties the
        // card order to npcList order.
        auto btn = c_.gUI->createCommonButton({.text = std::string("讨伐"),
                                                 .width = 151.0,
                                                 .height = 64.0,
                                                 .onRelease = scope.wrap([this, place](engine::TouchEvent&) { fight(place); }),
                                                 .parent = card.get()});
        if (btn) {
            btn->name = "btnFight";
            btn->x = kCardW / 2 - 100;
            btn->y = -kCardH / 2 + 60;
        }
        y += kCardH + kCardGap;
    }
}

// Coordinates are relative to the card's centre: with a 700 by 290 card, left is -120 and top is
// -145, so the name sits at y -105.
void TaofaView::drawCard(engine::Group& card, const TaofaViewModel::Npc& npc) {
    if (auto bg = guiparts::nine(&card, kCardBg, kCardW, kCardH, 20, 0, 0, guiparts::sizes(c_))) bg->name = "imgCardBg";
    const std::string id = std::to_string(npc.npcID);
    auto frame = engine::newContainer(&card, 200, kCardH - 20);
    frame->name = "gBody";
    frame->x = -kCardW / 2 + 110;
    auto body = engine::newImage(frame.get(), "assets/image/map/npc_body/" + id + ".png");
    body->name = "imgBody";
    body->xScale = body->yScale = 0.5;
    frame->mask.path = kBodyMask;
    const double left = -kCardW / 2 + 230;
    const double top = -kCardH / 2;
    label(&card, loose::str(model_->getNpcConfig(npc.npcID), "name"), 30, "yellow", left, top + 40, 0)->name = "txtName";
    label(&card, "士兵：" + numlib::Y(npc.soldier), 24, nullptr, left, top + 85, 0)->name = "txtSoldier";
    label(&card, "奖励：分数 +" + numText(model_->d.score) + "、政绩 +" + numText(model_->d.userExp), 24, "green", left,
          top + 125, 0)
        ->name = "txtReward";
    label(&card, "有概率获得以下道具：", 22, nullptr, left, top + 165, 0)->name = "txtDrops";
    const json& awards = npc.awardFormat;
    // Draws a fixed five slots, at x -80 to 260 in steps of 85. Slot i reads award i + 1; a
    // position without an array gets the empty box, and awards past the fifth are not shown.
    for (int i = 0; i < kSlots; ++i) {
        const double x = left + 40 + i * 85.0, y = top + 230;
        const json& format = loose::at(awards, static_cast<size_t>(i + 1));
        if (!format.is_array()) {
            auto empty = engine::newImage(&card, GUIIcons::kEmptyBox);
            empty->name = "slotEmpty";
            empty->x = x;
            empty->y = y;
            empty->xScale = empty->yScale = 0.7;
            continue;
        }
        auto icon = c_.gUI->icons.createIconWithNum(format);
        if (!icon) continue;
        icon->name = "slotItem";
        card.insert(icon);
        icon->x = x;
        icon->y = y;
        icon->xScale = icon->yScale = 0.7;
        // The amount and its backing are hidden, so the row tells which items may drop but not how
        // many.
        if (icon->txtNum) icon->txtNum->isVisible = false;
        if (icon->imgBgRect) icon->imgBgRect->isVisible = false;
        if (auto fx = guiparts::loopEffect(c_.gUI->effects.get(), &card, "box_light", 600, x, y)) fx->name = "boxLight";
    }
}

// Guards the button handlers: when it returns true the notice is already up and the caller must
// stop without sending a request.
bool TaofaView::expired() {
    if (!model_->isExpired()) return false;
    TextOptionOptions o;
    o.texts = {kResetNotice};
    o.showType = 2;
    // The listener captures the context rather than this, so it does not depend on the view still
    // existing when the notice is confirmed.
    Context* cp = &c_;
    o.okListener = [cp] { cp->gUI->bars.homeORmap(); };
    c_.gUI->showTextOption(o);
    return true;
}

// Checks run from the broadest to the narrowest: stale state, no soldiers, then a fight already
// under way or a place outside the list. busy_ stays set until the reply arrives, so a second tap
// does not send a second fight.
void TaofaView::fight(size_t place) {
    playEffect("button");
    if (expired()) return;
    UserModel& user = *c_.userModel;
    if (user.data.soldier <= 0) {
        c_.gUI->toast(kNoSoldier);
        return;
    }
    if (busy_ || place < 1 || place > model_->d.npcList.size()) return;
    busy_ = true;
    TaofaBattleArgs a;
    // Everything the battle needs is copied before the request, because the reply's mapping
    // overwrites the player's soldiers and may replace npcList and the wave number. Reading them
    // in the callback would show the state after the fight.
    const TaofaViewModel::Npc npc = model_->d.npcList[place - 1];
    a.iWave = model_->d.curWaveNum;
    a.mySoldier = user.data.soldier;
    a.myPower = user.getForce();
    a.npcSoldier = npc.soldier;
    a.npcPower = npc.npcPower;
    a.npcConfig = model_->getNpcConfig(npc.npcID);
    // Without a config row the battle still gets an object with the id and an empty name instead
    // of null.
    if (a.npcConfig.is_null()) a.npcConfig = {{"npcID", npc.npcID}, {"name", ""}};
    model_->reqFight(static_cast<int64_t>(place), scope.wrap([this, a]() mutable {
        busy_ = false;
        // The reply is already mapped when this callback runs, so isWin is the outcome of this
        // fight.
        a.isLeftWin = model_->d.isWin;
        // Runs when the battle is over. A win has moved the ladder on, so the old cards slide out
        // first; after a loss a plain redraw is enough.
        a.onComplete = scope.wrap([this] {
            if (model_->d.isWin == 1)
                refreshWithAnimation();
            else
                refresh();
        });
        showBattle(std::move(a));
    }));
}

// Slides the old cards out, then rebuilds and fades in the new wave. The model already holds the
// new wave, so refresh has to wait for the slide. The mask stays up from the first slide until the
// fade ends.
void TaofaView::refreshWithAnimation() {
    auto* main = mainView();
    if (!main) return;
    auto mask = ui::newMaskLayer(view.get());
    mask->name = "slideMask";
    std::weak_ptr<engine::DisplayObject> weakMask = mask;
    size_t k = 0;
    for (size_t place = 1; auto* c = card(place); ++place, ++k) {
        engine::TransitionParams p;
        p.time = kSlideMs;
        // Cards leave one after another: three start at 0, 150 and 300 ms and the last ends at
        // 700. Up to four finish before the rebuild at 900 ms.
        p.delay = kSlideStepMs * static_cast<int64_t>(k);
        p.set("x", c->x + kCardW);
        c_.engine.transitions.to(c->shared_from_this(), std::move(p));
    }
    // Holds when the new wave has just unlocked sweeping; once the button is visible, later wins
    // skip the toast. If the ladder is also cleared, the refresh below hides the button again.
    if (model_->isOneKeyOpen() && !sweepShown()) {
        if (auto b = sweepBtn_.lock()) b->isVisible = true;
        if (auto h = sweepHint_.lock()) h->isVisible = false;
        c_.gUI->toast(kOneKeyOpened);
    }
    c_.engine.timers.performWithDelay(view, kRebuildMs, [this, weakMask](engine::TimerEvent&) {
        refresh();
        auto mid = mid_.lock();
        if (!mid) return;
        // wave_ was set by the refresh just above; on a cleared ladder it is empty and the stamp
        // animation is skipped.
        if (auto wave = wave_.lock(); wave && c_.animations) c_.animations->seal(wave);
        mid->alpha = 0;
        engine::TransitionParams p;
        p.set("alpha", 1);
        p.onComplete = [weakMask](engine::DisplayObject&) {
            if (auto m = weakMask.lock()) m->removeSelf();
        };
        c_.engine.transitions.to(mid, std::move(p));
    }, 1);
}

// The dialog opens after the model has the sweep costs, from its cache or from the server. The
// inner callback is handed to the dialog and slides to the new wave once the sweep is finished.
void TaofaView::pressOneKey() {
    playEffect("button");
    if (expired()) return;
    model_->reqEnterOneKey(scope.wrap([this] { showOneKey(scope.wrap([this] { refreshWithAnimation(); })); }));
}

void TaofaView::pressRank() {
    playEffect("button");
    if (expired()) return;
    model_->reqFightRank(scope.wrap([this](const json& reply) { showRank(reply); }));
}

}  // namespace client
