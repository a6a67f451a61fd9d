// The boss event's prop shop and storage: the shop tab sells the event's props one at a
// time, the storage tab lists the held ones and chooses the one to fight with; and the
// fly effect of a bought prop.
#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"
#include "client/scene/flyIcon.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kBoxW = 710, kBoxH = 1000, kRowH = 185, kListW = 640;
// Offsets from the middle of a row: texts start at the first, buttons are centred on the second.
constexpr double kTextX = -160, kButtonX = 220;

// Rows with these scene IDs are not sold here. They show where the prop is obtained and get a
// button that leads to that scene, so the price line and the button must both ask this function.
bool isGoRow(int64_t sceneID) { return sceneID == 10 || sceneID == 24; }

// Row i of a list: its frame and the prop's icon at the left.
ui::GroupPtr listRow(engine::Group& list, const char* name, size_t i, int64_t propID, const engine::GroupPtr& icon) {
    auto cell = ui::newGroup(nullptr);
    cell->name = name;
    cell->fields["propID"] = propID;
    list.insert(cell);
    cell->x = kListW / 2;
    // Rows are placed by their centres: 92.5, 277.5 and so on. The frame is 10 smaller than the
    // row each way, which leaves the gap between neighbours.
    cell->y = kRowH / 2 + static_cast<double>(i) * kRowH;
    draw::frame(cell.get(), "assets/image/image9/image21.png", kListW - 10, kRowH - 10)->name = "imgRow";
    // A prop without an icon still gets its row, just with the space at the left left empty.
    if (icon) {
        icon->name = "icon";
        cell->insert(icon);
        icon->x = -kListW / 2 + 80;
    }
    return cell;
}

}  // namespace

// An open shop popup.
struct MultiActiveView::ShopPopup {
    // A copy of the options, since the handlers read the event's ID and the listener long after
    // the creating call has returned.
    PropShopOptions o;
    // Weak, because the group owns this struct through its "popup" field.
    std::weak_ptr<engine::Group> group, panel, content;
};

engine::GroupPtr MultiActiveView::flyPropIcon(const FlyOptions& o) {
    // Without a view there is nothing to fly over, and the result is null.
    if (!view) return nullptr;
    return flyIcon(c_, *view, o.format, o.x, o.y).group;
}

// Builds the popup frame and its tabs. Closing through the box button reports the prop currently
// chosen to the listener, while choosing one in the storage tab takes the separate path in choose.
engine::GroupPtr MultiActiveView::createPropShopView(const PropShopOptions& o) {
    auto p = std::make_shared<ShopPopup>();
    p->o = o;
    auto g = ui::newGroup(view.get());
    g->name = "propShopView";
    p->group = g;
    // Set before the tabs are made. From here on the state lives as long as the group, and the
    // handlers below can hold it weakly.
    g->fields["popup"] = p;
    ui::newMaskLayer(g.get(), 0.7)->name = "dim";
    auto panel = ui::newGroup(g.get());
    panel->name = "panel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    p->panel = panel;
    auto box = c_.gUI->boxes.createCommonBox(kBoxW, kBoxH);
    if (box) panel->insert(box);
    draw::picture(panel.get(), "assets/image/title/title126.png", 0, -kBoxH / 2 + 30, "imgTitle");
    auto content = ui::newGroup(panel.get());
    content->name = "gContent";
    p->content = content;
    std::weak_ptr<ShopPopup> weak = p;
    // An openIndex other than 2 opens the shop tab.
    multiActive::tabs(c_, *panel, {"商城", "仓库"}, 0, -kBoxH / 2 + 110, o.openIndex == 2 ? 2 : 1,
                      scope.wrap([this, weak](int tab, bool opening) {
                          auto pp = weak.lock();
                          if (!pp) return;
                          if (!opening) playButton();
                          buildShopTab(pp, tab);
                      }));
    // Both the box and its close button can be absent or of another type; the handler is attached
    // only when the cast succeeds.
    if (box)
        if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
            close->_onRelease = scope.wrap([this, weak](engine::TouchEvent&) {
                auto pp = weak.lock();
                if (!pp) return;
                playButton();
                draw::popOutThen(c_.animations.get(), pp->panel.lock(), scope.wrap([this, weak] {
                                     auto p2 = weak.lock();
                                     if (!p2) return;
                                     auto root = p2->group.lock();
                                     // The pop-out takes time. If the popup was removed meanwhile,
                                     // as by a second press whose animation ended first, the
                                     // listener is not called again.
                                     if (!root || root->isDead()) return;
                                     // Read at the end of the animation, so the listener gets the
                                     // choice as it stands then, and is not called when there is
                                     // none.
                                     const auto chosen = model_->getSelectPropID(p2->o.activeID);
                                     if (chosen && p2->o.listener) p2->o.listener(*chosen);
                                     root->removeSelf();
                                 }));
            });
    if (c_.animations) c_.animations->popIn(panel);
    return g;
}

// Clears the previous tab and builds the new one from the model's current data, so props bought in
// the shop can show up in the storage after a switch. A number other than 2 means the shop.
void MultiActiveView::buildShopTab(const std::shared_ptr<ShopPopup>& p, int tab) {
    auto content = p->content.lock();
    if (!content) return;
    common::cleanGroups(content.get(), 0);
    if (tab == 2) {
        storageTab(p, *content);
    } else {
        shopTab(p, *content);
    }
}

void MultiActiveView::shopTab(const std::shared_ptr<ShopPopup>& p, engine::Group& content) {
    auto tab = ui::newGroup(&content);
    tab->name = "gShopTab";
    draw::picture(tab.get(), "assets/image/res/4.png", -kListW / 2 + 30, -kBoxH / 2 + 180, "imgGold");
    auto gold = guiparts::text(tab.get(), numlib::Y(c_.userModel ? c_.userModel->data.gold : 0), 24);
    gold->name = "txtGold";
    gold->anchorX = 0;
    gold->x = -kListW / 2 + 60;
    gold->y = -kBoxH / 2 + 180;
    // Lets the purchase reply rewrite the amount if the tab is still open.
    std::weak_ptr<engine::Text> weakGold = gold;

    auto list = draw::verticalList(tab.get(), -kListW / 2, -kBoxH / 2 + 210, kListW, kBoxH - 260, 0, 10);
    list->name = "shopList";
    const json rows = model_->getActivePropConfig(p->o.activeID);
    PropModel props(c_.userModel ? &c_.userModel->env : nullptr);
    std::weak_ptr<ShopPopup> weak = p;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Copied, because the buy handler keeps the row after the list of rows is gone.
        const json row = rows[i];
        const int64_t propID = loose::integer(loose::get(row, "propID"));
        const int64_t sceneID = loose::integer(loose::get(row, "sceneID"));
        const json cost = loose::list(loose::get(row, "costFormat"));
        auto icon = props.createIcon(propID);
        auto cell = listRow(*list, "shopRow", i, propID, icon);
        auto line = [&](const std::string& s, double x, double y, const char* name, const char* colour = nullptr) {
            auto t = guiparts::text(cell.get(), s, 22, colour);
            t->name = name;
            t->anchorX = 0;
            t->x = x;
            t->y = y;
            return t;
        };
        line(props.getPropName(propID), kTextX, -60, "txtName");
        // Three cases: a row that leads elsewhere names the event as its source, sceneID 0 with a
        // cost shows icon and price, and the rest is marked as free.
        if (isGoRow(sceneID)) {
            line("活动获得", kTextX, -22, "txtPrice");
        } else {
            auto label = line("价格：", kTextX, -22, "txtPriceLabel");
            // Measured from the label, so the price follows it whatever the width of its text.
            const double priceX = kTextX + label->width();
            if (sceneID == 0 && !cost.empty()) {
                // The cost may be one record or a list of records. If entry 1 is itself an array
                // it is used as the record, otherwise the whole cost is.
                const json record = loose::at(cost, 1).is_array() ? loose::at(cost, 1) : cost;
                if (auto ci = c_.gUI->icons.createAwardIcon(record)) {
                    ci->name = "imgCost";
                    cell->insert(ci);
                    ci->xScale = ci->yScale = 0.6;
                    ci->x = priceX + 20;
                    ci->y = -22;
                }
                // The amount is written even if no icon could be made, at the same place, 25 to
                // the right of the icon's centre.
                line(loose::textAt(record, 4), priceX + 45, -22, "txtPrice");
            } else {
                line("免费", priceX, -22, "txtPrice", "green");
            }
        }
        line("分数：" + numText(loose::num(row, "integral", 0)), kTextX, 16, "txtScore");
        line(props.getPropEffect(propID), kTextX, 54, "txtEffect");

        CommonButtonOptions bo;
        bo.width = 150;
        bo.height = 60;
        if (isGoRow(sceneID)) {
            bo.text = "点击前往";
            bo.onRelease = scope.wrap([this, weak, sceneID](engine::TouchEvent&) {
                auto pp = weak.lock();
                if (!pp) return;
                playButton();
                // Checked at the tap and not when the row is built, since the popup can stay open
                // past the end of the event.
                if (model_->getTimeStatus(pp->o.activeID).first == MultiActiveViewModel::kOver) {
                    toast("活动已结束");
                    return;
                }
                // Without client data the table is empty, no address is found and the tap changes
                // no scene.
                const json table = c_.clientData ? c_.clientData->table("gotoScene") : json();
                const std::string address = loose::str(loose::get(table, std::to_string(sceneID)), "address");
                if (!address.empty()) c_.gFunc->gotoScene(address);
            });
        } else {
            // Purchases left: a limit of 5 with 2 bought gives 3. A missing limit counts as 0,
            // which blocks buying. The number is shared by the tap handler, the reply and the
            // cell's field, so they all see the same count.
            auto remainder = std::make_shared<double>(loose::num(row, "limitTimes", 0) - model_->getBuyPropNum(propID));
            cell->fields["remainder"] = remainder;
            std::shared_ptr<engine::Text> limitText;
            // Other rows show no limit text, though the count is checked for them as well.
            if (sceneID == 0) {
                limitText = guiparts::text(cell.get(), "限购数：" + numText(*remainder), 20);
                limitText->name = "txtLimitNum";
                limitText->x = kButtonX;
                limitText->y = 55;
            }
            bo.text = "购买";
            // The reply may come after a tab switch has removed the row, so icon and text are held
            // weakly and looked up again then.
            std::weak_ptr<engine::DisplayObject> weakIcon = icon, weakLimit = limitText;
            bo.onRelease = scope.wrap([this, weak, row, remainder, weakIcon, weakLimit, weakGold](engine::TouchEvent&) {
                auto pp = weak.lock();
                if (!pp) return;
                playButton();
                if (model_->getTimeStatus(pp->o.activeID).first == MultiActiveViewModel::kOver) {
                    toast("活动已结束");
                    return;
                }
                // The count is lowered in the reply's callback, not here, so it doesn't change at
                // the tap itself.
                if (*remainder <= 0) {
                    toast("已达到购买上限");
                    return;
                }
                const int64_t id = loose::integer(loose::get(row, "propID"));
                model_->reqBuyItem({{"activityID", pp->o.activeID}, {"propID", id}, {"format", loose::get(row, "costFormat")}},
                                   scope.wrap([this, id, remainder, weakIcon, weakLimit, weakGold](const json&) {
                                       if (auto gt = weakGold.lock())
                                           gt->setText(numlib::Y(c_.userModel ? c_.userModel->data.gold : 0));
                                       if (c_.gMusic) c_.gMusic->playEffect("get1");
                                       // Only the fly effect needs the icon. If it is gone, the
                                       // sound and the count still go ahead.
                                       if (auto ic = weakIcon.lock(); ic && common::isExist(ic.get())) {
                                           // The flying icon is put on the view and not in the
                                           // list, so the start point is converted from the icon's
                                           // own coordinates to those of the screen.
                                           const engine::Point at = ic->localToContent(0, 0);
                                           flyPropIcon({json::array({2, id, 0, 1}), at.x, at.y});
                                       }
                                       *remainder -= 1;
                                       // The cast yields null both for a removed text and for a
                                       // row that never had one, so neither is written to.
                                       if (auto* t = dynamic_cast<engine::Text*>(weakLimit.lock().get()))
                                           t->setText("限购数：" + numText(*remainder));
                                   }));
            });
        }
        if (auto btn = c_.gUI->createCommonButton(bo)) {
            draw::placeButton(btn, "btnBuy", kButtonX, -10);
            cell->insert(btn);
            if (btn->btn) GFunc::setView(*btn->btn, ui::scrollTargetOf(list));
        }
    }
}

// Lists the props held for this event, one row each with a choose button; an empty storage gets a
// single message and no list.
void MultiActiveView::storageTab(const std::shared_ptr<ShopPopup>& p, engine::Group& content) {
    auto tab = ui::newGroup(&content);
    tab->name = "gStorageTab";
    const auto held = model_->getStoragePorpList(p->o.activeID);
    if (held.empty()) {
        guiparts::text(tab.get(), "无道具可供使用", 28)->name = "txtEmpty";
        return;
    }
    // Starts 40 higher than the shop's list, as there is no gold line above it, and is 40 taller,
    // so both end at 450 below the panel's centre.
    auto list = draw::verticalList(tab.get(), -kListW / 2, -kBoxH / 2 + 170, kListW, kBoxH - 220, 0, 10);
    list->name = "storageList";
    std::weak_ptr<ShopPopup> weak = p;
    for (size_t i = 0; i < held.size(); ++i) {
        const auto& prop = held[i];
        // Copied out, since the button's handler is used after the local list of held props is
        // gone.
        const int64_t propID = prop->propID;
        auto cell = listRow(*list, "storageRow", i, propID, prop->createIconWithNum());
        auto line = [&](const std::string& s, double y, const char* name) {
            auto t = guiparts::text(cell.get(), s, 22);
            t->name = name;
            t->anchorX = 0;
            t->x = kTextX;
            t->y = y;
        };
        line(prop->getPropName(), -50, "txtName");
        line("分数：" + numText(model_->getPropHurt(p->o.activeID, propID)), -10, "txtScore");
        line(prop->getPropEffect(), 30, "txtEffect");
        CommonButtonOptions bo;
        bo.width = 150;
        bo.height = 60;
        bo.text = "选择";
        bo.onRelease = scope.wrap([this, weak, propID](engine::TouchEvent&) {
            if (auto pp = weak.lock()) choose(pp, propID);
        });
        if (auto btn = c_.gUI->createCommonButton(bo)) {
            draw::placeButton(btn, "btnChoose", kButtonX, 0);
            cell->insert(btn);
            if (btn->btn) GFunc::setView(*btn->btn, ui::scrollTargetOf(list));
        }
    }
}

void MultiActiveView::choose(const std::shared_ptr<ShopPopup>& p, int64_t propID) {
    playButton();
    // Stricter than buying, which is refused only once the event is over: a prop can be chosen
    // only while the event is running. On refusal the popup stays open and the old choice is kept.
    if (model_->getTimeStatus(p->o.activeID).first != MultiActiveViewModel::kRunning) {
        toast("不在活动时间内");
        return;
    }
    // Stored before the view or the listener is called, so that both already find the new choice
    // in the model.
    model_->d.selectPropID = propID;
    // Gone at once: no pop-out, and the close handler does not run.
    if (auto g = p->group.lock()) g->removeSelf();
    // The options can still be read although the group is gone, because the tap handler holds the
    // popup state while this runs. With isChange 1 the choice goes to activeView and the listener
    // is not called; otherwise the listener gets it, if there is one.
    if (p->o.isChange == 1) {
        activeView({{"shopPropID", propID}, {"activeID", p->o.activeID}});
    } else if (p->o.listener) {
        p->o.listener(propID);
    }
}

}  // namespace client
