/*
 * Builds a recharge scene with two tabs, a daily page and a rebate page, whose scrolling lists
 * hold one card per reward tier. Control runs from create, which hands the enter data to the
 * model, through createMainView to showTab, which empties the shared page group and lets one of
 * two builders refill cards_, claimed_, list_ and timer_. The builders set list_ before they make
 * cards, because the card code looks it up. A claim goes from a card's button to a model request,
 * then to a seal effect under a touch mask, the award effect and revealNext, which may uncover the
 * following card. Buttons know their card by its index in cards_, so a reply first checks that
 * index against the current size.
 */
#include "client/scene/active/rechargeReward/rechargeAwardView.hpp"

#include <algorithm>
#include <cmath>

#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"
#include "engine/transition.hpp"

namespace client {

namespace {

using json = nlohmann::json;

constexpr const char* kStamp = "assets/image/tip/tip22.png";
constexpr const char* kEmptySlot = "assets/image/box/box7.png";
constexpr double kListTop = 330;
// Tints the button that leads to the recharge scene, to set it apart from the claim button, which
// uses the same picture.
const engine::Color kShortTint{235 / 255.0, 100 / 255.0, 119 / 255.0, 1};
const engine::Color kRed{0.87, 0.2, 0.04, 1};
const engine::Color kGreen{0.07, 0.75, 0.08, 1};
const engine::Color kBrown{0.45, 0.25, 0.12, 1};

// Claimed tiers are identified by their RMB amount and compared exactly, so the amount in the set
// must equal the one in the table row.
bool has(const std::set<double>& set, double v) { return set.count(v) != 0; }

}  // namespace

RechargeAwardView::RechargeAwardView(Context& c) : c_(c) {
    // The cast gives null when no model of this type is found; create then stops before anything
    // uses it.
    model_ = std::dynamic_pointer_cast<RechargeAwardViewModel>(c.gFunc->getModel(kName));
}

void RechargeAwardView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    if (!model_) return;
    // Both branches yield a value, so params refers to a temporary that lives until the end of
    // create, even when the event carries no parameters.
    const json& params = e.params ? *e.params : json();
    // Has to come before createMainView, which asks the model which activities are open and which
    // red marks to show.
    model_->mappingEnter(loose::get(params, "enterData"));
    auto backdrop = engine::newRect(view.get(), engine::Engine::kDesignWidth / 2, engine::Engine::kDesignHeight / 2,
                                    engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    backdrop->name = "backdrop";
    backdrop->setFillColor(0.12, 0.1, 0.1);
    // Returning true swallows touches on the backdrop, so they do not pass to whatever lies behind
    // the scene.
    backdrop->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    createMainView();
}

// Builds the parts that outlast a tab change: background, close button, tab heads with their red
// marks, and the empty group that showTab fills.
void RechargeAwardView::createMainView() {
    auto bg = engine::newImage(view.get(), "assets/image/bg/bg91.png");
    bg->name = "imgBg";
    bg->anchorY = 0;
    bg->x = engine::Engine::kDesignWidth / 2;
    ui::ButtonOptions bo;
    bo.defaultImage = "assets/image/button/btn12.png";
    bo.overImage = "assets/image/button/btn12_over.png";
    bo.parent = view.get();
    bo.x = 690;
    bo.y = 60;
    auto close = ui::newButton(bo);
    close->name = "btnClose";
    close->xScale = close->yScale = 1.2;
    close->_onRelease = [this](engine::TouchEvent&) {
        playButton();
        c_.gUI->bars.homeORmap();
    };
    const char* labels[2][2] = {{"assets/image/tip/tip53.png", "assets/image/tip/tip54.png"},
                                {"assets/image/tip/tip55.png", "assets/image/tip/tip56.png"}};
    for (int i = 0; i < 2; ++i) {
        auto g = ui::newGroup(view.get());
        g->name = i == 0 ? "gTab1" : "gTab2";
        g->x = engine::Engine::kDesignWidth / 2 + (i == 0 ? -kTabGap / 2 : kTabGap / 2);
        g->y = 280;
        ui::ButtonOptions to;
        to.defaultImage = "assets/image/button/btn11.png";
        to.overImage = "assets/image/button/btn11_over.png";
        auto btn = ui::newButton(to);
        btn->name = "btn";
        g->insertWithTag("btn", btn);
        g->insertWithTag("imgDefault", engine::newImage(nullptr, labels[i][0]));
        g->insertWithTag("imgOver", engine::newImage(nullptr, labels[i][1]));
        auto red = engine::newImage(g.get(), "assets/image/other/red.png");
        red->name = "imgRed";
        // Places the mark 10 inside the button's upper right corner, measured from the centre of
        // the tab group.
        red->x = btn->width() / 2 - 10;
        red->y = -btn->height() / 2 + 10;
        red->isVisible = false;
        reds_[i] = red;
        tabGroups_[i] = g;
    }
    auto page = engine::newGroup(view.get());
    page->name = "gPage";
    page_ = page;

    // The first page: the rebate alone takes tab 1's place when the daily recharge is closed.
    const bool day = model_->checkDayRechargeOpen(), rebate = model_->checkRechargeRebateOpen();
    // With the daily recharge closed, the rebate head moves to the first place and is also passed
    // first to pakTabs. Its number there is 1, which the callback turns back into page 2, so
    // showTab keeps one meaning for its argument.
    if (!day) {
        tabGroups_[0]->isVisible = false;
        tabGroups_[1]->x = tabGroups_[0]->x;
        tabs_ = c_.gUI->widgets.pakTabs({tabGroups_[1].get(), tabGroups_[0].get()},
                                        [this](int t) { showTab(t == 1 ? 2 : 1); });
    } else {
        if (!rebate) tabGroups_[1]->isVisible = false;
        tabs_ = c_.gUI->widgets.pakTabs({tabGroups_[0].get(), tabGroups_[1].get()}, [this](int t) { showTab(t); });
    }
    // Published as a field so that code holding just the view can have the marks redrawn; the
    // wrapper ties the call to this scene's scope.
    view->fields[kRefreshRedField] = std::function<void()>(scope.wrap([this] { refreshRed(); }));
    refreshRed();
}

// The order of on matches reds_: daily first, rebate second. A mark also needs a visible tab head,
// so a closed activity shows none.
void RechargeAwardView::refreshRed() {
    const bool on[2] = {model_->isAddRedEvery(), model_->isAddRed()};
    for (int i = 0; i < 2; ++i)
        if (auto red = reds_[i].lock()) red->isVisible = tabGroups_[i] && tabGroups_[i]->isVisible && on[i];
}

// Replaces the whole page. The old cards and claimed amounts must be cleared because both pages
// share these members, and an RMB amount claimed on one page would otherwise count as claimed on
// the other.
void RechargeAwardView::showTab(int tab) {
    playButton();
    tab_ = tab;
    auto page = page_.lock();
    if (!page) return;
    while (page->numChildren() > 0) page->child(1)->removeSelf();
    cards_.clear();
    claimed_.clear();
    length_ = 0;
    if (tab == 1)
        createDayRechargePage(*page);
    else
        createRebatePage(*page);
}

// Covers the screen with a nearly transparent rectangle that swallows touches while an effect
// runs. The caller has to remove it, as nothing here does so by itself.
std::shared_ptr<engine::DisplayObject> RechargeAwardView::blocker() {
    auto b = engine::newRect(view.get(), engine::Engine::kDesignWidth / 2, engine::Engine::kDesignHeight / 2,
                             engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    b->name = "maskClaim";
    b->alpha = 0.01;
    b->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    return b;
}

// Stacks the cards by their centres. Hidden cards keep their place but do not add to the scroll
// length, so revealing one moves no other card. With three cards of height 300, a gap of 10 and
// the last one hidden, the centres are 150, 460 and 770 and the length is 620.
void RechargeAwardView::layoutCards(double gap) {
    double y = 0;
    length_ = 0;
    for (Card& card : cards_) {
        auto g = card.group.lock();
        if (!g) continue;
        g->x = kListW / 2;
        g->y = y + card.height / 2;
        y += card.height + gap;
        if (card.shown) length_ += card.height + gap;
    }
    if (auto l = list_.lock()) l->setScrollHeight(length_);
}

// Makes one of two buttons from the same picture: claim runs onClaim, otherwise the tap opens the
// recharge scene. The list must already be in list_ for the button to get its scroll target.
std::shared_ptr<engine::DisplayObject> RechargeAwardView::addButton(engine::Group& card, bool claim, double x, double y,
                                                                    std::function<void()> onClaim) {
    ui::ButtonOptions bo;
    bo.defaultImage = "assets/image/button/btn36.png";
    bo.overImage = "assets/image/button/btn36_over.png";
    bo.parent = &card;
    bo.x = x;
    bo.y = y;
    bo.text = claim ? "领取奖励" : "前往充值";
    bo.size = 26;
    auto btn = ui::newButton(bo);
    btn->name = claim ? "btnClaim" : "btnRecharge";
    if (!claim) btn->setFillColor(kShortTint);
    if (auto l = list_.lock()) GFunc::setView(*btn, ui::scrollTargetOf(l));
    btn->_onRelease = [this, claim, onClaim = std::move(onClaim)](engine::TouchEvent&) {
        if (claim) {
            // No click sound here, because claimDay and claimRebate play it themselves.
            if (onClaim) onClaim();
        } else {
            playButton();
            c_.gFunc->gotoScene("home.rechargeView");
        }
    };
    return btn;
}

// ---- the daily page

void RechargeAwardView::createDayRechargePage(engine::Group& page) {
    const auto& d = model_->d;
    auto header = engine::newImage(&page, "assets/image/tip/tip43.png");
    header->x = engine::Engine::kDesignWidth / 2;
    header->y = 150;
    const std::vector<json> rows5 = model_->time().rows(5);
    // The date line needs an open activity and at least one row; otherwise the page goes without
    // it.
    if (model_->checkDayRechargeOpen() && !rows5.empty()) {
        const json& first = rows5.front();
        const std::string dates = model_->getDateStr(loose::num(first, "aStart", 0), loose::num(first, "aEnd", 0));
        draw::text(&page, "活动日期：" + dates + "（注：充值金额每日凌晨重置）", 375, 215, 22, {1, 0.95, 0.85, 1})->name =
            "txtDate";
    }
    draw::text(&page, "本日充值：" + numText(d.rechargeRMB) + "元", 375, 250, 24, {1, 0.9, 0.5, 1})->name = "txtToday";
    // Filled before the cards are made, since each card decides from this set between the stamp
    // and the button.
    for (double r : d.rechargeLevel) claimed_.insert(r);
    midnight_ = c_.timelib->get24Sec();

    auto list = draw::verticalList(&page, 0, kListTop, kListW, kListH, 20, 20);
    list->name = "list";
    list_ = list;
    const cfg::Table& table = loose::list(c_.serverData->table("activityDayRecharge"));
    for (size_t pos : model_->getOpenActiveIndexs()) {
        Card card;
        card.position = pos;
        card.row = loose::at(table, pos);
        card.rmb = loose::num(card.row, "RMB", 0);
        // A row without an unlock amount is shown at once. One with unLockRMB above 0 gets a card
        // as well, but stays hidden until the model's getIsPreAward agrees or revealNext uncovers
        // it.
        card.shown = !(loose::num(card.row, "unLockRMB", 0) > 0) || model_->getIsPreAward(pos);
        cards_.push_back(card);
    }
    // The cards are built in a second pass, when cards_ has its final size; createDayTierCard
    // works out a card's index from its address in the vector.
    for (Card& card : cards_) createDayTierCard(card, d.rechargeRMB);
    layoutCards(kDayGap);

    // The first scroll: the first claimable card, else the first short one.
    const Card* target = nullptr;
    // With 50 recharged, 10 already claimed and tiers of 10, 30 and 100, the list scrolls to 30.
    // Once 30 is claimed as well, the next loop picks 100 as the first tier above the amount. With
    // no match in either loop the list stays where it is.
    for (const Card& k : cards_)
        if (k.shown && !target && RechargeAwardViewModel::claimable(k.rmb, d.rechargeRMB, d.rechargeLevel)) target = &k;
    for (const Card& k : cards_)
        if (k.shown && !target && k.rmb > d.rechargeRMB) target = &k;
    if (target) {
        GFunc::ScrollToItemOptions o;
        o.view = list;
        o.item = target->group.lock();
        o.isToTop = true;
        c_.gFunc->scrollToItem(o);
    }
    // Owned by the list, which showTab removes with the rest of the page.
    timer_ = c_.engine.timers.performWithDelay(list, 1000, [this](engine::TimerEvent&) { tickDay(); }, 0);
}

// Builds one card and records its height, glows, countdown, stamp and button for later updates.
// card must be an element of cards_ and list_ must be set.
void RechargeAwardView::createDayTierCard(Card& card, double amount) {
    auto list = list_.lock();
    auto g = ui::newGroup(nullptr);
    g->name = "card" + std::to_string(card.position);
    list->insert(g);
    card.group = g;
    const json formats = loose::list(loose::get(card.row, "rewardFormat"));
    const int count = static_cast<int>(formats.size());
    // Rounds up to full rows and keeps at least one: with five icons per row, 7 rewards give (7 +
    // 4) / 5 = 2 rows, and an empty list still gets a row of empty slots.
    const int rows = std::max(1, (count + kIconsPerRow - 1) / kIconsPerRow);
    card.height = kDayCardH + kIconGap * (rows - 1);
    g->fields["height"] = card.height;
    // The group's origin is the card's centre, so the top edge is negative and the lower parts are
    // placed from height / 2.
    const double top = -card.height / 2;
    auto bg = engine::newRect(g.get(), 0, 0, 720, card.height);
    bg->name = "imgCard";
    bg->setFillColor(0.93, 0.86, 0.74);
    auto bar = engine::newRect(g.get(), 0, top + 25, 720, 50);
    bar->setFillColor(0.55, 0.3, 0.2);
    draw::text(g.get(), loose::str(card.row, "title"), 0, top + 25, 26, {1, 0.95, 0.8, 1})->name = "txtTitle";
    const bool done = has(claimed_, card.rmb);
    auto target = ui::scrollTargetOf(list);
    // Runs over whole rows and not just the rewards, so the places after the last reward are
    // filled with empty slots.
    for (int i = 0; i < rows * kIconsPerRow; ++i) {
        const double x = -2 * kIconGap + (i % kIconsPerRow) * kIconGap;
        const double y = top + 120 + (i / kIconsPerRow) * kIconGap;
        if (i >= count) {
            auto slot = engine::newImage(g.get(), kEmptySlot);
            slot->name = "imgEmpty";
            slot->x = x;
            slot->y = y;
            continue;
        }
        auto icon = c_.gUI->icons.createIconWithNum(formats[static_cast<size_t>(i)]);
        icon->name = "icon";
        g->insert(icon);
        icon->x = x;
        icon->y = y;
        GFunc::setView(*icon, target);
        if (!done) {
            // Unclaimed rewards glow. The effects are remembered because claimDay has to remove
            // them once the tier is claimed.
            if (auto glow = guiparts::loopEffect(c_.gUI->effects.get(), icon.get(), "box_light", 600))
                card.glows.push_back(glow);
        }
    }
    const double bottom = card.height / 2;
    auto countdown = draw::text(g.get(), "倒计时：" + Timelib::format(std::floor(midnight_ - c_.timelib->getCurTime())),
                             -330, bottom - 110, 22, kBrown, 0);
    countdown->name = "txtCountdown";
    card.countdown = countdown;
    auto barBg = engine::newImage(g.get(), "assets/image/progress/progress8_bg.png");
    barBg->x = -120;
    barBg->y = bottom - 55;
    auto barImg = engine::newImage(g.get(), "assets/image/progress/progress8.png");
    barImg->name = "imgProgress";
    barImg->x = -120;
    barImg->y = bottom - 55;
    // Percentage for the bar, kept within 0 and 100: 30 of 100 gives 30, and 150 of 100 gives 100
    // although the text below still reads 150/100. A tier without an amount counts as full, which
    // also avoids dividing by zero.
    const double share = card.rmb > 0 ? std::clamp(amount / card.rmb * 100, 0.0, 100.0) : 100;
    c_.gUI->pakProgress(barImg, share);
    g->fields["progress"] = share;
    draw::text(g.get(), numText(amount) + "/" + numText(card.rmb), -120, bottom - 55, 20, {1, 1, 1, 1})->name = "txtProgress";
    auto stamp = engine::newImage(g.get(), kStamp);
    stamp->name = "imgStamp";
    stamp->x = 250;
    stamp->y = bottom - 70;
    // The stamp exists on unclaimed cards too, but invisible, because claimDay needs it as the
    // object of the seal effect.
    stamp->isVisible = done;
    card.stamp = stamp;
    if (!done) {
        const bool claim = card.rmb <= amount;
        // The button remembers the index and not the card's address, so claimDay can test it
        // against cards_ after the list has been rebuilt.
        const size_t index = static_cast<size_t>(&card - cards_.data());
        card.button = addButton(*g, claim, 250, bottom - 60, [this, index] { claimDay(index); });
    }
    // Hidden cards are complete, so revealNext merely has to switch them on.
    g->isVisible = card.shown;
}

// Writes the time left until midnight_ on every card, hidden ones included, so a card revealed
// later already shows the right time.
void RechargeAwardView::tickDay() {
    const double left = std::floor(midnight_ - c_.timelib->getCurTime());
    for (Card& card : cards_)
        if (auto t = std::dynamic_pointer_cast<engine::Text>(card.countdown.lock()))
            t->setText("倒计时：" + Timelib::format(left));
    if (left > 0) return;
    // Cancelled before the dialog opens; otherwise each further tick would open another one.
    c_.engine.timers.cancel(timer_);
    TextOptionOptions o;
    o.texts = {"倒计时已重置"};
    o.showType = 2;
    o.okListener = [this] { c_.gUI->bars.homeORmap(); };
    c_.gUI->showTextOption(o);
}

// Asks for the award and, on success, plays the seal, shows the award and uncovers the next tier.
void RechargeAwardView::claimDay(size_t index) {
    if (index >= cards_.size()) return;
    playButton();
    auto list = list_.lock();
    if (list) list->scrollToPosition({std::nullopt, std::nullopt, 0, {}, {}});
    const double rmb = cards_[index].rmb;
    model_->reqRechargeAward(rmb, scope.wrap([this, index, rmb](const json&) {
        // The player may have changed tabs while the request was under way, and cards_ can now be
        // shorter.
        if (index >= cards_.size()) return;
        Card& card = cards_[index];
        if (auto b = card.button.lock()) b->isVisible = false;
        auto mask = blocker();
        std::weak_ptr<engine::DisplayObject> weakMask = mask;
        SealEffectOptions so;
        so.group = view.get();
        so.obj = card.stamp.lock();
        // Runs after the seal. It relies on the mask, which until then swallows taps on the tabs
        // and so keeps cards_ from being refilled and index from naming another card.
        so.onListener = scope.wrap([this, index, rmb, weakMask] {
            if (auto m = weakMask.lock()) m->removeSelf();
            Card& k = cards_[index];
            if (auto st = k.stamp.lock()) {
                st->isVisible = true;
                auto effect = c_.gUI->awards.createAwardFullEffect(loose::list(loose::get(k.row, "rewardFormat")));
                (void)effect;
            }
            for (auto& glow : k.glows)
                if (auto gl = glow.lock()) gl->removeSelf();
            k.glows.clear();
            claimed_.insert(rmb);
            refreshRed();
            revealNext(index, kDayGap, true);
        });
        // Without a stamp there is nothing to animate, so the listener is called directly; the
        // mask would otherwise stay and block the scene.
        if (so.obj) {
            c_.animations->sealEffect(so);
        } else if (so.onListener) {
            so.onListener();
        }
    }));
}

// Uncovers the card after the one just claimed and scrolls to it. It does nothing when there is no
// such card or it is already visible.
void RechargeAwardView::revealNext(size_t index, double gap, bool fade) {
    // The next row of the same table, when it has a card on the list.
    const size_t next = tab_ == 1 ? model_->isHadNextLevel(cards_[index].position) : cards_[index].position + 1;
    Card* card = nullptr;
    for (Card& k : cards_)
        if (next > 0 && k.position == next) card = &k;
    if (!card || card->shown) return;
    card->shown = true;
    auto g = card->group.lock();
    if (!g) return;
    g->isVisible = true;
    // Comes before the scrolling, because the list's length has to include the new card for it to
    // be reached.
    layoutCards(gap);
    auto list = list_.lock();
    if (!list) return;
    auto mask = fade ? blocker() : nullptr;
    std::weak_ptr<engine::DisplayObject> weakMask = mask;
    std::weak_ptr<engine::Group> weakCard = g;
    GFunc::ScrollToItemOptions o;
    o.view = list;
    o.item = g;
    // Runs when the scrolling ends. With fade the card goes from transparent to opaque first, and
    // the mask is lifted after that; without fade, or if the card has gone, the message comes at
    // once.
    o.onComplete = scope.wrap([this, weakMask, weakCard, fade] {
        auto k = weakCard.lock();
        if (fade && k) {
            k->alpha = 0;
            engine::TransitionParams p;
            p.time = kRevealMs;
            p.set("alpha", 1);
            p.onComplete = [this, weakMask](engine::DisplayObject&) {
                if (auto m = weakMask.lock()) m->removeSelf();
                c_.gUI->toast(kUnlockText);
            };
            c_.engine.transitions.to(k, p);
            return;
        }
        if (auto m = weakMask.lock()) m->removeSelf();
        c_.gUI->toast(kUnlockText);
    });
    c_.gFunc->scrollToItem(o);
}

// ---- the rebate page

void RechargeAwardView::createRebatePage(engine::Group& page) {
    // Held by reference to the model's data, from which the cards take the recharged total and the
    // claimed tiers.
    const auto& rebate = model_->d.rechargeRebateData;
    auto header = engine::newImage(&page, "assets/image/tip/tip57.png");
    header->x = engine::Engine::kDesignWidth / 2;
    header->y = 150;
    const std::vector<json> rows3 = model_->time().rows(3);
    // Without a row the times below become 0, which tickRebate recognises by iEnd_ and answers by
    // stopping its timer.
    const json first = rows3.empty() ? json() : rows3.front();
    iStart_ = loose::num(first, "iStart", 0);
    iEnd_ = loose::num(first, "iEnd", 0);
    aStart_ = loose::num(first, "aStart", 0);
    aEnd_ = loose::num(first, "aEnd", 0);
    // Reset here so that the closing dialog can appear once for each time the page is opened.
    endShown_ = false;
    draw::text(&page, "活动日期：" + model_->time().formatDate(aStart_) + "-" + model_->time().formatDate(aEnd_), 375, 215,
            22, {1, 0.95, 0.85, 1})
        ->name = "txtDate";
    auto line = draw::text(&page, "", 375, 250, 24, {1, 0.9, 0.5, 1});
    line->name = "txtCountdown";
    countdownLine_ = line;
    for (double r : rebate.claimed) claimed_.insert(r);

    auto list = draw::verticalList(&page, 0, kListTop, kListW, kListH, 20, 20);
    list->name = "list";
    list_ = list;
    const cfg::Table& table = loose::list(c_.serverData->table("activityRecharge"));
    bool firstLockable = true;
    for (size_t i = 0; i < table.size(); ++i) {
        Card card;
        card.position = i + 1;
        card.row = table[i];
        card.rmb = loose::num(card.row, "RMB", 0);
        if (loose::num(card.row, "unLockRMB", 0) > 0) {
            // The first row with an unlock amount stays visible and the later ones become
            // hideable. With unLockRMB values 0, 50, 60 and 80, the rows with 60 and 80 are
            // hideable.
            card.isHideItem = !firstLockable;
            firstLockable = false;
        }
        cards_.push_back(card);
    }
    // A lockable card shows when its own tier or the one before it is claimed.
    for (size_t i = 0; i < cards_.size(); ++i) {
        Card& card = cards_[i];
        // With tiers of 30 and 60, the hideable 60 appears once 30 is claimed, or when 60 itself
        // is. Cards that are not hideable keep their initial shown value.
        if (card.isHideItem) card.shown = has(claimed_, card.rmb) || (i > 0 && has(claimed_, cards_[i - 1].rmb));
        createRebateTierCard(card, rebate.total);
    }
    layoutCards(kRebateGap);
    // Scrolls to the first claimable card; unlike the daily page, it has no second choice when
    // there is none.
    for (const Card& k : cards_) {
        if (k.shown && RechargeAwardViewModel::claimable(k.rmb, rebate.total, rebate.claimed)) {
            GFunc::ScrollToItemOptions o;
            o.view = list;
            o.item = k.group.lock();
            o.isToTop = true;
            c_.gFunc->scrollToItem(o);
            break;
        }
    }
    // Fills the line at once, as the first tick comes a second later.
    rebateLine();
    timer_ = c_.engine.timers.performWithDelay(list, 1000, [this](engine::TimerEvent&) { tickRebate(); }, 0);
}

// Counts down to aStart_ from iStart_ on, then to aEnd_. Start times are included and end times
// are not; outside both ranges the line keeps its last text.
void RechargeAwardView::rebateLine() {
    const double now = c_.timelib->getCurTime();
    auto line = std::dynamic_pointer_cast<engine::Text>(countdownLine_.lock());
    if (!line) return;
    if (iStart_ <= now && now < aStart_) line->setText("距开始时间：" + Timelib::format(aStart_ - now));
    else if (aStart_ <= now && now < aEnd_) line->setText("距结束时间：" + Timelib::format(aEnd_ - now));
}

void RechargeAwardView::tickRebate() {
    if (iEnd_ <= 0) {
        c_.engine.timers.cancel(timer_);
        return;
    }
    rebateLine();
    // The timer goes on after aEnd_, so endShown_ is what keeps the dialog from opening again at
    // each tick.
    if (c_.timelib->getCurTime() >= aEnd_ && !endShown_) {
        endShown_ = true;
        TextOptionOptions o;
        o.texts = {"活动已结束"};
        o.showType = 2;
        o.okListener = [this] { c_.gFunc->gotoScene("home.homeView"); };
        c_.gUI->showTextOption(o);
    }
}

// Builds a card of fixed height, as a rebate is a single gold amount and needs no rows of icons.
// As on the daily page, card must be an element of cards_, because its index is taken from its
// address.
void RechargeAwardView::createRebateTierCard(Card& card, double total) {
    auto list = list_.lock();
    auto g = ui::newGroup(nullptr);
    g->name = "card" + std::to_string(card.position);
    list->insert(g);
    card.group = g;
    card.height = kRebateCardH;
    const double top = -card.height / 2;
    auto bg = engine::newRect(g.get(), 0, 0, 720, card.height);
    bg->name = "imgCard";
    bg->setFillColor(0.93, 0.86, 0.74);
    draw::text(g.get(), "活动期间累计充值", -330, top + 35, 26, kBrown, 0);
    NumImgOptions no;
    no.num = "¥" + numText(card.rmb);
    no.imgType = 12;
    no.parent = g.get();
    no.x = -100;
    no.y = top + 35;
    auto amount = c_.gUI->createNumImg(no);
    amount->xScale = amount->yScale = 0.6;
    draw::text(g.get(), "返利", 60, top + 35, 26, kBrown, 0);
    draw::text(g.get(), "当前充值：", -330, top + 90, 24, kBrown, 0);
    // Green once the total reaches the tier's amount and red below it, the same condition that
    // later makes the button a claim button.
    auto now = draw::text(g.get(), "¥" + numText(total) + "/" + numText(card.rmb), -200, top + 90, 24,
                       card.rmb <= total ? kGreen : kRed, 0);
    now->name = "txtNow";
    draw::text(g.get(), "充值返利：", -330, top + 145, 24, kBrown, 0);
    auto gold = engine::newImage(g.get(), "assets/image/res/4.png");
    gold->x = -180;
    gold->y = top + 145;
    NumImgOptions go;
    go.num = "x" + numText(loose::num(card.row, "gold", 0));
    go.imgType = 16;
    go.parent = g.get();
    go.x = -150;
    go.y = top + 145;
    c_.gUI->createNumImg(go);
    const bool done = has(claimed_, card.rmb);
    auto stamp = engine::newImage(g.get(), kStamp);
    stamp->name = "imgStamp";
    stamp->x = 250;
    stamp->y = 20;
    stamp->isVisible = done;
    card.stamp = stamp;
    if (!done) {
        const bool claim = card.rmb <= total;
        const size_t index = static_cast<size_t>(&card - cards_.data());
        card.button = addButton(*g, claim, 250, 20, [this, index] { claimRebate(index); });
    }
    g->isVisible = card.shown;
}

void RechargeAwardView::claimRebate(size_t index) {
    if (index >= cards_.size()) return;
    playButton();
    Card& card = cards_[index];
    // Hidden before the request goes out, so a second tap cannot send another one. claimDay waits
    // for the reply to do this.
    if (auto b = card.button.lock()) b->isVisible = false;
    if (auto l = list_.lock()) l->scrollToPosition({std::nullopt, std::nullopt, 0, {}, {}});
    const double rmb = card.rmb;
    model_->reqRechargeRebateGetAward(rmb, scope.wrap([this, index, rmb](const json&) {
        if (index >= cards_.size()) return;
        // The marks are redrawn as soon as the reply is in, while the daily page does so after the
        // seal.
        refreshRed();
        auto mask = blocker();
        std::weak_ptr<engine::DisplayObject> weakMask = mask;
        SealEffectOptions so;
        so.group = view.get();
        // The seal is given the card's button here; the stamp is made visible by the listener
        // afterwards.
        so.obj = cards_[index].button.lock();
        so.onListener = scope.wrap([this, index, rmb, weakMask] {
            Card& k = cards_[index];
            if (auto st = k.stamp.lock()) st->isVisible = true;
            // A rebate row has no rewardFormat, so the list for the award effect is put together
            // here, with the gold amount as the last value of its single entry: gold 60 gives [[1,
            // 4, 0, 60]].
            const json award = json::array({json::array({1, 4, 0, loose::num(k.row, "gold", 0)})});
            if (auto effect = c_.gUI->awards.createAwardFullEffect(award)) effect->name = "gRebateAward";
            if (auto m = weakMask.lock()) m->removeSelf();
            claimed_.insert(rmb);
            // Without fade, revealNext creates no mask of its own; the one from this claim has
            // already been removed above.
            revealNext(index, kRebateGap, false);
        });
        if (so.obj) {
            c_.animations->sealEffect(so);
        } else if (so.onListener) {
            so.onListener();
        }
    }));
}

void RechargeAwardView::playButton() {
    // Without a music object the buttons work silently.
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
