/*
 * Shows the married and the unmarried wives in two tabs and runs the summons. Changing the tab or
 * finishing a summons empties the content group and builds it again, so its objects are held by
 * weak pointers and tested before use. A random summons passes from randomSummon to present, which
 * scrolls to the wife's row and makes it pulse, and on to openSummonResult, whose done callback
 * rebuilds the married list. A timer refreshes the energy line every second and, with it, the
 * choice among three buttons that share one place.
 */
#include "client/scene/home/wives/wifeView.hpp"

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/screenButton.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

constexpr const char* kBackground = "assets/image/bg/bg1.jpg";
constexpr const char* kPanel = "assets/image/image9/image159.png";
constexpr const char* kRowFrame = "assets/image/wives/frame.png";
constexpr const char* kRowLight = "assets/image/wives/frame_light.png";
constexpr const char* kNamePlate = "assets/image/wives/namePlate.png";
constexpr const char* kHeart = "assets/image/icon/heart.png";
constexpr const char* kFlower = "assets/image/icon/flower.png";
constexpr const char* kCheckBox = "assets/image/other/checkBox.png";
constexpr const char* kCheckTick = "assets/image/other/checkTick.png";
constexpr double kBottomY = 1240, kListY = 680;

std::string idText(int64_t id) { return std::to_string(id); }

}  // namespace

// Gives null both for a group already freed and for one still referenced somewhere but marked
// dead, so callers need a single test. The result is a plain pointer for use at once, not for
// keeping.
engine::Group* WifeView::alive(const std::weak_ptr<engine::Group>& g) {
    auto p = g.lock();
    return p && !p->isDead() ? p.get() : nullptr;
}

WifeView::WifeView(Context& c) : c_(c) {
    // If no model of this type is registered under the scene's name, a new one is made, so the
    // rest of the class uses model_ without a null test.
    model_ = std::dynamic_pointer_cast<WifeViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<WifeViewModel>(c);
}

void WifeView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Params that are missing or not an object become an empty object, so the lookups below fall
    // back to their defaults and isLight to 0.
    const nlohmann::json params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    // Comes before the view is built, because createMainView takes the lists and the energy from
    // the model.
    model_->mappingEnter(loose::get(params, "enterData"));
    createMainView(loose::integer(loose::get(params, "isLight"), 0));
    // Waits until the view stands. Trigger 14 is tested only in the callback of 13, so the two
    // don't compete.
    c_.gGuide->checkRun({13}, scope.wrap([this](bool) { c_.gGuide->checkTrigger({14}); }));
}

void WifeView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void WifeView::stopSound() {
    if (sound_ && c_.gMusic) c_.gMusic->stop(*sound_);
    // The handle is dropped with the sound, so a second call, such as a row tap followed by the
    // back button, does nothing.
    sound_.reset();
}

CommonButtonPtr WifeView::button(engine::Group* parent, const std::string& text, const char* name, double x, double y,
                                 std::function<void()> fn) {
    return screenButton(*c_.gUI, parent, text, name, x, y, std::move(fn));
}

void WifeView::createMainView(int64_t isLight) {
    isLight_ = isLight;
    if (c_.gMusic) sound_ = c_.gMusic->playEffect("wife");
    auto bg = engine::newImage(view.get(), kBackground);
    bg->name = "imgBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    auto title = guiparts::text(view.get(), "红颜知己", 36, "lightWhite");
    title->name = "txtTitle";
    title->x = ui::_MW;
    title->y = 60;
    if (auto panel = guiparts::nine(view.get(), kPanel, 750, 1080, 30, ui::_MW, 700, guiparts::sizes(c_))) panel->name = "imgPanel";
    if (auto rule = c_.gUI->vip.createRuleBtn(5)) {
        view->insert(rule);
        rule->x = 50;
        rule->y = 60;
    }
    // 3: the two tabs.
    auto tabs = ui::newGroup(view.get());
    tabs->name = "gTabs";
    tabs->y = 150;
    // Shared by both listeners, since each has to reach the other tab and the second doesn't exist
    // yet when the first listener is made. The entries are weak, so a tab and a listener don't
    // keep each other alive.
    auto made = std::make_shared<std::vector<std::weak_ptr<Tab>>>();
    for (int n = 1; n <= 2; ++n) {
        auto g = ui::newGroup(tabs.get());
        g->name = "tab" + std::to_string(n);
        g->x = n == 1 ? 200 : 550;
        ui::ButtonOptions bo;
        bo.defaultImage = std::string("assets/image/button/tab1.png");
        bo.overImage = std::string("assets/image/button/tab1_over.png");
        bo.parent = g.get();
        auto btn = ui::newButton(bo);
        btn->name = "btn";
        g->childObjs["btn"] = btn;
        g->childObjs["imgDefault"] = engine::newImage(g.get(), "assets/image/wives/tab" + std::to_string(n) + ".png");
        g->childObjs["imgOver"] = engine::newImage(g.get(), "assets/image/wives/tab" + std::to_string(n) + "_over.png");
        TabOptions to;
        to.defaultColor = "coffee3";
        to.overColor = "coffee5";
        // The chosen tab releases the other, then builds its content.
        to.listener = [this, n, made] {
            // n counts from 1 and the vector from 0: tab 1 releases entry 1, which is the second
            // tab. As long as both aren't made there is nothing to release.
            if (made->size() == 2)
                if (auto other = (*made)[n == 1 ? 1 : 0].lock()) other->setChecked(false);
            playButton();
            clearTab();
            if (n == 1)
                createWife();
            else
                createFriend();
        };
        made->push_back(c_.gUI->pakTab(*g, to));
    }
    // Marks the first tab as chosen. There is no content group yet at this point; createWife()
    // below fills it once it exists.
    for (size_t i = 0; i < made->size(); ++i)
        if (auto t = (*made)[i].lock()) t->setChecked(i == 0);
    // 4: the lists are taken once.
    lists_ = model_->getDeblockBeauty();
    auto content = ui::newGroup(view.get());
    content->name = "gContent";
    content_ = content;
    createWife();
    // 5: back home.
    button(view.get(), "返回", "btnBack", 650, 60, [this] {
        stopSound();
        playButton();
        c_.gFunc->gotoScene("home.homeView");
    });
}

void WifeView::clearTab() {
    if (auto* g = alive(content_)) common::cleanGroups(g, 0);
    // Rows and list belonged to the content just removed. Left in place, they would make a later
    // summons look for its row among objects that are gone.
    rows_.clear();
    list_.reset();
}

// Each call runs one fade and starts the next with one leg less. From 4 the alpha goes to 1, 0, 1,
// 0, so an image that begins at 0 flashes twice and ends hidden. Legs of 0 or a dead image end the
// chain.
void WifeView::blink(const engine::ObjectPtr& frame, int legs) {
    if (legs <= 0 || !frame || frame->isDead()) return;
    engine::TransitionParams p;
    p.time = kBlinkMs;
    p.set("alpha", legs % 2 == 0 ? 1 : 0);
    // Weak, so a pending fade doesn't keep the image of a removed row alive.
    std::weak_ptr<engine::DisplayObject> weak = frame;
    p.onComplete = [this, weak, legs](engine::DisplayObject&) {
        if (auto f = weak.lock()) blink(f, legs - 1);
    };
    c_.engine.transitions.to(frame, p);
}

void WifeView::buildRow(RowGroup& row, int64_t wifeID) {
    // An id without a model still gets its row, without a head and with both numbers at 0.
    const WifeModel* w = c_.userModel->wife(wifeID);
    row.name = "row" + idText(wifeID);
    engine::newImage(&row, "assets/image/bg/wife/" + idText(wifeID) + ".jpg")->name = "imgRowBg";
    if (w) {
        if (auto head = w->createFullHead()) {
            row.insert(head);
            head->name = "imgHead";
        }
    }
    engine::newImage(&row, kRowFrame)->name = "imgFrame";
    auto plate = engine::newImage(&row, kNamePlate);
    plate->x = -280;
    plate->xScale = plate->yScale = 0.8;
    auto nameImg = engine::newImage(&row, "assets/image/wives/name/" + idText(wifeID) + ".png");
    nameImg->name = "imgName";
    nameImg->x = -280;
    nameImg->xScale = nameImg->yScale = 0.8;
    engine::newImage(&row, kHeart)->x = 180;
    auto favor = guiparts::text(&row, w ? numText(w->favor) : "0", 26, "lightWhite");
    favor->name = "txtFavor";
    favor->x = 250;
    auto flower = engine::newImage(&row, kFlower);
    flower->x = 180;
    flower->y = 50;
    auto charm = guiparts::text(&row, w ? numText(w->charm) : "0", 26, "lightWhite");
    charm->name = "txtCharm";
    charm->x = 250;
    charm->y = 50;
    // Every row built while the flag is 1 blinks. The timer then clears it, so rows built later,
    // for instance after a change of tab, stay plain.
    if (isLight_ == 1) {
        auto light = engine::newImage(&row, kRowLight);
        light->name = "imgLight";
        light->alpha = 0;
        blink(light, 4);
        c_.engine.timers.performWithDelay(view, kBlinkSpanMs, [this](engine::TimerEvent&) { isLight_ = 0; });
    }
    // The row must already be owned by a shared pointer when it is built, or shared_from_this
    // would fail.
    auto rowPtr = std::static_pointer_cast<RowGroup>(row.shared_from_this());
    rows_[wifeID] = rowPtr;
    std::weak_ptr<RowGroup> weak = rowPtr;
    c_.gFunc->setTap(rowPtr, scope.wrap([this, wifeID, weak] {
                         playButton();
                         stopSound();
                         // The miracle banner of an earlier summons may still be showing and would
                         // otherwise stay over the detail.
                         if (auto b = banner_.lock()) b->removeSelf();
                         // The callback writes favour and charm into the row again, as both may
                         // have changed in the detail. It looks the wife up by id and doesn't keep
                         // a pointer to her, and it skips a row that has been removed meanwhile.
                         openDetail(wifeID, [this, wifeID, weak] {
                             auto r = weak.lock();
                             const WifeModel* wife = c_.userModel->wife(wifeID);
                             if (!r || r->isDead() || !wife) return;
                             if (auto* t = dynamic_cast<engine::Text*>(r->f("txtFavor"))) t->setText(numText(wife->favor));
                             if (auto* t = dynamic_cast<engine::Text*>(r->f("txtCharm"))) t->setText(numText(wife->charm));
                         });
                     }),
                     1.0);
}

RowViewPtr WifeView::wifeList(engine::Group& parent, const char* name, const std::vector<int64_t>& ids,
                              std::function<void(RowGroup&, int64_t)> build) {
    RowViewOptions o;
    o.width = kListWidth;
    o.height = kListHeight;
    o.rowHeight = kRowHeight;
    o.rowNum = static_cast<int>(ids.size());
    o.delayRow = 4;
    o.x = ui::_MW;
    o.y = kListY;
    // The ids are captured by value, because a row may be built after the caller's vector is gone.
    // Row indices count from 1, so row 1 takes ids[0]; an index outside the list leaves the row
    // empty.
    o.createItemFunc = scope.wrap([ids, build](RowGroup& row) {
        if (row.index >= 1 && static_cast<size_t>(row.index) <= ids.size()) build(row, ids[static_cast<size_t>(row.index) - 1]);
    });
    RowViewPtr list = c_.gUI->boxes.createRowView(o);
    list->name = name;
    parent.insert(list);
    return list;
}

// Besides the first tab's listener, a finished summons and a restored energy call this too:
// building everything again is how new favour, charm and energy reach the screen.
void WifeView::createWife() {
    clearTab();
    auto* content = alive(content_);
    if (!content) return;
    const std::vector<int64_t> married = lists_.married;
    list_ = wifeList(*content, "wifeList", married, [this](RowGroup& row, int64_t id) { buildRow(row, id); });

    // 4: the energy line.
    auto label = guiparts::text(content, "    精力:", 28, "lightWhite");
    label->name = "txtEnergyLabel";
    label->x = 300;
    label->y = kBottomY;
    auto value = guiparts::text(content, "", 28, "lightWhite");
    value->name = "txtEnergy";
    value->x = 400;
    value->y = kBottomY;
    // The weak pointer also tells the timer below whether the tab still exists.
    energyValue_ = value;
    energyMax_ = model_->energyMax();

    // 5: the three buttons at one place.
    btnSummon_ = button(content, "随机传唤", "btnSummon", 620, kBottomY, scope.wrap([this] { randomSummon(); }));
    btnOneKey_ = button(content, "一键传唤", "btnOneKey", 620, kBottomY, scope.wrap([this] { oneKeySummon(); }));
    btnRestore_ = button(content, "恢复精力", "btnRestore", 620, kBottomY, scope.wrap([this] { restoreEnergy(); }));

    // 6: the one-key box and its gate.
    const UserModel::Switch sw = c_.userModel->sceneData.oneKeySwitch.oneKeyWife;
    // A switch that isn't set counts as off, and then neither box nor notice appears. With the
    // switch on, a user whose VIP level fails the limit gets the red notice in the place of the
    // box.
    if (sw && *sw == 1) {
        if (!UserModel::checkLimit(4, static_cast<double>(c_.userModel->data.vipLV))) {
            auto gate = guiparts::text(content, "*VIP3解锁一键传唤", 24, "red");
            gate->name = "txtOneKeyGate";
            gate->x = 110;
            gate->y = kBottomY;
        } else {
            auto box = ui::newGroup(content);
            box->name = "gOneKey";
            box->x = 60;
            box->y = kBottomY;
            auto txt = guiparts::text(box.get(), "一键传唤", 24, "lightWhite");
            txt->x = 90;
            auto frame = engine::newImage(box.get(), kCheckBox);
            frame->name = "chkOneKey";
            auto tick = engine::newImage(box.get(), kCheckTick);
            tick->name = "imgTick";
            tick->isVisible = c_.userModel->sceneData.isOneWife;
            tick_ = tick;
            c_.gFunc->setTap(frame, scope.wrap([this] {
                playButton();
                // A reference into the user model, so the choice outlives this tab: the next build
                // reads it for the tick, and restoreEnergy reads it to skip its question.
                bool& on = c_.userModel->sceneData.isOneWife;
                on = !on;
                if (auto t = tick_.lock()) t->isVisible = on;
                showButtons();
            }));
        }
    }

    // 8: the timer: at once, then every second until the energy line is gone.
    tickEnergy();
    // The callback needs the handle to cancel its own timer but is created before the timer
    // exists. The shared pointer is captured empty and receives the handle right after.
    auto handle = std::make_shared<engine::TimerHandle>();
    *handle = c_.engine.timers.performWithDelay(
        view, 1000,
        [this, handle](engine::TimerEvent&) {
            if (!common::isExist(energyValue_)) {
                c_.engine.timers.cancel(*handle);
                return;
            }
            tickEnergy();
        },
        0);
}

void WifeView::tickEnergy() {
    auto value = energyValue_.lock();
    if (!value || value->isDead()) return;
    // While a summons is presented the line keeps what it showed; the rebuild shows the new pair.
    if (alive(blocker_)) return;
    const WifeViewModel::Energy e = model_->tickEnergy();
    // Without energy the line turns into a countdown to the next point. If the interval were 600,
    // a start at 1000 and a current time of 1450 would leave 150.
    if (e.count <= 0) {
        const double now = c_.timelib->getCurTime();
        value->setText("  " + Timelib::format(e.time + WifeViewModel::kEnergyInterval - now));
    } else {
        value->setText(numText(e.count) + "/" + numText(energyMax_));
    }
    // Called on every tick, so the restore button gives way by itself once the first point has
    // come back.
    showButtons();
}

// Exactly one of the three buttons is visible. With 3 energy it is the random summons, or the
// one-key summons if the box is ticked; with 0 it is the restore button, whatever the box says.
void WifeView::showButtons() {
    const double count = model_->d.randomSubpoena.energy.count;
    const bool one = c_.userModel->sceneData.isOneWife;
    auto set = [](const std::weak_ptr<engine::DisplayObject>& w, bool on) {
        if (auto b = w.lock()) b->isVisible = on;
    };
    set(btnSummon_, count > 0 && !one);
    set(btnOneKey_, count > 0 && one);
    set(btnRestore_, count <= 0);
}

void WifeView::buildFriendRow(RowGroup& row, int64_t wifeID) {
    const WifeModel* w = c_.userModel->wife(wifeID);
    row.name = "friend" + idText(wifeID);
    engine::newImage(&row, "assets/image/bg/wife/" + idText(wifeID) + ".jpg")->name = "imgRowBg";
    if (w) {
        if (auto head = w->createFullHead()) {
            row.insert(head);
            head->name = "imgHead";
            head->alpha = 0.5;
            GUIBoxes::fillGrey(head.get());
        }
    }
    // Later children lie on top, so the veil darkens the background and the grey head, while the
    // frame and the texts added after it stay clear. The row gets no tap handler.
    auto veil = engine::newRect(&row, 0, 0, kListWidth, kRowHeight);
    veil->name = "rectVeil";
    veil->fill = {0, 0, 0, 1};
    veil->alpha = 0.7;
    engine::newImage(&row, kRowFrame)->name = "imgFrame";
    auto how = guiparts::text(&row, "解锁途径: " + (w ? w->unLock : std::string()), 26, "lightWhite");
    how->name = "txtUnLock";
    how->y = -60;
    const std::string name = w ? w->getWifeName() : "";
    auto info = guiparts::text(&row, name + "：" + (w ? w->info : std::string()), 24, "lightWhite", 690);
    info->name = "txtInfo";
    info->y = 20;
}

void WifeView::createFriend() {
    clearTab();
    auto* content = alive(content_);
    if (!content) return;
    const std::vector<int64_t> others = lists_.unmarried;
    // With nobody left to marry a message takes the place of the list, and list_ stays empty.
    if (others.empty()) {
        auto t = guiparts::text(content, "红颜已全部迎娶", 30, "lightWhite");
        t->name = "txtAllMarried";
        t->x = ui::_MW;
        t->y = kListY;
        return;
    }
    list_ = wifeList(*content, "friendList", others, [this](RowGroup& row, int64_t id) { buildFriendRow(row, id); });
}

// ---------------------------------------------------------------- summons

void WifeView::randomSummon() {
    playButton();
    // The buttons change only when showButtons runs, so the energy is tested once more before a
    // request goes out.
    if (model_->d.randomSubpoena.energy.count <= 0) {
        c_.gUI->toast("精力不足！！");
        return;
    }
    const int64_t imageID = c_.userModel->env.draw(1, 5);
    model_->reqRandomSubpoena(imageID, scope.wrap([this](const WifeViewModel::Outcome& out) { present(out); }));
}

void WifeView::present(const WifeViewModel::Outcome& out) {
    // The blocker stays from here until the result is closed. It takes the touches meant for the
    // tab below, and while it lives tickEnergy leaves the energy line and the buttons alone.
    auto blocker = ui::newGroup(view.get());
    blocker->name = "gSummon";
    ui::newMaskLayer(blocker.get())->name = "summonBlocker";
    blocker_ = blocker;
    // Counted from 1 within the married list; 0 means she isn't in it.
    const size_t p = model_->getIndex();
    auto row = rows_.count(model_->d.randomSubpoena.wifeID) ? rows_[model_->d.randomSubpoena.wifeID].lock() : nullptr;
    // A wife outside the married list has no row to show: the result at once.
    if (p == 0 || !list_ || !list_->scroll) {
        openSummonResult(out);
        return;
    }
    std::weak_ptr<engine::Group> weakBlocker = blocker;
    auto pulse = scope.wrap([this, out, weakBlocker, p] {
        auto b = weakBlocker.lock();
        if (!b || b->isDead()) return;
        ui::newMaskLayer(b.get(), 0.9)->name = "summonDim";
        // The row is looked up here, after the scroll has ended, since the one found earlier may
        // have been replaced.
        auto it = rows_.find(model_->d.randomSubpoena.wifeID);
        auto r = it != rows_.end() ? it->second.lock() : nullptr;
        if (r && !r->isDead()) {
            // Moves the row itself out of the list and above the dimming layer, so it alone stays
            // bright. It doesn't go back: the timer below removes it, and closing the result
            // builds the list again.
            b->insert(r);
            r->x = ui::_MW;
            r->y = ui::_MH - kRowHeight / 2;
            BreathingScaleOptions o;
            o.showScale = 1;
            o.hideScale = 0.9;
            o.time = kPulseMs;
            c_.animations->breathingScale(r, o);
        }
        (void)p;
        c_.engine.timers.performWithDelay(view, kPresentMs, scope.wrap([this, out](engine::TimerEvent&) {
            auto it2 = rows_.find(model_->d.randomSubpoena.wifeID);
            if (auto r2 = it2 != rows_.end() ? it2->second.lock() : nullptr) r2->removeSelf();
            openSummonResult(out);
        }));
    });
    engine::ScrollToPositionOptions so;
    // Brings each row to the same height on the screen, one step below the top: row 1 gives one
    // step down, row 2 gives 0, and row 3 one step up.
    so.y = kScrollStep - static_cast<double>(p - 1) * kScrollStep;
    so.onComplete = pulse;
    list_->scroll->scrollToPosition(so);
    (void)row;
}

void WifeView::openSummonResult(const WifeViewModel::Outcome& out) {
    Result r;
    r.wifeID = model_->d.randomSubpoena.wifeID;
    r.expGain = out.expGain;
    r.sex = out.sex;
    r.childID = out.childID;
    r.miracle = model_->d.miracle;
    r.done = [this] {
        // The blocker has to go before the rebuild. createWife asks tickEnergy to fill the new
        // energy line, which it won't do while the blocker is alive, and the line would stay blank
        // until the next tick.
        if (auto b = blocker_.lock()) b->removeSelf();
        createWife();
    };
    showResult(std::move(r));
    // Opened after the result, and kept weakly so that a tap on a row can remove it.
    if (model_->d.miracle > 0) banner_ = c_.gUI->miracle(WifeViewModel::kMiracleKind);
}

void WifeView::restoreEnergy() {
    playButton();
    // With the one-key box ticked the item is used without asking; otherwise a frame asks first,
    // and its OK button leads to the same recover().
    if (c_.userModel->sceneData.isOneWife) {
        recover();
        return;
    }
    ItemFrameOptions o;
    o.prop = c_.userModel->prop(WifeViewModel::kEnergyProp);
    // A user who has no such item has no prop model to show, so the frame gets a format with the
    // item's id in its place.
    if (!o.prop) o.format = nlohmann::json::array({2, WifeViewModel::kEnergyProp, 0, 0});
    o.text1 = "是否消耗";
    o.text2 = "恢复精力";
    o.num = 1;
    o.okListener = scope.wrap([this] { recover(); });
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

void WifeView::recover() {
    const PropModel* p = c_.userModel->prop(WifeViewModel::kEnergyProp);
    // Both ways into this method rely on this test, so an item that is missing or used up ends in
    // a message and no request is sent.
    if (!p || p->number <= 0) {
        c_.gUI->toast("道具不足！");
        return;
    }
    model_->reqRecoverEnergy(WifeViewModel::kEnergyProp, scope.wrap([this](const nlohmann::json&) { createWife(); }));
}

void WifeView::oneKeySummon() {
    playButton();
    model_->reqOnekeySubpoena(scope.wrap([this] {
        // Rebuilt first, so the new numbers already stand behind the summary when it opens.
        createWife();
        showSummary();
    }));
}

}  // namespace client
