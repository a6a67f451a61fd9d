/*
 * Runs the prisoner screen: create maps the enter reply, then builds the background, footnote,
 * head strip, health bar, figure and bottom bar. A tap on the figure goes to punish, which asks
 * the model for a fight, plays the hit and the awards, and then refreshes the parts from the
 * model. The strip and the bottom bar are torn down and rebuilt on each refresh, while the health
 * bar is kept so that its trail can slide. plateTimer_, hintShown_ and punished_ carry the name
 * plate's state between punish and refreshBottom.
 */
#include "client/scene/map/prison/prisonerView.hpp"

#include <algorithm>

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kStripX = 430, kStripY = 170, kStripW = 600, kStripH = 110;
constexpr double kBarW = 500, kBarH = 20;
constexpr double kPlateY = 420, kHintY = 470, kTapW = 280, kTapH = 400;
constexpr double kFootY = 1300, kFootRight = 730, kFootSize = 26;

// Null when the group has expired or no longer exists for the display tree, so callers test the
// result before use.
engine::Group* alive(const std::weak_ptr<engine::Group>& w) {
    auto g = w.lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}

}  // namespace

// Uses the registered model if its type fits, else a fresh one; model_ is not null from here on.
PrisonerView::PrisonerView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<PrisonerViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<PrisonerViewModel>(c);
}

engine::Group* PrisonerView::strip() const { return alive(strip_); }
engine::Group* PrisonerView::healthBar() const { return alive(bar_); }
engine::Group* PrisonerView::figure() const { return alive(figure_); }
engine::Group* PrisonerView::bottom() const { return alive(bottom_); }

void PrisonerView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void PrisonerView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    if (c_.gMusic) c_.gMusic->rePlayBGM("prisoner");
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    // The reply is mapped first, since everything built below reads the model.
    model_->mappingEnter(loose::get(params, "enterData"));
    model_->progressHadPrisonerConfig();

    buildBackground();
    guiparts::imageButton(view.get(), "assets/image/button/btn46.png", "assets/image/button/btn46.png", ui::_W - 50, 50,
                          "btnBack", [this] {
                              playButton();
                              c_.gUI->bars.homeORmap();
                          });
    buildFootnote();
    refreshStrip();
    buildBar();
    // This root stays for the life of the screen, so punish can hide and show the figure through
    // it. It is made before the bottom bar, whose plate and tap area have to lie over the figure.
    auto root = engine::newGroup(view.get());
    root->name = "gFigureRoot";
    figureRoot_ = root;
    refreshFigure();
    refreshBottom();
}

void PrisonerView::buildBackground() {
    auto bg = engine::newImage(view.get(), "assets/image/bg/bg115.jpg", engine::BaseDir::Resource, ui::_W, ui::_H);
    bg->name = "imgBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    draw::picture(view.get(), "assets/image/box/box40.jpg", ui::_MW, 60, "imgBanner");
    draw::picture(view.get(), "assets/image/title/title80.png", ui::_MW, 60, "imgTitle");
    draw::picture(view.get(), "assets/image/box/box41.png", ui::_MW, ui::_H - 120, "imgBottomFrame");
    draw::picture(view.get(), "assets/image/otherRole/prisoner/role2.png", 110, 760, "imgJailerLeft");
    draw::picture(view.get(), "assets/image/otherRole/prisoner/role3.png", ui::_W - 110, 760, "imgJailerRight");
}

// Laid out from right to left: right is the free edge, and each piece moves it by its own width.
void PrisonerView::buildFootnote() {
    auto g = engine::newGroup(view.get());
    g->name = "gFootnote";
    std::string note = "*战胜关卡可获得更多名望";
    const UserModel::Switch& sw = c_.userModel->sceneData.oneKeySwitch.oneKeyPrisoner;
    // A missing switch counts as off, and then neither the box nor the hint about it appears.
    const bool on = sw && *sw == 1;
    // The box needs both the switch and the limit; with the switch alone, the note tells how to
    // unlock it.
    const bool boxed = on && UserModel::checkLimit(PrisonerViewModel::kOneKeyLimit, static_cast<double>(n()));
    double right = kFootRight;
    if (on && !boxed) note += "，抓捕4名犯人解锁一键惩罚";
    if (boxed) {
        auto box = engine::newGroup(g.get());
        box->name = "chkOneKey";
        // With the box at 710 the label ends at 730 - 60 = 670. A label 100 wide makes the note
        // end at 560.
        box->x = right - 20;
        box->y = kFootY;
        auto off = engine::newImage(box.get(), "assets/image/checkBox/chk1.png");
        off->name = "imgUnchecked";
        auto ticked = engine::newImage(box.get(), "assets/image/checkBox/chk1_over.png");
        ticked->name = "imgChecked";
        const bool isOn = c_.userModel->sceneData.isOnePrisoner;
        off->isVisible = !isOn;
        ticked->isVisible = isOn;
        // The tap lives on the box, which owns both pictures, so weak pointers avoid a cycle. The
        // footnote isn't rebuilt by the refreshes, so the handler swaps the pictures itself.
        std::weak_ptr<engine::Image> weakOff = off, weakOn = ticked;
        c_.gFunc->setTap(box, [this, weakOff, weakOn] {
            playButton();
            bool& flag = c_.userModel->sceneData.isOnePrisoner;
            flag = !flag;
            if (auto o = weakOff.lock()) o->isVisible = !flag;
            if (auto o = weakOn.lock()) o->isVisible = flag;
        }, 1.0, 1.0);
        right -= 60;
        auto label = draw::text(g.get(), "一键惩罚", right, kFootY, kFootSize, draw::hexColor("ffffff"), 1);
        label->name = "txtOneKey";
        right -= label->width() + 10;
    }
    auto foot = draw::text(g.get(), note, right, kFootY, kFootSize, draw::hexColor("ffffff"), 1);
    foot->name = "txtFootnote";
}

// ---------------------------------------------------------------- strip

void PrisonerView::refreshStrip() {
    // Removes the old strip before building anew; strip_ always points to the latest.
    if (auto old = strip_.lock()) old->removeSelf();
    auto g = engine::newGroup(view.get());
    g->name = "gStrip";
    strip_ = g;
    const int64_t count = n();
    // Capped so the counter can't run past the end: with k() = 7 and 6 entries it reads 6/6.
    const int64_t m = std::min(k(), count);
    auto label = draw::text(g.get(), "收押犯人：", 75, kStripY - 20, 24, draw::hexColor("ffffff"));
    label->name = "txtStripLabel";
    auto num = draw::text(g.get(), numText(static_cast<double>(m)) + "/" + numText(static_cast<double>(count)), 75,
                          kStripY + 20, 24, draw::hexColor("ffffff"));
    num->name = "txtStripCount";
    draw::colour(*num, "deepYellow");

    ui::CusScrollViewOptions o;
    o.width = kStripW;
    o.height = kStripH;
    o.verticalScrollDisabled = true;
    auto sv = ui::newCusScrollView(o);
    sv->name = "svStrip";
    g->insert(sv);
    sv->x = kStripX;
    sv->y = kStripY;
    // Pads the strip with question marks: 2 entries give 7 heads, 3 give 6.
    const int64_t heads = count + (count < 3 ? 5 : 3);
    const double last = kHeadStart + static_cast<double>(heads - 1) * kHeadGap;
    // Runs from the centre of the first head to that of the last. It is inserted before the heads
    // so that they cover it.
    auto line = engine::newRect(nullptr, (kHeadStart + last) / 2, kStripH / 2, last - kHeadStart, 4);
    line->name = "rectLine";
    draw::colour(*line, "blue3");
    sv->insert(line);
    for (int64_t i = 1; i <= heads; ++i) {
        auto head = engine::newGroup(nullptr);
        head->name = "head" + std::to_string(i);
        head->x = kHeadStart + static_cast<double>(i - 1) * kHeadGap;
        head->y = kStripH / 2;
        head->xScale = head->yScale = kHeadScale;
        auto frame = engine::newImage(head.get(), "assets/image/headBg/headBg3.png");
        frame->name = "imgFrame";
        sv->insert(head);
        // No entry means a question mark, without face or tap.
        const PrisonerEntry* e = model_->hadEntry(i);
        if (!e) {
            auto q = draw::text(head.get(), "?", 0, 0, 80, draw::hexColor("ffffff"));
            q->name = "txtUnknown";
            draw::colour(*q, "deepYellow");
            continue;
        }
        auto face = engine::newImage(head.get(), "assets/image/map/npc_head/" + std::to_string(e->imageID) + ".png");
        face->name = "imgHead";
        // Heads before k() are grey and crossed out. Once k() passes the count this includes the
        // enlarged head as well.
        if (i < k()) {
            frame->grayscale = face->grayscale = true;
            auto cross = engine::newImage(head.get(), "assets/image/other/x.png");
            cross->name = "imgCross";
            cross->xScale = cross->yScale = 2;
        }
        if (i == m) {
            // The scale is set before setTap below, which is handed the head's own scale.
            head->xScale = head->yScale = kCurrentScale;
            BreathingScaleOptions b;
            b.showScale = kPulseHigh;
            b.hideScale = kPulseLow;
            b.time = kPulseMs;
            c_.animations->breathingScale(head, b);
        }
        GFunc::setView(*head, std::static_pointer_cast<ui::ScrollTarget>(sv));
        // The handler keeps a copy, so it doesn't depend on the model's entry staying where it is.
        const PrisonerEntry entry = *e;
        c_.gFunc->setTap(head, [this, entry] { openDetails(entry); }, head->xScale, head->xScale);
    }
    // Shifts the strip so that head m lands where the third head starts out; for m = 5 that is two
    // gaps to the left.
    if (m > 3) sv->setViewPosition(-static_cast<double>(m - 3) * kHeadGap, 0);
}

// ---------------------------------------------------------------- health bar

void PrisonerView::buildBar() {
    // With no bar made, healthBar() is null and both setBar and refreshBar return at once.
    if (k() > n()) return;
    auto g = engine::newGroup(view.get());
    g->name = "gHealth";
    g->x = ui::_MW;
    g->y = kBarY;
    bar_ = g;
    if (k() > a()) g->isVisible = false;
    refreshBar();
}

// The front jumps to the new value at once, while the trail may follow slowly and so shows the
// loss.
void PrisonerView::setBar(double health, bool slideTrail) {
    engine::Group* g = healthBar();
    if (!g) return;
    if (front_) front_->setValue(health);
    for (const auto& child : g->children())
        if (auto* t = dynamic_cast<engine::Text*>(child.get()); t && child->name == "txtHealth")
            t->setText("血量：" + numText(health) + "%");
    // refreshBar clears both proxies when it empties the bar.
    if (!trail_) return;
    // A new value ends the slide still running.
    const int slide = ++*trailToken_;
    if (!slideTrail) {
        trail_->setValue(health);
        return;
    }
    ChangeValueOptions o;
    // Starts from where the trail stands, so an interrupted slide goes on without a leap.
    o.fromValue = trail_->value();
    o.toValue = health;
    o.time = kTrailMs;
    ProgressProxyPtr proxy = trail_;
    // The counter is held weakly: when it is gone with the screen, late steps of the slide do
    // nothing.
    std::weak_ptr<int> current = trailToken_;
    o.onChange = [proxy, current, slide](const ValueEvent& v) {
        auto now = current.lock();
        if (now && *now == slide) proxy->setValue(v.value);
    };
    if (auto img = trail_->image()) c_.animations->changeValue(img, o);
}

void PrisonerView::refreshBar() {
    engine::Group* g = healthBar();
    if (!g) return;
    if (k() > a()) {
        // The proxies wrap the pictures removed here, so they have to be dropped together with
        // them.
        common::cleanGroups(g, 0);
        front_ = trail_ = nullptr;
        return;
    }
    // An empty group is new or was cleared, so the parts are made from back to front and the first
    // value is set without a slide. Later calls find them in place and let the trail slide.
    if (g->numChildren() == 0) {
        engine::newImage(g, "assets/image/progress/progress9_bg.png", engine::BaseDir::Resource, kBarW, kBarH)->name =
            "imgBarBack";
        auto trail = engine::newImage(g, "assets/image/progress/progress4.png", engine::BaseDir::Resource, kBarW, kBarH);
        trail->name = "imgBarTrail";
        auto front = engine::newImage(g, "assets/image/progress/progress9.png", engine::BaseDir::Resource, kBarW, kBarH);
        front->name = "imgBarFront";
        trail_ = c_.gUI->pakProgress(trail);
        front_ = c_.gUI->pakProgress(front);
        draw::text(g, "", 0, 0, 24, draw::hexColor("ffffff"))->name = "txtHealth";
        setBar(model_->health(), false);
        return;
    }
    setBar(model_->health(), true);
}

// ---------------------------------------------------------------- bottom bar

void PrisonerView::refreshBottom() {
    if (auto old = bottom_.lock()) old->removeSelf();
    // The old timer belongs to the plate just removed and must not run on beside the new one.
    if (plateTimer_) c_.engine.timers.cancel(plateTimer_);
    plateTimer_ = nullptr;
    auto g = engine::newGroup(view.get());
    g->name = "gBottom";
    bottom_ = g;
    const PrisonerViewModel::Data& d = model_->d;
    const double perDay = loose::num(c_.userModel->getPreMapConfig(), "prestige", 0);
    auto bar = engine::newRoundedRect(g.get(), ui::_MW, kBottomY, 640, 38, 6);
    bar->name = "rectBottom";
    bar->setFillColor(0, 0, 0);
    bar->strokeWidth = 3;
    const engine::Color edge = draw::hexColor("624c42");
    bar->setStrokeColor(edge.r, edge.g, edge.b);
    // Sets label, figure and tail side by side by their measured widths: a label at 75 that is 130
    // wide puts the figure at 205.
    auto pair = [&](const std::string& label, const std::string& figure, const std::string& tail, double x,
                    const char* name) {
        auto l = draw::text(g.get(), label, x, kBottomY, 26, draw::hexColor("ffffff"), 0);
        auto f = draw::text(g.get(), figure, x + l->width(), kBottomY, 26, draw::hexColor("ffffff"), 0);
        f->name = name;
        draw::colour(*f, "deepYellow");
        if (!tail.empty()) draw::text(g.get(), tail, f->x + f->width(), kBottomY, 26, draw::hexColor("ffffff"), 0);
    };
    // The figure after the slash is twice the daily yield: 150 a day shows 300.
    pair("当前名望：", numText(d.prestige) + "/" + numText(2 * perDay), "", 75, "txtPrestige");
    pair("每日产出：", numText(perDay), "名望", 420, "txtPerDay");

    if (k() == 1 && d.fightTimes == 0) openArrival(1);
    // Ends with the two figures only: no plate, hint, timer or tap area is made.
    if (k() > n()) {
        playButton();
        openAllDone();
        return;
    }
    // The name plate, the hint and the tap area over the figure.
    auto plate = engine::newGroup(g.get());
    plate->name = "gPlate";
    plate->x = ui::_MW;
    plate->y = kPlateY;
    plate_ = plate;
    auto plank = engine::newImage(plate.get(), "assets/image/bg/bg140.png");
    plank->rotation = 180;
    engine::newImage(plate.get(), "assets/image/map/nac_name1/" + std::to_string(k()) + ".png")->name = "imgName";
    // After a punishment the new plate starts hidden and the timer below fades it in; before the
    // first one it is visible from the start.
    if (punished_) {
        plate->isVisible = false;
        plate->alpha = 0;
    }
    std::weak_ptr<engine::Group> weakPlate = plate;
    engine::Engine* eng = &c_.engine;
    // The callback has to cancel its own timer, whose handle exists only after performWithDelay
    // returns. The holder is filled just below, and is weak so that the timer doesn't own itself.
    auto self = std::make_shared<std::weak_ptr<engine::TimerRecord>>();
    plateTimer_ = c_.engine.timers.performWithDelay(plate, 1000, [weakPlate, self, eng](engine::TimerEvent& ev) {
        auto p = weakPlate.lock();
        // Ticks before kPlateTicks only wait. The tick that reaches it starts the fade and ends
        // the timer, which would otherwise repeat without limit.
        if (!p || p->isDead() || ev.count < kPlateTicks) return;
        p->isVisible = true;
        engine::TransitionParams t;
        t.time = kPlateFadeMs;
        t.set("alpha", 1);
        eng->transitions.to(p, std::move(t));
        if (auto h = self->lock()) eng->timers.cancel(h);
    }, 0);
    *self = plateTimer_;

    const PrisonerEntry* e = model_->hadEntry(k());
    // Having exactly the needed prestige is enough, as in punish: with 100 needed, 100 shows the
    // hint and 99 doesn't. Without an entry there is no hint.
    hintShown_ = e && !(d.prestige < e->needPrestige);
    auto hint = engine::newImage(g.get(), "assets/image/tip/tip75.png");
    hint->name = "imgHint";
    hint->x = ui::_MW;
    hint->y = kHintY;
    hint->isVisible = hintShown_;
    UpDownActionOptions bob;
    bob.time = 1000;
    c_.animations->upDownAction(hint, bob);

    // Part of the bottom group, so every rebuild brings a fresh tap area along.
    auto area = engine::newRect(g.get(), kFigureX, kFigureY, kTapW, kTapH);
    area->name = "rectPunish";
    area->alpha = 0.01;
    c_.gFunc->setTap(area, [this] { punish(); }, 1.0, 1.0);
}

// ---------------------------------------------------------------- punishment

void PrisonerView::punish() {
    if (k() > n()) {
        c_.gUI->toast("所有犯人已惩罚！");
        return;
    }
    // Checked here before asking the server; a missing entry doesn't hold the request back.
    const PrisonerEntry* e = model_->hadEntry(k());
    if (e && e->needPrestige > model_->d.prestige) {
        c_.gUI->toast("名望不足！");
        return;
    }
    model_->reqFight(scope.wrap([this](const json& awards) {
        // Stays up from the reply until the awards have ended, so no second punishment starts in
        // between.
        auto mask = ui::newMaskLayer(view.get(), 0.01);
        mask->name = "maskPunish";
        // A plate timer still running would bring the plate back in the middle of the hit.
        if (plateTimer_) c_.engine.timers.cancel(plateTimer_);
        if (hintShown_) {
            if (auto p = plate_.lock()) p->isVisible = false;
            // Makes the next refreshBottom start its plate hidden, so this has to be set before
            // hurt finishes.
            punished_ = true;
        }
        // awards is only a reference to the caller's value, while the end of hurt comes later, so
        // a copy travels along.
        const json won = awards;
        std::weak_ptr<ui::MaskLayer> weakMask = mask;
        hurt(scope.wrap([this, won, weakMask] {
            // Comes before the award effect, so the bottom bar already shows the prestige after
            // the fight.
            refreshBottom();
            const json merged = gfunc::conbineFormat(won);
            // Closing step, handed to the award effect: it lifts the mask, shows the figure root
            // again and refreshes from the model.
            auto end = scope.wrap([this, weakMask] {
                if (model_->d.fightTimes == 0) openArrival(k());
                if (auto m = weakMask.lock()) m->removeSelf();
                if (auto* root = alive(figureRoot_)) root->isVisible = true;
                refreshAll();
            });
            if (auto fast = c_.gUI->awards.createAwardFullEffectFast(merged, end)) {
                fast->name = "gPunishFloats";
                fast->x = ui::_MW;
                fast->y = ui::_MH;
            }
            scatter(merged);
            // With fightTimes back at 0 the bar drops to empty and the figure is hidden, and the
            // refresh waits for end. Otherwise strip, figure and bar are refreshed now, and once
            // more at the end.
            if (model_->d.fightTimes == 0) {
                setBar(0, false);
                if (auto* root = alive(figureRoot_)) root->isVisible = false;
            } else {
                refreshAll();
            }
        }));
    }));
}

// Leaves out the bottom bar, which punish rebuilds on its own beforehand; rebuilding it here would
// restart the plate's wait.
void PrisonerView::refreshAll() {
    ++refreshes_;
    refreshStrip();
    refreshFigure();
    refreshBar();
}

}  // namespace client
