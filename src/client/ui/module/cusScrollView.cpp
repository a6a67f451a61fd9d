/*
 * Scrolls a content group inside a clipped window by moving _view. Touches on the sensor drag it
 * through setViewPosition, which holds it within the edges and tells the listener; a quick flick
 * then starts a glide. Glides and timed moves share one frame listener, and anim_ tells frame()
 * which of them is running. A new touch or a new move first calls stopFrames, so the two never run
 * together.
 */
#include "client/ui/module/cusScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "client/ui/functions.hpp"
#include "engine/engine.hpp"

namespace ui {

CusScrollView::CusScrollView(const CusScrollViewOptions& o)
    : _listener(o.listener),
      horizontalScrollDisabled(o.horizontalScrollDisabled),
      verticalScrollDisabled(o.verticalScrollDisabled),
      isBounceEnabled(o.isBounceEnabled),
      engine_(&engine::Engine::current()),
      w_(std::max(o.width, 0.0)),
      h_(std::max(o.height, 0.0)),
      topPadding_(o.topPadding),
      bottomPadding_(o.bottomPadding),
      leftPadding_(o.leftPadding),
      rightPadding_(o.rightPadding) {
    className = "CusScrollView";
}

std::shared_ptr<CusScrollView> newCusScrollView(const CusScrollViewOptions& o) {
    auto sv = std::make_shared<CusScrollView>(o);
    const double w = sv->w_, h = sv->h_;
    sv->_sensor = engine::newRect(sv.get(), 0, 0, w, h);
    sv->_sensor->alpha = 0.01;
    auto clip = engine::newContainer(sv.get(), w, h);
    auto corner = engine::newGroup(clip.get());
    // The clip's origin is its centre; this shift puts the origin of _view at the window's top
    // left corner.
    corner->x = -w / 2;
    corner->y = -h / 2;
    sv->_view = engine::newGroup(corner.get());
    sv->background_ = engine::newRect(sv->_view.get(), 0, 0, sv->leftPadding_ + sv->rightPadding_ + w,
                                      sv->topPadding_ + sv->bottomPadding_ + h);
    sv->background_->anchorX = sv->background_->anchorY = 0;
    if (o.hideBackground) sv->background_->alpha = 0.01;
    sv->content_ = ui::newGroup(sv->_view.get());
    sv->content_->x = sv->leftPadding_;
    sv->content_->y = sv->topPadding_;

    // The sensor belongs to the view, so a strong pointer in its listener would keep the view
    // alive in a cycle.
    std::weak_ptr<CusScrollView> weak = sv;
    sv->_sensor->addEventListener("touch", engine::TouchListener([weak](engine::TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->onSensorTouch(e) : true;
    }));
    sv->_sensor->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    engine::insertInto(nullptr, sv);
    return sv;
}

void CusScrollView::insert(int index1, const engine::ObjectPtr& obj) {
    if (!obj || isDead()) return;
    if (!content_) {
        // Still building its own parts.
        engine::Group::insert(index1, obj);
        return;
    }
    content_->insert(index1, obj);
    // The background is never smaller than the window: with w_ 300 and paddings of 10 and 10,
    // content 500 wide gives 520 and content 100 wide gives 320.
    background_->setWidth(leftPadding_ + rightPadding_ + std::max(content_->width(), w_));
    background_->setHeight(topPadding_ + bottomPadding_ + std::max(content_->height(), h_));
}

engine::Point CusScrollView::getContentPosition() const { return {_view->x, _view->y}; }

void CusScrollView::notify() {
    if (!_listener) return;
    // The call runs on a copy, because the listener may replace _listener or remove the view,
    // which clears it.
    auto fn = _listener;
    fn();
}

bool CusScrollView::setViewPosition(double x, double y) {
    if (isDead() || !_view || _view->isDead()) {
        stopFrames();
        return false;
    }
    const double viewW = _view->width(), viewH = _view->height();
    if (viewW == 0 && w_ == 0) return false;
    const double oldX = _view->x, oldY = _view->y;
    // The view may lie between room and 0. With a 300 window and a 500 view, room is -200: 30
    // becomes 0, -250 becomes -200 and -80 stays. A view smaller than the window has a positive
    // room and is held at 0.
    auto rule = [](double want, double room) {
        if (want > 0) return 0.0;
        if (want < room) return std::min(room, 0.0);
        return want;
    };
    if (!horizontalScrollDisabled && std::isfinite(x)) _view->x = rule(x, w_ - viewW);
    if (!verticalScrollDisabled && std::isfinite(y)) _view->y = rule(y, h_ - viewH);
    auto keep = shared_from_this();  // the listener may remove the view
    notify();
    // Compared after the listener ran, so a position set by the listener counts as well.
    return _view->x != oldX || _view->y != oldY;
}

void CusScrollView::setIsLocked(bool flag, const std::string& direction) {
    if (direction == "horizontal") {
        horizontalScrollDisabled = flag;
    } else if (direction == "vertical") {
        verticalScrollDisabled = flag;
    } else {
        // Any direction other than the two names sets both axes.
        horizontalScrollDisabled = verticalScrollDisabled = flag;
    }
}

void CusScrollView::scrollTo() { print("--TODO: scrollTo"); }

// ---------------------------------------------------------------- touch

bool CusScrollView::onSensorTouch(engine::TouchEvent& e) {
    const int64_t now = engine_->now();
    if (e.phase == engine::Phase::Began) {
        engine_->stage->setFocus(_sensor.get(), e.id);
        focused_ = true;
        // Keeps the distance from finger to view: a touch at 120 with the view at -50 stores 170,
        // so a finger at 100 puts the view at -70.
        grabX_ = e.x - _view->x;
        grabY_ = e.y - _view->y;
        downTime_ = now;
        stopFrames();
        return true;
    }
    // Phases of a touch that did not begin here, or was already ended, are swallowed without
    // effect.
    if (!focused_) return true;
    if (e.phase == engine::Phase::Moved) {
        setViewPosition(e.x - grabX_, e.y - grabY_);
        lastMoveTime_ = now;
        return true;
    }
    // Up or cancel. The last-move time outlives the touch: a touch that never moved is
    // judged by an earlier one's last move.
    if (lastMoveTime_ && now - *lastMoveTime_ < kFlickMs) {
        const double dx = e.x - e.xStart, dy = e.y - e.yStart;
        // One axis past the limit is enough, and the glide then gets the distances of both.
        if (std::fabs(dx) > kFlickDistance || std::fabs(dy) > kFlickDistance)
            glide(dx, dy, static_cast<double>(now - downTime_.value_or(now)));
    }
    // Focus is given back only while the sensor still holds it, so another object that took over
    // this touch keeps it.
    if (engine_->stage->focus(e.id) == _sensor.get()) engine_->stage->setFocus(nullptr, e.id);
    downTime_.reset();
    focused_ = false;
    return true;
}

// Continues a touch that began on another object: the sensor takes the stage focus and the later
// moves drag this view.
void CusScrollView::takeFocus(const engine::TouchEvent& e) {
    if (isDead()) return;
    // A down phase at the current point: the grab is taken here, so the content does not
    // jump, while the start point stays where the finger first went down.
    engine::TouchEvent down = e;
    down.phase = engine::Phase::Began;
    down.target = _sensor.get();
    onSensorTouch(down);
}

void CusScrollView::stopAtCurrentPosition() {
    if (isDead()) return;
    CusScrollToOptions o;
    o.x = _view->x;
    o.y = _view->y;
    // With no time to run, the move ends on its next frame at the position it started from; its
    // real effect is that scrollToPosition stops a glide or an earlier move.
    o.time = 0;
    scrollToPosition(o);
}

// ---------------------------------------------------------------- frames

void CusScrollView::glide(double dx, double dy, double durationMs) {
    // The average speed of the whole gesture, per frame. A gesture shorter than a frame
    // counts as one frame.
    const double frames = std::max(durationMs / engine::Loop::kFrameMs, 1.0);
    vx_ = dx / frames;
    vy_ = dy / frames;
    startFrames(Anim::Glide);
}

void CusScrollView::scrollToPosition(const CusScrollToOptions& o) {
    if (isDead()) return;
    // Must come before move_ is filled, since it clears onComplete. A move cut short therefore
    // never reports completion.
    stopFrames();
    move_.start = engine_->now();
    move_.time = o.time;
    move_.fromX = _view->x;
    move_.fromY = _view->y;
    move_.toX = o.x && std::isfinite(*o.x) ? *o.x : _view->x;
    move_.toY = o.y && std::isfinite(*o.y) ? *o.y : _view->y;
    move_.ease = o.transition ? o.transition : engine::easeLinear;
    move_.onComplete = o.onComplete;
    startFrames(Anim::Move);
}

void CusScrollView::startFrames(Anim a) {
    anim_ = a;
    // A running listener is reused, so going from one animation to another does not register a
    // second one.
    if (frameId_ != 0) return;
    // Owned by this view: it ends with the view, removed or destroyed.
    frameId_ = engine_->loop.addFrameListener(shared_from_this(), [this](int64_t now) { frame(now); });
}

void CusScrollView::stopFrames() {
    anim_ = Anim::None;
    move_.onComplete = nullptr;
    vx_ = vy_ = 0;
    if (frameId_ != 0) {
        engine_->loop.removeFrameListener(frameId_);
        frameId_ = 0;
    }
}

void CusScrollView::frame(int64_t now) {
    if (isDead() || !_view || _view->isDead()) {
        stopFrames();
        return;
    }
    auto keep = shared_from_this();
    if (anim_ == Anim::Glide) {
        double x = _view->x, y = _view->y;
        // Each axis slows down on its own. A speed of 10 falls to the 0.5 limit after 106 frames,
        // unless an edge ends the glide sooner.
        if (std::fabs(vx_) > kMinGlideSpeed) {
            x += vx_;
            vx_ *= kGlideDecay;
        }
        if (std::fabs(vy_) > kMinGlideSpeed) {
            y += vy_;
            vy_ *= kGlideDecay;
        }
        const bool moved = setViewPosition(x, y);
        // Edges reached on every moving axis, or too slow: the glide is over.
        if (!moved && anim_ == Anim::Glide) stopFrames();
        return;
    }
    if (anim_ == Anim::Move) {
        const int64_t t = now - move_.start;
        if (t < move_.time) {
            const double td = static_cast<double>(t), d = static_cast<double>(move_.time);
            // The easing gets elapsed time, duration, start and distance: linear from 0 to -200
            // over 400 ms stands at -50 after 100 ms. The position is written directly, so the
            // edge rule and the axis locks do not apply to it.
            _view->x = move_.ease(td, d, move_.fromX, move_.toX - move_.fromX);
            _view->y = move_.ease(td, d, move_.fromY, move_.toY - move_.fromY);
        } else {
            _view->x = move_.toX;
            _view->y = move_.toY;
            // Taken out before stopFrames clears it, and called after, so that the callback can
            // start a new move without having it stopped.
            auto done = std::move(move_.onComplete);
            stopFrames();
            if (done) done();
        }
        notify();
        return;
    }
    stopFrames();
}

void CusScrollView::markDead() {
    stopFrames();
    _listener = nullptr;
    focused_ = false;
    engine::Group::markDead();
}

}  // namespace ui
