/*
 * Shows two lists of goods sold for gold, single gifts and timed packs, and handles buying from
 * them. Entering hands the scene's data to the model first, then builds the frame, the countdown
 * and the tabs; choosing a tab throws the old list away and builds a new one from the server
 * tables and the model's bought counts. A tap runs local checks, then a request through the model,
 * and the reply updates the limit text and the gold and lets icons fly from the item. Replies and
 * timers can arrive after a list was replaced, so items and icons are held weakly and tested
 * before use.
 */
#include "client/scene/home/shop/shopView.hpp"

#include "client/data/serverData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/flyIcon.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"
#include "engine/transition.hpp"

namespace client {

namespace {

using json = nlohmann::json;

constexpr const char* kSlotFrame = "assets/image/image9/image35.png";
constexpr const char* kSlotBox = "assets/image/box/box7.png";
constexpr const char* kVipLabel = "assets/image/other/labelVip.png";
constexpr const char* kEffect = "box_light";
constexpr int64_t kEffectMs = 600;
constexpr double kIconX = 85, kIconY = 75;
constexpr double kSlotX0 = 120, kSlotDX = 155, kSlotY0 = 150, kSlotDY = 128;

// Gives null for a missing item, an unknown name or a child of another type, so callers need a
// single test.
template <class T>
T* part(ui::LayoutGroup* item, const char* name) {
    return item ? dynamic_cast<T*>(item->f(name)) : nullptr;
}

// A null object or one that is not a text is skipped, which lets callers pass the result of f()
// straight in.
void setText(engine::DisplayObject* obj, const std::string& s) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(s);
}

}  // namespace

// Takes the model registered under the scene's name and makes its own when there is none or it is
// of another type, so model_ is never null afterwards.
ShopView::ShopView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<ShopViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<ShopViewModel>(c);
}

void ShopView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const json& params = e.params ? *e.params : json();
    // Has to come before createMain, because the lists read their bought counts from the model.
    model_->mappingEnter(loose::get(params, "enterData"));
    createMain();
}

double ShopView::now() const { return c_.timelib->getCurTime(); }

// Finds the end time of the pack the model names as open. Without a match it gives 0, which
// titleText sees as long past.
double ShopView::openBagEnd() const {
    const int64_t id = model_->getOpenBagId();
    for (const json& row : loose::list(c_.serverData->table("favourable")))
        if (loose::integer(loose::get(row, "giftID")) == id) return loose::num(row, "endTime", 0);
    return 0;
}

std::string ShopView::titleText(bool opening) const {
    if (loose::list(c_.serverData->table("favourable")).empty()) return "已结束";
    // With an end at 5000 and a clock of 4990, left is 10 and is formatted as the countdown. A
    // tick that finds left below 0 writes the ended text, while exactly 0 still counts down.
    const double left = openBagEnd() - now();
    if (!opening && left < 0) return "已结束";
    return "距离结束时间：" + Timelib::format(left);
}

void ShopView::createMain() {
    layout_ = c_.ui->load(view.get(), kLayout);
    if (!layout_) return;
    ui::bindParts(*layout_,
                  {{"btnClose", &p_.btnClose},
                   {"gTitle", &p_.gTitle},
                   {"gTitle.txtTitle", &p_.txtTitle},
                   {"gContentObjs.txtGold", &p_.txtGold},
                   {"gContentObjs.btnGold", &p_.btnGold},
                   {"gContentObjs.gSingle", &p_.gSingle},
                   {"gContentObjs.gPackage", &p_.gPackage},
                   {"gContentObjs.gContent", &p_.gContent}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    if (p_.btnClose) {
        p_.btnClose->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            c_.gFunc->gotoScene(c_.userModel->sceneData.inHome.value_or(false) ? "home.homeView" : "map.mapView");
        };
    }
    if (p_.txtTitle) {
        p_.txtTitle->setText(titleText(true));
        engine::Text* title = p_.txtTitle;
        // Rewrites the title once a second. The callback holds a plain pointer to a text inside
        // layout_, so the timer must not outlive that layout.
        c_.engine.timers.performWithDelay(
            layout_, 1000, [this, title](engine::TimerEvent&) { title->setText(titleText(false)); }, 0);
    }
    if (p_.btnGold) p_.btnGold->_onRelease = [this](engine::TouchEvent&) { c_.gFunc->gotoScene("home.rechargeView"); };
    refreshGold();
    // The order of the two groups fixes the numbers: the first is tab 1, which selectTab takes as
    // the single goods, and the other gives the packs.
    tabs_ = c_.gUI->widgets.pakTabs({p_.gSingle, p_.gPackage}, [this](int tab) { selectTab(tab); });
}

void ShopView::refreshGold() {
    if (p_.txtGold) p_.txtGold->setText(numText(c_.userModel->data.gold));
}

// The weak pointer does not keep a replaced list alive. The plain pointer returned may be null and
// should not be stored.
engine::ScrollView* ShopView::list() const { return list_.lock().get(); }
engine::Group* ShopView::effectGroup() const { return effects_.lock().get(); }

// Both ends are included: a row from 100 to 200 is on sale at 100 and at 200, not at 201. A
// missing time counts as 0, so a row without an end is not offered at any later time.
bool ShopView::onSale(const json& row, double t) const {
    return loose::num(row, "startTime", 0) <= t && t <= loose::num(row, "endTime", 0);
}

void ShopView::selectTab(int tab) {
    playButton();
    tab_ = tab;
    if (!p_.gContent) return;
    // Children are numbered from 1 and move down when one is removed, so the loop takes the first
    // one until the group is empty.
    engine::Group* content = p_.gContent;
    while (content->numChildren() > 0) content->child(1)->removeSelf();
    auto scroll = draw::verticalList(content, 5, 5, kListW, kListH, 0, 40);
    scroll->name = "list";
    list_ = scroll;
    if (tab == 1)
        createSingleList(*scroll);
    else
        createPackageList(*scroll);
}

ui::GroupPtr ShopView::createSingleList(engine::ScrollView& view) {
    if (p_.gTitle) p_.gTitle->isVisible = false;
    auto group = ui::newGroup(nullptr);
    group->name = "gSingleList";
    view.insert(group);
    auto target = ui::scrollTargetOf(std::static_pointer_cast<engine::ScrollView>(view.shared_from_this()));
    // One reading of the clock for the whole list, so that all rows are judged at the same moment.
    const double t = now();
    int k = 0;
    for (const json& row : loose::list(c_.serverData->table("gift"))) {
        if (!onSale(row, t)) continue;
        auto item = c_.ui->load(group.get(), kSingleLayout);
        if (!item) break;
        item->name = "item" + std::to_string(loose::integer(loose::get(row, "giftID")));
        // k counts only the rows that are shown, so skipped ones leave no gap: the third shown row
        // lies at 2 * 151 = 302. The scroll height below uses the same count.
        item->y = (k++) * kSingleGap;
        const json format = ShopViewModel::propFormatOf(row);
        auto icon = c_.gUI->icons.createIconWithNum(format);
        item->insert(icon);
        icon->x = kIconX;
        icon->y = kIconY;
        GFunc::setView(*icon, target);
        guiparts::loopEffect(c_.gUI->effects.get(), icon.get(), kEffect, kEffectMs);
        const int64_t vip = loose::integer(loose::get(row, "vip"));
        if (vip > 0) {
            auto label = engine::newGroup(icon.get());
            label->name = "gVipLabel";
            // The icon's origin is its middle, so this is the top left corner moved 18 inwards: an
            // icon 100 wide puts the label at x = -32.
            label->x = -icon->width() / 2 + 18;
            label->y = -icon->height() / 2 + 18;
            label->rotation = -45;
            engine::newImage(label.get(), kVipLabel);
            engine::TextOptions to;
            to.parent = label.get();
            to.text = "VIP" + std::to_string(vip);
            to.fontSize = 16;
            engine::newText(to);
        }
        // A negative id is raised to 0 before the cast, which would otherwise turn it into a huge
        // row number.
        const json& prop = c_.serverData->row("props", static_cast<size_t>(std::max<int64_t>(loose::intAt(format, 2), 0)));
        setText(item->f("txtName"), loose::str(prop, "name"));
        setText(item->f("txtEffect"), loose::str(prop, "effect"));
        setText(item->f("txtPrice"), numText(loose::num(row, "cost", 0)));
        const int64_t giftID = loose::integer(loose::get(row, "giftID"));
        const double buyTimes = loose::num(row, "buyTimes", 0);
        auto* limit = item->f("txtLimit");
        // A buyTimes of -1 means no limit. The limit text is hidden and the button with its
        // caption moves to the height of the effect text.
        if (buyTimes == -1) {
            if (limit) limit->isVisible = false;
            auto* effect = item->f("txtEffect");
            const double y = effect ? effect->y : 0;
            for (const char* n : {"btn", "btnName"})
                if (auto* o = item->f(n)) o->y = y;
        } else {
            // Uses find so that drawing does not add entries to the model. A gift never bought
            // counts as 0; with a limit of 5 and 2 bought, 3 is shown.
            const auto it = model_->d.single.find(giftID);
            setText(limit, "限购数：" + numText(buyTimes - (it == model_->d.single.end() ? 0 : it->second)));
        }
        if (auto* btn = part<ui::Button>(item.get(), "btn")) {
            GFunc::setView(*btn, target);
            // The button belongs to the item, so a strong pointer in its handler would make the
            // item keep itself alive. The row is captured as a copy and does not depend on the
            // table staying unchanged.
            std::weak_ptr<ui::LayoutGroup> weakItem = item;
            std::weak_ptr<engine::DisplayObject> weakIcon = icon;
            btn->_onRelease = [this, row, weakItem, weakIcon](engine::TouchEvent&) {
                auto it = weakItem.lock();
                auto ic = weakIcon.lock();
                buySingle(row, it.get(), ic.get());
            };
        }
    }
    view.setScrollHeight(k * kSingleGap);
    return group;
}

// Checks VIP level, gold and remaining count in that order, and the first failure decides the
// message. Gold equal to the cost is enough.
void ShopView::buySingle(const json& row, ui::LayoutGroup* item, engine::DisplayObject* icon) {
    playButton();
    const UserModel::Data& d = c_.userModel->data;
    const int64_t giftID = loose::integer(loose::get(row, "giftID"));
    const double buyTimes = loose::num(row, "buyTimes", 0);
    const double bought = model_->d.single.count(giftID) ? model_->d.single.at(giftID) : 0;
    if (loose::num(row, "vip", 0) > static_cast<double>(d.vipLV)) {
        c_.gUI->toast("当前VIP等级不足！");
        return;
    }
    if (loose::num(row, "cost", 0) > d.gold) {
        c_.gUI->smallDialogs.gotoRecharge();
        return;
    }
    // With a limit of 3 and 3 bought nothing is left and the purchase stops. The limit of -1 is
    // exempt, as the subtraction would always refuse it.
    if (buyTimes != -1 && buyTimes - bought <= 0) {
        c_.gUI->toast("购买次数已达上限！");
        return;
    }
    // The tab may be rebuilt before the reply comes. Then the item and icon are gone, and only the
    // sound and the gold refresh remain.
    std::weak_ptr<engine::DisplayObject> weakItem = item ? item->shared_from_this() : nullptr;
    std::weak_ptr<engine::DisplayObject> weakIcon = icon ? icon->shared_from_this() : nullptr;
    model_->reqBuySingle(row, giftID, scope.wrap([this, row, giftID, buyTimes, weakItem, weakIcon](const json&) {
        if (c_.gMusic) c_.gMusic->playEffect("get1");
        if (auto it = std::dynamic_pointer_cast<ui::LayoutGroup>(weakItem.lock()); it && buyTimes != -1)
            setText(it->f("txtLimit"), "限购数：" + numText(buyTimes - model_->d.single[giftID]));
        refreshGold();
        if (auto ic = weakIcon.lock()) {
            // The icon's centre is turned into content coordinates, because the flight is drawn in
            // the scene's view and not in the scrolled list.
            const engine::Point at = ic->localToContent(0, 0);
            flyAwardIcon(ShopViewModel::propFormatOf(row), at.x, at.y);
        }
    }));
}

// Works like the single list, but each pack has a grid of slots, and an empty list gets a notice
// instead.
ui::GroupPtr ShopView::createPackageList(engine::ScrollView& view) {
    if (p_.gTitle) p_.gTitle->isVisible = true;
    auto group = ui::newGroup(nullptr);
    group->name = "gPackageList";
    view.insert(group);
    auto target = ui::scrollTargetOf(std::static_pointer_cast<engine::ScrollView>(view.shared_from_this()));
    const double t = now();
    int k = 0;
    for (const json& row : loose::list(c_.serverData->table("favourable"))) {
        if (!onSale(row, t)) continue;
        auto item = c_.ui->load(group.get(), kPackageLayout);
        if (!item) break;
        const int64_t giftID = loose::integer(loose::get(row, "giftID"));
        item->name = "pack" + std::to_string(giftID);
        item->y = (k++) * kPackageGap;
        const double buyTimes = loose::num(row, "buyTimes", 0);
        setText(item->f("txtTime"), "限购数：" + numText(buyTimes - model_->getBagLimitNum(giftID)));
        setText(item->f("txtName"), loose::str(row, "name"));
        auto* gold = item->f("imgGold");
        NumImgOptions no;
        no.num = numText(loose::num(row, "cost", 0));
        no.imgType = 5;
        no.parent = item.get();
        // The price starts 6 to the right of the gold picture's edge: a picture at x = 100 and 40
        // wide puts it at 126.
        no.x = gold ? gold->x + gold->width() / 2 + 6 : 0;
        no.y = gold ? gold->y : 0;
        auto price = c_.gUI->createNumImg(no);
        price->name = "gPrice";
        if (buyTimes < 0) {
            auto* time = item->f("txtTime");
            auto* timeBg = item->f("imgTimeBg");
            if (time) time->isVisible = false;
            if (timeBg) timeBg->isVisible = false;
            // Without a limit the time line is hidden and the price line takes its place. With the
            // time background at 60 and the gold at 100, dy is -40 and the four objects move
            // together, keeping their spacing.
            const double dy = (timeBg ? timeBg->y : time ? time->y : 0) - (gold ? gold->y : 0);
            for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
                     item->f("imgSpecialTip"), item->f("imgSpecialBg"), gold, price.get()})
                if (o) o->y = o->y + dy;
        }
        const json& formats = loose::list(loose::get(row, "giftFormat"));
        for (int i = 1; i <= kSlots; ++i) {
            auto slot = ui::newGroup(nullptr);
            slot->name = "slot" + std::to_string(i);
            // The tag makes the slot reachable through f(), and buyPackage later finds the icons
            // by these names, so the two must stay the same in both places.
            item->insertWithTag(slot->name, slot);
            slot->x = kSlotX0 + ((i - 1) % 4) * kSlotDX;
            slot->y = kSlotY0 + ((i - 1) / 4) * kSlotDY;
            engine::newImage(slot.get(), kSlotFrame);
            engine::newImage(slot.get(), kSlotBox);
            const json& format = loose::at(formats, static_cast<size_t>(i));
            // A pack with fewer goods than slots keeps the frame and box of the remaining slots
            // and leaves them empty.
            if (!format.is_array()) continue;
            auto icon = c_.gUI->icons.createIconWithNum(format);
            icon->name = "icon";
            slot->insertWithTag("icon", icon);
            GFunc::setView(*icon, target);
            guiparts::loopEffect(c_.gUI->effects.get(), icon.get(), kEffect, kEffectMs);
        }
        const int64_t vip = loose::integer(loose::get(row, "vip"));
        if (vip != 0) {
            auto badge = engine::newGroup(item.get());
            badge->name = "gVipBadge";
            badge->x = 645;
            badge->y = 45;
            for (const char* path :
                 {"assets/image/other/vip_titel.png", "assets/image/other/vip_limit.png", "assets/image/other/vip.png"})
                engine::newImage(badge.get(), path);
            auto digit = engine::newImage(badge.get(), "assets/image/num/36/" + std::to_string(vip) + ".png");
            digit->rotation = 40;
        }
        if (auto* btn = part<ui::Button>(item.get(), "btn")) {
            GFunc::setView(*btn, target);
            std::weak_ptr<ui::LayoutGroup> weakItem = item;
            btn->_onRelease = [this, row, weakItem](engine::TouchEvent&) {
                auto it = weakItem.lock();
                buyPackage(row, it.get());
            };
        }
    }
    if (k == 0) {
        engine::TextOptions to;
        to.parent = group.get();
        to.text = kNoPackText;
        to.fontSize = 26;
        auto none = engine::newText(to);
        none->name = "txtNoPack";
        none->x = kListW / 2;
        none->y = 200;
    }
    view.setScrollHeight(k * kPackageGap);
    return group;
}

// The order of the checks decides the message: gold, end time, the count over all packs, the count
// of this pack, then the VIP level.
void ShopView::buyPackage(const json& row, ui::LayoutGroup* item) {
    playButton();
    const UserModel::Data& d = c_.userModel->data;
    const int64_t giftID = loose::integer(loose::get(row, "giftID"));
    const double buyTimes = loose::num(row, "buyTimes", 0);
    if (loose::num(row, "cost", 0) > d.gold) {
        c_.gUI->smallDialogs.gotoRecharge();
        return;
    }
    // Tested again here because the list is filtered only when the tab is built, and a pack can
    // run out while it is on screen.
    if (loose::num(row, "endTime", 0) - now() <= 0) {
        c_.gUI->toast("特惠礼包已过期！");
        return;
    }
    // This limit is shared by all packs and applies even to a pack whose own buyTimes is -1; the
    // next check is for the single pack.
    if (model_->d.packageMaxBuyTimes <= model_->d.packageBuyTimes) {
        c_.gUI->toast("购买次数已达上限！");
        return;
    }
    if (buyTimes != -1 && buyTimes <= model_->getBagLimitNum(giftID)) {
        c_.gUI->toast("该礼包购买次数已达上限！");
        return;
    }
    if (loose::num(row, "vip", 0) > static_cast<double>(d.vipLV)) {
        c_.gUI->toast("未达到购买要求！");
        return;
    }
    std::weak_ptr<engine::DisplayObject> weakItem = item ? item->shared_from_this() : nullptr;
    model_->reqBuyPackage(row, giftID, scope.wrap([this, row, giftID, buyTimes, weakItem](const json&) {
        auto it = std::dynamic_pointer_cast<ui::LayoutGroup>(weakItem.lock());
        const json& formats = loose::list(loose::get(row, "giftFormat"));
        // Sends off one icon for each filled slot. If the item is gone when the reply comes, the
        // loop does not run at all.
        for (int i = 1; i <= kSlots && it; ++i) {
            const json& format = loose::at(formats, static_cast<size_t>(i));
            if (!format.is_array()) continue;
            auto* slot = dynamic_cast<ui::Group*>(it->f("slot" + std::to_string(i)));
            auto* found = slot ? slot->f("icon") : nullptr;
            std::weak_ptr<engine::DisplayObject> icon = found ? found->shared_from_this() : nullptr;
            // Each icon gets its own delay of 1 to 500 ms, so they leave one after another and not
            // as one block.
            const int64_t delay = static_cast<int64_t>(c_.langRandom->random(1, 500));
            c_.engine.timers.performWithDelay(view, delay, [this, icon, format](engine::TimerEvent&) {
                if (c_.gMusic) c_.gMusic->playEffect("get1");
                // The tab can change during the delay, so the icon is tested again and its
                // position read only now, which also follows any scrolling since the purchase. The
                // sound plays in either case.
                auto ic = icon.lock();
                if (!ic || ic->isDead()) return;
                const engine::Point at = ic->localToContent(0, 0);
                flyAwardIcon(format, at.x, at.y);
            });
        }
        if (it) setText(it->f("txtTime"), "限购数：" + numText(buyTimes - model_->getBagLimitNum(giftID)));
        refreshGold();
    }));
}

void ShopView::flyAwardIcon(const json& format, double x, double y) {
    // Only the layer of the latest flight is remembered, and weakly, so effectGroup gives null
    // once that layer has been destroyed.
    effects_ = flyIcon(c_, *view, format, x, y).layer;
}

void ShopView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
