// The item bag's outfits: a costume's detail panel, putting it on and taking it off, the
// costume reveal and the declaration dialog of a title.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/bag/propsView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kEditorButton = "assets/image/button/btn115.png";
constexpr const char* kRevealBg = "assets/image/bg/bg51.jpg";
constexpr const char* kRevealHalo = "assets/image/bg/bg59.png";
constexpr const char* kRevealBanner = "assets/image/tip/tip125.png";
constexpr const char* kSealBase = "assets/image/other/sealbase.png";
constexpr const char* kScroll = "assets/image/bg/bg55.png";
constexpr const char* kPaper = "assets/image/bg/bg53.png";
constexpr const char* kRoller = "assets/image/bg/bg54.png";
constexpr const char* kDeclareTitle = "assets/image/title/title147.png";
constexpr const char* kDeclareFrame = "assets/image/box/box92.png";
// kBadgeY places both the old badge and the newly stamped title, so the title lands exactly where
// the badge faded. kPaperWidth is at once the paper's final width and the whole distance the
// roller travels, which keeps the two ending on the same figure.
constexpr double kEditorGap = 80, kBadgeY = 300, kFigureY = 700, kScrollY = 1080, kPaperWidth = 600;
// kRevealMs is the length of each reveal tween and also the delay before the figures swap, so
// changing it stretches both phases together and keeps them in sequence.
constexpr int64_t kRevealMs = 1000, kHaloMs = 50000;

// Cuts out every occurrence, searching from the start again after each cut, so a match formed by
// joining the two remaining halves is caught too. A name without the word comes back unchanged.
std::string withoutAppointment(std::string name) {
    static const std::string word = "委任状";
    for (size_t at = name.find(word); at != std::string::npos; at = name.find(word)) name.erase(at, word.size());
    return name;
}

std::string titleImage(int64_t id) { return "assets/image/user/palace/title/" + std::to_string(id) + ".png"; }

}  // namespace

// Adjusts the detail panel for an outfit. Despite its name, isPast yields the time left, and a
// negative value means the outfit has expired. The use button is only ever hidden here, not shown
// again, so the panel has to arrive with it visible.
void PropsView::detailCloth(PropModel& p) {
    const bool expired = model_->isPast(p) < 0;
    setText("gDetailContent.txtPropNum", "");
    const UserModel::Data& d = c_.userModel->data;
    // An outfit counts as worn in either of two slots, the Selk figure or the title; wear() makes
    // the same comparison to decide between putting on and taking off.
    const bool worn = p.propID == d.selkFigureID || p.propID == d.honorID;
    setText("gDetailContent.btnUse.btnTip", worn ? "卸下" : "穿戴");
    auto* use = part("gDetailContent.btnUse");
    if (use && (p.number <= 0 || expired)) use->isVisible = false;
    auto* panel = dynamic_cast<ui::Group*>(part("gDetailContent"));
    // Only owned titles that carry a declaration go on to get the second button; for other outfits
    // the use button keeps its place.
    if (!panel || !UserModel::isHonorSay(p.propID) || p.number <= 0) return;
    const int64_t id = p.propID;
    CommonButtonOptions bo = brownButton("编辑宣言", kEditorButton, panel);
    // The id is captured rather than the prop, so the button does not depend on the PropModel
    // reference staying valid until it is pressed.
    bo.onRelease = scope.wrap([this, id](engine::TouchEvent&) {
        playButton();
        openDeclare(id);
    });
    auto editor = c_.gUI->createCommonButtonNew(bo);
    if (!editor) return;
    editor->name = "gEditorButton";
    panel->childObjs["gEditorButton"] = editor;
    editor->isVisible = !expired;
    if (!use) return;
    // The two buttons centred together.
    const double w1 = use->width() > 0 ? use->width() : 183, w2 = editor->width() > 0 ? editor->width() : 151;
    // Measured from useX_ and not from use->x, because the next line moves the button and a later
    // call would otherwise start from the shifted place. With widths 183 and 151 the pair spans
    // 414: the use button goes to useX_ - 115.5 and the editor to useX_ + 131.5, leaving 80
    // between their edges.
    const double left = useX_ - (w1 + kEditorGap + w2) / 2;
    use->x = left + w1 / 2;
    editor->x = left + w1 + kEditorGap + w2 / 2;
    editor->y = use->y;
}

// Toggles an outfit through useStep and reacts in its callback. An unknown prop sends nothing. Of
// the user data only selkFigureID is written here; honorID is merely read.
void PropsView::wear(int64_t propID) {
    playButton();
    PropModel* p = c_.userModel->prop(propID);
    if (!p) return;
    UserModel::Data& d = c_.userModel->data;
    // The old title and the direction are both noted before the request, since the callback needs
    // the state from before the change to pick its branch and to show what was worn until now.
    const int64_t oldHonor = d.honorID;
    const bool takeOff = propID == d.selkFigureID || propID == d.honorID;
    useStep(propID, 1, "", [this, propID, oldHonor, takeOff](const json&) {
        UserModel::Data& data = c_.userModel->data;
        if (takeOff) {
            if (propID == kSelkProp) {
                c_.gUI->toast("Selk换装成功！");
                data.selkFigureID = 0;
            }
            c_.gUI->toast("时装已卸下！");
        } else if (propID == kSelkProp) {
            c_.gUI->toast("Selk换装成功！");
            // Worn state for this prop is kept locally, so the next detailCloth or wear call sees
            // it as worn. It gets a toast only, without the reveal.
            data.selkFigureID = kSelkProp;
        } else if (PropModel* worn = c_.userModel->prop(propID)) {
            // The prop is looked up again by id instead of reusing the pointer from before the
            // request; if it is no longer there, no reveal is shown.
            showReveal(*worn, oldHonor);
        }
    });
}

// Plays the change in two phases. During the first second the old badge fades, the paper widens
// and the roller crosses; during the next second the old figure fades out while the new one fades
// in. Objects are created back to front, so the order of these blocks is also the drawing order.
void PropsView::showReveal(PropModel& p, int64_t oldHonor) {
    const UserModel::Data& d = c_.userModel->data;
    auto reveal = ui::newGroup(view.get());
    reveal->name = "gClothReveal";
    // The tap handler belongs to a child of this group, so it holds the group weakly; a strong
    // pointer would make the group keep itself alive.
    std::weak_ptr<engine::Group> weak = reveal;
    backdrop(reveal.get(), 0.01, scope.wrap([this, weak] {
        playButton();
        if (auto r = weak.lock()) r->removeSelf();
        return true;
    }))->name = "maskReveal";
    auto bg = engine::newImage(reveal.get(), kRevealBg);
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    auto halo = engine::newImage(reveal.get(), kRevealHalo);
    halo->x = ui::_MW;
    halo->y = kFigureY;
    c_.animations->circle(halo, {.time = kHaloMs});
    auto banner = engine::newImage(reveal.get(), kRevealBanner);
    banner->x = ui::_MW;
    banner->y = 150;
    c_.animations->seal(banner);
    // The old badge: the office seal, or the title worn before.
    auto badge = engine::newGroup(reveal.get());
    badge->name = "gOldBadge";
    badge->x = ui::_MW;
    badge->y = kBadgeY;
    // Zero means no title was worn, in which case the badge is built from the seal base with the
    // office name for the current level on top.
    if (oldHonor == 0) {
        engine::newImage(badge.get(), kSealBase)->name = "imgSealBase";
        engine::newImage(badge.get(), "assets/image/office/name1/" + std::to_string(d.officeLV) + ".png")->name =
            "imgOldOffice";
    } else {
        engine::newImage(badge.get(), titleImage(oldHonor))->name = "imgOldTitle";
    }
    // Both figures share figure id and office level and differ only in the title passed last, so
    // the cross-fade at one spot changes nothing but the outfit.
    auto oldBody = c_.userModel->createBody(d.figureID, d.officeLV, oldHonor);
    auto newBody = c_.userModel->createBody(d.figureID, d.officeLV, p.propID);
    oldBody->name = "gOldBody";
    newBody->name = "gNewBody";
    for (const auto& b : {oldBody, newBody}) {
        b->xScale = b->yScale = 1.2;
        b->x = ui::_MW;
        b->y = kFigureY;
        reveal->insert(b);
    }
    newBody->alpha = 0;
    // The scroll: the paper unrolls under its mask while the roller slides along.
    auto scroll = engine::newGroup(reveal.get());
    scroll->name = "gScroll";
    scroll->x = ui::_MW;
    scroll->y = kScrollY;
    engine::newImage(scroll.get(), kScroll);
    auto paper = engine::newContainer(scroll.get(), 0, 220);
    paper->name = "paperMask";
    engine::newImage(paper.get(), kPaper)->name = "imgPaper";
    auto roller = engine::newImage(scroll.get(), kRoller);
    roller->name = "imgRoller";
    // Starts at -300, the left end of the paper; the slide below takes it to 300 in the same time
    // the paper needs to widen from 0 to 600.
    roller->x = -kPaperWidth / 2;
    auto line = [&](const std::string& text, double size, const char* colour, double y) {
        auto t = guiparts::text(paper.get(), text, size, colour);
        t->y = y;
        return t;
    };
    line("成功换装【" + withoutAppointment(p.name) + "】", 40, "black", -60)->name = "txtRevealName";
    line("有效期：", 32, "black", 0);
    auto left = line(Timelib::format(std::max(0.0, model_->isPast(p))), 36, "green", 50);
    left->name = "txtRevealTime";
    const int64_t id = p.propID;
    std::weak_ptr<engine::Text> weakLeft = left;
    // Each tick fetches the prop by id and clamps the time at zero, so an outfit that runs out
    // while the reveal is open shows zero instead of a negative time. The label is held weakly and
    // a missing label or prop skips the tick.
    c_.engine.timers.performWithDelay(left, kTickMs, [this, weakLeft, id](engine::TimerEvent&) {
        auto t = weakLeft.lock();
        const PropModel* prop = c_.userModel->prop(id);
        if (t && prop) t->setText(Timelib::format(std::max(0.0, model_->isPast(*prop))));
    }, 0);

    auto tween = [this](const engine::ObjectPtr& obj, const char* key, double to, int64_t delay) {
        engine::TransitionParams t;
        t.time = kRevealMs;
        t.delay = delay;
        t.set(key, to);
        c_.engine.transitions.to(obj, std::move(t));
    };
    tween(badge, "alpha", 0, 0);
    tween(paper, "width", kPaperWidth, 0);
    // When the roller arrives, the new title is stamped where the badge stood.
    engine::TransitionParams slide;
    slide.time = kRevealMs;
    slide.set("x", kPaperWidth / 2);
    std::weak_ptr<engine::Group> weakReveal = reveal;
    Animations* anim = c_.animations.get();
    slide.onComplete = [weakReveal, anim, id](engine::DisplayObject&) {
        auto r = weakReveal.lock();
        // The group can be closed by a tap before the roller arrives. A pointer that still locks
        // may belong to a group already removed, hence the second test.
        if (!r || r->isDead()) return;
        auto title = engine::newImage(r.get(), titleImage(id));
        title->name = "imgNewTitle";
        title->x = ui::_MW;
        title->y = kBadgeY;
        anim->seal(title);
    };
    c_.engine.transitions.to(roller, std::move(slide));
    tween(oldBody, "alpha", 0, kRevealMs);
    tween(newBody, "alpha", 1, kRevealMs);
}

void PropsView::openDeclare(int64_t propID) {
    auto dialog = ui::newGroup(view.get());
    dialog->name = "gDeclareDialog";
    // A tap beside the box only puts the keyboard away; the dialog stays, so typed text is not
    // lost by a stray touch.
    backdrop(dialog.get(), 0.7, scope.wrap([this] {
        closeKeyboard();
        return true;
    }))->name = "maskDeclare";
    auto box = c_.gUI->boxes.createCommonBox(600, 400);
    if (!box) return;
    dialog->insert(box);
    engine::newImage(box.get(), kDeclareTitle)->y = -170;
    auto label = guiparts::text(box.get(), "请输入王爷宣言", 26, "lightWhite");
    label->y = -110;
    auto frame = engine::newImage(box.get(), kDeclareFrame);
    frame->y = 0;
    ui::InputFieldOptions o;
    o.width = 460;
    o.height = 140;
    o.size = 26;
    o.align = "center";
    o.isMultiText = true;
    o.holder = "点击编辑本文，40字以内";
    o.textColor = engine::Color{1, 1, 1, 1};
    o.y = frame->y;
    auto field = ui::newInputField(o);
    field->name = "inputDeclare";
    box->insert(field);
    field->setText(model_->declaration(propID));
    c_.animations->popIn(box);
    std::weak_ptr<engine::DisplayObject> weakBox = box, weakDialog = dialog;
    std::weak_ptr<ui::InputField> weakField = field;
    CommonButtonOptions bo;
    bo.text = "确定";
    bo.btnType = 36;
    bo.colorHex = "daecfa";
    bo.parent = box.get();
    bo.onRelease = scope.wrap([this, propID, weakField, weakDialog](engine::TouchEvent&) {
        playButton();
        closeKeyboard();
        auto f = weakField.lock();
        // The text is read at the moment of pressing, as an empty string if the field is gone. The
        // dialog is removed only in the request's callback, so until then the player's text stays
        // on screen.
        model_->reqEditDeclare(propID, f ? f->text() : std::string(), scope.wrap([this, weakDialog](const json&) {
            playButton();
            if (auto d = weakDialog.lock()) d->removeSelf();
            c_.gUI->toast("宣言编辑成功！");
        }));
    });
    if (auto ok = c_.gUI->createCommonButtonNew(bo)) {
        ok->name = "btnDeclareOk";
        ok->y = 140;
    }
    if (auto* close = box->btnClose()) {
        if (auto* b = dynamic_cast<ui::Button*>(close)) {
            // Replaces the box's own close handler, because closing must also dismiss the keyboard
            // and take away the whole dialog with its backdrop, not just the box.
            b->_onRelease = scope.wrap([this, weakBox, weakDialog](engine::TouchEvent&) {
                playButton();
                closeKeyboard();
                guiparts::closePopup(c_.animations.get(), weakBox, weakDialog);
            });
        }
    }
}

}  // namespace client
