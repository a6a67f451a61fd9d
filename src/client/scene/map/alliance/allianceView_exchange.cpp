// The contribution exchange: the items of the alliance's level, then the locked items of the
// next level that offer something new, each within its limit of exchanges.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Three columns 210 apart around the middle of a list 640 wide stand at x 110, 320 and 530. A cell
// is 200 by 290, so 10 is left free between neighbours both ways.
constexpr double kListW = 640, kListH = 960, kCellGap = 210, kRowGap = 300;
constexpr int kPerRow = 3;

// The one award format of a row ({kind, id, sub, count}), also when the row holds a list.
json rewardOf(const json& row) {
    const json& f = loose::get(row, "rewardFormat");
    const json& first = loose::at(f, 1);
    // A row can hold one award or a list of them, and the first element tells which. For [[1, 2,
    // 3, 4]] it is an array and is returned; for [1, 2, 3, 4] it is a number, so the whole is
    // returned. A list of several awards gives its first.
    return first.is_array() ? first : f;
}

}  // namespace

// Draws the whole grid in one go. Later changes don't rebuild it: each cell keeps small functions
// that bring its count and the contribution line up to date after an exchange.
void AllianceView::exchangeView() {
    if (!content_ || !model_) return;
    HallDialog d = hallDialog(content_.get(), 0.5, "allianceExchange", 710, 1120,
                              "assets/image/scene/alliance/title/title12.png");
    if (!d.group) return;
    std::weak_ptr<ui::Group> wg = d.group, wp = d.panel;
    closeRefreshes(d);
    auto line = screenParts::text(d.panel.get(), "", 26, 0, -480, "lightWhite", 0.5);
    line->name = "txtContribution";
    std::weak_ptr<engine::Text> weakLine = line;
    // Called once now to fill the empty line, and again after each exchange. The text is held
    // weakly, because a reply can come when the dialog is already closed.
    auto refreshContribution = [this, weakLine] {
        auto t = weakLine.lock();
        if (!t || t->isDead()) return;
        const auto& a = c_.userModel->data.alliance;
        t->setText("个人贡献：" + numText(a.contribution) + "/" + numText(a.contributionAll));
    };
    refreshContribution();
    auto list = draw::verticalList(d.group.get(), ui::_MW - kListW / 2, ui::_MH - 450, kListW, kListH, 0, 0);
    list->name = "exchangeList";
    auto cells = ui::newGroup(nullptr);
    cells->name = "gCells";
    list->insert(cells);
    auto [current, next] = model_->getExchange();
    // The open items come first and the next level's after them, so the locked cells end up at the
    // bottom of the grid.
    std::vector<json> all = current;
    all.insert(all.end(), next.begin(), next.end());
    const int64_t lv = model_->d.allianceInfo.lv;
    for (size_t i = 0; i < all.size(); ++i) {
        // A copy, because the button's callback below needs the row after this method and its
        // vector are gone.
        const json row = all[i];
        const json reward = rewardOf(row);
        const int64_t id = loose::integer(loose::get(row, "exchangeID"));
        // Judged by the row's own level and not by the list it came from: in an alliance of level
        // 3 a row of level 3 is open and one of level 4 is locked.
        const bool locked = loose::integer(loose::get(row, "lv")) > lv;
        auto cell = ui::newGroup(cells.get());
        cell->name = "cell" + std::to_string(i + 1);
        // Cells fill from left to right, then down. The fifth item has i = 4, so column 4 % 3 = 1
        // gives x 320, and row 4 / 3 = 1 gives y 300 * 1.5 = 450. The division must stay
        // whole-number, before the cast, or the cells would form a slope.
        cell->x = kListW / 2 + kCellGap * (static_cast<double>(i % kPerRow) - 1);
        cell->y = kRowGap * (static_cast<double>(i / kPerRow) + 0.5);
        draw::frame(cell.get(), "assets/image/image9/image108.png", 200, 290)->name = "imgCellBg";
        screenParts::text(cell.get(), c_.userModel->getFormatName(reward), 24, 0, -115, "orange", 0.5)->name =
            "txtName";
        auto icon = c_.gUI->icons.createIconWithNum(reward);
        if (icon) {
            icon->name = "icon";
            if (icon->txtNum) icon->txtNum->isVisible = false;
            cell->insert(icon);
            icon->y = -40;
        }
        const double price = loose::num(row, "contribution", 0);
        screenParts::text(cell.get(), numText(price) + "贡献", 22, 0, 35, "yellow", 0.5)->name = "txtPrice";
        auto badge = ui::newGroup(cell.get());
        badge->name = "gBadge";
        badge->x = 55;
        badge->y = -85;
        draw::picture(badge.get(), "assets/image/other/red.png", 0, 0, "imgBadge");
        auto count = screenParts::text(badge.get(), "", 18, 0, 0, "white", 0.5);
        count->name = "txtLeft";
        // The functions kept by the button refer to the cell's parts weakly, so they don't hold
        // them alive once the cell is removed.
        std::weak_ptr<ui::Group> weakBadge = badge;
        std::weak_ptr<engine::Text> weakCount = count;
        std::weak_ptr<engine::DisplayObject> weakIcon = icon;
        const int64_t limit = loose::integer(loose::get(row, "limitTimes"));
        // Remaining: the limit less the times exchanged; the badge shows while some remain.
        auto refreshNum = [this, id, limit, weakBadge, weakCount, weakIcon, locked] {
            // Read from the model at each call. A limit of 5 with 2 exchanged leaves 3; a result
            // below zero is shown as 0, but returned as it is.
            const int64_t left = limit - model_->exchangeTimes(id);
            if (auto b = weakBadge.lock()) b->isVisible = !locked && left > 0;
            if (auto t = weakCount.lock()) t->setText(std::to_string(left > 0 ? left : 0));
            // An item with nothing left turns grey, also at the first call when the limit was used
            // up before the dialog opened.
            if (left <= 0)
                if (auto ic = weakIcon.lock()) GUIBoxes::fillGrey(ic.get());
            return left;
        };
        // Sets the count, the badge and the grey before the cell is first seen.
        refreshNum();
        CommonButtonOptions bo;
        bo.text = "兑换";
        bo.btnType = 36;
        bo.width = 145;
        bo.height = 58;
        bo.parent = cell.get();
        std::weak_ptr<ui::Group> weakCell = cell;
        bo.onRelease = scope.wrap([this, row, reward, refreshNum, refreshContribution, weakCell, wg](engine::TouchEvent&) {
            playButton();
            // Counted again on release, so the number drawn earlier doesn't decide. At zero a
            // toast is shown and no request is sent.
            if (refreshNum() <= 0) {
                c_.gUI->toast("已无可兑换次数！");
                return;
            }
            model_->reqExchange(row, scope.wrap([this, reward, refreshNum, refreshContribution, weakCell, wg](const json&) {
                // The model is expected to hold the new count by now, as the number is worked out
                // again from it and not lowered by one here.
                refreshNum();
                refreshContribution();
                auto g = wg.lock();
                auto cellObj = weakCell.lock();
                // The effect needs both: the group is its parent and the cell gives its place. If
                // either is gone, the exchange still counts and just the effect is left out.
                if (g && !g->isDead() && cellObj && !cellObj->isDead()) {
                    // The callback that removes the effect has to be written before the effect
                    // exists, so it gets an empty shared slot that is filled right after. The slot
                    // is weak, so effect and callback don't keep each other alive.
                    auto held = std::make_shared<std::weak_ptr<ui::Group>>();
                    // The award line goes once it has floated.
                    if (auto fx = c_.gUI->awards.createAwardFullEffect(json::array({reward}), [held] {
                            if (auto f = held->lock()) f->removeSelf();
                        })) {
                        *held = fx;
                        fx->name = "gExchangeAward";
                        g->insert(fx);
                        // The cell lies inside a scrolled list, so its own x and y would be wrong
                        // in the dialog's group. Its place on the screen is used, moved 100 down.
                        const engine::Point at = screenParts::onScreen(*cellObj);
                        fx->x = at.x;
                        fx->y = at.y + 100;
                    }
                }
                // Outside the check above, so it runs even when the dialog was closed before the
                // reply.
                refreshNotice();
            }));
        });
        auto btn = c_.gUI->createCommonButton(bo);
        draw::placeButton(btn, "btnExchange", 0, 100);
        if (btn && btn->btn) btn->btn->view = ui::scrollTargetOf(list);
        // An open cell is complete here. What follows is added after the icon and button so that
        // it lies over them, with the lock pictures after the cover so that they aren't darkened
        // by it.
        if (!locked) continue;
        // The next level's item: covered, every tap taken.
        auto cover = engine::newRoundedRect(cell.get(), 0, 0, 200, 290, 12);
        cover->name = "imgLockCover";
        cover->setFillColor(0, 0, 0);
        cover->alpha = 0.8;
        cover->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
        cover->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
        draw::picture(cell.get(), "assets/image/scene/alliance/tip/tip6.png", 20, -40, "imgLockLevel");
        NumImgOptions no;
        // The level at which the item opens, taken from the row and not from the alliance.
        no.num = static_cast<long long>(loose::integer(loose::get(row, "lv")));
        no.imgType = 31;
        no.parent = cell.get();
        no.x = -40;
        no.y = -40;
        if (auto n = c_.gUI->createNumImg(no)) n->name = "gLockNum";
        draw::picture(cell.get(), "assets/image/scene/alliance/tip/tip5.png", 0, 20, "imgLockTip");
        draw::picture(cell.get(), "assets/image/scene/alliance/other/lock.png", 0, 90, "imgLock");
    }
    // Rounded up, so a last row that isn't full is still counted: 7 items give (7 + 2) / 3 = 3
    // rows and a scroll height of 900. No items give 0.
    const size_t rows = (all.size() + kPerRow - 1) / kPerRow;
    list->setScrollHeight(kRowGap * static_cast<double>(rows));
    if (c_.animations) c_.animations->popIn(d.panel);
}

}  // namespace client
