/*
 * Builds a popup for choosing how many of a prop to use: a dimming mask, then a panel with the
 * prop's texts, a slider, two step buttons, a use button and a close button. The chosen number
 * lives in n. A slider event writes n and its text directly, while the step buttons go through
 * setNum, which moves the knob as well. The handlers hold the dialog weakly, so they do not keep
 * it alive.
 */
#include "client/scene/home/common/restorePropDialog.hpp"

#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/propModel.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/init.hpp"
#include "client/ui/module/maskLayer.hpp"

namespace client {

namespace {

constexpr const char* kMinus = "assets/image/other/sub.png";
constexpr const char* kPlus = "assets/image/other/add.png";
constexpr const char* kStepFace = "assets/image/button/btn128_over.png";
constexpr const char* kStepPressed = "assets/image/button/btn128.png";
constexpr const char* kUse = "assets/image/button/btn117.png";
constexpr const char* kUseOver = "assets/image/button/btn117_over.png";
constexpr double kMaskAlpha = 0.7;
constexpr double kEffectWidth = 485;
constexpr double kSliderWidth = 400;

std::shared_ptr<engine::Text> leftText(engine::Group* parent, const std::string& s, double size, double x, double y,
                                       const char* colour, double width = 0) {
    auto t = guiparts::text(parent, s, size, colour, width);
    ui::setAnchor(t.get(), 0, 0.5);
    t->x = x;
    t->y = y;
    return t;
}

}  // namespace

// Rounds up, so a knob anywhere inside a step counts as that whole step: 0.25 of 10 is 2.5 and
// gives 3. A knob at 0 still gives 1, and an m below 1 is treated as 1.
int RestorePropDialog::numberAt(double value, int m) {
    const int top = std::max(1, m);
    return std::clamp(static_cast<int>(std::ceil(value * top)), 1, top);
}

void RestorePropDialog::setNum(int value) {
    // The inner max keeps the clamp range valid, and the division below away from zero, even if
    // max was set to 0.
    n = std::clamp(value, 1, std::max(1, max));
    if (auto t = txtNum.lock()) t->setText(std::to_string(n));
    if (slider) slider->setValue(static_cast<double>(n) / std::max(1, max));
}

RestorePropDialogPtr createRestorePropDialog(Context& c, engine::Group* parent, const RestorePropDialogOptions& o) {
    if (!o.prop) return nullptr;
    auto d = std::make_shared<RestorePropDialog>();
    d->name = "restoreDialog";
    engine::insertInto(parent ? parent : c.engine.stage.get(), d);
    // Held at 1 or more here because the slider's start value divides by it.
    d->max = std::max(1, o.max);
    ui::newMaskLayer(d.get(), kMaskAlpha)->name = "mask";
    auto panel = ui::newGroup(d.get());
    panel->name = "gPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    // The handlers outlive this function and carry this raw pointer, so the Context has to outlive
    // the dialog.
    Context* cp = &c;
    auto button = [cp] {
        if (cp->gMusic) cp->gMusic->playEffect("button");
    };

    if (auto box = c.gUI->boxes.createCommonFlowerBox(RestorePropDialog::kWidth, RestorePropDialog::kHeight)) {
        panel->insert(box);
        box->x = box->y = 0;
        box->name = "box";
    }
    auto title = engine::newImage(panel.get(), RestorePropDialog::kTitle);
    title->name = "imgTitle";
    title->y = -RestorePropDialog::kHeight / 2 + 40;

    if (auto icon = o.prop->createIconWithNum()) {
        panel->insert(icon);
        icon->name = "icon";
        icon->x = -230;
        icon->y = -110;
    }
    leftText(panel.get(), o.prop->name, 40, -140, -160, "coffee")->name = "txtName";
    auto effect = leftText(panel.get(), "效果：" + o.prop->effect, 24, -140, -100, "black", kEffectWidth);
    effect->name = "txtEffect";
    auto count = leftText(panel.get(), "数量：", 26, -140, -40, "black");
    count->name = "txtCountLabel";
    auto num = leftText(panel.get(), "1", 26, count->x + count->width(), -40, nullptr);
    num->name = "txtNum";
    num->setFillColor(draw::hexColor("118a01"));
    d->txtNum = num;
    // Stands a fixed 40 from the number's left edge, so it does not shift when n gains a digit.
    auto of = leftText(panel.get(), " / " + std::to_string(d->max), 26, num->x + 40, -40, "black");
    of->name = "txtMax";

    // The dialog owns the slider and the slider owns its listener; a shared pointer in the
    // listener would close that ring and leak all three.
    std::weak_ptr<RestorePropDialog> weak = d;
    SliderOptions so;
    so.width = kSliderWidth;
    so.parent = panel.get();
    // Puts the knob where n is 1: at 0.25 for a maximum of 4, at the far end for a maximum of 1.
    so.value = 1.0 / d->max;
    so.listener = [weak](const SliderEvent&) {
        auto self = weak.lock();
        // The slider field is still empty until newSliderNew has returned, so an event during its
        // making is dropped.
        if (!self || !self->slider) return;
        // Does not go through setNum, which would set the knob again while it is being moved.
        self->n = RestorePropDialog::numberAt(self->slider->value, self->max);
        if (auto t = self->txtNum.lock()) t->setText(std::to_string(self->n));
    };
    d->slider = c.gUI->sliders.newSliderNew(so);
    if (d->slider) {
        d->slider->x = 0;
        d->slider->y = 50;
    }
    auto step = [&](const char* icon, double x, const char* name, int delta) {
        auto b = guiparts::imageButton(panel.get(), kStepFace, kStepPressed, x, 50, name, [weak, button, delta] {
            button();
            auto self = weak.lock();
            if (!self) return;
            // At either end the press still sounds but n stays: with a maximum of 5, plus does
            // nothing at 5.
            if ((delta < 0 && self->n > 1) || (delta > 0 && self->n < self->max)) self->setNum(self->n + delta);
        });
        if (b) engine::newImage(b.get(), icon)->name = "imgSign";
    };
    step(kMinus, -kSliderWidth / 2 - 50, "btnSub", -1);
    step(kPlus, kSliderWidth / 2 + 50, "btnAdd", 1);

    CommonButtonOptions bo;
    bo.text = "使用";
    bo.width = 183;
    bo.height = 65;
    bo.path = kUse;
    bo.pathOver = kUseOver;
    bo.colorHex = o.useColor;
    bo.parent = panel.get();
    bo.onRelease = [weak, button, onUse = o.onUse](engine::TouchEvent&) {
        button();
        auto self = weak.lock();
        if (!self || self->isDead()) return;
        // n is copied first, then the dialog goes, then onUse runs, so the callback can open
        // something else without this popup in the way. The isDead test above stops a second
        // release from using the prop twice.
        const int n = self->n;
        self->removeSelf();
        if (onUse) onUse(n);
    };
    if (auto use = c.gUI->dialogs.createCommonButtonNew(bo)) {
        use->name = "btnUse";
        use->x = 0;
        use->y = 170;
    }

    std::weak_ptr<engine::DisplayObject> weakPanel = panel;
    std::weak_ptr<engine::DisplayObject> weakAll = d;
    // Closing does not call onUse, so the chosen number is simply dropped.
    guiparts::imageButton(panel.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, RestorePropDialog::kWidth / 2 - 30,
                          -RestorePropDialog::kHeight / 2 + 30, "btnClose", [cp, button, weakPanel, weakAll] {
                              button();
                              guiparts::closePopup(cp->animations.get(), weakPanel, weakAll);
                          });
    if (o.popIn && c.animations) c.animations->popIn(panel);
    return d;
}

}  // namespace client
