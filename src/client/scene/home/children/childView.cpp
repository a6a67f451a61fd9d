/*
 * Shows the player's children as a list of seats beside a detail panel for the selected one. The
 * model's one-based selectIndex links the parts: it picks the child in minors_, the lit seat and
 * the content of the panel. create() binds the layout groups and chooses the first selection, then
 * refresh() rebuilds seats, panel and the one-key area from the current data. Choosing a seat
 * redraws just the light and the panel. The panel starts a timer that keeps vitality up to date
 * and calls refresh() when the count changes.
 */
#include "client/scene/home/children/childView.hpp"

#include "client/data/serverData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/screenButton.hpp"
#include "client/scene/home/common/screenLine.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

constexpr const char* kDotOn = "assets/image/wives/child/dot_on.png";
constexpr const char* kDotOff = "assets/image/wives/child/dot_off.png";
constexpr const char* kBarBg = "assets/image/other/barBg.png";
constexpr const char* kBar = "assets/image/other/bar.png";
constexpr const char* kSeatBg = "assets/image/image9/image41.png";
constexpr const char* kSeatLight = "assets/image/other/seatLight.png";
// Text colours of a seat by the child's sex; kUnnamed replaces them on the name of a child that
// has none yet.
constexpr const char* kBoy = "a9cfff";
constexpr const char* kGirl = "ffafbc";
constexpr const char* kUnnamed = "c40d00";

std::shared_ptr<engine::Text> line(engine::Group* parent, const std::string& text, double x, double y, const char* name,
                                   double size = 24) {
    return screenLine(parent, text, x, y, name, size);
}

// Takes any display object but colours texts alone; other kinds are left as they are.
void tint(engine::DisplayObject& t, const char* hex) {
    if (auto* txt = dynamic_cast<engine::Text*>(&t)) txt->fill = draw::hexColor(hex);
}

}  // namespace

ChildView::ChildView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<ChildViewModel>(c.gFunc->getModel(kName));
    // The shared model is preferred, as the selection lives in it. If none of the right type is
    // registered, the view makes its own, so model_ is set once the constructor ends.
    if (!model_) model_ = std::make_shared<ChildViewModel>(c, *c.gNet);
}

// A popup can be off the screen while something still holds a pointer to it, hence the isDead test
// besides the lock. The caller gets a plain pointer without ownership.
engine::Group* ChildView::adultPopup() const {
    auto g = adult_.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

void ChildView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

// The channel is forgotten even without a music object, so a later call cannot stop a sound that
// has since been given the same channel.
void ChildView::stopVoice() {
    if (voice_ && c_.gMusic) c_.gMusic->stop(*voice_);
    voice_.reset();
}

// selectIndex counts from 1, so the child is at selectIndex - 1. An empty seat makes no sound, and
// a returned channel of 0 is taken as nothing playing.
void ChildView::playVoice() {
    if (model_->d.selectIndex >= 1 && model_->d.selectIndex <= minors_.size()) {
        const int ch = minors_[model_->d.selectIndex - 1]->playSound();
        if (ch) voice_ = ch;
    }
}

CommonButtonPtr ChildView::button(engine::Group* parent, const std::string& text, const char* name, double x, double y,
                                  std::function<void()> fn, int type) {
    return screenButton(*c_.gUI, parent, text, name, x, y, std::move(fn), type);
}

void ChildView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const nlohmann::json params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    layout_ = c_.ui->load(view.get(), kLayout);
    if (!layout_) return;
    struct Parts {
        ui::Group *gPanel = nullptr, *gSeat = nullptr, *gOneKey = nullptr;
        ui::Button* btnBack = nullptr;
    } p;
    ui::bindParts(*layout_,
                  {{"gPanel", &p.gPanel}, {"gSeat", &p.gSeat}, {"gFooter.gOneKey", &p.gOneKey}, {"gTop.btnBack", &p.btnBack}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    // Binding yields plain pointers. They are stored as handles that the build methods lock first,
    // so a group missing from the layout or already gone skips its own part of the screen.
    if (p.gPanel) panel_ = std::static_pointer_cast<engine::Group>(p.gPanel->shared_from_this());
    if (p.gSeat) seats_ = std::static_pointer_cast<engine::Group>(p.gSeat->shared_from_this());
    if (p.gOneKey) oneKey_ = std::static_pointer_cast<engine::Group>(p.gOneKey->shared_from_this());
    if (auto* top = dynamic_cast<ui::Group*>(layout_->f("gTop"))) {
        if (auto rule = c_.gUI->vip.createRuleBtn(6)) {
            top->insert(rule);
            rule->x = 50;
            rule->y = 50;
        }
    }
    if (p.btnBack) {
        p.btnBack->_onRelease = scope.wrap([this](engine::TouchEvent&) {
            playButton();
            // The voice is stopped before leaving, or it would go on sounding over the home scene.
            stopVoice();
            c_.gFunc->gotoScene("home.homeView");
        });
    }
    // Selection on entry.
    minors_ = model_->getMinorList();
    const nlohmann::json& id = loose::get(params, "childID");
    size_t select = 1;
    if (!id.is_null()) {
        // An index of 0 means the requested child is not among the minors; the first seat is taken
        // instead.
        select = model_->getchildIdIndex(loose::integer(id));
        if (select == 0) select = 1;
    } else {
        select = model_->getFirstCanTransIndex();
    }
    // Has to be set before playVoice and refresh, which both read the selection from the model.
    model_->d.selectIndex = select;
    playVoice();
    refresh();
    if (auto list = seatList_.lock()) {
        engine::ScrollToPositionOptions so;
        // The bottom edge of the selected row is select * kSeatGap, and the visible area is 500
        // high. The list moves by the part that lies below that area, and not at all if the row
        // already fits. The sign is negative because the content moves up.
        so.y = -std::max(0.0, static_cast<double>(select - 1) * kSeatGap - 500 + kSeatGap);
        so.time = 200;
        list->scrollToPosition(so);
    }
}

// Later tests override earlier ones, so the order sets the priority: level cap, then no vitality
// left, then missing name, then plain training. An unnamed child with 0 vitality therefore gets
// the restore label and not the naming one.
std::string ChildView::mainLabel(const ChildModel& c) {
    std::string label = "培养";
    if (c.nickName.empty()) label = "赐名";
    if (c.trainTimes == 0) label = "恢复";
    if (ChildViewModel::atCap(c)) label = "科举";
    return label;
}

void ChildView::refresh() {
    if (!layout_) return;
    // The seat counter may sit directly in the layout or inside its footer. Both places are tried,
    // and one that is absent is skipped.
    if (auto* t = dynamic_cast<engine::Text*>(layout_->f("txtSeat")))
        t->setText("当前席位：" + std::to_string(minors_.size()) + "/" + std::to_string(c_.userModel->data.childSeat));
    if (auto* footer = dynamic_cast<ui::Group*>(layout_->f("gFooter")))
        if (auto* t = dynamic_cast<engine::Text*>(footer->f("txtSeat")))
            t->setText("当前席位：" + std::to_string(minors_.size()) + "/" + std::to_string(c_.userModel->data.childSeat));
    buildSeats();
    buildPanel();
    buildOneKey();
}

// Rebuilds the seat list: one row for each owned seat, children first and idle seats after them,
// then a purchase row while more seats can be had.
void ChildView::buildSeats() {
    auto seats = seats_.lock();
    if (!seats) return;
    double keepY = 0;
    // The scroll position must be read before the clearing below destroys the old list. It is put
    // back at the end, so a refresh does not throw the player to the top.
    if (auto old = seatList_.lock()) keepY = old->getContentPosition().y;
    common::cleanGroups(seats.get(), 0);
    // Holds one light per owned seat in seat order, so that light n - 1 belongs to seat n. The
    // purchase row adds none.
    lights_.clear();
    engine::ScrollViewOptions so;
    so.parent = seats.get();
    so.width = 750;
    so.height = 500;
    so.x = ui::_MW;
    so.y = 250;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    auto list = engine::newScrollView(so);
    list->name = "svSeats";
    seatList_ = list;
    const int64_t owned = c_.userModel->data.childSeat;
    const double vmax = model_->vitalityMax();
    const size_t tableLen = loose::size(c_.serverData->table("childSeat"));
    // y is the centre of the next row, so it starts half a gap down. After k rows it stands at k
    // gaps and a half, and taking the half off again gives the scroll height.
    double y = kSeatGap / 2;
    for (int64_t n = 1; n <= owned; ++n) {
        auto row = ui::newGroup(nullptr);
        list->insert(row);
        row->name = "seat" + std::to_string(n);
        row->x = ui::_MW;
        row->y = y;
        y += kSeatGap;
        guiparts::nine(row.get(), kSeatBg, 720, 64, 10, 0, 0, guiparts::sizes(c_));
        auto light = engine::newImage(row.get(), kSeatLight);
        light->name = "imgSeatLight";
        lights_.push_back(light);
        // minors_ fills the seats from the front: with 3 children and 5 seats, seats 4 and 5 are
        // drawn as idle.
        if (static_cast<size_t>(n) <= minors_.size()) {
            const ChildModel& c = *minors_[static_cast<size_t>(n) - 1];
            const char* colour = c.sex == 1 ? kBoy : kGirl;
            auto name = line(row.get(), c.nickName.empty() ? "请大人赐名" : c.nickName, -330, 0, "txtSeatName");
            tint(*name, c.nickName.empty() ? kUnnamed : colour);
            auto lv = line(row.get(), "等级:" + std::to_string(c.lv) + "/" + std::to_string(c.getMaxLV()), -80, 0, "txtSeatLv");
            tint(*lv, colour);
            auto vit = line(row.get(),
                            ChildViewModel::atCap(c) ? "等待科举"
                                                     : "活力:" + std::to_string(c.trainTimes) + "/" + numText(vmax),
                            160, 0, "txtSeatVitality");
            tint(*vit, colour);
        } else {
            auto idle = line(row.get(), "空闲", -330, 0, "txtSeatIdle");
            tint(*idle, "999999");
        }
        // The tap handler needs the seat number as it is now, so it captures this copy.
        const size_t seat = static_cast<size_t>(n);
        c_.gFunc->setTap(row, scope.wrap([this, seat] {
            playButton();
            selectSeat(seat);
        }));
    }
    // The table has one entry per possible seat. Once as many are owned as it has entries, the
    // purchase row is left out.
    if (static_cast<size_t>(owned) < tableLen) {
        auto row = ui::newGroup(nullptr);
        list->insert(row);
        row->name = "seatBuy";
        row->x = ui::_MW;
        row->y = y;
        y += kSeatGap;
        guiparts::nine(row.get(), kSeatBg, 720, 64, 10, 0, 0, guiparts::sizes(c_));
        auto t = guiparts::text(row.get(), "点击扩建子嗣席位", 24, "lightWhite");
        t->name = "txtSeatBuy";
        tint(*t, "999999");
        c_.gFunc->setTap(row, scope.wrap([this] { buySeat(); }));
    }
    list->setScrollHeight(y - kSeatGap / 2);
    // Done after the scroll height is set, since the position refers to the full content. A time
    // of 0 restores it without visible movement.
    if (keepY != 0) {
        engine::ScrollToPositionOptions back;
        back.y = keepY;
        back.time = 0;
        list->scrollToPosition(back);
    }
    std::vector<engine::DisplayObject*> raw;
    for (auto& l : lights_) raw.push_back(l.lock().get());
    ChildViewModel::setLight(model_->d.selectIndex, raw);
}

// Leaves the seat list standing and changes just its lights, so the scroll position is untouched.
// A running voice is stopped and no new one begins. Idle seats can be selected too; the panel then
// shows a hint.
void ChildView::selectSeat(size_t n) {
    model_->d.selectIndex = n;
    stopVoice();
    std::vector<engine::DisplayObject*> raw;
    for (auto& l : lights_) raw.push_back(l.lock().get());
    ChildViewModel::setLight(n, raw);
    buildPanel();
}

void ChildView::buySeat() {
    playButton();
    const cfg::Table& table = c_.serverData->table("childSeat");
    const int64_t owned = c_.userModel->data.childSeat;
    // Checked again although the purchase row is hidden at the limit, because the price lookup
    // below needs an entry for the next seat.
    if (static_cast<size_t>(owned) >= loose::size(table)) {
        c_.gUI->toast("位置已达上限！");
        return;
    }
    // The price belongs to the seat about to be added: with 4 seats owned, entry 5 is read.
    const double price = loose::numAt(table, static_cast<size_t>(owned) + 1);
    ItemFrameOptions o;
    o.format = nlohmann::json::array({1, 4, 0, c_.userModel->data.gold});
    o.num = price;
    o.text1 = "是否使用";
    o.text2 = "扩建席位？";
    o.okListener = scope.wrap([this, price] {
        // Gold is compared when the player confirms, so a change while the frame was open counts.
        // If it falls short, the recharge dialog opens and no request is sent.
        if (price > c_.userModel->data.gold) {
            if (auto r = c_.gUI->smallDialogs.gotoRecharge()) view->insert(r);
            return;
        }
        model_->reqExtension(scope.wrap([this] {
            c_.gUI->toast("扩建成功！");
            refresh();
        }));
    });
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

// birth 1 is a first naming and 2 a renaming. It selects the toast, and a renaming also starts
// from the present name.
void ChildView::openNaming(ChildModel& c, int birth) {
    RenameOptions o;
    o.birth = birth;
    o.childID = static_cast<double>(c.childID);
    if (birth == 2) o.defaultName = c.nickName;
    // The completion handler is part of the options and so exists before the dialog does. It
    // reaches the dialog through this shared holder, which is filled after creation.
    auto dialog = std::make_shared<std::weak_ptr<ui::Group>>();
    o.onComplete = scope.wrap([this, dialog, birth](const std::string&, std::function<void()>) {
        if (auto d = dialog->lock()) d->removeSelf();
        c_.gUI->toast(birth == 1 ? "赐名成功！" : "改名成功！");
        refresh();
    });
    if (auto d = c_.gUI->rename(o)) {
        view->insert(d);
        *dialog = d;
    }
}

void ChildView::buildPanel() {
    auto panel = panel_.lock();
    if (!panel) return;
    // Clearing also destroys the old countdown text. The timer of the previous panel finds it dead
    // at its next tick and cancels itself.
    common::cleanGroups(panel.get(), 0);
    const size_t sel = model_->d.selectIndex;
    // An idle seat or a selection of 0 has no child. The method ends here with a hint, before any
    // timer is started.
    if (sel < 1 || sel > minors_.size()) {
        auto hint = guiparts::text(panel.get(), "随机传唤，宠幸红颜知己可触发生子", 26, "lightWhite");
        hint->name = "txtBirthHint";
        hint->x = ui::_MW;
        hint->y = 440;
        return;
    }
    ChildModel& c = *minors_[sel - 1];
    // May be null: the mother's name is then left blank and the favor shown as 0.
    const WifeModel* mother = c.getMommy();
    line(panel.get(), "母亲：" + (mother ? mother->name : std::string()), 40, 140, "txtMother");
    line(panel.get(), "亲密：" + numText(mother ? mother->favor : 0) + "   (亲密度影响孩子升级属性)", 40, 175,
         "txtFavor");
    auto bubble = ui::newGroup(panel.get());
    bubble->name = "gBubble";
    bubble->x = 200;
    bubble->y = 280;
    guiparts::nine(bubble.get(), "assets/image/image9/image85.png", 300, 80, 20, 0, 0, guiparts::sizes(c_));
    // Below level 5 the child just babbles; from level 5 on the text comes from the child itself.
    guiparts::text(bubble.get(), c.lv < 5 ? "呜哇，呜哇~~~" : c.spaeckText(), 22, "black", 280)->name = "txtSpeak";
    std::weak_ptr<ui::Group> weakBubble = bubble;
    c_.gFunc->setTap(bubble, scope.wrap([this, weakBubble] {
        if (auto b = weakBubble.lock()) c_.animations->popIn(b);
    }));
    if (auto body = c.createChildBody()) {
        panel->insert(body);
        body->name = "imgChildBody";
        body->x = 200;
        body->y = 500;
    }
    auto name = guiparts::text(panel.get(), c.nickName.empty() ? "请大人赐名" : c.nickName, 30, "yellow");
    name->name = "txtName";
    name->x = 200;
    name->y = 700;
    if (!c.nickName.empty()) {
        auto under = engine::newRect(panel.get(), 200, 720, std::max(40.0, name->width()), 2);
        under->name = "rectUnderline";
        // A fixed area of 220 by 50 takes the tap, so that short names are easy to hit. At an
        // alpha of 0.01 it is practically invisible.
        auto area = engine::newRect(panel.get(), 200, 700, 220, 50);
        area->name = "nameArea";
        area->alpha = 0.01;
        // The handler keeps the id and looks the child up at the tap, so a child no longer in the
        // user model opens no dialog.
        const int64_t id = c.childID;
        c_.gFunc->setTap(area, scope.wrap([this, id] {
            playButton();
            if (ChildModel* child = c_.userModel->child(id)) openNaming(*child, 2);
        }));
    }
    const bool cap = ChildViewModel::atCap(c);
    const double x = 430;
    line(panel.get(), "等级：" + std::to_string(c.lv) + "/" + std::to_string(c.getMaxLV()), x, 230, "txtLv");
    line(panel.get(), "属性：" + numText(c.getTotalAttr()), x, 265, "txtTotal");
    line(panel.get(), "武力：" + numText(c.force), x, 300, "txtForce");
    line(panel.get(), "智力：" + numText(c.brains), x, 335, "txtBrains");
    line(panel.get(), "政治：" + numText(c.political), x, 370, "txtPolitical");
    line(panel.get(), "魅力：" + numText(c.charm), x, 405, "txtCharm");
    shown_[0] = c.force;
    shown_[1] = c.brains;
    shown_[2] = c.political;
    shown_[3] = c.charm;
    // The vitality row.
    auto vit = line(panel.get(), "活力：", x, 450, "txtVitality");
    vit->isVisible = !cap;
    auto dots = ui::newGroup(panel.get());
    dots->name = "gDots";
    dots->x = x + 70;
    dots->y = 450;
    dots->isVisible = !cap;
    dots_ = dots;
    auto cd = line(panel.get(), "", x + 80, 490, "txtCountdown");
    // Starts hidden; tickVitality shows it once the vitality is down to 0.
    cd->isVisible = false;
    countdown_ = cd;
    // The experience bar.
    engine::newImage(panel.get(), kBarBg)->x = x + 120;
    auto bar = engine::newImage(panel.get(), kBar);
    bar->name = "imgExpBar";
    bar->x = x + 120;
    bar->y = 530;
    bar_ = bar;
    // Experience needed for the next level. The share is a percentage: 30 of 120 gives 25. A
    // missing or zero need is kept out of the division and leaves the bar at 0, while a child at
    // the cap gets a full bar.
    const std::optional<double> need = c.getNeedExp(c.lv + 1);
    std::string expText;
    double share = 0;
    if (cap) {
        expText = "Max";
        share = 100;
    } else if (need && *need > 0) {
        expText = "经验:" + numText(c.exp) + "/" + numText(*need);
        share = c.exp / *need * 100;
    } else {
        expText = "经验:" + numText(c.exp) + "/Max";
    }
    barProxy_ = c_.gUI->pakProgress(bar, share);
    line(panel.get(), expText, x, 570, "txtExp");
    // The main button.
    const std::string label = mainLabel(c);
    // The button's look is chosen by comparing the label, so the training text here has to stay
    // identical to the one in mainLabel.
    button(panel.get(), label, "btnMain", x + 130, 620, scope.wrap([this] { mainAction(); }), label == "培养" ? 117 : 6);
    // The vitality timer of this panel.
    lastTimes_ = c.trainTimes;
    // Shared with the timer callback so that a tick can cancel its own timer. During the direct
    // call below it is still empty, which is why tickVitality tests it before cancelling.
    auto handle = std::make_shared<engine::TimerHandle>();
    tickVitality(handle);
    if (static_cast<double>(c.trainTimes) <= model_->vitalityMax())
        *handle = c_.engine.timers.performWithDelay(
            view, 1000, [this, handle](engine::TimerEvent&) { tickVitality(handle); }, 0);
}

// Runs once a second for the panel on show: recomputes the vitality, redraws dots and countdown,
// and refreshes the screen when the count has changed.
void ChildView::tickVitality(const std::shared_ptr<engine::TimerHandle>& handle) {
    auto cd = countdown_.lock();
    if (!cd || cd->isDead()) {
        if (*handle) c_.engine.timers.cancel(*handle);
        return;
    }
    const size_t sel = model_->d.selectIndex;
    if (sel < 1 || sel > minors_.size()) return;
    ChildModel& c = *minors_[sel - 1];
    // Brings trainTimes up to date, so it has to run before the dots and the comparison below read
    // it.
    model_->calTrainTime(c);
    const double vmax = model_->vitalityMax();
    if (auto dots = dots_.lock()) {
        common::cleanGroups(dots.get(), 0);
        for (int64_t i = 1; i <= static_cast<int64_t>(vmax); ++i) {
            // With 3 of 5 vitality, dots 1 to 3 are lit and 4 and 5 are not, at x 0, 28, 56, 84
            // and 112.
            auto dot = engine::newImage(dots.get(), i <= c.trainTimes ? kDotOn : kDotOff);
            dot->name = i <= c.trainTimes ? "dotOn" : "dotOff";
            dot->x = static_cast<double>(i - 1) * 28;
            dot->xScale = dot->yScale = 0.5;
        }
    }
    if (static_cast<double>(c.trainTimes) < vmax) {
        // The countdown appears just when no vitality is left. With a trainTime of 1000, a cool
        // time of 1800 and the clock at 1300, 1500 remain.
        if (c.trainTimes <= 0) {
            const double now = c_.timelib->getCurTime();
            cd->setText("(" + Timelib::format(c.trainTime + model_->d.vitalityCoolTime - now) + ")");
            cd->isVisible = true;
        } else {
            cd->isVisible = false;
        }
    }
    // Comes last so that it overrides the branch above: a child at the level cap shows no
    // countdown even at 0 vitality.
    if (ChildViewModel::atCap(c)) cd->isVisible = false;
    if (c.trainTimes != lastTimes_) {
        lastTimes_ = c.trainTimes;
        // The timer is cancelled before refresh, because the rebuilt panel starts one of its own
        // and two would otherwise tick side by side.
        if (*handle) c_.engine.timers.cancel(*handle);
        refresh();
    }
}

void ChildView::buildOneKey() {
    auto area = oneKey_.lock();
    if (!area) return;
    common::cleanGroups(area.get(), 0);
    const UserModel::Switch sw = c_.userModel->sceneData.oneKeySwitch.oneKeyChild;
    // The switch may be unset. Unless it holds 1 the area stays empty, having just been cleared.
    if (!sw || *sw != 1) return;
    if (!UserModel::checkLimit(3, static_cast<double>(c_.userModel->data.childSeat))) {
        guiparts::text(area.get(), "*席位达5个解锁一键培养", 22, "red")->name = "txtOneKeyGate";
        return;
    }
    // Training comes before restoring: the restore button appears when no child can be trained but
    // one can be restored. If neither applies, no button is drawn.
    if (model_->isCanTrain())
        button(area.get(), "一键培养", "btnOneKeyTrain", 0, 0, scope.wrap([this] { oneKeyTrain(); }));
    else if (model_->isCanRestore())
        button(area.get(), "一键恢复", "btnOneKeyRestore", 0, 0, scope.wrap([this] { oneKeyRestore(); }));
}

}  // namespace client
