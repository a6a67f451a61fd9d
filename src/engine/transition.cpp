/*
 * Provides a set of easing curves looked up by name, and a scheduler that moves numeric properties
 * of display objects along them. Both public ways to begin lead to start, which normalises the
 * parameters and appends a shared record to list_. Each call to step passes the live records to
 * stepOne, which reads the start values once the delay is over, assigns eased values and finally
 * the exact end values. Ending a transition only marks its record done and lowers the target's
 * count; the record stays in list_ until step sweeps it out or cancelAll clears the list.
 */
#include "engine/transition.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

// The curves divide by d, so it must not be zero. stepOne calls them only while elapsed is below
// the duration, which rules out a zero duration.
double inQuad(double t, double d, double b, double c) { t /= d; return c * t * t + b; }
double outQuad(double t, double d, double b, double c) { t /= d; return -c * t * (t - 2) + b; }
double inOutQuad(double t, double d, double b, double c) {
    // Halving d makes t run from 0 to 2, so t < 1 is the first half. With d = 500 and t = 125, t
    // becomes 0.5 and the result is b + c/8.
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
double inCubic(double t, double d, double b, double c) { t /= d; return c * t * t * t + b; }
double outCubic(double t, double d, double b, double c) { t = t / d - 1; return c * (t * t * t + 1) + b; }
double inOutCubic(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
double inQuart(double t, double d, double b, double c) { t /= d; return c * t * t * t * t + b; }
// An even power loses the sign of t - 1, so the factor is negated here, unlike in the cubic and
// quintic versions.
double outQuart(double t, double d, double b, double c) { t = t / d - 1; return -c * (t * t * t * t - 1) + b; }
double inOutQuart(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}
double inQuint(double t, double d, double b, double c) { t /= d; return c * t * t * t * t * t + b; }
double outQuint(double t, double d, double b, double c) { t = t / d - 1; return c * (t * t * t * t * t + 1) + b; }
double inOutQuint(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
double inSine(double t, double d, double b, double c) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }
double outSine(double t, double d, double b, double c) { return c * std::sin(t / d * (kPi / 2)) + b; }
double inOutSine(double t, double d, double b, double c) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }
// The power alone gives 1/1024 of c at t = 0, not zero, so the start is returned explicitly.
// outExpo has the same gap at its end.
double inExpo(double t, double d, double b, double c) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }
double outExpo(double t, double d, double b, double c) { return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b; }
double inOutExpo(double t, double d, double b, double c) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    return c / 2 * (-std::pow(2, -10 * (t - 1)) + 2) + b;
}
// Clamping at zero keeps std::sqrt from returning NaN should t / d exceed 1.
double inCirc(double t, double d, double b, double c) { t /= d; return -c * (std::sqrt(std::max(0.0, 1 - t * t)) - 1) + b; }
double outCirc(double t, double d, double b, double c) { t = t / d - 1; return c * std::sqrt(std::max(0.0, 1 - t * t)) + b; }
double inOutCirc(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(std::max(0.0, 1 - t * t)) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(std::max(0.0, 1 - t * t)) + 1) + b;
}
constexpr double kBack = 1.70158;
// This curve first moves away from the target: at half time it gives b - 0.088c. Setters therefore
// receive values outside the range between start and end.
double inBack(double t, double d, double b, double c) { t /= d; return c * t * t * ((kBack + 1) * t - kBack) + b; }
double outBack(double t, double d, double b, double c) { t = t / d - 1; return c * (t * t * ((kBack + 1) * t + kBack) + 1) + b; }
double inOutBack(double t, double d, double b, double c) {
    double s = kBack * 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
double inElastic(double t, double d, double b, double c) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // p is the oscillation period and s a quarter of it. The shift makes the sine -1 at the end,
    // so the negated product arrives at exactly c.
    double p = d * 0.3, s = p / 4;
    t -= 1;
    return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double outElastic(double t, double d, double b, double c) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    double p = d * 0.3, s = p / 4;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
double inOutElastic(double t, double d, double b, double c) {
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    double p = d * (0.3 * 1.5), s = p / 4;
    if (t < 1) {
        t -= 1;
        return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
    }
    t -= 1;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5 + c + b;
}
double outBounce(double t, double d, double b, double c) {
    t /= d;
    // 7.5625 is 2.75 squared, so the first parabola reaches c at t = 1/2.75. Each later arc is
    // shifted and raised to meet c at both of its ends; the last one closes with 0.015625 +
    // 0.984375 = 1.
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) { t -= 1.5 / 2.75; return c * (7.5625 * t * t + 0.75) + b; }
    if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return c * (7.5625 * t * t + 0.9375) + b; }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}
// Plays outBounce backwards in time and upside down. b is passed as 0 and added once at the end.
double inBounce(double t, double d, double b, double c) { return c - outBounce(d - t, d, 0, c) + b; }
double inOutBounce(double t, double d, double b, double c) {
    if (t < d / 2) return inBounce(t * 2, d, 0, c) * 0.5 + b;
    return outBounce(t * 2 - d, d, 0, c) * 0.5 + c * 0.5 + b;
}

using Raw = double (*)(double, double, double, double);
// The map is built on the first call and only read afterwards.
const std::unordered_map<std::string, Raw>& table() {
    static const std::unordered_map<std::string, Raw> t = {
        {"linear", easeLinear},
        {"inQuad", inQuad}, {"outQuad", outQuad}, {"inOutQuad", inOutQuad},
        {"inCubic", inCubic}, {"outCubic", outCubic}, {"inOutCubic", inOutCubic},
        {"inQuart", inQuart}, {"outQuart", outQuart}, {"inOutQuart", inOutQuart},
        {"inQuint", inQuint}, {"outQuint", outQuint}, {"inOutQuint", inOutQuint},
        {"inSine", inSine}, {"outSine", outSine}, {"inOutSine", inOutSine},
        {"inExpo", inExpo}, {"outExpo", outExpo}, {"inOutExpo", inOutExpo},
        {"inCirc", inCirc}, {"outCirc", outCirc}, {"inOutCirc", inOutCirc},
        {"inBack", inBack}, {"outBack", outBack}, {"inOutBack", inOutBack},
        {"inElastic", inElastic}, {"outElastic", outElastic}, {"inOutElastic", inOutElastic},
        {"inBounce", inBounce}, {"outBounce", outBounce}, {"inOutBounce", inOutBounce},
    };
    return t;
}
}  // namespace

double easeLinear(double t, double d, double b, double c) { return c * t / d + b; }

EasingFn easingByName(const std::string& name) {
    // rfind with position 0 matches only at the very start, so the prefix is removed there and
    // nowhere else.
    std::string key = name.rfind("easing.", 0) == 0 ? name.substr(7) : name;
    auto it = table().find(key);
    if (it == table().end()) return easeLinear;
    return it->second;
}

TransitionHandle Transitions::to(const ObjectPtr& obj, TransitionParams p, StartedAt at) {
    return start(obj, std::move(p), false, at);
}

TransitionHandle Transitions::from(const ObjectPtr& obj, TransitionParams p, StartedAt at) {
    return start(obj, std::move(p), true, at);
}

TransitionHandle Transitions::start(const ObjectPtr& obj, TransitionParams p, bool fromForm, StartedAt at) {
    auto r = std::make_shared<TransitionRecord>();
    r->startedAt = at;
    if (!obj || obj->isDead()) {
        // A null or dead target still yields a usable handle, already done. It never enters list_
        // and onStarted is not told.
        r->done = true;
        return r;
    }
    // The target is held weakly, so a transition does not keep its object alive.
    r->target = obj;
    r->raw = obj.get();
    // stepOne calls the curve without checking it, and an empty std::function would throw.
    if (!p.transition) p.transition = easeLinear;
    p.time = std::max<int64_t>(p.time, 0);
    p.delay = std::max<int64_t>(p.delay, 0);
    if (fromForm) {
        // The given values become the start; the current ones the end.
        for (auto& [key, v] : p.props) {
            // Swaps the two ends: with x at 100 and 0 given, x becomes 0 now, even if there is a
            // delay, and 100 becomes the end value.
            double cur = obj->getProperty(key).value_or(0);
            obj->setProperty(key, v);
            v = cur;
        }
    }
    r->params = std::move(p);
    // p has been moved from, so the delay is read from the record. At time 1000 with delay 200 and
    // time 500, the transition runs from 1200 to 1700.
    r->startTime = clock_.nowMs() + r->params.delay;
    ++obj->runningTransitions;
    list_.push_back(r);
    if (onStarted) onStarted(r);
    return r;
}

// The done check makes this idempotent, so the target's count drops once per transition. list_ is
// left alone, which lets callers finish records while iterating.
void Transitions::finish(TransitionRecord& r) {
    if (r.done) return;
    r.done = true;
    if (auto t = r.target.lock()) t->runningTransitions = std::max(0, t->runningTransitions - 1);
}

void Transitions::cancel(const TransitionHandle& h) {
    if (!h || h->done) return;
    // Finishing first means onCancel sees a handle that is already done, and cancelling it again
    // from there does nothing.
    finish(*h);
    auto t = h->target.lock();
    // A throwing onCancel must not keep the other transitions of a cancelAll running.
    if (t && !t->isDead() && h->params.onCancel) log_.guard("transition", [&] { h->params.onCancel(*t); });
}

void Transitions::cancel(DisplayObject* obj) {
    if (!obj) return;
    // onCancel may start transitions, and appending to list_ would invalidate an iteration over
    // it. The copy also keeps the records alive.
    auto copy = list_;
    for (auto& r : copy)
        if (r->raw == obj) cancel(r);
}

void Transitions::forget(DisplayObject* obj) {
    for (auto& r : list_)
        if (r->raw == obj) finish(*r);
}

void Transitions::cancelTag(const std::string& tag) {
    auto copy = list_;
    for (auto& r : copy)
        if (r->params.tag == tag) cancel(r);
}

void Transitions::cancelAll() {
    auto copy = list_;
    for (auto& r : copy) cancel(r);
    list_.clear();
}

void Transitions::pause(const TransitionHandle& h) {
    // A repeated pause is ignored, otherwise it would overwrite pausedAt and lose the time already
    // spent paused.
    if (!h || h->done || h->paused) return;
    h->paused = true;
    h->pausedAt = clock_.nowMs();
}

void Transitions::resume(const TransitionHandle& h) {
    if (!h || h->done || !h->paused) return;
    h->paused = false;
    // Shifts the start by the length of the pause. Started at 1000, paused at 1200 and resumed at
    // 1500, the start becomes 1300 and 200 ms still count as elapsed.
    h->startTime += clock_.nowMs() - h->pausedAt;
}

void Transitions::pause(DisplayObject* obj) {
    for (auto& r : list_)
        if (r->raw == obj) pause(r);
}

void Transitions::resume(DisplayObject* obj) {
    for (auto& r : list_)
        if (r->raw == obj) resume(r);
}

bool Transitions::isRunning(const TransitionHandle& h) const { return h && !h->done; }

void Transitions::step() {
    // One reading of the clock serves the whole pass, so transitions with equal times stay
    // together.
    const int64_t now = clock_.nowMs();
    // Transitions made by callbacks during this step begin with the next one.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        // Holds its own handle, since a callback that appends to list_ may reallocate it.
        TransitionHandle r = list_[i];
        if (r->done || r->paused) continue;
        if (!log_.guard("transition", [&] { stepOne(r, now); })) finish(*r);
    }
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const TransitionHandle& r) { return r->done; }),
                list_.end());
}

void Transitions::stepOne(const TransitionHandle& r, int64_t now) {
    auto t = r->target.lock();
    if (!t || t->isDead()) {
        finish(*r);
        return;
    }
    if (now < r->startTime) return;
    auto& p = r->params;
    if (!r->started) {
        r->started = true;
        r->startValues.clear();
        r->startValues.reserve(p.props.size());
        // Start values are read when the delay ends, not when the transition is created, so
        // changes made meanwhile count. They match props by index and are taken before onStart
        // runs.
        for (auto& kv : p.props) r->startValues.push_back(t->getProperty(kv.first).value_or(0));
        if (p.onStart) p.onStart(*t);
        // onStart may have cancelled the transition or killed the target, so nothing more is
        // assigned in that case.
        if (r->done || t->isDead()) return;
    }
    const int64_t elapsed = now - r->startTime;
    if (elapsed >= p.time) {
        // Assigns the given end values instead of evaluating the curve, so a late step or rounding
        // cannot miss them. A duration of 0 also ends here.
        for (size_t k = 0; k < p.props.size(); ++k) t->setProperty(p.props[k].first, p.props[k].second);
        finish(*r);
        auto done = p.onComplete;  // the callback may start transitions that move the list
        if (done && !t->isDead()) done(*t);
        return;
    }
    const double te = static_cast<double>(elapsed), d = static_cast<double>(p.time);
    for (size_t k = 0; k < p.props.size(); ++k) {
        // The change is measured from the captured start: from 100 to 300, linear, at 125 of 500
        // ms, gives 200 * 125 / 500 + 100 = 150.
        double b = r->startValues[k], c = p.props[k].second - b;
        t->setProperty(p.props[k].first, p.transition(te, d, b, c));
    }
}

int64_t Transitions::nextEnd() const {
    const int64_t now = clock_.nowMs();
    int64_t best = -1;
    for (const auto& r : list_) {
        if (r->done || r->paused) continue;
        int64_t at = r->startTime + r->params.time;
        // A transition still in its delay reports its start: at time 1000, one due to run from
        // 1200 to 1700 gives 1200.
        if (!r->started && r->startTime > now) at = r->startTime;
        if (r->raw && r->raw->isDead()) at = now;
        if (best < 0 || at < best) best = at;
    }
    return best;
}

}  // namespace engine
