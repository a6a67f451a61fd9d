// The particle simulation, stepped by the engine on the virtual clock.
#include "engine/emitter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {

// Builds shared parameters the way a designer's file would supply them; keys left out of the JSON
// keep their defaults.
std::shared_ptr<engine::EmitterParams> params(nlohmann::json j) {
    return std::make_shared<engine::EmitterParams>(engine::EmitterParams::fromJson(j));
}

// One particle at once, emitted on the first step, living ten seconds.
nlohmann::json single() {
    // The high rate makes a particle due after one millisecond, and the limit of 1 keeps others
    // out. The long life means that the same particle is there to measure throughout a test.
    return {{"maxParticles", 1}, {"emissionRate", 1000}, {"particleLifespan", 10}, {"startParticleSize", 10},
            {"finishParticleSize", 30}};
}

TEST(EmitterParams, ReadsTheDesignerKeys) {
    auto p = params({{"emitterType", 1},
                     {"maxParticles", 250},
                     {"duration", 2.5},
                     {"particleLifespan", 2},
                     {"startColorRed", 0.5},
                     {"finishColorAlpha", 0.25},
                     {"blendFuncDestination", 1},
                     {"yCoordFlipped", -1},
                     {"textureFileName", "x.png"},
                     {"speed", "fast"}});
    EXPECT_EQ(p->emitterType, engine::EmitterParams::Radial);
    EXPECT_EQ(p->maxParticles, 250);
    EXPECT_EQ(p->duration, 2.5);
    // No emission rate is given, so it follows from the limit and the lifespan: 250 / 2 = 125 a
    // second, which keeps the emitter just full.
    EXPECT_EQ(p->rate(), 125);
    EXPECT_EQ(p->startColor.r, 0.5);
    EXPECT_EQ(p->finishColor.a, 0.25);
    EXPECT_TRUE(p->additive());
    EXPECT_TRUE(p->yCoordFlipped);
    EXPECT_EQ(p->textureFileName, "x.png");
    EXPECT_EQ(p->speed, 0);  // not a number: the default
    // Negative counts and lifespans are raised to 0. JSON that is not an object at all gives the
    // defaults, hence the 100 below.
    auto bad = params({{"maxParticles", -5}, {"particleLifespan", -1}});
    EXPECT_EQ(bad->maxParticles, 0);
    EXPECT_EQ(bad->particleLifespan, 0);
    EXPECT_EQ(engine::EmitterParams::fromJson(nlohmann::json::array()).maxParticles, 100);
}

TEST(Emitter, IsADisplayObjectSteppedByTheEngine) {
    TestEngine t;
    auto e = engine::newEmitter(nullptr, params({{"maxParticles", 100}, {"emissionRate", 100}, {"particleLifespan", 5}}));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, engine::Kind::Emitter);
    EXPECT_EQ(e->parent(), t->stage.get());
    EXPECT_EQ(t->emitters.count(), 1u);
    t.advance(500);
    // 100 a second for half a second.
    EXPECT_GE(e->particleCount(), 49u);
    EXPECT_LE(e->particleCount(), 50u);
    t.advance(1000);
    // By now 150 would have been emitted without the limit. With a life of 5 seconds none has died
    // yet, so the count is exact.
    EXPECT_EQ(e->particleCount(), 100u);  // full: no more until some die
    e->removeSelf();
    // The engine drops a removed emitter as it steps, so a frame has to pass before the count is
    // checked.
    t.advance(20);
    EXPECT_EQ(t->emitters.count(), 0u);
}

TEST(Emitter, SameSeedSameParticles) {
    // Each run has its own engine, and the parameters vary in life, angle and speed, so equal
    // positions mean that the same random numbers were drawn in the same order.
    auto run = [] {
        TestEngine t;
        auto e = engine::newEmitter(nullptr, params({{"maxParticles", 50},
                                                    {"particleLifespan", 1.5},
                                                    {"particleLifespanVariance", 0.5},
                                                    {"angleVariance", 180},
                                                    {"speed", 100},
                                                    {"speedVariance", 50},
                                                    {"gravityy", -50}}));
        t.advance(1000);
        std::vector<double> out;
        for (size_t i = 0; i < e->particleCount(); ++i) {
            out.push_back(e->particlePosition(i).x);
            out.push_back(e->particlePosition(i).y);
        }
        return out;
    };
    const auto a = run(), b = run();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST(Emitter, GravityModeMotion) {
    struct Case {
        const char* what;
        nlohmann::json extra;
        double x, y;  // expected place after 1 s, screen coordinates
    };
    const Case cases[] = {
        // Angle 90 is up in the designer's coordinates: up the screen.
        {"speed up", {{"angle", 90}, {"speed", 100}}, 0, -100},
        {"speed right", {{"angle", 0}, {"speed", 60}}, 60, 0},
        // Flipped files already point y down.
        {"flipped", {{"angle", 90}, {"speed", 100}, {"yCoordFlipped", -1}}, 0, 100},
    };
    for (const auto& c : cases) {
        TestEngine t;
        nlohmann::json j = single();
        j.update(c.extra);
        auto e = engine::newEmitter(nullptr, params(j));
        // Stepped by hand so that the times add up to exactly one second. The emitting step also
        // moves the new particle, so its 2 ms count: at speed 100 the particle ends exactly 100
        // away.
        e->step(0.002);  // emits, moves two milliseconds
        e->step(0.998);
        ASSERT_EQ(e->particleCount(), 1u) << c.what;
        EXPECT_NEAR(e->particlePosition(0).x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(e->particlePosition(0).y, c.y, 1e-9) << c.what;
    }
    // Gravity pulls down (negative designer y), a little more each step.
    TestEngine t;
    nlohmann::json j = single();
    j["gravityy"] = -100;
    auto e = engine::newEmitter(nullptr, params(j));
    for (int i = 0; i < 100; ++i) e->step(0.01);
    // The tolerance covers the error of stepping: with 100 steps of 0.01 the sum comes to 50.5 or
    // 49.5, depending on whether speed or place is updated first, against the exact 50.
    EXPECT_NEAR(e->particlePosition(0).y, 0.5 * 100 * 1.0, 1.0);  // about g t^2 / 2
    EXPECT_GT(e->particlePosition(0).y, 0);
}

TEST(Emitter, RadialModeCirclesWhileTheRadiusChanges) {
    TestEngine t;
    nlohmann::json j = single();
    j.update({{"emitterType", 1}, {"maxRadius", 100}, {"minRadius", 20}, {"rotatePerSecond", 90}});
    auto e = engine::newEmitter(nullptr, params(j));
    e->step(0.002);
    e->step(4.998);  // half of the ten-second life
    ASSERT_EQ(e->particleCount(), 1u);
    const auto p = e->particlePosition(0);
    // The radius shrinks from 100 to 20 over the life, so it is 60 at half of it.
    EXPECT_NEAR(std::hypot(p.x, p.y), 60, 1e-6);
    // Started at angle 0 (x = -radius); 450 degrees later it is a quarter turn on.
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 60, 1e-6);
}

TEST(Emitter, SizeColourAndRotationRunFromStartToFinish) {
    TestEngine t;
    nlohmann::json j = single();
    j.update({{"startColorRed", 1}, {"finishColorRed", 0}, {"startColorAlpha", 1}, {"finishColorAlpha", 0},
              {"rotationStart", 0}, {"rotationEnd", 100}});
    auto e = engine::newEmitter(nullptr, params(j));
    e->step(0.002);
    // Brings the age to 5 of 10 seconds, so every value should be midway: size 20 between 10 and
    // 30, rotation 50 between 0 and 100.
    e->step(4.998);
    const auto& q = e->particles().at(0);
    EXPECT_NEAR(q.size, 20, 1e-9);
    EXPECT_NEAR(q.color.r, 0.5, 1e-9);
    EXPECT_NEAR(q.color.a, 0.5, 1e-9);
    EXPECT_NEAR(q.rotation, 50, 1e-9);
    // Finish size -1 keeps the start size.
    nlohmann::json k = single();
    k["finishParticleSize"] = -1;
    auto f = engine::newEmitter(nullptr, params(k));
    f->step(0.002);
    f->step(5);
    EXPECT_EQ(f->particles().at(0).size, 10);
}

TEST(Emitter, DurationEndsTheEmissionAndTheParticlesRunOut) {
    TestEngine t;
    auto e = engine::newEmitter(nullptr, params({{"maxParticles", 100}, {"emissionRate", 200}, {"particleLifespan", 0.5},
                                                {"duration", 0.2}}));
    t.advance(100);
    EXPECT_EQ(e->state(), "playing");
    t.advance(150);
    EXPECT_EQ(e->state(), "stopped");
    // Emission ended at 200 ms and particles live for 500, so at 250 there must be some left. The
    // last of them is gone by about 700, before the check at 850.
    const size_t left = e->particleCount();
    EXPECT_GT(left, 0u);
    t.advance(600);
    EXPECT_EQ(e->particleCount(), 0u);
    // Endless by default.
    auto endless = engine::newEmitter(nullptr, params({{"maxParticles", 10}, {"particleLifespan", 0.5}}));
    t.advance(60000);
    EXPECT_EQ(endless->state(), "playing");
    // The derived rate is 10 / 0.5 = 20 a second, which just replaces the particles that die. One
    // may have died with its successor not yet due, so 9 is allowed.
    EXPECT_GE(endless->particleCount(), 9u);
    EXPECT_LE(endless->particleCount(), 10u);
}

TEST(Emitter, PauseFreezesAndStopLetsParticlesLiveOut) {
    TestEngine t;
    nlohmann::json j = single();
    j.update({{"angle", 0}, {"speed", 100}});
    auto e = engine::newEmitter(nullptr, params(j));
    t.advance(100);
    const double x = e->particlePosition(0).x;
    e->pause();
    t.advance(500);
    EXPECT_EQ(e->particlePosition(0).x, x);
    e->start();
    t.advance(100);
    // Shows that start resumes the old particle: it goes on from about 10 to about 20, whereas one
    // emitted afresh would only be back near 10.
    EXPECT_GT(e->particlePosition(0).x, x);
    e->stop();
    t.advance(100);
    // stop ends the emission but leaves the particle its ten-second life.
    EXPECT_EQ(e->particleCount(), 1u);
    EXPECT_EQ(e->state(), "stopped");
}

TEST(Emitter, HasNoSizeOfItsOwn) {
    TestEngine t;
    auto g = engine::newGroup(nullptr);
    auto r = engine::newRect(g.get(), 0, 0, 40, 40);
    auto e = engine::newEmitter(g.get(), params(single()));
    e->x = 500;
    t.advance(100);
    EXPECT_EQ(e->width(), 0);
    // The rect is centred on 0 and so reaches from -20 to 20; the emitter adds only its position
    // at 500, whatever its particles cover.
    EXPECT_EQ(g->width(), 500 + 20);  // the rect's box and the emitter's point
    (void)r;
}

}  // namespace
