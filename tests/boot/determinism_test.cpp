// The same scripted session on two fresh clients, from the same seed and clock, shows the
// same display tree at every step.
#include <gtest/gtest.h>

#include <algorithm>

#include "boot/bootWorld.hpp"
#include "client/tools/timelib.hpp"
#include "engine/emitter.hpp"

using namespace boot_test;

namespace {

// Start-up, the route answer, the launch screen's fade into the login scene, a touch and
// a particle emitter; the dump after each step.
std::vector<std::string> session() {
    client::AppArgs a;
    a.isOurSdk = true;
    World w(a, "", [](client::ContextOptions& o) {
        o.clockSeed = 1489476480;  // the start-up patches seed the random generator from it
        o.zone = std::make_shared<client::FixedTimeZone>(8 * 3600);
    });
    std::vector<std::string> dumps;
    auto step = [&](int64_t ms) {
        w.te.advance(ms);
        dumps.push_back(w.te.dump());
    };
    step(0);
    w.answerRoute(route(100));
    step(700);
    step(800);  // the fade
    step(1000);  // the login scene
    w.te.flick(375, 900, 375, 500);
    step(300);
    auto params = std::make_shared<engine::EmitterParams>();
    params->maxParticles = 40;
    params->particleLifespan = 0.5;
    params->speed = 120;
    params->angleVariance = 180;
    engine::newEmitter(w.te.e().stage.get(), params);
    step(400);
    return dumps;
}

TEST(Determinism, TwoRunsOfOneScriptedSessionDumpTheSameTree) {
    const std::vector<std::string> first = session();
    const std::vector<std::string> second = session();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "step " << i;
    // The steps show different screens: the comparison is not of empty trees.
    EXPECT_NE(first.front(), first.back());
    EXPECT_GT(std::count(first.back().begin(), first.back().end(), '\n'), 5);
}

}  // namespace
