// Timers, frame listeners and next-frame calls tied to a display object end with it;
// a Scope ends the callbacks it wrapped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scope.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {

// A stage, group and child chain with counters for the three kinds of scheduled work. The engine
// is declared first because the group and child initialisers use it. The callbacks capture this,
// so the fixture must not move once armed.
struct Owned {
    TestEngine t;
    engine::GroupPtr group = engine::newGroup(t->stage.get());
    engine::ObjectPtr child = engine::newRect(group.get(), 0, 0, 4, 4);
    int timer = 0, frames = 0, next = 0;
    void armAll(const engine::ObjectPtr& owner) {
        // The count of 0 makes the timer endless, so it can stop only through its owner, a cancel
        // or the engine's end.
        t->timers.performWithDelay(owner, 100, [this](engine::TimerEvent&) { ++timer; }, 0);
        t->loop.addFrameListener(owner, [this](int64_t) { ++frames; });
        t->loop.nextFrame(owner, [this](int64_t) { ++next; });
    }
};

TEST(OwnedScheduling, RunsWhileTheOwnerIsShown) {
    Owned w;
    w.armAll(w.group);
    // In 250 ms the timer fires at 100 and 200. Sixty frames a second gives about 15 frames, and
    // the lower bound of 14 leaves room for one at the edge.
    w.t.advance(250);
    EXPECT_EQ(w.timer, 2);
    EXPECT_EQ(w.next, 1);
    EXPECT_GE(w.frames, 14);
}

TEST(OwnedScheduling, NothingRunsAfterTheGroupsRemoveSelf) {
    for (bool ownedByChild : {false, true}) {
        Owned w;
        // The explicit ObjectPtr gives both branches of the conditional the same type.
        w.armAll(ownedByChild ? w.child : engine::ObjectPtr(w.group));
        // Removing the group must also end work owned by its child, although removeSelf is not
        // called on the child.
        w.group->removeSelf();
        w.t.advance(500);
        EXPECT_EQ(w.timer, 0) << ownedByChild;
        EXPECT_EQ(w.frames, 0) << ownedByChild;
        EXPECT_EQ(w.next, 0) << ownedByChild;
        // -1 means that no timer is pending, so the cancelled one has left the schedule instead of
        // waiting there to be skipped.
        EXPECT_EQ(w.t->timers.nextDue(), -1) << ownedByChild;
        EXPECT_EQ(w.t->loop.frameListenerCount(), 0u) << ownedByChild;
    }
}

TEST(OwnedScheduling, RemovalLetsGoOfWhatTheCallbacksHold) {
    Owned w;
    auto held = std::make_shared<int>(0);
    w.t->timers.performWithDelay(w.group, 100, [held](engine::TimerEvent&) {});
    w.t->loop.addFrameListener(w.group, [held](int64_t) {});
    // The three owners are the local pointer, the timer's callback and the frame listener's
    // callback. After removal the local one alone remains.
    EXPECT_EQ(held.use_count(), 3);
    w.group->removeSelf();
    EXPECT_EQ(held.use_count(), 1);
}

TEST(OwnedScheduling, RemovalDuringARunStopsTheRest) {
    Owned w;
    int after = 0;
    // Both timers are due at 100 ms and run in creation order, so the owner disappears while the
    // second is already due in the same run.
    w.t->timers.performWithDelay(w.group, 100, [&](engine::TimerEvent&) { w.group->removeSelf(); });
    w.t->timers.performWithDelay(w.group, 100, [&](engine::TimerEvent&) { ++after; });
    // This step always asks to go on, so the removal of its owner is what has to end it.
    w.t->loop.runFrames(w.group, [&](int64_t) { return true; });
    w.t.advance(300);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(w.t->loop.frameListenerCount(), 0u);
}

TEST(OwnedScheduling, AnOwnerDestroyedWithoutRemovalEndsItsWorkToo) {
    TestEngine t;
    int fired = 0;
    auto loose = engine::newRect(nullptr, 0, 0, 1, 1);
    // A null parent still puts the rect on the stage, so it is detached to leave the test holding
    // the last reference. The reset below then destroys it without removeSelf.
    t->stage->detach(loose.get());  // held by nobody but this test
    t->timers.performWithDelay(loose, 50, [&](engine::TimerEvent&) { ++fired; });
    t->loop.addFrameListener(loose, [&](int64_t) { ++fired; });
    loose.reset();
    t.advance(200);
    EXPECT_EQ(fired, 0);
}

TEST(OwnedScheduling, AMissingOrRemovedOwnerSchedulesNothing) {
    TestEngine t;
    auto gone = engine::newRect(t->stage.get(), 0, 0, 1, 1);
    gone->removeSelf();
    int fired = 0;
    // Covers a null owner and one that exists but was already removed.
    for (const engine::ObjectPtr& owner : {engine::ObjectPtr(), engine::ObjectPtr(gone)}) {
        auto h = t->timers.performWithDelay(owner, 10, [&](engine::TimerEvent&) { ++fired; });
        // A refused timer still yields a usable handle, already marked as cancelled, while the
        // frame calls answer 0 in place of an id.
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->cancelled);
        EXPECT_EQ(t->loop.addFrameListener(owner, [&](int64_t) { ++fired; }), 0);
        EXPECT_EQ(t->loop.nextFrame(owner, [&](int64_t) { ++fired; }), 0);
    }
    t.advance(100);
    EXPECT_EQ(fired, 0);
}

TEST(RunFrames, EndsWhenTheStepAnswersDone) {
    TestEngine t;
    std::vector<int64_t> at;
    t->loop.runFrames([&](int64_t now) {
        at.push_back(now);
        // True asks for another frame. The sizes 1 and 2 continue and 3 stops, after frames at 16,
        // 33 and 50 ms, the whole milliseconds of 1, 2 and 3 sixtieths of a second.
        return at.size() < 3;
    });
    t.advance(200);
    EXPECT_EQ(at, (std::vector<int64_t>{16, 33, 50}));
    EXPECT_EQ(t->loop.frameListenerCount(), 0u);
}

// A timer whose function holds its own handle, to cancel itself, ends as every timer ends:
// then nothing is left of it, nor of what its function held.
struct SelfHeld {
    const char* name;
    int iterations;
    // The ways a timer can end. EngineGoes leaves it scheduled, so its release is checked after
    // the engine is destroyed.
    enum Ending { FromOutside, FromInside, LastRun, EngineGoes } ending;
};
class SelfHeldTimer : public ::testing::TestWithParam<SelfHeld> {};

// The callback holds the handle and the handle holds the record that owns the callback, a
// reference cycle. Unless the engine drops the function when the timer ends, neither count could
// reach zero.
TEST_P(SelfHeldTimer, EndedItKeepsNothing) {
    const SelfHeld p = GetParam();
    std::weak_ptr<engine::TimerRecord> record;
    std::weak_ptr<int> held;
    int runs = 0;
    {
        TestEngine t;
        auto token = std::make_shared<int>(0);
        held = token;
        // The handle sits in shared storage because the callback must capture it before
        // performWithDelay has returned its value.
        auto handle = std::make_shared<engine::TimerHandle>();
        *handle = t->timers.performWithDelay(
            100,
            [&t, &runs, handle, token, p](engine::TimerEvent&) {
                ++runs;
                if (p.ending == SelfHeld::FromInside) t->timers.cancel(*handle);
            },
            p.iterations);
        // Weak pointers observe the record and token without keeping them alive. Once the locals
        // are reset, what still lives is held by the timer or its callback.
        record = *handle;
        token.reset();
        handle.reset();
        // Runs at 100 and 200 ms: two for the endless timers and for the one limited to two, but
        // one where the callback cancels itself.
        t.advance(250);
        if (p.ending == SelfHeld::FromOutside) {
            t->timers.cancel(record.lock());
            t.advance(100);
        }
        if (p.ending != SelfHeld::EngineGoes) {
            EXPECT_TRUE(record.expired());
            EXPECT_TRUE(held.expired());
        }
    }
    EXPECT_EQ(runs, p.ending == SelfHeld::FromInside ? 1 : 2);
    EXPECT_TRUE(record.expired());
    EXPECT_TRUE(held.expired());
}

INSTANTIATE_TEST_SUITE_P(Endings, SelfHeldTimer,
                         ::testing::Values(SelfHeld{"cancelledFromOutside", 0, SelfHeld::FromOutside},
                                           SelfHeld{"cancelledFromItsOwnRun", 0, SelfHeld::FromInside},
                                           SelfHeld{"afterItsLastRun", 2, SelfHeld::LastRun},
                                           SelfHeld{"stillDueWhenTheEngineGoes", 0, SelfHeld::EngineGoes}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Scope, WrappedCallbacksEndWhenTheScopeClosesOrGoes) {
    TestEngine t;
    int runs = 0;
    auto scope = std::make_unique<engine::Scope>();
    // The same wrapper must serve callbacks with and without a result, so one returns bool and the
    // other nothing.
    std::function<bool(int)> answer = scope->wrap([&](int v) {
        ++runs;
        return v > 0;
    });
    std::function<void(engine::TimerEvent&)> tick = scope->wrap([&](engine::TimerEvent&) { ++runs; });
    EXPECT_TRUE(answer(1));
    t->timers.performWithDelay(10, tick);
    t.advance(20);
    EXPECT_EQ(runs, 2);
    scope->close();
    EXPECT_FALSE(answer(1));  // a closed scope answers the default
    // The timer itself still fires here, but the wrapped function does nothing, so the count stays
    // at 2.
    t->timers.performWithDelay(10, tick);
    t.advance(20);
    EXPECT_EQ(runs, 2);
    // What is wrapped after closing runs again; destroying the scope ends it.
    auto again = scope->wrap([&] { ++runs; });
    again();
    EXPECT_EQ(runs, 3);
    scope.reset();
    again();
    EXPECT_EQ(runs, 3);
}

TEST(Scope, MutableCallbacksKeepTheirStateAcrossCalls) {
    engine::Scope scope;
    // The count lives in the lambda itself, so the wrapper has to call one stored copy. Copying it
    // for each call would answer 1 twice.
    auto counter = scope.wrap([n = 0]() mutable { return ++n; });
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
}

}  // namespace
