// Every loop phase catches at its boundary: a handler that throws is reported with its
// phase and the loop goes on, later work included.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/fake_http.hpp"
#include "engine/sprite.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {

struct Errors {
    // Installs the callback in the constructor, so a test creates Errors before it arms a faulty
    // handler. The callback captures this, so the object has to stay at one address for as long as
    // the engine may report.
    explicit Errors(engine::Engine& e) {
        e.log.onHandlerError = [this](const std::string& where, const std::string& what) {
            seen.push_back(where + ": " + what);
        };
    }
    std::vector<std::string> seen;
};

// A 100 ms transition of a fresh box, with one part that throws.
std::function<void(engine::Engine&)> transitionThat(std::function<void(engine::TransitionParams&)> fault) {
    // The fault is copied into the closure because the row is built long before its arm function
    // runs. It is applied after the duration and target are set and before to() receives the
    // parameters, so it can add a throwing callback to an otherwise valid transition.
    return [fault](engine::Engine& e) {
        engine::TransitionParams p;
        p.time = 100;
        p.set("x", 50);
        fault(p);
        e.transitions.to(engine::newRect(e.stage.get(), 0, 0, 10, 10), p);
    };
}

struct ThrowCase {
    const char* name;
    std::function<void(engine::Engine&)> arm;  // makes one handler that throws "boom"
    const char* error;
};

class ThrowingHandler : public ::testing::TestWithParam<ThrowCase> {};

// Runs once per row of kThrows. Comparing the whole vector checks the phase prefix and also that
// the fault was reported exactly once.
TEST_P(ThrowingHandler, IsReportedWithItsPhaseAndLaterTimersStillRun) {
    TestEngine t;
    Errors errors(t.e());
    GetParam().arm(t.e());
    std::vector<int64_t> later;
    // 300 ms lies after the armed faults: the timers are due at 100 ms, the transition lasts 100
    // ms and the sprite sequence 50 ms. The expected value is the timer's own due time, not the
    // 500 ms at which the advance ends.
    t->timers.performWithDelay(300, [&](engine::TimerEvent& ev) { later.push_back(ev.time); });
    t.advance(500);  // returns
    EXPECT_EQ(errors.seen, std::vector<std::string>{GetParam().error});
    EXPECT_EQ(later, std::vector<int64_t>{300});
}

// The expected text is the loop phase, a colon and the exception's what(). The last row throws an
// int, which has no what(), so a fixed text takes its place.
const ThrowCase kThrows[] = {
    {"timer",
     [](engine::Engine& e) {
         e.timers.performWithDelay(100, [](engine::TimerEvent&) { throw std::runtime_error("boom"); });
     },
     "timer: boom"},
    {"transitionStart",
     transitionThat([](engine::TransitionParams& p) {
         p.onStart = [](engine::DisplayObject&) { throw std::runtime_error("boom"); };
     }),
     "transition: boom"},
    {"transitionComplete",
     transitionThat([](engine::TransitionParams& p) {
         p.onComplete = [](engine::DisplayObject&) { throw std::runtime_error("boom"); };
     }),
     "transition: boom"},
    {"transitionStep",  // one report: the transition ends there
     transitionThat([](engine::TransitionParams& p) {
         // An easing function is called again as the transition progresses. If the transition
         // survived its first throw, later frames within the 100 ms would add more reports and the
         // one-entry comparison would fail.
         p.transition = [](double, double, double, double) -> double { throw std::runtime_error("boom"); };
     }),
     "transition: boom"},
    {"frameListener",
     [](engine::Engine& e) {
         // nextFrame calls its function once, so one throw gives one report.
         e.loop.nextFrame([](int64_t) { throw std::runtime_error("boom"); });
     },
     "enterFrame: boom"},
    {"spriteEvent",
     [](engine::Engine& e) {
         engine::SheetFrame f;
         f.width = f.height = 8;
         engine::SpriteSequence q;
         q.name = "a";
         q.frames = {1};
         q.time = 50;
         q.loopCount = 1;
         auto sheet = engine::newImageSheet("absent/s.png", engine::BaseDir::Resource, {f}, 8, 8);
         auto s = engine::newSprite(e.stage.get(), sheet, {q});
         s->onSprite = [](const engine::SpriteEvent& ev) {
             // The same handler also receives the earlier phases, so throwing on "ended" alone
             // keeps it to one report.
             if (std::string(ev.phase) == "ended") throw std::runtime_error("boom");
         };
         s->play();
     },
     "sprite: boom"},
    {"httpCompletion",
     [](engine::Engine& e) {
         auto http = std::make_unique<engine::FakeHttp>();
         // The reply is queued before the move, since the local pointer is null afterwards.
         http->queueReply("http://x.test/a", 200, "{}");
         e.http = std::move(http);
         engine::HttpRequest r;
         r.url = "http://x.test/a";
         e.http->request(r, [](const engine::HttpResponse&) { throw std::runtime_error("boom"); });
     },
     "network: boom"},
    {"notAnException",
     [](engine::Engine& e) { e.timers.performWithDelay(100, [](engine::TimerEvent&) { throw 42; }); },
     "timer: unknown error"},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Phases, ThrowingHandler, ::testing::ValuesIn(kThrows),
                         [](const ::testing::TestParamInfo<ThrowCase>& i) { return std::string(i.param.name); });

TEST(LoopGuards, TimersDueAtTheSameTickAfterAThrowingOneStillRun) {
    TestEngine t;
    Errors errors(t.e());
    std::vector<std::string> order;
    // Records "a" before throwing, so the order shows that this handler ran as well as the one
    // after it.
    t->timers.performWithDelay(100, [&](engine::TimerEvent&) {
        order.push_back("a");
        throw std::runtime_error("first");
    });
    t->timers.performWithDelay(100, [&](engine::TimerEvent&) { order.push_back("b"); });
    // A repeating timer that throws keeps its schedule.
    int repeats = 0;
    // Three runs at 50, 100 and 150 ms all fall within the 200 ms advance. The second shares its
    // tick with the two one-shot timers.
    t->timers.performWithDelay(50, [&](engine::TimerEvent&) {
        ++repeats;
        throw std::runtime_error("again");
    }, 3);
    t.advance(200);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(repeats, 3);
    // One report comes from the timer that logs "a" and three from the repeating one.
    EXPECT_EQ(errors.seen.size(), 4u);
}

TEST(LoopGuards, HttpCompletionsAfterAThrowingOneArriveOnTheNextPoll) {
    TestEngine t;
    Errors errors(t.e());
    auto http = std::make_unique<engine::FakeHttp>();
    http->queueReply("http://x.test/a", 200, "1");
    http->queueReply("http://x.test/b", 200, "2");
    t->http = std::move(http);
    std::vector<std::string> got;
    engine::HttpRequest a, b;
    a.url = "http://x.test/a";
    b.url = "http://x.test/b";
    // The body is stored before the throw, so "1" in the result proves this completion was
    // delivered and "2" proves the following one was not lost with it.
    t->http->request(a, [&](const engine::HttpResponse& r) {
        got.push_back(r.response);
        throw std::runtime_error("boom");
    });
    t->http->request(b, [&](const engine::HttpResponse& r) { got.push_back(r.response); });
    t.advance(100);
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(errors.seen, std::vector<std::string>{"network: boom"});
}

}  // namespace

TEST(LoopGuardsCancel, AThrowingOnCancelDoesNotStopTheOtherCancels) {
    TestEngine t;
    Errors errors(t.e());
    auto r = engine::newRect(t->stage.get(), 0, 0, 10, 10);
    int cancelled = 0;
    for (int i = 0; i < 2; ++i) {
        engine::TransitionParams p;
        p.time = 100;
        p.set("x", 50);
        p.onCancel = [&](engine::DisplayObject&) {
            ++cancelled;
            throw std::runtime_error("cancel");
        };
        t->transitions.to(r, p);
    }
    // Cancelling before any time has passed means neither transition has moved the rect yet.
    t->transitions.cancelAll();
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(errors.seen, (std::vector<std::string>{"transition: cancel", "transition: cancel"}));
    // 200 ms is twice the transition's length, so one that had survived the throw would have
    // brought x to 50 by now.
    t.advance(200);
    EXPECT_EQ(r->x, 0);
}
