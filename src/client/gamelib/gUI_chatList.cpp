/*
 * Stacks rows by keeping a running offset into a vertical scroll view, then grows the scroll
 * height and scrolls to the last new row when the mode calls for it. With a downRefreshFunc, a
 * frame listener shows a spinner during a long pull and the scroll listener makes the call on
 * release. The view can die before the list, so addRow, setViewY and the frame listener check
 * exists() first.
 */
#include "client/gamelib/gUI_chatList.hpp"

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

ChatList::ChatList(Context& c, const ChatListOptions& o) : c_(c), o_(o) {
    engine::ScrollViewOptions so;
    so.parent = o.parent;
    so.x = o.x;
    so.y = o.y;
    so.width = kWidth;
    so.height = o.cType == 3 ? kCrossHeight : kHeight;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    so.scrollHeight = so.height;
    // The pull-down is read on release; the listener sees the ended phase.
    so.listener = [this](engine::ScrollEvent& e) {
        if (e.phase != engine::ScrollPhase::Ended || !o_.downRefreshFunc) return;
        if (contentY() > kPullDistance) o_.downRefreshFunc();
    };
    view = engine::newScrollView(so);
    view->name = "svChat";
    if (o.downRefreshFunc) {
        // Beside the view, over it, outside the scrolled content.
        if (c_.gNet) spinner_ = c_.gNet->createLoading(o.parent);
        if (!spinner_) spinner_ = engine::newImage(o.parent, GNet::kLoadingImage);
        spinner_->name = "imgPullSpinner";
        spinner_->x = o.x;
        spinner_->y = o.y;
        spinner_->isVisible = false;
        frameID_ = c_.engine.loop.addFrameListener([this](int64_t) { onFrame(); });
    }
    addRow(o.initData, 4);
}

ChatList::~ChatList() {
    if (frameID_) c_.engine.loop.removeFrameListener(frameID_);
    // A view that outlives its list hears nothing of it.
    if (view) view->listener = nullptr;
}

void ChatList::removeSelf() {
    if (frameID_) c_.engine.loop.removeFrameListener(frameID_);
    // Zeroed so that the destructor does not remove the listener a second time.
    frameID_ = 0;
    if (view) view->removeSelf();
    if (spinner_) spinner_->removeSelf();
}

void ChatList::onFrame() {
    // The view can go without removeSelf() being called here; the spinner was made in the parent,
    // not in the view, so it needs its own removal.
    if (!exists()) {
        c_.engine.loop.removeFrameListener(frameID_);
        frameID_ = 0;
        if (spinner_) spinner_->removeSelf();
        return;
    }
    const double pull = contentY();
    if (pull < kPullDistance) {
        spinner_->isVisible = false;
        return;
    }
    spinner_->isVisible = true;
    // The spinner sits halfway down the gap the pull opens: with o_.y 500, a view height of 888
    // and a pull of 200, y is 500 - 444 + 100 = 156.
    spinner_->y = o_.y - view->viewHeight() / 2 + pull / 2;
}

double ChatList::getHeight() const { return view ? view->contentHeight() : 0; }

void ChatList::addRow(const json& rows, int mode) {
    if (!exists()) return;
    const json& list = loose::list(rows);
    if (list.empty() || !o_.createItem) return;
    // Read before the rows go in, as they make the content taller. A view of 888 over a content of
    // 2000 gives 888 - 2000 + 100 = -1012.
    const bool nearBottom = contentY() < view->viewHeight() - getHeight() + kNearBottom;
    engine::GroupPtr last;
    for (const json& row : list) {
        engine::GroupPtr item = o_.createItem(row);
        if (!item) continue;
        view->insert(item);
        // Anchored at its top centre, centred in the list.
        const engine::Bounds b = item->localBounds();
        item->x = kWidth / 2 - (b.xMin + b.xMax) / 2;
        // Puts the row's top edge on offset_ wherever its origin is: at offset 80, bounds from -20
        // to 40 give y = 100 and a next offset of 150.
        item->y = offset_ - b.yMin;
        offset_ += (b.yMax - b.yMin) + kRowGap;
        last = item;
    }
    if (!last) return;
    view->setScrollHeight(offset_ - kRowGap + kBottomMargin);
    const bool follow = mode == 2 || mode == 4 || (mode == 1 && nearBottom);
    if (!follow || !c_.gFunc) return;
    GFunc::ScrollToItemOptions s;
    s.view = view;
    s.item = last;
    s.time = kScrollMs;
    s.isNoScroll = mode == 4;
    c_.gFunc->scrollToItem(s);
}

void ChatList::setIsLocked(bool locked, const std::string& axis) {
    if (exists()) view->setIsLocked(locked, axis);
}

void ChatList::setViewY(double y, std::function<void()> done) {
    if (!exists()) return;
    view->isVisible = false;
    std::weak_ptr<engine::ScrollView> weak = view;
    // The timer holds the view weakly: if the view goes within the delay, done is not called.
    c_.engine.timers.performWithDelay(kViewYDelayMs, [weak, y, done](engine::TimerEvent&) {
        auto v = weak.lock();
        if (!v || v->isDead()) return;
        v->isVisible = true;
        engine::ScrollToPositionOptions p;
        p.y = y;
        p.time = 0;
        v->scrollToPosition(p);
        if (done) done();
    });
}

}  // namespace client
