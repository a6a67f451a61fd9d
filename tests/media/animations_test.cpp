// animations: the pop-in and pop-out with their touch blocker, and every other canned
// tween, on the virtual clock.
#include "client/tools/animations.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "client/gamelib/gMusic.hpp"
#include "media_support.hpp"

using client::Animations;

namespace {

// Fixture for one test: engine, music and tweens on a clock that starts at zero. The constructor
// body writes the sound file after music and anim are built but before a test can start a tween
// that plays it. The closures from count() and button() capture this, so the world must stay in
// place and outlive the tweens and listeners that use them.
struct AnimWorld : media_test::MediaWorld {
    AnimWorld() { res.write("assets/music/common/seal.wav", media_test::wavBytes(300)); }
    client::GMusic music{t.e()};
    Animations anim{t.e(), &music};
    int done = 0;
    std::function<void()> count() {
        return [this] { ++done; };
    }
    std::shared_ptr<engine::Rect> box(double x = 375, double y = 667) { return engine::newRect(nullptr, x, y, 100, 100); }
    // Takes an absolute time in milliseconds and advances by the difference, so calls within a
    // test must go forward. After at(100), at(169) advances the clock by 69.
    void at(int64_t ms) { t.advance(ms - t.now()); }
    // Walks the whole stage, so it finds a blocker wherever it was inserted. Dead objects are
    // skipped, which lets a test check the count straight after a removal.
    size_t blockers() {
        size_t n = 0;
        engine::walk(*t->stage, [&](engine::DisplayObject& o, int) { n += !o.isDead() && o.className == "MaskLayer"; });
        return n;
    }
    // A button under the screen centre; counts the taps that reach it.
    int taps = 0;
    void button() {
        auto b = box();
        // Sent behind everything else, so whatever the tween puts on the screen gets the tap
        // first.
        b->toBack();
        b->addEventListener("tap", engine::TapListener([this](engine::TapEvent&) {
            ++taps;
            return true;
        }));
    }
};

// ---------------------------------------------------------------- popIn / popOut

TEST(PopIn, DefaultTimingsAndPhases) {
    AnimWorld w;
    auto p = w.box();
    // Two phases make up the 170 ms: 100 ms from 0.01 up to 1.1, then 70 ms settling to 1. The
    // first is linear, so at 50 ms the scale is 0.01 + 0.545 = 0.555 and alpha is 0.5.
    w.anim.popIn(p, {.onComplete = w.count()});
    EXPECT_EQ(p->alpha, 0);
    EXPECT_EQ(p->xScale, 0.01);
    EXPECT_EQ(p->yScale, 0.01);
    w.at(50);
    EXPECT_DOUBLE_EQ(p->xScale, 0.01 + 1.09 * 0.5);
    EXPECT_DOUBLE_EQ(p->alpha, 0.5);
    w.at(100);
    EXPECT_DOUBLE_EQ(p->xScale, 1.1);
    EXPECT_DOUBLE_EQ(p->yScale, 1.1);
    EXPECT_EQ(p->alpha, 1);
    // The last millisecond before the end. The blocker has to outlast the whole tween, and its
    // removal and the completion call must both have happened by 170.
    w.at(169);
    EXPECT_EQ(w.done, 0);
    EXPECT_EQ(w.blockers(), 1u);
    w.at(170);
    EXPECT_EQ(p->xScale, 1);
    EXPECT_EQ(p->yScale, 1);
    EXPECT_EQ(w.done, 1);
    EXPECT_EQ(w.blockers(), 0u);
}

TEST(PopIn, PhasesFollowTheTime) {
    struct Case {
        int64_t time, first, end;
    };
    // The settling phase lasts time - 30, so 100 gives 100 + 70 = 170 and 210 gives 210 + 180 =
    // 390. At 30 it has no length: the peak and the end share one instant, which is why the peak
    // checks below are skipped for that case.
    const Case cases[] = {{100, 100, 170}, {210, 210, 390}, {30, 30, 30}};
    for (const auto& c : cases) {
        AnimWorld w;
        auto p = w.box();
        w.anim.popIn(p, {.time = c.time, .onComplete = w.count()});
        w.at(c.first);
        if (c.first < c.end) {
            EXPECT_DOUBLE_EQ(p->xScale, 1.1) << c.time;
            w.at(c.end - 1);
            EXPECT_EQ(w.done, 0) << c.time;
        }
        w.at(c.end);
        EXPECT_EQ(w.done, 1) << c.time;
        EXPECT_EQ(p->xScale, 1) << c.time;
    }
}

TEST(PopIn, BlockerSwallowsTapsUntilTheTweenEnds) {
    AnimWorld w;
    w.button();
    // The panel sits at 100, 100, well away from the button, so only the blocker can keep the tap
    // at the centre from arriving.
    w.anim.popIn(w.box(100, 100));
    w.at(60);
    w.t.tapAt(375, 667);
    w.t.tapAt(10, 10);  // anywhere on the screen
    EXPECT_EQ(w.taps, 0);
    w.at(170);
    w.t.tapAt(375, 667);
    EXPECT_EQ(w.taps, 1);
}

TEST(PopIn, NoMaskLeavesTheScreenTouchable) {
    AnimWorld w;
    w.button();
    // Same layout and tap time as the blocking test, so the one tap that gets through is due to
    // noMask alone.
    w.anim.popIn(w.box(100, 100), {.noMask = true});
    EXPECT_EQ(w.blockers(), 0u);
    w.at(60);
    w.t.tapAt(375, 667);
    EXPECT_EQ(w.taps, 1);
}

TEST(PopIn, CancelledTweenRemovesTheBlockerWithoutCompleting) {
    // The phases meet at 100 ms, so 50 falls in the growth and 120 in the settling. The blocker
    // must go with whichever tween is running when the cancel comes.
    for (int64_t when : {50, 120}) {  // in either phase
        AnimWorld w;
        auto p = w.box();
        w.anim.popIn(p, {.onComplete = w.count()});
        w.at(when);
        w.anim.cancel(p);
        // Checked before the clock moves: cancel itself has to remove the blocker, not a later
        // frame. Running on to 500, well past the normal end at 170, then shows that no completion
        // arrives late.
        EXPECT_EQ(w.blockers(), 0u) << when;
        w.at(500);
        EXPECT_EQ(w.done, 0) << when;
    }
}

TEST(PopIn, RemovingThePanelMidwayFreesTheScreen) {
    AnimWorld w;
    w.button();
    auto p = w.box(100, 100);
    w.anim.popIn(p, {.onComplete = w.count()});
    w.at(40);
    p->removeSelf();
    // Unlike a cancel, a removal is given 20 ms of clock time here before the blocker is expected
    // to be gone. That is still far short of the normal end at 170.
    w.at(60);
    EXPECT_EQ(w.blockers(), 0u);
    w.t.tapAt(375, 667);
    EXPECT_EQ(w.taps, 1);
    EXPECT_EQ(w.done, 0);
}

TEST(PopIn, AbsentObjectDoesNothing) {
    AnimWorld w;
    w.anim.popIn(nullptr, {.onComplete = w.count()});
    // The pointer stays valid after removeSelf, so a removed object has to be recognised by its
    // state and not by a null check. A blocker left behind in either case would have no tween to
    // take it away.
    auto gone = w.box();
    gone->removeSelf();
    w.anim.popIn(gone, {.onComplete = w.count()});
    EXPECT_EQ(w.blockers(), 0u);
    w.at(500);
    EXPECT_EQ(w.done, 0);
}

TEST(PopOut, TimingsAndTheObjectLeftInPlace) {
    AnimWorld w;
    w.button();
    auto p = w.box(200, 300);
    // Mirrors popIn with the phases swapped: 70 ms up to 1.1, then 100 ms down to 0.01.
    w.anim.popOut(p, {.onComplete = w.count()});
    EXPECT_EQ(w.blockers(), 1u);
    w.at(70);
    EXPECT_DOUBLE_EQ(p->xScale, 1.1);
    w.t.tapAt(375, 667);
    EXPECT_EQ(w.taps, 0);
    w.at(169);
    EXPECT_EQ(w.done, 0);
    w.at(170);
    EXPECT_EQ(w.done, 1);
    EXPECT_EQ(p->xScale, 0.01);
    EXPECT_EQ(p->yScale, 0.01);
    // The tween only shrinks the object. It stays visible, alive and in its place at scale 0.01,
    // so hiding or removing it is up to the caller, for instance in onComplete.
    EXPECT_TRUE(p->isVisible);
    EXPECT_FALSE(p->isDead());
    EXPECT_EQ(p->x, 200);
    EXPECT_EQ(w.blockers(), 0u);
    w.t.tapAt(375, 667);
    EXPECT_EQ(w.taps, 1);
}

TEST(PopOut, AlwaysBlocksAndACancelFreesTheScreen) {
    AnimWorld w;
    auto p = w.box();
    // A longer time also stretches the swell: 100 gives 70 ms, 200 gives 170. The cancel at 170
    // therefore comes at the turn between the phases, with the shrinking still to do.
    w.anim.popOut(p, {.time = 200, .onComplete = w.count()});
    w.at(170);
    EXPECT_DOUBLE_EQ(p->xScale, 1.1);  // first phase 200 - 30
    w.anim.cancel(p);
    EXPECT_EQ(w.blockers(), 0u);
    w.at(1000);
    EXPECT_EQ(w.done, 0);
}

TEST(PopInOut, OverlapWithABlockerEach) {
    AnimWorld w;
    auto p = w.box();
    // A second call on the same object neither reuses nor replaces the first one's blocker. Both
    // tweens last 170 ms by default, so both blockers are gone at that time.
    w.anim.popIn(p);
    w.anim.popOut(p);
    EXPECT_EQ(w.blockers(), 2u);
    w.at(170);
    EXPECT_EQ(w.blockers(), 0u);
}

// ---------------------------------------------------------------- the other operations

struct Ctx {
    // Borrowed from runCases, which declares the world before the context so that it is destroyed
    // after it.
    AnimWorld& w;
    std::shared_ptr<engine::Rect> obj;
    // Second object, which only the lunge uses, as the enemy that gets hit.
    std::shared_ptr<engine::Rect> other;
    std::vector<std::string> phases;
};
// What must hold at an absolute time. The checks of a case have to be listed in ascending order,
// because the clock is only moved forward between them.
struct Check {
    int64_t at;
    std::function<void(Ctx&)> expect;
};
// One table row: where the object starts, the call that starts the operation, and the checks to
// make as the clock runs.
struct OpCase {
    const char* name;
    double x, y;
    std::function<void(Ctx&)> run;
    std::vector<Check> checks;
};

void runCases(const std::vector<OpCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case sets the clock and the completion count back to zero, so rows can't
        // affect one another.
        AnimWorld w;
        Ctx ctx{w, w.box(c.x, c.y), w.box(375, 300), {}};
        c.run(ctx);
        for (const auto& k : c.checks) {
            SCOPED_TRACE(k.at);
            // For a check at 0 this advances nothing, so the check sees what the call set up by
            // itself, before a frame has run.
            w.at(k.at);
            k.expect(ctx);
        }
    }
}

// These helpers return closures that hold the expected numbers by value, so a table row can keep
// them after the helper has returned.
auto xy(double x, double y) {
    return [x, y](Ctx& c) {
        EXPECT_DOUBLE_EQ(c.obj->x, x);
        EXPECT_DOUBLE_EQ(c.obj->y, y);
    };
}
auto doneIs(int n) {
    return [n](Ctx& c) { EXPECT_EQ(c.w.done, n); };
}
auto alphaIs(double a) {
    return [a](Ctx& c) { EXPECT_DOUBLE_EQ(c.obj->alpha, a); };
}
auto scaleIs(double s) {
    return [s](Ctx& c) {
        EXPECT_DOUBLE_EQ(c.obj->xScale, s);
        EXPECT_DOUBLE_EQ(c.obj->yScale, s);
    };
}
// Takes std::function because closures have distinct types and could not share a vector otherwise.
// A failed ASSERT inside one check leaves just that closure; the checks after it still run.
auto all(std::vector<std::function<void(Ctx&)>> fs) {
    return [fs](Ctx& c) {
        for (auto& f : fs) f(c);
    };
}

TEST(AnimationOps, Slides) {
    // The direction is kept as a bare pointer, which is fine for the string literals passed below.
    auto in = [](const char* from) {
        return [from](Ctx& c) { c.w.anim.slideIn(c.obj, {.from = from, .onComplete = c.w.count()}); };
    };
    // An unknown direction differs between the two operations: slideIn only fades the object in
    // and does not complete, while slideOut fades it out in place and still completes at 170.
    auto out = [](const char* to) {
        return [to](Ctx& c) { c.w.anim.slideOut(c.obj, {.to = to, .onComplete = c.w.count()}); };
    };
    // The object overshoots by a tenth of its own coordinate: with x = 300 a slide from the left
    // passes 300 to reach 330, and with y = 500 a slide from the top reaches 550. Slides in
    // overshoot at 100 ms and settle by 170; slides out swing the other way first, until 70. The
    // far edges are at 750 and 1334.
    runCases({
        {"slideIn left", 300, 500, in("left"),
         {{0, all({xy(0, 500), alphaIs(0.01)})}, {50, alphaIs(1)}, {100, xy(330, 500)}, {169, doneIs(0)},
          {170, all({xy(300, 500), doneIs(1)})}}},
        {"slideIn right", 300, 500, in("right"), {{0, xy(750, 500)}, {100, xy(270, 500)}, {170, all({xy(300, 500), doneIs(1)})}}},
        {"slideIn up", 300, 500, in("up"), {{0, xy(300, 0)}, {100, xy(300, 550)}, {170, all({xy(300, 500), doneIs(1)})}}},
        {"slideIn down", 300, 500, in("down"), {{0, xy(300, 1334)}, {100, xy(300, 450)}, {170, all({xy(300, 500), doneIs(1)})}}},
        {"slideIn other", 300, 500, in("sideways"),
         {{0, all({xy(300, 500), alphaIs(0.01)})}, {50, alphaIs(1)}, {1000, all({xy(300, 500), doneIs(0)})}}},
        {"slideOut left", 300, 500, out("left"),
         {{70, xy(330, 500)}, {169, doneIs(0)}, {170, all({xy(0, 500), alphaIs(0.01), doneIs(1)})}}},
        {"slideOut right", 300, 500, out("right"), {{70, xy(270, 500)}, {170, all({xy(750, 500), doneIs(1)})}}},
        {"slideOut up", 300, 500, out("up"), {{70, xy(300, 550)}, {170, all({xy(300, 0), doneIs(1)})}}},
        {"slideOut down", 300, 500, out("down"), {{70, xy(300, 450)}, {170, all({xy(300, 1334), doneIs(1)})}}},
        {"slideOut other", 300, 500, out("away"),
         {{70, all({xy(300, 500), alphaIs(1)})}, {170, all({xy(300, 500), alphaIs(0.01), doneIs(1)})}}},
    });
}

TEST(AnimationOps, OneShots) {
    // For zoomObject, time is the length of one phase, so time = 100 peaks at 100 and ends at 200
    // on littleScale. For upToDisappera it covers only the rise: with 200 the object is up at 300
    // and the 100 ms fade ends at 400. That operation hides the object at the end but does not
    // remove it.
    runCases({
        {"zoomObject", 375, 667, [](Ctx& c) { c.w.anim.zoomObject(c.obj, {.onComplete = c.w.count()}); },
         {{250, scaleIs(1.5)}, {499, doneIs(0)}, {500, all({scaleIs(1), doneIs(1)})}}},
        {"zoomObject options", 375, 667,
         [](Ctx& c) { c.w.anim.zoomObject(c.obj, {.time = 100, .bigScale = 3, .littleScale = 0.5}); },
         {{100, scaleIs(3)}, {200, scaleIs(0.5)}}},
        {"upToDisappera", 375, 500, [](Ctx& c) { c.w.anim.upToDisappera(c.obj, {.onComplete = c.w.count()}); },
         {{0, alphaIs(0)},
          {100, alphaIs(1)},
          {1000, all({xy(375, 300), alphaIs(1)})},
          {1050, all({alphaIs(0.5), [](Ctx& c) { EXPECT_TRUE(c.obj->isVisible); }})},
          {1099, doneIs(0)},
          {1100, all({alphaIs(0), doneIs(1), [](Ctx& c) { EXPECT_FALSE(c.obj->isVisible); }})}}},
        {"upToDisappera options", 375, 500,
         [](Ctx& c) { c.w.anim.upToDisappera(c.obj, {.y = 50, .time = 200, .onComplete = c.w.count()}); },
         {{300, xy(375, 450)}, {400, doneIs(1)}}},
        {"seal", 375, 667,
         [](Ctx& c) {
             // Values other than 1 show that seal lands on the object's own scale and alpha. It
             // starts at five times the scale, 10 here, and at alpha 0. Halfway through, 0.5 to
             // the fourth power gives a scale of 9.5 and an alpha of 0.05.
             c.obj->xScale = c.obj->yScale = 2;
             c.obj->alpha = 0.8;
             c.w.anim.seal(c.obj, {.onComplete = c.w.count()});
         },
         {{0, all({scaleIs(10), alphaIs(0)})},
          // quartic ease-in: a sixteenth of the way at half time
          {200, all({scaleIs(10 - 8.0 / 16), alphaIs(0.8 / 16)})},
          {399, [](Ctx& c) { EXPECT_TRUE(c.w.sound().plays().empty()); }},
          {400, all({scaleIs(2), alphaIs(0.8), doneIs(1), [](Ctx& c) {
                         // ASSERT rather than EXPECT, because the next lines index the first play
                         // and must not run on an empty list. The sound belongs to the landing:
                         // nothing has been played at 399.
                         ASSERT_EQ(c.w.sound().plays().size(), 1u);
                         EXPECT_EQ(c.w.sound().plays()[0].path, "assets/music/common/seal.wav");
                         EXPECT_EQ(c.w.sound().plays()[0].channel, 2);
                     }})}}},
        {"imageBlur", 375, 667, [](Ctx& c) { c.w.anim.imageBlur(c.obj); },
         {{500,
           [](Ctx& c) {
               // The blur has to exist before it is dereferenced. Both values grow linearly from
               // zero over 1000 ms, so half of 20 and half of 140 are due at 500.
               ASSERT_TRUE(c.obj->blur);
               EXPECT_DOUBLE_EQ(c.obj->blur->size, 10);
               EXPECT_DOUBLE_EQ(c.obj->blur->sigma, 70);
           }},
          {1000, [](Ctx& c) {
               ASSERT_TRUE(c.obj->blur);
               EXPECT_EQ(c.obj->blur->size, 20);
               EXPECT_EQ(c.obj->blur->sigma, 140);
           }}}},
    });
}

TEST(AnimationOps, EndlessLoops) {
    // The first leg starts from the object's present state, not from a limit of the loop. Alpha
    // falls from 1 to 0.6 in 800 ms, passing 0.8 at 400, and from then on swings between 0.6 and
    // 0.8. Likewise upDownAction first moves 5 down from its start, then swings 10 at a time
    // between 95 and 105.
    runCases({
        {"breathingAlpha", 375, 667, [](Ctx& c) { c.w.anim.breathingAlpha(c.obj); },
         {{400, alphaIs(0.8)}, {800, alphaIs(0.6)}, {1600, alphaIs(0.8)}, {2400, alphaIs(0.6)}, {3200, alphaIs(0.8)}}},
        {"breathingAlpha options", 375, 667,
         [](Ctx& c) { c.w.anim.breathingAlpha(c.obj, {.showAlpha = 1, .hideAlpha = 0, .time = 100}); },
         {{100, alphaIs(0)}, {150, alphaIs(0.5)}, {200, alphaIs(1)}}},
        {"breathingScale", 375, 667, [](Ctx& c) { c.w.anim.breathingScale(c.obj); },
         {{800, scaleIs(0.8)}, {1200, scaleIs(0.9)}, {1600, scaleIs(1)}, {2400, scaleIs(0.8)}}},
        {"circle", 375, 667,
         [](Ctx& c) {
             // A start angle other than 0 shows that the turn is relative: half a turn from 30 is
             // 210. At 500 the angle reads 30 and not 390, so it does not build up from turn to
             // turn.
             c.obj->rotation = 30;
             c.w.anim.circle(c.obj);
         },
         {{250, [](Ctx& c) { EXPECT_DOUBLE_EQ(c.obj->rotation, 210); }},
          {500, [](Ctx& c) { EXPECT_DOUBLE_EQ(c.obj->rotation, 30); }},  // the next turn starts over
          {750, [](Ctx& c) { EXPECT_DOUBLE_EQ(c.obj->rotation, 210); }}}},
        {"upDownAction", 375, 100, [](Ctx& c) { c.w.anim.upDownAction(c.obj); },
         {{500, xy(375, 102.5)}, {1000, xy(375, 105)}, {2000, xy(375, 95)}, {3000, xy(375, 105)}, {4000, xy(375, 95)}}},
        {"destroyAction", 100, 200, [](Ctx& c) { c.w.anim.destroyAction(c.obj); },
         {{25, xy(97.5, 200)}, {50, xy(95, 200)}, {100, xy(105, 200)}, {150, xy(95, 200)}, {200, xy(105, 200)}}},
    });
}

TEST(AnimationOps, FightLunge) {
    auto lunge = [](int view, int jump) {
        return [view, jump](Ctx& c) {
            c.obj->xScale = c.obj->yScale = 1;
            // The listener holds the context by reference. That works because the context lives in
            // runCases until the last check of the case is done.
            c.w.anim.fightAminitions({.myObj = c.obj,
                                      .enemyObj = c.other,
                                      .listener = [&c](const client::PhaseEvent& e) { c.phases.push_back(e.phase); },
                                      .iViewID = view,
                                      .isJump = jump});
        };
    };
    auto enemyY = [](double y) { return [y](Ctx& c) { EXPECT_DOUBLE_EQ(c.other->y, y); }; };
    auto phases = [](size_t n) { return [n](Ctx& c) { EXPECT_EQ(c.phases.size(), n); }; };
    auto hidden = [](bool h) { return [h](Ctx& c) { EXPECT_EQ(c.obj->isVisible, !h); }; };
    // In view 0 the object swells in place until 500, draws back by 100 until 800 and strikes at
    // 920, where it is hidden and the single "hurt" is sent. The enemy is then knocked from 300 to
    // 250 and is back by 1120. In view 1 without the jump the strike ends at y = 550 and the enemy
    // stays where it is.
    runCases({
        {"view 0", 375, 900, lunge(0, 1),
         {{500, all({scaleIs(1.1), xy(375, 900)})},
          {800, xy(375, 1000)},
          {919, all({hidden(false), phases(0)})},
          {920, all({xy(0, -450), scaleIs(0.6), hidden(true), phases(1), enemyY(300)})},
          {1020, enemyY(250)},
          {1120, all({enemyY(300), [](Ctx& c) { EXPECT_EQ(c.phases, std::vector<std::string>{"hurt"}); }})}}},
        {"view 1 without a jump", 375, 900, lunge(1, 0),
         {{920, all({xy(375, 550), phases(1)})}, {1020, enemyY(300)}, {1200, enemyY(300)}}},
    });
}

// ---------------------------------------------------------------- loops end with their object

TEST(AnimationLoops, RemovingTheObjectEndsTheLoop) {
    using Start = std::function<void(Animations&, const engine::ObjectPtr&)>;
    const std::pair<const char*, Start> loops[] = {
        {"breathingAlpha", [](Animations& a, const engine::ObjectPtr& o) { a.breathingAlpha(o); }},
        {"breathingScale", [](Animations& a, const engine::ObjectPtr& o) { a.breathingScale(o); }},
        {"circle", [](Animations& a, const engine::ObjectPtr& o) { a.circle(o); }},
        {"upDownAction", [](Animations& a, const engine::ObjectPtr& o) { a.upDownAction(o); }},
        {"destroyAction", [](Animations& a, const engine::ObjectPtr& o) { a.destroyAction(o); }},
    };
    for (const auto& [name, start] : loops) {
        AnimWorld w;
        auto o = w.box();
        start(w.anim, o);
        // Late enough for all five loops to have finished their first leg, the longest being 1000
        // ms, so the removal hits a loop that has already restarted itself.
        w.at(1300);
        EXPECT_GT(w.t->transitions.count(), 0u) << name;
        o->removeSelf();
        w.at(5000);
        // Counts the engine's transitions instead of watching the object, since a loop that kept
        // restarting on a removed object would not show otherwise. The local pointer still holds
        // the object, so its removal has to end the loop, not its destruction.
        EXPECT_EQ(w.t->transitions.count(), 0u) << name;
    }
}

TEST(AnimationChangeValue, StepsEveryFrameThenEndsOnTheTarget) {
    AnimWorld w;
    auto o = w.box();
    std::vector<double> values;
    std::vector<double> ends;
    w.anim.changeValue(o, {.fromValue = 10, .toValue = 110, .time = 500,
                           .onChange = [&](const client::ValueEvent& e) { values.push_back(e.value); },
                           .onComplete = [&](const client::ValueEvent& e) { ends.push_back(e.value); }});
    w.at(100);
    ASSERT_FALSE(values.empty());
    EXPECT_DOUBLE_EQ(values.back(), 10 + 100 * (100.0 / 500));  // a frame falls on 100 ms
    w.at(1000);
    // The last onChange carries exactly the target, so a caller that only listens for changes
    // still ends on the right value. onComplete then gets the same value, once.
    EXPECT_EQ(values.back(), 110);
    EXPECT_EQ(ends, std::vector<double>{110});
    // An unchanged count a second later shows that the per-frame calls have stopped, not merely
    // that they repeat the same value.
    const size_t n = values.size();
    w.at(2000);
    EXPECT_EQ(values.size(), n);
}

TEST(AnimationChangeValue, EasingByName) {
    AnimWorld w;
    auto o = w.box();
    // A value the tween cannot produce, so a missing callback shows up as a failure.
    double last = -1;
    w.anim.changeValue(o, {.fromValue = 0, .toValue = 16, .transition = engine::easingByName("inQuad"), .time = 600,
                           .onChange = [&](const client::ValueEvent& e) { last = e.value; }});
    w.at(300);  // frame 18 falls on 300 ms
    // Half the time squared is a quarter, and a quarter of 16 is 4; linear easing would give 8.
    EXPECT_DOUBLE_EQ(last, 4);
}

TEST(AnimationChangeValue, RemovedObjectGetsNoMoreCalls) {
    AnimWorld w;
    auto o = w.box();
    int changes = 0, ends = 0;
    w.anim.changeValue(o, {.toValue = 1, .time = 500,
                           .onChange = [&](const client::ValueEvent&) { ++changes; },
                           .onComplete = [&](const client::ValueEvent&) { ++ends; }});
    w.at(200);
    o->removeSelf();
    // Taken after the removal with no time passing in between, so even one more frame's call would
    // be noticed.
    const int seen = changes;
    w.at(1000);
    EXPECT_EQ(changes, seen);
    EXPECT_EQ(ends, 0);
    // No object at all: nothing is ever called.
    w.anim.changeValue(nullptr, {.toValue = 1, .onChange = [&](const client::ValueEvent&) { ++changes; }});
    w.at(2000);
    EXPECT_EQ(changes, seen);
}

TEST(AnimationChangeTextValue, CountsToTheTarget) {
    struct Case {
        const char* shown;
        std::variant<double, std::string> target;
        const char* mid;  // at 250 of 500 ms
        const char* end;
    };
    // The start is read from the shown text, and the target may be a number or a string. Text that
    // is not a number counts as 0 on either side, so "lots" makes 100 run down to 0. With 0 to 7
    // the midpoint is 3.5, shown as 3.
    const Case cases[] = {
        {"10", 110.0, "60", "110"},
        {"  10 ", std::string("110"), "60", "110"},
        {"abc", 100.0, "50", "100"},          // not a number counts as 0
        {"100", std::string("lots"), "50", "0"},
        {"0", 7.0, "3", "7"},                 // floors
    };
    for (const auto& c : cases) {
        AnimWorld w;
        engine::TextOptions to;
        to.text = c.shown;
        auto text = engine::newText(to);
        w.anim.changeTextValue(text, {.text = c.target, .onComplete = w.count()});
        w.at(250);
        EXPECT_EQ(text->text(), c.mid) << c.shown;
        w.at(500);
        EXPECT_EQ(text->text(), c.end) << c.shown;
        EXPECT_EQ(w.done, 1) << c.shown;
    }
}

TEST(AnimationSeal, NothingForNoObject) {
    AnimWorld w;
    // Without an object there is neither a sound nor a completion, so a caller must not wait for
    // onComplete here.
    w.anim.seal(nullptr, {.onComplete = w.count()});
    w.at(1000);
    EXPECT_EQ(w.done, 0);
    EXPECT_TRUE(w.sound().plays().empty());
}

TEST(AnimationSeal, EffectStampsAnImageAtTheObject) {
    AnimWorld w;
    auto holder = engine::newGroup(nullptr);
    // The offset of the holder makes local and screen positions differ: the target's 200, 300 is
    // 300, 350 on the screen. The stamp goes into another group and must be placed by the latter.
    holder->x = 100;
    holder->y = 50;
    auto target = engine::newRect(holder.get(), 200, 300, 80, 80);
    target->xScale = 1.5;
    target->yScale = 0.5;
    auto layer = engine::newGroup(nullptr);
    int landed = 0;
    w.anim.sealEffect({.group = layer.get(), .obj = target, .onListener = [&] { ++landed; }});
    ASSERT_EQ(layer->numChildren(), 1);
    // Children are numbered from 1. The raw pointer is good only until the stamp lands, because
    // the effect then takes it out of the layer.
    auto* stamp = static_cast<engine::Image*>(layer->child(1));
    EXPECT_EQ(stamp->path, "assets/image/tip/tip22.png");
    EXPECT_EQ(stamp->x, 300);
    EXPECT_EQ(stamp->y, 350);
    EXPECT_EQ(stamp->xScale, 7.5);  // five times, landing on 1.5
    w.at(400);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(w.sound().plays().size(), 1u);
}

TEST(AnimationUpToDisappera, RemovedObjectDoesNothing) {
    AnimWorld w;
    auto o = w.box();
    // Removed before the call, so nothing should be started at all; the transition count at the
    // end confirms that no tween was left running.
    o->removeSelf();
    w.anim.upToDisappera(o, {.onComplete = w.count()});
    w.anim.upToDisappera(nullptr, {.onComplete = w.count()});
    w.at(2000);
    EXPECT_EQ(w.done, 0);
    EXPECT_EQ(w.t->transitions.count(), 0u);
}

TEST(AnimationCancel, AGroupCancelsItsChildrenAndKeepsItsOwnTweens) {
    AnimWorld w;
    auto g = engine::newGroup(nullptr);
    // An extra level between the group and the spinning child, so cancel has to go through all
    // descendants and not just the direct children.
    auto inner = engine::newGroup(g.get());
    auto child = engine::newRect(inner.get(), 0, 0, 10, 10);
    w.anim.zoomObject(g, {.onComplete = w.count()});
    w.anim.circle(child);
    w.at(100);
    w.anim.cancel(g);
    // Read after the cancel, since the spin has already turned the child for 100 ms.
    const double r = child->rotation;
    w.at(500);
    EXPECT_EQ(child->rotation, r);  // the grandchild's spin ended
    EXPECT_EQ(w.done, 1);           // the group's own zoom went on
    EXPECT_EQ(g->xScale, 1);
}

TEST(AnimationPause, FreezesTheObjectsTweens) {
    AnimWorld w;
    auto o = w.box(100, 100);
    w.anim.upDownAction(o);
    w.anim.imageBlur(o);
    w.at(500);
    // Both tweens are in mid-course here: y is at 102.5 and the blur size at 10. Left running,
    // they would stand at 105 and 20 by 3000, so equal values can't be a coincidence.
    w.anim.pause(o);
    const double y = o->y;
    ASSERT_TRUE(o->blur);
    const double blur = o->blur->size;
    w.at(3000);
    EXPECT_EQ(o->y, y);
    EXPECT_EQ(o->blur->size, blur);
    // Null is accepted and ignored.
    w.anim.pause(nullptr);
}

TEST(Animations, DesignSizeIsKnown) {
    AnimWorld w;
    // The slides take their right and bottom edges from this size, and the default box position
    // 375, 667 is its centre.
    EXPECT_EQ(w.anim.designWidth(), 750);
    EXPECT_EQ(w.anim.designHeight(), 1334);
}

}  // namespace
