#pragma once
// The one event loop and its clock. Within one tick the order is fixed:
//   1. input events queued since the last tick
//   2. network completions (pollers)
//   3. timers that are due, by due time then by creation order
//   4. transitions (steps, then completions)
//   5. sprites and emitters, then frame listeners ("enterFrame"), only on frame ticks
//   6. render, only on frame ticks
// Real time drives ticks from the window's frame clock; tests drive them with advance(ms),
// which runs a tick at every frame boundary and at every exact due time of a timer or the
// end of a transition, so that timings are exact to the millisecond.
//
// Timers, frame listeners and next-frame calls may be tied to an owner display object:
// they stop, without another call, once the owner is removed (DisplayObject::markDead)
// or gone. Every callback runs behind the log's guard, so a handler that throws is
// reported with its phase ("timer", "enterFrame") and the loop goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/log.hpp"

namespace engine {

class DisplayObject;

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;  // uptime in ms
};

class VirtualClock : public Clock {
public:
    int64_t nowMs() const override { return now_; }
    void set(int64_t t) { now_ = t; }

private:
    int64_t now_ = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    int64_t nowMs() const override;

private:
    int64_t start_;
};

struct TimerEvent {
    int count = 0;  // how many times this timer has fired, this call included
    int64_t time = 0;
};

class Timers;
using TimerFn = std::function<void(TimerEvent&)>;

struct TimerRecord {
    int64_t due = 0;
    int64_t delay = 0;
    int iterations = 1;  // 0: forever
    int count = 0;
    uint64_t seq = 0;
    bool cancelled = false;
    bool paused = false;
    int64_t remaining = 0;  // kept while paused
    TimerFn fn;
    // Owned timers only: the owner, and its address for forget().
    std::weak_ptr<DisplayObject> owner;
    const DisplayObject* ownerRaw = nullptr;
};
using TimerHandle = std::shared_ptr<TimerRecord>;

class Timers {
public:
    Timers(const Clock& c, Log& log) : clock_(c), log_(log) {}
    // Calls fn after delay ms, iterations times (0 = forever).
    TimerHandle performWithDelay(int64_t delayMs, TimerFn fn, int iterations = 1);
    // The same, tied to the owner: it ends when the owner is removed. A null or removed
    // owner schedules nothing (the handle comes back cancelled).
    TimerHandle performWithDelay(const std::shared_ptr<DisplayObject>& owner, int64_t delayMs, TimerFn fn,
                                 int iterations = 1);
    void cancel(const TimerHandle& h);
    // Cancels every timer the object owns.
    void forget(const DisplayObject* owner);
    // Pause keeps the remaining time; resume schedules it again from now. Both return it.
    int64_t pause(const TimerHandle& h);
    int64_t resume(const TimerHandle& h);
    void cancelAll();
    // Fires every timer due at or before now; returns how many fired.
    int run();
    // Earliest due time of a running timer, or -1.
    int64_t nextDue() const;
    size_t count() const { return list_.size(); }

private:
    const Clock& clock_;
    Log& log_;
    std::vector<TimerHandle> list_;
    uint64_t seq_ = 0;
};

class Loop {
public:
    Loop(VirtualClock* virt, const Clock& clock, Log& log);
    static constexpr double kFrameMs = 1000.0 / 60.0;

    using Poller = std::function<void()>;
    using FrameFn = std::function<void(int64_t now)>;
    using FrameStep = std::function<bool(int64_t now)>;  // false: done

    // Phase hooks, set up by the engine.
    std::function<void()> onInput;
    std::vector<Poller> pollers;                 // network back ends
    std::function<void()> onTimers;
    std::function<void()> onTransitions;
    std::function<void()> onFrame;   // engine animations (sprites, emitters), before the listeners
    std::function<void()> onRender;
    std::function<int64_t()> nextScheduled;      // earliest timer or transition end, -1 if none

    // Frame listeners; the returned id removes one.
    int addFrameListener(FrameFn fn);
    // Tied to the owner: runs while the owner lives and is not removed, then is dropped.
    // A null or removed owner adds nothing (0).
    int addFrameListener(const std::shared_ptr<DisplayObject>& owner, FrameFn fn);
    // Once, on the next frame tick (the owner form stops with its owner).
    int nextFrame(FrameFn fn);
    int nextFrame(const std::shared_ptr<DisplayObject>& owner, FrameFn fn);
    // On every frame tick until step answers false (or the owner is removed): animations
    // that end themselves.
    int runFrames(FrameStep step);
    int runFrames(const std::shared_ptr<DisplayObject>& owner, FrameStep step);
    void removeFrameListener(int id);
    // Drops every frame listener the object owns.
    void forget(const DisplayObject* owner);
    size_t frameListenerCount() const;

    // One tick at the clock's current time.
    void tick(bool frame);
    // Virtual clock: advances by ms, running every tick that falls inside, the end included.
    void advance(int64_t ms);
    int64_t frameCount() const { return frames_; }
    int64_t now() const { return clock_.nowMs(); }

private:
    int add(const std::shared_ptr<DisplayObject>* owner, FrameFn fn, bool once);
    VirtualClock* virt_;
    const Clock& clock_;
    Log& log_;
    struct Listener {
        int id = 0;
        FrameFn fn;
        bool once = false;
        bool owned = false;
        std::weak_ptr<DisplayObject> owner;
        const DisplayObject* ownerRaw = nullptr;
    };
    std::vector<Listener> frameListeners_;
    int nextListenerId_ = 1;
    int64_t frames_ = 0;
};

}  // namespace engine
