#pragma once
// A real window and an engine on the real clock drawing into it, its log silent. Without a
// display the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/window.hpp"

namespace bench {

// The process's CPU time (every thread) and the monotonic clock, in seconds.
inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
inline double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Windowed {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> e;  // declared last: it goes before the window

    // False (the benchmark skipped) when no window opens.
    bool open(benchmark::State& state) {
        std::string why;
        window = engine::Window::open("client", &why);
        if (!window) {
            state.SkipWithError(("no display: " + why).c_str());
            return false;
        }
        engine::EngineOptions o;
        o.virtualTime = false;
        e = std::make_unique<engine::Engine>(o);
        e->log.setSink([](const std::string&) {});
        window->install(*e);
        return true;
    }
    void close() {
        e.reset();
        window.reset();
    }
};

}  // namespace bench
