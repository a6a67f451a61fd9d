// The notice board at the foot of the court: a one-line ticker of the newest notice, and
// the list that slides up from below with the kill-streak banner and the challenges.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/court/yamenRows.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/scene/map/court/yamenView_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;
using yamenParts::runs;

namespace {

// Builds the notice board and runs its two states, closed with a one-line ticker and open with a
// sliding list. createNoticeView sets up a Notice record and stores it in notice_; the later steps
// find their display objects through that record. A press on the toggle either closes the list at
// once or first asks the model for notices and opens it from the reply. Both directions end in a
// small closing step, landed or gone, which flips the open flag, redraws the ticker, turns the
// arrow and removes the guard. A row's challenge button leads through a servant picker to the
// pre-fight view.
constexpr double kPlateY = ui::_H - 80, kTickerW = 440;
constexpr double kListW = 750, kListH = 935, kRowH = 200;
constexpr double kListTop = ui::_H - 160 - kListH;
constexpr int64_t kSlideMs = 100, kBobMs = 500;

}  // namespace

// The record holds weak pointers, so it does not keep removed display objects alive. Callbacks in
// turn hold the record weakly and compare it with notice_, which tells them whether the board they
// were started for is still the current one.
struct YamenView::Notice {
    std::weak_ptr<engine::Group> board, holder, ticker, list, slide;
    std::weak_ptr<engine::DisplayObject> arrow, guard;
    bool open = false;
};

// Locking alone is not enough: an object can still be referenced after it was taken off the
// display, so isExist is asked as well. The result is a borrowed pointer, to be used at once and
// not stored.
engine::Group* YamenView::noticeBoard() const {
    if (!notice_) return nullptr;
    auto g = notice_->board.lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}

engine::Group* YamenView::noticeList() const {
    if (!notice_) return nullptr;
    auto g = notice_->list.lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}

// The flag changes when a slide has ended, so this is still false while the list rises and still
// true while it sinks.
bool YamenView::noticeOpen() const { return notice_ && noticeBoard() && notice_->open; }

engine::Group* YamenView::createNoticeView() {
    auto* main = mainGroup();
    if (!main) return nullptr;
    auto n = std::make_shared<Notice>();
    notice_ = n;
    auto board = ui::newGroup(main);
    board->name = "gNotice";
    n->board = board;
    // The list is built later but goes into this holder, so its place among the board's children
    // is fixed here, ahead of the plate, the ticker and the toggle.
    auto holder = ui::newGroup(board.get());
    holder->name = "gNoticeHolder";
    n->holder = holder;
    auto plate = draw::picture(board.get(), "assets/image/box/box20.png", ui::_MW, kPlateY, "imgNoticePlate");
    plate->yScale = 0.8;
    // With no notices the board is just the plate. The ticker and arrow pointers stay empty, and
    // refreshTicker then returns early on the missing ticker.
    if (loose::size(model_->d.noticeInfo) == 0) return board.get();

    auto ticker = ui::newGroup(board.get());
    ticker->name = "gTicker";
    n->ticker = ticker;
    refreshTicker();

    auto toggle =
        guiparts::imageButton(board.get(), "assets/image/button/btn29.png", "assets/image/button/btn29_over.png",
                              ui::_W - 70, kPlateY, "btnNoticeToggle", scope.wrap([this] { pressNoticeToggle(); }));
    auto arrow = draw::picture(board.get(), "assets/image/other/angle.png", ui::_W - 70, kPlateY, "imgNoticeArrow");
    n->arrow = arrow;
    // The arrow bobs while the board exists.
    std::weak_ptr<engine::DisplayObject> weakArrow = arrow;
    // The step has to call itself again after each leg. It reaches itself through a weak pointer,
    // because a function object that owned itself could not be freed.
    auto step = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> weakStep = step;
    *step = [this, weakArrow, weakStep](int dir) {
        auto a = weakArrow.lock();
        auto s = weakStep.lock();
        // This ends the bobbing: once the arrow is gone, no further leg is started.
        if (!a || !s || !common::isExist(a.get())) return;
        engine::TransitionParams p;
        p.time = kBobMs;
        // With dir -1 the arrow goes to 5 above kPlateY, and the next leg, called with +1, takes
        // it to 5 below. After the first leg it therefore travels 10 each time, 500 ms per leg.
        p.set("y", kPlateY + 5 * dir);
        p.onComplete = [weakStep, dir](engine::DisplayObject&) {
            if (auto f = weakStep.lock()) (*f)(-dir);
        };
        c_.engine.transitions.to(a, std::move(p));
    };
    // The arrow owns the step. Without this the function would die when createNoticeView returns,
    // and the first completed leg would find nothing to call.
    arrow->fields["bob"] = step;
    (*step)(-1);
    (void)toggle;
    return board.get();
}

// Mode 1 shows the condition line that belongs to the open list; no mode, or another value, shows
// the newest notice. The group is emptied first, so calling this again replaces the text instead
// of stacking it.
void YamenView::refreshTicker(std::optional<int> mode) {
    if (!notice_) return;
    auto ticker = notice_->ticker.lock();
    if (!ticker || !common::isExist(ticker.get())) return;
    clear(ticker.get());
    const double y = kPlateY - 20;
    if (mode && *mode == 1) {
        label(ticker.get(), yamenRows::noticeCondition(model_->d.noticeConditions), 26, "white", 40, kPlateY, 0)->name =
            "txtCondition";
        return;
    }
    const json& row = loose::at(model_->d.noticeInfo, 1);
    // A missing or malformed first notice leaves the ticker empty.
    if (!row.is_array()) return;
    auto name = label(ticker.get(), loose::textAt(row, 2), 26, "orange", 40, y, 0);
    name->name = "txtTickerName";
    // The honour follows the measured name: a name 100 wide puts its left edge at 40 + 100 + 8 =
    // 148.
    double x = 40 + name->width() + 8;
    // Three outcomes: an image made by the user model is used as it is; without one, a field that
    // yields no ID falls back to the picture at honourPath; a valid ID without an image shows
    // nothing.
    if (auto honour = c_.userModel->createHonorImg(yamenRows::honourID(loose::at(row, 9)).value_or(0))) {
        ticker->insert(honour);
        honour->name = "imgTickerHonour";
        honour->anchorX = 0;
        honour->x = x;
        honour->y = y;
    } else if (!yamenRows::honourID(loose::at(row, 9))) {
        draw::picture(ticker.get(), yamenRows::honourPath(loose::at(row, 9)), x + 30, y, "imgTickerHonour");
    }
    ServantModel names(&c_.userModel->env);
    auto text =
        yamenParts::paragraph(c_, ticker.get(), runs(yamenRows::noticeTicker(row, names.getName(loose::intAt(row, 3)))),
                              22, kTickerW, "txtTicker", 40, y + 22);
    if (!text) return;
    // Only the first line shows; an overflow ends in a green "....".
    if (text->lineNum > 1) {
        // Lines are numbered from 1 in lineObject, so the loop starts at the second and leaves the
        // first in place.
        for (int l = 2; l <= text->lineNum; ++l)
            for (auto& t : text->lineObject[l]) t->removeSelf();
        double end = 0;
        // The right edge is the largest x + width on the line. Pieces at 0 (200 wide) and 200 (230
        // wide) give 430, where the dots begin.
        for (auto& t : text->lineObject[1]) end = std::max(end, t->x + t->width());
        auto more = guiparts::text(text.get(), "....", 22, "green");
        more->name = "txtTickerMore";
        more->anchorX = 0;
        more->anchorY = 0;
        more->x = end;
        // The dots take the height of the line's first piece; an empty line has no piece to ask,
        // hence the 0.
        more->y = text->lineObject[1].empty() ? 0 : text->lineObject[1].front()->y;
    }
}

void YamenView::pressNoticeToggle() {
    playEffect("button");
    auto n = notice_;
    auto board = n ? n->board.lock() : nullptr;
    if (!board || !common::isExist(board.get())) return;
    // The guard is laid over the board for the whole press, through the request and the slide.
    // Whichever ending is reached finds it through n->guard and removes it.
    auto guard = ui::newMaskLayer(board.get(), 0.01);
    guard->name = "noticeGuard";
    n->guard = guard;
    if (n->open) {
        closeNoticeList();
        return;
    }
    std::weak_ptr<Notice> weak = n;
    auto dropGuard = [weak] {
        if (auto nn = weak.lock())
            if (auto g = nn->guard.lock()) g->removeSelf();
    };
    // The reply can come after the board was removed or rebuilt, so the record is checked against
    // notice_ before anything is drawn. The rows are then read from model_->d and not from the
    // callback's argument. A failed request just drops the guard.
    model_->reqNotice(scope.wrap([this, weak, dropGuard](const json&) {
        auto nn = weak.lock();
        if (!nn || nn != notice_ || !noticeBoard()) return;
        if (loose::size(model_->d.noticeInfo) == 0) {
            // Nothing to list: back to an empty ticker.
            if (auto t = nn->ticker.lock()) clear(t.get());
            dropGuard();
            return;
        }
        openNoticeList();
    }),
                      scope.wrap(dropGuard));
}

// The ticker is emptied before the slide and filled again by landed, so neither text shows while
// the list is moving.
void YamenView::openNoticeList() {
    auto n = notice_;
    if (!n) return;
    if (auto t = n->ticker.lock()) clear(t.get());
    createNoticeList();
    auto slide = n->slide.lock();
    std::weak_ptr<Notice> weak = n;
    auto landed = [this, weak] {
        auto nn = weak.lock();
        if (!nn) return;
        if (auto g = nn->guard.lock()) g->removeSelf();
        nn->open = true;
        refreshTicker(1);
        if (auto a = nn->arrow.lock()) a->rotation = 180;
    };
    // Without a sliding group there is no transition to wait for, so the closing step runs
    // directly; otherwise the guard would stay up.
    if (!slide) {
        landed();
        return;
    }
    engine::TransitionParams p;
    p.time = kSlideMs;
    p.set("y", 0);
    p.onComplete = [landed](engine::DisplayObject&) { landed(); };
    c_.engine.transitions.to(slide, std::move(p));
}

void YamenView::closeNoticeList() {
    auto n = notice_;
    if (!n) return;
    std::weak_ptr<Notice> weak = n;
    // The list is removed here and not at the press, so it stays visible while it slides down. The
    // ticker goes back to the newest notice.
    auto gone = [this, weak] {
        auto nn = weak.lock();
        if (!nn) return;
        nn->open = false;
        refreshTicker();
        if (auto l = nn->list.lock()) l->removeSelf();
        if (auto a = nn->arrow.lock()) a->rotation = 0;
        if (auto g = nn->guard.lock()) g->removeSelf();
    };
    auto slide = n->slide.lock();
    // If the slide has already gone, no transition could report its end, so the state is put right
    // immediately.
    if (!slide || !common::isExist(slide.get())) {
        gone();
        return;
    }
    engine::TransitionParams p;
    p.time = kSlideMs;
    // The same offset at which createNoticeList places a new slide, one screen height down.
    p.set("y", ui::_H);
    p.onComplete = [gone](engine::DisplayObject&) { gone(); };
    c_.engine.transitions.to(slide, std::move(p));
}

engine::Group* YamenView::createNoticeList() {
    auto n = notice_;
    auto holder = n ? n->holder.lock() : nullptr;
    if (!holder || !common::isExist(holder.get())) return nullptr;
    // At most one list hangs in the holder; an earlier one is replaced.
    if (auto old = n->list.lock()) old->removeSelf();
    auto list = ui::newGroup(holder.get());
    list->name = "gNoticeList";
    n->list = list;
    ui::newMaskLayer(list.get(), 0.6)->name = "noticeDim";
    // The dim layer is a child of the list and not of the slide, so it stays still while the
    // frame, banner and rows move together.
    auto slide = ui::newGroup(list.get());
    slide->name = "gNoticeSlide";
    slide->y = ui::_H;
    n->slide = slide;
    // The frame is 120 taller than the rows and its centre is 60 higher, so its bottom edge meets
    // the list's and the extra 120 lies above kListTop. The kill banner is centred in that strip.
    if (auto bg = draw::frame(slide.get(), "assets/image/image9/image57.png", kListW, kListH + 120,
                              kListTop + kListH / 2 - 60))
        bg->x = ui::_MW;

    const json& kill = model_->d.killInfo;
    if (loose::size(kill) > 0) {
        auto banner = ui::newGroup(slide.get());
        banner->name = "gKillBanner";
        banner->x = ui::_MW;
        banner->y = kListTop - 60;
        draw::frame(banner.get(), "assets/image/image9/image120.png", 700, 70);
        auto speaker = draw::picture(banner.get(), "assets/image/other/laba.png", -310, 0, "imgSpeaker");
        if (c_.animations) c_.animations->breathingScale(speaker, {1, 0.9, 500});
        draw::picture(banner.get(), "assets/image/other/haowai.png", -230, 0, "imgHaowai");
        yamenParts::paragraph(c_, banner.get(), runs(yamenRows::killBanner(kill)), 24, 480, "txtKillBanner", -180, -14);
    }

    // Rows are built on demand, so the callback carries its own copy; a later change to the
    // model's notices cannot shift the rows of a list already shown.
    const json rows = model_->d.noticeInfo;
    yamenParts::tableRows(c_, slide.get(), kListW, kListH, kRowH, loose::size(rows), ui::_MW, kListTop + kListH / 2,
                          "noticeRows", scope.wrap([this, rows](RowGroup& row) {
                              drawNoticeRow(row, loose::at(rows, static_cast<size_t>(std::max(row.index, 0))),
                                            row.index);
                          }));
    return list.get();
}

// Inside a row x counts from the middle and y from the top edge, so left is -375 and kRowH / 2 is
// the vertical centre.
void YamenView::drawNoticeRow(engine::Group& row, const json& notice, int index) {
    const double left = -kListW / 2;
    draw::picture(&row, "assets/image/other/rank4.png", left + 60, kRowH / 2, "imgRowBadge");
    label(&row, std::to_string(index), 28, "yellow", left + 60, kRowH / 2)->name = "txtRowNumber";
    auto name = label(&row, loose::textAt(notice, 2), 26, "orange", left + 120, 35, 0);
    name->name = "txtNoticeName";
    const json& honourField = loose::at(notice, 9);
    if (auto honour = c_.userModel->createHonorImg(yamenRows::honourID(honourField).value_or(0))) {
        row.insert(honour);
        honour->name = "imgNoticeHonour";
        honour->anchorX = 0;
        honour->x = name->x + name->width() + 8;
        honour->y = 35;
    } else if (!yamenRows::honourID(honourField)) {
        draw::picture(&row, yamenRows::honourPath(honourField), name->x + name->width() + 38, 35, "imgNoticeHonour");
    }
    ServantModel names(&c_.userModel->env);
    yamenParts::paragraph(c_, &row, runs(yamenRows::noticeListLine(notice, names.getName(loose::intAt(notice, 3)))), 22,
                          420, "txtNoticeLine", left + 120, 65);
    label(&row, "时间：" + loose::textAt(notice, 7), 22, "white", left + 120, kRowH - 30, 0)->name = "txtNoticeTime";
    const int64_t userID = loose::intAt(notice, 1);
    // The player's own notices get no challenge button. Anything added below this return would be
    // missing from those rows too.
    if (userID == c_.userModel->data.userID) return;
    yamenParts::rowButton(c_, &row, "挑战", "btnChallenge", kListW / 2 - 100, kRowH / 2,
                          scope.wrap([this, userID](engine::TouchEvent&) {
                              playEffect("button");
                              challenge(userID);
                          }));
}

// Refused while haveAccept is 1. The picker is inserted into the board, so removing the board
// after a successful reqReady takes the picker with it before the pre-fight view is built.
void YamenView::challenge(int64_t userID) {
    if (model_->d.haveAccept == 1) {
        c_.gUI->toast(YamenViewModel::kCaseRunning);
        return;
    }
    auto board = notice_ ? notice_->board.lock() : nullptr;
    if (!board || !common::isExist(board.get())) return;
    auto picker = createServantSelectView(
        [this, userID](int64_t servantID) {
            model_->reqReady({3, userID, servantID}, scope.wrap([this] {
                if (auto* b = noticeBoard()) b->removeSelf();
                preFightView();
            }));
        },
        1);
    if (picker) board->insert(picker);
}

}  // namespace client
