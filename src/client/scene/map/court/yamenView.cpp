/*
 * Builds the court's main view from the model and runs its idle life: the servant, the visit
 * badge, the guide and the frame for its dialogs. create maps the enter reply into the model
 * first, since all the drawing reads model_->d, then createMainView assembles the layers from back
 * to front. The view's parts are held as weak pointers because the display tree owns them, so
 * timers, transitions and taps check that their target still exists before using it.
 */
#include "client/scene/map/court/yamenView.hpp"

#include <cstdlib>

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

// Gives null both when the group is freed and when it is still held somewhere but no longer exists
// on display. The raw pointer does not keep the group alive, so use it at once and do not store
// it.
engine::Group* live(const std::weak_ptr<engine::Group>& g) {
    auto p = g.lock();
    return p && common::isExist(p.get()) ? p.get() : nullptr;
}

}  // namespace

YamenView::YamenView(Context& c) : c_(c) {
    // A fresh model of the scene's own: the enter reply is mapped into it again in create.
    model_ = std::dynamic_pointer_cast<YamenViewModel>(c.gFunc->getModel(kName));
    // Covers a missing model as well as one of another type, so model_ is set for the rest of the
    // scene's life.
    if (!model_) model_ = std::make_shared<YamenViewModel>(c);
}

YamenView::~YamenView() = default;

void YamenView::playEffect(const char* name) {
    if (c_.gMusic) c_.gMusic->playEffect(name);
}

std::shared_ptr<engine::Group> YamenView::outlined(engine::Group* parent, const std::string& text, double size,
                                                   const std::string& colour, const std::string& stroke, double width) {
    // A known colour name wins; anything else is read as hexadecimal RRGGBB. "ff8000" gives red 1,
    // green 128 / 255 and blue 0, and text that is not hexadecimal parses as 0, which is black.
    auto colourOf = [](const std::string& name) {
        if (const engine::Color* c = GColor::getColor(name)) return *c;
        const long v = std::strtol(name.c_str(), nullptr, 16);
        return engine::Color{((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, 1};
    };
    ui::StrokeTextOptions o;
    o.text = text;
    o.size = size;
    o.color = colourOf(colour);
    o.strokeColor = colourOf(stroke);
    o.width = width;
    o.parent = parent;
    return ui::newStrokeText(o);
}

engine::Group* YamenView::mainGroup() const { return live(main_); }
engine::Group* YamenView::preFight() const { return live(preFight_); }
engine::Group* YamenView::replay() const { return live(replayGroup_); }
engine::Group* YamenView::fightEnd() const { return live(fightEnd_); }
engine::Group* YamenView::comboAward() const { return live(combo_.root); }

void YamenView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Missing or malformed params become an empty object, so the lookup below has something to
    // read.
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    if (c_.gMusic) c_.gMusic->rePlayBGM("yamen");
    model_->mappingEnter(loose::get(params, "enterData"));
    createMainView();
    const auto& d = model_->d;
    // No kills never name a threshold, also when the combo table is empty.
    if (d.lastCombo > 0 && d.lastCombo == model_->getCurNeedWinNum(d.lastCombo) && d.haveReceive == 0)
        createComboAwardView(d.lastCombo);
}

void YamenView::createMainView() {
    if (!view) return;
    // The old group goes first, so this can be called again to rebuild the view without stacking a
    // second one.
    if (auto* old = mainGroup()) old->removeSelf();
    const int s = model_->getState();
    // The channel is kept so that pressBack can silence the sound when the player leaves.
    if ((s == 1 || s == 2) && c_.gMusic) weiwu_ = c_.gMusic->playEffect("weiwu");

    auto main = ui::newGroup(view.get());
    main->name = "yamenMain";
    main_ = main;
    // Goes in first so that it lies beneath everything else in the group.
    ui::newMaskLayer(main.get())->name = "mainBlocker";
    auto bg = engine::newImage(main.get(), "assets/image/bg/bg104.jpg");
    bg->name = "imgBg";
    bg->anchorX = bg->anchorY = 0;
    bg->setWidth(750);
    bg->setHeight(1294);
    auto top = engine::newImage(main.get(), "assets/image/bg/bg125.png");
    top->anchorY = 0;
    top->x = ui::_MW;
    auto hall = engine::newImage(main.get(), "assets/image/bg/bg124.png");
    hall->name = "imgHall";
    hall->anchorY = 0;
    hall->x = ui::_MW;
    hall->y = 350;
    hall->alpha = 0;
    // Must be set before drawServant, which decides whether the hall is visible.
    hall_ = hall;
    auto title = engine::newImage(main.get(), "assets/image/title/title77.png");
    title->name = "imgTitle";
    title->x = ui::_MW;
    title->y = 50;

    // Drawn between the hall and the table, so the servant stands in front of the one and behind
    // the other.
    drawServant(*main, s);
    auto table = engine::newImage(main.get(), "assets/image/other/table.png");
    table->name = "imgTable";
    table->anchorY = 0;
    table->x = ui::_MW;
    table->y = 1030;

    guiparts::imageButton(main.get(), "assets/image/button/btn31.png", "assets/image/button/btn31_over.png",
                          ui::_MW + 230, ui::_H - 240, "btnRank", scope.wrap([this] {
                              playEffect("button");
                              createScoreRankView();
                          }));
    guiparts::imageButton(main.get(), "assets/image/button/btn47.png", "assets/image/button/btn47_over.png",
                          ui::_MW - 230, ui::_H - 240, "btnVisit", scope.wrap([this] {
                              playEffect("button");
                              // The badge is emptied and the visit view opened only once the reply
                              // has arrived. child(2) relies on drawBadge adding the picture first
                              // and the text second.
                              model_->reqVisit(scope.wrap([this](const json&) {
                                  if (auto b = badge_.lock()) {
                                      b->isVisible = false;
                                      if (auto* g = dynamic_cast<engine::Group*>(b.get()))
                                          if (auto* t = dynamic_cast<engine::Text*>(g->child(2))) t->setText("");
                                  }
                                  createVisitView();
                              }));
                          }));
    // The badge is always built, even with nothing unread, so the visit button's callback can find
    // it.
    drawBadge(*main);
    createStateBubble();

    auto back = engine::newImage(main.get(), "assets/image/button/btn67.png");
    back->name = "btnBack";
    back->x = ui::_W - 60;
    back->y = 50;
    c_.gFunc->setTap(back, scope.wrap([this] { pressBack(); }));
    createNoticeView();
    if (auto rule = c_.gUI->vip.createRuleBtn(kRuleID)) {
        main->insert(rule);
        rule->name = "btnRule";
        rule->x = 60;
        rule->y = 150;
    }
    if (c_.userModel->data.isYamenGuide == 0) showGuide(*main);
}

void YamenView::drawServant(engine::Group& main, int state) {
    const auto& d = model_->d;
    // Without this a rebuild in a state that has no servant could still reach the previous button.
    servant_.reset();
    if (state != 0 && d.myServantID > 0) {
        ServantModel maker(&c_.userModel->env);
        auto normal = maker.createFullBody(d.myServantID);
        // Two separate bodies are needed, one for each look of the button: slightly darkened at
        // rest and at full brightness while pressed.
        auto over = maker.createFullBody(d.myServantID);
        normal->setFillColor(0.9, 0.9, 0.9);
        over->setFillColor(1, 1, 1);
        ui::ButtonOptions o;
        o.defaultImage = normal;
        o.overImage = over;
        o.parent = &main;
        o.x = ui::_MW;
        o.y = 700;
        o.onRelease = scope.wrap([this](engine::TouchEvent&) { pressServant(); });
        if (auto btn = ui::newButton(o)) {
            btn->name = "btnServant";
            btn->xScale = btn->yScale = 1.2;
            servant_ = btn;
        }
    }
    // In states 1 and 2 the hall and servant are visible at once. In the others they start
    // transparent and a repeating timer waits for the next fight time to fade them in.
    const bool shown = state == 1 || state == 2;
    if (auto h = hall_.lock()) h->alpha = shown ? 1 : 0;
    if (auto sv = servant_.lock()) sv->alpha = shown ? 1 : 0;
    if (shown) return;
    std::weak_ptr<engine::Group> weak = main_;
    // Copied, so this timer keeps the time its view was drawn with even if the model is mapped
    // again.
    const double next = d.nextFightTime;
    auto mainPtr = main_.lock();
    // The callback has to cancel its own timer, whose record is known only after performWithDelay
    // returns, so both share this holder. It is weak inside, so the callback does not keep its own
    // timer alive.
    auto handle = std::make_shared<std::weak_ptr<engine::TimerRecord>>();
    *handle = c_.engine.timers.performWithDelay(
        mainPtr, kRestTickMs,
        [this, weak, next, handle](engine::TimerEvent&) {
            // Runs before the cancel check, so the tick that first finds the time passed still
            // starts the fade and then ends the timer.
            restTick(weak, next);
            if (!live(weak) || next < c_.timelib->getCurTime())
                if (auto h = handle->lock()) c_.engine.timers.cancel(h);
        },
        0);
}

// The hall fades in first and the servant follows when it is done. Nothing happens while the time
// has not strictly passed or once fightTimes has reached 4, which is read from the model at the
// tick.
void YamenView::restTick(std::weak_ptr<engine::Group> main, double nextFightTime) {
    if (!live(main)) return;
    if (!(nextFightTime < c_.timelib->getCurTime()) || model_->d.fightTimes >= 4) return;
    auto hall = hall_.lock();
    if (!hall) return;
    engine::TransitionParams p;
    p.time = kFadeMs;
    p.set("alpha", 1);
    std::weak_ptr<engine::DisplayObject> sv = servant_;
    p.onComplete = [this, sv](engine::DisplayObject&) {
        // The view may have been rebuilt or closed during the hall's fade, and in state 0 there is
        // no servant at all.
        auto s = sv.lock();
        if (!s || !common::isExist(s.get())) return;
        engine::TransitionParams q;
        q.time = kFadeMs;
        q.set("alpha", 1);
        c_.engine.transitions.to(s, std::move(q));
    };
    c_.engine.transitions.to(hall, std::move(p));
}

void YamenView::pressServant() {
    // The servant starts the same next step as the status bubble.
    pressBubble();
}

void YamenView::drawBadge(engine::Group& main) {
    auto badge = ui::newGroup(&main);
    badge->name = "gBadge";
    badge->x = ui::_MW - 190;
    badge->y = ui::_H - 285;
    engine::newImage(badge.get(), "assets/image/other/numtip.png")->name = "imgNumTip";
    const int64_t n = model_->d.noReadVisitNum;
    guiparts::text(badge.get(), n != 0 ? std::to_string(n) : std::string(), 30, "color4")->name = "txtVisitNum";
    // Zero is hidden rather than shown as a number, and the text is left empty to match.
    badge->isVisible = n != 0;
    badge_ = badge;
    bob(badge_, badge->y, -1);
}

// Swings the badge by starting a new transition each time one ends: to baseY - 5, then baseY + 5,
// and so on, half a second each. The base is handed along rather than read back from the badge, so
// the offsets cannot add up. The chain ends by itself once the badge or the main group is gone.
void YamenView::bob(const std::weak_ptr<engine::DisplayObject>& badge, double baseY, int dir) {
    auto b = badge.lock();
    if (!b || !common::isExist(b.get()) || !mainGroup()) return;
    engine::TransitionParams p;
    p.time = 500;
    p.set("y", baseY + 5 * dir);
    p.onComplete = [this, badge, baseY, dir](engine::DisplayObject&) { bob(badge, baseY, -dir); };
    c_.engine.transitions.to(b, std::move(p));
}

void YamenView::pressBack() {
    playEffect("button");
    // weiwu_ is set only when the view was built in state 1 or 2, so it may be empty here.
    if (c_.gMusic && weiwu_) c_.gMusic->stopChannel(weiwu_);
    c_.gUI->bars.homeORmap();
}

void YamenView::showGuide(engine::Group& main) {
    // Marked before the first picture appears, so a rebuild of the main view does not begin the
    // guide again.
    c_.userModel->data.isYamenGuide = 1;
    auto layer = ui::newGroup(&main);
    layer->name = "gGuide";
    auto dim = ui::newMaskLayer(layer.get(), 0.9);
    dim->name = "guideDim";
    showGuideImage(layer, 1);
}

// Shows picture n; a tap removes it and calls this again with n + 1. Past the last picture the
// whole layer goes, and the dim with it.
void YamenView::showGuideImage(std::weak_ptr<engine::Group> layer, int n) {
    auto* g = live(layer);
    if (!g) return;
    if (n > kGuideImages) {
        g->removeSelf();
        return;
    }
    auto img = engine::newImage(g, "assets/image/guide/" + std::to_string(n) + ".jpg");
    img->name = "imgGuide" + std::to_string(n);
    img->x = ui::_MW;
    img->y = ui::_MH;
    // The listener belongs to the picture, so holding it strongly there would make the picture
    // keep itself alive.
    std::weak_ptr<engine::DisplayObject> weakImg = img;
    img->addEventListener("tap", engine::TapListener([this, layer, n, weakImg](engine::TapEvent&) {
                              playEffect("button");
                              if (auto i = weakImg.lock()) i->removeSelf();
                              showGuideImage(layer, n + 1);
                              // Reports the tap as handled, so it does not go on to what lies
                              // below.
                              return true;
                          }));
}

// ---------------------------------------------------------------- the court's dialogs

YamenView::Dialog YamenView::commonDialog(engine::Group* parent, double alpha, double w, double h,
                                          const std::string& title, const char* name) {
    Dialog d;
    // The group spans the dim and the panel, while only the panel is animated. Callers add their
    // content to the panel so that it moves with the box.
    auto m = draw::maskedPanel(parent, alpha, name, "panel", "dim");
    d.group = m.group;
    d.panel = m.panel;
    if (auto box = c_.gUI->boxes.createCommonBox(w, h)) {
        m.panel->insert(box);
        box->x = box->y = 0;
        d.box = box;
        // The close button sits inside this panel, so its callback takes weak pointers to avoid a
        // cycle of owners. Closing needs both: the panel to animate and the group to take away.
        std::weak_ptr<engine::DisplayObject> panel = m.panel, group = m.group;
        if (auto* btn = dynamic_cast<ui::Button*>(box->btnClose()))
            btn->_onRelease = scope.wrap([this, panel, group](engine::TouchEvent&) {
                playEffect("button");
                guiparts::closePopup(c_.animations.get(), panel, group);
            });
    }
    // Added after the box so that it lies over its frame. The panel's origin is its centre, so a
    // box 800 high puts the title at y = -370.
    draw::picture(m.panel.get(), title, 0, -h / 2 + 30, "imgTitle");
    // Without animations the panel is simply left in place at full size.
    if (c_.animations) c_.animations->popIn(m.panel);
    return d;
}

// These give null once the view is closed, so callers can use them to test whether it is open.
engine::Group* YamenView::rankView() const { return live(rank_); }
engine::Group* YamenView::caseView() const { return live(case_); }
engine::Group* YamenView::stateBubble() const { return live(bubble_); }

}  // namespace client
