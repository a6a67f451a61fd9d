/*
 * Builds the hall's two doors and the dialog parts that its list dialogs share. A tap on an
 * unlocked door sends that door's request first; the reply runs the opener, which slides the
 * leaves apart and then hands a closer to the dialog builder. The dialog keeps this closer and
 * runs it after its own pop-out, so that the leaves slide back and the door button returns. The
 * door and dialog callbacks hold their widgets weakly and lock them before use, because a widget
 * may be gone by the time a reply or an animation ends.
 */
#include "client/scene/map/rankings/rankView.hpp"

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/strokeText.hpp"

namespace client {

using json = nlohmann::json;

namespace {
constexpr const char* kBack = "assets/image/button/btn67.png";
}  // namespace

RankView::RankView(Context& c) : c_(c) {
    // A registered model is shared only if it has the right type; a null or differently typed one
    // gives the view a model of its own, so model_ can be used without a check.
    model_ = std::dynamic_pointer_cast<RankViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<RankViewModel>(c);
}

// The raw pointer does not keep the group alive, as the local shared pointer ends on return; use
// it at once and do not store it.
engine::Group* RankView::live(const std::weak_ptr<engine::Group>& w) {
    auto g = w.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

void RankView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

// An unset switch counts as unlocked, since only a value of exactly 0 locks the door.
bool RankView::isLocked(double iCountY) const {
    const auto& sw = c_.userModel->data.isOpenCrossRealmRank;
    return iCountY > ui::_MH && sw && *sw == 0;
}

void RankView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    createMainView();
}

void RankView::createMainView() {
    auto bg = engine::newImage(view.get(), "assets/image/bg/bg224.jpg", engine::BaseDir::Resource, ui::_W, ui::_H);
    bg->name = "imgBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;

    DoorOptions up;
    up.iCountY = kUpperY;
    up.dodrPath_L = "assets/image/button/bg_l.png";
    up.dodrPath_R = "assets/image/button/bg_r.png";
    up.btnPath = "assets/image/button/btn104.png";
    up.btnPath_over = "assets/image/button/btn104_over.png";
    // The opener runs from the reply handler, so the lists are already in the model when
    // onComplete builds the dialog that draws them.
    up.beforeListener = [this](std::function<void()> opener) {
        model_->reqLocalRank(scope.wrap([opener] { opener(); }));
    };
    up.onComplete = [this](Closer closer) { createLocalView(std::move(closer)); };
    upper_ = createDoor(up);

    DoorOptions down;
    down.iCountY = kLowerY;
    down.dodrPath_L = "assets/image/button/bg_l1.png";
    down.dodrPath_R = "assets/image/button/bg_r1.png";
    down.btnPath = "assets/image/button/btn105.png";
    down.btnPath_over = "assets/image/button/btn105_over.png";
    down.beforeListener = [this](std::function<void()> opener) {
        model_->reqCrossRank(scope.wrap([opener] { opener(); }));
    };
    down.onComplete = [this](Closer closer) { createCrossView(std::move(closer)); };
    lower_ = createDoor(down);

    guiparts::imageButton(view.get(), kBack, kBack, ui::_W - 50, 60, "btnBack", [this] {
        playButton();
        c_.gUI->bars.homeORmap();
    });
}

engine::GroupPtr RankView::createDoor(const DoorOptions& o) {
    auto g = ui::newGroup(view.get());
    g->name = o.iCountY > ui::_MH ? "gDoorLower" : "gDoorUpper";
    g->y = o.iCountY;
    auto back = draw::picture(g.get(), "assets/image/button/bg.png", ui::_MW, 0, "imgDoorBack");
    draw::picture(g.get(), "assets/image/bg/bg241.png", ui::_MW, 0, "imgDoorFrame");
    auto frame = engine::newContainer(g.get(), kFrameW, kFrameH);
    frame->name = "cDoor";
    frame->x = ui::_MW;
    // The leaves meet at the seam, 8 px right of the frame's centre.
    auto left = engine::newImage(frame.get(), o.dodrPath_L);
    left->name = "imgLeafLeft";
    // The left leaf is anchored at its right edge and the right leaf at its left edge, so the same
    // x closes both.
    left->anchorX = 1;
    left->x = kSeam;
    auto right = engine::newImage(frame.get(), o.dodrPath_R);
    right->name = "imgLeafRight";
    right->anchorX = 0;
    right->x = kSeam;
    draw::picture(g.get(), "assets/image/button/shade.png", ui::_MW, 0, "imgShade");

    // The lock is read once, while the door is built; a later change of the switch shows only on a
    // newly created door.
    const bool locked = isLocked(o.iCountY);
    std::weak_ptr<engine::Group> weakDoor = g;
    std::weak_ptr<engine::DisplayObject> wl = left, wr = right;
    // The button's own handler needs the button, which exists only once imageButton has returned.
    // The handler captures this empty holder, and it is filled right afterwards. It is weak so
    // that the button does not keep itself alive through its handler.
    auto btnHolder = std::make_shared<std::weak_ptr<ui::Button>>();
    auto onComplete = o.onComplete;
    auto before = o.beforeListener;
    auto btn = guiparts::imageButton(g.get(), o.btnPath, o.btnPath_over, ui::_MW + kSeam, 0, "btnDoor", [=, this] {
        playButton();
        if (locked) {
            c_.gUI->toast(kLockedText, 1000);
            return;
        }
        auto closer = [this, wl, wr, btnHolder] {
            auto l = wl.lock(), r = wr.lock();
            if (!l || !r || l->isDead()) return;
            for (const auto& [leaf, x] : {std::pair{l, kSeam}, std::pair{r, kSeam}}) {
                engine::TransitionParams t;
                t.time = kDoorMs;
                t.set("x", x);
                // Only the left leaf carries the callback, so it runs once for the pair; both
                // leaves take kDoorMs.
                if (leaf == l)
                    t.onComplete = [this, btnHolder](engine::DisplayObject&) {
                        auto b = btnHolder->lock();
                        if (!b || b->isDead()) return;
                        b->isVisible = true;
                        if (c_.animations) c_.animations->seal(b);
                    };
                c_.engine.transitions.to(leaf, std::move(t));
            }
        };
        auto opener = [this, wl, wr, btnHolder, onComplete, closer] {
            auto l = wl.lock(), r = wr.lock();
            if (!l || !r || l->isDead()) return;
            // The mask covers the view while the leaves move and is removed when the left leaf
            // arrives, before the dialog is built.
            auto mask = ui::newMaskLayer(view);
            mask->name = "maskDoor";
            std::weak_ptr<engine::DisplayObject> wm = mask;
            // The button sits on the seam and would hang in the open doorway; the closer shows it
            // again once the leaves have met.
            if (auto b = btnHolder->lock()) b->isVisible = false;
            // The targets are measured from the frame's centre, not from the seam: the left leaf
            // goes from 8 to -300, a way of 308, and the right one from 8 to 300, a way of 292.
            for (const auto& [leaf, x] : {std::pair{l, -kOpenOffset}, std::pair{r, kOpenOffset}}) {
                engine::TransitionParams t;
                t.time = kDoorMs;
                t.set("x", x);
                if (leaf == l)
                    t.onComplete = scope.wrap([wm, onComplete, closer](engine::DisplayObject&) {
                        if (auto m = wm.lock()) m->removeSelf();
                        if (onComplete) onComplete(closer);
                    });
                c_.engine.transitions.to(leaf, std::move(t));
            }
        };
        // The opener is started only through beforeListener, so a door without one stays shut when
        // tapped.
        if (before) before(opener);
    });
    *btnHolder = btn;
    g->childObjs["btn"] = btn;
    // The frame and the shade keep their colours. The button still takes taps, which the handler
    // answers with the locked notice.
    if (locked) {
        for (engine::DisplayObject* obj : {static_cast<engine::DisplayObject*>(back.get()),
                                           static_cast<engine::DisplayObject*>(left.get()),
                                           static_cast<engine::DisplayObject*>(right.get()),
                                           static_cast<engine::DisplayObject*>(btn.get())})
            GColor::setGray(obj);
    }
    return g;
}

// ---------------------------------------------------------------- dialog parts

std::shared_ptr<RankView::Dialog> RankView::dialogFrame(const char* name, double doorY, const std::string& background,
                                                        const std::string& tip, Closer closer) {
    auto dlg = std::make_shared<Dialog>();
    dlg->closer = std::move(closer);
    // The group's origin is at the door, so that it grows from there.
    auto g = ui::newGroup(view.get());
    g->name = name;
    g->x = ui::_MW;
    g->y = doorY;
    auto body = ui::newGroup(g.get());
    body->name = "gBody";
    // The body is shifted back by the group's own position, so its children are placed in screen
    // coordinates. With doorY 970 the stamp at y 1250 lies 280 below the group's origin and still
    // appears at 1250.
    body->x = -ui::_MW;
    body->y = -doorY;
    ui::newMaskLayer(body.get())->name = "maskDialog";
    auto bg = engine::newImage(body.get(), background, engine::BaseDir::Resource, ui::_W, ui::_H);
    bg->name = "imgBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    auto list = ui::newGroup(body.get());
    list->name = "gList";
    auto own = ui::newGroup(body.get());
    own->name = "gOwn";
    // The record refers to its widgets weakly; the view's tree owns them, so every user must lock
    // and test them.
    dlg->group = g;
    dlg->body = body;
    dlg->list = list;
    dlg->own = own;

    auto stamp = draw::picture(body.get(), kStamp, kStampX, kStampY, "imgWorshiped");
    stamp->isVisible = false;
    dlg->stamp = stamp;
    auto txtTip = draw::text(body.get(), tip, kStampX - 90, kStampY, 24, {1, 1, 1, 1}, 1);
    txtTip->name = "txtTip";

    std::weak_ptr<Dialog> weak = dlg;
    guiparts::imageButton(body.get(), kBack, kBack, ui::_W - 50, 60, "btnClose", [this, weak] {
        playButton();
        auto d = weak.lock();
        auto grp = d ? d->group.lock() : nullptr;
        if (!grp || grp->isDead()) return;
        // The closer is copied out because the record may be replaced by a new dialog before the
        // pop-out has ended.
        Closer closer = d->closer;
        std::weak_ptr<engine::Group> wg = grp;
        draw::popOutThen(c_.animations.get(), grp, [wg, closer] {
            if (auto gg = wg.lock()) gg->removeSelf();
            if (closer) closer();
        });
    });
    if (c_.animations) c_.animations->popIn(g, PopInOptions{kPopMs, false, {}});
    return dlg;
}

std::shared_ptr<ui::Group> RankView::tabGroup(engine::Group& parent, const std::string& label, double size,
                                              const std::string& path, double x, double y) {
    auto tab = ui::newGroup(&parent);
    tab->x = x;
    tab->y = y;
    ui::ButtonOptions bo;
    bo.defaultImage = path + ".png";
    bo.overImage = path + "_over.png";
    auto btn = ui::newButton(bo);
    // Without a button the caller still gets the placed group, only empty.
    if (!btn) return tab;
    btn->name = "btn";
    tab->insertWithTag("btn", btn);
    ui::StrokeTextOptions t;
    t.text = label;
    t.size = size;
    t.parent = nullptr;
    if (auto name = ui::newStrokeText(t)) {
        name->name = "btnName";
        tab->insertWithTag("btnName", name);
    }
    return tab;
}

// The button and the stamp share one position, and the flag decides which of them is seen. The old
// button is removed first, so that switching tabs does not pile up buttons; for a worshipped list
// none is made.
void RankView::worshipButton(Dialog& dlg, bool worshipped, std::function<void()> onRelease, bool styled) {
    if (auto old = dlg.btn.lock()) old->removeSelf();
    dlg.btn.reset();
    auto body = dlg.body.lock();
    if (!body) return;
    if (auto stamp = dlg.stamp.lock()) stamp->isVisible = worshipped;
    if (worshipped) return;
    CommonButtonOptions o;
    o.text = "膜拜";
    o.width = 140;
    o.height = 62;
    o.size = 30;
    if (styled) {
        o.btnType = 36;
        o.colorHex = "bdd5e2";
    }
    o.parent = body.get();
    o.onRelease = [this, onRelease](engine::TouchEvent&) {
        playButton();
        if (onRelease) onRelease();
    };
    auto btn = c_.gUI->createCommonButton(o);
    draw::placeButton(btn, "btnWorship", kStampX, kStampY);
    dlg.btn = btn;
}

// Covers the view, plays the seal on the stamp, then removes the mask and runs show. If the stamp
// is already gone, show does not run at all.
void RankView::sealStamp(Dialog& dlg, std::function<void()> show) {
    if (auto b = dlg.btn.lock()) b->isVisible = false;
    auto stamp = dlg.stamp.lock();
    if (!stamp) return;
    stamp->isVisible = true;
    auto mask = ui::newMaskLayer(view);
    mask->name = "maskSeal";
    std::weak_ptr<engine::DisplayObject> wm = mask;
    auto done = scope.wrap([wm, show] {
        if (auto m = wm.lock()) m->removeSelf();
        if (show) show();
    });
    // Without animations nothing would ever call done, leaving the mask in place and show unrun,
    // so it is called directly.
    if (!c_.animations) {
        done();
        return;
    }
    SealOptions so;
    so.onComplete = done;
    c_.animations->seal(stamp, so);
}

}  // namespace client
