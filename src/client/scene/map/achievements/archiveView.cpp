/*
 * Draws a scrolling grid of achievements and, over it, a popup listing the tiers of one of them.
 * create hands the enter data to the model and builds the grid; a press on a medallion runs
 * openTiers, which fixes the row order in tiers_.order and lets addTier append rows that drawTier
 * fills. Each row carries its position in a "listPos" field, which ties the group to tiers_.order.
 * claim sends the request, plays the seal and redraws the claimed row and the one after it. The
 * grid is left alone meanwhile and is rebuilt when the list's close button is pressed.
 */
#include "client/scene/map/achievements/archiveView.hpp"

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/circleProgress.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;
using screenParts::child;
using screenParts::text;

constexpr const char* kRedDot = "assets/image/other/red.png";
constexpr const char* kTierFrame = "assets/image/image9/image156.png";
constexpr const char* kTierHighlight = "assets/image/image9/image157.png";
constexpr const char* kListTitle = "assets/image/title/title31.png";

// A null object or an unknown colour name leaves everything as it was.
void colour(engine::DisplayObject* o, const char* name) {
    if (!o) return;
    if (const engine::Color* c = GColor::getColor(name)) o->setFillColor(*c);
}

}  // namespace

ArchiveView::ArchiveView(Context& c) : c_(c), model_(screenParts::modelFor<ArchiveViewModel>(c, kName)) {}

void ArchiveView::playButton() { screenParts::playButton(c_); }

void ArchiveView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // The model has to be filled before createGrid below, which draws one medallion per record.
    // The handles reset next belong to an earlier create.
    model_->mappingEnter(loose::get(screenParts::paramsOf(e), "enterData"));
    tiers_ = {};
    grid_.reset();
    medallions_.clear();
    layout_ = c_.ui->load(view.get(), kLayout);
    if (layout_) {
        ui::Button* close = nullptr;
        ui::bindParts(
            *layout_, {{"btnClose", &close}}, [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
        if (close) {
            close->_onRelease = [this](engine::TouchEvent&) {
                playButton();
                c_.gUI->bars.homeORmap();
            };
        }
    }
    engine::ScrollViewOptions so;
    so.parent = view.get();
    so.width = kGridW;
    so.height = kGridH;
    so.left = 0;
    so.top = kGridTop;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    grid_ = engine::newScrollView(so);
    grid_->name = "svArchive";
    createGrid();
}

// Slot id - 1 holds the medallion of an id. Null covers an id out of range, a group already
// released and one that is dead though still held.
engine::Group* ArchiveView::medallion(int64_t id) const {
    if (id <= 0 || static_cast<size_t>(id) > medallions_.size()) return nullptr;
    auto g = medallions_[static_cast<size_t>(id) - 1].lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

// The position is the place in the list, not the tier number. With two of five tiers claimed,
// position 1 is tier 3, because unclaimed tiers come first.
engine::Group* ArchiveView::tierRow(size_t pos) const {
    if (pos == 0 || pos > tiers_.rows.size()) return nullptr;
    auto g = tiers_.rows[pos - 1].lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

void ArchiveView::createGrid() {
    if (!grid_) return;
    common::cleanGroups(&grid_->content(), 0);
    // Refilled in id order, because medallion() finds an id by its place here.
    medallions_.clear();
    const size_t n = model_->count();
    for (size_t i = 1; i <= n; ++i) {
        auto g = ui::newGroup(nullptr);
        grid_->insert(g);
        g->name = "gArchive";
        medallions_.push_back(g);
        // Odd ids go to the left column, even ids to the right. Ids 1 and 2 land at x 195 and 555
        // with y 100; id 3 starts the next row at x 195, y 300.
        g->x = kGridW / 2 + (i % 2 == 1 ? -kColumnGap / 2 : kColumnGap / 2);
        g->y = kRowGap / 2 + static_cast<double>((i - 1) / 2) * kRowGap;
        drawMedallion(*g, static_cast<int64_t>(i));
    }
    // Rounds up to whole rows: five medallions need three rows, so 600.
    grid_->setScrollHeight(static_cast<double>((n + 1) / 2) * kRowGap);
}

void ArchiveView::drawMedallion(engine::Group& g, int64_t id) {
    common::cleanGroups(&g, 0);
    const ArchiveViewModel::Level level = model_->getArchiveLevel(id);
    const size_t tiers = model_->tiers(id).size();
    const bool all = model_->allClaimed(id);
    ui::CircleProgressOptions ro;
    ro.path = kRing;
    ro.resourceWidth = ro.resourceHeight = kRingSize;
    // Percentage of tiers claimed: two of five gives 40. The case without tiers is taken out
    // first, as it would divide by zero, and a count above the number of tiers stays at 100.
    ro.value =
        all ? 100 : (tiers == 0 ? 0 : static_cast<double>(model_->claimed(id)) / static_cast<double>(tiers) * 100);
    if (auto ring = ui::newCircleProgress(ro)) {
        g.insert(ring);
        ring->name = "ring";
        ring->y = -20;
    }
    auto pic = engine::newImage(&g, "assets/image/other/archive_icon_" + std::to_string(id) + ".png");
    pic->name = "imgIcon";
    pic->y = -20;
    // Two almost transparent squares serve as the button's images, so the ring and the picture
    // show through them.
    auto area = engine::newRect(nullptr, 0, 0, kRingSize, kRingSize);
    area->alpha = 0.01;
    auto over = engine::newRect(nullptr, 0, 0, kRingSize, kRingSize);
    over->alpha = 0.01;
    ui::ButtonOptions bo;
    bo.defaultImage = area;
    bo.overImage = over;
    bo.parent = &g;
    bo.y = -20;
    bo.onRelease = [this, id](engine::TouchEvent&) {
        playButton();
        openTiers(id);
    };
    if (auto btn = ui::newButton(bo)) {
        btn->name = "btnArchive";
        btn->view = ui::scrollTargetOf(grid_);
    }
    // A finished medallion stops here and gets no caption, progress text or red dot.
    if (all) {
        auto done = engine::newImage(&g, kFinished);
        done->name = "imgFinished";
        done->y = 80;
        return;
    }
    text(&g, loose::str(model_->config(id), "title"), 24, 0, 68, "lightWhite", 0.5)->name = "txtTitle";
    const double progress = model_->progress(id);
    std::string shown = model_->valueText(id, progress);
    // Without tiers there is no target, and the progress stands alone.
    if (level.target) shown += "/" + model_->valueText(id, *level.target);
    auto p = text(&g, shown, 22, 0, 96, "lightWhite", 0.5);
    p->name = "txtProgress";
    // Finished achievements have already returned, so a false result here means that the target is
    // not reached or that there are no tiers.
    if (model_->canClaim(id)) {
        auto dot = engine::newImage(&g, kRedDot);
        dot->name = "imgRed";
        dot->x = 55;
        dot->y = -80;
    } else {
        colour(p.get(), "red");
    }
}

// ---------------------------------------------------------------- the tier list

engine::Group* ArchiveView::tierList() const {
    auto g = tiers_.popup.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

size_t ArchiveView::tierRows() const {
    size_t n = 0;
    for (const auto& r : tiers_.rows)
        if (auto g = r.lock(); g && !g->isDead()) ++n;
    return n;
}

void ArchiveView::openTiers(int64_t id) {
    // One list at a time: the old popup goes at once, and tiers_ is emptied so that no old row or
    // order mixes with the new ones.
    if (auto old = tiers_.popup.lock()) old->removeSelf();
    tiers_ = {};
    auto popup = ui::newGroup(view.get());
    popup->name = "gTierList";
    tiers_.popup = popup;
    ui::newMaskLayer(popup.get(), 0.7)->name = "maskTiers";
    auto box = c_.gUI ? c_.gUI->boxes.createCommonBox(675, 878) : nullptr;
    if (!box) return;
    popup->insert(box);
    box->name = "boxTiers";
    tiers_.box = box;
    auto title = engine::newImage(box.get(), kListTitle);
    // Half the box height up from its centre, which puts the title on the top edge.
    title->y = -878.0 / 2;
    engine::ScrollViewOptions so;
    so.parent = box.get();
    so.width = kListW;
    so.height = kListH;
    so.left = -kListW / 2;
    so.top = -kListH / 2 + 30;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    tiers_.list = engine::newScrollView(so);
    tiers_.list->name = "svTiers";
    // Taken once per opening. A claim does not sort the rows again, so a claimed tier keeps its
    // place until the list is opened anew, and each listPos stays valid.
    tiers_.order = model_->getArchiveDetailList(id);

    // Weak, because the close handler is stored on a button inside the box; a shared pointer there
    // would keep the box alive.
    std::weak_ptr<engine::DisplayObject> weakBox = box, weakPopup = popup;
    // Rows stop coming once the box is closed.
    auto live = std::make_shared<bool>(true);
    if (auto* closeBtn = dynamic_cast<ui::Button*>(box->btnClose())) {
        closeBtn->_onRelease = [this, weakBox, weakPopup, live](engine::TouchEvent&) {
            *live = false;
            playButton();
            // Claims made in the list reach the rings, progress texts and red dots through this
            // rebuild.
            createGrid();
            guiparts::closePopup(c_.animations.get(), weakBox, weakPopup);
        };
    }
    if (c_.animations) c_.animations->popIn(box);

    // One row, then the next a millisecond later, while the box lives.
    GFunc::DelayToFuncOptions d;
    d.group = box;
    d.totalTimes = static_cast<int>(tiers_.order.size());
    d.doTimes = 1;
    d.time = kRowMs;
    // Two tests, because the box can still exist during its closing animation, when only the flag
    // says stop. The box test covers a popup removed without its close button, as when another
    // list is opened.
    d.delayFunc = [this, id, weakBox, live](int i) {
        if (!*live || !common::isExist(weakBox)) return;
        addTier(id, static_cast<size_t>(i));
    };
    c_.gFunc->delayToFunc(std::move(d));
}

void ArchiveView::addTier(int64_t id, size_t listPos) {
    if (!tiers_.list || listPos == 0 || listPos > tiers_.order.size()) return;
    auto row = ui::newGroup(nullptr);
    tiers_.list->insert(row);
    row->name = "gTier";
    // Stored as size_t because drawTier and claim ask for the field by that type.
    row->fields["listPos"] = listPos;
    row->x = kListW / 2;
    // Each row takes 160 in height: the first is centred at 80, the second at 240. The scroll
    // height below grows in the same steps.
    row->y = kTierGap / 2 + static_cast<double>(listPos - 1) * (kTierH + kTierGap) + kTierH / 2;
    // Rows are found again by position, so they must be added in ascending order without gaps.
    tiers_.rows.push_back(row);
    drawTier(*row, id);
    tiers_.list->setScrollHeight(static_cast<double>(listPos) * (kTierH + kTierGap));
}

// Fills a row from the model's present state, so calling it again after a claim is enough to
// update the row.
void ArchiveView::drawTier(engine::Group& row, int64_t id) {
    common::cleanGroups(&row, 0);
    const size_t* listPos = row.field<size_t>("listPos");
    if (!listPos || *listPos == 0 || *listPos > tiers_.order.size()) return;
    const ArchiveViewModel::Entry& entry = tiers_.order[*listPos - 1];
    const size_t t = entry.index;
    const size_t c = model_->getArchiveLevel(id).index;
    const int64_t k = model_->claimed(id);
    // With five tiers and two claimed, c is 3: tiers 1 and 2 are claimed, 3 is current, 4 and 5
    // come later. With all five claimed c stays 5, and t == k marks the last tier. If the count
    // were 7, only the third test would mark tier 5.
    const bool claimed = t < c || static_cast<int64_t>(t) == k || (t == c && model_->allClaimed(id));
    const bool later = !claimed && t > c;
    const bool current = !claimed && !later;
    const double target = loose::num(entry.row, "rewardID", 0);
    const double progress = model_->progress(id);

    if (auto nine = guiparts::nine(&row, current ? kTierHighlight : kTierFrame, kListW - 20, kTierH, 20, 0, 0,
                                   guiparts::sizes(c_)))
        nine->name = current ? "imgHighlight" : "imgFrame";
    const char* tone = later ? "gray" : "lightWhite";
    text(&row, std::to_string(t) + "." + loose::str(model_->config(id), "name"), 26, -290, -40, tone, 0)->name =
        "txtTier";
    auto p = text(&row, "(" + model_->valueText(id, progress) + "/" + model_->valueText(id, target) + ")", 24, -290, 0,
                  tone, 0);
    p->name = "txtProgress";
    text(&row, "奖励：" + model_->getAwardToStr(loose::get(entry.row, "rewardFormat")), 22, -290, 40, tone, 0)->name =
        "txtReward";

    // Created for unclaimed rows too, only hidden: claim() finds it by name, gives it to the seal
    // effect and then shows it.
    auto stamp = engine::newImage(&row, kStamp);
    stamp->name = "imgClaimed";
    stamp->x = 220;
    stamp->xScale = stamp->yScale = 0.6;
    stamp->isVisible = claimed;
    if (claimed) return;
    if (later) {
        text(&row, "未完成", 26, 220, 0, "gray", 0.5)->name = "txtUndone";
        // Comes after the texts and the frame are in the row, so that they are part of what is
        // greyed.
        GColor::setGray(&row);
        return;
    }
    // Reaching the target exactly is enough to claim, as in canClaim.
    if (progress < target) {
        colour(p.get(), "red");
        auto badge = engine::newImage(&row, kBadge);
        badge->name = "imgDoing";
        badge->x = 220;
        return;
    }
    colour(p.get(), "green");
    if (!c_.gUI) return;
    CommonButtonOptions b;
    b.parent = &row;
    b.text = "领取";
    b.width = 153;
    b.height = 64;
    // The handler is held by a button within this row, so a shared pointer would keep the row
    // alive through itself.
    std::weak_ptr<engine::Group> weakRow = std::static_pointer_cast<engine::Group>(row.shared_from_this());
    b.onRelease = [this, id, weakRow](engine::TouchEvent&) {
        playButton();
        claim(id, weakRow);
    };
    if (auto btn = c_.gUI->createCommonButton(b)) {
        btn->name = "btnGet";
        btn->x = 220;
        if (btn->btn) btn->btn->view = ui::scrollTargetOf(tiers_.list);
    }
}

void ArchiveView::claim(int64_t id, std::weak_ptr<engine::Group> row) {
    auto r = row.lock();
    if (!r) return;
    const size_t* listPos = r->field<size_t>("listPos");
    if (!listPos || *listPos > tiers_.order.size()) return;
    const size_t pos = *listPos;
    // pos finds the row, t is the tier number sent. With two of five tiers claimed, the first row
    // gives pos 1 and t 3.
    const size_t t = tiers_.order[pos - 1].index;
    screenParts::stopScroll(tiers_.list);
    model_->reqArchiveAwards(id, t, scope.wrap([this, id, row, pos, t](const json& awards) {
        // This nearly invisible mask lies over the view from the reply until the rows are redrawn.
        // Both the early return below and the timer remove it, and a new way out would have to do
        // so too.
        auto block = ui::newMaskLayer(view.get(), 0.01);
        block->name = "claimBlock";
        std::weak_ptr<engine::DisplayObject> weakBlock = block;
        auto r2 = row.lock();
        // The list may have been closed while the request was under way. The model has credited
        // the awards by now, so only the display is skipped.
        if (!r2 || r2->isDead()) {
            block->removeSelf();
            return;
        }
        engine::DisplayObject* btn = child(*r2, "btnGet");
        // Measured now, because the redraw clears the button from the row. The award effect starts
        // from this point, or from the row if there is no button.
        const engine::Point from = screenParts::onScreen(btn ? *btn : *r2);
        if (btn) btn->isVisible = false;
        engine::DisplayObject* stamp = child(*r2, "imgClaimed");
        auto landed = scope.wrap([this, id, row, pos, t, awards, from, weakBlock] {
            if (c_.gUI) {
                auto line = c_.gUI->awards.createAwardFullEffect(awards);
                line->name = "tierAwards";
                view->insert(line);
                line->x = from.x;
                line->y = from.y;
            }
            if (auto r3 = row.lock())
                if (auto* s = child(*r3, "imgClaimed")) s->isVisible = true;
            // Must precede the redraw, since drawTier reads the count from the model. It also
            // covers a reply without a count, for which the model keeps the old one.
            model_->setClaimed(id, static_cast<int64_t>(t));
            // The timer ends with the view.
            c_.engine.timers.performWithDelay(view, kRebuildMs, [this, id, pos, weakBlock](engine::TimerEvent&) {
                // Two rows are enough, since unclaimed tiers are listed in ascending order: after
                // tier 3 in row 1, tier 4 in row 2 becomes current. The size bound covers a claim
                // in the last row.
                for (size_t p = pos; p <= pos + 1 && p <= tiers_.rows.size(); ++p)
                    if (auto g = tiers_.rows[p - 1].lock(); g && !g->isDead()) drawTier(*g, id);
                if (auto b = weakBlock.lock()) b->removeSelf();
            });
        });
        // With nothing to animate, the claim still runs the same final steps, at once.
        if (!stamp || !c_.animations) {
            landed();
            return;
        }
        SealEffectOptions so;
        so.group = view.get();
        so.path = kStamp;
        so.obj = stamp->shared_from_this();
        so.onListener = landed;
        c_.animations->sealEffect(so);
    }));
}

}  // namespace client
