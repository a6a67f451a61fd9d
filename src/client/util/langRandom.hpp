#pragma once
// The game's random generator: glibc's rand() (additive feedback generator TYPE_3)
// scaled as Lua 5.1's math.random and seeded as its math.randomseed, implemented here so
// that it is deterministic, owns its state and does not touch the process-wide rand().
// The context holds one (langRandom); the helpers that draw (shuffle, generalGUID, role
// names) take it as a parameter.
//
// Draws: r = (rand() % RAND_MAX) / RAND_MAX in [0, 1); random(m) = floor(r * m) + 1;
// random(m, n) = floor(r * (n - m + 1)) + m. Arguments are truncated to whole numbers as
// luaL_checkint does. The start-up patch: a call with an argument
// outside the 32-bit signed range is served by randomForSpec. An empty interval, an error
// in Lua, gives the lower bound here (failures are not exceptions).
#include <array>
#include <cstdint>
#include <functional>

namespace client {

class LangRandom {
public:
    explicit LangRandom(int64_t seed = 1) { randomseed(seed); }

    // math.randomseed(seed): srand of the seed truncated to an int.
    void randomseed(int64_t seed);
    // The seeding rule of the start-up patches: the time in whole
    // seconds written in decimal, reversed, cut to its first six characters, read as a
    // number; then three values are drawn and thrown away.
    static int64_t startupSeed(int64_t nowSeconds);
    void seedAtStartup(int64_t nowSeconds);

    // math.random(): uniform in [0, 1).
    double random();
    // math.random(n): a whole number from 1 to n.
    double random(double n);
    // math.random(m, n): a whole number from m to n.
    double random(double m, double n);
    // randomForSpec of the maths library: (m, n); span = n - m; when span + 1 is outside
    // the 32-bit signed range, m + round(span * r), else a uniform whole number m..n.
    double randomForSpec(double m, double n);

    // The raw C rand(): 0 .. 2147483647.
    int32_t rand();

    // An injectable source of r in [0, 1) drawn from this generator.
    std::function<double()> source() { return [this] { return random(); }; }

private:
    std::array<int32_t, 34> r_{};  // ring of the last 34 values of the feedback sequence
    size_t pos_ = 0;
    int32_t next();
};

}  // namespace client
