// The offers list with its hourly refresh, the incoming proposals, the child picker and
// the cost chooser of an acceptance.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/marriage/marriageView.hpp"
#include "client/scene/home/marriage/marriageViewParts.hpp"
#include "client/scene/home/common/screenLine.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using namespace marriage_parts;

namespace {

constexpr double kOfferGap = 170;

// Only sex 2 picks the girl folder; any other value falls to the boy one.
std::string adultFigure(int64_t sex, int64_t identityID) {
    return std::string("assets/image/wives/child/adult/") + (sex == 2 ? "girl/" : "boy/") + std::to_string(identityID) +
           ".png";
}

std::string honorBadge(int64_t identityID) {
    return "assets/image/wives/child/honor/" + std::to_string(identityID) + ".png";
}

}  // namespace

// The gold text is kept in offerGold_, a single handle shared by the dialogs that call this. It
// follows the line drawn last, and refreshOffers() updates that one after a reply.
void MarriageView::goldLine(engine::Group* panel, double x, double y) {
    draw::picture(panel, kGoldIcon, x, y, "imgGold");
    auto t = screenLine(panel, numText(c_.userModel->data.gold), x + 30, y, "txtGold");
    offerGold_ = t;
}

// ---------------------------------------------------------------- offers list

void MarriageView::openOffers(int64_t childID) {
    const ChildModel* c = c_.userModel->child(childID);
    if (!c) return;
    // Reads offerTimer_ when it runs, not when the dialog opens. Each redraw stores a new handle
    // there, so a handle captured here would soon name a timer that is already cancelled.
    auto stop = [this] {
        if (offerTimer_ && *offerTimer_) c_.engine.timers.cancel(*offerTimer_);
    };
    Dialog d = dialog("gOffers", 700, 1100, stop);
    if (!d.panel) return;
    offers_ = d.panel;
    engine::Group* p = d.panel.get();
    goldLine(p, -300, -500);
    // A child without a body picture still gets the dialog, just without the figure.
    if (auto body = c->createChildBody()) {
        p->insert(body);
        body->name = "imgChildBody";
        body->x = -200;
        body->y = -370;
        body->xScale = body->yScale = 0.4;
    }
    screenLine(p, c->nickName, -60, -440, "txtName", 26);
    screenLine(p, "父亲：" + c_.userModel->data.nickName, -60, -405, "txtFather", 22);
    screenLine(p, "身份：" + c->getIdentityName(), -60, -370, "txtIdentity", 22);
    screenLine(p, "属性：" + numText(c->getTotalAttr()), -60, -335, "txtTotal", 22);
    screenLine(p, "招亲对象：", -300, -280, "txtOffersStrip");
    // The rows get a group of their own, so drawOffers() can empty it on each refresh while the
    // header, the gold line and the refresh button stay in place.
    auto rows = ui::newGroup(p);
    rows->name = "gOfferRows";
    offerRows_ = rows;
    // The button sits outside the rows and survives redraws, so it captures just the child's id
    // and leaves the choice between a free and a paid refresh to the moment of the tap.
    button(p, "立刻刷新", "btnRefresh", 180, 480, scope.wrap([this, childID] {
               playButton();
               refreshOffers(childID);
           }));
    drawOffers(childID);
}

// Rebuilds the rows and the countdown from the model's current list. It runs on opening and again
// from the reply to a refresh, which may come when the dialog is gone; the check on the row group
// covers that case.
void MarriageView::drawOffers(int64_t childID) {
    auto rows = offerRows_.lock();
    if (!rows || rows->isDead()) return;
    // The old countdown has to stop before a new one starts. tickOffers() writes to whatever strip
    // offerCountdown_ holds, so an old timer would find the new strip and go on ticking beside the
    // new timer.
    if (offerTimer_ && *offerTimer_) c_.engine.timers.cancel(*offerTimer_);
    common::cleanGroups(rows.get(), 0);
    const auto& offers = model_->d.lookMarryChildInfo.sideInfo;
    // There is no return here: an empty list still gets its countdown below, as its end is what
    // makes the next refresh free.
    if (offers.empty()) {
        auto t = guiparts::text(rows.get(), "暂无招亲对象", 28, "lightWhite");
        t->name = "txtNoOffers";
        t->y = -50;
    }
    for (size_t i = 0; i < offers.size(); ++i) {
        const MarriageViewModel::ProposalRow& o = offers[i];
        auto row = ui::newGroup(rows.get());
        row->name = "offer" + std::to_string(i + 1);
        // Rows are placed by their centres, 170 apart: -180, -10, 160 and so on.
        row->y = -180 + static_cast<double>(i) * kOfferGap;
        guiparts::nine(row.get(), "assets/image/image9/image41.png", 640, 160, 10, 0, 0, guiparts::sizes(c_));
        // The offered child is known here just as a row of data, so its figure is drawn by calling
        // createChildBody() on the player's own child with the look of the offer passed in. If the
        // own child can't be found, the row simply has no figure.
        ChildModel::BodyOptions bo;
        bo.identityID = o.identityID;
        bo.imageID = o.imageID;
        bo.sex = o.sex;
        bo.nickName = o.nickName;
        bo.isAdult = 1;
        if (const ChildModel* own = c_.userModel->child(childID))
            if (auto body = own->createChildBody(bo)) {
                row->insert(body);
                body->name = "imgOfferBody";
                body->x = -240;
                body->xScale = body->yScale = 0.3;
            }
        screenLine(row.get(), o.nickName, -150, -55, "txtOfferName", 24);
        screenLine(row.get(), "父亲：" + o.fatherName, -150, -20, "txtOfferFather", 22);
        // A default ChildModel serves only to reach the lookup, since the identity is passed as an
        // argument.
        screenLine(row.get(), "身份：" + ChildModel().getIdentityName(o.identityID), -150, 15, "txtOfferIdentity", 22);
        screenLine(row.get(), "属性：" + numText(o.total), -150, 50, "txtOfferTotal", 22);
        // Copied out because o refers into the model's list, which may have been replaced by the
        // time the button is tapped.
        const int64_t requestID = o.requestID;
        // The position counts from 1. openCostChooser() passes it on as the index of the request;
        // the child picker, which has no offer row, passes 0 instead.
        const size_t position = i + 1;
        button(row.get(), "联姻", "btnMarry", 200, 0, scope.wrap([this, childID, requestID, position] {
                   playButton();
                   // Once the marriage is settled, the chooser's callback rebuilds the main view
                   // with 1, as the picker's callback does for an incoming proposal.
                   openCostChooser(childID, requestID, position, scope.wrap([this] { createMainView(1); }));
               }));
    }
    auto strip = screenLine(rows.get(), "", -300, 400, "txtRefreshCountdown");
    offerCountdown_ = strip;
    // Each redraw withdraws the free refresh; tickOffers() grants it again when the new countdown
    // has run out.
    freeRefresh_ = false;
    // Time left until kOfferHour has passed since downTime: with downTime at 1000 and the clock at
    // 1400, it is kOfferHour less 400. tickOffers() uses the same sum, so the two must change
    // together.
    const double left = model_->d.lookMarryChildInfo.downTime + kOfferHour - c_.timelib->getCurTime();
    strip->setText("刷新倒计时：" + Timelib::format(left));
    // The handle is created before the timer, so the callback can capture it; it gets its value
    // when performWithDelay() returns. That lets the timer cancel itself from within its own tick.
    auto handle = std::make_shared<engine::TimerHandle>();
    offerTimer_ = handle;
    *handle = c_.engine.timers.performWithDelay(view, 1000, [this, handle](engine::TimerEvent&) { tickOffers(handle); }, 0);
}

// One tick of the countdown. The timer is bound to the view and not to the strip, so it can
// outlive the dialog's contents and has to check for them. It gets its own handle, so it stops
// itself even if offerTimer_ has moved on to another.
void MarriageView::tickOffers(const std::shared_ptr<engine::TimerHandle>& handle) {
    auto strip = offerCountdown_.lock();
    if (!strip || strip->isDead()) {
        c_.engine.timers.cancel(*handle);
        return;
    }
    // Worked out from the clock on each tick and not counted down, so a late or skipped tick
    // causes no drift.
    const double left = model_->d.lookMarryChildInfo.downTime + kOfferHour - c_.timelib->getCurTime();
    strip->setText("刷新倒计时：" + Timelib::format(left));
    // At zero the timer ends and the next refresh costs nothing. A list that was already past its
    // hour when drawn reaches this at its first tick, a second later.
    if (left <= 0) {
        c_.engine.timers.cancel(*handle);
        freeRefresh_ = true;
    }
}

// Both ways of refreshing end in the same redraw. A free one asks for the list at once; a paid one
// first shows a confirmation box and sends a different request from its OK button.
void MarriageView::refreshOffers(int64_t childID) {
    auto redraw = scope.wrap([this, childID](const json&) {
        // The gold text lies outside the rows, so drawOffers() wouldn't bring it up to date after
        // a paid refresh.
        if (auto g = offerGold_.lock()) g->setText(numText(c_.userModel->data.gold));
        drawOffers(childID);
    });
    if (freeRefresh_) {
        model_->reqLookMarryObject(childID, redraw);
        return;
    }
    ItemFrameOptions o;
    o.format = json::array({1, 4, 0, c_.userModel->data.gold});
    o.num = MarriageViewModel::kRefreshGold;
    o.text1 = "是否消耗";
    o.text2 = "进行刷新";
    o.okListener = scope.wrap([this, childID, redraw] {
        // The gold is compared when OK is tapped, so the amount is the current one and not that of
        // the moment the box opened. Holding exactly kRefreshGold is enough; one less leads to the
        // recharge prompt and sends nothing.
        if (c_.userModel->data.gold < MarriageViewModel::kRefreshGold) {
            c_.gUI->smallDialogs.gotoRecharge();
            return;
        }
        model_->reqRefreshMarryObject(childID, redraw);
    });
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

// ---------------------------------------------------------------- incoming proposals

void MarriageView::openIncoming(std::function<void()> onClose) {
    Dialog d = dialog("gIncomingDialog", 700, 1100, onClose);
    if (!d.panel) return;
    incoming_ = d.panel;
    goldLine(d.panel.get(), -300, -500);
    // As with the offers, the list has its own group, so redraws leave the gold line and the
    // reject button alone.
    auto list = ui::newGroup(d.panel.get());
    list->name = "gIncomingList";
    incomingList_ = list;
    button(d.panel.get(), "一键拒绝", "btnRejectAll", 0, 480, scope.wrap([this] {
               playButton();
               rejectAll();
           }));
    drawIncoming();
}

// Rebuilds the whole list from tMarryInfo, on opening and after each refusal. A refused row
// therefore leaves the screen when the model's list no longer holds it; nothing here removes
// single rows.
void MarriageView::drawIncoming() {
    auto list = incomingList_.lock();
    if (!list || list->isDead()) return;
    common::cleanGroups(list.get(), 0);
    const auto& rows = model_->d.tMarryInfo;
    if (rows.empty()) {
        auto t = guiparts::text(list.get(), "暂无提亲请求", 30, "red");
        t->name = "txtNoIncoming";
        return;
    }
    auto scroll = draw::verticalList(list.get(), -330, -450, 660, 880, 0, 0);
    scroll->name = "svIncoming";
    for (size_t i = 0; i < rows.size(); ++i) {
        const MarriageViewModel::ProposalRow& o = rows[i];
        // Created without a parent, because it has to go into the scroll view through insert().
        auto row = ui::newGroup(nullptr);
        scroll->insert(row);
        row->name = "incoming" + std::to_string(i + 1);
        row->x = 330;
        // Centres start half a gap down, at 85, 255 and 425. With the scroll height of rows times
        // 170 set below, three rows fill 510 and the last ends level with the bottom.
        row->y = kOfferGap / 2 + static_cast<double>(i) * kOfferGap;
        guiparts::nine(row.get(), "assets/image/image9/image41.png", 640, 160, 10, 0, 0, guiparts::sizes(c_));
        auto body = draw::picture(row.get(), adultFigure(o.sex, o.identityID), -250, 0, "imgIncomingBody");
        body->xScale = body->yScale = 0.3;
        draw::picture(row.get(), honorBadge(o.identityID), -290, -50, "imgIncomingBadge");
        screenLine(row.get(), o.nickName, -170, -55, "txtIncomingName", 24);
        screenLine(row.get(), "属性：" + numText(o.total), -170, -20, "txtIncomingTotal", 22);
        screenLine(row.get(), "父亲：" + o.fatherName, -170, 15, "txtIncomingFather", 22);
        auto fee = screenLine(row.get(), "费用：", -170, 50, "txtIncomingFee", 22);
        // The icon and the price follow the measured label: a label 66 wide puts the icon at -88
        // and the price at -68.
        draw::picture(row.get(), kGoldIcon, -170 + fee->width() + 16, 50, "imgFeeGold");
        screenLine(row.get(), model_->getCostStr(o.identityID), -170 + fee->width() + 36, 50, "txtIncomingCost", 22);
        // Taken by value for the button actions, since drawIncoming() runs again and the list
        // behind o can change before a tap.
        const int64_t requestID = o.requestID, sex = o.sex, identityID = o.identityID;
        button(row.get(), "拒绝", "btnReject", 200, -35, scope.wrap([this, requestID] {
                   playButton();
                   model_->reqTurnDownMarry(requestID, scope.wrap([this](const json&) {
                       // The waiting count may be unset; then it stays unset and nothing is
                       // subtracted.
                       auto& waiting = model_->d.tMarryNum.waiting;
                       if (waiting) *waiting -= 1;
                       drawIncoming();
                   }));
               }));
        button(row.get(), "选择孩子", "btnPick", 200, 40, scope.wrap([this, sex, identityID, requestID] {
                   playButton();
                   // The callback runs when the acceptance is through, not when the picker closes,
                   // so backing out of the picker leaves the waiting count as it was.
                   openPicker(sex, identityID, requestID, scope.wrap([this] {
                       auto& waiting = model_->d.tMarryNum.waiting;
                       if (waiting) *waiting -= 1;
                       createMainView(1);
                   }));
               }));
    }
    scroll->setScrollHeight(static_cast<double>(rows.size()) * kOfferGap);
}

// With no proposals it shows a toast and sends no request. Otherwise it sends id 0 in place of a
// single proposal's id, and the reply sets the waiting count to zero at once instead of taking off
// one.
void MarriageView::rejectAll() {
    if (model_->d.tMarryInfo.empty()) {
        c_.gUI->toast("暂无提亲请求!");
        return;
    }
    model_->reqTurnDownMarry(0, scope.wrap([this](const json&) {
        model_->d.tMarryNum.waiting = 0;
        drawIncoming();
        // The dialog may have been closed while the request was under way, so both the panel and
        // the button are looked up afresh.
        if (auto p = incoming_.lock())
            if (auto* b = named(p.get(), "btnRejectAll")) b->isVisible = false;
    }));
}

// ---------------------------------------------------------------- child picker

void MarriageView::openPicker(int64_t sex, int64_t identityID, int64_t requestID, std::function<void()> onDone) {
    // The request is stored before the dialog opens because drawPicker() and the buttons it makes
    // read it from pick_ on each redraw. A new opening replaces the previous request and resets
    // the sorting.
    pick_.sex = sex;
    pick_.identityID = identityID;
    pick_.requestID = requestID;
    pick_.order = 0;
    pick_.onDone = std::move(onDone);
    Dialog d = dialog("gPicker", 700, 1100);
    if (!d.panel) return;
    picker_ = d.panel;
    draw::picture(d.panel.get(), "assets/image/tip/tip108.png", 0, -500, "imgPickerTitle");
    goldLine(d.panel.get(), -300, -440);
    auto list = ui::newGroup(d.panel.get());
    list->name = "gPickerList";
    pickerList_ = list;
    drawPicker();
}

// Draws the sort button and the candidates for the request held in pick_. It runs on opening and
// again whenever the order is switched.
void MarriageView::drawPicker() {
    auto list = pickerList_.lock();
    auto panel = picker_.lock();
    if (!list || list->isDead() || !panel) return;
    common::cleanGroups(list.get(), 0);
    // The sort button hangs on the panel, not in the list, so clearing the list doesn't remove it.
    // Without this step each switch would stack another button on top.
    if (auto* old = named(panel.get(), "btnSort")) old->removeSelf();
    button(panel.get(), pick_.order == 0 ? "属性降序" : "属性升序", "btnSort", 200, -440, scope.wrap([this] {
               playButton();
               // The order flips between 0 and 1. The redraw then fetches the candidates in that
               // order and changes the button's label to match.
               pick_.order = pick_.order == 0 ? 1 : 0;
               drawPicker();
           }));
    const auto candidates = model_->getNoMarry(pick_.order, pick_.sex, pick_.identityID);
    if (candidates.empty()) {
        auto t = guiparts::text(list.get(), "无满足要求的子嗣", 30, "red");
        t->name = "txtNoCandidates";
        return;
    }
    auto scroll = draw::verticalList(list.get(), -330, -390, 660, 860, 0, 0);
    scroll->name = "svPicker";
    const double cell = 330, gap = 380;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const ChildModel& c = *candidates[i];
        auto g = ui::newGroup(nullptr);
        scroll->insert(g);
        g->name = "pick" + std::to_string(i + 1);
        // Two columns, filled row by row, with centres at x 165 and 495. The third candidate (i =
        // 2) starts the second row at x 165, y 570.
        g->x = cell / 2 + static_cast<double>(i % 2) * cell;
        g->y = gap / 2 + static_cast<double>(i / 2) * gap;
        if (auto body = c.createChildBody()) {
            g->insert(body);
            body->name = "imgPickBody";
            body->y = -60;
            body->xScale = body->yScale = 0.35;
        }
        draw::picture(g.get(), honorBadge(c.identityID), -110, -160, "imgPickBadge");
        auto name = guiparts::text(g.get(), c.nickName, 24, "yellow");
        name->name = "txtPickName";
        name->y = 80;
        auto total = guiparts::text(g.get(), "属性：" + numText(c.getTotalAttr()), 22, "lightWhite");
        total->name = "txtPickTotal";
        total->y = 112;
        const int64_t childID = c.childID;
        button(g.get(), "联姻", "btnMarry", 0, 160, scope.wrap([this, childID] {
                   playButton();
                   // Index 0 is passed because this isn't a row of the offers list. The request id
                   // and the callback come from pick_ at the moment of the tap.
                   openCostChooser(childID, pick_.requestID, 0, pick_.onDone);
               }));
    }
    // The number of rows is rounded up: five candidates need three rows, so the height is 1140.
    scroll->setScrollHeight(static_cast<double>((candidates.size() + 1) / 2) * gap);
}

// ---------------------------------------------------------------- cost chooser

void MarriageView::openCostChooser(int64_t childID, int64_t requestID, size_t index, std::function<void()> onDone) {
    // The number of ways to pay sets the height. Two choices make a panel 400 high with its top at
    // -200, the title line at -140 and the first cost row at -50. costRows() fetches the same
    // costs itself, so only the count is needed here.
    const size_t choices = model_->getChildMarryCost(childID).size();
    Dialog d = dialog("gCost", 660, 200 + static_cast<double>(choices) * 100);
    if (!d.panel) return;
    const double top = -(200 + static_cast<double>(choices) * 100) / 2;
    auto line = guiparts::text(d.panel.get(), "请选择合适的联姻消耗方式：", 26, "yellow");
    line->name = "txtCostLine";
    line->y = top + 60;
    // Runs when a cost is chosen. The ids and the callback are captured by value, since this
    // function has long returned by then.
    costRows(d.panel.get(), childID, top + 150, [this, childID, requestID, index, onDone](const json& cost, int64_t use) {
        playButton();
        MarriageViewModel::ConsentArgs a;
        a.childID = childID;
        a.requestID = requestID;
        a.useType = use;
        a.index = index;
        a.costFormat = cost;
        model_->reqConsentMarry(a, scope.wrap([this, childID, onDone](const json&) {
            // After a marriage onDone waits for the tap that ends the success popup; with any
            // other result code it runs at once. Either way the caller gets its chance to redraw.
            if (model_->d.tMarryResult.code == MarriageViewModel::kMarried)
                openSuccess(childID, 1, onDone);
            else if (onDone)
                onDone();
        }));
    });
}

}  // namespace client
