// The language's random generator: Lua 5.1 math.random over the glibc rand().
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "client/util/langRandom.hpp"

using client::LangRandom;

// Compares the generator with its references: the raw draws with the C library where that is
// glibc, the Lua forms with formulas written out here. Two generators with the same seed run side
// by side, one supplying raw draws and the other the result under test, so both must use the same
// number of draws. Ranges beyond 32 bits and the startup seed follow their own rules.
TEST(LangRandom, MatchesTheCLibraryRand) {
#ifdef __GLIBC__
    const int seeds[] = {1, 0, 2, 12345, 999999, 2147483647, -5};
    for (int s : seeds) {
        srand(static_cast<unsigned>(s));
        LangRandom r(s);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.rand(), ::rand()) << "seed " << s << " draw " << i;
    }
#else
    GTEST_SKIP() << "the reference is glibc's rand()";
#endif
}

TEST(LangRandom, LuaDrawForms) {
    LangRandom a(42), b(42);
    for (int i = 0; i < 2000; ++i) {
        int32_t raw = b.rand();
        // The remainder turns the largest raw value, 2147483647, into 0, so r stays below 1 and
        // random(6) can never give 7.
        double r = static_cast<double>(raw % 2147483647) / 2147483647.0;
        switch (i % 3) {
            case 0: ASSERT_EQ(a.random(), r); break;
            case 1: ASSERT_EQ(a.random(6), std::floor(r * 6) + 1); break;
            default: ASSERT_EQ(a.random(-3, 3), std::floor(r * 7) - 3); break;
        }
    }
    LangRandom c(7);
    for (int i = 0; i < 5000; ++i) {
        double v = c.random(16);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 16);
        double u = c.random();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
    }
    EXPECT_EQ(c.random(0), 1);      // empty interval: the lower bound, no error
    EXPECT_EQ(c.random(5, 2), 5);
}

TEST(LangRandom, SpecRangeOutside32Bits) {
    LangRandom a(3), b(3);
    double v = a.random(1, 1e12);
    double r = b.random();
    // For a wide span the result is m + floor((n - m) * r + 0.5), still from one draw.
    EXPECT_EQ(v, 1 + std::floor((1e12 - 1) * r + 0.5));
    LangRandom c(3);
    double w = c.random(5e9);
    EXPECT_GE(w, 1);
    EXPECT_LE(w, 5e9);
    // Arguments outside the range with a small span: a uniform whole number m..n.
    LangRandom d(9), e(9);
    double x = d.random(3e9, 3e9 + 10);
    EXPECT_EQ(x, 3e9 + std::floor(e.random() * 11));
}

TEST(LangRandom, StartupSeed) {
    // The digits are reversed to 8210849841 and the first six are kept. Leading zeros vanish, as
    // 120 shows.
    EXPECT_EQ(LangRandom::startupSeed(1489480128), 821084);  // reversed, first six characters
    EXPECT_EQ(LangRandom::startupSeed(120), 21);               // "021"
    EXPECT_EQ(LangRandom::startupSeed(5), 5);
    LangRandom a, b;
    a.seedAtStartup(1489480128);
    b.randomseed(821084);
    // seedAtStartup throws away three draws after seeding, so b must do the same to stay in step.
    b.random();
    b.random();
    b.random();
    EXPECT_EQ(a.random(), b.random());
}
