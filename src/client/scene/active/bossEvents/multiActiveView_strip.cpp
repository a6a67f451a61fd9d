// The boss fight's rank strip (the personal and the alliance ranking with the player's own
// line, hidden while the own row is in view) and the ticker of the latest prop uses, which
// grows by every refresh and scrolls 250 points a second.
#include "client/context.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/propModel.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// kListTop is the list's upper edge and kScoreX counts from its left edge. At 40 a row, the 190
// high list shows four rows and most of a fifth; the rest needs scrolling.
constexpr double kListW = 710, kListH = 190, kRowH = 40, kListTop = 1030, kScoreX = 450;
// Each timer beat moves the ticker kStep points, and the tween in tick lasts one beat as well, so
// the steps join into an even motion. Change kTickerMs and the speed changes with it.
constexpr double kTickerGap = 40, kStep = 5;
constexpr int64_t kTickerMs = 20;

}  // namespace

void MultiActiveView::singleRank() { rankStrip(1); }

void MultiActiveView::allianceRank() { rankStrip(2); }

// Builds the whole strip anew for tab 1 (personal) or 2 (alliance): the old groups are cleared
// first, so it can be called again after each data change. The chosen tab is kept in rankTab.
void MultiActiveView::rankStrip(int tab) {
    auto p = fight_;
    auto strip = p ? p->strip.lock() : nullptr;
    if (!strip || !common::isExist(strip.get())) return;
    p->rankTab = tab;
    common::cleanGroups(strip.get(), 0);
    const std::string scoreFormat = loose::textAt(loose::get(p->cfg, "noticeTxt"), 2);
    const json& rows = loose::list(tab == 1 ? model_->d.rankOneTopTen : model_->d.allianceRankTopTen);
    // The two own entries differ in layout: the personal one holds rank and score at 1 and 2,
    // while the alliance one has its name at 1 and so rank and score at 2 and 3.
    const json& mine = loose::at(model_->d.perDataInfo, tab == 1 ? 2 : 3);
    const json& rank = loose::at(mine, tab == 1 ? 1 : 2);
    const json& score = loose::at(mine, tab == 1 ? 2 : 3);
    const std::string ownName =
        tab == 1 ? (c_.userModel ? c_.userModel->data.nickName : std::string()) : loose::textAt(mine, 1);
    // A rank that is no number matches no row.
    const auto number = rank.is_number() ? loose::toNumber(rank) : std::nullopt;
    const double R = number ? *number : static_cast<double>(rows.size()) + 1;

    auto list = draw::verticalList(strip.get(), (ui::_W - kListW) / 2, kListTop, kListW, kListH, 0, 0);
    list->name = "rankList";
    engine::ObjectPtr ownRow;
    for (size_t i = 1; i <= rows.size(); ++i) {
        const json& r = rows[i - 1];
        auto row = ui::newGroup(nullptr);
        row->name = "rankRow";
        row->fields["index"] = static_cast<int64_t>(i);
        list->insert(row);
        // Rows are placed by their middle: row 1 at 20, row 3 at 100. Row i therefore ends at i *
        // kRowH, which the visibility test below relies on.
        row->y = (static_cast<double>(i) - 0.5) * kRowH;
        const bool own = static_cast<double>(i) == R;
        const char* colour = own ? "deepGreen" : nullptr;
        auto name = guiparts::text(row.get(), std::to_string(i) + ". " + loose::textAt(r, 1), 24, colour);
        name->name = "txtName";
        name->anchorX = 0;
        name->x = 20;
        auto value = guiparts::text(row.get(), multiActive::formatOne(scoreFormat, loose::textAt(r, 3)), 24, colour);
        value->name = "txtScore";
        value->anchorX = 0;
        value->x = kScoreX;
        if (own) {
            row->fields["own"] = true;
            ownRow = row;
        }
    }
    // An empty ranking, or an alliance tab without an alliance name, gets the list alone and no
    // own line.
    if (rows.empty() || (tab == 2 && ownName.empty())) return;

    auto line = ui::newGroup(strip.get());
    line->name = "gOwnLine";
    // The middle of a row directly under the list: 1030 + 190 + 20 = 1240.
    line->y = kListTop + kListH + kRowH / 2;
    auto name = guiparts::text(line.get(), loose::text(rank) + ". " + ownName, 24, "green");
    name->name = "txtName";
    name->anchorX = 0;
    name->x = (ui::_W - kListW) / 2 + 20;
    auto value = guiparts::text(line.get(), multiActive::formatOne(scoreFormat, loose::text(score)), 24, "green");
    value->name = "txtScore";
    value->anchorX = 0;
    value->x = (ui::_W - kListW) / 2 + kScoreX;
    // A player outside the listed rows has nothing in the list to stand for the own line, so it
    // stays visible and needs no listener.
    if (!ownRow) return;
    // The own line hides while the own row's lower edge is inside the list.
    std::weak_ptr<engine::ScrollView> weakList = list;
    std::weak_ptr<engine::Group> weakLine = line;
    // Example for rank 6: the lower edge is at 240, beyond the list's 190, so the line shows; with
    // the content at y -60 the edge is at 180 and the line hides. The weak pointers keep the
    // listener from holding the list or the line alive.
    auto test = [weakList, weakLine, R](int64_t) {
        auto l = weakList.lock();
        auto own = weakLine.lock();
        if (!l || !own) return;
        const double edge = R * kRowH + l->getContentPosition().y;
        own->isVisible = !(edge > 0 && edge < kListH);
    };
    // Run once now, so that the line does not wait for the first frame to get its state.
    test(0);
    c_.engine.loop.addFrameListener(ownRow, test);
}

void MultiActiveView::refreshNotice() {
    auto p = fight_;
    auto content = p ? p->ticker.lock() : nullptr;
    if (!content || !common::isExist(content.get())) return;
    // Without this, the timer of the previous refresh would run on beside the new one and each
    // would take its own steps.
    c_.engine.timers.cancel(p->tmr);
    const std::string format = loose::textAt(loose::get(p->cfg, "noticeTxt"), 1);
    PropModel props(c_.userModel ? &c_.userModel->env : nullptr);
    for (const json& entry : loose::list(model_->d.todoNotice)) {
        const std::string prop = props.getPropName(loose::intAt(entry, 2));
        std::string s = loose::textAt(entry, 1) + " " + multiActive::formatOne(format, " " + prop + " ") + " ";
        const json& first = loose::at(loose::at(entry, 3), 1);
        // The award part, name and count, is added only to entries that carry an award.
        if (loose::size(first) > 0 && c_.userModel)
            s += c_.userModel->getFormatName(first) + "x" + loose::textAt(first, 4);
        addTicker(p, s);
    }
    std::weak_ptr<FightPage> weak = p;
    p->tmr = c_.engine.timers.performWithDelay(
        content, kTickerMs,
        [this, weak](engine::TimerEvent&) {
            if (auto pp = weak.lock()) tick(pp);
        },
        0);
}

// Puts one text behind the earlier ones. Its width can be read only once it exists, so nextX moves
// on afterwards: a text 200 wide puts the next one 240 further right.
void MultiActiveView::addTicker(const std::shared_ptr<FightPage>& p, const std::string& text) {
    auto content = p->ticker.lock();
    if (!content) return;
    auto t = guiparts::text(content.get(), text, 24, "lightWhite");
    t->name = "txtNotice";
    t->anchorX = 0;
    t->x = p->nextX;
    const double w = t->width();
    p->nextX += w + kTickerGap;
    p->W += w;
    p->texts.push_back(t);
}

// One beat of the ticker. It stops its own timer once the content is gone.
void MultiActiveView::tick(const std::shared_ptr<FightPage>& p) {
    auto content = p->ticker.lock();
    if (!content || !common::isExist(content.get())) {
        c_.engine.timers.cancel(p->tmr);
        return;
    }
    // The last tween may still be running, as it takes as long as the beat; two tweens on the same
    // x would work against each other.
    c_.engine.transitions.cancel(p->move);
    // After the texts have run out to the left, the content jumps to the right edge without a
    // tween and skips this beat's step, so that it is not seen sliding back.
    if (!p->texts.empty() && p->tickerX < -p->W) {
        p->tickerX = ui::_W;
        content->x = p->tickerX - ui::_MW;
        return;
    }
    // tickerX is the true position, counted from the screen's left edge; the content only follows
    // it, shifted by _MW. A cancelled tween thus loses no distance.
    p->tickerX -= kStep;
    engine::TransitionParams t;
    t.time = kTickerMs;
    t.set("x", p->tickerX - ui::_MW);
    p->move = c_.engine.transitions.to(content, std::move(t));
}

}  // namespace client
