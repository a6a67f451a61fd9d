#pragma once
// Transitions over named numeric properties. Every step assigns through
// DisplayObject::setProperty, so a widget's own setter runs on each frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/log.hpp"
#include "engine/loop.hpp"

namespace engine {

// f(t, d, b, c): value at time t of a change c from b over d.
using EasingFn = std::function<double(double t, double d, double b, double c)>;

// The standard family by name: "linear", "inQuad", "outQuad", "inOutQuad", ... for
// Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce;
// "easing.outQuad" and "outQuad" are the same. Unknown names give linear.
EasingFn easingByName(const std::string& name);
double easeLinear(double t, double d, double b, double c);

struct TransitionParams {
    int64_t time = 500;
    int64_t delay = 0;
    EasingFn transition;  // empty: linear
    std::vector<std::pair<std::string, double>> props;
    std::string tag;
    std::function<void(DisplayObject&)> onStart;
    std::function<void(DisplayObject&)> onComplete;
    std::function<void(DisplayObject&)> onCancel;
    TransitionParams& set(std::string key, double v) {
        props.emplace_back(std::move(key), v);
        return *this;
    }
};

struct TransitionRecord;
using TransitionHandle = std::shared_ptr<TransitionRecord>;

// Where a transition was started from (the compilers' builtins, filled in at the caller).
struct StartedAt {
    const char* file = "";
    unsigned line = 0;
    static constexpr StartedAt here(const char* f = __builtin_FILE(), unsigned l = __builtin_LINE()) { return {f, l}; }
};

class Transitions {
public:
    Transitions(const Clock& c, Log& log) : clock_(c), log_(log) {}
    // Animates the properties from their current values to the given ones.
    TransitionHandle to(const ObjectPtr& obj, TransitionParams p, StartedAt at = StartedAt::here());
    // Sets the given values at once and animates back to the current ones.
    TransitionHandle from(const ObjectPtr& obj, TransitionParams p, StartedAt at = StartedAt::here());

    // Told of every transition started from now on (a development aid's record); the
    // handle's `done` says when it has completed or been cancelled.
    std::function<void(const TransitionHandle&)> onStarted;

    // Cancel runs onCancel; a cancelled transition never assigns again.
    void cancel(const TransitionHandle& h);
    void cancel(DisplayObject* obj);  // every transition of the object
    // A removed object's transitions stop without any callback.
    void forget(DisplayObject* obj);
    void cancelTag(const std::string& tag);
    void cancelAll();
    void pause(const TransitionHandle& h);
    void resume(const TransitionHandle& h);
    void pause(DisplayObject* obj);
    void resume(DisplayObject* obj);
    bool isRunning(const TransitionHandle& h) const;

    // Steps every running transition to now; completes those whose end has come. A step
    // or callback that throws is reported ("transition") and ends that transition only.
    void step();
    int64_t nextEnd() const;  // earliest end (or start) time still to come, -1 if none
    size_t count() const { return list_.size(); }

private:
    TransitionHandle start(const ObjectPtr& obj, TransitionParams p, bool fromForm, StartedAt at);
    void finish(TransitionRecord& r);
    void stepOne(const TransitionHandle& r, int64_t now);
    const Clock& clock_;
    Log& log_;
    std::vector<TransitionHandle> list_;
};

struct TransitionRecord {
    std::weak_ptr<DisplayObject> target;
    DisplayObject* raw = nullptr;
    TransitionParams params;
    std::vector<double> startValues;
    StartedAt startedAt;
    int64_t startTime = 0;  // after the delay
    bool started = false;
    bool done = false;
    bool paused = false;
    int64_t pausedAt = 0;
};

}  // namespace engine
