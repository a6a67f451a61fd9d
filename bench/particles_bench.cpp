// One frame of 100 emitters holding 200 particles each: stepped as the engine steps them
// and drawn by the window's renderer into a 750 x 1334 software surface; and the stepping
// alone ("Update").
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "soft_target.hpp"

namespace {

// The constructor brings the emitters to a steady load before a runner starts timing. The vector
// keeps a pointer to each emitter for counting; stepping goes through the engine's own e.emitters.
struct Field {
    engine::Engine e;
    std::vector<engine::EmitterPtr> emitters;
    int64_t now = 0, frames = 0;
    explicit Field(int type) {
        // Rate times lifespan, 40 x 5 = 200, equals maxParticles, so a full emitter gains
        // particles about as fast as old ones expire. The settings for both emitter types are
        // present; emitterType alone differs between runs.
        nlohmann::json j = {{"emitterType", type}, {"maxParticles", 200}, {"particleLifespan", 5},
                            {"emissionRate", 40}, {"angleVariance", 180}, {"speed", 80}, {"speedVariance", 30},
                            {"gravityy", -30}, {"radialAcceleration", 10}, {"tangentialAcceleration", 20},
                            {"maxRadius", 120}, {"minRadius", 10}, {"rotatePerSecond", 90},
                            {"startParticleSize", 20}, {"finishParticleSize", 4}, {"rotationEnd", 180},
                            {"startColorAlpha", 1}, {"finishColorAlpha", 0}};
        auto params = std::make_shared<engine::EmitterParams>(engine::EmitterParams::fromJson(j));
        for (int i = 0; i < 100; ++i) {
            auto em = engine::newEmitter(nullptr, params);
            // Ten columns by ten rows through integer division: i = 37 lands at x = 7 * 75 = 525,
            // y = 3 * 130 = 390.
            em->x = (i % 10) * 75;
            em->y = (i / 10) * 130;
            emitters.push_back(em);
        }
        // Run until every emitter is full and particles die and are born as they go.
        for (int f = 0; f < 60 * 6; ++f) frame();
    }
    void frame() {
        // Deriving the time from the frame count keeps truncation from adding up: frames 1, 2 and
        // 3 give 16, 33 and 50 ms, and frame 360, the last of the warm-up, gives exactly 6000.
        now = ++frames * 1000 / 60;  // the 60 Hz frame clock
        e.emitters.update(now, e.log);
    }
    double particles() const {
        double n = 0;
        for (const auto& em : emitters) n += static_cast<double>(em->particleCount());
        return n;
    }
};

void runUpdate(benchmark::State& state, int type) {
    Field f(type);
    for (auto _ : state) {
        f.frame();
        // Counts as a use of all memory, so the compiler must really perform the particle writes.
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = f.particles();
}

void runFrame(benchmark::State& state, int type) {
    // Declared before the field, so it is destroyed after the engine it is installed in. The
    // warm-up has already run by the time of the install.
    bench::SoftTarget target;
    Field f(type);
    target.install(f.e);
    for (auto _ : state) {
        f.frame();
        f.e.renderer->render(*f.e.stage);
        target.flush();
    }
    state.counters["particles"] = f.particles();
}

void BM_Update100Emitters200ParticlesGravity(benchmark::State& state) { runUpdate(state, 0); }
void BM_Update100Emitters200ParticlesRadial(benchmark::State& state) { runUpdate(state, 1); }
void BM_Frame100Emitters200ParticlesGravity(benchmark::State& state) { runFrame(state, 0); }
void BM_Frame100Emitters200ParticlesRadial(benchmark::State& state) { runFrame(state, 1); }

BENCHMARK(BM_Update100Emitters200ParticlesGravity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update100Emitters200ParticlesRadial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame100Emitters200ParticlesGravity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame100Emitters200ParticlesRadial)->Unit(benchmark::kMicrosecond);

}  // namespace
