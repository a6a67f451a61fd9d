/*
 * Checks the engine's property transitions: values along the way, easing curves, completion and
 * cancel callbacks, pausing, removal of the object, and a property handled by a subclass. Apart
 * from the easing curves, which are called directly, the tests start a transition through
 * `t->transitions` with a filled TransitionParams and move the clock by hand with `advance`. The
 * expected numbers therefore follow from elapsed time alone, and callbacks report through local
 * variables captured by reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "harness/harness.hpp"

using testing_harness::TestEngine;

struct StepCase {
    const char* name;
    int64_t time, delay;
    const char* easing;
    // The advances add up: the "linear" row reads x at 150, 299, 300 and 800 ms of a 300 ms run,
    // so its last pair checks that x stays put after the end.
    std::vector<std::pair<int64_t, double>> checks;  // (advance ms, expected x afterwards)
};

class TransitionTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(TransitionTable, ValuesAtTimes) {
    const auto& c = GetParam();
    TestEngine t;
    auto r = engine::newRect(nullptr, 0, 0, 10, 10);
    engine::TransitionParams p;
    p.time = c.time;
    // The delay comes before the running time: with delay 100 and time 200, x is still 0 at 100
    // ms, 50 at 200 ms and 100 at 300 ms.
    p.delay = c.delay;
    p.transition = engine::easingByName(c.easing);
    // x goes from 0 to 100, so an expected value is the eased fraction in percent: outQuad halfway
    // is 1 - 0.5 * 0.5 = 0.75, hence 75, and inOutQuad at a quarter is 2 * 0.25 * 0.25 = 0.125,
    // hence 12.5.
    p.set("x", 100);
    t->transitions.to(r, p);
    for (auto [ms, expect] : c.checks) {
        t.advance(ms);
        EXPECT_NEAR(r->x, expect, 1e-9) << "at " << t.now();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, TransitionTable,
    ::testing::Values(
        // Steps land on exact milliseconds because the loop ticks at the transition's end.
        StepCase{"linear", 300, 0, "linear", {{150, 50}, {149, 100.0 * 299 / 300}, {1, 100}, {500, 100}}},
        StepCase{"delayed", 200, 100, "linear", {{99, 0}, {1, 0}, {100, 50}, {100, 100}}},
        StepCase{"outQuad", 100, 0, "easing.outQuad", {{50, 75}, {50, 100}}},
        StepCase{"inQuad", 100, 0, "inQuad", {{50, 25}, {50, 100}}},
        StepCase{"inOutQuad", 100, 0, "inOutQuad", {{25, 12.5}, {75, 100}}},
        StepCase{"zero_time", 0, 0, "linear", {{1, 100}}},
        StepCase{"unknown_is_linear", 100, 0, "noSuchEasing", {{40, 40}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transitions, EveryEasingStartsAndEndsOnItsValues) {
    for (const char* fam : {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Back", "Elastic", "Bounce"}) {
        for (const char* kind : {"in", "out", "inOut"}) {
            auto f = engine::easingByName(std::string(kind) + fam);
            // The last argument is the change, not the end value: 10 with a change of 90 must
            // finish at 100.
            EXPECT_NEAR(f(0, 500, 10, 90), 10, 1e-6) << kind << fam;
            EXPECT_NEAR(f(500, 500, 10, 90), 100, 1e-6) << kind << fam;
        }
    }
}

TEST(Transitions, CompleteRunsOnceAtTheEnd) {
    TestEngine t;
    auto r = engine::newRect(nullptr, 0, 0, 10, 10);
    std::vector<int64_t> done;
    engine::TransitionParams p;
    p.time = 250;
    p.set("alpha", 0);
    // Records the clock at the call, so one vector shows both how often and when it ran. The
    // single advance of 1000 ms crosses the end, and the time seen must be 250, not 1000.
    p.onComplete = [&](engine::DisplayObject&) { done.push_back(t.now()); };
    t->transitions.to(r, p);
    t.advance(1000);
    EXPECT_EQ(done, std::vector<int64_t>{250});
    EXPECT_EQ(r->alpha, 0);
}

TEST(Transitions, FromFormStartsAtGivenValues) {
    TestEngine t;
    auto r = engine::newRect(nullptr, 40, 0, 10, 10);
    engine::TransitionParams p;
    p.time = 100;
    p.set("x", 0);
    // `from` swaps the ends: the given 0 becomes the start and the present x of 40 the target. The
    // start is applied at once, before the clock moves.
    t->transitions.from(r, p);
    EXPECT_EQ(r->x, 0);
    t.advance(50);
    EXPECT_NEAR(r->x, 20, 1e-9);
    t.advance(50);
    EXPECT_EQ(r->x, 40);
}

TEST(Transitions, CancelByHandleAndObjectRunOnCancel) {
    TestEngine t;
    auto r = engine::newRect(nullptr, 0, 0, 10, 10);
    int cancelled = 0, completed = 0;
    engine::TransitionParams p;
    p.time = 100;
    p.set("x", 100);
    p.onCancel = [&](engine::DisplayObject&) { ++cancelled; };
    p.onComplete = [&](engine::DisplayObject&) { ++completed; };
    auto h = t->transitions.to(r, p);
    t.advance(50);
    t->transitions.cancel(h);
    t.advance(100);
    EXPECT_NEAR(r->x, 50, 1e-9);
    // Both new transitions live on the same object, and cancelling by object must reach both: one
    // cancel by handle plus two here makes 3. All three runs share the counters because p is
    // reused.
    t->transitions.to(r, p);
    t->transitions.to(r, p);
    t->transitions.cancel(r.get());
    t.advance(200);
    EXPECT_EQ(cancelled, 3);
    EXPECT_EQ(completed, 0);
}

TEST(Transitions, PauseAndResumeShiftTheEnd) {
    TestEngine t;
    auto r = engine::newRect(nullptr, 0, 0, 10, 10);
    engine::TransitionParams p;
    p.time = 100;
    p.set("x", 100);
    auto h = t->transitions.to(r, p);
    t.advance(30);
    // 30 of the 100 ms have run here. The 500 ms spent paused don't count, so 70 remain after
    // `resume`: 35 more give 65, and the last 35 end at 100.
    t->transitions.pause(h);
    t.advance(500);
    EXPECT_NEAR(r->x, 30, 1e-9);
    t->transitions.resume(h);
    t.advance(35);
    EXPECT_NEAR(r->x, 65, 1e-9);
    t.advance(35);
    EXPECT_EQ(r->x, 100);
}

TEST(Transitions, RemovedObjectStopsWithoutCallbacks) {
    TestEngine t;
    auto g = engine::newGroup();
    auto r = engine::newRect(g.get(), 0, 0, 10, 10);
    int calls = 0;
    engine::TransitionParams p;
    p.time = 100;
    p.set("x", 100);
    p.onComplete = [&](engine::DisplayObject&) { ++calls; };
    p.onCancel = [&](engine::DisplayObject&) { ++calls; };
    t->transitions.to(r, p);
    t.advance(20);
    // Removing the parent group ends the child's transition too. The test's own pointer keeps r
    // readable afterwards, and neither callback may run, which sets removal apart from `cancel`.
    g->removeSelf();
    double x = r->x;
    t.advance(500);
    EXPECT_EQ(r->x, x);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(r->isDead());
    EXPECT_EQ(t->transitions.count(), 0u);
}

// A widget-style property: every step runs the setter.
class ValueObject : public engine::DisplayObject {
public:
    ValueObject() : engine::DisplayObject(engine::Kind::Custom) {}
    std::vector<double> seen;
    bool setProperty(std::string_view key, double v) override {
        if (key == "value") {
            // Stored before the clamp, so a test can tell what the transition sent from what the
            // setter kept.
            seen.push_back(v);
            value_ = std::clamp(v, 0.0, 1.0);
            return true;
        }
        return DisplayObject::setProperty(key, v);
    }
    std::optional<double> getProperty(std::string_view key) const override {
        if (key == "value") return value_;
        return DisplayObject::getProperty(key);
    }

private:
    double value_ = 0;
};

TEST(Transitions, CustomPropertySetterRunsEveryStep) {
    TestEngine t;
    auto v = std::make_shared<ValueObject>();
    t.stage().insert(v);
    engine::TransitionParams p;
    p.time = 100;
    p.set("value", 2);
    t->transitions.to(v, p);
    t.advance(100);
    // At least 6 calls within 100 ms rule out a setter that runs only at the end. The last value
    // sent is the full 2, although the property itself stops at 1.
    ASSERT_GE(v->seen.size(), 6u);
    EXPECT_EQ(v->seen.back(), 2);
    EXPECT_EQ(v->getProperty("value"), 1.0);  // clamped by its setter
}
