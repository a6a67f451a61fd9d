// the battle random generator must draw exactly what the server draws.
#include <gtest/gtest.h>

#include <vector>

#include "client/util/fightRandom.hpp"

using client::FightRandom;

// Checks the battle generator against fixed numbers, so that any change in its arithmetic shows up
// as a wrong draw. A seed enters through randomseed, a draw moves the one state on by a single
// step, and randomNext, its bounded form and randomFloat are different readings of that state. The
// order of calls therefore matters as much as the seed.
TEST(FightRandom, SeedOneNextSequence) {
    FightRandom r;
    r.randomseed(1);
    const std::vector<double> want = {10333332, 11663483, 980350, 25941629, 15489264};
    for (double w : want) EXPECT_EQ(r.randomNext(), w);
}

TEST(FightRandom, SeedOneNextOfHundred) {
    FightRandom r;
    r.randomseed(1);
    // A bounded draw is state % n + 1 over the states of the test above: 10333332 % 100 + 1 = 33,
    // 11663483 % 100 + 1 = 84.
    const std::vector<double> want = {33, 84, 51, 30, 65};
    for (double w : want) EXPECT_EQ(r.randomNext(100), w);
}

TEST(FightRandom, SeedOneFloat) {
    FightRandom r;
    r.randomseed(1);
    EXPECT_EQ(r.randomFloat(0.9, 1.1), 0.9333333);
    EXPECT_EQ(r.getRandomseed(), 10333332);  // one call advances once
}

TEST(FightRandom, Seed12345) {
    FightRandom r;
    r.randomseed(12345);
    EXPECT_EQ(r.randomNext(10000), 7677);
    EXPECT_EQ(r.getRandomseed(), 26897676);
}

TEST(FightRandom, NegativeSeedUsesFlooredRemainder) {
    FightRandom r;
    r.randomseed(-5);
    EXPECT_EQ(r.randomNext(), 9740742);
    // The remainder takes the sign of the divisor: -7 + 3 * 3 = 2, where the C++ % operator would
    // give -1.
    EXPECT_EQ(FightRandom::mod(-7, 3), 2);
    EXPECT_EQ(FightRandom::mod(7, 3), 1);
}

TEST(FightRandom, AbsentSeedIsOne) {
    FightRandom r;
    r.randomseed(77);
    r.randomseed();
    EXPECT_EQ(r.getRandomseed(), 1);
    FightRandom fresh;
    EXPECT_EQ(fresh.getRandomseed(), 1);
}

TEST(FightRandom, StatesStayBelowModulusAndFloatsInRange) {
    FightRandom r;
    r.randomseed(987654321);  // a seed above the modulus comes down after one step
    for (int i = 0; i < 20000; ++i) {
        double s = r.randomNext();
        ASSERT_GE(s, 0);
        ASSERT_LT(s, FightRandom::kModulus);
        ASSERT_EQ(s, static_cast<double>(static_cast<long long>(s)));
        double f = r.randomFloat(0.9, 1.1);
        // The smallest factor is 9000001 / 10000000, so 0.9 itself is excluded while 1.1 can be
        // reached.
        ASSERT_GT(f, 0.9);
        ASSERT_LE(f, 1.1);
        double d = r.randomNext(10000);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 10000);
    }
}

TEST(FightRandom, DuelDrawOrder) {
    // First striker, then per blow a critical roll and a damage factor, from one state.
    FightRandom a, b;
    a.randomseed(424242);
    b.randomseed(424242);
    std::vector<double> drawsA = {a.randomNext(100)};
    for (int blow = 0; blow < 5; ++blow) {
        drawsA.push_back(a.randomNext(10000));
        drawsA.push_back(a.randomFloat(0.9, 1.1));
    }
    std::vector<double> drawsB = {b.randomNext(100)};
    for (int blow = 0; blow < 5; ++blow) {
        drawsB.push_back(b.randomNext(10000));
        // randomFloat(0.9, 1.1) written out by hand. With state 10333332 it gives (333333 +
        // 9000000) / 10000000 = 0.9333333.
        drawsB.push_back((b.randomNext(2000000) + 9000000) / 10000000);
    }
    EXPECT_EQ(drawsA, drawsB);
}
