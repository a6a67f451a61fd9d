// The tiers page of one goal type, its tier label and the progress ranking popup.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/common/activePage.hpp"
#include "client/scene/active/goalTiers/limitAwardView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kBodyW = 750, kBodyH = 1150;
constexpr double kCardW = 720;
constexpr const char* kStamp = "assets/image/tip/tip22.png";

// Looks at the direct children only, so the lights must sit in the awards group itself.
void hideLights(engine::Group& awards) {
    for (const auto& child : awards.children())
        if (child->name == "boxLight") child->isVisible = false;
}

}  // namespace

// An open tiers page; its callbacks hold it.
struct LimitAwardView::Tiers {
    json config;
    int64_t k = 0;
    // Claims do not change it; the brackets and button states of the page all rest on this one
    // value.
    double progress = 0;  // read when the page is built
    // Weak, because the root group owns this record through its fields; strong pointers back would
    // form a cycle and neither would be freed.
    std::weak_ptr<engine::Group> root, page;
    std::shared_ptr<engine::ScrollView> scroll;
    struct Tier {
        double goal = 0;
        std::weak_ptr<engine::Group> card, awards;
        std::weak_ptr<CommonButton> btn;
    };
    // In ladder order, so an entry's index is the tier's number minus one.
    std::vector<Tier> tiers;
};

double LimitAwardView::tierHeight(const json& tier) {
    // The base height of 245 already holds one row of rewards, and each further row adds 135. One
    // to four rewards give 245, five give 380, nine give 515; no rewards count as one row.
    return 245 + (activePage::rowsOf(loose::list(loose::get(tier, "rewardFormat")).size(), 4) - 1) * 135;
}

std::string LimitAwardView::bracket(double progress, double goal) {
    return " (" + numlib::Y(progress) + " / " + numlib::Y(goal) + ")";
}

engine::GroupPtr LimitAwardView::createTierLabel(int64_t n) {
    auto g = ui::newGroup();
    g->name = "tierLabel";
    auto di = engine::newImage(g.get(), "assets/image/num/8/di.png");
    NumImgOptions no;
    no.num = std::to_string(n);
    no.imgType = 24;
    no.parent = g.get();
    auto num = c_.gUI->createNumImg(no);
    auto dang = engine::newImage(g.get(), "assets/image/num/8/dang.png");
    const double wNum = num ? num->width() : 0;
    // The three parts are laid side by side and centred on the group. With widths 40, 20 and 60
    // the total is 120, so the first image is centred at -40, the number starts at -20 and the
    // last image is centred at 30.
    const double total = di->width() + wNum + dang->width();
    di->x = -total / 2 + di->width() / 2;
    if (num) {
        num->name = "numTier";
        num->x = -total / 2 + di->width();
    }
    dang->x = total / 2 - dang->width() / 2;
    return g;
}

// Builds the page from the outside in: the dim layer, the body, the buttons, the scroll list and
// then one card per tier. The shared Tiers record ties them together; createTierCard appends to it
// and claimTier reads it back by index. onClose is called when the player closes the page.
engine::GroupPtr LimitAwardView::createLimitAwardView(const json& config, std::function<void()> onClose) {
    auto p = std::make_shared<Tiers>();
    p->config = config;
    p->k = loose::integer(loose::get(config, "acitveType"));
    p->progress = model_->progressOf(p->k).value;

    auto root = ui::newGroup(view.get());
    root->name = "limitTiersView";
    // Returning true consumes the touch, so nothing below the page reacts while it is open.
    draw::page(root.get(), 0.7, "dim")->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    auto page = ui::newGroup(root.get());
    page->name = "page";
    page->x = ui::_MW;
    page->y = ui::_MH;
    p->root = root;
    p->page = page;
    // This is what keeps the record alive: it lives as long as the root group, while the callbacks
    // hold it weakly and do nothing once it is gone.
    root->fields["tiers"] = p;

    draw::frame(page.get(), "assets/image/image9/image66.png", kBodyW, kBodyH)->name = "imgBody";
    draw::picture(page.get(), "assets/image/title/limit_rank2/" + std::to_string(p->k) + ".png", 0, -kBodyH / 2 + 10,
                  "imgTitle");
    draw::picture(page.get(), "assets/image/tip/tip81.png", 0, -kBodyH / 2 + 70, "imgHint");

    std::weak_ptr<Tiers> weak = p;
    activePage::imageTextButton(*page, "玩家进度", "btnRank", 0, kBodyH / 2 - 50, scope.wrap([this, weak](engine::TouchEvent&) {
        playButton();
        auto pp = weak.lock();
        if (!pp) return;
        const json config = pp->config;
        // The popup opens only from the reply's callback, when the model has stored the ranking it
        // will show. The config is copied, so the popup does not depend on this page still
        // standing.
        model_->reqGetLimitRank(pp->k, scope.wrap([this, config](const json&) { createLimitRankPopup(config); }));
    }));
    std::weak_ptr<engine::DisplayObject> weakPage = page, weakRoot = root;
    guiparts::imageButton(page.get(), "assets/image/button/btn46.png", "assets/image/button/btn46.png", kBodyW / 2 - 40,
                          -kBodyH / 2 + 40, "btnClose", scope.wrap([this, weakPage, weakRoot, onClose] {
                              playButton();
                              // onClose is called after the page has popped out and before the
                              // root is removed.
                              draw::popOutThen(c_.animations.get(), weakPage.lock(), scope.wrap([weakRoot, onClose] {
                                  if (onClose) onClose();
                                  if (auto r = weakRoot.lock()) r->removeSelf();
                              }));
                          }));

    engine::ScrollViewOptions so;
    so.parent = page.get();
    so.width = kBodyW - 30;
    so.height = kBodyH - 190;
    so.y = 0;
    so.bottomPadding = 20;
    so.hideBackground = true;
    so.horizontalScrollDisabled = true;
    // Must exist before the cards are made, because createTierCard links each claim button to this
    // scroll view.
    p->scroll = engine::newScrollView(so);
    p->scroll->name = "tiers";
    double y = 0;
    engine::ObjectPtr firstOpen;
    size_t i = 0;
    for (const json& tier : loose::list(loose::get(config, "reward"))) {
        auto card = createTierCard(p, i, tier);
        p->scroll->insert(card);
        card->x = (kBodyW - 30) / 2;
        // Cards are placed by their centre and y is the running top edge. Heights 245 and 380 give
        // centres at 122.5 and 455, and a scroll height of 665, counting the gap of 20 after each
        // card.
        card->y = y + tierHeight(tier) / 2;
        y += tierHeight(tier) + 20;
        // createTierCard has just appended this tier, so back() is its entry. Only unclaimed tiers
        // have a button, reached or not, so the list scrolls to the first tier still to be
        // claimed.
        if (!firstOpen && p->tiers.back().btn.lock()) firstOpen = card;
        ++i;
    }
    p->scroll->setScrollHeight(y);
    if (firstOpen) {
        GFunc::ScrollToItemOptions to;
        to.view = p->scroll;
        to.item = firstOpen;
        to.delay = kScrollDelayMs;
        to.isToTop = true;
        c_.gFunc->scrollToItem(to);
    }
    if (c_.animations) c_.animations->popIn(page);
    return root;
}

// Builds one card and appends its entry to the page's tiers, so it has to be called once per tier
// in ladder order. A claimed tier gets the stamp and no lights; an unclaimed one gets the claim
// button, which is disabled while the goal is not reached.
engine::GroupPtr LimitAwardView::createTierCard(const std::shared_ptr<Tiers>& p, size_t index, const json& tier) {
    const double h = tierHeight(tier);
    const double goal = loose::num(loose::get(tier, "goal"), 0);
    auto card = ui::newGroup();
    card->name = "tier" + std::to_string(index + 1);
    draw::frame(card.get(), "assets/image/bg/bg23.png", kCardW, h)->name = "imgFrame";
    draw::picture(card.get(), "assets/image/bg/bg81.png", 0, -h / 2 + 25, "imgStrip");
    auto label = createTierLabel(static_cast<int64_t>(index + 1));
    card->insert(label);
    label->y = -h / 2 + 25;

    auto awards = ui::newGroup(card.get());
    awards->name = "gAwards";
    awards->y = -h / 2;
    activePage::awardRows(c_, *awards, loose::get(tier, "rewardFormat"), 4, -285, 100, 190, 135);

    const double condY = h / 2 - 40;
    auto cond = guiparts::text(card.get(), "领取条件：", 24);
    cond->name = "txtCondition";
    cond->anchorX = 0;
    cond->x = -kCardW / 2 + 30;
    cond->y = condY - 32;
    auto content = guiparts::text(card.get(), loose::str(p->config, "content"), 26, nullptr, 640);
    content->name = "txtContent";
    content->anchorX = 0;
    content->x = -kCardW / 2 + 30;
    content->y = condY + 5;
    auto br = guiparts::text(card.get(), bracket(p->progress, goal), 26);
    br->name = "txtBracket";
    br->setFillColor(draw::hexColor(goal <= p->progress ? kGreen : kRed));
    br->anchorX = 0;
    // Starts right behind the last line of the condition text, or at its left edge when the text
    // has no lines.
    br->x = content->x + (content->lines().empty() ? 0 : content->lines().back().width);
    br->y = content->y;

    Tiers::Tier t;
    t.goal = goal;
    t.card = card;
    t.awards = awards;
    // The model counts tiers from 1, the page from 0.
    if (model_->getIsGetAward(p->k, index + 1)) {
        hideLights(*awards);
        draw::picture(card.get(), kStamp, kCardW / 2 - 110, condY - 10, "imgStamp");
    } else {
        // The button belongs to the page that the record describes, so its handler must not keep
        // the record alive.
        std::weak_ptr<Tiers> weak = p;
        CommonButtonOptions bo;
        bo.text = "领取";
        bo.width = 160;
        bo.height = 60;
        bo.onRelease = scope.wrap([this, weak, index](engine::TouchEvent&) {
            if (auto pp = weak.lock()) claimTier(pp, index);
        });
        if (auto btn = c_.gUI->createCommonButton(bo)) {
            draw::placeButton(btn, "btnGet", kCardW / 2 - 110, condY - 10);
            card->insert(btn);
            if (btn->btn) GFunc::setView(*btn->btn, ui::scrollTargetOf(p->scroll));
            if (p->progress < goal) activePage::disable(*btn);
            t.btn = btn;
        }
    }
    // Appended for claimed tiers too, with an empty button, so that indexes keep matching the
    // ladder.
    p->tiers.push_back(t);
    return card;
}

// Runs a claim as a chain: settle the scroll view, send the request, hide the button, play the
// seal, then put up the stamp and show the rewards. Each step may find the page gone, so it locks
// its weak pointers again and stops or skips what no longer exists.
void LimitAwardView::claimTier(const std::shared_ptr<Tiers>& p, size_t index) {
    if (index >= p->tiers.size()) return;
    playButton();
    auto blocker = ui::newMaskLayer(view.get());
    blocker->name = "claimBlocker";
    std::weak_ptr<engine::DisplayObject> weakBlocker = blocker;
    std::weak_ptr<Tiers> weak = p;
    const double goal = p->tiers[index].goal;
    auto send = scope.wrap([this, weak, weakBlocker, index, goal] {
        // The mask is hidden, not removed, while the request is under way; the same one is shown
        // again for the seal.
        if (auto b = weakBlocker.lock()) b->isVisible = false;
        auto pp = weak.lock();
        if (!pp) return;
        // By the time this runs the model has recorded the goal as claimed, so only the card's
        // looks are left to change.
        model_->reqGetLimitAward(pp->k, goal, scope.wrap([this, weak, weakBlocker, index](const json& reward) {
            auto p2 = weak.lock();
            if (!p2 || index >= p2->tiers.size()) return;
            auto card = p2->tiers[index].card.lock();
            auto btn = p2->tiers[index].btn.lock();
            // Without the card or its button there is nothing to stamp, and the effects are
            // skipped.
            if (!card || !btn) return;
            btn->isVisible = false;
            // Touches are blocked again until the seal has landed and the rewards are on screen.
            if (auto b = weakBlocker.lock()) b->isVisible = true;
            std::weak_ptr<engine::Group> weakCard = card, weakAwards = p2->tiers[index].awards;
            // Copied now, so the stamp can be placed where the button was without needing the
            // button later.
            const double bx = btn->x, by = btn->y;
            auto landed = scope.wrap([this, weakCard, weakAwards, weakBlocker, reward, bx, by] {
                if (auto cd = weakCard.lock()) draw::picture(cd.get(), kStamp, bx, by, "imgStamp");
                if (auto aw = weakAwards.lock()) hideLights(*aw);
                if (auto fx = c_.gUI->awards.createAwardFullEffect(reward)) fx->name = "awardFloat";
                // The mask stays another 200 ms after the rewards appear. It owns the timer that
                // removes it.
                if (auto b = weakBlocker.lock())
                    c_.engine.timers.performWithDelay(b, 200, [weakBlocker](engine::TimerEvent&) {
                        if (auto b2 = weakBlocker.lock()) b2->removeSelf();
                    });
            });
            // Without animations the final state is applied directly, so the stamp and the rewards
            // appear either way.
            if (c_.animations) {
                SealEffectOptions so;
                so.group = view.get();
                so.obj = btn;
                so.onListener = landed;
                c_.animations->sealEffect(so);
            } else {
                landed();
            }
        }));
    });
    engine::ScrollToPositionOptions so;
    // The target is the position the content already has, so the list does not move to another
    // place. The request is sent from onComplete, 10 ms of scrolling later.
    so.y = p->scroll->getContentPosition().y;
    so.time = 10;
    so.onComplete = send;
    p->scroll->scrollToPosition(so);
}

// Reads the ranking from the model, so it has to be called after reqGetLimitRank has stored a
// reply; otherwise it shows the previous lists or empty ones.
engine::GroupPtr LimitAwardView::createLimitRankPopup(const json& config) {
    const int64_t k = loose::integer(loose::get(config, "acitveType"));
    activePage::RankPopupOptions po;
    po.dim = 0.7;
    po.title = "assets/image/title/title52.png";
    po.nameColumn = "玩家昵称";
    po.valueColumn = loose::str(config, "name");
    // Positions count from 1: the first item of a ranked row is the name shown, the third the
    // value.
    for (const json& r : loose::list(model_->d.limitRank)) po.rows.push_back({loose::textAt(r, 1), numlib::Y(loose::numAt(r, 3))});
    po.ownName = "昵称：" + c_.userModel->data.nickName;
    po.ownRank = "排名: " + loose::textAt(model_->d.limitInfo, 1);
    // The player's own value comes from the stored progress of this goal type, not from the
    // ranking reply.
    po.ownValue = loose::str(config, "content") + "：" + numlib::Y(model_->progressOf(k).value);
    // Comes to 67.5, further right than the popup's default of 40.
    po.ownValueX = 390 - 645 / 2.0;
    return activePage::rankPopup(c_, *view, po);
}

}  // namespace client
