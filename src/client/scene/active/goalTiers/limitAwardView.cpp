/*
 * Shows the open goal events as cards and keeps each card's countdown, button and red dot up to
 * date. createMainView asks the model for the open rows, has createCard build a Card record with
 * the widgets of each, and starts a one-second timer that passes the records to updateCard. The
 * enter button opens the tiers page of the card's goal type, whose close callback rechecks the red
 * dot. When a card's own count reaches zero, a prompt is shown that clears the view and builds the
 * list again.
 */
#include "client/scene/active/goalTiers/limitAwardView.hpp"

#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/active/common/activePage.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

// One card of the list and what its updates change.
struct LimitAwardView::Card {
    json row;     // the time row
    json config;  // the goal type's activeLimit row
    double left = 0;  // the card's own count of seconds to iEnd
    // Set once the prompt about the ended event has been shown.
    bool fired = false;
    // Set once the enter button has been greyed, so later ticks do not grey it again.
    bool closed = false;
    // Weak, because the timer's list of cards must not keep widgets alive after the list has been
    // removed.
    std::weak_ptr<engine::Text> label, value;
    std::weak_ptr<ui::Button> btn;
    std::weak_ptr<engine::DisplayObject> red;
};

LimitAwardView::LimitAwardView(Context& c) : ActiveView(c, kName) {}

engine::GroupPtr LimitAwardView::createMainView() {
    auto list = ui::newGroup(view.get());
    list->name = "limitAwardList";
    auto bg = activePage::frame(*list, "assets/image/title/title40.png", "assets/image/bg/bg132.jpg");
    draw::picture(list.get(), "assets/image/other/bottom.png", ui::_MW, ui::_H - 30, "imgBottom");
    auto hint = guiparts::text(list.get(), "活动期间满足任务条件即可领取奖励", 24);
    hint->name = "txtHint";
    hint->x = ui::_MW;
    hint->y = 140;

    const std::vector<json> rows = model_->getOpenAcctive();
    // The list may be built again in the same view, so records of the former build are dropped
    // before cardList fills the vector.
    cards_.clear();
    RowViewOptions ro;
    ro.width = ui::_W;
    ro.height = 1080;
    ro.rowHeight = kRowHeight;
    ro.topPadding = 20;
    ro.bottomPadding = 20;
    ro.y = ui::_MH + 80;
    cardList(*list, rows, ro, [this](RowGroup& row, const json& r) { createCard(row, r); });
    // Must come after cardList, which fills cards_ through createCard. The timer keeps this copy,
    // so a rebuild that clears cards_ does not change what a running timer walks over.
    auto cards = cards_;
    everySecond(bg, [this, cards](double) {
        for (const auto& card : cards) updateCard(*card, now());
    });
    backToHub(*list, "assets/image/button/btn46.png");
    return list;
}

void LimitAwardView::createCard(engine::Group& row, const json& timeRow) {
    auto card = std::make_shared<Card>();
    card->row = timeRow;
    const int64_t k = loose::integer(loose::get(timeRow, "smallType"));
    card->config = model_->getLimitActiveConfig(k);
    const auto iEnd = ActiveTime::timeOf(timeRow, "iEnd");
    // A row without iEnd starts at 0; the update at the end of this method takes it to -1, so it
    // never reaches the prompt.
    card->left = iEnd ? *iEnd - now() : 0;
    cards_.push_back(card);

    auto g = ui::newGroup(&row);
    g->name = "card" + std::to_string(k);
    g->y = kRowHeight / 2;
    draw::frame(g.get(), "assets/image/image9/image46.png", 710, 200)->name = "imgFrame";
    draw::picture(g.get(), "assets/image/tip/limit_tip/" + std::to_string(k) + ".png", -200, -60, "imgName");
    auto band = engine::newRect(g.get(), -60, 35, 560, 90);
    band->name = "band";
    band->setFillColor(0, 0, 0);
    band->alpha = 0.5;
    auto date = guiparts::text(g.get(), "活动日期：" + model_->getLimitActiveDate(timeRow), 24);
    date->name = "txtDate";
    date->anchorX = 0;
    date->x = -315;
    date->y = 15;
    auto label = guiparts::text(g.get(), "倒计时：", 24);
    label->name = "txtLabel";
    label->anchorX = 0;
    label->y = 55;
    auto value = guiparts::text(g.get(), "00:00:00", 24, "green");
    value->name = "txtValue";
    value->anchorX = 0;
    value->y = 55;
    card->label = label;
    card->value = value;

    // The button's handler is owned by a widget the card refers to, so it holds the record weakly
    // and looks it up again when it runs.
    std::weak_ptr<Card> weak = card;
    card->btn = activePage::imageTextButton(*g, "进入活动", "btnEnter", 270, 35, scope.wrap([this, weak](engine::TouchEvent&) {
        playButton();
        auto blocker = ui::newMaskLayer(view.get());
        blocker->name = "openBlocker";
        std::weak_ptr<engine::DisplayObject> weakBlocker = blocker;
        // The blocker goes up first and the page is built kOpenDelayMs later, so a second tap in
        // between does not open a second page. The blocker is removed whether or not the card
        // still exists.
        c_.engine.timers.performWithDelay(view, kOpenDelayMs, scope.wrap([this, weak, weakBlocker](engine::TimerEvent&) {
            auto cd = weak.lock();
            if (cd)
                createLimitAwardView(cd->config, scope.wrap([this, weak] {
                    auto c2 = weak.lock();
                    // Runs when the tiers page closes. The dot stays while the first unclaimed
                    // tier is still reached, and goes once the claims made on the page have used
                    // up what was reached.
                    if (!c2 || model_->getRed(c2->row)) return;
                    if (auto red = c2->red.lock()) red->removeSelf();
                }));
            if (auto b = weakBlocker.lock()) b->removeSelf();
        }));
    }));
    if (model_->getRed(timeRow)) card->red = draw::picture(g.get(), "assets/image/other/red.png", 345, -80, "imgRed");
    // Fills in the countdown at once instead of leaving "00:00:00" until the first tick.
    updateCard(*card, now());
}

void LimitAwardView::updateCard(Card& card, double t) {
    auto label = card.label.lock();
    auto value = card.value.lock();
    if (!label || !value || !common::isExist(label.get())) return;
    const auto aEnd = ActiveTime::timeOf(card.row, "aEnd");
    const auto iEnd = ActiveTime::timeOf(card.row, "iEnd");
    // Two phases: up to aEnd the event is running, from aEnd to iEnd rewards can only be
    // collected. With aEnd 1000 and iEnd 1600, t = 900 shows 100 seconds left to the end and t =
    // 1200 shows 400 seconds left to claim.
    if (aEnd && t < *aEnd) {
        label->setText("活动结束倒计时：");
        value->setText(ActiveTime::countdown(*aEnd - t));
    } else if (iEnd && t < *iEnd) {
        label->setText("领奖倒计时：");
        value->setText(ActiveTime::countdown(*iEnd - t));
    } else if (!card.closed) {
        card.closed = true;
        if (auto btn = card.btn.lock()) {
            btn->setEnabled(false);
            GUIBoxes::fillGrey(btn.get());
        }
    }
    label->x = -315;
    // The label's text differs between the phases, so the value is placed anew behind its current
    // width.
    value->x = label->x + label->width();
    // Counts calls, not clock time, and the call made while building the card is the first one.
    // Past zero it simply goes on into the negative.
    card.left -= 1;
    if (card.left != 0 || card.fired) return;
    card.fired = true;
    TextOptionOptions o;
    o.texts = {"活动已结束"};
    o.showType = 2;
    o.okListener = scope.wrap([this] {
        // The old groups must go first, or the new list would be built on top of them;
        // createMainView then reads the open rows afresh.
        common::cleanGroups(view.get(), 0);
        createMainView();
    });
    c_.gUI->showTextOption(o);
}

}  // namespace client
