// gFunc: staggered building of long lists and scrolling a list to an item.
#include <algorithm>
#include <cmath>
#include <memory>

#include "client/gamelib/gFunc.hpp"
#include "engine/engine.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

struct DelayState {
    GFunc::DelayToFuncOptions o;
    int index = 0;
};

bool gone(const std::weak_ptr<engine::DisplayObject>& w) {
    auto g = w.lock();
    return !g || g->isDead();
}

void delayStep(engine::Engine* e, const std::shared_ptr<DelayState>& s) {
    if (gone(s->o.group)) return;
    // At least one index a step, so that the list always comes to its end.
    const int n = std::max(1, s->o.doTimes);
    for (int i = 0; i < n; ++i) {
        ++s->index;
        if (s->index > s->o.totalTimes) {
            if (auto done = s->o.onComplete) done();
            return;
        }
        if (s->o.delayFunc) s->o.delayFunc(s->index);
        if (gone(s->o.group)) return;
    }
    // Owned by the group: the steps end when it is removed.
    e->timers.performWithDelay(s->o.group.lock(), std::max<int64_t>(0, s->o.time),
                               [e, s](engine::TimerEvent&) { delayStep(e, s); });
}

}  // namespace

void GFunc::delayToFunc(DelayToFuncOptions o) {
    auto s = std::make_shared<DelayState>();
    s->o = std::move(o);
    delayStep(&e_, s);
}

double GFunc::scrollTarget(const engine::ScrollView& view, const engine::DisplayObject& item, bool isToTop) {
    const double vh = view.viewHeight();
    const double ih = item.height() * std::fabs(item.yScale);
    double t = -item.y + (vh - ih);
    // Not past the end of the content.
    if (std::fabs(t) + vh > view.contentHeight()) t = vh - view.contentHeight();
    if (isToTop) t -= vh - ih;
    // Not before its start.
    if (t > 0) t = view.getContentPosition().y;
    return t;
}

void GFunc::scrollToItem(ScrollToItemOptions o) {
    if (!o.item || !o.view || o.view->isDead()) return;
    const double t = scrollTarget(*o.view, *o.item, o.isToTop);
    // The delayed forms are owned by the view: they end when it is removed.
    engine::ScrollView* v = o.view.get();
    if (o.isNoScroll) {
        e_.timers.performWithDelay(o.view, 20, [v, t, done = o.onComplete](engine::TimerEvent&) {
            engine::ScrollToPositionOptions p;
            p.y = t;
            p.time = 0;
            v->scrollToPosition(p);
            if (done) done();
        });
        return;
    }
    auto go = [v, t, time = o.time, done = o.onComplete]() {
        engine::ScrollToPositionOptions p;
        p.y = t;
        p.time = time;
        p.onComplete = done;
        v->scrollToPosition(p);
    };
    if (o.delay > 0) e_.timers.performWithDelay(o.view, o.delay, [go](engine::TimerEvent&) { go(); });
    else go();
}

}  // namespace client
