/*
 * Builds the list of open events and keeps its cards current. createMainView takes the open rows
 * from the model, createCard draws a card for each and files a shared record in cards_, and a
 * callback that runs every second hands the records to updateCard for the status line and the
 * enter button. The red dot is not part of that tick: refreshRed runs when the card is built and
 * again when its detail page closes, since it also depends on the claim state.
 */
#include "client/scene/active/rankGrowth/atlistRankView.hpp"

#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/active/common/activePage.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

struct CardArt {
    const char* bg;
    const char* frame;
    const char* corner;
    const char* title;
};

// Types count from 1, so type 1 takes the first entry and type 5 the last. Any other type gives
// null, and createCard then leaves out the four pictures but still draws the texts and the button.
const CardArt* cardArt(int64_t t) {
    static const CardArt art[] = {
        {"assets/image/bg/bg116.jpg", "assets/image/image9/image58.png", "assets/image/box/box23.png",
         "assets/image/title/title70.png"},
        {"assets/image/bg/bg117.jpg", "assets/image/image9/image87.png", "assets/image/box/box63.png",
         "assets/image/title/title71.png"},
        {"assets/image/bg/bg118.jpg", "assets/image/image9/image86.png", "assets/image/box/box64.png",
         "assets/image/title/title72.png"},
        {"assets/image/bg/bg199.jpg", "assets/image/image9/image102.png", "assets/image/box/box95.png",
         "assets/image/title/title132.png"},
        {"assets/image/bg/bg200.jpg", "assets/image/image9/image103.png", "assets/image/box/box96.png",
         "assets/image/title/title133.png"},
    };
    return t >= 1 && t <= 5 ? &art[t - 1] : nullptr;
}

}  // namespace

// One card of the list and what its updates change.
struct AtlistRankView::Card {
    int64_t type = 0;
    json row;  // the card's time row
    // The display objects are held weakly: the timer shares ownership of this record and must not
    // keep removed objects alive through it.
    std::weak_ptr<engine::Text> status;
    std::weak_ptr<CommonButton> btn;
    std::weak_ptr<engine::DisplayObject> red;
    // Set when the enter button is disabled, so the following ticks do not disable it again.
    bool closed = false;
};

AtlistRankView::AtlistRankView(Context& c) : ActiveView(c, kName) {}

engine::GroupPtr AtlistRankView::createMainView() {
    const std::vector<json> rows = model_->getOpenAcctive();
    auto list = ui::newGroup(view.get());
    list->name = "atlistRankList";
    auto bg = activePage::frame(*list, "assets/image/title/title66.png");
    // Must come before cardList, whose row callback fills the list again through createCard.
    cards_.clear();

    RowViewOptions ro;
    ro.width = ui::_W;
    ro.height = 1200;
    ro.rowHeight = kListRowHeight;
    ro.y = ui::_MH + 40;
    cardList(*list, rows, ro, [this](RowGroup& row, const json& r) { createCard(row, r); });

    // The timer works on its own copy of the list, so a later clear of cards_ neither empties it
    // nor destroys its records.
    auto cards = cards_;
    everySecond(bg, [this, cards](double t) {
        for (const auto& card : cards) updateCard(*card, t);
    });
    backToHub(*list, "assets/image/button/btn40.png");
    return list;
}

engine::GroupPtr AtlistRankView::createCard(engine::Group& row, const json& timeRow) {
    auto card = std::make_shared<Card>();
    card->type = loose::integer(loose::get(timeRow, "smallType"));
    card->row = model_->getRankActiveConfig(card->type);
    // Without a configuration row for the type, the times come from the row the list was opened
    // with.
    if (card->row.is_null()) card->row = timeRow;
    cards_.push_back(card);

    auto g = ui::newGroup(&row);
    g->name = "card" + std::to_string(card->type);
    g->y = kListRowHeight / 2;
    if (const CardArt* art = cardArt(card->type)) {
        draw::picture(g.get(), art->bg, 0, 0, "imgBg");
        draw::frame(g.get(), art->frame, 700, 380)->name = "imgFrame";
        draw::picture(g.get(), art->corner, -300, -160, "imgCorner");
        draw::picture(g.get(), art->title, 0, -150, "imgTitle");
    }
    auto band = engine::newRect(g.get(), 0, 120, 700, 120);
    band->name = "band";
    band->setFillColor(0, 0, 0);
    band->alpha = 0.6;

    const ActiveTime time = model_->time();
    const auto aStart = ActiveTime::timeOf(card->row, "aStart");
    const auto aEnd = ActiveTime::timeOf(card->row, "aEnd");
    std::string period = "活动时间：";
    // Both times are needed; if either is missing, the label stands without a period.
    if (aStart && aEnd) period += time.formatDayHour(*aStart) + "-" + time.formatDayHour(*aEnd);
    auto txtTime = guiparts::text(g.get(), period, 24);
    txtTime->name = "txtTime";
    txtTime->anchorX = 0;
    txtTime->x = -330;
    txtTime->y = 95;
    auto status = guiparts::text(g.get(), "", 24);
    status->name = "txtStatus";
    // Anchored at the left edge, so the line keeps its start while the countdown changes length.
    status->anchorX = 0;
    status->x = -330;
    status->y = 140;
    card->status = status;

    const int64_t type = card->type;
    std::weak_ptr<Card> weakCard = card;
    card->btn = activePage::button(c_, *g, "进入活动", "btnEnter", 250, 120, true, scope.wrap([this, type, weakCard] {
        playButton();
        // The page is opened from a short timer instead of inside the button's own handler. The
        // card is captured weakly: if its record is gone when the page closes, the red dot refresh
        // is skipped.
        c_.engine.timers.performWithDelay(
            view, 1, scope.wrap([this, type, weakCard](engine::TimerEvent&) {
                createRankActiveView(type, [this, weakCard] {
                    if (auto cd = weakCard.lock()) refreshRed(*cd);
                });
            }));
    }));
    auto red = draw::picture(g.get(), "assets/image/other/red.png", 330, 70, "imgRed");
    card->red = red;
    refreshRed(*card);
    // Fills the status at once; otherwise it would stay empty until the first tick.
    updateCard(*card, now());
    return g;
}

// Does nothing once the status text is gone. Before aStart, or with the needed times missing, the
// text is left as it is, which is empty on a new card.
void AtlistRankView::updateCard(Card& card, double t) {
    auto status = card.status.lock();
    if (!status || !common::isExist(status.get())) return;
    const auto aStart = ActiveTime::timeOf(card.row, "aStart");
    const auto aEnd = ActiveTime::timeOf(card.row, "aEnd");
    const auto iEnd = ActiveTime::timeOf(card.row, "iEnd");
    // The start is included and the end is not: with aEnd 1000, t 999 still shows a countdown of 1
    // and t 1000 shows the ended text.
    if (aStart && aEnd && *aStart <= t && t < *aEnd) {
        status->setText("活动进行中：" + ActiveTime::countdown(*aEnd - t));
        draw::colour(*status, "green");
    } else if (aEnd && t >= *aEnd) {
        status->setText("活动已结束");
        draw::colour(*status, "red");
    }
    // The button outlasts the event itself: it stays usable up to and including iEnd, so rewards
    // can still be reached after aEnd.
    if (iEnd && t > *iEnd && !card.closed) {
        card.closed = true;
        if (auto btn = card.btn.lock()) activePage::disable(*btn);
    }
}

// Shows the dot only in the claim period, for a place inside the ladder and a reward still
// waiting. With aEnd 1000 and iEnd 2000 it can show at 1001 and 2000, but not at 1000 or 2001.
void AtlistRankView::refreshRed(Card& card) {
    auto red = card.red.lock();
    if (!red || !common::isExist(red.get())) return;
    const double t = now();
    const auto aEnd = ActiveTime::timeOf(card.row, "aEnd");
    const auto iEnd = ActiveTime::timeOf(card.row, "iEnd");
    const auto st = model_->stateOf(card.type);
    const int64_t waiting =
        card.type == AtlistRankViewModel::kAllianceType ? AtlistRankViewModel::kAllianceSettled : AtlistRankViewModel::kUnclaimed;
    // The two end times are tested for presence before they are read; the order of these terms
    // matters.
    red->isVisible = model_->checkInRankByRankType(st.rank, card.type) && aEnd && iEnd && *aEnd < t && t <= *iEnd &&
                     st.state == waiting;
}

std::string AtlistRankView::columnName(int64_t rankType) {
    static const char* names[] = {"势力涨幅", "亲密度涨幅", "衙门涨幅", "关卡涨幅", "经验涨幅"};
    return rankType >= 1 && rankType <= 5 ? names[rankType - 1] : "";
}

}  // namespace client
