/*
 * Checks when timers fire, how they pause, cancel and nest, and how they interleave with frame
 * listeners in the loop. Time moves only when a test advances it, so expected times are exact
 * milliseconds. One advance may cover many due times, and the loop then handles them in order,
 * giving each callback its own due time.
 */
#include <gtest/gtest.h>

#include "harness/harness.hpp"

using testing_harness::TestEngine;

struct TimerCase {
    const char* name;
    int64_t delay;
    int iterations;
    std::vector<int64_t> steps;     // advance by each in turn
    std::vector<int64_t> expected;  // times at which the timer fired
};

class TimerTable : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTable, FiresAtExactTimes) {
    const auto& c = GetParam();
    TestEngine t;
    std::vector<int64_t> fired;
    // Records the event's time, not the clock after the step: a 100 ms timer advanced by 1000 in
    // one go must still report 100.
    t->timers.performWithDelay(c.delay, [&](engine::TimerEvent& e) { fired.push_back(e.time); }, c.iterations);
    for (auto s : c.steps) t.advance(s);
    EXPECT_EQ(fired, c.expected);
}

// The steps probe both sides of a due time: 99 must not fire, 1 more must, and a further 500 must
// not repeat a one-shot. A count of 0 repeats without end, and a delay of 0 is due at time 0 even
// though the clock steps to 1.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerTable,
    ::testing::Values(TimerCase{"once", 100, 1, {99, 1, 500}, {100}},
                      TimerCase{"once_in_one_step", 100, 1, {1000}, {100}},
                      TimerCase{"three_times", 250, 3, {2000}, {250, 500, 750}},
                      TimerCase{"forever", 300, 0, {1000}, {300, 600, 900}},
                      TimerCase{"odd_delay", 17, 2, {16, 1, 16, 1}, {17, 34}},
                      TimerCase{"zero_delay_once", 0, 1, {1}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timers, CancelStopsFurtherCalls) {
    TestEngine t;
    int n = 0;
    auto h = t->timers.performWithDelay(100, [&](engine::TimerEvent&) { ++n; }, 0);
    // Fires at 100 and 200; the run due at 300 is the one the cancel prevents.
    t.advance(250);
    t->timers.cancel(h);
    t.advance(1000);
    EXPECT_EQ(n, 2);
}

TEST(Timers, PauseKeepsRemainingTime) {
    TestEngine t;
    std::vector<int64_t> fired;
    auto h = t->timers.performWithDelay(100, [&](engine::TimerEvent& e) { fired.push_back(e.time); });
    t.advance(40);
    // After 40 of 100 ms, 60 remain. The timer sleeps from 40 to 540, so resuming makes it due at
    // 540 + 60 = 600.
    EXPECT_EQ(t->timers.pause(h), 60);
    t.advance(500);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(t->timers.resume(h), 60);
    t.advance(59);
    EXPECT_TRUE(fired.empty());
    t.advance(1);
    EXPECT_EQ(fired, std::vector<int64_t>{600});
}

TEST(Timers, SameDueTimeRunsInCreationOrder) {
    TestEngine t;
    std::string order;
    t->timers.performWithDelay(50, [&](engine::TimerEvent&) { order += "a"; });
    t->timers.performWithDelay(50, [&](engine::TimerEvent&) { order += "b"; });
    t->timers.performWithDelay(20, [&](engine::TimerEvent&) { order += "c"; });
    t.advance(50);
    // The 20 ms timer was created last but is due first; creation order decides only between the
    // two due at 50.
    EXPECT_EQ(order, "cab");
}

TEST(Timers, TimerMadeInsideATimerWaitsItsOwnDelay) {
    TestEngine t;
    std::vector<int64_t> fired;
    t->timers.performWithDelay(10, [&](engine::TimerEvent&) {
        // Inner delays count from the outer timer's due time of 10, not from the end of the 100 ms
        // advance. Delay 0 therefore runs at 10 within the same advance, and delay 5 at 15.
        t->timers.performWithDelay(0, [&](engine::TimerEvent& e) { fired.push_back(e.time); });
        t->timers.performWithDelay(5, [&](engine::TimerEvent& e) { fired.push_back(e.time); });
    });
    t.advance(100);
    EXPECT_EQ(fired, (std::vector<int64_t>{10, 15}));
}

TEST(Loop, FramesRunSixtyTimesASecondInOrder) {
    TestEngine t;
    std::vector<std::string> order;
    t->loop.addFrameListener([&](int64_t) { order.push_back("frame"); });
    // 16 ms matches the first frame, so both are due at the same moment. The listener is
    // registered first to show that the phase, not the registration order, decides.
    t->timers.performWithDelay(16, [&](engine::TimerEvent&) { order.push_back("timer"); });
    t.advance(16);
    // At 16 ms the timer phase runs before the frame listeners.
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "frame"}));
    t.advance(1000 - 16);
    EXPECT_EQ(t->loop.frameCount(), 60);
}

TEST(Loop, FrameListenerRemovedInsideItself) {
    TestEngine t;
    int n = 0, id = 0;
    // The lambda captures id by reference because its value is assigned after addFrameListener
    // returns, before the first frame runs.
    id = t->loop.addFrameListener([&](int64_t) {
        ++n;
        t->loop.removeFrameListener(id);
    });
    t.advance(200);
    EXPECT_EQ(n, 1);
}

TEST(Loop, HandlerExceptionIsCaughtAndLoopGoesOn) {
    TestEngine t;
    auto g = engine::newGroup();
    auto r = engine::newRect(g.get(), 100, 100, 50, 50);
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a listener returning bool.
    r->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) -> bool { throw std::runtime_error("boom"); }));
    t.tapAt(100, 100);
    ASSERT_FALSE(t.logLines.empty());
    EXPECT_NE(t.logLines.back().find("boom"), std::string::npos);
    int n = 0;
    t->timers.performWithDelay(10, [&](engine::TimerEvent&) { ++n; });
    t.advance(10);
    EXPECT_EQ(n, 1);
}
