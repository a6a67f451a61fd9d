// The marriage-success popup with the notices on entry, and the proposal dialog.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/marriage/marriageView.hpp"
#include "client/scene/home/marriage/marriageViewParts.hpp"
#include "client/scene/home/common/screenLine.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/textfield.hpp"

namespace client {

using namespace marriage_parts;

// ---------------------------------------------------------------- notices and success

void MarriageView::showNotices(size_t number) {
    // The number counts from 1. Each popup calls this again with the next number when it is tapped
    // away, so the notices come one at a time. With two notices the third call finds 3 > 2 and
    // ends the chain.
    const auto& notices = model_->d.tInformMarryChild;
    if (number < 1 || number > notices.size()) return;
    const int64_t childID = notices[number - 1].childID;
    const ChildModel* c = c_.userModel->child(childID);
    if (!c) return;
    // The reward is handed to the user model here, before the popup; openSuccess() works it out
    // again merely to show it. A marriage made in openCostChooser() reaches the popup without
    // passing this line.
    c_.userModel->award(model_->rewardOf(c->identityID));
    openSuccess(childID, number, scope.wrap([this, number] { showNotices(number + 1); }));
}

// Lays the popup over the content and runs it on a fixed schedule: a fade-in, then the bonus
// number, then the award effect. Taps count from the award effect on. The accepted tap may rebuild
// the main view and then calls onComplete, which is how showNotices() moves to the next notice.
void MarriageView::openSuccess(int64_t childID, size_t playNumber, std::function<void()> onComplete) {
    engine::Group* root = content();
    const ChildModel* c = c_.userModel->child(childID);
    if (!root || !c) return;
    // Falls back to the child itself when it has no family record, so s is valid throughout and
    // the right-hand half can be drawn without further checks.
    const ChildModel& s = c->family ? *c->family : *c;
    if (c_.gMusic) c_.gMusic->playEffect("get1");
    auto holder = ui::newGroup(root);
    holder->name = "gSuccess";
    ui::newMaskLayer(holder.get(), 0.8)->name = "maskSuccess";
    auto popup = ui::newGroup(holder.get());
    popup->name = "gSuccessPopup";
    // Starts invisible; the transition below brings it to full alpha.
    popup->alpha = 0;
    if (c_.particleDesigner)
        if (auto fx = c_.particleDesigner->newEmitter("assets/particle/5.json")) {
            popup->insert(fx);
            fx->x = ui::_MW;
            fx->y = ui::_MH - 300;
        }
    draw::picture(popup.get(), "assets/image/other/light.png", ui::_MW, ui::_MH - 150, "imgLight");
    auto deco = draw::picture(popup.get(), "assets/image/other/marryTop.png", ui::_MW, 250, "imgDecoration");
    c_.animations->breathingScale(deco);
    if (auto body = c->createChildBody()) {
        popup->insert(body);
        body->name = "imgChildBody";
        body->x = ui::_MW - 160;
        body->y = ui::_MH - 150;
    }
    if (auto body = s.createChildBody()) {
        popup->insert(body);
        body->name = "imgSpouseBody";
        body->x = ui::_MW + 160;
        body->y = ui::_MH - 150;
    }
    guiparts::nine(popup.get(), "assets/image/image9/image83.png", 660, 160, 20, ui::_MW, ui::_MH + 230,
                   guiparts::sizes(c_));
    engine::newRect(popup.get(), ui::_MW, ui::_MH + 230, 2, 130)->name = "rectDivider";
    const double left = ui::_MW - 300, right = ui::_MW + 30, top = ui::_MH + 180;
    tinted(popup.get(), c->nickName, left, top, "txtChildName", "a9cfff");
    screenLine(popup.get(), "父亲：" + c_.userModel->data.nickName, left, top + 45, "txtChildFather");
    screenLine(popup.get(), "属性：" + numText(c->getTotalAttr()), left, top + 90, "txtChildTotal");
    tinted(popup.get(), s.nickName, right, top, "txtSpouseName", "ff4040");
    // The name of the other father is stored on the player's own child, not on the spouse's
    // record.
    screenLine(popup.get(), "父亲：" + c->requestName, right, top + 45, "txtSpouseFather");
    screenLine(popup.get(), "属性：" + numText(s.getTotalAttr()), right, top + 90, "txtSpouseTotal");
    auto bonus = ui::newGroup(popup.get());
    bonus->name = "gBonus";
    bonus->x = ui::_MW;
    bonus->y = ui::_MH;
    // Hidden until the fade-in is over; the first timer shows it.
    bonus->isVisible = false;
    draw::picture(bonus.get(), "assets/image/tip/tip103.png", -60, 0, "imgBonusLabel");
    NumImgOptions no;
    no.num = "+" + numText(s.getTotalAttr());
    no.imgType = 25;
    no.parent = bonus.get();
    no.x = 20;
    c_.gUI->createNumImg(no);

    // Closable from the award effect on: the tap runs once.
    auto closable = std::make_shared<bool>(false);
    // Worked out now and captured by value, so the delayed effect doesn't have to look the child
    // up again.
    const json reward = model_->rewardOf(c->identityID);
    // The timed callbacks hold weak handles: they don't keep a closed popup alive, and they do
    // nothing if it has gone.
    std::weak_ptr<ui::Group> weakPopup = popup, weakBonus = bonus;
    engine::TransitionParams in;
    in.time = kSuccessFadeMs;
    in.set("alpha", 1);
    c_.engine.transitions.to(popup, in);
    // The delay equals the length of the fade, so the bonus appears just as the popup is fully
    // visible.
    c_.engine.timers.performWithDelay(popup, kSuccessFadeMs, scope.wrap([this, weakBonus](engine::TimerEvent&) {
        auto b = weakBonus.lock();
        if (!b) return;
        b->isVisible = true;
        UpToDisapperaOptions u;
        u.time = 1000;
        c_.animations->upToDisappera(b, u);
    }));
    // Both timers start together, so the second needs the sum of the two times to come
    // kSuccessAwardMs after the bonus.
    c_.engine.timers.performWithDelay(
        popup, kSuccessFadeMs + kSuccessAwardMs, scope.wrap([this, weakPopup, closable, reward](engine::TimerEvent&) {
            auto p = weakPopup.lock();
            if (!p) return;
            if (auto fx = c_.gUI->awards.createAwardFullEffect(reward)) {
                p->insert(fx);
                fx->x = ui::_MW;
                fx->y = ui::_MH + 100;
            }
            *closable = true;
        }));
    // A nearly invisible rectangle of screen size takes the tap, so it doesn't matter where the
    // player touches.
    auto catcher = engine::newRect(holder.get(), ui::_MW, ui::_MH, ui::_W, ui::_H);
    catcher->name = "tapSuccess";
    catcher->alpha = 0.01;
    c_.gFunc->setTap(catcher, scope.wrap([this, closable, playNumber, onComplete] {
        // Earlier taps are ignored. The flag is cleared before anything else happens, so a quick
        // second tap can't call onComplete twice.
        if (!*closable) return;
        *closable = false;
        playButton();
        // Only the last notice of a chain rebuilds the main view: of three popups, the first two
        // skip this and the third does it. A popup shown while there are no notices also passes,
        // as 1 >= 0. The rebuild comes before onComplete, so whatever the callback draws comes
        // later.
        if (playNumber >= model_->d.tInformMarryChild.size()) createMainView(2);
        if (onComplete) onComplete();
    }));
}

// ---------------------------------------------------------------- proposal dialog

void MarriageView::openProposal(int64_t childID, std::function<void()> onProposed) {
    const ChildModel* c = c_.userModel->child(childID);
    if (!c) return;
    Dialog d = dialog("gPropose", 680, 900);
    if (!d.panel) return;
    engine::Group* p = d.panel.get();
    // Each opening starts with a proposal to one player. This has to be set before drawModes(),
    // which ticks the option that marryType_ names.
    marryType_ = MarriageViewModel::kToOne;
    const std::string badge = "assets/image/wives/child/honor/" + std::to_string(c->identityID) + ".png";
    if (auto body = c->createChildBody()) {
        p->insert(body);
        body->name = "imgChildBody";
        body->x = -160;
        body->y = -220;
        body->xScale = body->yScale = 0.6;
    }
    draw::picture(p, badge, -240, -360, "imgBadge");
    auto name = guiparts::text(p, c->nickName, 26, "yellow");
    name->name = "txtName";
    name->x = -160;
    name->y = -80;
    screenLine(p, "属性：" + numText(c->getTotalAttr()), -260, -45, "txtTotal", 22);
    screenLine(p, "父亲：" + c_.userModel->data.nickName, -260, -15, "txtFather", 22);
    // The silhouette is of the other sex: a child of sex 1 gets picture 2, any other gets picture
    // 1.
    draw::picture(p, "assets/image/wives/childshadow/" + std::string(c->sex == 1 ? "2" : "1") + ".png", 160, -220,
                  "imgShadow");
    draw::picture(p, badge, 80, -360, "imgShadowBadge");
    // Left empty here; drawModes() finds the group by this name and fills it, so it must exist
    // before the call.
    auto modes = ui::newGroup(p);
    modes->name = "gModes";
    drawModes(p, childID);
    auto header = guiparts::text(p, "请选择联姻道具", 26, "yellow");
    header->name = "txtCostHeader";
    header->y = 130;
    // Passed on to choose(), whose reply closes the dialog through it. If the player has closed
    // the dialog in the meantime, there is nothing left to remove.
    std::weak_ptr<ui::Group> weakGroup = d.group;
    costRows(p, childID, 200, [this, childID, onProposed, weakGroup](const json& cost, int64_t useType) {
        choose(childID, cost, useType, onProposed, weakGroup);
    });
}

// Draws the two options and ticks the one held in marryType_. A tap changes marryType_ and draws
// both again, so the ticks and the input field always come from that one value.
void MarriageView::drawModes(engine::Group* panel, int64_t childID) {
    auto* modes = dynamic_cast<engine::Group*>(named(panel, "gModes"));
    if (!modes) return;
    common::cleanGroups(modes, 0);
    // The clearing above has just discarded the old field. The handle is set again only if the
    // option for one player is ticked, so choose() doesn't read a number left from before.
    numberField_.reset();
    struct Mode {
        int64_t type;
        const char* text;
        const char* name;
        double y;
    };
    static const Mode kModes[] = {{MarriageViewModel::kToOne, "指定提亲", "gOptOne", 30},
                                  {MarriageViewModel::kToAll, "全服提亲", "gOptAll", 85}};
    // The tap actions hold the panel weakly, so they don't keep it alive from within its own
    // children.
    std::weak_ptr<engine::Group> weakPanel = std::static_pointer_cast<engine::Group>(panel->shared_from_this());
    for (const Mode& m : kModes) {
        auto g = ui::newGroup(modes);
        g->name = m.name;
        g->x = -260;
        g->y = m.y;
        const bool ticked = marryType_ == m.type;
        draw::picture(g.get(), ticked ? "assets/image/other/tick.png" : "assets/image/other/untick.png", 0, 0,
                      ticked ? "imgTick" : "imgUntick");
        screenLine(g.get(), m.text, 30, 0, "txtMode");
        const int64_t type = m.type;
        c_.gFunc->setTap(g, scope.wrap([this, type, weakPanel, childID] {
            playButton();
            marryType_ = type;
            if (auto pp = weakPanel.lock()) drawModes(pp.get(), childID);
        }));
        // The number field belongs to the ticked option for one player. Since it is created anew
        // on each redraw, typed text is lost when the option is tapped again.
        if (ticked && m.type == MarriageViewModel::kToOne) {
            screenLine(g.get(), "编号:", 160, 0, "txtNumberLabel");
            ui::InputFieldOptions fo;
            fo.width = 220;
            fo.height = 44;
            fo.x = 330;
            fo.holder = "输入编号";
            fo.hasBackground = true;
            auto field = ui::newInputField(fo);
            field->name = "inputUserID";
            g->insert(field);
            numberField_ = field;
        }
    }
}

// Turns the chosen cost and the current option into a proposal request. If the typed number fails
// its check, a toast appears and the dialog stays open with nothing sent.
void MarriageView::choose(int64_t childID, const json& cost, int64_t useType, std::function<void()> onProposed,
                          std::weak_ptr<ui::Group> dialogGroup) {
    engine::setKeyboardFocus(c_.engine, nullptr);
    MarriageViewModel::MarryArgs a;
    a.childID = childID;
    a.useType = useType;
    a.marryType = marryType_;
    a.costFormat = cost;
    if (marryType_ == MarriageViewModel::kToOne) {
        auto field = std::dynamic_pointer_cast<ui::InputField>(numberField_.lock());
        // Without a live field the value is a JSON null, which goes through the same check as
        // typed text.
        const json typed = field ? json(field->text()) : json();
        if (!gfunc::isCheck(typed)) {
            c_.gUI->toast("请输入正确玩家编号");
            return;
        }
        a.goalUserID = static_cast<int64_t>(loose::num(typed));
    }
    // Fixed at sending time, because the player can still switch the option while the request is
    // under way and the notice has to match what was sent.
    const int64_t type = marryType_;
    model_->reqMarry(a, scope.wrap([this, childID, type, onProposed, dialogGroup](const json&) {
        // The child is looked up again by id, since the earlier pointer isn't carried across the
        // request. The notice hangs on the view and not on the dialog, so it outlasts the dialog's
        // removal on the next line.
        if (const ChildModel* c = c_.userModel->child(childID)) proposalNotice(*c, type);
        if (auto g = dialogGroup.lock()) g->removeSelf();
        if (onProposed) onProposed();
    }));
}

void MarriageView::proposalNotice(const ChildModel& c, int64_t marryType) {
    auto g = ui::newGroup(view.get());
    g->name = "gProposeNotice";
    g->x = ui::_MW;
    g->y = ui::_MH;
    guiparts::nine(g.get(), "assets/image/image9/image41.png", 520, 70, 10, 0, 0, guiparts::sizes(c_));
    const Parts parts = marryType == MarriageViewModel::kToAll
                            ? Parts{{"成功向", false}, {"全服", true}, {"进行提亲！", false}}
                            : Parts{{"成功向", false}, {c.requestName, true}, {"提亲！", false}};
    auto line = joinedLine(c_, g.get(), parts, 0, 0, "gNoticeText");
    // joinedLine() starts at its x and grows to the right, so the widths are added up and the line
    // is moved back by half: parts of 60, 40 and 80 give 180 and an x of -90.
    double width = 0;
    for (const auto& o : line->children())
        if (auto* t = dynamic_cast<engine::Text*>(o.get())) width += t->width();
    line->x = -width / 2;
    std::weak_ptr<ui::Group> weak = g;
    // The notice removes itself after kNoticeMs; the weak handle covers the case that it has gone
    // before then.
    c_.engine.timers.performWithDelay(g, kNoticeMs, [weak](engine::TimerEvent&) {
        if (auto n = weak.lock()) n->removeSelf();
    });
}

// Draws one row for each way to pay, 100 apart from y downwards, and reports the chosen one to
// onChoose. Both the proposal dialog and the cost chooser use it and differ just in that callback.
void MarriageView::costRows(engine::Group* panel, int64_t childID, double y,
                            std::function<void(const json& cost, int64_t useType)> onChoose) {
    const json costs = model_->getChildMarryCost(childID);
    for (size_t i = 0; i < costs.size(); ++i) {
        const json& cost = costs[i];
        auto row = ui::newGroup(panel);
        row->name = "cost" + std::to_string(i + 1);
        row->y = y + static_cast<double>(i) * 100;
        guiparts::nine(row.get(), "assets/image/image9/image41.png", 600, 90, 10, 0, 0, guiparts::sizes(c_));
        auto icon = c_.gUI->icons.createIcon(cost);
        row->insert(icon);
        icon->x = -240;
        icon->xScale = icon->yScale = 0.7;
        const std::string itemName = c_.userModel->getFormatName(cost);
        // The second row names its item without an amount; the others put the amount from the cost
        // entry before the name.
        screenLine(row.get(), i == 1 ? "消耗" + itemName : "消耗" + numText(loose::numAt(cost, 4)) + itemName, -180, -18,
                 "txtCost", 22);
        screenLine(row.get(), "现有数量：" + numText(c_.userModel->getCurNumber(cost)), -180, 18, "txtHeld", 22);
        // The kind of use follows from the position alone: the first entry counts as gold, the
        // later ones as items. The model therefore has to keep its costs in that order.
        const int64_t useType = i == 0 ? MarriageViewModel::kGoldUse : MarriageViewModel::kItemUse;
        // The cost is copied into the action, because the list it comes from is local and ends
        // with this function.
        button(row.get(), "选择", "btnChoose", 210, 0, scope.wrap([onChoose, cost, useType] {
                   if (onChoose) onChoose(cost, useType);
               }));
    }
}

}  // namespace client
