/*
 * Builds the visits screen and runs its actions: a single visit, a one-key run and the energy
 * pill. Each sends its command through the model, and the reply callback shows the outcome and
 * then calls refreshPoints, which redraws the controls from the model's state. create first feeds
 * the enter data to the model, then createMainView draws the title bar, the street and the bottom
 * bar. Many display parts are held weakly because the display tree owns them, so they are looked
 * up again before each use.
 */
#include "client/scene/map/visits/findView.hpp"

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/screenButton.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kBackground = "assets/image/bg/bg250.jpg";
constexpr const char* kBarFrame = "assets/image/image9/image159.png";
constexpr const char* kReliefButton = "assets/image/button/find_relief.png";
constexpr const char* kCheckBox = "assets/image/other/checkBox.png";
constexpr const char* kCheckTick = "assets/image/other/checkTick.png";
constexpr double kTitleBarY = 140, kBottomY = 1160;
constexpr double kButtonX = 620, kButtonY = 1245;

// Gives null for a part that has expired or was removed. The pointer does not own the object, so
// use it at once and do not store it.
engine::Group* live(const std::weak_ptr<engine::Group>& g) {
    auto p = g.lock();
    return p && !p->isDead() ? p.get() : nullptr;
}

// An expired part is skipped, so callers need not know whether the control was ever made.
void setShown(const std::weak_ptr<engine::DisplayObject>& w, bool on) {
    if (auto b = w.lock()) b->isVisible = on;
}

}  // namespace

FindView::FindView(Context& c) : c_(c), model_(screenParts::modelFor<FindViewModel>(c, kName)) {}

void FindView::playButton() { screenParts::playButton(c_); }

double FindView::streetX() const { return street_ ? street_->getContentPosition().x : 0; }

engine::Group* FindView::popup() const { return live(popup_); }
engine::Group* FindView::feed() const { return live(feed_); }
engine::Group* FindView::relief() const { return live(relief_); }
// A hidden dimmer counts as absent here. oneKeyVisit therefore locks dimmer_ itself, as it has to
// bring a hidden one back.
engine::DisplayObject* FindView::dimmer() const {
    auto d = dimmer_.lock();
    return d && !d->isDead() && d->isVisible ? d.get() : nullptr;
}
// Reads 0 until a counter has been set.
int FindView::popupCounter() const { return popupCounter_ ? *popupCounter_ : 0; }

void FindView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Must come before createMainView, whose bottom bar draws luck and energy from the model
    // straight away.
    model_->mappingEnter(loose::get(screenParts::paramsOf(e), "enterData"));
    createMainView();
    if (c_.gMusic) c_.gMusic->rePlayBGM("find");
}

void FindView::createMainView() {
    auto main = engine::newGroup(view.get());
    main->name = "gFindMain";
    // Set before the parts below are made: createTitleBar and refreshButtom find their parent
    // through main_ and do nothing without it.
    main_ = main;
    auto bg = engine::newImage(main.get(), kBackground);
    bg->name = "imgBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    screenParts::text(main.get(), "寻访", 36, ui::_MW, 40, "lightWhite", 0.5)->name = "txtTitle";
    createTitleBar();
    createStreet();
    refreshButtom();

    CommonButtonOptions back;
    back.text = "返回";
    back.size = 40;
    back.parent = main.get();
    back.onRelease = scope.wrap([this](engine::TouchEvent&) {
        playButton();
        if (auto m = main_.lock()) m->removeSelf();
        c_.gFunc->gotoScene("map.mapView");
    });
    draw::placeButton(c_.gUI->createCommonButton(back), "btnBack", 660, 40);
    if (auto rule = c_.gUI->vip.createRuleBtn(3)) {
        main->insert(rule);
        rule->name = "btnRule";
        rule->x = 50;
        rule->y = 40;
    }
    // The guide comes last, when the screen it introduces is complete.
    if (c_.userModel->data.isFindGuide == 0) showGuide();
}

// Lays a mask over the scene for ms milliseconds. The timer holds the mask weakly, so nothing
// happens if it went away earlier.
void FindView::block(int64_t ms, const char* name) {
    auto mask = ui::newMaskLayer(view.get());
    mask->name = name;
    std::weak_ptr<engine::DisplayObject> weak = mask;
    c_.engine.timers.performWithDelay(view, ms, [weak](engine::TimerEvent&) {
        if (auto m = weak.lock()) m->removeSelf();
    });
}

// ---------------------------------------------------------------- title bar

void FindView::createTitleBar() {
    auto* main = live(main_);
    if (!main) return;
    auto bar = engine::newGroup(main);
    bar->name = "gTitleBar";
    bar->y = kTitleBarY;
    title_ = bar;
    UserModel& user = *c_.userModel;
    auto head = engine::newGroup(bar.get());
    head->name = "gHead";
    head->x = 80;
    // Made before the head picture, so the glow lies beneath it.
    if (user.getIsCanUp()) {
        OsselRoleOptions o;
        o.osselName = "lvUp";
        if (auto glow = c_.gUI->newOsselRole(o, head.get())) glow->name = "lvUp";
    }
    if (auto h = user.createHead()) {
        h->name = "imgHead";
        head->insert(h);
        c_.gFunc->setTap(h, scope.wrap([this] {
            playButton();
            c_.gFunc->gotoScene("home.userView");
        }));
    }
    auto influence = engine::newGroup(bar.get());
    influence->name = "gInfluence";
    influence->x = 170;
    influence->y = -30;
    influence->xScale = influence->yScale = 0.5;
    NumImgOptions n;
    n.num = numlib::Y(user.getInfluence());
    n.imgType = 1;
    n.xSpan = 3;
    n.parent = influence.get();
    c_.gUI->createNumImg(n);
    if (auto office = user.createOfficeNameImg()) {
        bar->insert(office);
        office->name = "imgOffice";
        office->x = 200;
        office->y = 30;
    }
    struct Box {
        int64_t id;
        double x, y;
    };
    // The id picks the icon and, through the name gRes plus id, the amount refreshTitle writes.
    // Money (2) stands top left, soldiers (1) top right, food (3) bottom left and gold (4) bottom
    // right.
    for (const Box& b : {Box{2, 420, -30}, Box{1, 590, -30}, Box{3, 420, 30}, Box{4, 590, 30}}) {
        auto box = engine::newGroup(bar.get());
        box->name = "gRes" + std::to_string(b.id);
        box->x = b.x;
        box->y = b.y;
        guiparts::nine(box.get(), kBarFrame, 160, 44, 10, 20, 0, guiparts::sizes(c_));
        auto icon = engine::newImage(box.get(), "assets/image/res/" + std::to_string(b.id) + ".png");
        icon->name = "imgRes";
        icon->x = -60;
        // Starts empty; the refreshTitle call at the end of this method fills it.
        screenParts::text(box.get(), "", 24, -35, 0, "lightWhite")->name = "txtValue";
    }
    guiparts::imageButton(bar.get(), "assets/image/button/btn_recharge.png", "assets/image/button/btn_recharge_over.png",
                          715, 0, "btnRecharge", scope.wrap([this] { c_.gFunc->gotoScene("home.rechargeView"); }));
    refreshTitle();
}

// Updates just the four amounts. The head, influence and office name are drawn by createTitleBar
// and stay as they are.
void FindView::refreshTitle() {
    auto* bar = live(title_);
    if (!bar) return;
    const UserModel::Data& u = c_.userModel->data;
    // The ids must agree with the boxes made in createTitleBar; an id without a box is skipped
    // below.
    const std::pair<int64_t, double> amounts[] = {{1, u.soldier}, {2, u.money}, {3, u.food}, {4, u.gold}};
    for (const auto& [id, amount] : amounts) {
        auto* box = dynamic_cast<engine::Group*>(screenParts::child(*bar, "gRes" + std::to_string(id)));
        auto* txt = box ? dynamic_cast<engine::Text*>(screenParts::child(*box, "txtValue")) : nullptr;
        if (txt) txt->setText(numlib::Y(amount));
    }
}

// ---------------------------------------------------------------- bottom bar

void FindView::refreshButtom() {
    // The bar is rebuilt from nothing, so the old one goes first or two would lie on top of each
    // other.
    if (auto old = bottom_.lock()) old->removeSelf();
    auto* main = live(main_);
    if (!main) return;
    auto bar = engine::newGroup(main);
    bar->name = "gBottom";
    bottom_ = bar;
    engine::Group* g = bar.get();
    // The frame reaches from kBottomY to the foot of the screen, so its height is the difference
    // of the two and its centre their mean. With a height _H of 1334 that would be 174 high,
    // centred at 1247.
    guiparts::nine(g, kBarFrame, 750, ui::_H - kBottomY, 20, ui::_MW, (ui::_H + kBottomY) / 2, guiparts::sizes(c_));

    screenParts::text(g, "运势：", 26, 20, 1205, "lightWhite")->name = "txtLuckLabel";
    flowers_ = createLuckFlowers(g, 1);
    flowers_->x = 100;
    flowers_->y = 1205;
    auto reliefBtn = engine::newImage(g, kReliefButton);
    reliefBtn->name = "btnRelief";
    reliefBtn->x = 480;
    reliefBtn->y = 1205;
    c_.animations->breathingScale(reliefBtn);
    c_.gFunc->setTap(reliefBtn, scope.wrap([this] {
        playButton();
        // A relief changes both luck and the stock that pays for it, so the bottom bar and the
        // title bar are both redrawn.
        createReliefDialog(scope.wrap([this] {
            refreshPoints();
            refreshTitle();
        }));
    }), 0.8, 1.0);

    screenParts::text(g, "体力：", 26, 20, 1260, "lightWhite")->name = "txtPowerLabel";
    auto energy = screenParts::text(g, "", 26, 100, 1260);
    energy->name = "txtPower";
    energy->setFillColor(draw::hexColor("91ff6a"));
    energyText_ = energy;

    // The three buttons share one position. showButtons keeps at most one of them visible, so any
    // new button here needs a condition that excludes the others.
    btnVisit_ = screenButton(*c_.gUI, g, "寻访", "btnVisit", kButtonX, kButtonY, scope.wrap([this] { visit(); }));
    btnPill_ = screenButton(*c_.gUI, g, "恢复体力", "btnPill", kButtonX, kButtonY, scope.wrap([this] { usePill(); }));
    btnOneKey_ = screenButton(*c_.gUI, g, "一键寻访", "btnOneKey", kButtonX, kButtonY, scope.wrap([this] { oneKeyVisit(); }));

    UserModel& user = *c_.userModel;
    const UserModel::Switch sw = user.sceneData.oneKeySwitch.oneKeyFind;
    // A missing switch counts as off: neither the check box nor the VIP hint is made.
    if (sw && *sw != 0) {
        if (!UserModel::checkLimit(2, static_cast<double>(user.data.vipLV))) {
            auto gate = screenParts::text(g, "*VIP2解锁一键寻访", 24, 20, 1305, "red");
            gate->name = "txtOneKeyGate";
        } else {
            auto row = engine::newGroup(g);
            row->name = "gOneKey";
            row->x = 40;
            row->y = 1305;
            screenParts::text(row.get(), "一键寻访", 24, 30, 0, "lightWhite")->name = "txtOneKey";
            auto box = engine::newImage(row.get(), kCheckBox);
            box->name = "chkOneKey";
            auto tick = engine::newImage(row.get(), kCheckTick);
            tick->name = "imgTick";
            // The choice lives in the user's scene data, not in this view, so a rebuilt bar shows
            // the tick as it was left.
            tick->isVisible = user.sceneData.isOneFind;
            tick_ = tick;
            c_.gFunc->setTap(box, scope.wrap([this] {
                playButton();
                // A reference, so the flip writes straight into the shared scene data that
                // showButtons and usePill read.
                bool& on = c_.userModel->sceneData.isOneFind;
                on = !on;
                setShown(tick_, on);
                showButtons();
            }), 1.0, 1.0);
        }
    }

    refreshPoints();
    // The callback needs its own handle to cancel itself, but the handle is known only after
    // performWithDelay returns. Sharing it lets the lambda be made first and see the value
    // assigned later.
    auto handle = std::make_shared<engine::TimerHandle>();
    *handle = c_.engine.timers.performWithDelay(
        view, kPointsMs,
        [this, handle](engine::TimerEvent&) {
            // Once the energy text is gone there is nothing left to update, so the timer ends
            // itself.
            if (!common::isExist(energyText_.lock().get())) {
                c_.engine.timers.cancel(*handle);
                return;
            }
            refreshPoints();
        },
        0);
}

// Without energy the pill button shows, whatever the one-key choice. With energy the choice
// decides: ticked shows the one-key button, unticked the plain visit.
void FindView::showButtons() {
    const bool hasPower = model_->d.power.points > 0;
    const bool one = c_.userModel->sceneData.isOneFind;
    setShown(btnVisit_, hasPower && !one);
    setShown(btnOneKey_, hasPower && one);
    setShown(btnPill_, !hasPower);
}

// Runs every second from the timer and after each reply. It recomputes the points first, because
// the text, the buttons and the flowers all read the result.
void FindView::refreshPoints() {
    setShown(btnVisit_, false);
    setShown(btnOneKey_, false);
    setShown(btnPill_, false);
    model_->regenerate();
    if (auto t = energyText_.lock(); t && !t->isDead()) {
        const FindViewModel::Pair& p = model_->d.power;
        if (p.points <= 0) {
            // With no energy left the text becomes a countdown to the next point; otherwise it
            // reads like 3/10. Both times must come from the same clock, the one the model's now()
            // uses.
            const double now = c_.timelib ? c_.timelib->getCurTime() : 0;
            t->setText(Timelib::format(model_->nextPowerTime() - now));
        } else {
            t->setText(numText(p.points) + "/" + numText(model_->physicalMax()));
        }
    }
    showButtons();
    if (flowers_) flowers_->refresh(model_->d.luck.points);
}

// ---------------------------------------------------------------- visits

void FindView::visit() {
    playButton();
    // If the model refuses the visit it shows a toast and never calls back, so nothing below runs
    // and the screen stays unchanged.
    model_->reqReward(scope.wrap([this](const json&) {
        // Taken once and copied into the options. For outcomes other than a wife each call draws a
        // new random row, and a later reply could replace the model's award while the street is
        // still scrolling.
        const FindViewModel::Build b = model_->getFindbuild();
        FindPopupOptions o;
        o.fType = model_->d.fType;
        o.roleIndex = b.person;
        o.bMarry = b.bMarry;
        o.aMarry = b.aMarry;
        o.award = model_->d.award;
        const int64_t place = b.place;
        auto open = scope.wrap([this, place, o] { createFindPopup(place, o); });
        // The qualified name is needed because the local place hides the static lookup. A null
        // result means the street has no such place, so the popup opens at once without scrolling.
        if (FindView::place(place)) {
            auto mask = ui::newMaskLayer(view.get());
            mask->name = "maskScroll";
            std::weak_ptr<engine::DisplayObject> weak = mask;
            // The steps are chained by callbacks: scroll to the place, pulse it, remove the mask,
            // open the popup. The mask stays until the pulse is over, and the popup comes after
            // its removal.
            scrollToBuild(place, scope.wrap([this, place, weak, open] {
                showTouchEffect(place, [weak, open] {
                    if (auto m = weak.lock()) m->removeSelf();
                    open();
                });
            }));
        } else {
            open();
        }
        // Plays findBeauty only for a wife whose award flag is not 0; every other outcome gets
        // findHouse. The sound starts with the scroll, not with the popup.
        const bool willing = model_->d.fType == FindViewModel::kWife && FindViewModel::flagOf(model_->d.award) != 0;
        if (c_.gMusic) c_.gMusic->playEffect(willing ? "findBeauty" : "findHouse");
        refreshPoints();
        refreshTitle();
    }));
}

void FindView::usePill() {
    playButton();
    // Checked before the mask and the question appear. reqProp checks the stock again, since the
    // answer may come later.
    const PropModel* pill = c_.userModel->prop(FindViewModel::kEnergyProp);
    if (!pill || pill->number <= 0) {
        c_.gUI->toast("道具不足！");
        return;
    }
    block(kPillBlockMs, "maskPill");
    // One closure serves both paths: one-key mode sends it at once, otherwise the confirmation box
    // runs it on OK.
    auto send = scope.wrap([this] {
        model_->reqProp(FindViewModel::kEnergyProp, scope.wrap([this](const json&) {
            c_.gUI->toast("体力已恢复！");
            // Energy above 0 swaps the pill button for a visit button.
            refreshPoints();
        }));
    });
    if (c_.userModel->sceneData.isOneFind) {
        send();
        return;
    }
    ItemFrameOptions o;
    o.prop = pill;
    o.text1 = "是否使用";
    o.text2 = "恢复体力！";
    o.num = 1;
    o.okListener = send;
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

void FindView::oneKeyVisit() {
    playButton();
    model_->reqOneReward(scope.wrap([this](const json& results, const FindViewModel::UnlockList& unlock) {
        // Numbers this run so that its feed can tell later whether a newer one has started.
        const int64_t run = ++generation_;
        auto dim = dimmer_.lock();
        if (dim) {
            dim->isVisible = true;
            // A fade-out left from the previous run would hide the dimmer when it ends, so it is
            // cancelled before the fade-in starts.
            c_.engine.transitions.cancel(dim.get());
            engine::TransitionParams in;
            in.time = kDimmerMs;
            in.set("alpha", kDimmerAlpha);
            c_.engine.transitions.to(dim, std::move(in));
        }
        FeedOptions o;
        o.tResult = results;
        o.tUnLockWife = unlock;
        o.onComplete = scope.wrap([this, run] {
            // An older feed that finishes late must not fade out the dimmer a newer run is using.
            // If run is 2 and generation_ is already 3, the callback does nothing.
            if (run != generation_) return;
            auto d = dimmer_.lock();
            if (!d || d->isDead()) return;
            engine::TransitionParams out;
            out.time = kDimmerMs;
            out.set("alpha", 0);
            // Hidden only after the fade, because dimmer() judges by visibility, not by alpha.
            out.onComplete = [](engine::DisplayObject& obj) { obj.isVisible = false; };
            c_.engine.transitions.to(d, std::move(out));
        });
        createOneKeyFeed(std::move(o));
        refreshPoints();
        refreshTitle();
    }));
}

}  // namespace client
