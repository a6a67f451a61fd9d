#pragma once
// fightRandom: the battle random generator, a seeded linear congruential
// generator that must draw exactly what the server's own generator draws. All arithmetic
// is in doubles; the remainder is the floored one (never negative for a positive divisor).
#include <optional>

namespace client {

class FightRandom {
public:
    static constexpr double kMultiplier = 98765;
    static constexpr double kIncrement = 10234567;
    static constexpr double kModulus = 42949672;  // not 2^32

    // Sets the state to the seed (1 when absent).
    void randomseed(std::optional<double> seed = std::nullopt) { state_ = seed.value_or(1); }
    double getRandomseed() const { return state_; }
    // state = (state * 98765 + 10234567) mod 42949672; returns the new state.
    double randomNext();
    // Advances once; returns (new state mod n) + 1.
    double randomNext(double n);
    // A number in (a, b] in steps of 0.0000001: (randomNext(B - A) + A) / 10000000 with
    // A = a * 10000000 and B = b * 10000000. One call advances the state once.
    double randomFloat(double a, double b);

    // The floored remainder a - floor(a / b) * b.
    static double mod(double a, double b);

private:
    double state_ = 1;
};

}  // namespace client
