// A crowd battle's load: 96 walkers of the ten walker sheets, each walking on a chain of
// short position tweens and switching to fight and back, advanced one 60 Hz frame a step:
// "Update" with the headless renderer, "Frame" drawn by the window's renderer into a
// 750 x 1334 software surface.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/assets/spriteMod.hpp"
#include "client/gamelib/gUI_effects.hpp"
#include "engine/engine.hpp"
#include "soft_target.hpp"

namespace {

constexpr int kWalkers = 96;

struct Battle {
    engine::Engine e;
    client::SpriteMod mods{e};
    client::GUIEffects gui{mods};
    engine::GroupPtr field = engine::newGroup(nullptr);
    std::vector<std::shared_ptr<client::RoleSprite>> walkers;

    void step(const std::shared_ptr<client::RoleSprite>& w, int i) {
        engine::TransitionParams p;
        p.time = 200 + (i % 5) * 40;
        p.set("x", w->x + ((i % 2) ? -12 : 12)).set("y", w->y + ((i % 3) - 1) * 6);
        std::weak_ptr<client::RoleSprite> weak = w;
        p.onComplete = [this, weak, i](engine::DisplayObject&) {
            if (auto self = weak.lock(); self && !self->isDead()) step(self, i + 1);
        };
        e.transitions.to(w, p);
    }

    Battle() {
        const char* kinds[] = {"soldier1", "soldier2", "soldier3", "enemy1", "enemy2",
                               "enemy3",   "enemy4",   "enemy5",   "enemy6", "enemy7"};
        for (int i = 0; i < kWalkers; ++i) {
            auto w = gui.createRole(kinds[i % 10]);
            if (!w) continue;
            field->insert(w);
            w->x = 40 + (i % 12) * 55;
            w->y = 300 + (i / 12) * 90;
            const std::string facing = i < kWalkers / 2 ? "b_" : "f_";
            w->setSequence(facing + "walk");
            w->play();
            // Fight when a walk would end a stride; walk again when the blow is struck.
            client::RoleSprite* raw = w.get();
            w->onSpriteComplete = [raw, facing](const engine::SpriteEvent&) {
                raw->setSequence(facing + "walk");
                raw->play();
            };
            walkers.push_back(w);
            step(w, i);
        }
    }
};

void runBattle(benchmark::State& state, bench::SoftTarget* target) {
    Battle b;
    if (target) target->install(b.e);
    int64_t frame = 0;
    for (auto _ : state) {
        // Every 30 frames a third of the crowd strikes.
        if (++frame % 30 == 0) {
            for (size_t i = frame % 3; i < b.walkers.size(); i += 3) {
                auto& w = b.walkers[i];
                w->setSequence(std::string(i < b.walkers.size() / 2 ? "b_" : "f_") + "fight");
                w->play();
            }
        }
        // Exactly up to the next frame (frames fall on floor(k * 1000 / 60) ms).
        const int64_t now = b.e.now();
        const int64_t k = ((now + 1) * 60 + 999) / 1000;
        b.e.advance(k * 1000 / 60 - now);
        if (target) target->flush();
        benchmark::DoNotOptimize(b.walkers.front()->sheetFrame());
    }
    state.counters["walkers"] = static_cast<double>(b.walkers.size());
    state.counters["tweens"] = static_cast<double>(b.e.transitions.count());
    state.counters["sprites"] = static_cast<double>(b.e.sprites.count());
}

void BM_WalkersUpdate(benchmark::State& state) { runBattle(state, nullptr); }
BENCHMARK(BM_WalkersUpdate)->Unit(benchmark::kMicrosecond);

void BM_WalkersFrame(benchmark::State& state) {
    bench::SoftTarget target;
    runBattle(state, &target);
}
BENCHMARK(BM_WalkersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
