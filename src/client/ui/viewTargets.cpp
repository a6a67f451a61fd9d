/*
 * Adapts engine scroll and table views to the ScrollTarget interface, so that a pressable widget
 * can hand over a touch or stop the scrolling without knowing the view's kind. scrollTargetOf goes
 * through targetOf, which returns the adapter stored in the view's fields or makes and stores one
 * on first use. The view owns the adapter, and the adapter holds only a weak pointer back; a
 * strong one would form a cycle that keeps both alive.
 */
#include "client/ui/viewTargets.hpp"

namespace ui {

namespace {
constexpr const char* kTargetField = "scrollTarget";

// Scroll views stop where they stand by moving to their own position in 0 ms.
class ScrollViewTarget : public ScrollTarget {
public:
    explicit ScrollViewTarget(std::weak_ptr<engine::ScrollView> v) : view_(std::move(v)) {}
    void takeFocus(const engine::TouchEvent& e) override {
        // Both checks are needed: a view can be marked dead while something still owns it, and
        // lock alone would succeed.
        if (auto v = view_.lock(); v && !v->isDead()) v->takeFocus(e);
    }
    void stopAtCurrentPosition() override {
        auto v = view_.lock();
        if (!v || v->isDead()) return;
        engine::ScrollToPositionOptions o;
        o.x = v->getContentPosition().x;
        o.y = v->getContentPosition().y;
        o.time = 0;
        v->scrollToPosition(o);
    }

private:
    std::weak_ptr<engine::ScrollView> view_;
};

// A table view has only its offset to scroll to.
class TableViewTarget : public ScrollTarget {
public:
    explicit TableViewTarget(std::weak_ptr<engine::TableView> v) : view_(std::move(v)) {}
    void takeFocus(const engine::TouchEvent& e) override {
        if (auto v = view_.lock(); v && !v->isDead()) v->takeFocus(e);
    }
    void stopAtCurrentPosition() override {
        auto v = view_.lock();
        if (!v || v->isDead()) return;
        engine::ScrollToYOptions o;
        // The content position of a table view is one number, the y offset, unlike the x and y
        // pair of a scroll view.
        o.y = v->getContentPosition();
        o.time = 0;
        v->scrollToY(o);
    }

private:
    std::weak_ptr<engine::TableView> view_;
};

template <class Target, class View>
std::shared_ptr<ScrollTarget> targetOf(const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    // Asking twice for the same view gives the same target, so callers share one adapter.
    if (auto* held = view->template field<std::shared_ptr<ScrollTarget>>(kTargetField)) return *held;
    auto t = std::make_shared<Target>(view);
    // Stored under the base pointer type because the lookup above asks for exactly that type.
    view->fields[kTargetField] = std::shared_ptr<ScrollTarget>(t);
    return t;
}
}  // namespace

std::shared_ptr<ScrollTarget> scrollTargetOf(const std::shared_ptr<engine::ScrollView>& view) {
    return targetOf<ScrollViewTarget>(view);
}

std::shared_ptr<ScrollTarget> scrollTargetOf(const std::shared_ptr<engine::TableView>& view) {
    return targetOf<TableViewTarget>(view);
}

}  // namespace ui
