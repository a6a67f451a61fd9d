/*
 * Shows two things on the stage: a dialog that asks for a name, and a banner that plays a timed
 * sequence and removes itself. In the dialog, OK passes the typed text to confirm, which checks
 * the name, then the gold, and then either hands the name to the caller or sends it to the server
 * through the child view's model. A refused name or missing gold leaves the dialog open, and so
 * does success: closing it is then up to the caller's callback. Cancel closes it directly.
 */
#include "client/gamelib/gUI_naming.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/roleName.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/children/childViewModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/init.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"
#include "engine/textfield.hpp"

namespace client {

using json = nlohmann::json;

using draw::frame;
using draw::hexColor;
using draw::label;

GUINaming::GUINaming(Context& c) : c_(c) {}

std::string GUINaming::randomName() {
    // The generator is created on first use and kept in the context, so later names come from the
    // same one.
    if (!c_.langRandom) c_.langRandom = std::make_unique<LangRandom>();
    return gfunc::getName(*c_.langRandom);
}

void GUINaming::askRecharge() {
    if (!c_.gUI) return;
    // The OK handler captures the context and not this object, so it depends only on the context
    // still being there.
    Context* cp = &c_;
    TextOptionOptions o;
    o.texts = {kRechargeText};
    o.okListener = [cp] {
        if (cp->gFunc) cp->gFunc->gotoScene(kRechargeScene);
    };
    c_.gUI->showTextOption(o);
}

// The dice and button handlers keep a plain pointer to this object, which must therefore outlive
// the dialog.
ui::GroupPtr GUINaming::rename(const RenameOptions& o) {
    auto [dialog, panel] = draw::maskedPanel(c_.engine.stage.get(), 0.7, "gRename", "gRenamePanel");
    if (auto flower = frame(panel.get(), "assets/image/image9/image178.png", 635, 320)) flower->name = "imgFlower";
    if (auto f = frame(panel.get(), "assets/image/image9/image177.png", 620, 310)) f->name = "imgFrame";
    auto title = engine::newImage(panel.get(), o.birth == 1 ? "assets/image/title/title_name.png"
                                                            : "assets/image/title/title_rename.png");
    title->name = "imgTitle";
    title->y = -155;
    if (auto box = frame(panel.get(), "assets/image/image9/image3.png", 580, 140, -10)) box->name = "imgInnerBox";

    // With the cost question the field moves 30 points up, the question above it.
    const double fieldY = o.birth == 1 ? 10 : 10 - 30;
    auto inputFrame = frame(panel.get(), "assets/image/image9/image27.png", 350, 55, fieldY);
    auto pen = engine::newImage(panel.get(), "assets/image/other/pen.png");
    pen->name = "imgPen";
    pen->x = 150;
    pen->y = fieldY;

    ui::InputFieldOptions in;
    in.width = 300;
    in.height = 55;
    in.size = 30;
    in.textColor = hexColor("fef4e6");
    in.holder = kHint;
    // An empty default name counts as none: the field then starts with a random one.
    in.text = o.defaultName && !o.defaultName->empty() ? *o.defaultName : randomName();
    auto field = ui::newInputField(in);
    panel->insertWithTag("inputName", field);
    field->name = "inputName";
    field->x = -15;
    field->y = fieldY;
    std::weak_ptr<ui::InputField> weakField = field;
    engine::Engine* e = &c_.engine;

    if (o.birth == 2 || o.birth == 3) {
        // Kind 3 carries its price in childID: a value of 500 shows 500 here, while kind 2 shows
        // kChildCost.
        const double cost = o.birth == 2 ? kChildCost : o.childID;
        auto ask = engine::newGroup(panel.get());
        ask->name = "gAsk";
        ask->y = fieldY - 55;
        auto question = label(ask.get(), std::string("是否使用        修改") + (o.birth == 2 ? "昵称" : "联盟昵称"), 26);
        question->name = "txtAsk";
        auto gold = engine::newImage(ask.get(), kGoldIcon);
        gold->name = "imgGold";
        // The run of spaces in the question leaves room for the icon and the price. The icon goes
        // past the four leading characters of 26 points each, plus 10: with a question 400 wide, x
        // = -200 + 104 + 10 = -86, and the price starts at -61.
        gold->x = -question->width() / 2 + 26 * 4 + 10;
        auto txtCost = label(ask.get(), numText(cost), 26);
        txtCost->name = "txtCost";
        txtCost->setFillColor(hexColor("6aff83"));
        txtCost->anchorX = 0;
        txtCost->x = gold->x + 25;
    } else {
        CommonButtonOptions dice;
        dice.path = "assets/image/button/dice.png";
        dice.pathOver = "assets/image/button/dice.png";
        dice.parent = panel.get();
        dice.onRelease = [this, weakField, e](engine::TouchEvent&) {
            if (c_.gUI) c_.gUI->dialogs.playButton();
            engine::setKeyboardFocus(*e, nullptr);
            if (auto f = weakField.lock(); f && !f->isDead()) f->setText(randomName());
        };
        if (c_.gUI) draw::placeButton(c_.gUI->createCommonButton(dice), "btnDice", 220, fieldY);
    }

    // The dialog owns its buttons and they own these handlers, so a strong pointer here would be a
    // cycle that keeps the dialog alive after its removal.
    std::weak_ptr<ui::Group> weakDialog = dialog;
    CommonButtonOptions ok;
    ok.text = "确定";
    ok.btnType = 117;
    ok.width = 183;
    ok.height = 65;
    ok.parent = panel.get();
    // The options are copied into the handler because the caller's object may be gone by the time
    // the button is pressed.
    ok.onRelease = [this, o, weakField, weakDialog, e](engine::TouchEvent&) {
        if (c_.gUI) c_.gUI->dialogs.playButton();
        engine::setKeyboardFocus(*e, nullptr);
        auto f = weakField.lock();
        if (!common::isExist(weakDialog) || !f) return;
        confirm(o, f->text());
    };
    // Copied after ok is complete, so both buttons share type, size and parent; the text and the
    // handler must then be replaced.
    CommonButtonOptions cancel = ok;
    cancel.text = "取消";
    std::weak_ptr<ui::Group> weakPanel = panel;
    cancel.onRelease = [this, weakPanel, weakDialog, e](engine::TouchEvent&) {
        if (c_.gUI) c_.gUI->dialogs.playButton();
        engine::setKeyboardFocus(*e, nullptr);
        auto p = weakPanel.lock();
        if (!p || p->isDead()) return;
        // Only the panel is animated; the whole dialog, mask included, goes once that has ended.
        draw::popOutThen(c_.animations.get(), p, [weakDialog] {
            if (auto d = weakDialog.lock()) d->removeSelf();
        });
    };
    if (c_.gUI) {
        draw::placeButton(c_.gUI->createCommonButtonNew(ok), "btnOk", 130, 110);
        draw::placeButton(c_.gUI->createCommonButtonNew(cancel), "btnCancel", -130, 110);
    }
    if (c_.animations) c_.animations->popIn(panel);
    return dialog;
}

void GUINaming::confirm(const RenameOptions& o, const std::string& name) {
    // A value here is the message that explains the refusal; the player can correct the name in
    // the open dialog.
    if (auto bad = UserModel::checkNickName(name)) {
        if (c_.gUI) c_.gUI->toast(*bad);
        return;
    }
    // Without a user model the gold counts as 0, so a paid rename leads to the recharge question.
    // Kind 1 is not tested at all; for kind 2, 19 gold is refused and 20 passes.
    const double gold = c_.userModel ? c_.userModel->data.gold : 0;
    if ((o.birth == 3 && gold < o.childID) || ((o.birth == 2 || o.birth == 3) && gold < kChildCost)) {
        askRecharge();
        return;
    }
    if (o.birth == 3) {
        // onComplete1 is handed over, not run: the receiver decides when to call it.
        if (o.onComplete) o.onComplete(name, o.onComplete1);
        return;
    }
    auto model = std::dynamic_pointer_cast<ChildViewModel>(c_.gFunc ? c_.gFunc->getModel(ChildViewModel::kScene)
                                                                     : nullptr);
    // Without the child view's model nothing is sent, no callback runs and the dialog stays as it
    // is.
    if (!model) return;
    ChildViewModel::NameArgs args;
    args.childID = static_cast<int64_t>(o.childID);
    args.nickName = name;
    // The model lives until its reply: the request holds the done callback only.
    model->reqChangeName(
        [name, done = o.onComplete, then = o.onComplete1] {
            if (done) done(name, then);
        },
        args);
}

engine::GroupPtr GUINaming::miracle(int64_t id) {
    if (c_.gMusic) c_.gMusic->playEffect("miracle");
    auto banner = engine::newGroup(c_.engine.stage.get());
    banner->name = "gMiracle";
    auto ribbon = engine::newGroup(banner.get());
    ribbon->name = "gRibbon";
    auto band = engine::newImage(ribbon.get(), "assets/image/tip/miracle/ribbon.png");
    band->name = "imgRibbon";
    // Starts a full band width left of the stage's origin, out of sight, and slides in from there.
    ribbon->x = -band->width();
    ribbon->y = 150;
    auto plate = engine::newGroup(banner.get());
    plate->name = "gPlate";
    plate->x = ui::_MW;
    plate->y = 350;
    plate->alpha = 0;
    engine::newImage(plate.get(), "assets/image/tip/miracle/plate.png")->name = "imgPlate";

    std::string text;
    for (const json& r : loose::list(c_.serverData ? c_.serverData->table("miracle") : cfg::Table::absent())) {
        // There is no break, so the last row with this id wins. Without a match the text stays
        // empty and the banner still plays.
        if (loose::integer(loose::get(r, "miracleID"), -1) == id) text = loose::str(r, "text");
    }

    engine::Engine* e = &c_.engine;
    Animations* anim = c_.animations.get();
    std::weak_ptr<engine::Group> weak = banner;
    auto to = [e](const engine::ObjectPtr& obj, int64_t ms, std::initializer_list<std::pair<const char*, double>> props,
                  std::function<void()> then) {
        engine::TransitionParams p;
        p.time = ms;
        for (auto& [k, v] : props) p.set(k, v);
        if (then) p.onComplete = [then](engine::DisplayObject&) { then(); };
        e->transitions.to(obj, std::move(p));
    };
    // Runs fn after the delay only if the banner still exists, so removing the banner early also
    // stops the steps that would follow.
    auto later = [e, weak](int64_t ms, std::function<void()> fn) {
        e->timers.performWithDelay(ms, [weak, fn](engine::TimerEvent&) {
            if (common::isExist(weak)) fn();
        });
    };
    // Each step starts the next from its completion handler. Counted from the call, the caption is
    // stamped at 500 ms, the trigger at 1300, the plate is fully visible at 2100 and raised at
    // 2900, the fade starts at 4200 and the banner goes at 5200.
    to(ribbon, kRibbonMs, {{"x", ui::_MW}}, [=] {
        auto b = weak.lock();
        if (!common::isExist(b)) return;
        auto caption = engine::newImage(ribbon.get(), kCaption);
        caption->name = "imgCaption";
        auto trigger = engine::newImage(ribbon.get(), "assets/image/tip/miracle/trigger" + std::to_string(id) + ".png");
        trigger->name = "imgTrigger";
        const double total = caption->width() + trigger->width();
        // Centres the two images as one line on the ribbon. With widths 200 and 100 the total is
        // 300: the caption sits at -150 + 100 = -50 and the trigger at -50 + 100 + 50 = 100, so
        // together they span -150 to 150.
        caption->x = -total / 2 + caption->width() / 2;
        trigger->x = caption->x + caption->width() / 2 + trigger->width() / 2;
        // Placed together with the caption but hidden until its own stamp after the pause.
        trigger->isVisible = false;
        if (anim) anim->seal(caption);
        later(kPauseMs, [=] {
            trigger->isVisible = true;
            if (anim) anim->seal(trigger);
            to(plate, kPlateMs, {{"alpha", 1}}, [=] {
                if (!common::isExist(weak)) return;
                auto txt = label(plate.get(), text, 28);
                txt->name = "txtMiracle";
                // The target is relative to where the plate stands: from 350 it rises to 250.
                to(plate, kRiseMs, {{"y", plate->y - 100}}, [=] {
                    later(kStayMs, [=] {
                        to(banner, kFadeMs, {{"alpha", 0}}, [weak] {
                            if (auto g = weak.lock()) g->removeSelf();
                        });
                    });
                });
            });
        });
    });
    return banner;
}

}  // namespace client
