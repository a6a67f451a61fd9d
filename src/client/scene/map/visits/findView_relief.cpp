// The relief dialog of the visits: the player's means and luck, the automatic relief
// settings sent with the next visit, and the three manual reliefs.
#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/screenButton.hpp"
#include "client/scene/map/visits/findView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// The image paths and sizes here are shared by the first draw and every redraw, so a redrawn panel
// keeps its look.
constexpr const char* kPanelFrame = "assets/image/image9/image159.png";
constexpr const char* kCheckBox = "assets/image/other/checkBox.png";
constexpr const char* kCheckTick = "assets/image/other/checkTick.png";
constexpr double kPanelW = 700, kPanelH = 1080, kSliderW = 360;
// The notice rises for 1500 ms. Its fade waits 1000 ms and lasts 500, so both end at 1500, when
// the end of the rise removes the text. Change these three together, or the text vanishes half
// faded or hangs on unseen.
constexpr int64_t kGrowMs = 500, kNoticeMs = 1500, kNoticeOutAt = 1000, kNoticeOutMs = 500, kRedrawMs = 1000;

// One manual relief. The type picks the icon file, the price asked of the model and the request
// sent; the other fields are captions.
struct Row {
    int64_t type;
    const char* resource;
    const char* title;
    const char* effectLabel;
    const char* effect;
    const char* button;
};
// The effects are fixed captions. The gain shown after a relief comes from the reply, not from
// this table.
constexpr Row kRows[] = {
    {FindViewModel::kMoney, "银两", "银两赈灾", "赈灾效果：", "运势+2", "赈灾"},
    {FindViewModel::kFood, "粮食", "粮食赈灾", "赈灾效果：", "运势+2", "赈灾"},
    {FindViewModel::kGold, "元宝", "逆天转运", "转运效果：", "运势+10", "转运"},
};

// Turns a slider position into a whole threshold, rounding up and never going below 1. With a
// kLuckMax of 90, position 0.5 gives 45, 0.501 gives 45.09 and so 46, and 0 is lifted to 1.
double threshold(double position) { return std::clamp(std::ceil(position * FindViewModel::kLuckMax), 1.0, FindViewModel::kLuckMax); }

}  // namespace

// State that outlives a redraw of the panel. The root group owns it through its fields, so the
// pointer back to root is weak: a strong one would keep both alive for ever. The pointers to the
// panel's parts are set anew by each drawRelief.
struct FindView::Relief {
    std::function<void()> listener;
    std::weak_ptr<engine::Group> root, panel;
    std::weak_ptr<engine::Text> luckText, thresholdText;
    std::shared_ptr<LuckFlowers> flowers;
    std::weak_ptr<Slider> slider;
    std::weak_ptr<engine::DisplayObject> tickMoney, tickFood;
};

// Builds what stays for the dialog's whole life (mask, picture, note) and leaves the panel to
// drawRelief. The listener runs after each relief that is answered while the dialog still lives.
void FindView::createReliefDialog(std::function<void()> listener) {
    auto r = std::make_shared<Relief>();
    r->listener = std::move(listener);
    auto root = engine::newGroup(view.get());
    root->name = "gRelief";
    r->root = root;
    root->fields["relief"] = r;  // the dialog's state lives as long as the dialog
    relief_ = root;
    ui::newMaskLayer(root.get(), 0.8)->name = "maskRelief";
    draw::picture(root.get(), "assets/image/find/relief_decor.png", ui::_MW - 300, ui::_MH - kPanelH / 2 - 30, "imgDecor");
    screenParts::text(root.get(), "*运势越高寻访到美女几率越高", 24, ui::_MW, ui::_MH + kPanelH / 2 + 30, "lightWhite", 0.5)
        ->name = "txtNote";
    // An empty notice draws the panel without the luck's pulse and the rising text.
    drawRelief(r, "");
    // The pop-in belongs to the opening alone; a redraw after a relief replaces the panel in
    // place.
    if (auto p = r->panel.lock()) c_.animations->popIn(p);
    std::weak_ptr<Relief> weak = r;
    // Each tick refreshes just the luck figure and its flowers. The means, the threshold and the
    // prices stay as drawn until the next drawRelief.
    c_.engine.timers.performWithDelay(root, kRedrawMs, [this, weak](engine::TimerEvent&) {
        auto r = weak.lock();
        if (!r) return;
        if (auto t = r->luckText.lock(); t && !t->isDead()) t->setText(numText(model_->d.luck.points));
        if (r->flowers) r->flowers->refresh(model_->d.luck.points);
    }, 0);
}

// Throws the old panel away and builds a new one from the current model and player record, so
// nothing has to be updated piece by piece after a relief. A root that is gone or dead ends the
// call, since a reply can come after the dialog was closed.
void FindView::drawRelief(const std::shared_ptr<Relief>& r, const std::string& notice) {
    auto root = r->root.lock();
    if (!root || root->isDead()) return;
    if (auto old = r->panel.lock()) old->removeSelf();
    auto panel = ui::newGroup(root.get());
    panel->name = "gReliefPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    // Stored so that the next call can find this panel and remove it.
    r->panel = panel;
    engine::Group* g = panel.get();
    guiparts::nine(g, kPanelFrame, kPanelW, kPanelH, 30, 0, 0, guiparts::sizes(c_));
    const UserModel::Data& u = c_.userModel->data;
    FindViewModel& m = *model_;

    // 2: the means.
    const std::pair<int64_t, double> means[] = {{2, u.money}, {3, u.food}, {4, u.gold}};
    // The three boxes stand at -220, 0 and 220.
    double x = -220;
    for (const auto& [id, amount] : means) {
        auto box = engine::newGroup(g);
        box->name = "gMeans" + std::to_string(id);
        box->x = x;
        box->y = -470;
        x += 220;
        engine::newImage(box.get(), "assets/image/res/" + std::to_string(id) + ".png")->x = -60;
        screenParts::text(box.get(), numlib::Y(amount), 24, -35, 0, "lightWhite")->name = "txtAmount";
    }

    // 3, 4: the luck, with the notice of a relief.
    screenParts::text(g, "当前运势：", 28, -300, -390, "lightWhite")->name = "txtLuckLabel";
    auto luck = screenParts::text(g, numText(m.d.luck.points), 28, -140, -390, "yellow", 0.5);
    luck->name = "txtLuck";
    r->luckText = luck;
    r->flowers = createLuckFlowers(g, 2);
    r->flowers->x = -80;
    r->flowers->y = -390;
    r->flowers->refresh(m.d.luck.points);
    if (!notice.empty()) {
        // Lies over the panel, being added to the root after it, and goes when the pulse ends: 500
        // ms of growth and 500 of shrinking.
        auto blocker = ui::newMaskLayer(root.get());
        blocker->name = "maskNotice";
        std::weak_ptr<engine::DisplayObject> weakBlocker = blocker;
        pulse(c_.engine, luck, 2, 1, kGrowMs, [weakBlocker] {
            if (auto b = weakBlocker.lock()) b->removeSelf();
        });
        ModelEnv::StrokeText st;
        st.text = notice;
        st.fontSize = 40;
        // The stroked text comes from an optional hook; when the hook is unset or returns null, a
        // plain text takes its place.
        engine::ObjectPtr t = c_.userModel->env.strokeText ? c_.userModel->env.strokeText(st) : nullptr;
        if (!t) t = guiparts::text(nullptr, notice, 40, "lightWhite");
        g->insert(t);
        t->name = "txtNotice";
        t->y = -300;
        engine::TransitionParams rise;
        rise.time = kNoticeMs;
        rise.set("y", t->y - 100);
        // The rise runs at least as long as the fade, so it is the one that removes the text.
        rise.onComplete = [](engine::DisplayObject& d) { d.removeSelf(); };
        c_.engine.transitions.to(t, std::move(rise));
        engine::TransitionParams out;
        out.time = kNoticeOutMs;
        out.delay = kNoticeOutAt;
        out.set("alpha", 0);
        c_.engine.transitions.to(t, std::move(out));
    }

    // 5: the automatic relief.
    screenParts::text(g, "自动赈灾：", 28, -300, -300, "lightWhite")->name = "txtAutoTitle";
    screenParts::text(g, "运势设置：", 26, -300, -240, "lightWhite")->name = "txtThresholdLabel";
    auto figure = screenParts::text(g, numText(m.d.autoLuck), 26, -150, -240, "yellow", 0.5);
    figure->name = "txtThreshold";
    r->thresholdText = figure;
    std::weak_ptr<Relief> weak = r;
    // The one path for the slider and both buttons: it writes the model, then the figure, then the
    // knob. Setting the knob again moves it to the rounded value, so a drag to 0.501 of 90 comes
    // to rest at 46/90.
    auto setThreshold = [this, weak](double value) {
        auto self = weak.lock();
        if (!self) return;
        model_->setAutoLuck(value);
        if (auto t = self->thresholdText.lock()) t->setText(numText(value));
        if (auto s = self->slider.lock()) s->setValue(value / FindViewModel::kLuckMax);
    };
    SliderOptions so;
    so.width = kSliderW;
    so.parent = g;
    so.value = m.d.autoLuck / FindViewModel::kLuckMax;
    // The listener is made before its slider exists, so it reaches the slider through the state
    // and reads the value there rather than from the event.
    so.listener = scope.wrap([weak, setThreshold](const SliderEvent&) {
        auto self = weak.lock();
        auto s = self ? self->slider.lock() : nullptr;
        if (s) setThreshold(threshold(s->value));
    });
    if (auto slider = c_.gUI->sliders.newSlider(so)) {
        slider->name = "sliderThreshold";
        slider->x = 90;
        slider->y = -240;
        r->slider = slider;
    }
    guiparts::imageButton(g, "assets/image/button/btn_minus.png", "assets/image/button/btn_minus_over.png", -80, -240,
                          "btnMinus", scope.wrap([this, setThreshold] {
                              playButton();
                              // The buttons step by 1 and stop at 1 and kLuckMax, the same range
                              // that threshold() keeps for the slider.
                              if (model_->d.autoLuck > 1) setThreshold(model_->d.autoLuck - 1);
                          }));
    guiparts::imageButton(g, "assets/image/button/btn_plus.png", "assets/image/button/btn_plus_over.png", 300, -240,
                          "btnPlus", scope.wrap([this, setThreshold] {
                              playButton();
                              if (model_->d.autoLuck < FindViewModel::kLuckMax) setThreshold(model_->d.autoLuck + 1);
                          }));
    // Shows the model's autoType as two ticks: 1 is both, 2 money alone, 3 food alone, and any
    // other value neither.
    auto ticks = [this, weak] {
        auto self = weak.lock();
        if (!self) return;
        const int64_t t = model_->d.autoType;
        if (auto o = self->tickMoney.lock()) o->isVisible = t == 1 || t == 2;
        if (auto o = self->tickFood.lock()) o->isVisible = t == 1 || t == 3;
    };
    struct Tick {
        const char* label;
        const char* name;
        double x;
        bool money;
    };
    for (const Tick& k : {Tick{"自动银两赈灾：", "chkMoney", -300, true}, Tick{"自动粮食赈灾：", "chkFood", 40, false}}) {
        screenParts::text(g, k.label, 24, k.x, -170, "lightWhite");
        auto box = engine::newImage(g, kCheckBox);
        box->name = k.name;
        box->x = k.x + 200;
        box->y = -170;
        auto tick = engine::newImage(g, kCheckTick);
        tick->name = std::string(k.name) + "Tick";
        tick->x = box->x;
        tick->y = box->y;
        (k.money ? r->tickMoney : r->tickFood) = tick;
        // Copied because k refers to a temporary of the loop, which is gone by the time of a tap.
        const bool money = k.money;
        c_.gFunc->setTap(box, scope.wrap([this, weak, ticks, money] {
            auto self = weak.lock();
            if (!self) return;
            playButton();
            // The visible ticks serve as the current choice. Say only money is ticked and food is
            // pressed: m is true != false, so it stays true, and f is false != true, so it turns
            // true, and both are sent to the model.
            auto on = [](const std::weak_ptr<engine::DisplayObject>& w) {
                auto o = w.lock();
                return o && o->isVisible;
            };
            // The pressed box toggles; the other keeps its state.
            const bool m = on(self->tickMoney) != money, f = on(self->tickFood) != !money;
            model_->setAutoType(m, f);
            // Drawn from the model again, so the ticks show the type it now holds.
            ticks();
        }), 1.0, 1.0);
    }
    // Waits until both ticks exist, since one call sets the two of them.
    ticks();

    // 6: the manual reliefs.
    screenParts::text(g, "手动赈灾：", 28, -300, -90, "lightWhite")->name = "txtManualTitle";
    screenParts::text(g, "VIP" + std::to_string(u.vipLV) + "每日" + numText(m.freeLuck()) + "次免费转运机会", 24, 20, -90,
                      "lightWhite")
        ->name = "txtFreeLuck";
    // The rows stand at 30, 200 and 370.
    double y = 30;
    for (const Row& row : kRows) {
        auto rg = engine::newGroup(g);
        rg->name = "gRow" + std::to_string(row.type);
        rg->y = y;
        y += 170;
        guiparts::nine(rg.get(), kPanelFrame, 640, 150, 20, 0, 0, guiparts::sizes(c_));
        auto icon = engine::newImage(rg.get(), "assets/image/res/" + std::to_string(row.type) + ".png");
        icon->name = "iconRes";
        icon->x = -240;
        const json format = json::array({1, row.type, 0, 0});
        c_.gFunc->setTap(icon, scope.wrap([this, format] {
            playButton();
            c_.gUI->icons.createResourceDetail(format);
        }));
        screenParts::text(rg.get(), row.title, 28, -150, -40, "lightWhite")->name = "txtRowTitle";
        screenParts::text(rg.get(), std::string("消耗") + row.resource + "：", 24, -150, 0, "lightWhite");
        const bool gold = row.type == FindViewModel::kGold;
        // Free turns remain while lTimes is below the allowance: with 2 allowed, 0 and 1 are free
        // and 2 is not. relieve() makes the same test, so change both together or the label and
        // the charge will differ.
        const bool free = gold && m.freeLuck() > m.d.lTimes;
        // Without a price no figure is drawn, and below kLuckTop a row that is not free gets no
        // button either, whatever its type.
        const std::optional<double> price = m.getNeedValue(row.type);
        if (free) {
            screenParts::text(rg.get(), "免费", 24, -10, 0, "green")->name = "txtPrice";
        } else if (price) {
            screenParts::text(rg.get(), numText(*price), 24, -10, 0, "yellow")->name = "txtPrice";
        }
        screenParts::text(rg.get(), row.effectLabel, 24, -150, 40, "lightWhite");
        screenParts::text(rg.get(), row.effect, 24, -10, 40, "green")->name = "txtEffect";
        // A gold relief with no price for the luck offers no button, unless the luck is at
        // the top, which the button answers before any price.
        if (!free && !price && m.d.luck.points < FindViewModel::kLuckTop) continue;
        const int64_t type = row.type;
        // Passes on only the type; relieve() reads luck, price and means afresh at the press, as
        // they may have changed since the panel was drawn.
        screenButton(*c_.gUI, rg.get(), row.button, "btnRelieve", 220, 0, scope.wrap([this, weak, type] {
            if (auto self = weak.lock()) relieve(self, type);
        }));
    }

    // 8: closing.
    std::weak_ptr<engine::Group> weakRoot = r->root, weakPanel = panel;
    // The groups are captured weakly because the button stands inside both, and strong pointers
    // would make them keep themselves alive.
    guiparts::imageButton(g, guiparts::kCloseButton, guiparts::kCloseButtonOver, kPanelW / 2 - 20, -kPanelH / 2 + 20,
                          "btnClose", scope.wrap([this, weakRoot, weakPanel] {
                              playButton();
                              guiparts::closePopup(c_.animations.get(), weakPanel, weakRoot);
                          }));
}

// Checks in a fixed order, the luck first, then the price, then the means, and sends the request
// only when all pass. Nothing is deducted here.
void FindView::relieve(const std::shared_ptr<Relief>& r, int64_t type) {
    if (c_.gMusic) c_.gMusic->playEffect("button");
    FindViewModel& m = *model_;
    const double luck = m.d.luck.points;
    if (luck >= FindViewModel::kLuckTop) {
        c_.gUI->toast("运势已达上限！");
        return;
    }
    const bool gold = type == FindViewModel::kGold;
    // From kLuckMax on, money and food are refused, while gold may still raise the luck until it
    // reaches kLuckTop.
    if (!gold && luck >= FindViewModel::kLuckMax) {
        c_.gUI->toast("运势大于90，无法赈灾");
        return;
    }
    const bool free = gold && m.freeLuck() > m.d.lTimes;
    const std::optional<double> needed = m.getNeedValue(type);
    // Must come before the next line, which reads the price without a further test.
    if (!free && !needed) return;
    // A free turn costs 0, so a player with no gold passes the test below, as 0 < 0 is false.
    const double price = free ? 0 : *needed;
    const UserModel::Data& u = c_.userModel->data;
    const double held = type == FindViewModel::kMoney ? u.money : type == FindViewModel::kFood ? u.food : u.gold;
    // Holding exactly the price is enough. A shortage of gold leads to the recharge dialog, any
    // other to a toast.
    if (held < price) {
        if (gold) {
            if (auto d = c_.gUI->smallDialogs.gotoRecharge()) view->insert(d);
        } else {
            c_.gUI->toast("资源不足！");
        }
        return;
    }
    std::weak_ptr<Relief> weak = r;
    // Sends the relief and, on the reply, calls the listener before redrawing with the gain as
    // notice. If the dialog's state is gone by then, sound, listener and redraw are all skipped.
    auto send = scope.wrap([this, weak, type] {
        model_->reqRelieve(type, scope.wrap([this, weak](double delta) {
            auto self = weak.lock();
            if (!self) return;
            if (c_.gMusic) c_.gMusic->playEffect("get");
            if (self->listener) self->listener();
            drawRelief(self, "运势+" + numText(delta));
        }));
    });
    // Money, food and a free turn go out at once; gold that costs something is confirmed first.
    if (!gold || free) {
        send();
        return;
    }
    ItemFrameOptions o;
    o.format = json::array({1, 4, 0, u.gold});
    o.num = price;
    o.text1 = "是否使用";
    o.text2 = "逆天转运？";
    o.okListener = scope.wrap([this, send] {
        if (c_.gMusic) c_.gMusic->playEffect("get");
        send();
    });
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

}  // namespace client
