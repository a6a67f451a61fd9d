// The boss event's points exchange: a grid of the event's exchange items, each with its
// price in points and its own remainder of exchanges.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Builds the exchange as a popup over the event view: a dim layer, a centred panel with the
// current points, and a three-column scrolling grid with one cell per config row. A cell's
// remainder lives in a shared Cell, reached by the button's handler and by the reply to its
// request. A press checks the remainder, then the points, and only then sends the request. The
// reply lowers the remainder, redraws the badge and the score line, and plays the award effect
// over the cell.
constexpr double kBoxW = 730, kBoxH = 1100, kColumn = 210, kRow = 300;

// One cell's remainder and its parts; refreshNum applies the badge rule.
struct Cell {
    // Exchanges still allowed. It may start below zero when more were used than the config now
    // allows; zero and below count alike as sold out.
    double remainder = 0;
    // Held weakly because the button's handler and a pending reply also own this state, and
    // neither should keep widgets alive once the popup is gone.
    std::weak_ptr<engine::DisplayObject> badge, icon;
    std::weak_ptr<ui::StrokeText> badgeNum;
    // Safe to call after the popup closed, as a missing part is skipped. With 1 left the badge
    // reads 1; the next exchange makes it 0, which hides the badge and greys the icon. Nothing
    // here takes the grey off again, so a remainder that could rise would need a matching reset.
    void refreshNum() {
        auto b = badge.lock();
        if (remainder > 0) {
            if (b) b->isVisible = true;
            if (auto n = badgeNum.lock()) n->setText(numText(remainder));
            return;
        }
        if (b) b->isVisible = false;
        if (auto i = icon.lock()) GUIBoxes::fillGrey(i.get());
    }
};

}  // namespace

engine::GroupPtr MultiActiveView::createExchangeView(int64_t activeID) {
    auto g = ui::newGroup(view.get());
    g->name = "exchangeView";
    ui::newMaskLayer(g.get(), 0.7)->name = "dim";
    auto panel = ui::newGroup(g.get());
    panel->name = "panel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    auto box = c_.gUI->boxes.createCommonBox(kBoxW, kBoxH);
    if (box) panel->insert(box);
    draw::picture(panel.get(), "assets/image/title/title127.png", 0, -kBoxH / 2 + 30, "imgTitle");
    auto score = guiparts::text(panel.get(), "", 26);
    score->name = "txtScore";
    score->y = -kBoxH / 2 + 110;
    std::weak_ptr<engine::Text> weakScore = score;
    // Reads the points from the model at each call instead of capturing a number, so a reply only
    // has to run it again.
    auto refreshScore = [this, weakScore] {
        if (auto s = weakScore.lock()) s->setText("活动积分：" + numText(model_->d.surIntegral));
    };
    refreshScore();

    // The width left for the list is 730 - 100 = 630, exactly three columns of 210; a change to
    // kBoxW or kColumn has to keep the two in step.
    auto list = draw::verticalList(panel.get(), -kBoxW / 2 + 50, -kBoxH / 2 + 150, kBoxW - 100, kBoxH - 210, 10, 10);
    list->name = "exchangeGrid";
    const json rows = model_->getActiveExchageConfig(activeID);
    PropModel names(c_.userModel ? &c_.userModel->env : nullptr);
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        const json format = loose::list(loose::get(row, "exchangeFormat"));
        const int64_t exchangeID = loose::integer(loose::get(row, "exchangeID"));
        const double price = loose::num(row, "integral", 0);
        auto state = std::make_shared<Cell>();
        // A row without limitTimes counts as a limit of 0 and so opens as sold out. A limit of 5
        // with 3 used gives 2.
        state->remainder = loose::num(row, "limitTimes", 0) - model_->getExchangeNum(exchangeID);
        auto cell = ui::newGroup(nullptr);
        cell->name = "exchangeCell";
        cell->fields["cell"] = state;
        cell->fields["exchangeID"] = exchangeID;
        list->insert(cell);
        // Positions are cell centres, filled row by row. Item 4 lands in column 1, row 1: x = 105
        // + 5 + 210 = 320, y = 150 + 300 = 450.
        cell->x = kColumn / 2 + 5 + static_cast<double>(i % 3) * kColumn;
        cell->y = kRow / 2 + static_cast<double>(i / 3) * kRow;
        // Entry 2 of the exchange format is the prop id.
        auto name = guiparts::text(cell.get(), names.getPropName(loose::intAt(format, 2)), 24);
        name->name = "txtName";
        name->y = -120;
        if (auto icon = c_.gUI->icons.createIconWithNum(format)) {
            icon->name = "icon";
            if (icon->txtNum) icon->txtNum->isVisible = false;
            cell->insert(icon);
            icon->y = -35;
            state->icon = icon;
        }
        auto cost = guiparts::text(cell.get(), numText(price) + "积分", 22);
        cost->name = "txtPrice";
        cost->y = 45;
        auto badge = ui::newGroup(cell.get());
        badge->name = "gBadge";
        badge->x = 45;
        badge->y = -80;
        auto red = draw::picture(badge.get(), "assets/image/other/red.png", 0, 0, "imgBadge");
        red->xScale = red->yScale = 1.5;
        state->badge = badge;
        ui::StrokeTextOptions so;
        so.text = numText(state->remainder);
        so.size = 18;
        so.parent = badge.get();
        auto num = ui::newStrokeText(so);
        num->name = "txtRemainder";
        state->badgeNum = num;
        std::weak_ptr<engine::Group> weakCell = cell;
        CommonButtonOptions bo;
        bo.text = "兑换";
        bo.btnType = 36;
        // The price and the format are captured by value, since the config rows are local to this
        // function and gone when the button is pressed. The remainder goes through the shared
        // state, so a press sees what earlier replies left.
        bo.onRelease = scope.wrap([this, activeID, exchangeID, price, format, state, weakCell, refreshScore](
                                      engine::TouchEvent&) {
            playButton();
            if (state->remainder <= 0) {
                toast("已无可兑换次数！");
                return;
            }
            // Points equal to the price are enough: 100 points buy an item for 100.
            if (model_->d.surIntegral < price) {
                toast("积分不足");
                return;
            }
            model_->reqExchangeItem(
                {{"activityID", activeID}, {"exchangeID", exchangeID}},
                scope.wrap([this, format, state, weakCell, refreshScore] {
                    // The count and the score are brought up to date before the cell is checked,
                    // as they cope with missing widgets; only the effect needs a live cell to sit
                    // in.
                    state->remainder -= 1;
                    state->refreshNum();
                    refreshScore();
                    auto cl = weakCell.lock();
                    if (!cl || !common::isExist(cl.get())) return;
                    // The effect's end callback must remove the effect, which does not exist until
                    // the creating call returns. The shared slot is filled afterwards, and holds a
                    // weak pointer so that the effect does not own itself through its own
                    // callback.
                    std::shared_ptr<std::weak_ptr<engine::Group>> fly = std::make_shared<std::weak_ptr<engine::Group>>();
                    auto effect = c_.gUI->awards.createAwardFullEffect(json::array({format}), [fly] {
                        if (auto f = fly->lock(); f && !f->isDead()) f->removeSelf();
                    });
                    if (!effect) return;
                    *fly = effect;
                    effect->name = "awardFloat";
                    cl->insert(effect);
                    effect->x = 0;
                    effect->y = 100;
                }));
        });
        if (auto btn = c_.gUI->createCommonButton(bo)) {
            draw::placeButton(btn, "btnExchange", 0, 100);
            cell->insert(btn);
            if (btn->btn) GFunc::setView(*btn->btn, ui::scrollTargetOf(list));
        }
        // Has to come after the icon, the badge and its number are stored in the state; this is
        // what hides the badge and greys the icon of a row already used up on opening.
        state->refreshNum();
    }

    // The close button sits inside the popup, so strong pointers in its handler would let the
    // popup keep itself alive.
    std::weak_ptr<engine::DisplayObject> weakPanel = panel, weakPopup = g;
    if (box)
        if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
            close->_onRelease = scope.wrap([this, weakPanel, weakPopup](engine::TouchEvent&) {
                playButton();
                guiparts::closePopup(c_.animations.get(), weakPanel, weakPopup);
            });
    if (c_.animations) c_.animations->popIn(panel);
    return g;
}

}  // namespace client
