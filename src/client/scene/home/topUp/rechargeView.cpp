/*
 * Builds the top-up screen from a layout and two tabs: product cells that start a payment, and a
 * scrolled list of VIP cards. Payments and the recheck of old orders go to the model, and both
 * come back through playUpdate. That method animates gold and bar from the values last shown to
 * the current user data behind a touch blocker, then redraws the header and runs the follow-up.
 * The layout has to load first: without it the header redraw and the update return at once.
 */
#include "client/scene/home/topUp/rechargeView.hpp"

#include <algorithm>

#include "client/data/serverData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;

constexpr const char* kFrame = "assets/image/box/box127.png";
constexpr const char* kBadgeBg = "assets/image/bg/bg40.png";
constexpr const char* kBadgeTip = "assets/image/tip/tip14.png";
constexpr const char* kLightCard = "assets/image/box/box8.png";
constexpr const char* kDarkCard = "assets/image/image9/image32.png";
constexpr const char* kOrnament = "assets/image/other/rule6.png";
// Cells are placed by their centre. Rows 290 apart leave 20 between cells 270 high, and columns at
// 187 and 562 leave 35 between cells 340 wide.
constexpr double kCellW = 340, kCellH = 270, kCellGapY = 290;
constexpr double kCellX[2] = {187, 562};
constexpr double kCellTop = 150;
const engine::Color kLightText{255 / 255.0, 208 / 255.0, 185 / 255.0, 1};
const engine::Color kDarkText{116 / 255.0, 103 / 255.0, 101 / 255.0, 1};
const engine::Color kYellow{1, 0.86, 0.2, 1};
const engine::Color kLightWhite{1, 0.97, 0.9, 1};

std::string vipBadge(int64_t lv) { return "assets/image/vip/vip" + std::to_string(lv) + ".png"; }

void setText(engine::Text* t, const std::string& s) {
    if (t) t->setText(s);
}

}  // namespace

RechargeView::RechargeView(Context& c) : c_(c) {
    // A model registered under the scene's name is reused if it has the right type; otherwise the
    // view makes its own, so model_ is never null.
    model_ = std::dynamic_pointer_cast<RechargeViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<RechargeViewModel>(c);
}

std::string RechargeView::priceText(double fen) { return "¥" + numText(fen / 100) + ".00"; }

void RechargeView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    if (c_.sdk) c_.sdk->goStore();
    const json& params = e.params ? *e.params : json();
    // Has to run before createMain, which ends by rechecking the unverified orders this call fills
    // in.
    model_->mappingEnter(loose::get(params, "enterData"));
    createMain();
}

void RechargeView::createMain() {
    layout_ = c_.ui->load(view.get(), kLayout);
    if (!layout_) return;
    ui::bindParts(*layout_,
                  {{"btnClose", &p_.btnClose},
                   {"gObj.gTopContent", &p_.gTopContent},
                   {"gObj.imgProgress", &p_.imgProgress},
                   {"gObj.txtProgress", &p_.txtProgress},
                   {"gObj.txtGold", &p_.txtGold},
                   {"gObj.gRecharge", &p_.gRecharge},
                   {"gObj.gVip", &p_.gVip},
                   {"gContent", &p_.gContent}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    if (p_.btnClose) {
        p_.btnClose->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            c_.gUI->bars.homeORmap();
        };
    }
    // Published as a field of the view, so that code holding just the view can ask for a redraw of
    // the header.
    view->fields[kRefreshField] = std::function<void()>(scope.wrap([this] { refreshTopMsg(); }));
    if (p_.imgProgress) bar_ = c_.gUI->pakProgress(p_.imgProgress->shared_from_this());

    const UserModel::Data& d = c_.userModel->data;
    // The update animates away from these two and not from the user data, which already holds the
    // new values when a payment calls back.
    shownGold_ = d.gold;
    shownVip_ = d.vipLV;
    setText(p_.txtGold, numText(d.gold));
    refreshTopMsg();

    tabs_ = c_.gUI->widgets.pakTabs({p_.gRecharge, p_.gVip}, [this](int tab) { selectTab(tab); });

    // Kept by value: d refers to the live user data, which may show the new level by the time the
    // orders are verified. VIPUp needs both the old level and the new one.
    const int64_t noted = d.vipLV;
    model_->recheckOrderList(scope.wrap([this, noted](bool changed, const json&, const json&) {
        playUpdate([this, noted, changed] {
            if (changed) c_.gUI->vip.VIPUp(noted, c_.userModel->data.vipLV);
        });
    }));
}

// No next level gives 0, and a threshold of 0 or less gives 100 in place of a division by zero.
// Otherwise 30 paid towards 120 gives 25, and a payment beyond the threshold stays at 100.
double RechargeView::share() const {
    const UserModel::Data& d = c_.userModel->data;
    const json& next = c_.userModel->getVipConfig(d.vipLV + 1);
    if (next.is_null()) return 0;
    const double min = loose::num(next, "minRMB", 0);
    if (min <= 0) return 100;
    return std::clamp(d.RMB / min * 100, 0.0, 100.0);
}

// The pointers lead into the server table itself, so they are good only while that table stays
// unchanged. Entries that are not objects are skipped.
std::vector<std::pair<int64_t, const nlohmann::json*>> RechargeView::vipRows() const {
    std::vector<std::pair<int64_t, const json*>> rows;
    const cfg::Table& table = c_.serverData->table("vip");
    auto add = [&rows](const json& row) {
        if (row.is_object()) rows.emplace_back(loose::integer(loose::get(row, "vipLV")), &row);
    };
    if (table.is_array())
        for (const json& row : table) add(row);
    else if (table.is_object())
        for (const json& row : table) add(row);
    // Table order can't be relied on: as text keys, "10" comes before "2". The sort goes by the
    // numeric vipLV and keeps rows of equal level in table order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

// The last row of the sorted list holds the highest level; an empty table counts as level 0.
int64_t RechargeView::lastLevel() const {
    const auto rows = vipRows();
    return rows.empty() ? 0 : rows.back().first;
}

double RechargeView::barValue() const { return bar_ ? bar_->value() : 0; }

std::string RechargeView::nextLevelLine() const {
    const UserModel::Data& d = c_.userModel->data;
    const json& next = c_.userModel->getVipConfig(d.vipLV + 1);
    if (next.is_null()) return "";
    // What is still to pay: a threshold of 100 with 30 paid gives 70.
    const double n = loose::num(next, "minRMB", 0) - d.RMB;
    return "再充值 " + numText(n) + " 元，即可解锁 VIP" + numText(loose::num(next, "vipLV", d.vipLV + 1)) + " 特权";
}

void RechargeView::refreshTopMsg() {
    if (!layout_ || !p_.gTopContent) return;
    // Children count from 1, and the first is removed until none is left, so repeated redraws
    // don't pile up badges and lines.
    engine::Group* top = p_.gTopContent;
    while (top->numChildren() > 0) top->child(1)->removeSelf();
    const UserModel::Data& d = c_.userModel->data;
    auto badge = engine::newImage(top, vipBadge(d.vipLV));
    badge->name = "imgVip";
    badge->x = 90;
    badge->y = 110;
    const json& next = c_.userModel->getVipConfig(d.vipLV + 1);
    // At the last level the bar is emptied, the text ends in "/Max", and the line to the next
    // level is left out.
    if (next.is_null()) {
        if (bar_) bar_->setValue(0);
        setText(p_.txtProgress, numText(d.RMB) + "/Max");
        return;
    }
    if (bar_) bar_->setValue(share());
    const double min = loose::num(next, "minRMB", 0);
    setText(p_.txtProgress, numText(d.RMB) + "/" + numText(min));
    // The line in three parts: the level in yellow between two light ones.
    auto line = engine::newGroup(top);
    line->name = "gLine";
    double x = 40;
    const std::string parts[3] = {"再充值 " + numText(min - d.RMB) + " 元，即可解锁 ",
                                  "VIP" + numText(loose::num(next, "vipLV", d.vipLV + 1)), " 特权"};
    for (int i = 0; i < 3; ++i) {
        auto t = draw::text(line.get(), parts[i], x, 230, 26, i == 1 ? kYellow : kLightWhite, 0);
        // Each part starts where the one before it ended, so the line stays joined however many
        // digits the amount and the level have.
        x += t->width();
    }
}

void RechargeView::selectTab(int tab) {
    playButton();
    tab_ = tab;
    if (!p_.gContent) return;
    engine::Group* content = p_.gContent;
    while (content->numChildren() > 0) content->child(1)->removeSelf();
    // The old content is gone by now, so a tab is always drawn afresh from the current user data.
    if (tab == 1)
        createProducts(*content);
    else
        createPrivileges(*content);
}

void RechargeView::createProducts(engine::Group& content) {
    const auto& products = c_.sdk ? c_.sdk->getProductList() : std::vector<json>{};
    for (int i = 1; i <= kProducts; ++i) {
        // The channel may offer fewer products than there are places; the remaining places stay
        // empty.
        if (static_cast<size_t>(i) > products.size()) break;
        const json& product = products[static_cast<size_t>(i) - 1];
        auto cell = ui::newGroup(&content);
        cell->name = "cell" + std::to_string(i);
        // Two cells to a row: product 4 has (4 - 1) % 2 = 1 and (4 - 1) / 2 = 1, which puts it at
        // x 562 and y 150 + 290 = 440.
        cell->x = kCellX[(i - 1) % 2];
        cell->y = kCellTop + ((i - 1) / 2) * kCellGapY;
        ui::Sprite9ImageOptions fo;
        fo.path = kFrame;
        fo.width = kCellW;
        fo.height = kCellH;
        fo.parent = cell.get();
        fo.infoCache = &c_.ui->sprite9Info;
        ui::newSprite9Image(fo)->name = "imgFrame";
        // The pictures are numbered on from 32: product 1 takes bg32.png and product 6 takes
        // bg37.png.
        auto picture = engine::newImage(cell.get(), "assets/image/bg/bg" + std::to_string(31 + i) + ".png");
        picture->name = "imgProduct";
        picture->y = -20;
        auto badge = ui::newGroup(cell.get());
        badge->name = "gDouble";
        badge->x = -kCellW / 2 + 45;
        badge->y = -kCellH / 2 + 45;
        engine::newImage(badge.get(), kBadgeBg);
        engine::newImage(badge.get(), kBadgeTip);
        badge->isVisible = !model_->isDouble(loose::get(product, "id"));
        // Held weakly, because a change of tab removes the cell while a payment may still be
        // running; buy() then may find no badge to hide.
        badges_[i - 1] = badge;
        ui::StrokeTextOptions so;
        so.parent = cell.get();
        so.text = numText(loose::num(product, "gold", 0)) + "元宝";
        so.size = 24;
        so.color = kLightWhite;
        so.strokeColor = {0.45, 0.25, 0.1, 1};
        so.y = 70;
        ui::newStrokeText(so)->name = "txtGold";
        NumImgOptions no;
        no.num = priceText(loose::num(product, "price", 0));
        no.imgType = 4;
        no.parent = cell.get();
        no.y = 110;
        auto price = c_.gUI->createNumImg(no);
        price->name = "gPrice";
        price->x = -price->width() / 2;
        c_.gFunc->setTap(cell, [this, i] { buy(i); });
    }
}

void RechargeView::buy(int index) {
    playButton();
    const int64_t noted = c_.userModel->data.vipLV;
    const auto& products = c_.sdk ? c_.sdk->getProductList() : std::vector<json>{};
    // Copied out before the payment starts, so the callback doesn't depend on the product list
    // still being the same.
    const json id = static_cast<size_t>(index) <= products.size() ? loose::get(products[index - 1], "id") : json();
    model_->pay(index, scope.wrap([this, index, noted, id](bool changed) {
        // The model has added the id to firstRecharge before it calls back, so this test succeeds
        // and the badge disappears without a rebuild of the tab.
        if (model_->isDouble(id))
            if (auto badge = badges_[index - 1].lock()) badge->isVisible = false;
        // The level-up display waits until the bar has arrived and the header shows the new level.
        playUpdate([this, noted, changed] {
            if (changed) c_.gUI->vip.VIPUp(noted, c_.userModel->data.vipLV);
        });
    }));
}

void RechargeView::playUpdate(std::function<void()> then) {
    if (!layout_) return;
    // Covers the whole screen and, by returning true from its listener, takes the touches, so no
    // second purchase or change of tab starts during the update. It also carries the bar's
    // animation, and isUpdating() reads its lifetime through blocker_.
    auto blocker = engine::newRect(view.get(), engine::Engine::kDesignWidth / 2, engine::Engine::kDesignHeight / 2,
                                   engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    blocker->name = "maskUpdate";
    blocker->alpha = 0.01;
    blocker->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    blocker_ = blocker;
    const UserModel::Data& d = c_.userModel->data;
    if (p_.txtGold) {
        ChangeValueOptions o;
        o.fromValue = shownGold_;
        o.toValue = d.gold;
        o.time = kGoldCountMs;
        engine::Text* gold = p_.txtGold;
        // The cast to an integer drops the fraction of the values in between, so 1234.7 appears as
        // 1234.
        o.onChange = [gold](const ValueEvent& v) { gold->setText(numText(static_cast<double>(static_cast<int64_t>(v.value)))); };
        c_.animations->changeValue(p_.txtGold->shared_from_this(), o);
    }
    // Of these three choices the later ones win. A payment within a level slides to the new share;
    // a changed level fills the bar to 100 first, and refreshTopMsg then sets the share of the new
    // level. If the level shown before was already the last, the bar goes to 0.
    double target = c_.userModel->getVipConfig(d.vipLV + 1).is_null() ? 1 : share();
    if (d.vipLV != shownVip_) target = 100;
    if (shownVip_ == lastLevel()) target = 0;
    // Stored only now, after the gold animation and the level comparison have used the old values.
    // The next update starts from here.
    shownGold_ = d.gold;
    shownVip_ = d.vipLV;
    ChangeValueOptions o;
    o.fromValue = barValue();
    o.toValue = target;
    o.time = kBarSlideMs;
    ProgressProxyPtr bar = bar_;
    o.onChange = [bar](const ValueEvent& v) {
        if (bar) bar->setValue(v.value);
    };
    // The bar's arrival ends the update, not the gold's: the bar takes 300 ms and the gold 500, so
    // the digits may still be counting when touches work again.
    o.onComplete = scope.wrap([this, then = std::move(then)](const ValueEvent&) {
        if (auto b = blocker_.lock()) b->removeSelf();
        refreshTopMsg();
        if (then) then();
    });
    c_.animations->changeValue(blocker, o);
}

void RechargeView::createPrivileges(engine::Group& content) {
    auto scroll = draw::verticalList(&content, (engine::Engine::kDesignWidth - kVipViewW) / 2, 0, kVipViewW, kVipViewH, 0, 40);
    scroll->name = "vipView";
    const int64_t mine = c_.userModel->data.vipLV;
    double top = 0, myTop = 0;
    for (const auto& [lv, row] : vipRows()) {
        // Remembers where the user's own card begins, for the scroll position set below.
        if (lv == mine) myTop = top;
        auto card = createCard(*row, lv, top, lv <= mine);
        scroll->insert(card);
        top += card->height() + kCardGap;
    }
    scroll->setScrollHeight(top);
    engine::ScrollToPositionOptions to;
    // Scrolling down means a negative y: a card that begins at 1000 asks for -1000. The limit
    // minY() keeps the last levels from being pulled past the end of the list, and a time of 0
    // jumps there without animation.
    to.y = std::max(scroll->minY(), -myTop);
    to.time = 0;
    scroll->scrollToPosition(to);
}

engine::GroupPtr RechargeView::createCard(const json& row, int64_t lv, double top, bool light) {
    const cfg::Table& miracles = c_.serverData->table("miracle");
    const size_t miracleCount = loose::size(miracles);
    // The height follows the number of miracles, as each adds a text line. Three of them give 330
    // + 3 * 40 = 450, and the nine lines then end at y 110 + 8 * 38 = 414, inside the card.
    const double h = kCardBaseH + kCardLineH * static_cast<double>(miracleCount);
    // Made without a parent; the caller inserts it into the scroll view and uses its height to
    // place the next card.
    auto card = engine::newGroup(nullptr);
    card->name = "card" + std::to_string(lv);
    card->fields["light"] = light;
    ui::Sprite9ImageOptions bo;
    bo.path = light ? kLightCard : kDarkCard;
    bo.width = kVipViewW - 4;
    bo.height = h;
    bo.anchorX = 0;
    bo.anchorY = 0;
    bo.parent = card.get();
    bo.infoCache = &c_.ui->sprite9Info;
    ui::newSprite9Image(bo)->name = "imgCard";
    auto badge = engine::newImage(card.get(), vipBadge(lv));
    badge->name = "imgVip";
    badge->x = kVipViewW / 2;
    badge->y = 45;
    auto left = engine::newImage(card.get(), kOrnament);
    left->x = kVipViewW / 2 - 160;
    left->y = 45;
    auto right = engine::newImage(card.get(), kOrnament);
    right->x = kVipViewW / 2 + 160;
    right->y = 45;
    // The same ornament, mirrored for the right side.
    right->xScale = -1;
    for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{badge.get(), left.get(), right.get()})
        o->grayscale = !light;
    // Reads a column of this VIP row as text; a missing one appears as 0.
    auto n = [&row](const char* key) { return numText(loose::num(row, key, 0)); };
    std::vector<std::string> lines = {"累计充值" + n("minRMB") + "元即可享受该级特权",
                                      "红颜生娃概率\u3000+" + n("childProperty") + "%",
                                      "寻访体力上限：" + n("physical") + "次",
                                      "随机传唤精力上限：" + n("energy") + "次",
                                      "寻访逆天转运免费次数：" + n("freeLuck") + "次",
                                      "子嗣培养活力上限：" + n("vitality") + "次"};
    // The name differs from line to line, but the count comes from the VIP row's one `miracle`
    // column and so is the same in each.
    for (const json& m : loose::list(miracles))
        lines.push_back("神迹【" + loose::str(m, "name") + "】每日次数：" + n("miracle") + "次");
    double y = 110;
    for (const std::string& l : lines) {
        draw::text(card.get(), l, 40, y, 26, light ? kLightText : kDarkText, 0)->name = "txtLine";
        y += kLineGap;
    }
    card->y = top;
    card->fields["height"] = h;
    return card;
}

void RechargeView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
