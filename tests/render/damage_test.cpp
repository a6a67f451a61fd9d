// What a retained frame redraws: rectangles that cover every changed box and merge into a
// few; the pixels of a triangle inside a box; two frames' shapes paired in order, so that
// only what went, came or changed counts as changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/damage.hpp"
#include "harness/caseName.hpp"

using engine::damage::Box;
using engine::damage::Matcher;
using engine::damage::Region;

namespace {

TEST(DamageRegion, CoversEveryBoxAddedAndMergesThoseThatTouch) {
    Region r(4);
    r.add({0, 0, 10, 10});
    r.add({10, 0, 20, 10});  // touching: one rectangle
    r.add({100, 100, 110, 110});
    r.add({5, 5, 6, 6});  // inside one already there
    ASSERT_EQ(r.boxes().size(), 2u);
    EXPECT_EQ(r.boxes()[0], (Box{0, 0, 20, 10}));
    EXPECT_EQ(r.area(), 200 + 100);
    // A box joining two merges all three.
    r.add({15, 5, 105, 105});
    ASSERT_EQ(r.boxes().size(), 1u);
    EXPECT_EQ(r.boxes()[0], (Box{0, 0, 110, 110}));
}

TEST(DamageRegion, PastItsLimitMergesThePairThatGrowsLeast) {
    Region r(3);
    const std::vector<Box> added = {{0, 0, 10, 10}, {500, 500, 510, 510}, {20, 0, 30, 10}, {0, 700, 10, 710}};
    for (const Box& b : added) r.add(b);
    ASSERT_EQ(r.boxes().size(), 3u);
    for (const Box& b : added) {
        bool covered = false;
        for (const Box& c : r.boxes()) covered = covered || c.contains(b);
        EXPECT_TRUE(covered) << b.x0 << "," << b.y0;
    }
    // The two close boxes went together.
    EXPECT_EQ(r.area(), 300 + 100 + 100);
}

TEST(DamageRegion, EmptyBoxesAddNothing) {
    Region r;
    r.add({5, 5, 5, 10});
    r.add({8, 8, 2, 2});
    EXPECT_TRUE(r.empty());
}

struct AreaCase {
    std::string name;
    float x[3], y[3];
    Box box;
    double area;
};

class TriangleArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TriangleArea, IsThePartInsideTheBox) {
    const AreaCase& c = GetParam();
    EXPECT_NEAR(engine::damage::triangleArea(c.x, c.y, c.box), c.area, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleArea,
    ::testing::Values(AreaCase{"Inside", {10, 20, 10}, {10, 10, 20}, {0, 0, 100, 100}, 50},
                      AreaCase{"Outside", {10, 20, 10}, {10, 10, 20}, {50, 50, 100, 100}, 0},
                      AreaCase{"HalfCut", {0, 20, 0}, {0, 0, 20}, {0, 0, 10, 100}, 150},
                      AreaCase{"CoversTheBox", {-1000, 3000, -1000}, {-1000, -1000, 3000}, {0, 0, 10, 10}, 100},
                      AreaCase{"Reversed", {10, 10, 20}, {10, 20, 10}, {0, 0, 100, 100}, 50},
                      AreaCase{"EmptyBox", {10, 20, 10}, {10, 10, 20}, {5, 5, 5, 5}, 0}),
    [](const ::testing::TestParamInfo<AreaCase>& i) { return i.param.name; });

struct MatchCase {
    std::string name;
    std::vector<uint64_t> a, b;
    std::string keptA, keptB;  // '1' kept, '0' changed
};

class Matching : public ::testing::TestWithParam<MatchCase> {};

std::string flags(const std::vector<char>& v) {
    std::string s;
    for (char c : v) s += c ? '1' : '0';
    return s;
}

TEST_P(Matching, PairsWhatStayedInOrder) {
    const MatchCase& c = GetParam();
    Matcher m;
    std::vector<char> ka, kb;
    m.match(c.a, c.b, [&](size_t i, size_t j) { return c.a[i] == c.b[j]; }, ka, kb);
    EXPECT_EQ(flags(ka), c.keptA);
    EXPECT_EQ(flags(kb), c.keptB);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Matching,
    ::testing::Values(MatchCase{"Same", {1, 2, 3}, {1, 2, 3}, "111", "111"},
                      MatchCase{"OneChanged", {1, 2, 3}, {1, 9, 3}, "101", "101"},
                      MatchCase{"OneAdded", {1, 2, 3}, {1, 2, 7, 3}, "111", "1101"},
                      MatchCase{"OneRemoved", {1, 2, 7, 3}, {1, 2, 3}, "1101", "111"},
                      MatchCase{"TwoSwapped", {1, 2, 3, 4}, {1, 3, 2, 4}, "1011", "1101"},
                      MatchCase{"AllNew", {1, 2}, {5, 6, 7}, "00", "000"},
                      MatchCase{"Emptied", {1, 2}, {}, "00", ""},
                      MatchCase{"Repeated", {4, 4, 4}, {4, 4}, "110", "11"}),
    [](const ::testing::TestParamInfo<MatchCase>& i) { return i.param.name; });

TEST(Matching, AHashThatIsNotConfirmedIsAChange) {
    Matcher m;
    std::vector<char> ka, kb;
    // Same hashes, different contents in the middle.
    m.match({1, 2, 3}, {1, 2, 3}, [](size_t i, size_t j) { return i == j && i != 1; }, ka, kb);
    EXPECT_EQ(flags(ka), "101");
    EXPECT_EQ(flags(kb), "101");
}

}  // namespace
