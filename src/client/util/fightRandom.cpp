/*
 * Advances one double state by a linear congruential step, on which the ranged draws build; each
 * draw advances it once, so the order of calls determines the results.
 */
#include "client/util/fightRandom.hpp"

#include <cmath>

namespace client {

double FightRandom::mod(double a, double b) { return a - std::floor(a / b) * b; }

double FightRandom::randomNext() {
    // From state 1: 98765 + 10234567 = 10333332, already below the modulus.
    state_ = mod(state_ * kMultiplier + kIncrement, kModulus);
    return state_;
}

double FightRandom::randomNext(double n) { return mod(randomNext(), n) + 1; }

double FightRandom::randomFloat(double a, double b) {
    double A = a * 10000000;
    double B = b * 10000000;
    return (randomNext(B - A) + A) / 10000000;
}

}  // namespace client
