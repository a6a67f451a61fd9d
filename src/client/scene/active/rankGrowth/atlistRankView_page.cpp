// The detail page of one rank-growth event: ladder, header, bottom bar with the claim slot,
// the claim and its award window.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/common/activePage.hpp"
#include "client/scene/active/rankGrowth/atlistRankView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kStamp = "assets/image/tip/tip22.png";
// Centre of the claim slot. The hint, the disabled and enabled buttons, the stamp and the
// countdown text are placed from it, so they replace one another at one spot.
constexpr double kSlotX = ui::_W - 130, kSlotY = ui::_H - 90;

const char* pageTitle(int64_t t) {
    static const char* titles[] = {"assets/image/title/title67.png", "assets/image/title/title68.png",
                                   "assets/image/title/title69.png", "assets/image/title/title134.png",
                                   "assets/image/title/title135.png"};
    // Types count from 1 and the array from 0; the range check keeps other types from reading
    // outside it.
    return t >= 1 && t <= 5 ? titles[t - 1] : "";
}

struct Hint {
    // A hint picture with a gap for a number, and the x of that gap's centre, where
    // createRankActiveView puts the ladder depth.
    const char* path;
    double x;
};
Hint hintOf(int64_t t) {
    static const Hint hints[] = {{"assets/image/tip/tip72.png", 415},
                                 {"assets/image/tip/tip73.png", 425},
                                 {"assets/image/tip/tip74.png", 440},
                                 {"assets/image/tip/tip135.png", 450},
                                 {"assets/image/tip/tip136.png", 450}};
    return t >= 1 && t <= 5 ? hints[t - 1] : Hint{"", 0};
}

// The place as text: a number without decimals, else as delivered.
std::string placeText(const json& rank) {
    if (auto n = AtlistRankViewModel::place(rank)) return numText(*n);
    return rank.is_string() ? rank.get<std::string>() : "";
}

// Resetting the pointer as well makes a repeated call do nothing, which claimSlot relies on when
// it clears the same objects at each tick.
void removeObj(std::weak_ptr<engine::DisplayObject>& w) {
    if (auto o = w.lock()) o->removeSelf();
    w.reset();
}

}  // namespace

// The state of an open detail page; the timer and every callback hold it.
struct AtlistRankView::Page {
    int64_t type = 0;
    // claimSlot and the award window's text use this copy, while writeMyRank reads the model's
    // current rank, so a rank refreshed by the top list does not change the claim decision on an
    // open page.
    json r0;  // the own rank at opening
    std::optional<double> aStart, aEnd, iEnd;
    double computeTime = 0;
    int64_t depth = 0;
    double left = 0;     // the page's own count of seconds to iEnd
    bool ended = false;  // the count ran out: the bottom bar no longer updates
    // Weak, because the group owns this state through its "page" field; a strong pointer back
    // would keep both alive for good.
    std::weak_ptr<engine::Group> group;
    std::weak_ptr<engine::DisplayObject> blocker, hint, btnOff, slotText, stamp;
    std::weak_ptr<CommonButton> btnClaim;
    std::weak_ptr<engine::Text> status, myRank;
    engine::TimerHandle timer;
};

// Height of a tier card, needed both for its frame and for stacking. The base covers the first
// reward row and further rows add the step used in createTier: two rows on a player card give 265
// + 142 = 407. An alliance card sums the rows of both sections, so one row plus two rows give 380
// + 2 * 145 = 670.
double AtlistRankView::tierHeight(int64_t rankType, const json& tier) {
    if (rankType == AtlistRankViewModel::kAllianceType) {
        int rows = 0;
        for (int64_t position : {1, 4}) {
            json formats = json::array();
            for (const json& p : loose::list(loose::get(tier, "getAllianceRankreward")))
                if (loose::integer(loose::get(p, "position")) == position) formats = loose::get(p, "rewardFormat");
            rows += activePage::rowsOf(loose::list(formats).size(), 4);
        }
        return 380 + (rows - 1) * 145;
    }
    return 265 + (activePage::rowsOf(loose::list(loose::get(tier, "rewardFormat")).size(), 4) - 1) * 142;
}

// Reads the event's times once, builds the page from top to bottom, then fills the time-dependent
// parts and starts the timer. The page group must be stored before the first bottomUpdate, because
// claimSlot draws into it and returns without it.
engine::GroupPtr AtlistRankView::createRankActiveView(int64_t rankType, std::function<void()> onClose) {
    auto p = std::make_shared<Page>();
    p->type = rankType;
    p->r0 = model_->stateOf(rankType).rank;
    const json row = model_->getRankActiveConfig(rankType);
    p->aStart = ActiveTime::timeOf(row, "aStart");
    p->aEnd = ActiveTime::timeOf(row, "aEnd");
    p->iEnd = ActiveTime::timeOf(row, "iEnd");
    p->computeTime = ActiveTime::timeOf(row, "computeTime").value_or(0);
    p->depth = model_->ladderDepth(rankType);
    // One clock reading serves the remaining count and the first header and slot update, so they
    // agree with one another.
    const double t0 = now();
    // Without iEnd the count is 0, and the first bottomUpdate takes the page straight to its ended
    // state.
    p->left = p->iEnd ? *p->iEnd - t0 : 0;

    auto page = ui::newGroup(view.get());
    page->name = "rankActiveView";
    p->group = page;
    auto blocker = ui::newMaskLayer(page.get());
    blocker->name = "blocker";
    p->blocker = blocker;
    draw::page(page.get(), 1, "imgGreyBg")->setFillColor(0.25, 0.25, 0.25);
    draw::picture(page.get(), "assets/image/other/top.png", ui::_MW, 60, "imgTop");
    draw::picture(page.get(), pageTitle(rankType), ui::_MW, 60, "imgTitle");

    // Header.
    auto header = ui::newGroup(page.get());
    header->name = "gHeader";
    header->y = 240;
    draw::picture(header.get(), "assets/image/box/box24.png", ui::_MW, 0, "imgPlate");
    const Hint hint = hintOf(rankType);
    draw::picture(header.get(), hint.path, ui::_MW, -50, "imgHint");
    NumImgOptions no;
    no.num = std::to_string(p->depth);
    no.imgType = 22;
    no.parent = header.get();
    no.y = -50;
    // Centred on the hint's gap.
    if (auto num = c_.gUI->createNumImg(no)) {
        num->name = "numDepth";
        num->x = hint.x - num->width() / 2;
    }
    const ActiveTime time = model_->time();
    std::string period = "活动时间：";
    if (p->aStart && p->aEnd) period += time.formatDayHour(*p->aStart) + " - " + time.formatDayHour(*p->aEnd);
    auto txtTime = guiparts::text(header.get(), period, 24);
    txtTime->name = "txtTime";
    txtTime->x = ui::_MW;
    txtTime->y = 10;
    // Stays empty before aStart, since headerStatus writes nothing for that time.
    auto status = guiparts::text(header.get(), "", 24);
    status->name = "txtStatus";
    status->x = ui::_MW;
    status->y = 50;
    p->status = status;

    buildLadder(*page, rankType);

    // Bottom bar.
    auto bottom = ui::newGroup(page.get());
    bottom->name = "gBottom";
    draw::picture(bottom.get(), "assets/image/box/box12.png", ui::_MW, ui::_H - 90, "imgPlate");
    auto myRank = guiparts::text(bottom.get(), "", 26);
    myRank->name = "txtMyRank";
    myRank->anchorX = 0;
    myRank->x = 30;
    myRank->y = ui::_H - 120;
    p->myRank = myRank;
    writeMyRank(*p);
    // Callbacks hold the state weakly: a tap, tick or reply that comes after the page's state is
    // gone finds nothing and returns.
    std::weak_ptr<Page> weak = p;
    activePage::button(c_, *bottom, "冲榜榜单", "btnTopList", 130, ui::_H - 60, true, scope.wrap([this, weak] {
                           if (auto pp = weak.lock()) openTopList(pp);
                       }));
    p->hint = draw::picture(bottom.get(), "assets/image/tip/tip50.png", kSlotX, kSlotY - 50, "imgSlotHint");
    // Disabled button without a handler. It stays until claimSlot finds that the counting period
    // is over for a player within the ladder.
    p->btnOff = activePage::button(c_, *bottom, "领取奖励", "btnClaimOff", kSlotX, kSlotY + 10, false);

    activePage::backButton(*page, "assets/image/button/btn40.png", scope.wrap([this, weak, onClose] {
        playButton();
        // Locked before onClose runs, so the state survives whatever onClose tears down and the
        // group can still be removed afterwards.
        auto pp = weak.lock();
        if (onClose) onClose();
        if (pp)
            if (auto g = pp->group.lock()) g->removeSelf();
    }));

    // Both updates run once by hand, otherwise the header and the slot would wait a full tick for
    // their first content.
    headerStatus(*p, t0);
    bottomUpdate(p, t0);
    startPageTimer(p);
    // The timer and the callbacks keep the state alive while the page stands.
    page->fields["page"] = p;
    return page;
}

void AtlistRankView::writeMyRank(Page& p) {
    if (auto t = p.myRank.lock()) t->setText("我的排名：" + placeText(model_->stateOf(p.type).rank));
}

// Starts the repeating tick, owned by the blocker. It is called at opening and again by
// restoreClaim, after claim has cancelled the earlier timer; calling it while a timer runs would
// leave two ticking and make left fall twice as fast.
void AtlistRankView::startPageTimer(const std::shared_ptr<Page>& p) {
    auto blocker = p->blocker.lock();
    if (!blocker) return;
    std::weak_ptr<Page> weak = p;
    p->timer = c_.engine.timers.performWithDelay(
        blocker, kTickMs,
        scope.wrap([this, weak](engine::TimerEvent&) {
            auto pp = weak.lock();
            if (!pp) return;
            const double t = now();
            // Ends the ticking when the blocker is gone, when the event has no iEnd, or from iEnd
            // on. This test comes before the updates, so the texts keep what the last tick wrote.
            if (!common::isExist(pp->blocker.lock().get()) || !pp->iEnd || t >= *pp->iEnd) {
                c_.engine.timers.cancel(pp->timer);
                return;
            }
            headerStatus(*pp, t);
            bottomUpdate(pp, t);
        }),
        0);
}

// The running period includes aStart and excludes aEnd: with 100 and 200, t = 150 shows a
// countdown of 50 and t = 200 shows the event as ended. Outside both branches the text is left
// alone.
void AtlistRankView::headerStatus(Page& p, double t) {
    auto status = p.status.lock();
    if (!status) return;
    if (p.aStart && p.aEnd && *p.aStart <= t && t < *p.aEnd) {
        status->setText("活动结束倒计时：" + ActiveTime::countdown(*p.aEnd - t));
    } else if (p.aEnd && t >= *p.aEnd) {
        status->setText("活动已结束");
    }
}

void AtlistRankView::bottomUpdate(const std::shared_ptr<Page>& pp, double t) {
    Page& p = *pp;
    // After the count has run out, further ticks stop here, so the closing dialog opens once and
    // the final slot text is not overwritten.
    if (p.ended) return;
    if (p.aEnd && t == *p.aEnd && p.type == AtlistRankViewModel::kAllianceType)
        model_->d.atListinfo[p.type].state = AtlistRankViewModel::kAllianceSettled;
    // The slot changes between aEnd and iEnd, both included. Before that it keeps the hint and the
    // disabled button from the page's creation.
    if (p.aEnd && p.iEnd && *p.aEnd <= t && t <= *p.iEnd) claimSlot(pp, t);
    // Falls by one per call, whatever the clock says, and the call at opening counts too: a start
    // value of 10 becomes 9 at once and reaches 0 on the ninth tick.
    p.left -= 1;
    if (p.left > 0) return;
    p.ended = true;
    std::weak_ptr<engine::Group> group = p.group;
    TextOptionOptions o;
    o.texts = {"活动已结束"};
    o.showType = 2;
    o.okListener = scope.wrap([this, group] {
        // The group is removed before the main view is made again, and is held weakly because the
        // player may answer the dialog after it has gone.
        if (auto g = group.lock()) g->removeSelf();  // the owned page timer ends with it
        createMainView();
    });
    c_.gUI->showTextOption(o);
    // The last countdown must go first, since the closing text takes the same place and the same
    // pointer.
    removeObj(p.slotText);
    if (auto btn = p.btnClaim.lock()) activePage::disable(*btn);
    if (auto g = group.lock()) {
        auto gone = guiparts::text(g.get(), "领奖时间已过", 26, "gray");
        gone->name = "txtSlot";
        gone->x = kSlotX;
        gone->y = kSlotY - 50;
        p.slotText = gone;
    }
}

// Chooses what the slot shows after aEnd: a refusal when the rank at opening is outside the
// ladder, a countdown while results are counted, then either the claim button or the stamp. It
// runs at each tick, so its steps must bear repeating.
void AtlistRankView::claimSlot(const std::shared_ptr<Page>& pp, double t) {
    Page& p = *pp;
    auto group = p.group.lock();
    if (!group) return;
    // The text is rebuilt on every call; without this removal a new line would be drawn over the
    // old one at each tick.
    removeObj(p.slotText);
    auto text = [&](const std::string& s, const char* colour) {
        auto txt = guiparts::text(group.get(), s, 24, colour);
        txt->name = "txtSlot";
        txt->x = kSlotX;
        txt->y = kSlotY - 50;
        p.slotText = txt;
    };
    if (!model_->checkInRank(p.r0, static_cast<double>(p.depth), p.type)) {
        removeObj(p.hint);
        text("未达到领奖要求", "gray");
        return;
    }
    // Claims open computeTime after aEnd. With aEnd 1000 and computeTime 600, t = 1200 shows a
    // countdown of 400 and t = 1600 goes on to the claim stage.
    if (p.aEnd && t < *p.aEnd + p.computeTime) {
        removeObj(p.hint);
        text("统计倒计时：" + ActiveTime::countdown(*p.aEnd + p.computeTime - t), nullptr);
        return;
    }
    removeObj(p.hint);
    removeObj(p.btnOff);
    if (model_->rankState(p.type)) {
        text("领奖倒计时：" + ActiveTime::countdown(p.iEnd ? *p.iEnd - t : 0), nullptr);
        // Makes the button on the first pass and keeps it on later ticks; the stamp below is
        // guarded in the same way.
        if (!p.btnClaim.lock()) {
            std::weak_ptr<Page> weak = pp;
            p.btnClaim = activePage::button(c_, *group, "领取奖励", "btnClaim", kSlotX, kSlotY + 10, true,
                                            scope.wrap([this, weak] {
                                                if (auto pp = weak.lock()) claim(pp);
                                            }));
        }
    } else if (!p.stamp.lock()) {
        p.stamp = draw::picture(group.get(), kStamp, kSlotX, kSlotY, "imgStamp");
    }
}

// Shows the stamp first and asks the server afterwards; a refusal is undone by restoreClaim.
void AtlistRankView::claim(const std::shared_ptr<Page>& p) {
    playButton();
    // Must come before the button is removed: a tick during the request would find no button and,
    // while rankState still holds, create a second one.
    c_.engine.timers.cancel(p->timer);
    // Hidden and not removed, so that restoreClaim can show the same countdown again.
    if (auto t = p->slotText.lock()) t->isVisible = false;
    if (auto b = p->btnClaim.lock()) b->removeSelf();
    p->btnClaim.reset();
    auto group = p->group.lock();
    if (!group) return;
    auto stamp = draw::picture(group.get(), kStamp, kSlotX, kSlotY, "imgStamp");
    p->stamp = stamp;
    std::weak_ptr<Page> weak = p;
    // Runs when the seal animation ends, or at once without animations. The request then waits
    // kClaimDelayMs on a timer owned by the page group, and the state is looked up again after the
    // wait.
    auto send = scope.wrap([this, weak] {
        auto pp = weak.lock();
        auto g = pp ? pp->group.lock() : nullptr;
        if (!g) return;
        c_.engine.timers.performWithDelay(g, kClaimDelayMs, scope.wrap([this, weak](engine::TimerEvent&) {
            auto pp = weak.lock();
            if (!pp) return;
            auto ok = scope.wrap([this, weak](const json& reward) {
                if (auto p2 = weak.lock()) showAwardWindow(p2, reward);
            });
            auto failed = scope.wrap([this, weak] {
                if (auto p2 = weak.lock()) restoreClaim(p2);
            });
            if (pp->type == AtlistRankViewModel::kAllianceType) {
                model_->reqAllianceAward(pp->type, ok, failed);
            } else {
                model_->reqGetAtListAward(pp->type, ok, failed);
            }
        }));
    });
    if (c_.animations) {
        SealOptions so;
        so.onComplete = send;
        c_.animations->seal(stamp, so);
    } else {
        send();
    }
}

// A refused claim: the stamp goes, the enabled button and its countdown come back and the
// page timer runs again.
void AtlistRankView::restoreClaim(const std::shared_ptr<Page>& p) {
    auto group = p->group.lock();
    if (!group || !common::isExist(group.get())) return;
    removeObj(p->stamp);
    if (auto t = p->slotText.lock()) t->isVisible = true;
    std::weak_ptr<Page> weak = p;
    // Stored in btnClaim before the timer restarts, so claimSlot finds it at the next tick and
    // adds no other.
    p->btnClaim = activePage::button(c_, *group, "领取奖励", "btnClaim", kSlotX, kSlotY + 10, true,
                                     scope.wrap([this, weak] {
                                         if (auto pp = weak.lock()) claim(pp);
                                     }));
    startPageTimer(p);
}

// Opens in stages: the dimmed backdrop and title at once, the frame and plate 200 ms later, and
// the text, icons and particles when the plate has slid in. The window can be closed at any stage,
// so each later step looks it up again.
void AtlistRankView::showAwardWindow(const std::shared_ptr<Page>& p, const json& reward) {
    auto win = ui::newGroup(view.get());
    win->name = "awardWindow";
    auto dim = draw::page(win.get(), 0.7, "dim");
    std::optional<int> channel = c_.gMusic ? c_.gMusic->playEffect("up_bgm") : std::nullopt;
    std::weak_ptr<engine::Group> weakWin = win;
    // Returning true in every phase keeps touches from reaching the page below. The window closes
    // on release, with the removal put off by 100 ms so that it does not happen inside its own
    // touch handler.
    dim->addEventListener("touch", engine::TouchListener([this, weakWin, channel](engine::TouchEvent& e) {
        if (e.phase == engine::Phase::Ended) {
            if (c_.gMusic) c_.gMusic->stopChannel(channel);
            if (auto w = weakWin.lock())
                c_.engine.timers.performWithDelay(w, 100, [weakWin](engine::TimerEvent&) {
                    if (auto w2 = weakWin.lock()) w2->removeSelf();
                });
        }
        return true;
    }));
    auto title = draw::picture(win.get(), "assets/image/title/title50.png", ui::_MW, ui::_MH - 300, "imgTitle");
    if (c_.animations) {
        SealOptions so;
        so.time = 800;
        c_.animations->seal(title, so);
    }
    // Copied because reward is a reference from the reply callback, while the later stages still
    // need the list.
    const json list = loose::list(reward);
    const std::string rankText = placeText(p->r0);
    std::weak_ptr<engine::DisplayObject> weakTitle = title;
    c_.engine.timers.performWithDelay(win, 200, scope.wrap([this, weakWin, weakTitle, list, rankText](engine::TimerEvent&) {
        auto w = weakWin.lock();
        if (!w) return;
        const int rows = activePage::rowsOf(list.size(), 5);
        // Grows by 122 per row of five icons, the same step awardRows gets below: two rows give
        // 444, with the top edge 222 above the middle and the first icon row 52 above it.
        const double h = 200 + rows * 122;
        draw::frame(w.get(), "assets/image/bg/bg57.png", 690, h, ui::_MH)->x = ui::_MW;
        auto plate = draw::picture(w.get(), "assets/image/box/box18.png", ui::_MW, ui::_MH - h / 2 + 60, "imgPlate");
        auto done = scope.wrap([this, weakWin, weakTitle, list, rankText, h] {
            auto w2 = weakWin.lock();
            if (!w2) return;
            auto txt = guiparts::text(w2.get(), "恭喜大人夺得冲榜第 " + rankText + " 名", 28);
            txt->name = "txtCongrats";
            txt->x = ui::_MW;
            txt->y = ui::_MH - h / 2 + 60;
            auto icons = ui::newGroup(w2.get());
            icons->name = "gAwards";
            activePage::awardRows(c_, *icons, list, 5, ui::_MW - 260, ui::_MH - h / 2 + 170, 130, 122, 0.9, false);
            if (c_.particleDesigner)
                if (auto fx = c_.particleDesigner->newEmitter("assets/particle/4.json")) {
                    fx->name = "emitter";
                    w2->insert(fx);
                    fx->x = ui::_MW;
                    fx->y = ui::_MH - h / 2;
                }
            // The frame and plate were added after the title, so it is raised above them again.
            if (auto t = weakTitle.lock()) t->toFront();
        });
        if (c_.animations) {
            SlideInOptions so;
            so.time = 300;
            so.onComplete = done;
            c_.animations->slideIn(plate, so);
        } else {
            done();
        }
    }));
}

void AtlistRankView::openTopList(const std::shared_ptr<Page>& p) {
    playButton();
    const int64_t type = p->type;
    std::weak_ptr<Page> weak = p;
    // Runs on the reply. The rows come from the model at that moment, and the own rank and value
    // from entries 1 and 2 of the reply's info; for an alliance event the own name is entry 3,
    // otherwise the player's nickname.
    auto show = scope.wrap([this, weak, type](const json& reply) {
        auto pp = weak.lock();
        if (!pp) return;
        const json& info = loose::get(reply, "info");
        RankListOptions o;
        o.aType = type;
        o.iMyrank = loose::at(info, 1);
        o.iMyPoint = loose::at(info, 2);
        o.sMyName = type == AtlistRankViewModel::kAllianceType ? loose::textAt(info, 3) : c_.userModel->data.nickName;
        o.tPlayerData = model_->d.tPlayerData;
        // The request may have brought a newer rank, so the page's own line is rewritten when the
        // popup closes.
        o.onComplete = scope.wrap([this, weak] {
            if (auto p2 = weak.lock()) writeMyRank(*p2);
        });
        createRankListPopup(o);
    });
    if (type == AtlistRankViewModel::kAllianceType) {
        model_->reqAllianceRank(type, show);
    } else {
        model_->reqPlayerData(type, show);
    }
}

}  // namespace client
