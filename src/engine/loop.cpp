#include "engine/loop.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/display.hpp"

namespace engine {

RealClock::RealClock()
    : start_(std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count()) {}

int64_t RealClock::nowMs() const {
    auto t = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                 .count();
    return t - start_;
}

// ---------------------------------------------------------------- Timers

TimerHandle Timers::performWithDelay(int64_t delayMs, TimerFn fn, int iterations) {
    auto t = std::make_shared<TimerRecord>();
    t->delay = std::max<int64_t>(delayMs, 0);
    t->due = clock_.nowMs() + t->delay;
    t->iterations = std::max(iterations, 0);
    t->seq = ++seq_;
    t->fn = std::move(fn);
    list_.push_back(t);
    return t;
}

namespace {
// A removed or destroyed owner ends what it owns.
bool ownerGone(const std::weak_ptr<DisplayObject>& owner) {
    auto o = owner.lock();
    return !o || o->isDead();
}
}  // namespace

TimerHandle Timers::performWithDelay(const std::shared_ptr<DisplayObject>& owner, int64_t delayMs, TimerFn fn,
                                     int iterations) {
    if (!owner || owner->isDead()) {
        auto none = std::make_shared<TimerRecord>();
        none->cancelled = true;
        return none;
    }
    TimerHandle t = performWithDelay(delayMs, std::move(fn), iterations);
    t->owner = owner;
    t->ownerRaw = owner.get();
    owner->ownsSchedules = true;
    return t;
}

void Timers::forget(const DisplayObject* owner) {
    if (!owner) return;
    for (auto& t : list_)
        if (t->ownerRaw == owner) {
            t->cancelled = true;
            t->fn = nullptr;  // what it captured goes now
        }
}

void Timers::cancel(const TimerHandle& h) {
    if (!h) return;
    h->cancelled = true;
    // What it captured goes now: a function that holds its own handle would otherwise keep
    // itself, and all it holds, for good. A running timer runs on from its own copy.
    TimerFn ended = std::exchange(h->fn, nullptr);
}

int64_t Timers::pause(const TimerHandle& h) {
    if (!h || h->cancelled || h->paused) return h ? h->remaining : 0;
    h->paused = true;
    h->remaining = std::max<int64_t>(h->due - clock_.nowMs(), 0);
    return h->remaining;
}

int64_t Timers::resume(const TimerHandle& h) {
    if (!h || h->cancelled || !h->paused) return 0;
    h->paused = false;
    h->due = clock_.nowMs() + h->remaining;
    h->seq = ++seq_;
    return h->remaining;
}

void Timers::cancelAll() {
    std::vector<TimerFn> ended;
    for (auto& t : list_) {
        t->cancelled = true;
        if (t->fn) ended.push_back(std::exchange(t->fn, nullptr));
    }
    list_.clear();
}

int Timers::run() {
    const int64_t now = clock_.nowMs();
    int fired = 0;
    // Timers made or rescheduled while running wait for the next tick, so that a
    // zero-delay repeating timer cannot spin.
    const uint64_t lastSeq = seq_;
    for (;;) {
        TimerRecord* next = nullptr;
        for (auto& t : list_) {
            if (t->cancelled || t->paused || t->due > now || t->seq > lastSeq) continue;
            if (!next || t->due < next->due || (t->due == next->due && t->seq < next->seq)) next = t.get();
        }
        if (!next) break;
        TimerHandle keep;
        for (auto& t : list_)
            if (t.get() == next) keep = t;
        std::shared_ptr<DisplayObject> owner;
        if (next->ownerRaw) {
            owner = next->owner.lock();
            if (!owner || owner->isDead()) {
                next->cancelled = true;
                continue;
            }
        }
        ++next->count;
        bool last = next->iterations != 0 && next->count >= next->iterations;
        if (last) {
            next->cancelled = true;
        } else {
            next->due += std::max<int64_t>(next->delay, 1);
            next->seq = ++seq_;
        }
        TimerEvent ev{next->count, now};
        if (keep->fn) {
            TimerFn fn = keep->fn;  // the timer may cancel itself
            log_.guard("timer", [&] { fn(ev); });
        }
        ++fired;
    }
    // An ended timer lets go of its function with its place, whoever still holds the
    // handle; the functions die after the list is whole again, in case they schedule.
    std::vector<TimerFn> ended;
    for (auto& t : list_)
        if (t->cancelled && t->fn) ended.push_back(std::exchange(t->fn, nullptr));
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const TimerHandle& t) { return t->cancelled; }),
                list_.end());
    return fired;
}

int64_t Timers::nextDue() const {
    int64_t best = -1;
    for (const auto& t : list_) {
        if (t->cancelled || t->paused) continue;
        if (best < 0 || t->due < best) best = t->due;
    }
    return best;
}

// ---------------------------------------------------------------- Loop

Loop::Loop(VirtualClock* virt, const Clock& clock, Log& log) : virt_(virt), clock_(clock), log_(log) {}

int Loop::add(const std::shared_ptr<DisplayObject>* owner, FrameFn fn, bool once) {
    if (!fn) return 0;
    Listener l;
    l.id = nextListenerId_++;
    l.fn = std::move(fn);
    l.once = once;
    if (owner) {
        if (!*owner || (*owner)->isDead()) return 0;
        l.owned = true;
        l.owner = *owner;
        l.ownerRaw = owner->get();
        (*owner)->ownsSchedules = true;
    }
    frameListeners_.push_back(std::move(l));
    return frameListeners_.back().id;
}

int Loop::addFrameListener(FrameFn fn) { return add(nullptr, std::move(fn), false); }
int Loop::addFrameListener(const std::shared_ptr<DisplayObject>& owner, FrameFn fn) {
    return add(&owner, std::move(fn), false);
}
int Loop::nextFrame(FrameFn fn) { return add(nullptr, std::move(fn), true); }
int Loop::nextFrame(const std::shared_ptr<DisplayObject>& owner, FrameFn fn) {
    return add(&owner, std::move(fn), true);
}

namespace {
// A step that answers false removes its own listener.
Loop::FrameFn untilDone(Loop* loop, Loop::FrameStep step, const std::shared_ptr<int>& id) {
    return [loop, step = std::move(step), id](int64_t now) {
        if (!step(now)) loop->removeFrameListener(*id);
    };
}
}  // namespace

int Loop::runFrames(FrameStep step) {
    if (!step) return 0;
    auto id = std::make_shared<int>(0);
    return *id = add(nullptr, untilDone(this, std::move(step), id), false);
}

int Loop::runFrames(const std::shared_ptr<DisplayObject>& owner, FrameStep step) {
    if (!step) return 0;
    auto id = std::make_shared<int>(0);
    return *id = add(&owner, untilDone(this, std::move(step), id), false);
}

void Loop::removeFrameListener(int id) {
    for (auto& l : frameListeners_)
        if (l.id == id) l.fn = nullptr;
}

void Loop::forget(const DisplayObject* owner) {
    if (!owner) return;
    for (auto& l : frameListeners_)
        if (l.ownerRaw == owner) l.fn = nullptr;
}

size_t Loop::frameListenerCount() const {
    size_t n = 0;
    for (const auto& l : frameListeners_)
        if (l.fn && !(l.owned && ownerGone(l.owner))) ++n;
    return n;
}

void Loop::tick(bool frame) {
    if (onInput) onInput();
    for (auto& p : pollers)
        if (p) p();
    if (onTimers) onTimers();
    if (onTransitions) onTransitions();
    if (frame) {
        ++frames_;
        const int64_t now = clock_.nowMs();
        if (onFrame) onFrame();
        // Listeners added during this frame start with the next one.
        const size_t n = frameListeners_.size();
        for (size_t i = 0; i < n && i < frameListeners_.size(); ++i) {
            Listener& l = frameListeners_[i];
            if (!l.fn) continue;
            std::shared_ptr<DisplayObject> owner;  // held while the listener runs
            if (l.owned) {
                owner = l.owner.lock();
                if (!owner || owner->isDead()) {
                    l.fn = nullptr;
                    continue;
                }
            }
            auto fn = l.fn;  // the listener may remove itself
            if (l.once) l.fn = nullptr;
            log_.guard("enterFrame", [&] { fn(now); });
        }
        frameListeners_.erase(std::remove_if(frameListeners_.begin(), frameListeners_.end(),
                                             [](const Listener& l) { return !l.fn; }),
                              frameListeners_.end());
        if (onRender) onRender();
    }
}

void Loop::advance(int64_t ms) {
    if (!virt_) return;
    const int64_t target = virt_->nowMs() + std::max<int64_t>(ms, 0);
    for (;;) {
        const int64_t now = virt_->nowMs();
        const int64_t due = nextScheduled ? nextScheduled() : -1;
        if (due >= 0 && due <= now) {
            // Work made during the last tick that is already due: run it at this time.
            tick(false);
            const int64_t still = nextScheduled ? nextScheduled() : -1;
            if (still >= 0 && still <= now) {
                // Nothing may spin at one instant; let a millisecond pass.
                if (now + 1 > target) break;
                virt_->set(now + 1);
            }
            continue;
        }
        // Frames fall on floor(k * 1000 / 60) ms.
        const int64_t k = ((now + 1) * 60 + 999) / 1000;
        const int64_t nextFrame = (k * 1000) / 60;
        const int64_t next = (due >= 0 && due < nextFrame) ? due : nextFrame;
        if (next > target) {
            virt_->set(target);
            break;
        }
        virt_->set(next);
        tick(next == nextFrame);
    }
    // Input and network queued by the caller are delivered at the target time.
    tick(false);
}

}  // namespace engine
