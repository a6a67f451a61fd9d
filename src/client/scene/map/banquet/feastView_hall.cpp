// The banquet hall over the street: the header with host, seats, number, score and
// countdown; the seats with their guests in a scroll view; the guest log; and the order
// of things when it opens.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Centres of the left and right seat columns in screen coordinates. drawSeat subtracts ui::_MW
// from them because the row group that holds the seats already sits at ui::_MW.
constexpr double kLeftX = 190, kRightX = 560, kLogRowHeight = 36;
constexpr double kPanelTop = FeastView::kHallHeight;

// Scales to `to` over ms, then runs next.
void scaleTo(engine::Engine& e, const engine::ObjectPtr& obj, double to, int64_t ms, std::function<void()> next,
             int64_t delay = 0) {
    engine::TransitionParams p;
    p.time = ms;
    p.delay = delay;
    p.set("xScale", to);
    p.set("yScale", to);
    // next is moved into the completion handler and may be empty, as in the closing step of a
    // pulse, so it is tested before the call.
    p.onComplete = [next = std::move(next)](engine::DisplayObject&) {
        if (next) next();
    };
    e.transitions.to(obj, std::move(p));
}

// One character per line.
std::string downwards(const std::string& name) {
    // Splits by the characters common::ustring yields, not by bytes, so multi-byte names stay
    // intact. The break goes before a character unless it is the first: "abc" becomes "a\nb\nc"
    // with no trailing line, and an empty name stays empty.
    std::string out;
    for (const std::string& ch : common::ustring(name)) {
        if (!out.empty()) out += "\n";
        out += ch;
    }
    return out;
}

}  // namespace

// Handles to the parts of one open hall that get redrawn. The hall's group owns this struct
// through its fields, so the pointers back into the display tree are weak; a strong one to the
// group would form a cycle and keep both alive. Any handle can expire, so users lock it first.
struct FeastView::Hall {
    std::weak_ptr<engine::Group> group, top, down, desks;
    std::weak_ptr<engine::ScrollView> scroll;
    std::weak_ptr<engine::Text> txtValue;
    bool canJoin = false;
};

ui::GroupPtr FeastView::createFeastHall() {
    if (!view) return nullptr;
    // Clears a hall that is still open before building the next, so two halls do not stack up in
    // the view.
    if (auto* old = hall()) common::cleanGroups(old);
    auto h = std::make_shared<Hall>();
    auto g = ui::newGroup(view.get());
    g->name = "gFeastHall";
    // This shared pointer keeps the Hall alive after the function returns. The callbacks below
    // hold weak copies and do nothing once the group and its fields are gone.
    g->fields["hall"] = h;
    h->group = g;
    hall_ = g;
    ui::newMaskLayer(g.get())->name = "maskHall";

    const FeastViewModel::FeastInfo& f = model_->d.feastInfo;
    const double kind = f.feastType;
    auto scroll = draw::verticalList(g.get(), 0, 0, ui::_W, kHallHeight, 0, 0);
    scroll->name = "svHall";
    h->scroll = scroll;
    // Created without a parent because the scroll view takes it over through insert. What goes
    // into this group moves with the scrolling, while the header, log and back button are attached
    // to g and stay put.
    auto content = ui::newGroup(nullptr);
    content->name = "gHallContent";
    scroll->insert(content);
    auto bg = engine::newImage(content.get(), kindPath("assets/image/scene/feast/bg/bg", kind, "_1.jpg"));
    bg->name = "imgHallBg";
    bg->anchorY = 0;
    bg->x = ui::_MW;
    // Six tiles at steps of 190 continue the background downwards from kSeatTop, the last one
    // starting at kSeatTop + 950.
    for (int i = 0; i < 6; ++i) {
        auto tile = engine::newImage(content.get(), kindPath("assets/image/scene/feast/bg/bg", kind, "_2.jpg"));
        tile->name = "imgHallTile";
        tile->anchorY = 0;
        tile->x = ui::_MW;
        tile->y = kSeatTop + i * 190.0;
    }
    // Added after the background and tiles so that the seats are drawn over them. refDesk empties
    // and refills this group without touching the background.
    auto desks = ui::newGroup(content.get());
    desks->name = "gDesks";
    h->desks = desks;

    auto band = draw::picture(g.get(), "assets/image/bg/bg58.png", ui::_MW, 40, "imgBand");
    band->rotation = 180;
    draw::picture(g.get(), kind == 1 ? "assets/image/scene/feast/title/5.png" : "assets/image/scene/feast/title/4.png",
                  ui::_MW, 50, "imgHallTitle");
    // top and down are separate groups so that refTop and refDown can each clear their own content
    // while the band, title, panel and button stay in place.
    auto top = ui::newGroup(g.get());
    top->name = "gHallTop";
    h->top = top;
    draw::picture(g.get(), "assets/image/box/box100.jpg", ui::_MW, (kPanelTop + ui::_H) / 2, "imgHallPanel");
    screenParts::text(g.get(), "宴会信息", 26, ui::_MW, kPanelTop + 20, "deepYellow", 0.5)->name = "txtLogTitle";
    auto down = ui::newGroup(g.get());
    down->name = "gHallLog";
    h->down = down;
    std::weak_ptr<Hall> weak = h;
    guiparts::imageButton(g.get(), "assets/image/button/btn67.png", "assets/image/button/btn67.png", ui::_W - 50, 50,
                          "btnHallBack", scope.wrap([this, weak] {
                              playButton();
                              refOpenFeast();
                              if (auto hh = weak.lock()) closeHall(hh);
                          }));

    // refresh has to run first: it sets canJoin, names the seat groups and creates the score text,
    // and openingOrder relies on all three.
    refresh(h, 0);
    openingOrder(h);
    return g;
}

void FeastView::closeHall(const std::shared_ptr<Hall>& h) {
    if (auto g = h->group.lock()) common::cleanGroups(g.get());
}

// Redraws the three changing parts from the model's present data. canJoin is worked out before
// refDesk because drawSeat reads it to decide whether free seats can be tapped. A pulse of 1 makes
// the new score text swell once.
void FeastView::refresh(const std::shared_ptr<Hall>& h, int pulse) {
    h->canJoin = model_->getIsCanJoin(model_->d.feastInfo.userID);
    refTop(h, pulse);
    refDown(h);
    refDesk(h);
}

// ---------------------------------------------------------------- header

void FeastView::refTop(const std::shared_ptr<Hall>& h, int pulse) {
    auto top = h->top.lock();
    if (!common::isExist(top)) return;
    // With 0 the group is emptied but kept, since it is filled again right below. The old score
    // text goes with it, so h->txtValue must be set anew on each pass.
    common::cleanGroups(top.get(), 0);
    const FeastViewModel& m = *model_;
    const FeastViewModel::FeastInfo& f = m.d.feastInfo;
    const json& cfg = m.getFeastConfig(f.feastType);
    const double seatNum = loose::num(cfg, "seatNum", 0);
    engine::Group* g = top.get();
    screenParts::text(g, f.name, 30, ui::_MW, 120, "deepYellow", 0.5)->name = "txtHost";
    screenParts::text(g, "宴会席位：" + numText(static_cast<double>(m.d.tNotice.size())) + "/" + numText(seatNum), 26, 40,
                      165)
        ->name = "txtSeats";
    screenParts::text(g, "玩家编号：" + std::to_string(f.userID), 26, 400, 165)->name = "txtNumber";
    auto scoreLabel = screenParts::text(g, "宴会分数：", 26, 40, 205);
    scoreLabel->name = "txtScoreLabel";
    const double score = m.getFeastCalInfo();
    // Placed by the measured width of its label, so the number follows the label directly. A score
    // of 0 counts as green; red is for negative totals.
    auto value = screenParts::text(g, numText(score), 26, 40 + scoreLabel->width(), 205, score < 0 ? "red" : "green");
    value->name = "txtValue";
    h->txtValue = value;
    // Grows to 1.6 and back to 1, half a second each way. The text is held weakly because another
    // refresh may replace it between the two steps.
    if (pulse == 1) scaleTo(c_.engine, value, 1.6, 500, [this, weakValue = std::weak_ptr<engine::Text>(value)] {
        if (auto v = weakValue.lock(); common::isExist(v)) scaleTo(c_.engine, v, 1, 500, {});
    });
    auto cdLabel = screenParts::text(g, "倒计时：", 26, 400, 205);
    cdLabel->name = "txtCountdownLabel";
    auto countdown = screenParts::text(g, "", 26, 400 + cdLabel->width(), 205, "green");
    countdown->name = "txtCountdown";
    // When the player's own banquet is already settled, the label stays with an empty time and no
    // countdown is started, so the "ended" message below cannot appear for it.
    const bool mineSettled = f.userID == c_.userModel->data.userID && m.isSettled();
    if (mineSettled) return;
    gfunc::CountdownOptions o;
    o.txtObj = countdown;
    // Seconds left until the banquet expires. Opened at 1000 with expiredSeconds 7200 and now at
    // 5000, it gives 1000 + 7200 - 5000 = 3200.
    o.iCountSeconds = f.openTime + loose::num(cfg, "expiredSeconds", 0) - now();
    std::weak_ptr<Hall> weak = h;
    // The countdown may finish after the hall was closed, so the group is checked before the
    // message is shown. Confirming the message refreshes the street first and then closes the
    // hall, the same order as the back button.
    o.onComplete = scope.wrap([this, weak] {
        auto hh = weak.lock();
        if (!hh || !common::isExist(hh->group.lock())) return;
        TextOptionOptions t;
        t.texts = {"宴会已结束"};
        t.showType = 2;
        t.okListener = scope.wrap([this, weak] {
            refOpenFeast();
            if (auto again = weak.lock()) closeHall(again);
        });
        c_.gUI->showTextOption(t);
    });
    gfunc::displayCountdown(c_.engine.timers, o);
}

// Swells the score after a 300 ms delay, swaps in the total and its colour at the largest size,
// then shrinks back. openingOrder uses it to move from the score without the newly reported
// visitors to the full one. The text is checked again at the peak because a refresh may have
// replaced it meanwhile.
void FeastView::pulseScore(const std::shared_ptr<Hall>& h, double total) {
    auto v = h->txtValue.lock();
    if (!common::isExist(v)) return;
    std::weak_ptr<engine::Text> weak = v;
    scaleTo(c_.engine, v, 1.6, 600, [this, weak, total] {
        auto t = weak.lock();
        if (!common::isExist(t)) return;
        t->setText(numText(total));
        draw::colour(*t, total < 0 ? "red" : "green");
        scaleTo(c_.engine, t, 1, 500, {});
    }, 300);
}

// ---------------------------------------------------------------- guest log

void FeastView::refDown(const std::shared_ptr<Hall>& h) {
    auto down = h->down.lock();
    if (!common::isExist(down)) return;
    common::cleanGroups(down.get(), 0);
    const auto& guests = model_->d.tNotice;
    // An empty guest list gets a placeholder line and no scroll view.
    if (guests.empty()) {
        screenParts::text(down.get(), "暂无人前来赴宴", 26, ui::_MW, kPanelTop + 150, nullptr, 0.5)->name = "txtNoGuest";
        return;
    }
    auto list = draw::verticalList(down.get(), 5, ui::_H - 250, 740, 240, 30, 10);
    list->name = "svHallLog";
    auto rows = ui::newGroup(nullptr);
    rows->name = "gLogRows";
    list->insert(rows);
    for (size_t i = 0; i < guests.size(); ++i) {
        const FeastViewModel::Guest& gst = guests[i];
        // A way of attending without a feastJoin row leaves cost null and is shown with a score of
        // 0, so the guest still gets a log line.
        const auto total = model_->getFeastTotal(gst.joinType);
        const json cost = total ? FeastViewModel::firstRecord(total->first) : json();
        const std::string score = numText(total ? total->second : 0);
        std::string line;
        const char* colour = "green";
        // Ways below 3 are worded as an ingot gift, kSabotage as a disturbance, and the rest as an
        // item gift. The sabotage line leaves out the plus sign, so a negative score shows just
        // its own minus.
        if (gst.joinType < 3) {
            line = "前来赴宴，献上" + numText(loose::numAt(cost, 4)) + "元宝礼金，宴会分数+" + score;
        } else if (gst.joinType == FeastViewModel::kSabotage) {
            line = "故意在宴会中放老鼠捣乱，宴会分数 " + score;
            colour = "red";
        } else {
            // Both a missing cost and an item whose name comes back empty are written as "无", so
            // the sentence never has a gap.
            const std::string item = cost.is_null() ? std::string("无") : c_.userModel->getFormatName(cost);
            line = "前来赴宴，献上" + (item.empty() ? std::string("无") : item) + "，宴会分数+" + score;
        }
        auto row = ui::newGroup(rows.get());
        row->name = "gLogRow" + std::to_string(i + 1);
        // Rows are placed by their middle: with a height of 36 the first lies at 18 and the second
        // at 54. The scroll height set after the loop is the guest count times the same 36, so the
        // two must change together.
        row->y = (static_cast<double>(i) + 0.5) * kLogRowHeight;
        auto name = screenParts::text(row.get(), std::to_string(i + 1) + ". " + gst.name, 22, 20, 0,
                                      colour == std::string("red") ? "red" : "green");
        name->name = "txtLogName";
        screenParts::text(row.get(), line, 22, 20 + name->width() + 6, 0, colour)->name = "txtLogText";
    }
    list->setScrollHeight(static_cast<double>(guests.size()) * kLogRowHeight);
}

// ---------------------------------------------------------------- seats

void FeastView::refDesk(const std::shared_ptr<Hall>& h) {
    auto desks = h->desks.lock();
    if (!common::isExist(desks)) return;
    common::cleanGroups(desks.get(), 0);
    const double kind = model_->d.feastInfo.feastType;
    // A missing or negative seatNum becomes 0, which draws no seats instead of failing.
    const auto seatNum = static_cast<int64_t>(std::max(0.0, loose::num(model_->getFeastConfig(kind), "seatNum", 0)));
    std::shared_ptr<ui::Group> row;
    for (int64_t seat = 1; seat <= seatNum; ++seat) {
        // Two seats share a row: seats 1 and 2 give row 1, seats 3 and 4 give row 2. openingOrder
        // repeats this formula to find a seat by its group names.
        const int64_t r = (seat + 1) / 2;
        // The odd, left-hand seat creates the row and the even seat after it reuses it. Because
        // the loop starts at 1, row is set before drawSeat dereferences it. With an odd seatNum
        // the last row holds a left seat alone.
        if (seat % 2 == 1) {
            row = ui::newGroup(desks.get());
            row->name = "gRow" + std::to_string(r);
            row->x = ui::_MW;
            row->y = kSeatTop + static_cast<double>(r - 1) * kSeatRowHeight + kSeatRowHeight / 2;
            if (r % 2 == 1) draw::picture(row.get(), kindPath("assets/image/scene/feast/bg/bg", kind, "_2.jpg"), 0, 0, "imgRowTile");
        }
        drawSeat(h, *row, seat);
        // One dance effect follows each full block of four seats: seat 4 puts it at kDanceTop,
        // seat 8 one kDanceGap lower. Being inserted after those seats, it is drawn over them.
        if (seat % 4 == 0 && c_.gUI->effects) {
            EffectSpriteOptions o;
            o.name = "dance";
            o.time = kDanceMs;
            o.loop = 0;
            o.loopDirection = "bounce";
            if (auto fx = c_.gUI->effects->createEffectSprite(o)) {
                fx->name = "fxDance";
                desks->insert(fx);
                fx->x = ui::_MW;
                fx->y = kDanceTop + static_cast<double>(seat / 4 - 1) * kDanceGap;
            }
        }
    }
    // The row count is rounded up, so 5 seats need 3 rows. The height never falls below
    // kHallHeight, and 40 is added as space under the last row.
    if (auto sv = h->scroll.lock())
        sv->setScrollHeight(std::max(kHallHeight, kSeatTop + static_cast<double>((seatNum + 1) / 2) * kSeatRowHeight + 40));
}

// Draws one seat in its row: an occupied seat shows the guest and returns early without a tap
// handler, while a free one gets the guide and the join dialog when canJoin holds. side is -1 on
// the left and 1 on the right and mirrors the offsets.
void FeastView::drawSeat(const std::shared_ptr<Hall>& h, engine::Group& row, int64_t seat) {
    const bool left = seat % 2 == 1;
    const double side = left ? -1 : 1;
    const double kind = model_->d.feastInfo.feastType;
    auto g = ui::newGroup(&row);
    g->name = "gSeat" + std::to_string(seat);
    g->x = (left ? kLeftX : kRightX) - ui::_MW;
    if (left) row.fields["gLeft"] = std::weak_ptr<engine::Group>(g);
    const FeastViewModel::Guest* guest = model_->guestAt(seat);
    const bool wrecked = guest && guest->joinType == FeastViewModel::kSabotage;
    // A wrecked desk uses one picture for both sides and all kinds of banquet; otherwise the
    // picture depends on side and feastType. A saboteur also gets no dish, and the name turns red.
    const std::string desk = wrecked ? std::string("assets/image/scene/feast/desk/fall2.png")
                                     : kindPath(std::string("assets/image/scene/feast/desk/") + (left ? "left" : "right"),
                                                kind, ".png");
    auto imgDesk = draw::picture(g.get(), desk, 0, 30, "imgDesk");
    if (guest) {
        draw::picture(g.get(), "assets/image/box/box101.png", side * 110, -20, "imgPlate");
        auto name = screenParts::text(g.get(), downwards(guest->name), 22, side * 110, -20, nullptr, 0.5);
        name->name = "txtGuest";
        if (wrecked) name->setFillColor(draw::hexColor("ff0000"));
        if (!wrecked) draw::picture(g.get(), kindPath("assets/image/scene/feast/desk/", guest->joinType, ".png"), 0, 10, "imgDish");
        auto head = ui::newGroup(g.get());
        head->name = "gHead";
        // The head sits on the opposite side of the desk's centre from the name plate: for a left
        // seat the plate is at -110 and the head at 20.
        head->x = -side * 20;
        head->y = -80;
        auto frame = draw::picture(head.get(), "assets/image/button/btn89.png", 0, 0, "imgHeadBox");
        if (left) frame->xScale = -1;
        head->fields["imgHeadBox"] = std::weak_ptr<engine::DisplayObject>(frame);
        // createHead may return nothing, in which case the frame stays without a face.
        if (auto face = c_.userModel->createHead(guest->figureID, guest->officeLV, guest->honorID)) {
            face->name = "imgGuestHead";
            face->xScale = face->yScale = 0.5;
            head->insert(face);
        }
        if (c_.animations) c_.animations->breathingScale(head);
        return;
    }
    if (!h->canJoin) return;
    auto guide = draw::picture(g.get(), "assets/image/other/guide.png", 0, -40, "imgGuide");
    if (c_.animations) c_.animations->upDownAction(guide);
    // Gathers what the join dialog needs while the seat is drawn. holdTime carries the open time
    // of the banquet in the hall, which together with the host's userID tells which banquet is
    // meant.
    SeatArgs a;
    a.deskIndex = seat;
    a.userID = model_->d.feastInfo.userID;
    a.holdTime = model_->d.feastInfo.openTime;
    a.obj = g;
    a.imgGuide = guide;
    std::weak_ptr<Hall> weak = h;
    // A drag on a seat scrolls the hall.
    if (auto sv = h->scroll.lock()) GFunc::setView(*imgDesk, ui::scrollTargetOf(sv));
    c_.gFunc->setTap(imgDesk, scope.wrap([this, a, weak, left] {
        playButton();
        // The dialog's callback redraws the whole hall, since a join changes the seats, the log
        // and the score together. The hall may have been closed while the dialog was up, hence the
        // check.
        showSeatDialog(a, scope.wrap([this, weak, left] {
            auto hh = weak.lock();
            if (!hh || !common::isExist(hh->group.lock())) return;
            // A join through a right-hand seat makes the score pulse.
            refresh(hh, left ? 0 : 1);
        }));
    }), 1.0, 1.0);
}

// ---------------------------------------------------------------- opening

void FeastView::openingOrder(const std::shared_ptr<Hall>& h) {
    // Runs once on a freshly drawn hall. Scrolling to a free seat comes before scrolling to the
    // player's own seat, so the latter has the last word if both apply; the own-banquet popups
    // follow, and the travel shield is added last to lie over the hall.
    auto sv = h->scroll.lock();
    auto desks = h->desks.lock();
    const FeastViewModel& m = *model_;
    const int64_t me = c_.userModel->data.userID;
    // Looks a seat up by the names refDesk and drawSeat gave: seat 6 is gSeat6 inside gRow3.
    // Returns null when the row or seat was not drawn, for example for a seat number beyond
    // seatNum.
    auto findSeat = [&](int64_t seat) -> engine::ObjectPtr {
        if (!desks) return nullptr;
        auto* row = dynamic_cast<engine::Group*>(screenParts::child(*desks, "gRow" + std::to_string((seat + 1) / 2)));
        auto* s = row ? screenParts::child(*row, "gSeat" + std::to_string(seat)) : nullptr;
        return s ? s->shared_from_this() : nullptr;
    };
    if (h->canJoin && sv) {
        const auto seatNum = static_cast<int64_t>(loose::num(m.getFeastConfig(m.d.feastInfo.feastType), "seatNum", 0));
        for (int64_t seat = 1; seat <= seatNum; ++seat)
            if (!m.guestAt(seat)) {
                if (auto s = findSeat(seat)) {
                    GFunc::ScrollToItemOptions o;
                    o.view = sv;
                    o.item = s;
                    c_.gFunc->scrollToItem(o);
                }
                // Stops at the first free seat even when its group was not found, so no later seat
                // is scrolled to instead.
                break;
            }
    }
    for (const FeastViewModel::Guest& g : m.d.tNotice) {
        if (g.userID != me) continue;
        auto s = findSeat(g.seat);
        if (!s) break;
        if (sv) {
            GFunc::ScrollToItemOptions o;
            o.view = sv;
            o.item = s;
            c_.gFunc->scrollToItem(o);
        }
        // A left seat is scaled by itself, a right seat through its parent row, falling back to
        // the seat if it has no parent.
        engine::ObjectPtr target = g.seat % 2 == 1 ? s : s->parent() ? s->parent()->shared_from_this() : s;
        std::weak_ptr<engine::DisplayObject> weak = target;
        engine::Engine* e = &c_.engine;
        // The seat swells to 1.04, dips to 0.97 and settles at 1, two seconds in all. Each step
        // locks the target again because a refresh in between removes the seat groups.
        scaleTo(*e, target, 1.04, 800, [e, weak] {
            auto t = weak.lock();
            if (!common::isExist(t)) return;
            scaleTo(*e, t, 0.97, 800, [e, weak] {
                if (auto t2 = weak.lock(); common::isExist(t2)) scaleTo(*e, t2, 1, 400, {});
            });
        });
        break;
    }
    if (m.d.feastInfo.userID == me) {
        std::weak_ptr<Hall> weak = h;
        if (m.isSettled()) {
            showFeastSummary(m.d.feastInfo.feastType, scope.wrap([this, weak] {
                if (auto hh = weak.lock()) closeHall(hh);
            }));
        } else {
            const double total = m.getFeastCalInfo();
            // showOfflineVisitors writes the visitors' share of the score here before it returns.
            // The variable is local, so the address must not be used by anything that runs later;
            // the callback captures total instead.
            double iScore = 0;
            auto popup = showOfflineVisitors(scope.wrap([this, weak, total] {
                if (auto hh = weak.lock()) pulseScore(hh, total);
            }), &iScore);
            // With a popup the header first shows the score without those visitors: a total of 120
            // with iScore 30 reads 90 until the callback pulses it to 120. Without one the full
            // total from refTop stays.
            if (popup)
                if (auto v = h->txtValue.lock()) v->setText(numText(total - iScore));
        }
    }
    if (h->canJoin) {
        auto g = h->group.lock();
        if (!g) return;
        // Covers the hall while the travel scene plays and is removed by its callback. The weak
        // pointer covers the case that the hall and its shield were cleared before then.
        auto shield = ui::newMaskLayer(g.get(), 1.0);
        shield->name = "maskTravel";
        std::weak_ptr<engine::DisplayObject> weakShield = shield;
        showGoingToFeast(m.d.feastInfo.name, scope.wrap([weakShield] {
            if (auto s = weakShield.lock()) s->removeSelf();
        }));
    }
}

}  // namespace client
