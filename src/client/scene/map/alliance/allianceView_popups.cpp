// The hall's two celebrations on the stage (the joined greeting and the effect popup, which
// outlive a rebuild of the hall), the parts every hall dialog shares, and the password box.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/layout.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/module/maskLayer.hpp"

namespace client {

namespace {

// Types other than 2, 3 and 4 share the default banner, so an unknown type still gets a picture.
const char* bannerOf(int type) {
    switch (type) {
    case 2: return "assets/image/scene/alliance/tip/tip8.png";
    case 3: return "assets/image/scene/alliance/tip/tip13.png";
    case 4: return "assets/image/scene/alliance/tip/tip14.png";
    default: return "assets/image/scene/alliance/tip/tip7.png";
    }
}

// Finds the mask by its name; the result may be null, and both celebrations return early on that.
engine::DisplayObject* maskOf(ui::Group& g) { return screenParts::child(g, "mask"); }

}  // namespace


// The base that passwordBox builds on. Without a parent the result is empty, and box can be null
// while group and panel are set, so test the part you need. Nothing pops in here: the caller plays
// that once its own parts are in the panel.
AllianceView::HallDialog AllianceView::hallDialog(engine::Group* parent, double alpha, const char* name, double w,
                                                  double h, const std::string& title) {
    HallDialog d;
    if (!parent) return d;
    auto m = draw::maskedPanel(parent, alpha, name, "panel");
    d.group = m.group;
    d.panel = m.panel;
    d.box = c_.gUI->boxes.createCommonBox(w, h);
    if (d.box) {
        m.panel->insert(d.box);
        d.box->x = d.box->y = 0;
        // Weak, as the close button sits inside the group that its handler removes.
        std::weak_ptr<ui::Group> g = m.group, p = m.panel;
        if (auto* close = dynamic_cast<ui::Button*>(d.box->btnClose()))
            close->_onRelease = [this, g, p](engine::TouchEvent&) {
                playButton();
                closeDialog(g, p);
            };
    }
    // Drawn after the box so that it lies above it, 30 below the top edge: a height of 320 gives y
    // = -130.
    if (!title.empty()) draw::picture(m.panel.get(), title, 0, -h / 2 + 30, "imgTitle");
    return d;
}

// Replaces the close handler that hallDialog set, so it has to be called after that. Should
// refresh() take the dialog away, closeDialog finds the panel gone and finishes at once. A dialog
// from alphaDialog has no box set and is left unchanged.
void AllianceView::closeRefreshes(const HallDialog& d) {
    if (!d.box) return;
    std::weak_ptr<ui::Group> g = d.group, p = d.panel;
    if (auto* close = dynamic_cast<ui::Button*>(d.box->btnClose()))
        close->_onRelease = [this, g, p](engine::TouchEvent&) {
            playButton();
            refresh();
            closeDialog(g, p);
        };
}

AllianceView::HallDialog AllianceView::alphaDialog(const char* name, double alpha, double w, double h,
                                                   const std::string& title) {
    HallDialog d;
    if (!content_) return d;
    d.group = ui::newGroup(content_.get());
    d.group->name = name;
    ui::newMaskLayer(d.group, alpha)->name = "mask";
    // The box is drawn in screen places: the panel at the centre carries it, so that it pops
    // about the centre.
    d.panel = ui::newGroup(d.group.get());
    d.panel->name = "panel";
    d.panel->x = ui::_MW;
    d.panel->y = ui::_MH;
    std::weak_ptr<ui::Group> g = d.group, p = d.panel;
    AlphaBoxOptions ao;
    ao.width = w;
    ao.height = h;
    ao.titlePath = title;
    ao.closeFunc = [this, g, p] {
        playButton();
        closeDialog(g, p);
    };
    if (auto box = c_.gUI->smallDialogs.createAlphaBox(ao)) {
        d.panel->insert(box);
        // The offsets cancel: the panel stands at _MW and the box at -_MW within it, so a part
        // drawn at screen x lands at x. The same holds for y.
        box->x = -ui::_MW;
        box->y = -ui::_MH;
    }
    return d;
}

// Does nothing without a head or a parent. The first three numbers shape the picture, while userID
// serves the tap, which opens that player's info. The head's y is left as createHead gave it.
void AllianceView::playerHead(engine::Group* parent, int64_t figureID, int64_t officeLV, int64_t honorID,
                              int64_t userID, double x) {
    auto head = c_.userModel->createHead(figureID, officeLV, honorID);
    if (!head || !parent) return;
    head->name = "imgHead";
    parent->insert(head);
    head->x = x;
    c_.gFunc->setTap(head, scope.wrap([this, userID] {
        playButton();
        PlayerInfoOptions po;
        po.userID = userID;
        c_.gUI->playerInfo(po);
    }));
}

// Pops the panel out, then removes the whole group, mask included, and then calls the given
// function. If the panel is already gone there is nothing to animate and the same ending runs at
// once, so the function is called on both paths.
void AllianceView::closeDialog(const std::weak_ptr<ui::Group>& group, const std::weak_ptr<ui::Group>& panel,
                               std::function<void()> then) {
    auto p = panel.lock();
    auto finish = [group, then] {
        if (auto g = group.lock()) g->removeSelf();
        if (then) then();
    };
    if (!p || p->isDead()) {
        finish();
        return;
    }
    draw::popOutThen(c_.animations.get(), p, finish);
}

// OK does not close the box: confirm gets the text as typed, and closing is left to the caller, as
// resetPasswordView does after a good answer. Cancel does close it, and its function runs once the
// group is removed. Without a cancel function there is a single button in the middle.
AllianceView::HallDialog AllianceView::passwordBox(engine::Group* parent, double alpha, const char* name,
                                                  const std::string& title, const std::string& holder, bool closable,
                                                  std::function<void(const std::string&)> confirm,
                                                  std::function<void()> cancel) {
    HallDialog d = hallDialog(parent, alpha, name, 580, 320, title);
    if (!d.group) return d;
    // The close button is hidden, not removed. With no cancel function either, the player's way
    // out is through confirm.
    if (d.box && !closable)
        if (auto* close = d.box->btnClose()) close->isVisible = false;
    screenParts::text(d.panel.get(), "联盟密码：", 26, -225, -60, "yellow", 0)->name = "txtPwdLabel";
    ui::InputFieldOptions fo;
    fo.width = 450;
    fo.height = 50;
    fo.y = -10;
    fo.holder = holder;
    fo.isSecure = true;  // a password never shows on the screen
    fo.hasBackground = true;
    auto field = ui::newInputField(fo);
    field->name = "inputPwd";
    d.panel->insert(field);
    std::weak_ptr<ui::InputField> wf = field;
    std::weak_ptr<ui::Group> wg = d.group, wp = d.panel;
    auto ok = [this, wf, confirm](engine::TouchEvent&) {
        playButton();
        model_->keyBoardNil();
        auto f = wf.lock();
        if (!f || f->isDead()) return;
        if (confirm) confirm(f->text());
    };
    CommonButtonOptions bo;
    bo.text = "确定";
    bo.btnType = 36;
    bo.parent = d.panel.get();
    bo.onRelease = ok;
    if (!cancel) {
        draw::placeButton(c_.gUI->createCommonButton(bo), "btnOk", 0, 90);
    } else {
        draw::placeButton(c_.gUI->createCommonButton(bo), "btnOk", 120, 90);
        // The copy carries over the button type and the parent; text and handler are then
        // replaced, or the cancel button would confirm.
        CommonButtonOptions co = bo;
        co.text = "取消";
        co.onRelease = [this, wg, wp, cancel](engine::TouchEvent&) {
            playButton();
            model_->keyBoardNil();
            closeDialog(wg, wp, cancel);
        };
        draw::placeButton(c_.gUI->createCommonButton(co), "btnCancel", -120, 90);
    }
    if (c_.animations) c_.animations->popIn(d.panel);
    return d;
}

// ---------------------------------------------------------------- the celebrations

void AllianceView::joinedView() {
    auto m = draw::maskedPanel(c_.engine.stage.get(), 0.5, "allianceJoined", "panel");
    draw::picture(m.panel.get(), "assets/image/box/box89.png", 0, 0, "imgBox");
    auto lead = screenParts::text(m.panel.get(), "恭喜大人成功加入联盟", 26, 0, 0, nullptr, 0.5);
    lead->name = "txtJoined";
    auto name = screenParts::text(m.panel.get(), model_ ? model_->d.allianceInfo.name : "", 26, 0, 0, "green", 0.5);
    name->name = "txtAllianceName";
    // Both texts were made at x 0 and would overlap. Placing them as a row about the centre needs
    // the width of the name, so it comes after both are built.
    layout::centerInX(0, {lead.get(), name.get()});
    if (c_.animations) c_.animations->popIn(m.panel);
    engine::DisplayObject* mask = maskOf(*m.group);
    if (!mask) return;
    Context* cp = &c_;
    std::weak_ptr<ui::Group> g = m.group, p = m.panel;
    // Removes any tap listener the mask came with, so that the one added next alone decides what a
    // tap does.
    mask->clearTapListeners();
    mask->addEventListener("tap", engine::TapListener([cp, g, p](engine::TapEvent&) {
        auto panel = p.lock();
        if (!panel || panel->isDead()) return true;
        auto finish = [g] {
            if (auto grp = g.lock()) grp->removeSelf();
        };
        draw::popOutThen(cp->animations.get(), panel, finish);
        return true;
    }));
}

void AllianceView::allianceEffectView(AllianceEffectOptions o) {
    auto m = draw::maskedPanel(c_.engine.stage.get(), 0.5, "allianceEffect", "panel");
    m.group->fields["iEffectType"] = o.iEffectType;
    // Hidden while the mask fades in; the end of the fade shows the panel and pops it in.
    m.panel->isVisible = false;
    draw::picture(m.panel.get(), "assets/image/light/light10.png", 0, 0, "imgLight");
    if (c_.particleDesigner) {
        if (auto emitter = c_.particleDesigner->newEmitter("assets/particle/12_1.json")) {
            emitter->name = "emitter";
            m.panel->insert(emitter);
        }
    }
    auto banner = draw::picture(m.panel.get(), bannerOf(o.iEffectType), 0, 0, "imgBanner");
    if (c_.animations) c_.animations->breathingScale(banner, {1, 0.95, 800});
    engine::DisplayObject* mask = maskOf(*m.group);
    if (!mask) return;
    // The mask's own alpha is kept as the goal of the fade before it is set to 0 as the start.
    // Read after the reset, it would make a fade from 0 to 0.
    const double alpha = mask->alpha;
    mask->alpha = 0;
    Context* cp = &c_;
    std::weak_ptr<ui::Group> g = m.group, p = m.panel;
    auto done = std::move(o.ionComplete);
    engine::TransitionParams fade;
    fade.time = kEffectFadeMs;
    fade.set("alpha", alpha);
    // Only a shown popup closes: the tap handler goes in once the mask has faded in.
    fade.onComplete = [cp, g, p, done](engine::DisplayObject& maskObj) {
        auto panel = p.lock();
        // The popup may have been removed during the fade; in that case neither the sound nor the
        // tap handler is started.
        if (!panel || panel->isDead()) return;
        panel->isVisible = true;
        if (cp->animations) cp->animations->popIn(panel);
        // Shared with the tap handler, which needs the channel to stop the very sound begun here.
        // It stays empty without gMusic.
        auto channel = std::make_shared<std::optional<int>>();
        if (cp->gMusic) *channel = cp->gMusic->playEffect("up_bgm");
        maskObj.clearTapListeners();
        maskObj.addEventListener("tap", engine::TapListener([cp, g, p, done, channel](engine::TapEvent&) {
            auto pl = p.lock();
            if (!pl || pl->isDead()) return true;
            auto grp = g.lock();
            // One close per popup.
            if (!grp || grp->fields.count("closing")) return true;
            grp->fields["closing"] = true;
            // The order at the end is sound off, group removed, then the caller's callback, which
            // thus finds the popup gone.
            draw::popOutThen(cp->animations.get(), pl, [cp, g, done, channel] {
                if (cp->gMusic) cp->gMusic->stopChannel(*channel);
                if (auto gr = g.lock()) gr->removeSelf();
                if (done) done();
            });
            return true;
        }));
    };
    c_.engine.transitions.to(mask->shared_from_this(), std::move(fade));
}

// ---------------------------------------------------------------- the reset password box

void AllianceView::resetPasswordView() {
    if (!content_ || !model_) return;
    // Weak handles only: the box's own button holds them.
    auto held = std::make_shared<std::pair<std::weak_ptr<ui::Group>, std::weak_ptr<ui::Group>>>();
    // The callback has to exist before the box does, so held is still empty here and is filled
    // once passwordBox returns, ahead of any tap. With closable false and no cancel function, a
    // result of 1 is what closes the box; other results show the message and keep it up for
    // another try.
    HallDialog d = passwordBox(content_.get(), 0.7, "allianceResetPwd", "assets/image/scene/alliance/title/title23.png",
                               "请大人重设联盟密码（6~15位）", false, [this, held](const std::string& pwd) {
                                   model_->reqResetPassWord(pwd, scope.wrap([this, held](int64_t result,
                                                                                         const std::string& msg) {
                                       // Only a reset lets the box go.
                                       if (result != 1) {
                                           c_.gUI->toast(msg);
                                           return;
                                       }
                                       closeDialog(held->first, held->second);
                                   }));
                               });
    *held = {d.group, d.panel};
}

}  // namespace client
