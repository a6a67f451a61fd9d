/*
 * Shows a long list while building display objects just for rows near the visible band. Rows are
 * plain records with a running top offset; insertRow and the scroll view's onContentMoved both
 * lead to refresh, which culls far rows and renders those that came into view. rendered_ lists the
 * indices of rows that own an object, so culling need not walk the whole table. Tables come from
 * newTableView, because the constructor leaves view_ null.
 */
#include "engine/tableview.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace engine {

// Negative sizes become 0. A left or top edge wins over the centre: left 10 with width 200 gives x
// = 110.
TableView::TableView(const TableViewOptions& o)
    : onRowRender(o.onRowRender), w_(std::max(o.width, 0.0)), h_(std::max(o.height, 0.0)), noLines_(o.noLines) {
    x = o.left ? *o.left + w_ / 2 : o.x;
    y = o.top ? *o.top + h_ / 2 : o.y;
}

std::shared_ptr<TableView> newTableView(const TableViewOptions& o) {
    auto tv = std::make_shared<TableView>(o);
    ScrollViewOptions so;
    so.parent = tv.get();
    so.width = tv->w_;
    so.height = tv->h_;
    so.topPadding = o.topPadding;
    so.bottomPadding = o.bottomPadding;
    so.horizontalScrollDisabled = true;
    so.isBounceEnabled = o.isBounceEnabled;
    so.hideScrollBar = o.hideScrollBar;
    so.hideBackground = o.hideBackground;
    so.backgroundColor = o.backgroundColor;
    so.listener = o.listener;
    tv->view_ = newScrollView(so);
    std::weak_ptr<TableView> weak = tv;
    // The table owns this view, so a strong pointer in the closure would form a cycle and keep
    // both alive.
    tv->view_->onContentMoved = [weak] {
        if (auto self = weak.lock(); self && !self->isDead()) self->refresh();
    };
    insertInto(o.parent, tv);
    return tv;
}

void TableView::insertRow(const RowOptions& o) {
    if (isDead()) return;
    Row r;
    r.top = total_;
    // No height is negative, so row tops never decrease, which the binary search in firstBelow
    // needs.
    r.height = std::isfinite(o.rowHeight) ? std::max(o.rowHeight, 0.0) : 0;
    r.color = o.rowColor;
    r.lineColor = o.lineColor;
    rows_.push_back(std::move(r));
    total_ += rows_.back().height;
    view_->setScrollHeight(total_);
    refresh();
}

double TableView::getContentPosition() const { return view_->getContentPosition().y; }

void TableView::scrollToY(const ScrollToYOptions& o) {
    if (isDead()) return;
    ScrollToPositionOptions so;
    so.y = o.y;
    so.time = o.time;
    so.onComplete = o.onComplete;
    view_->scrollToPosition(so);
}

void TableView::takeFocus(const TouchEvent& e) {
    if (isDead()) return;
    view_->takeFocus(e);
}

TableRow* TableView::renderedRow(int index) const {
    if (index < 1 || index > getNumRows()) return nullptr;
    return rows_[static_cast<size_t>(index - 1)].obj.get();
}

size_t TableView::firstBelow(double yContent) const {
    // With rows 40 high and yContent 100, the bottoms 40 and 80 are passed and index 2 is
    // returned. If no row qualifies, the result is rows_.size().
    auto it = std::partition_point(rows_.begin(), rows_.end(),
                                   [yContent](const Row& r) { return r.top + r.height <= yContent; });
    return static_cast<size_t>(it - rows_.begin());
}

void TableView::refresh() {
    if (refreshing_ || isDead()) return;
    refreshing_ = true;
    auto self = shared_from_this();
    // A render callback may insert rows or scroll; a few passes settle it.
    for (int pass = 0; pass < 4 && !isDead(); ++pass) {
        const double viewTop = -getContentPosition(), viewBottom = viewTop + h_;
        bool changed = false;
        // Far outside: dropped.
        for (size_t k = 0; k < rendered_.size();) {
            const Row& r = rows_[rendered_[k]];
            // A view 300 high scrolled by 100 shows 100 to 400; rows ending above -200 or starting
            // below 700 go.
            if (r.top + r.height < viewTop - h_ || r.top > viewBottom + h_) {
                cull(rendered_[k]);
                // The last index fills the gap and k stays, so the moved index is checked next.
                rendered_[k] = rendered_.back();
                rendered_.pop_back();
                changed = true;
            } else {
                ++k;
            }
        }
        for (size_t i = firstBelow(viewTop); i < rows_.size() && rows_[i].top < viewBottom && !isDead(); ++i) {
            if (rows_[i].obj) continue;
            render(i);
            changed = true;
        }
        if (!changed) break;
    }
    refreshing_ = false;
}

void TableView::render(size_t i) {
    // The render callback may append to rows_ and move its storage, so r must not be used after fn
    // runs.
    Row& r = rows_[i];
    auto row = std::make_shared<TableRow>();
    row->index = static_cast<int>(i) + 1;
    row->contentWidth = w_;
    row->contentHeight = r.height;
    row->table = this;
    row->y = r.top;
    auto bg = newRect(row.get(), w_ / 2, r.height / 2, w_, r.height);
    bg->setFillColor(r.color);
    if (!noLines_) {
        auto line = newRect(row.get(), w_ / 2, r.height - 0.5, w_, 1);
        line->setFillColor(r.lineColor);
    }
    view_->content().insert(row);
    r.obj = row;
    rendered_.push_back(i);
    if (onRowRender) {
        RowRenderEvent ev{row.get(), this};
        // A copy is called because markDead clears onRowRender, which may happen during the call.
        auto fn = onRowRender;
        fn(ev);
    }
}

void TableView::cull(size_t i) {
    auto obj = std::move(rows_[i].obj);
    if (obj) obj->removeSelf();
}

void TableView::markDead() {
    onRowRender = nullptr;
    Group::markDead();
}

}  // namespace engine
