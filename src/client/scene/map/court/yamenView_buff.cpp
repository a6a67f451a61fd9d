// The buff shop (one bonus tier per fight, for gold or stars) and the servant picker of
// the challenges and revenges.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/scene/map/court/yamenView_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/checkBox.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

constexpr double kBoxW = 720, kBoxH = 850;
// Three rows with two gaps take 3 * 150 + 2 * 20 = 490, which fits the list height of 560 without
// scrolling.
constexpr double kListW = 680, kListH = 560, kRowW = 660, kRowH = 150, kRowGap = 20;
constexpr double kBarW = 544, kBarH = 23;
// kGrowMs times each half of the text's swell, so growing and shrinking back take 1000 ms
// together, as long as the blood bar's slide.
constexpr int64_t kGrowMs = 500, kBarMs = 1000;

// Any tier other than 1 or 2 gets the top name.
const char* tierName(int64_t t) {
    switch (t) {
        case 1:
            return "初级";
        case 2:
            return "中级";
        default:
            return "高级";
    }
}

// An unknown kind gives an empty string, never null, because callers append the result to
// std::string.
const char* kindName(int64_t k) {
    switch (k) {
        case 1:
            return "攻击加成";
        case 2:
            return "技能加成";
        case 3:
            return "血量加成";
        default:
            return "";
    }
}

// Percentage of blood left, 0 when the maximum is not positive. It is not capped: 150 of 600 gives
// 25, and 660 of 600 gives 110, so callers that feed a bar clamp it themselves.
double bloodShare(double cur, double max) { return max > 0 ? cur / max * 100 : 0; }

std::string shareText(double share) { return numText(numlib::numPointTwo(share)) + "%"; }

}  // namespace

// Handles to the widgets of one opening of the shop, kept so that a purchase can update them in
// place. They are weak because the display tree owns the widgets; each use has to lock and test.
// Callbacks also hold the struct itself weakly and compare it with buff_ to tell this shop from a
// later one.
struct YamenView::Buff {
    std::weak_ptr<engine::Group> group, panel, list;
    std::weak_ptr<engine::Text> gold, star, fightAdd, skillAdd, share;
    std::weak_ptr<ui::Progress> bar;
    std::vector<std::weak_ptr<engine::DisplayObject>> buttons;  // every "购买"
    // Indexed directly by tier 1 to 3; slot 0 stays empty.
    std::weak_ptr<engine::DisplayObject> seals[4];              // by tier
    // Runs once the purchase has gone through, before the closing animation starts.
    std::function<void()> onBuy;
};

// buff_ stays set after the dialog is removed, so a non-null buff_ does not mean the shop is open.
// Use this to find out.
engine::Group* YamenView::buffShop() const {
    if (!buff_) return nullptr;
    auto g = buff_->group.lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}

// Lays the dialog out from top to bottom: funds, the three tiers, current bonuses, blood bar and
// checkbox. Opening it again replaces the shop already on screen.
engine::Group* YamenView::createBuffView(std::function<void()> onBuy) {
    if (!view) return nullptr;
    if (auto* old = buffShop()) old->removeSelf();
    auto b = std::make_shared<Buff>();
    // Must be set before the rows are drawn, since drawBuffRow stores its seals and buttons
    // through buff_.
    buff_ = b;
    b->onBuy = std::move(onBuy);
    Dialog d = commonDialog(view.get(), 0.7, kBoxW, kBoxH, "assets/image/title/title54.png", "yamenBuff");
    b->group = d.group;
    b->panel = d.panel;
    engine::Group* p = d.panel.get();
    const auto& m = model_->d.fightInfo.myInfo;

    // Everything below hangs from this height: headY is -325, the list starts at -285, footY comes
    // to 305, the bar to 350 and the checkbox to 405, just inside the lower edge at 425.
    const double headY = -kBoxH / 2 + 100;
    draw::picture(p, "assets/image/res/4.png", -250, headY, "imgGold");
    auto gold = label(p, numText(c_.userModel->data.gold), 26, "white", -220, headY, 0);
    gold->name = "txtGold";
    b->gold = gold;
    draw::picture(p, "assets/image/other/6.png", 60, headY, "imgStar");
    auto star = label(p, numText(m.star), 26, "white", 90, headY, 0);
    star->name = "txtStar";
    b->star = star;

    auto list = draw::verticalList(p, -kListW / 2, headY + 40, kListW, kListH, 0, 0);
    list->name = "buffList";
    // Rows are placed by their centres, hence the half height: y is 75, 245 and 415.
    for (int64_t t = 1; t <= 3; ++t) drawBuffRow(*list, t, static_cast<double>(t - 1) * (kRowH + kRowGap) + kRowH / 2);

    const double footY = headY + 40 + kListH + 30;
    // Puts the value right where its caption ends and returns the value label, the part that
    // changes after a purchase.
    auto pair = [&](const char* text, const std::string& value, double x, const char* name) {
        auto l = label(p, text, 24, "white", x, footY, 0);
        auto v = label(p, value, 24, "green", x + l->width(), footY, 0);
        v->name = name;
        return v;
    };
    b->fightAdd = pair("攻击加成:", numText(m.fightAdd) + "%", -300, "txtBuffFightAdd");
    b->skillAdd = pair("技能加成:", numText(m.skillAdd) + "%", 40, "txtBuffSkillAdd");
    const double barY = footY + 45;
    label(p, "血量:", 24, "white", -300, barY, 0);
    auto barBg = draw::frame(p, "assets/image/progress/progress10_bg.png", kBarW, kBarH, barY);
    if (barBg) barBg->x = 20;
    ui::ProgressOptions po;
    po.path = "assets/image/progress/progress10.png";
    po.parent = p;
    po.width = kBarW;
    const double share = bloodShare(m.curHP, m.maxHP);
    // Only the bar is clamped; the label under it shows the real share, even above 100.
    po.value = std::clamp(share, 0.0, 100.0);
    if (auto bar = ui::newProgress(po)) {
        bar->name = "buffBlood";
        bar->x = 20;
        bar->y = barY;
        b->bar = bar;
    }
    auto pct = label(p, shareText(share), 22, "white", 20, barY);
    pct->name = "txtBloodShare";
    b->share = pct;

    ui::CheckBoxOptions co;
    co.defaultImage = "assets/image/checkBox/chk1.png";
    co.overImage = "assets/image/checkBox/chk1_over.png";
    co.checkImage = "assets/image/checkBox/chk1_over.png";
    co.parent = p;
    co.x = -150;
    co.y = barY + 55;
    co.status = model_->d.isYaMenShow ? "over" : "default";
    if (auto box = ui::newCheckBox(co)) {
        box->name = "chkHide";
        // The handler is stored in the box itself, so a strong pointer here would form a cycle and
        // keep the box alive.
        std::weak_ptr<ui::CheckBox> weakBox = box;
        box->_onRelease = scope.wrap([this, weakBox](engine::TouchEvent&) {
            playEffect("button");
            if (auto bx = weakBox.lock()) model_->d.isYaMenShow = bx->status == "over";
        });
    }
    label(p, "隐藏临时属性加成", 24, "white", -105, barY + 55, 0)->name = "txtHide";
    return d.group.get();
}

// Draws one tier. The model's buff entry for the tier holds the kind at position 1 and the
// percentage at position 2, and both the icon and the texts follow from them.
void YamenView::drawBuffRow(engine::Group& list, int64_t tier, double y) {
    const auto& m = model_->d.fightInfo.myInfo;
    const json& pair = loose::at(m.buff, static_cast<size_t>(tier));
    const int64_t kind = loose::intAt(pair, 1);
    const double percent = loose::numAt(pair, 2);
    auto row = ui::newGroup(nullptr);
    row->name = "buffRow" + std::to_string(tier);
    list.insert(row);
    row->x = kListW / 2;
    row->y = y;
    draw::frame(row.get(), "assets/image/image9/image23.png", kRowW, kRowH);
    // Icons are named kind first, then tier: kind 2 at tier 3 loads 2_3.png.
    draw::picture(row.get(),
                  "assets/image/props/yamen_skill/" + std::to_string(kind) + "_" + std::to_string(tier) + ".png", -250,
                  0, "imgBuffIcon");
    auto tn = label(row.get(), tierName(tier), 26, "orange", -170, -35, 0);
    label(row.get(), kindName(kind), 26, "orange", -170 + tn->width() + 10, -35, 0)->name = "txtKind";
    label(row.get(), std::string("临时") + kindName(kind) + numText(percent) + "%", 24, "white", -170, 10, 0)->name =
        "txtBuffLine";
    // Kept as a local value because price may refer into it until the row is finished.
    const json rows = model_->getTempAttribute(tier);
    const json& price = loose::at(rows, 1);
    const double gold = loose::num(price, "gold", 0), star = loose::num(price, "star", 0);
    if (gold != 0 || star != 0) {
        // Gold takes precedence when both prices are set. With neither set, the row has no price
        // line at all.
        const bool byGold = gold != 0;
        // The run of spaces leaves room for the currency icon drawn over it at x -80.
        label(row.get(), "消耗：      " + numText(byGold ? gold : star), 24, "white", -170, 50, 0)->name = "txtPrice";
        draw::picture(row.get(), byGold ? "assets/image/res/4.png" : "assets/image/other/6.png", -80, 50,
                      byGold ? "imgPriceGold" : "imgPriceStar");
    }
    // Every row gets its seal, hidden unless this tier is the one bought, so that a later purchase
    // has an object to animate and reveal.
    auto seal = draw::picture(row.get(), "assets/image/tip/tip22.png", 220, 0, "imgSeal");
    seal->isVisible = m.buyLevel > 0 && m.buyLevel == tier;
    buff_->seals[tier] = seal;
    // Once any tier is bought, no row gets a button, which keeps the limit of one purchase.
    if (m.buyLevel != 0) return;
    CommonButtonOptions bo;
    bo.text = "购买";
    bo.width = 153;
    bo.height = 64;
    bo.parent = row.get();
    bo.onRelease = scope.wrap([this, tier](engine::TouchEvent&) { pressBuy(tier); });
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        draw::placeButton(btn, "btnBuy", 220, 0);
        buff_->buttons.push_back(btn);
    }
}

// Checks in order: the funds first, then a warning if blood would be wasted, then the purchase. A
// player who cannot pay is therefore not asked to confirm anything.
void YamenView::pressBuy(int64_t tier) {
    playEffect("button");
    if (!buff_) return;
    if (!model_->buffEnough(tier)) {
        TextOptionOptions o;
        o.texts = {"费用不足，无法购买"};
        o.showType = 2;
        c_.gUI->showTextOption(o);
        return;
    }
    const auto& m = model_->d.fightInfo.myInfo;
    const json& pair = loose::at(m.buff, static_cast<size_t>(tier));
    // Kind 3 restores blood. At 900 of 1000 the share is 90, so a 20 percent tier would reach 110
    // and asks first; a 10 percent tier lands on exactly 100 and goes straight through.
    if (loose::intAt(pair, 1) == 3 && bloodShare(m.curHP, m.maxHP) + loose::numAt(pair, 2) > 100) {
        TextOptionOptions o;
        o.texts = {"血量超出上限，是否购买？"};
        o.okListener = scope.wrap([this, tier] { buy(tier); });
        c_.gUI->showTextOption(o);
        return;
    }
    buy(tier);
}

// Tests again that the shop is open, because the confirmation may be answered after it has closed.
void YamenView::buy(int64_t tier) {
    if (!buff_ || !buffShop()) return;
    std::weak_ptr<Buff> weak = buff_;
    // A refused purchase leaves the shop as it was: only the reply goes on.
    model_->reqBuff(tier, scope.wrap([this, weak, tier](const json&) {
        auto b = weak.lock();
        if (!b || b != buff_ || !buffShop()) return;
        // All the buttons go, not just the pressed one, since the rows are not redrawn.
        for (auto& w : b->buttons)
            if (auto btn = w.lock()) btn->isVisible = false;
        // The clamp keeps the index within the used slots 1 to 3.
        auto seal = b->seals[std::clamp<int64_t>(tier, 1, 3)].lock();
        // bought has to run on either path: at once when there is nothing to animate, otherwise
        // from the end of the seal effect.
        if (!seal || !c_.animations) {
            bought(tier);
            return;
        }
        SealEffectOptions so;
        so.group = b->group.lock().get();
        so.obj = seal;
        so.onListener = scope.wrap([this, tier] { bought(tier); });
        c_.animations->sealEffect(std::move(so));
    }));
}

// Last step of a purchase: refreshes the funds from the model, reveals the seal, tells the opener,
// then animates the figure that rose and closes the shop when that animation ends.
void YamenView::bought(int64_t tier) {
    // A shared copy rather than a reference, so the handles stay valid even if onBuy replaces
    // buff_.
    auto b = buff_;
    if (!b || !buffShop()) return;
    const auto& m = model_->d.fightInfo.myInfo;
    if (auto t = b->gold.lock()) t->setText(numText(c_.userModel->data.gold));
    if (auto t = b->star.lock()) t->setText(numText(m.star));
    if (auto s = b->seals[std::clamp<int64_t>(tier, 1, 3)].lock()) s->isVisible = true;
    if (b->onBuy) b->onBuy();
    std::weak_ptr<Buff> weak = b;
    // Removes the group of this particular shop instead of whatever buff_ points to by then, so a
    // slow animation cannot close a newer one.
    auto close = [this, weak] {
        auto bb = weak.lock();
        if (!bb) return;
        if (auto g = bb->group.lock()) g->removeSelf();
    };
    const int64_t kind = loose::intAt(loose::at(m.buff, static_cast<size_t>(tier)), 1);
    if (kind == 3) {
        const double share = bloodShare(m.curHP, m.maxHP);
        if (auto t = b->share.lock()) t->setText(shareText(share));
        if (auto bar = b->bar.lock()) {
            // The label has already jumped to the new share; the bar slides there over a second,
            // and its completion closes the shop. Without a bar, the shop closes at once.
            bar->transitionToValue(std::clamp(share, 0.0, 100.0), kBarMs, close);
            return;
        }
        close();
        return;
    }
    // Kind 2 swells the skill figure; any other kind left at this point uses the attack figure.
    auto text = (kind == 2 ? b->skillAdd : b->fightAdd).lock();
    if (!text) {
        close();
        return;
    }
    text->setText(numText(kind == 2 ? m.skillAdd : m.fightAdd) + "%");
    engine::TransitionParams grow;
    grow.time = kGrowMs;
    grow.set("xScale", 2);
    grow.set("yScale", 2);
    std::weak_ptr<engine::Text> weakText = text;
    // Second half of the swell: back to normal size, then close. If the text is gone by now, its
    // shop went with it and nothing is left to close.
    grow.onComplete = [this, weakText, close](engine::DisplayObject&) {
        auto t = weakText.lock();
        if (!t || !common::isExist(t.get())) return;
        engine::TransitionParams back;
        back.time = kGrowMs;
        back.set("xScale", 1);
        back.set("yScale", 1);
        back.onComplete = [close](engine::DisplayObject&) { close(); };
        c_.engine.transitions.to(t, std::move(back));
    };
    c_.engine.transitions.to(text, std::move(grow));
}

// ---------------------------------------------------------------- servant picker

namespace {

constexpr double kPickW = 706, kPickH = 960, kPickListW = 670, kPickListH = 780, kPickRowH = 180;

}  // namespace

// Builds the picker without a parent, so the caller has to insert the returned group. The mode
// changes only the wording of the row buttons: 2 is a revenge, anything else a challenge.
engine::GroupPtr YamenView::createServantSelectView(std::function<void(int64_t)> onPick, int mode) {
    auto outer = ui::newGroup(nullptr);
    outer->name = "yamenPicker";
    auto dim = ui::newMaskLayer(outer.get(), 0.6);
    dim->name = "pickerDim";
    auto inner = ui::newGroup(outer.get());
    inner->name = "pickerPanel";
    inner->x = ui::_MW;
    inner->y = ui::_MH;
    // The close button lives inside these groups, so its handler holds them weakly to avoid a
    // cycle.
    std::weak_ptr<engine::DisplayObject> weakInner = inner, weakOuter = outer;
    if (auto box = c_.gUI->boxes.createCommonBox(kPickW, kPickH)) {
        inner->insert(box);
        box->x = box->y = 0;
        if (auto* btn = dynamic_cast<ui::Button*>(box->btnClose()))
            btn->_onRelease = scope.wrap([this, weakInner, weakOuter](engine::TouchEvent&) {
                playEffect("button");
                guiparts::closePopup(c_.animations.get(), weakInner, weakOuter);
            });
    }
    draw::picture(inner.get(), "assets/image/title/title53.png", 0, -kPickH / 2 + 30, "imgTitle");
    const double lineY = -kPickH / 2 + 90;
    label(inner.get(), "出使条件：门客等级达到60级", 24, "white", -310, lineY, 0);
    // The user may have no record of this prop; the count then reads 0, while the name still comes
    // from the separate PropModel.
    const PropModel* ticket = c_.userModel->prop(45);
    PropModel names(&c_.userModel->env);
    label(inner.get(), names.getPropName(45) + "：" + numText(ticket ? ticket->number : 0), 24, "white", 310, lineY, 1)
        ->name = "txtTicket";
    draw::frame(inner.get(), "assets/image/image9/image28.png", 670, 800, 40);

    // A copy taken at opening and captured by the row callback, so the row numbers keep matching
    // the same servants while the list is scrolled.
    const std::vector<int64_t> ids = model_->getServantOrder();
    // Wrapped once and shared, so each row handler copies a pointer and not the whole callback.
    auto pick = std::make_shared<std::function<void(int64_t)>>(std::move(onPick));
    yamenParts::tableRows(c_, inner.get(), kPickListW, kPickListH, kPickRowH, ids.size(), 0, 40, "pickerList",
                          scope.wrap([this, ids, mode, pick](RowGroup& row) {
                              // Row numbers start at 1: row 1 shows ids[0], and a number outside
                              // the list draws nothing.
                              if (row.index < 1 || static_cast<size_t>(row.index) > ids.size()) return;
                              const int64_t id = ids[static_cast<size_t>(row.index - 1)];
                              drawPickerRow(row, id, mode == 2 ? "复仇" : "挑战", kPickRowH / 2, false,
                                            [this, id, pick] {
                                                playEffect("button");
                                                // Picking leaves the picker open; closing it is up
                                                // to the callback.
                                                if (*pick) (*pick)(id);
                                            });
                          }));
    if (c_.animations) c_.animations->popIn(inner);
    return outer;
}

// Fills one row around the vertical centre mid, with the card image or the smaller head portrait
// according to card. An id with no servant behind it leaves the row empty.
void YamenView::drawPickerRow(engine::Group& row, int64_t servantID, const char* action, double mid, bool card,
                              std::function<void()> onPress) {
    ServantModel* s = c_.userModel->servant(servantID);
    if (!s) return;
    const double left = -kPickListW / 2;
    if (card) {
        if (auto card = s->newCardImg()) {
            row.insert(card);
            card->name = "imgCard";
            card->xScale = card->yScale = 0.6;
            card->x = left + 90;
            card->y = mid;
        }
    } else if (auto head = s->createHead()) {
        row.insert(head);
        head->name = "imgHead";
        head->xScale = head->yScale = 0.9;
        head->x = left + 90;
        head->y = mid;
    }
    label(&row, s->getName(), 28, "orange", left + 180, mid - 50, 0)->name = "txtName";
    auto line = [&](const char* text, const std::string& value, double y) {
        auto l = label(&row, text, 24, "white", left + 180, y, 0);
        label(&row, value, 24, "green", left + 180 + l->width(), y, 0);
    };
    line("等级：", numText(static_cast<double>(s->lv)), mid - 10);
    line("资质：", numText(s->getBookTotalAttr()), mid + 25);
    line("属性：", numText(s->getTotalAttr()), mid + 60);
    // A servant already sent out gets a mark in place of the button, and the early return is what
    // makes the row impossible to pick.
    if (model_->isBattle().count(servantID)) {
        label(&row, "已出使", 26, "red", kPickListW / 2 - 110, mid)->name = "txtSent";
        return;
    }
    yamenParts::rowButton(c_, &row, action, "btnPick", kPickListW / 2 - 110, mid,
                          scope.wrap([onPress](engine::TouchEvent&) {
                              if (onPress) onPress();
                          }));
}

}  // namespace client
