/*
 * Turns queued raw input into calls on display objects and listeners. The touch, key, text and
 * system methods only append to queue_; process() later drains it, sending touches through
 * dispatchTouch() and the rest straight to listeners or textSink. dispatchTouch() keeps a state
 * per touch id in touches_, picks the focus object or the hits gathered by collect(), and passes a
 * short-travel end on to dispatchTap(). Handlers may change the display tree while they run, so
 * hits are held as weak references and checked again before each call.
 */
#include "engine/input.hpp"

#include <cmath>
#include <exception>

#include "engine/log.hpp"
#include "engine/loop.hpp"

namespace engine {

void Input::touchDown(double x, double y, int id) { queue_.push_back({Raw::Down, x, y, id, {}, true, {}}); }
void Input::touchMove(double x, double y, int id) { queue_.push_back({Raw::Move, x, y, id, {}, true, {}}); }
void Input::touchUp(double x, double y, int id) { queue_.push_back({Raw::Up, x, y, id, {}, true, {}}); }
// Carries no position: dispatchTouch() fills in the last one known for this id.
void Input::touchCancel(int id) { queue_.push_back({Raw::Cancel, 0, 0, id, {}, true, {}}); }
void Input::key(const std::string& keyName, bool down) { queue_.push_back({Raw::Key, 0, 0, 0, keyName, down, {}}); }
void Input::text(const std::string& utf8) { queue_.push_back({Raw::Text, 0, 0, 0, utf8, true, {}}); }
void Input::system(SystemEvent e) { queue_.push_back({Raw::System, 0, 0, 0, {}, true, e}); }

// Both listener lists draw ids from nextId_, so an id belongs to one list only.
int Input::addKeyListener(KeyFn fn) {
    int id = nextId_++;
    keyListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Input::removeKeyListener(int id) {
    for (auto& l : keyListeners_)
        if (l.first == id) l.second = nullptr;
}

int Input::addSystemListener(SystemFn fn) {
    int id = nextId_++;
    systemListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Input::removeSystemListener(int id) {
    for (auto& l : systemListeners_)
        if (l.first == id) l.second = nullptr;
}

void Input::process() {
    // Events queued by handlers run on the next tick.
    size_t n = queue_.size();
    // The count is fixed up front, so a handler that queues an event on every call cannot keep
    // this loop running. The empty check covers a handler that drains the queue through a nested
    // process().
    while (n-- > 0 && !queue_.empty()) {
        Raw r = std::move(queue_.front());
        queue_.pop_front();
        // One guard per event: an exception ends that event, and the next one still runs.
        log_.guard("input", [&] {
            switch (r.type) {
                case Raw::Down: dispatchTouch(Phase::Began, r.x, r.y, r.id); break;
                case Raw::Move: dispatchTouch(Phase::Moved, r.x, r.y, r.id); break;
                case Raw::Up: dispatchTouch(Phase::Ended, r.x, r.y, r.id); break;
                case Raw::Cancel: dispatchTouch(Phase::Cancelled, r.x, r.y, r.id); break;
                case Raw::Key: {
                    KeyEvent k{r.s, r.down};
                    // Handlers may add listeners, which could reallocate the vector being walked,
                    // so a copy is walked instead. The newest listener goes first, and the first
                    // to return true ends the event.
                    auto copy = keyListeners_;
                    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
                        if (it->second && it->second(k)) break;
                    break;
                }
                case Raw::Text:
                    if (textSink) textSink(r.s);
                    break;
                case Raw::System: {
                    // Unlike keys, system events go to the listeners oldest first, and no answer
                    // stops them.
                    auto copy = systemListeners_;
                    for (auto& l : copy)
                        if (l.second) l.second(r.sys);
                    break;
                }
            }
        });
    }
    std::erase_if(keyListeners_, [](const auto& l) { return !l.second; });
    std::erase_if(systemListeners_, [](const auto& l) { return !l.second; });
}

namespace {
// Collects receivers under a point, topmost first: a group comes right after the
// deepest of its children that was hit. (px, py) is the point in the coordinates of
// o's parent's children.
// With `listening` only, subtrees without listeners under an ancestor without listeners
// are skipped: nothing in them could receive the event.
bool collect(DisplayObject& o, double px, double py, std::vector<DisplayObject*>& out, bool listening,
             bool ancestorListens) {
    if (!o.isVisible || o.isDead() || o.alpha <= 0) return false;
    if (listening && !ancestorListens && o.listenersBelow() == 0) return false;
    if (o.isGroup()) {
        auto& g = static_cast<Group&>(o);
        // Without an inverse, as with a zero scale, the point has no position among the children.
        auto inv = g.childTransform().inverse();
        if (!inv) return false;
        Point p = inv->apply(px, py);
        // Clipped: only points inside a container's rectangle reach its children.
        if (o.kind == Kind::Container && (std::fabs(p.x) > g.width() / 2 || std::fabs(p.y) > g.height() / 2))
            return false;
        bool hit = false;
        const bool listens = ancestorListens || o.hasTouchListeners() || o.hasTapListeners();
        const auto& kids = g.children();
        // The last child is topmost, so children are walked backwards.
        for (size_t i = kids.size(); i-- > 0;) {
            if (collect(*kids[i], p.x, p.y, out, listening, listens)) hit = true;
        }
        // A group has no area of its own here: it counts as hit only through a child, and follows
        // that child in the list.
        if (hit) out.push_back(&o);
        return hit;
    }
    double lx, ly;
    const bool plainBox = o.kind == Kind::Rect || o.kind == Kind::RoundedRect || o.kind == Kind::Image ||
                          o.kind == Kind::Text;
    if (o.rotation == 0) {
        // The common case, without a matrix inverse.
        if (o.xScale == 0 || o.yScale == 0) return false;
        const double w = plainBox ? o.storedWidth() : o.width(), h = plainBox ? o.storedHeight() : o.height();
        // Undoes position, scale and anchor. With x 100, xScale 2, anchorX 0.5 and w 40, px 120
        // gives 10 + 20 = 30, inside 0 to 40; px 160 gives 30 + 20 = 50, a miss.
        lx = (px - o.x) / o.xScale + o.anchorX * w;
        ly = (py - o.y) / o.yScale + o.anchorY * h;
        if (plainBox) {
            if (lx < 0 || ly < 0 || lx > w || ly > h) return false;
            out.push_back(&o);
            return true;
        }
    } else {
        auto inv = o.localTransform().inverse();
        if (!inv) return false;
        Point p = inv->apply(px, py);
        lx = p.x;
        ly = p.y;
    }
    // Reached by rotated objects and by kinds that are not plain boxes.
    if (!o.localBounds().contains(lx, ly)) return false;
    out.push_back(&o);
    return true;
}
}  // namespace

std::vector<DisplayObject*> Input::hitList(double x, double y) const {
    std::vector<DisplayObject*> out;
    collect(stage_, x, y, out, false, false);
    return out;
}

std::vector<std::weak_ptr<DisplayObject>> Input::receivers(double x, double y) const {
    std::vector<DisplayObject*> raw;
    collect(stage_, x, y, raw, true, false);
    std::vector<std::weak_ptr<DisplayObject>> out;
    out.reserve(raw.size());
    for (DisplayObject* o : raw) out.push_back(o->weak_from_this());
    return out;
}

bool Input::deliver(DisplayObject* obj, TouchEvent& e) {
    bool handled = true;  // a handler that threw ends the touch
    log_.guard("touch", [&] { handled = obj->dispatchTouch(e); });
    return handled;
}

void Input::dispatchTouch(Phase phase, double x, double y, int id) {
    auto& st = touches_[id];
    if (phase == Phase::Began) {
        // xStart can be moved later by takeFocus(), while xDown keeps the original spot for the
        // tap test.
        st.xStart = st.xDown = x;
        st.yStart = st.yDown = y;
    }
    if (phase == Phase::Cancelled) {
        x = st.x;
        y = st.y;
    }
    st.x = x;
    st.y = y;
    TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.xStart = st.xStart;
    e.yStart = st.yStart;
    e.id = id;
    e.time = clock_.nowMs();

    // A copy, because the erase below ends the life of st and the tap test still needs xDown and
    // yDown. Erasing before delivery also means that handlers of the last phase find no state for
    // this id.
    const TouchState start = st;
    if (phase == Phase::Ended || phase == Phase::Cancelled) touches_.erase(id);

    // Weak references: a listener may remove objects further down the list.
    std::vector<std::weak_ptr<DisplayObject>> hits;
    bool hitsValid = false;
    // A new touch ignores focus and is always hit-tested.
    if (auto focusObj = stage_.focusRef(id).lock(); focusObj && !focusObj->isDead() && phase != Phase::Began) {
        deliver(focusObj.get(), e);
    } else {
        // The focus object is missing or dead here, so the entry is cleared and the touch falls
        // back to hit-testing.
        if (phase != Phase::Began) stage_.setFocus(nullptr, id);
        hits = receivers(x, y);
        hitsValid = true;
        for (auto& w : hits) {
            auto o = w.lock();
            if (!o || o->isDead() || !o->hasTouchListeners()) continue;
            if (deliver(o.get(), e)) break;
        }
    }
    // Each axis is measured alone: from (100, 100), an end at (110, 90) is a tap and one at (111,
    // 100) is not. A handled end can still tap. After delivery to a focus object there is no hit
    // list, so dispatchTap() gathers its own.
    if (phase == Phase::Ended && std::fabs(x - start.xDown) <= kTapSlop && std::fabs(y - start.yDown) <= kTapSlop)
        dispatchTap(x, y, hitsValid ? &hits : nullptr);
}

void Input::dispatchTap(double x, double y, const std::vector<std::weak_ptr<DisplayObject>>* hits) {
    std::vector<std::weak_ptr<DisplayObject>> fresh;
    if (!hits) {
        fresh = receivers(x, y);
        hits = &fresh;
    }
    const auto& targets = *hits;
    TapEvent t;
    t.x = x;
    t.y = y;
    for (auto& w : targets) {
        auto o = w.lock();
        if (!o || o->isDead() || !o->hasTapListeners()) continue;
        bool handled = true;  // a handler that threw ends the tap
        log_.guard("tap", [&] { handled = o->dispatchTap(t); });
        if (handled) break;
    }
}

void Input::takeFocus(DisplayObject* obj, const TouchEvent& e) {
    if (!obj || obj->isDead()) return;
    stage_.setFocus(obj, e.id);
    TouchEvent b = e;
    b.phase = Phase::Began;
    b.xStart = e.x;
    b.yStart = e.y;
    // The new owner sees the touch start here.
    if (auto it = touches_.find(e.id); it != touches_.end()) {
        it->second.xStart = e.x;
        it->second.yStart = e.y;
    }
    deliver(obj, b);
}

}  // namespace engine
