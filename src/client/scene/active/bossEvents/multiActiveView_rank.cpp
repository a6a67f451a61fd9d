// The boss event's rank rewards: both rankings' tier cards, the bottom bar with the own rank,
// the full list and the claim with its status area, and the congratulations after a claim.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/active/common/activePage.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kStamp = "assets/image/tip/tip22.png";
// The list fills the space between these two heights, less 10, so moving the bar resizes the list
// as well.
constexpr double kListTop = 230, kBarTop = ui::_H - 200;
constexpr double kCardWidth = 690, kCardGap = 20, kCell = 150;
constexpr double kClaimX = ui::_W - 130, kClaimY = ui::_H - 70, kAreaY = ui::_H - 140;

// The rank as the server gives it: a number without decimals, a text as it is.
std::string rankText(const json& rank) {
    if (rank.is_number()) return numText(rank.get<double>());
    // A rank that is neither number nor text, such as null, becomes an empty text, so the labels
    // built from it still show their caption.
    return rank.is_string() ? rank.get<std::string>() : "";
}

// The award lists of a tier: one for a personal tier, two for an alliance tier.
std::vector<json> groupsOf(int tab, const json& tier) {
    // A personal tier uses rewardFormat as it stands, while an alliance tier takes the lists
    // nested in its entries 1 and 2. The results are copies, so they don't depend on the tier's
    // lifetime.
    const json& reward = loose::list(loose::get(tier, "rewardFormat"));
    if (tab == 1) return {reward};
    return {loose::list(loose::at(loose::at(reward, 1), 1)), loose::list(loose::at(loose::at(reward, 2), 1))};
}

}  // namespace

// An open rank rewards popup; the timers and callbacks hold it weakly.
struct MultiActiveView::RankPopup {
    int64_t activeID = 0;
    // The tab built last. Replies and close handlers carry the tab they were started for and are
    // dropped when it differs from this one.
    int tab = 1;
    // Counts the runs of evaluateClaim and is copied to the group's "evaluations" field.
    int64_t evaluations = 0;
    // Weak, because the group itself owns this struct through its "popup" field; strong pointers
    // back would form a cycle and neither would be freed.
    std::weak_ptr<engine::Group> group, content, bar, area;
    std::weak_ptr<CommonButton> btnClaim;
    // One handle serves both kinds of countdown, so the old one is cancelled before a new one is
    // stored.
    engine::TimerHandle timer;
};

// The lower bound decides first, so a tier from 1 to 5 is still "first". After that 4 to 4 is
// "same" and 4 to 10 is "range". A bound that can't be read as a number compares unequal and ends
// in "range".
const char* MultiActiveView::rankLabelKind(const json& tier) {
    const auto min = loose::toNumber(loose::get(tier, "minRank"));
    const auto max = loose::toNumber(loose::get(tier, "maxRank"));
    if (min == 1.0) return "first";
    if (min == 2.0) return "second";
    if (min == 3.0) return "third";
    if (min && max && *min == *max) return "same";
    return "range";
}

engine::GroupPtr MultiActiveView::createRankAwardView(int64_t activeID) {
    auto p = std::make_shared<RankPopup>();
    p->activeID = activeID;
    auto g = ui::newGroup(view.get());
    g->name = "rankAwardView";
    p->group = g;
    activePage::frame(*g, "assets/image/title/title128.png");
    std::weak_ptr<engine::Group> weakGroup = g;
    guiparts::imageButton(g.get(), "assets/image/button/btn46.png", "assets/image/button/btn46_over.png", ui::_W - 50,
                          60, "btnClose", scope.wrap([this, weakGroup] {
                              playButton();
                              if (auto gg = weakGroup.lock()) gg->removeSelf();
                          }));
    auto content = ui::newGroup(g.get());
    content->name = "gContent";
    p->content = content;
    std::weak_ptr<RankPopup> weak = p;
    multiActive::tabs(c_, *g, {"个人排名", "联盟排名"}, ui::_MW, 180, 1, scope.wrap([this, weak](int tab, bool opening) {
                          auto pp = weak.lock();
                          if (!pp) return;
                          if (!opening) playButton();
                          buildRankTab(pp, tab);
                      }));
    // This field keeps the popup state alive after the function returns. The tab callback holds it
    // weakly, so without the field its lock would fail and switching tabs would do nothing.
    g->fields["popup"] = p;
    return g;
}

// Rebuilds all that lies below the tab strip. The tab number must be stored before refreshButtom
// runs, since that method returns at once when its tab is not the current one.
void MultiActiveView::buildRankTab(const std::shared_ptr<RankPopup>& p, int tab) {
    auto content = p->content.lock();
    if (!content) return;
    common::cleanGroups(content.get(), 0);
    p->tab = tab;
    // The countdown of the previous tab wrote to a text that has just been removed.
    c_.engine.timers.cancel(p->timer);
    auto list = draw::verticalList(content.get(), (ui::_W - kCardWidth) / 2, kListTop, kCardWidth, kBarTop - kListTop - 10,
                                   0, 20);
    list->name = "tierList";
    double y = 0;
    for (const json& tier : model_->getListAwardConfig(p->activeID, tab)) {
        auto card = tierCard(tab, tier);
        card->x = kCardWidth / 2;
        card->y = y;
        list->insert(card);
        // Cards are placed by their top edge and report their height in a field. A personal card
        // with one row of awards is 260 high, so the next one starts at 280.
        y += card->field<double>("height") ? *card->field<double>("height") + kCardGap : kCardGap;
    }
    auto bar = ui::newGroup(content.get());
    bar->name = "gBottom";
    p->bar = bar;
    refreshButtom(p, tab);
}

// Builds one card with its origin at the middle of the top edge. The height is worked out before
// anything is drawn, because the frame goes in first, beneath the label and the icons, and must
// already have its full size.
engine::GroupPtr MultiActiveView::tierCard(int tab, const json& tier) {
    auto card = ui::newGroup(nullptr);
    card->name = "tierCard";
    const std::vector<json> groups = groupsOf(tab, tier);
    double h = 110;
    // 110 is the space for the label. One row per group gives 110 + 150 = 260 for a personal tier
    // and 110 + 2 x (150 + 60) = 530 for an alliance tier, whose groups each need 60 more for a
    // caption.
    for (const json& g : groups) h += activePage::rowsOf(g.size(), 4) * kCell + (tab == 1 ? 0 : 60);
    card->fields["height"] = h;
    draw::frame(card.get(), "assets/image/image9/image21.png", kCardWidth, h, h / 2)->name = "imgCard";
    rankLabel(*card, tier, 50);
    // Starts at 165, so the icons of a personal card begin at 135. In an alliance card the caption
    // is at 120, and the 60 added after it moves the first icons to 195.
    double top = 110 + kCell / 2 - 20;
    for (size_t n = 0; n < groups.size(); ++n) {
        if (tab != 1) {
            draw::picture(card.get(), "assets/image/other/topLine.png", 0, top - 45, "imgDivider");
            draw::picture(card.get(), "assets/image/tip/tip13" + std::to_string(n + 1) + ".png", 0, top - 45,
                          "imgGroupCaption");
            top += 60;
        }
        const int rows = activePage::awardRows(c_, *card, groups[n], 4, -1.5 * kCell, top - 30, kCell, kCell);
        // Advances by the rows really laid out. These steps have to match the sum used for the
        // height, or the icons would run past the frame.
        top += rows * kCell;
    }
    return card;
}

// Shows a medal picture for the first three kinds and otherwise a number between two word
// pictures. The kind, and for numbers the text, are also left in the label's fields.
void MultiActiveView::rankLabel(engine::Group& card, const json& tier, double y) {
    const std::string kind = rankLabelKind(tier);
    auto label = ui::newGroup(&card);
    label->name = "gRankLabel";
    label->fields["kind"] = kind;
    label->y = y;
    if (kind == "first" || kind == "second" || kind == "third") {
        draw::picture(label.get(), "assets/image/other/" + kind + ".png", 0, 0, "imgMedal");
        return;
    }
    const std::string min = loose::str(tier, "minRank"), max = loose::str(tier, "maxRank");
    // Ranks 4 to 10 read "4~10", and a tier whose bounds are equal shows the one number.
    const std::string number = kind == "same" ? min : min + "~" + max;
    label->fields["text"] = number;
    auto left = draw::picture(label.get(), "assets/image/other/theword.png", 0, 0, "imgTheWord");
    NumImgOptions no;
    no.num = number;
    no.imgType = 9;
    no.parent = label.get();
    auto num = c_.gUI->createNumImg(no);
    auto right = draw::picture(label.get(), "assets/image/other/nameword.png", 0, 0, "imgNameWord");
    // Centred in a row: the frame word, the number, the rank word.
    const double wl = left->width(), wn = num ? num->contentBounds().width() : 0, wr = right->width();
    // Widths of 40, 60 and 50 make 150, so the row starts at -75: the left word is centred on -55,
    // the number is set at -35 and the right word is centred on 50.
    double x = -(wl + wn + wr) / 2;
    left->x = x + wl / 2;
    x += wl;
    if (num) {
        num->name = "numRank";
        num->x = x;
    }
    x += wn;
    right->x = x + wr / 2;
}

// Draws the bar anew from the model's current standing, so it can be called whenever that may have
// changed, as after the rank list closes. A call for a tab that is no longer open is ignored, or
// it would put that tab's rank under the other tab's cards.
void MultiActiveView::refreshButtom(const std::shared_ptr<RankPopup>& p, int tab) {
    auto bar = p->bar.lock();
    if (!bar || p->tab != tab) return;
    common::cleanGroups(bar.get(), 0);
    // Must come before the new area is made: a running countdown belongs to the area that was just
    // cleared away.
    c_.engine.timers.cancel(p->timer);
    draw::frame(bar.get(), "assets/image/image9/image21.png", ui::_W, 200, kBarTop + 100)->x = ui::_MW;
    const MultiActiveViewModel::Standing s = *model_->standing(tab);
    auto my = guiparts::text(bar.get(), "我的排名：" + rankText(s.rank), 26);
    my->name = "txtMyRank";
    my->anchorX = 0;
    my->x = 30;
    my->y = kBarTop + 50;
    std::weak_ptr<RankPopup> weak = p;
    activePage::button(c_, *bar, tab == 1 ? "个人榜单" : "联盟榜单", "btnRankList", 130, kClaimY, true,
                       scope.wrap([this, weak, tab] {
                           if (auto pp = weak.lock()) openRankList(pp, tab);
                       }));
    auto area = ui::newGroup(bar.get());
    area->name = "gClaimArea";
    p->area = area;
    evaluateClaim(p, tab);
}

// The claim status area of the tab, from the claim state and the clock. A countdown that
// has run out is shown at "00:00:00" and evaluated again at the next tick, not at once.
void MultiActiveView::evaluateClaim(const std::shared_ptr<RankPopup>& p, int tab) {
    // The checks below depend on their order: claimed, times missing, outside the claim period,
    // still computing, requirement unmet, claimable. With aEnd 1000, computeTime 300 and iEnd
    // 5000, a clock of 900 counts down to 1000, a clock of 1200 counts down to 1300, and from just
    // after 1300 the claim state decides.
    auto area = p->area.lock();
    auto bar = p->bar.lock();
    if (!area || !bar || !common::isExist(area.get())) return;
    ++p->evaluations;
    if (auto g = p->group.lock()) g->fields["evaluations"] = p->evaluations;
    c_.engine.timers.cancel(p->timer);
    common::cleanGroups(area.get(), 0);
    // The button hangs on the bar, not on the area, so clearing the area leaves it in place.
    // Without this line each evaluation would stack another button on top.
    if (auto old = p->btnClaim.lock()) old->removeSelf();
    std::weak_ptr<RankPopup> weak = p;
    auto btn = activePage::button(c_, *bar, "领取奖励", "btnClaim", kClaimX, kClaimY, true, scope.wrap([this, weak, tab] {
                                      if (auto pp = weak.lock()) claim(pp, tab);
                                  }));
    p->btnClaim = btn;
    auto off = [&] {
        if (btn) activePage::disable(*btn);
    };
    // All the status texts share one height. A label with anchor 1 ends at the button's centre and
    // a time with anchor 0 begins there, so the pair reads as one line; anchor 0.5 centres a
    // single message.
    auto line = [&](const char* name, const std::string& s, const char* colour, double x, double anchor) {
        auto t = guiparts::text(area.get(), s, 22, colour);
        t->name = name;
        t->anchorX = anchor;
        t->x = x;
        t->y = kAreaY;
        return t;
    };
    const MultiActiveViewModel::Standing s = *model_->standing(tab);
    // Checked before the times, so the stamp stays up whatever the clock says, and no timer is
    // started.
    if (s.state == MultiActiveViewModel::kClaimed) {
        if (btn) btn->isVisible = false;
        draw::picture(area.get(), kStamp, kClaimX, kClaimY - 20, "imgStamp");
        return;
    }
    const json row = model_->getMultiActiveTimeConfig(p->activeID);
    const auto aEnd = ActiveTime::timeOf(row, "aEnd"), iEnd = ActiveTime::timeOf(row, "iEnd");
    // Without a computeTime the wait is 0, and claiming can open right after aEnd.
    const double computeTime = ActiveTime::timeOf(row, "computeTime").value_or(0);
    // Read once, so that all the comparisons below judge the same moment.
    const double t = now();
    // A countdown to `target`: rewritten each second; once nothing is left, evaluated anew.
    auto countdown = [&](const std::string& label, const char* colour, const char* timeColour, double target) {
        line("txtClaimLabel", label, colour, kClaimX, 1);
        auto time = line("txtClaimTime", ActiveTime::countdown(target - t), timeColour, kClaimX, 0);
        off();
        std::weak_ptr<engine::Text> weakTime = time;
        // The timer repeats until it is cancelled. Its callback takes the target and the tab by
        // value, because the locals of this call are gone by the first tick.
        p->timer = c_.engine.timers.performWithDelay(
            area, kTickMs,
            scope.wrap([this, weak, weakTime, target, tab](engine::TimerEvent&) {
                auto pp = weak.lock();
                auto tt = weakTime.lock();
                // The text may have been removed by a rebuild while the timer was running; the
                // tick then stops the timer instead of writing to it.
                if (!pp || !tt || !common::isExist(tt.get())) {
                    if (pp) c_.engine.timers.cancel(pp->timer);
                    return;
                }
                const double left = target - now();
                if (left > 0) {
                    tt->setText(ActiveTime::countdown(left));
                    return;
                }
                // Cancel first: evaluateClaim may store a new countdown in the same handle, and
                // cancelling afterwards would stop that one.
                c_.engine.timers.cancel(pp->timer);
                evaluateClaim(pp, tab);
            }),
            0);
    };
    // With no end times there is nothing to count towards, so a fixed zero time is shown, the
    // button is disabled and no timer runs.
    if (!aEnd || !iEnd) {
        line("txtClaimLabel", "活动倒计时：", "gray", kClaimX, 1);
        line("txtClaimTime", ActiveTime::countdown(0), "green", kClaimX, 0);
        off();
        return;
    }
    if (!(*aEnd < t && t < *iEnd)) {
        countdown("活动倒计时：", "gray", "green", *aEnd);
        return;
    }
    // The limit itself still counts as waiting: with the sum at 1300, a clock of exactly 1300
    // shows the countdown with 0 left.
    if (t <= *aEnd + computeTime) {
        countdown("统计倒计时：", "gray", "gray", *aEnd + computeTime);
        return;
    }
    // Comes after the waiting time, so players are not told that they missed the requirement while
    // results are still being computed.
    if (s.state == MultiActiveViewModel::kUnmet) {
        line("txtClaimLabel", "尚未达到领奖要求", "gray", kClaimX, 0.5);
        off();
        return;
    }
    if (s.state != MultiActiveViewModel::kClaimable) return;
    auto label = line("txtClaimLabel", "领奖时间：", "green", kClaimX, 1);
    auto time = line("txtClaimTime", ActiveTime::countdown(*iEnd - t), "green", kClaimX, 0);
    // Weak, so that the timer's callback doesn't keep texts and button alive after the area is
    // cleared.
    std::weak_ptr<engine::Text> weakLabel = label, weakTime = time;
    std::weak_ptr<CommonButton> weakBtn = btn;
    const double end = *iEnd;
    p->timer = c_.engine.timers.performWithDelay(
        area, kTickMs,
        scope.wrap([this, weak, weakLabel, weakTime, weakBtn, end](engine::TimerEvent&) {
            auto pp = weak.lock();
            auto tt = weakTime.lock();
            auto ll = weakLabel.lock();
            if (!pp || !tt || !ll || !common::isExist(tt.get())) {
                if (pp) c_.engine.timers.cancel(pp->timer);
                return;
            }
            const double left = end - now();
            // Unlike the other countdown this one doesn't evaluate anew at the end. Past iEnd the
            // checks above would lead back to the event countdown, so the texts are changed in
            // place and the button is disabled.
            if (left >= 0) {
                tt->setText(ActiveTime::countdown(left));
                return;
            }
            ll->setText("领奖时间已结束");
            draw::colour(*ll, "gray");
            // The label was anchored to end at the button's centre, next to the time. With the
            // time hidden it is centred there instead.
            ll->anchorX = 0.5;
            tt->isVisible = false;
            if (auto b = weakBtn.lock()) activePage::disable(*b);
            c_.engine.timers.cancel(pp->timer);
        }),
        0);
}

// Sends the claim for the tab and passes a callback that swaps the button for a stamp, then opens
// the congratulations once the stamp has landed.
void MultiActiveView::claim(const std::shared_ptr<RankPopup>& p, int tab) {
    playButton();
    std::weak_ptr<RankPopup> weak = p;
    auto done = scope.wrap([this, weak, tab] {
        auto pp = weak.lock();
        auto bar = pp ? pp->bar.lock() : nullptr;
        // The reply can arrive after the popup was closed or the tab switched; going on would
        // stamp the wrong tab's bar.
        if (!bar || !common::isExist(bar.get()) || pp->tab != tab) return;
        auto btn = pp->btnClaim.lock();
        if (btn) btn->isVisible = false;
        if (auto area = pp->area.lock()) area->isVisible = false;
        // The stamp takes the place of the button, which is hidden but still has its position. The
        // constants stand in when the button is gone.
        auto stamp = draw::picture(bar.get(), kStamp, btn ? btn->x : kClaimX, btn ? btn->y : kClaimY, "imgStamp");
        const std::string iRank = rankText(model_->standing(tab)->rank);
        // Rank and awards are copied now, because the stamp animation ends later and the model's
        // data may have changed by then.
        const json awards = model_->d.tReward;
        auto landed = scope.wrap([this, weak, iRank, awards] {
            // The claim countdown is still ticking on the hidden area. The congratulations hang on
            // the view, so they appear even if the rank popup was closed during the animation.
            if (auto p2 = weak.lock()) c_.engine.timers.cancel(p2->timer);
            congratulations(iRank, awards);
        });
        if (c_.animations) {
            SealOptions so;
            so.onComplete = landed;
            c_.animations->seal(stamp, so);
        } else {
            // Without animations there is no landing to wait for, so the next step runs directly.
            landed();
        }
    });
    const json params = {{"activityID", p->activeID}};
    if (tab == 1) {
        model_->reqOnceAward(params, done);
    } else {
        model_->reqAllianceAward(params, done);
    }
}

void MultiActiveView::openRankList(const std::shared_ptr<RankPopup>& p, int tab) {
    playButton();
    std::weak_ptr<RankPopup> weak = p;
    model_->reqlookRankListDetails(
        {{"activityID", p->activeID}, {"rankType", tab}}, scope.wrap([this, weak, tab](const json&) {
            auto pp = weak.lock();
            // The list is opened only while the rank popup that asked for it still exists.
            if (!pp || !common::isExist(pp->group.lock().get())) return;
            activePage::RankPopupOptions o;
            o.dim = 0.7;
            o.boxWidth = 700;
            o.boxHeight = 1100;
            o.title = tab == 1 ? "assets/image/title/title125.png" : "assets/image/title/title124.png";
            o.nameColumn = tab == 1 ? "玩家昵称" : "联盟昵称";
            o.valueColumn = "活动分数";
            // The rows come from the model's data, not from the reply handed to the callback,
            // which is left unnamed.
            for (const json& r : loose::list(model_->d.rankList))
                o.rows.push_back({loose::textAt(r, 1), loose::textAt(r, 3)});
            o.outlinedPlace = true;
            o.separator = "assets/image/other/line.png";
            const auto& mine = model_->d.myRankInfo;
            o.ownName = "昵称：" + (mine.name.empty() ? std::string("无") : mine.name);
            o.ownRank = "排名：" + rankText(mine.rank);
            o.ownValue = "活动分数：" + rankText(mine.score);
            o.callAfterClose = true;
            o.onClose = scope.wrap([this, weak, tab] {
                // Refreshes the own rank in the bar, which may be older than the list just shown.
                // The tab check in refreshButtom covers a switch made meanwhile.
                if (auto p2 = weak.lock()) refreshButtom(p2, tab);
            });
            if (auto popup = activePage::rankPopup(c_, *view, o)) popup->name = "rankListPopup";
        }));
}

engine::GroupPtr MultiActiveView::congratulations(const std::string& iRank, const json& awards) {
    const json list = loose::list(awards);
    const size_t n = list.size();
    // 320 holds one row of four and each further row adds 150: 4 awards give 320, 5 give 470. An
    // empty list is handled apart, since floor(-1 / 4) is -1 and would shrink the panel to 170.
    const double h = 320 + 150 * (n == 0 ? 0 : std::floor((static_cast<double>(n) - 1) / 4));
    draw::MaskedPanel m;
    m.group = ui::newGroup(view.get());
    m.group->name = "congratulations";
    auto dim = draw::page(m.group.get(), 0.7, "dim");
    m.panel = ui::newGroup(m.group.get());
    m.panel->name = "panel";
    m.panel->x = ui::_MW;
    m.panel->y = ui::_MH;
    auto bg = guiparts::nine(m.panel.get(), "assets/image/image9/image100.png", 640, h, 20, 0, 0,
                             guiparts::sizes(c_));
    if (bg) bg->name = "imgPanel";
    // Heights are measured from the panel's centre, so -h / 2 is its top edge and title, plate and
    // icons move with the number of rows.
    draw::picture(m.panel.get(), "assets/image/title/title50.png", 0, -h / 2, "imgTitle");
    if (c_.particleDesigner)
        if (auto fx = c_.particleDesigner->newEmitter("assets/particle/3.json")) {
            fx->name = "emitter";
            m.panel->insert(fx);
            fx->y = -h / 2;
        }
    draw::picture(m.panel.get(), "assets/image/box/box18.png", 0, -h / 2 + 90, "imgPlate");
    auto txt = guiparts::text(m.panel.get(), "恭喜大人夺得排行第" + iRank + "名", 26);
    txt->name = "txtCongrats";
    txt->y = -h / 2 + 90;
    auto icons = ui::newGroup(m.panel.get());
    icons->name = "gAwards";
    multiActive::awardIcons(c_, *icons, list, -h / 2 + 200, kCell);
    // These handlers sit on children of the popup, so strong pointers would make the popup keep
    // itself alive.
    std::weak_ptr<engine::DisplayObject> panel = m.panel, popup = m.group;
    auto close = scope.wrap([this, panel, popup] {
        // A tap that comes after the popup is gone plays no sound and closes nothing.
        if (!common::isExist(popup.lock().get())) return;
        playButton();
        guiparts::closePopup(c_.animations.get(), panel, popup);
    });
    c_.gFunc->touchRelease(dim, close);
    // Panel and dimmed background share the handler, so a tap on either one closes the popup.
    if (bg) c_.gFunc->touchRelease(bg, close);
    if (c_.animations) c_.animations->popIn(m.panel);
    return m.group;
}

}  // namespace client
