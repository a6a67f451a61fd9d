/*
 * Turns touches and frame ticks into a position for one inner group, view_, whose x and y are the
 * scroll position inside a clipped container. A touch drags it through onTouch; on lift the
 * content springs back, glides on or rests. Glide, spring-back and scrollToPosition share one
 * frame listener and one state, anim_, entered by startFrames and left by stopFrames. The moves
 * made here go through setPosition, which also refreshes the bar and calls onContentMoved.
 * Callbacks run in the middle of these methods and may remove the view or start another movement,
 * so state is checked again after them.
 */
#include "engine/scrollview.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace engine {

namespace {
constexpr double kStopSpeed = 0.01;   // points per ms: below this a glide is over
constexpr double kEdgeBrake = 0.5;    // speed kept per frame past an edge
constexpr double kBarWidth = 5;
constexpr double kBarMinLength = 20;
}  // namespace

// Only stores the options, with negative sizes raised to 0. The child objects are made in
// newScrollView, as view_ is null until then and shared_from_this needs an owning shared_ptr.
ScrollView::ScrollView(const ScrollViewOptions& o)
    : listener(o.listener),
      horizontalScrollDisabled(o.horizontalScrollDisabled),
      verticalScrollDisabled(o.verticalScrollDisabled),
      isBounceEnabled(o.isBounceEnabled),
      engine_(&Engine::current()),
      w_(std::max(o.width, 0.0)),
      h_(std::max(o.height, 0.0)),
      scrollWidth_(std::max(o.scrollWidth, 0.0)),
      scrollHeight_(std::max(o.scrollHeight, 0.0)),
      topPadding_(o.topPadding),
      bottomPadding_(o.bottomPadding),
      leftPadding_(o.leftPadding),
      rightPadding_(o.rightPadding),
      friction_(std::clamp(o.friction, 0.0, 1.0)),
      maxVelocity_(std::max(o.maxVelocity, 0.0)),
      hideScrollBar_(o.hideScrollBar) {
    // x and y are the centre: left 10 with width 200 gives x = 110.
    x = o.left ? *o.left + w_ / 2 : o.x;
    y = o.top ? *o.top + h_ / 2 : o.y;
}

// Order matters: while view_ is null, insert puts children into the scroll view itself; once it is
// set, they go into the scrolled content. The background and the clip must therefore come first.
std::shared_ptr<ScrollView> newScrollView(const ScrollViewOptions& o) {
    auto sv = std::make_shared<ScrollView>(o);
    // The background is the touch area, drawn or not.
    sv->background_ = newRect(sv.get(), 0, 0, sv->w_, sv->h_);
    sv->background_->setFillColor(o.backgroundColor);
    sv->background_->hasFill = !o.hideBackground;
    sv->clip_ = newContainer(sv.get(), sv->w_, sv->h_);
    // Moves the origin from the clip's centre to its top-left corner: for a 300 by 200 view this
    // group sits at (-150, -100).
    auto corner = newGroup(sv->clip_.get());
    corner->x = -sv->w_ / 2;
    corner->y = -sv->h_ / 2;
    sv->view_ = newGroup(corner.get());
    sv->view_->x = sv->leftPadding_;
    sv->view_->y = sv->topPadding_;
    if (!sv->hideScrollBar_) {
        sv->bar_ = newRoundedRect(sv->clip_.get(), 0, 0, kBarWidth, kBarMinLength, kBarWidth / 2);
        sv->bar_->setFillColor(0, 0, 0, 0.4);
        // With the anchor at the top, y is the bar's upper edge, which updateScrollBar counts on.
        sv->bar_->anchorY = 0;
        sv->bar_->x = sv->w_ / 2 - kBarWidth;
        sv->updateScrollBar();
    }
    // The view stores this handler, so a shared pointer in it would keep the view alive for good.
    std::weak_ptr<ScrollView> weak = sv;
    sv->addEventListener("touch", TouchListener([weak](TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->onTouch(e) : false;
    }));
    insertInto(o.parent, sv);
    return sv;
}

// ---------------------------------------------------------------- size

double ScrollView::contentWidth() const { return scrollWidth_; }
double ScrollView::contentHeight() const { return scrollHeight_; }

// The position where the content's far end meets the view's far edge: view 400, content 1000, no
// padding gives -600. Content of 300 would give 100; the min with the start limit makes that 0, so
// the lower limit never exceeds the upper one, as std::clamp requires.
double ScrollView::minX() const { return std::min(maxX(), w_ - rightPadding_ - scrollWidth_); }
double ScrollView::minY() const { return std::min(maxY(), h_ - bottomPadding_ - scrollHeight_); }

void ScrollView::insert(int index1, const ObjectPtr& obj) {
    if (!obj || isDead()) return;
    if (!view_) {
        // Still building its own parts.
        Group::insert(index1, obj);
        return;
    }
    view_->insert(index1, obj);
    // The scrollable size is measured here, not on every move.
    Bounds b = view_->localBounds();
    if (!b.empty) {
        // Only grows: a size set larger by hand stays, and removing objects does not shrink it.
        scrollWidth_ = std::max(scrollWidth_, b.xMax);
        scrollHeight_ = std::max(scrollHeight_, b.yMax);
    }
    updateScrollBar();
}

void ScrollView::setScrollWidth(double w) {
    scrollWidth_ = std::max(w, 0.0);
    updateScrollBar();
}

// Leaves the position alone, even if it now lies past an edge. A height below the content's own
// extent lasts until the next insert measures again.
void ScrollView::setScrollHeight(double h) {
    scrollHeight_ = std::max(h, 0.0);
    updateScrollBar();
}

void ScrollView::setIsLocked(bool locked, const std::string& direction) {
    if (direction == "horizontal") {
        horizontalScrollDisabled = locked;
    } else if (direction == "vertical") {
        verticalScrollDisabled = locked;
    } else {
        // Any other direction, the empty default included, sets both axes. The flags are read on
        // each move and glide frame, so a change takes effect in mid-drag.
        horizontalScrollDisabled = verticalScrollDisabled = locked;
    }
}

// ---------------------------------------------------------------- position

void ScrollView::setPosition(double nx, double ny) {
    // A NaN or infinity is dropped here, since later drags and glides start from the stored
    // position.
    if (!std::isfinite(nx) || !std::isfinite(ny)) return;
    view_->x = nx;
    view_->y = ny;
    updateScrollBar();
    if (onContentMoved) {
        // Called through a copy: the callback may replace or clear the member, as markDead does,
        // while it runs.
        auto fn = onContentMoved;
        fn();
    }
}

void ScrollView::updateScrollBar() {
    if (!bar_) return;
    const double total = scrollHeight_ + topPadding_ + bottomPadding_;
    bar_->isVisible = total > h_ && h_ > 0;
    if (!bar_->isVisible) return;
    // The view's share of the total: 400 of 1000 gives a bar of 160; 400 of 10000 would give 16
    // and is raised to 20.
    const double len = std::max(kBarMinLength, h_ * h_ / total);
    bar_->setHeight(len);
    const double range = maxY() - minY();
    // 0 at the start, 1 at the far end; clamped so that the bar stays put while the content is
    // pulled past an edge.
    const double f = range > 0 ? std::clamp((maxY() - view_->y) / range, 0.0, 1.0) : 0;
    bar_->y = -h_ / 2 + f * (h_ - len);
}

// Rubber band: past an edge the content follows the finger at half its speed.
double ScrollView::elastic(double want, double lo, double hi) const {
    // With hi = 0, a wanted 40 gives 20; without bounce it gives 0.
    if (want > hi) return isBounceEnabled ? hi + (want - hi) / 2 : hi;
    if (want < lo) return isBounceEnabled ? lo - (lo - want) / 2 : lo;
    return want;
}

namespace {
// The finger position that gives the content position pos under the rubber band.
double unElastic(double pos, double lo, double hi) {
    if (pos > hi) return hi + (pos - hi) * 2;
    if (pos < lo) return lo - (lo - pos) * 2;
    return pos;
}
}  // namespace

// ---------------------------------------------------------------- touch

void ScrollView::takeFocus(const TouchEvent& e) {
    if (isDead()) return;
    engine_->input.takeFocus(this, e);
}

bool ScrollView::onTouch(TouchEvent& e) {
    // Keeps the view alive to the end of the call, should a listener drop the last other
    // reference.
    auto self = shared_from_this();
    const int64_t now = engine_->now();
    if (e.phase == Phase::Began) {
        // A second Began with the same id passes and starts the drag afresh.
        if (dragging_ && e.id != touchId_) return true;  // one finger drives the view
        engine_->stage->setFocus(this, e.id);
        dragging_ = true;
        touchId_ = e.id;
        // Catches a moving view; an animated move cut off here never runs its onComplete.
        stopFrames();
        // Content caught 20 past the edge counts as 40 wanted, so the first move maps it back to
        // 20. Without this it would jump to 10.
        grabX_ = unElastic(view_->x, minX(), maxX()) - e.x;
        grabY_ = unElastic(view_->y, minY(), maxY()) - e.y;
        samples_[0] = {now, view_->x, view_->y};
        nSamples_ = 1;
        std::fill(std::begin(pulledPast_), std::end(pulledPast_), false);
        emit(ScrollPhase::Began);
        return true;
    }
    if (!dragging_ || e.id != touchId_) return true;
    if (e.phase == Phase::Moved) {
        double nx = view_->x, ny = view_->y;
        // Where the content would be if there were no edges. The edge reports below compare this
        // value, so they work without bounce too, when nx and ny stop at the edge.
        double wantX = grabX_ + e.x, wantY = grabY_ + e.y;
        if (!horizontalScrollDisabled) nx = elastic(wantX, minX(), maxX());
        if (!verticalScrollDisabled) ny = elastic(wantY, minY(), maxY());
        setPosition(nx, ny);
        if (nSamples_ == static_cast<int>(std::size(samples_))) {
            // Full: the oldest sample makes room.
            std::move(samples_ + 1, samples_ + nSamples_, samples_);
            --nSamples_;
        }
        samples_[nSamples_++] = {now, nx, ny};
        emit(ScrollPhase::Moved);
        if (isDead()) return true;
        // Each edge reports a pull past it once per touch.
        auto pulled = [&](int slot, bool past, ScrollDirection d) {
            if (past && !pulledPast_[slot]) {
                pulledPast_[slot] = true;
                limit(d);
            }
        };
        if (!verticalScrollDisabled) {
            pulled(0, wantY > maxY(), ScrollDirection::Down);
            pulled(1, wantY < minY(), ScrollDirection::Up);
        }
        if (!horizontalScrollDisabled) {
            pulled(2, wantX > maxX(), ScrollDirection::Right);
            pulled(3, wantX < minX(), ScrollDirection::Left);
        }
        return true;
    }
    // Ended or cancelled.
    dragging_ = false;
    // Released only if still held here, so that another object's focus is not taken away.
    if (engine_->stage->focus(e.id) == this) engine_->stage->setFocus(nullptr, e.id);
    emit(ScrollPhase::Ended);
    // The listener may have removed the view or begun a new drag; neither may get a glide.
    if (isDead() || dragging_) return true;
    const double x0 = view_->x, y0 = view_->y;
    if (x0 > maxX() || x0 < minX() || y0 > maxY() || y0 < minY()) {
        startBounceIfOutside();
        return true;
    }
    // Speed over the recent moves; a finger that rested before the lift gives none.
    const Sample& last = samples_[nSamples_ - 1];
    if (nSamples_ < 2 || now - last.t >= kFlickWindowMs) return true;
    // Back to the oldest sample within the window.
    int first = nSamples_ - 1;
    while (first > 0 && now - samples_[first - 1].t <= kFlickWindowMs) --first;
    const Sample& s0 = samples_[first];
    // Measured up to the lift, not to the last move, so a short rest lowers the speed: 60 points
    // since a sample 80 ms ago give 0.75 points per ms. At least 1, to avoid dividing by zero.
    const double dt = static_cast<double>(std::max<int64_t>(now - s0.t, 1));
    vx_ = horizontalScrollDisabled ? 0 : std::clamp((last.x - s0.x) / dt, -maxVelocity_, maxVelocity_);
    vy_ = verticalScrollDisabled ? 0 : std::clamp((last.y - s0.y) / dt, -maxVelocity_, maxVelocity_);
    if (std::fabs(vx_) < kStopSpeed) vx_ = 0;
    if (std::fabs(vy_) < kStopSpeed) vy_ = 0;
    if (vx_ != 0 || vy_ != 0) {
        // Each glide reports an edge anew.
        bounceX_ = bounceY_ = false;
        startFrames(Anim::Glide);
    }
    return true;
}

void ScrollView::emit(ScrollPhase p) {
    if (!listener) return;
    ScrollEvent ev;
    ev.phase = p;
    ev.target = this;
    auto fn = listener;
    fn(ev);
}

void ScrollView::limit(ScrollDirection d) {
    if (!listener) return;
    ScrollEvent ev;
    // Moved for a pull by the finger, Ended for a glide that ran into the edge.
    ev.phase = dragging_ ? ScrollPhase::Moved : ScrollPhase::Ended;
    ev.limitReached = true;
    ev.direction = d;
    ev.target = this;
    auto fn = listener;
    fn(ev);
}

// ---------------------------------------------------------------- frames

void ScrollView::scrollToPosition(const ScrollToPositionOptions& o) {
    if (isDead()) return;
    auto self = shared_from_this();
    stopFrames();
    // An absent coordinate becomes the current one, so that axis stays still.
    const double tx = o.x.value_or(view_->x), ty = o.y.value_or(view_->y);
    if (o.time <= 0) {
        setPosition(tx, ty);
        if (o.onComplete) o.onComplete();
        return;
    }
    path_ = {true, engine_->now(), o.time, view_->x, view_->y, tx, ty, o.transition ? o.transition : easeLinear,
             o.onComplete};
    startFrames(Anim::Animate);
}

void ScrollView::startBounceIfOutside() {
    const double tx = std::clamp<double>(view_->x, minX(), maxX()), ty = std::clamp<double>(view_->y, minY(), maxY());
    if (tx == view_->x && ty == view_->y) {
        stopFrames();
        return;
    }
    path_ = {true, engine_->now(), kBounceMs, view_->x, view_->y, tx, ty, easingByName("outQuad"), nullptr};
    startFrames(Anim::Animate);
}

void ScrollView::startFrames(Anim a) {
    anim_ = a;
    // The first step is timed from here, not from the last frame of an earlier movement.
    lastFrame_ = engine_->now();
    // A running listener is reused, as when a glide turns into a spring-back within its own frame.
    if (frameId_ != 0) return;
    // Owned by this view: it ends with the view, removed or destroyed.
    frameId_ = engine_->loop.addFrameListener(shared_from_this(), [this](int64_t now) { frame(now); });
}

// Clears speeds and onComplete as well: callers set new speeds after this call and move out a
// callback they still need before it.
void ScrollView::stopFrames() {
    anim_ = Anim::None;
    path_.active = false;
    path_.onComplete = nullptr;
    vx_ = vy_ = 0;
    if (frameId_ != 0) {
        engine_->loop.removeFrameListener(frameId_);
        frameId_ = 0;
    }
}

void ScrollView::markDead() {
    stopFrames();
    // Also lets go of whatever the callbacks captured.
    listener = nullptr;
    onContentMoved = nullptr;
    Group::markDead();
}

void ScrollView::glideAxis(double& pos, double& v, double lo, double hi, bool& outside, ScrollDirection toEnd,
                           ScrollDirection toStart, double dt) {
    if (v == 0) return;
    pos += v * dt;
    // Slowing is given per frame, so it is raised to the frames elapsed: friction 0.972 over two
    // frames keeps about 0.945, whatever the frame rate.
    const double frames = dt / Loop::kFrameMs;
    if (pos > hi || pos < lo) {
        const ScrollDirection d = pos < lo ? toEnd : toStart;
        if (!isBounceEnabled) {
            pos = std::clamp(pos, lo, hi);
            v = 0;
            limit(d);
            return;
        }
        if (!outside) {
            outside = true;
            limit(d);
        }
        // Brakes hard past the edge: a speed of 1 falls below kStopSpeed after seven frames, and
        // the spring-back can begin.
        v *= std::pow(kEdgeBrake, frames);
    } else {
        v *= std::pow(friction_, frames);
    }
    if (std::fabs(v) < kStopSpeed) v = 0;
}

void ScrollView::frame(int64_t now) {
    if (isDead()) {
        stopFrames();
        return;
    }
    auto self = shared_from_this();
    double dt = static_cast<double>(now - lastFrame_);
    // A clock that did not advance counts as one frame.
    if (dt <= 0) dt = Loop::kFrameMs;
    lastFrame_ = now;
    if (anim_ == Anim::Glide) {
        double nx = view_->x, ny = view_->y;
        if (horizontalScrollDisabled) vx_ = 0;
        if (verticalScrollDisabled) vy_ = 0;
        glideAxis(nx, vx_, minX(), maxX(), bounceX_, ScrollDirection::Left, ScrollDirection::Right, dt);
        glideAxis(ny, vy_, minY(), maxY(), bounceY_, ScrollDirection::Up, ScrollDirection::Down, dt);
        if (isDead() || anim_ != Anim::Glide) return;  // a limit listener may act on the view
        setPosition(nx, ny);
        if (isDead() || anim_ != Anim::Glide) return;
        // Both axes have come to rest: this springs back, or stops the frames if the content is
        // inside.
        if (vx_ == 0 && vy_ == 0) startBounceIfOutside();
        return;
    }
    if (anim_ == Anim::Animate && path_.active) {
        const int64_t t = now - path_.start;
        if (t >= path_.time) {
            // Taken out before stopFrames clears it. Stopping comes before the callbacks, so that
            // a move they start is not cancelled afterwards.
            auto done = std::move(path_.onComplete);
            const double tx = path_.toX, ty = path_.toY;
            stopFrames();
            // Ends exactly on the target, however late the last frame comes.
            setPosition(tx, ty);
            if (done) done();
            return;
        }
        const double td = static_cast<double>(t), d = static_cast<double>(path_.time);
        setPosition(path_.ease(td, d, path_.fromX, path_.toX - path_.fromX),
                    path_.ease(td, d, path_.fromY, path_.toY - path_.fromY));
        return;
    }
    stopFrames();
}

}  // namespace engine
