// The points shop: the points held, the automatic-refresh countdown, the goods as cards
// with their discounts and prices, the exchange of a card and the refresh paid in gold.
#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/propModel.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Three card columns of 210 fill the 630 list width exactly, so a change to kCardX or kGoodsW
// needs the other changed with it. The 830 height shows just under three rows of 280.
constexpr double kShopW = 700, kShopH = 1080, kGoodsW = 630, kGoodsH = 830, kCardX = 210, kCardY = 280;
constexpr double kFloatRise = 60;

// Counts from 1 and yields 0 for index 0 or an index past the end, so a list the server left short
// or empty reads as zeros.
double nth(const std::vector<double>& v, size_t i1) { return i1 >= 1 && i1 <= v.size() ? v[i1 - 1] : 0; }

}  // namespace

// The state that the shop's callbacks share. Its pointers into the scene are weak because the
// popup group owns this struct through its fields; a strong pointer back to the group would make a
// cycle that is never freed.
struct FeastView::Shop {
    std::weak_ptr<engine::Group> group, panel, goods;
    std::weak_ptr<engine::Text> points;
    std::weak_ptr<engine::ScrollView> list;
};

ui::GroupPtr FeastView::showFeastShop() {
    Frame f = openFrame("gFeastShop", kShopW, kShopH, "assets/image/title/title61.png");
    if (!f.group || !f.box) return f.group;
    auto s = std::make_shared<Shop>();
    // After this function returns, this field is what keeps the Shop alive. The callbacks below
    // hold it weakly, so a failed lock tells them that the popup is gone.
    f.group->fields["shop"] = s;
    s->group = f.group;
    s->panel = f.panel;
    engine::Group* p = f.panel.get();
    const double top = -kShopH / 2, bottom = kShopH / 2;
    const FeastViewModel::ExchangeInfo& info = model_->d.exchangeInfo;
    auto points = textRun(p, {{"宴会积分：", nullptr}, {numText(info.surTotal), "green"}}, 26, -300, top + 90);
    points[1]->name = "txtPoints";
    // Only the number is kept, so that exchange can rewrite it without laying out the line again.
    s->points = points[1];

    auto goods = ui::newGroup(p);
    goods->name = "gGoods";
    s->goods = goods;
    drawGoods(s);

    auto label = screenParts::text(p, "自动刷新：", 24, -300, bottom - 60);
    label->name = "txtAutoLabel";
    auto countdown = screenParts::text(p, "", 24, -300 + label->width(), bottom - 60);
    countdown->name = "txtAutoRefresh";
    countdown->setFillColor(draw::hexColor("00ff00"));
    gfunc::CountdownOptions o;
    o.txtObj = countdown;
    // The seconds left are the sum of the first two entries minus the current time: with 1000, 600
    // and now() at 1200, the countdown starts at 400.
    o.iCountSeconds = nth(info.refreshInfo, 1) + nth(info.refreshInfo, 2) - now();
    std::weak_ptr<Shop> weak = s;
    // The countdown can run out after the popup was closed, so the group is tested before a dialog
    // opens. Accepting the dialog closes the shop; the goods are not redrawn here.
    o.onComplete = scope.wrap([this, weak] {
        auto sh = weak.lock();
        if (!sh || !common::isExist(sh->group.lock())) return;
        TextOptionOptions t;
        t.texts = {"兑换列表正在进行刷新"};
        t.showType = 2;
        t.okListener = scope.wrap([this, weak] {
            auto again = weak.lock();
            if (!again) return;
            guiparts::closePopup(c_.animations.get(), again->panel, again->group);
        });
        c_.gUI->showTextOption(t);
    });
    gfunc::displayCountdown(c_.engine.timers, o);

    CommonButtonOptions bo;
    bo.text = "刷新";
    bo.btnType = 36;
    bo.parent = p;
    bo.onRelease = scope.wrap([this, weak](engine::TouchEvent&) {
        playButton();
        if (auto sh = weak.lock()) askRefresh(sh);
    });
    draw::placeButton(c_.gUI->createCommonButton(bo), "btnRefresh", 240, bottom - 60);
    return f.group;
}

// Rebuilds the refresh counter, the scroll list and the cards, on opening and again after a paid
// refresh. The points line and the countdown belong to the panel and stay untouched.
void FeastView::drawGoods(const std::shared_ptr<Shop>& s) {
    auto goods = s->goods.lock();
    if (!common::isExist(goods)) return;
    // The old content goes first, otherwise a redraw would stack a second list on the old one and
    // leave two cards with the same name for exchange to find.
    common::cleanGroups(goods.get(), 0);
    const double top = -kShopH / 2;
    const FeastViewModel::ExchangeInfo& info = model_->d.exchangeInfo;
    const double allowed = nth(info.exchangeRefNumInfo, 1), used = nth(info.exchangeRefNumInfo, 2);
    // Shows the refreshes left over the number allowed: 10 allowed and 3 used give a green "7/10",
    // while 10 used give a red "0/10".
    auto counter = textRun(goods.get(), {{"元宝刷新：", nullptr}, {numText(allowed - used) + "/" + numText(allowed),
                                                                  allowed - used > 0 ? "green" : "red"}},
                           24, 100, top + 90);
    counter[1]->name = "txtRefreshLeft";

    auto list = draw::verticalList(goods.get(), -kGoodsW / 2, top + 130, kGoodsW, kGoodsH, 0, 0);
    list->name = "svGoods";
    s->list = list;
    auto cards = ui::newGroup(nullptr);
    cards->name = "gCards";
    list->insert(cards);
    const auto [items, prices] = model_->getExchangeProp();
    PropModel names(&c_.userModel->env);
    size_t i = 0;
    for (const auto& [index, record] : items) {
        const double full = loose::numAt(prices.count(index) ? prices.at(index) : json(), 4);
        const double discount = shopDiscount(index);
        // The discount counts in tenths and 10 is the full price, so 200 points at discount 8 cost
        // 160. exchange uses the same formula; change both together, or the price shown and the
        // price checked will differ.
        const double price = full * discount / 10;
        const bool exchanged = !model_->isChange(index);
        auto card = ui::newGroup(cards.get());
        card->name = "gCard" + std::to_string(index);
        // The place comes from the running count and not from the goods index, so gaps between
        // indexes leave no holes. The fifth card has i = 4 and is centred at x 315, y 420.
        card->x = kCardX / 2 + static_cast<double>(i % 3) * kCardX;
        card->y = kCardY / 2 + static_cast<double>(i / 3) * kCardY;
        ++i;
        screenParts::text(card.get(), names.getPropName(loose::intAt(record, 2)), 24, 0, -115, nullptr, 0.5)->name =
            "txtName";
        auto icon = c_.gUI->icons.createIconWithNum(record);
        if (icon) {
            icon->name = "icon";
            if (icon->txtNum) icon->txtNum->isVisible = false;
            card->insert(icon);
            icon->x = 0;
            icon->y = -30;
        }
        engine::ObjectPtr badge;
        if (discount < 10) {
            badge = draw::picture(card.get(), kindPath("assets/image/other/", discount, "zhe.png"), -30, -60, "imgDiscount");
        }
        auto dot = ui::newGroup(card.get());
        dot->name = "gRedDot";
        dot->x = 45;
        dot->y = -75;
        draw::picture(dot.get(), "assets/image/other/red.png", 0, 0, "imgRed");
        ui::StrokeTextOptions so;
        so.text = "1";
        so.size = 18;
        so.parent = dot.get();
        ui::newStrokeText(so)->name = "txtRed";
        screenParts::text(card.get(), numText(price) + "积分", 24, 0, 45, "deepYellow", 0.5)->name = "txtPrice";
        // An exchanged card looks the same as one greyed by the reply in exchange. Its button
        // stays active, and a tap on it ends in the toast there.
        if (exchanged) {
            if (icon) GColor::setGray(icon.get());
            if (badge) GColor::setGray(badge.get());
            dot->isVisible = false;
        }
        CommonButtonOptions bo;
        bo.text = "兑换";
        bo.btnType = 36;
        bo.parent = card.get();
        std::weak_ptr<Shop> weak = s;
        // A structured binding cannot be captured by name before C++20, so the index is copied
        // into the handler as at.
        bo.onRelease = scope.wrap([this, weak, at = index](engine::TouchEvent&) {
            playButton();
            if (auto sh = weak.lock()) exchange(sh, at);
        });
        auto btn = c_.gUI->createCommonButton(bo);
        draw::placeButton(btn, "btnExchange", 0, 105);
        // A drag that starts on a card's button scrolls the goods.
        if (btn && btn->btn) GFunc::setView(*btn->btn, ui::scrollTargetOf(list));
    }
    // Adding 2 before the integer division rounds up to whole rows: 7 goods need 3 rows, or 840,
    // and an empty shop gives 0.
    list->setScrollHeight(static_cast<double>((items.size() + 2) / 3) * kCardY);
}

void FeastView::exchange(const std::shared_ptr<Shop>& s, int64_t index) {
    if (!model_->isChange(index)) {
        c_.gUI->toast("兑换次数不足");
        return;
    }
    const auto [items, prices] = model_->getExchangeProp();
    const double full = loose::numAt(prices.count(index) ? prices.at(index) : json(), 4);
    const double price = full * shopDiscount(index) / 10;
    // The test uses the discounted price, and holding exactly that many points is enough.
    if (model_->d.exchangeInfo.surTotal < price) {
        c_.gUI->toast("积分不足");
        return;
    }
    int64_t exchangeID = 0;
    for (const FeastViewModel::ShopRow& r : model_->d.exchangeList)
        if (r.index == index) exchangeID = r.exchangeID;
    // A copy is taken now because the reply arrives after the local maps are gone and still needs
    // the record for the award effect.
    const json record = items.count(index) ? items.at(index) : json();
    std::weak_ptr<Shop> weak = s;
    model_->reqExchange(exchangeID, index, scope.wrap([this, weak, index, record](const json&) {
        auto sh = weak.lock();
        if (!sh || !common::isExist(sh->group.lock())) return;
        // The card is looked up by name when the reply arrives, since drawGoods may have replaced
        // the cards in the meantime. It may stay null, and the raw pointer is used only inside
        // this callback.
        engine::DisplayObject* card = nullptr;
        if (auto list = sh->list.lock()) engine::walk(*list, [&](engine::DisplayObject& o, int) {
            if (!card && o.name == "gCard" + std::to_string(index)) card = &o;
        });
        if (auto award = c_.gUI->awards.createAwardEffect(record)) {
            award->name = "gExchangeFloat";
            if (c_.gMusic) c_.gMusic->playEffect("get1");
            // Without a matching card the award starts at ui::_MW, ui::_MH.
            const engine::Point at = card ? screenParts::onScreen(*card) : engine::Point{ui::_MW, ui::_MH};
            award->x = at.x;
            award->y = at.y;
            if (c_.animations) {
                UpToDisapperaOptions o;
                o.y = kFloatRise;
                std::weak_ptr<engine::DisplayObject> w = award;
                o.onComplete = [w] {
                    if (auto a = w.lock()) a->removeSelf();
                };
                c_.animations->upToDisappera(award, o);
            }
        }
        // The total is read from the model after the reply; no price is subtracted here.
        if (auto pts = sh->points.lock()) pts->setText(numText(model_->d.exchangeInfo.surTotal));
        // The card is greyed in place, because a call to drawGoods would build a new list and lose
        // the scroll position.
        if (auto* g = dynamic_cast<engine::Group*>(card)) {
            if (auto* icon = screenParts::child(*g, "icon")) GColor::setGray(icon);
            if (auto* badge = screenParts::child(*g, "imgDiscount")) GColor::setGray(badge);
            if (auto* dot = screenParts::child(*g, "gRedDot")) dot->isVisible = false;
        }
    }));
}

void FeastView::askRefresh(const std::shared_ptr<Shop>& s) {
    const FeastViewModel::ExchangeInfo& info = model_->d.exchangeInfo;
    const double allowed = nth(info.exchangeRefNumInfo, 1), used = nth(info.exchangeRefNumInfo, 2);
    if (used >= allowed) {
        c_.gUI->toast("刷新次数已达上限！");
        return;
    }
    // Each further refresh costs one step more: with a step of 50 and 2 already used, the next
    // costs 150.
    const double price = (used + 1) * nth(info.exchangeRefNumInfo, 3);
    ItemFrameOptions o;
    o.format = json::array({1, 4, 0, c_.userModel->data.gold});
    o.text1 = "是否使用";
    o.text2 = "刷新物品？";
    o.num = price;
    std::weak_ptr<Shop> weak = s;
    o.okListener = scope.wrap([this, weak, price] {
        // The gold is read when the player accepts, as it may have changed while the dialog was
        // open.
        if (price > c_.userModel->data.gold) {
            c_.gUI->smallDialogs.gotoRecharge();
            return;
        }
        // The success toast appears even if the shop was closed meanwhile, but the redraw needs a
        // living popup.
        model_->reqRefExchange(1, scope.wrap([this, weak](const json&) {
            c_.gUI->toast("刷新成功！");
            auto sh = weak.lock();
            if (sh && common::isExist(sh->group.lock())) drawGoods(sh);
        }));
    });
    c_.gUI->boxes.createItemFrame(o);
}

}  // namespace client
