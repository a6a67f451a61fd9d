// The pre-fight view: the enemy's standing servants as cards, the player's servant with its
// blood and bonuses, and the buff button.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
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
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

// Builds the screen between choosing a servant and fighting. preFightView replaces the main group
// with a new group and fills it in order: heading and floor, enemy cards, then the player's part.
// The player's part has its own group because buying a buff redraws it alone. A tap on a card goes
// through pressEnemy, which may ask a question first, to startFight. Its reply removes this screen
// and hands over to the fight animations.
constexpr const char* kCardFrame = "assets/image/image9/image64.png";
// One x for each card slot, 230 apart around the screen's middle. drawEnemyCards indexes this with
// i below kEnemySlots, so the two must grow together.
constexpr double kSlotX[] = {ui::_MW - 230, ui::_MW, ui::_MW + 230};
constexpr double kCardY = 330;

std::string hpText(double cur, double max) { return numText(cur) + "/" + numText(max); }

// Gives a percentage: 300 of 1200 is 25. A maximum of zero or less gives 0 instead of a division
// by zero.
double ratio(double cur, double max) { return max > 0 ? cur / max * 100 : 0; }

// Pulses an object's alpha between from and to, for as long as it exists.
void pulse(Context& c, const std::weak_ptr<engine::DisplayObject>& obj, double from, double to) {
    // The weak pointer lets the cycle end by itself: once the object is gone, the next call
    // returns without starting a transition.
    auto o = obj.lock();
    if (!o || !common::isExist(o.get())) return;
    engine::TransitionParams p;
    p.time = 800;
    // The alpha starts from whatever the object has now; from is used just as the target of the
    // next leg. pulse(c, glow, 1, 0) fades to 0, then calls itself with the two swapped and
    // returns to 1.
    p.set("alpha", to);
    // The context is captured by address, since the callback runs long after this call has
    // returned. The Context must therefore outlive the pulsing.
    Context* cp = &c;
    p.onComplete = [cp, obj, from, to](engine::DisplayObject&) { pulse(*cp, obj, to, from); };
    c.engine.transitions.to(o, std::move(p));
}

}  // namespace

// Of the three states of autoShop, an explicit false opens the buff view at once; true and no
// value both leave it closed.
engine::Group* YamenView::preFightView(std::optional<bool> autoShop) {
    if (!view) return nullptr;
    // The main view and an older pre-fight view are taken down first, so that neither is left
    // beside the new one. The back button rebuilds the main view.
    if (auto* m = mainGroup()) m->removeSelf();
    if (auto* old = preFight()) old->removeSelf();
    if (c_.gMusic) c_.gMusic->rePlayBGM("yamenFight");
    auto g = ui::newGroup(view.get());
    g->name = "yamenPreFight";
    preFight_ = g;
    ui::newMaskLayer(g.get(), 1)->name = "preFightBlocker";
    drawPreFightHead(*g);
    drawEnemyCards(*g);
    auto player = ui::newGroup(g.get());
    player->name = "gPlayer";
    // This has to be set before refreshPlayerPart, which finds the group through player_ and
    // returns without drawing if it is unset.
    player_ = player;
    refreshPlayerPart();
    if (autoShop.has_value() && *autoShop == false) pressBuff();
    return g.get();
}

void YamenView::drawPreFightHead(engine::Group& g) {
    auto box = engine::newImage(&g, "assets/image/box/box39.png");
    box->anchorY = 0;
    box->x = ui::_MW;
    auto top = engine::newImage(&g, "assets/image/bg/bg125.png");
    top->anchorY = 0;
    top->x = ui::_MW;
    auto title = engine::newImage(&g, "assets/image/title/title78.png");
    title->x = ui::_MW;
    title->y = 50;
    auto back = engine::newImage(&g, "assets/image/button/btn67.png");
    back->name = "btnBack";
    back->x = ui::_W - 60;
    back->y = 50;
    // Going back removes this group first, then builds the main view afresh and changes the music
    // back.
    c_.gFunc->setTap(back, scope.wrap([this] {
        if (auto* p = preFight()) p->removeSelf();
        createMainView();
        playEffect("button");
        if (c_.gMusic) c_.gMusic->rePlayBGM("yamen");
    }));

    auto floor = ui::newGroup(&g);
    floor->name = "gFloor";
    auto under = engine::newImage(floor.get(), "assets/image/bg/yamen/yamen_bg11.png");
    under->x = ui::_MW;
    under->y = 560;
    auto court = engine::newImage(floor.get(), "assets/image/bg/yamen/yamen_bg1.jpg");
    court->x = ui::_MW;
    court->y = 760;
    auto seal = engine::newImage(floor.get(), "assets/image/bg/yamen/yamen_bg2.png");
    seal->name = "imgCourtSeal";
    seal->x = ui::_MW;
    seal->y = 760;
    if (c_.animations) c_.animations->breathingScale(seal, {1, 0.9, 800});
    auto side = engine::newImage(floor.get(), "assets/image/bg/yamen/yamen_bg10.png");
    side->anchorX = 0;
    side->y = 760;
    if (auto shade = guiparts::nine(floor.get(), "assets/image/image9/image63.png", 450, 60, 20, ui::_MW, 140,
                                    guiparts::sizes(c_)))
        shade->alpha = 0.3;
    if (auto shade = guiparts::nine(floor.get(), "assets/image/image9/image62.png", 450, 60, 20, ui::_MW, 1000,
                                    guiparts::sizes(c_)))
        shade->alpha = 0.3;

    const auto& e = model_->d.fightInfo.enemyInfo;
    auto line = ui::newGroup(&g);
    line->name = "gEnemyLine";
    auto name = outlined(line.get(), e.name, 26, "yellow", "black");
    name->name = "txtEnemyName";
    ui::setAnchor(name.get(), 0, 0.5);
    // With the anchor at the left edge, the name starts at 30 and the score can be placed at 30
    // plus the name's measured width, whatever its length.
    name->x = 30;
    name->y = 140;
    label(line.get(), "（分数：" + numText(e.yamenIntegral) + "）", 24, "yellow", 30 + name->width(), 140, 0)->name =
        "txtEnemyScore";
    auto tip = engine::newImage(line.get(), "assets/image/tip/tip80.png");
    tip->x = ui::_W - 170;
    tip->y = 140;
    NumImgOptions no;
    // Shows those still standing out of the total: 20 servants with 3 dead reads "17/20".
    no.num = std::to_string(e.servantNum - e.deadServantNum) + "/" + std::to_string(e.servantNum);
    no.imgType = 21;
    no.parent = line.get();
    no.x = ui::_W - 90;
    no.y = 140;
    if (auto n = c_.gUI->createNumImg(no)) n->name = "numStanding";
}

void YamenView::drawEnemyCards(engine::Group& g) {
    const auto& servants = model_->d.fightInfo.enemyInfo.servants;
    auto cards = ui::newGroup(&g);
    cards->name = "gEnemyCards";
    ServantModel maker(&c_.userModel->env);
    for (size_t i = 0; i < kEnemySlots && i < servants.size(); ++i) {
        const auto& s = servants[i];
        // An empty slot is skipped but keeps its place: with the second servant missing, the third
        // still stands at the third x and is called card3.
        if (s.servantID == 0) continue;
        // The background number is optional; without one, the empty box stands in and the image is
        // named a placeholder.
        const std::string bgPath = s.cardBg ? "assets/image/servant/cardBg/" + std::to_string(*s.cardBg) + ".png"
                                            : std::string(GUIIcons::kEmptyBox);
        // Builds one complete look of the card, called once for each button state. The resting
        // face is darkened to 0.9, while the pressed one has full brightness and the frame.
        auto face = [&](bool pressed) {
            auto f = std::make_shared<engine::Group>();
            engine::insertInto(nullptr, f);
            auto bg = engine::newImage(f.get(), bgPath);
            bg->name = s.cardBg ? "imgCardBg" : "imgCardBgPlaceholder";
            auto half = maker.createHalfBody(s.servantID);
            f->insert(half);
            const double t = pressed ? 1 : 0.9;
            half->setFillColor(t, t, t);
            if (pressed) engine::newImage(f.get(), kCardFrame);
            return f;
        };
        ui::ButtonOptions o;
        o.defaultImage = face(false);
        o.overImage = face(true);
        o.parent = cards.get();
        o.x = kSlotX[i];
        o.y = kCardY;
        // Cards count from 1, and this number travels unchanged through pressEnemy and startFight
        // into reqFight.
        const size_t index = i + 1;
        o.onRelease = scope.wrap([this, index](engine::TouchEvent&) { pressEnemy(index); });
        auto btn = ui::newButton(o);
        if (!btn) continue;
        btn->name = "card" + std::to_string(index);
        btn->xScale = btn->yScale = 1.1;
        // The glow is a sibling of the button and not part of its faces, so it goes on pulsing
        // whichever face is showing.
        auto glow = engine::newImage(cards.get(), kCardFrame);
        glow->name = "imgCardGlow";
        glow->x = kSlotX[i];
        glow->y = kCardY;
        glow->xScale = glow->yScale = 1.1;
        pulse(c_, glow, 1, 0);
    }
}

// Rebuilds the player's part from the model. The group is emptied but kept, so player_ stays valid
// and the buff view can call this any number of times.
void YamenView::refreshPlayerPart() {
    auto p = player_.lock();
    if (!p || !common::isExist(p.get())) return;
    clear(p.get());
    const auto& d = model_->d;
    const auto& m = d.fightInfo.myInfo;
    const auto& e = d.fightInfo.enemyInfo;
    auto* g = p.get();
    label(g, c_.userModel->data.nickName + "（分数：" + numText(d.yamenIntegral) + "）", 24, "yellow", 30, 640, 0)
        ->name = "txtMyName";
    // The servant model can be null. The body and name are then left out, and the total below is
    // shown as 0.
    if (m.sModel) {
        auto body = m.sModel->createFullBody();
        g->insert(body);
        body->name = "imgMyServant";
        body->xScale = body->yScale = 1.1;
        body->x = 200;
        body->y = 950;
        label(g, m.sModel->getName() + "（等级：" + std::to_string(m.sModel->lv) + "）", 26, "yellow", 400, 760, 0)
            ->name = "txtServantName";
    }
    struct Line {
        const char* label;
        std::string value;
        const char* name;
    };
    const double total = m.sModel ? m.sModel->getBookTotalAttr() : 0;
    const Line lines[] = {{"综合资质：", numText(total), "txtTotal"},
                          {"攻击加成：", numText(m.fightAdd) + "%", "txtFightAdd"},
                          {"技能加成：", numText(m.skillAdd) + "%", "txtSkillAdd"}};
    // The lines stand at 810, 853 and 896; each value starts where its label's measured width
    // ends.
    double y = 810;
    for (const Line& l : lines) {
        auto t = label(g, l.label, 24, "color3", 400, y, 0);
        label(g, l.value, 24, "green", 400 + t->width(), y, 0)->name = l.name;
        y += 43;
    }
    auto buff = guiparts::imageButton(g, "assets/image/button/btn30.png", "assets/image/button/btn30_over.png",
                                      ui::_W - 110, 1080, "btnBuff", scope.wrap([this] { pressBuff(); }));
    if (buff) {
        auto cap = engine::newImage(buff.get(), "assets/image/tip/tip59.png");
        cap->name = "imgBuffCaption";
        // The pulse marks that no buff has been bought yet. A redraw after a purchase leaves it
        // out, since buyLevel is then no longer 0.
        if (m.buyLevel == 0) {
            auto glow = engine::newImage(buff.get(), "assets/image/button/btn30_over.png");
            glow->name = "imgBuffPulse";
            pulse(c_, glow, 1, 0);
        }
    }
    if (e.deadServantNum > 0) {
        auto plate = ui::newGroup(g);
        plate->name = "gKills";
        plate->x = 420;
        plate->y = 1000;
        engine::newImage(plate.get(), "assets/image/image9/image65.png");
        NumImgOptions no;
        no.num = static_cast<long long>(e.deadServantNum);
        no.imgType = 20;
        no.parent = plate.get();
        no.x = -40;
        if (auto n = c_.gUI->createNumImg(no)) n->name = "numKills";
        auto tip = engine::newImage(plate.get(), "assets/image/tip/tip60.png");
        tip->x = 40;
    }
    auto barBg = engine::newImage(g, "assets/image/progress/progress9_bg.png");
    barBg->x = ui::_MW;
    barBg->y = ui::_H - 40;
    ui::ProgressOptions po;
    po.path = "assets/image/progress/progress9.png";
    po.parent = g;
    po.width = 740;
    // The bar takes a percentage, while the label over it shows the raw numbers from hpText.
    po.value = ratio(m.curHP, m.maxHP);
    if (auto bar = ui::newProgress(po)) {
        bar->name = "myBlood";
        bar->x = ui::_MW;
        bar->y = ui::_H - 40;
    }
    label(g, hpText(m.curHP, m.maxHP), 22, "white", ui::_MW, ui::_H - 40)->name = "txtMyBlood";
}

// The callback redraws the player's part, so new bonuses and blood show without rebuilding the
// cards.
void YamenView::pressBuff() {
    playEffect("button");
    createBuffView(scope.wrap([this] { refreshPlayerPart(); }));
}

// The question appears while there is neither a buff nor a kill. Either one is enough to go
// straight to the fight; otherwise the chosen card's number waits in okListener.
void YamenView::pressEnemy(size_t index) {
    playEffect("button");
    const auto& f = model_->d.fightInfo;
    if (f.myInfo.buyLevel == 0 && f.enemyInfo.deadServantNum == 0) {
        TextOptionOptions o;
        o.texts = {kNoBuffQuestion};
        o.okListener = scope.wrap([this, index] { startFight(index); });
        c_.gUI->showTextOption(o);
        return;
    }
    startFight(index);
}

void YamenView::startFight(size_t index) {
    // The flag is raised before the request and lowered by both the success and the failure
    // callback. A second tap while the reply is pending therefore sends nothing.
    if (fighting_) return;
    fighting_ = true;
    model_->reqFight(
        static_cast<int64_t>(index),
        scope.wrap([this](bool over) {
            fighting_ = false;
            if (auto* p = preFight()) p->removeSelf();
            fightAnimations(over);
        }),
        scope.wrap([this] { fighting_ = false; }));
}

}  // namespace client
