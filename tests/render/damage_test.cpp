// What a retained frame redraws: rectangles that cover every changed box and merge into a
// few; what is left of a box with another taken out; the pixels of a triangle inside a box;
// two frames' shapes paired in order, so that only what went, came or changed counts as
// changed; and the move by whole pixels that most of them made together.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/damage.hpp"
#include "harness/caseName.hpp"

using engine::damage::Box;
using engine::damage::Matcher;
using engine::damage::Move;
using engine::damage::MoveFinder;
using engine::damage::Placed;
using engine::damage::Region;

namespace {

// Checks the geometry and the pairing used to limit a redraw to what changed. Region keeps a
// bounded set of rectangles, trading some extra area for fewer of them, while subtract and
// triangleArea give exact remainders. Matcher and MoveFinder compare two frames' shapes in two
// steps: equal hashes or keys propose a pair, and a callback on the indices confirms it. Pairs
// keep the drawing order on both sides, so a shape that changed its place in the order counts as
// changed.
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
    // The new box overlaps both rectangles, and the result is the bounding box of all three,
    // including corners that nobody added.
    ASSERT_EQ(r.boxes().size(), 1u);
    EXPECT_EQ(r.boxes()[0], (Box{0, 0, 110, 110}));
}

TEST(DamageRegion, PastItsLimitMergesThePairThatGrowsLeast) {
    Region r(3);
    const std::vector<Box> added = {{0, 0, 10, 10}, {500, 500, 510, 510}, {20, 0, 30, 10}, {0, 700, 10, 710}};
    // Four separate boxes exceed the limit of three. Joining the two in the top row makes 30 x 10
    // = 300, only 100 more than they cover apart; joining the first with the one at y 700 would
    // make 10 x 710 = 7100.
    for (const Box& b : added) r.add(b);
    ASSERT_EQ(r.boxes().size(), 3u);
    for (const Box& b : added) {
        bool covered = false;
        // Each added box must lie whole inside a single rectangle: merging may cover too much but
        // must never lose a part.
        for (const Box& c : r.boxes()) covered = covered || c.contains(b);
        EXPECT_TRUE(covered) << b.x0 << "," << b.y0;
    }
    // The two close boxes went together.
    EXPECT_EQ(r.area(), 300 + 100 + 100);
}

TEST(DamageRegion, EmptyBoxesAddNothing) {
    Region r;
    r.add({5, 5, 5, 10});
    // Both sides of this box are negative, so their product is a positive 36. Emptiness has to be
    // judged by each side, not by the area.
    r.add({8, 8, 2, 2});
    EXPECT_TRUE(r.empty());
}

// One triangle, given by the x and y of its three corners, the box that clips it, and the area
// expected inside that box.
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

// HalfCut has a triangle of area 200 with legs of 20; the box cuts off the part beyond x = 10, a
// triangle with legs of 10 and area 50, leaving 150. CoversTheBox has no corner inside the box and
// still fills it. Reversed lists the corners the other way round, and the area must stay positive.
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
    // The callback receives positions in the two lists; the flags come back one for each entry of
    // a and of b.
    m.match(c.a, c.b, [&](size_t i, size_t j) { return c.a[i] == c.b[j]; }, ka, kb);
    EXPECT_EQ(flags(ka), c.keptA);
    EXPECT_EQ(flags(kb), c.keptB);
}

// In TwoSwapped the pairs for 2 and 3 would cross, so only 3 is kept and 2 counts as changed in
// both frames. In Repeated the equal entries pair from the front, and the third one, left without
// a partner, is the change.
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

// Equal hashes alone do not prove equal shapes. Without the confirmation, a collision would pass
// for an unchanged shape and its old pixels would stay on screen.
TEST(Matching, AHashThatIsNotConfirmedIsAChange) {
    Matcher m;
    std::vector<char> ka, kb;
    // Same hashes, different contents in the middle.
    m.match({1, 2, 3}, {1, 2, 3}, [](size_t i, size_t j) { return i == j && i != 1; }, ka, kb);
    EXPECT_EQ(flags(ka), "101");
    EXPECT_EQ(flags(kb), "101");
}

struct SubtractCase {
    std::string name;
    Box a, cut;
    int64_t left;  // the area left
};

class Subtracting : public ::testing::TestWithParam<SubtractCase> {};

TEST_P(Subtracting, LeavesWhatTheCutDoesNotCoverInBoxesApart) {
    const SubtractCase& c = GetParam();
    std::vector<Box> out;
    engine::damage::subtract(c.a, c.cut, out);
    int64_t area = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_TRUE(c.a.contains(out[i]));
        EXPECT_FALSE(out[i].intersects(c.cut));
        // Since the pieces lie inside the box, outside the cut and apart from each other, the sum
        // of their areas is exactly the uncovered area, with nothing counted twice.
        for (size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(out[i].intersects(out[j]));
        area += out[i].area();
    }
    EXPECT_EQ(area, c.left);
}

// In MovedDownAndLeft the cut covers x 0 to 97 and y 5 to 100 of the box. That leaves a strip of
// 100 x 5 at the top and one of 3 x 95 at the right, which is what a picture moved by (-3, 5)
// leaves to redraw.
INSTANTIATE_TEST_SUITE_P(
    Cases, Subtracting,
    ::testing::Values(SubtractCase{"Apart", {0, 0, 10, 10}, {20, 20, 30, 30}, 100},
                      SubtractCase{"CoveredWhole", {0, 0, 10, 10}, {-5, -5, 15, 15}, 0},
                      SubtractCase{"AStripLeft", {0, 0, 750, 1334}, {-8, 0, 742, 1334}, 8 * 1334},
                      SubtractCase{"MovedDownAndLeft", {0, 0, 100, 100}, {-3, 5, 97, 105}, 100 * 5 + 95 * 3},
                      SubtractCase{"AHoleInTheMiddle", {0, 0, 10, 10}, {4, 4, 6, 6}, 96},
                      SubtractCase{"EmptyBox", {5, 5, 5, 9}, {0, 0, 1, 1}, 0}),
    [](const ::testing::TestParamInfo<SubtractCase>& i) { return i.param.name; });

// Shapes as keys at pixels, each of area 100 unless given.
std::vector<Placed> shapes(std::initializer_list<std::array<int, 3>> keyXY, int64_t area = 100) {
    std::vector<Placed> out;
    uint32_t i = 0;
    // The index is the position in the list, so the expected pairs can be read as positions unless
    // a test overwrites it.
    for (const auto& k : keyXY) out.push_back({static_cast<uint64_t>(k[0]), k[1], k[2], area, i++});
    return out;
}

Move findMove(const std::vector<Placed>& a, const std::vector<Placed>& b,
              const std::function<bool(uint32_t, uint32_t, int, int)>& same = {}) {
    MoveFinder f;
    Move m;
    // Without a callback each proposed pair is confirmed, so the keys and positions alone decide.
    f.find(a, b, same ? same : [](uint32_t, uint32_t, int, int) { return true; }, m);
    return m;
}

TEST(MoveFinding, FindsTheMoveMostShapesMadeAndPairsThemInOrder) {
    // A list of three rows moved up by 8 and a badge that moved elsewhere on its own.
    const auto a = shapes({{1, 0, 100}, {2, 0, 150}, {3, 0, 200}, {9, 500, 500}});
    const auto b = shapes({{1, 0, 92}, {2, 0, 142}, {3, 0, 192}, {9, 510, 500}});
    // Three rows support (0, -8) with an area of 300, the badge supports (10, 0) with 100. The
    // badge is left out of the pairs and so still counts as changed.
    const Move m = findMove(a, b);
    EXPECT_EQ(m.dx, 0);
    EXPECT_EQ(m.dy, -8);
    EXPECT_EQ(m.pairs, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(m.area, 300);
}

TEST(MoveFinding, TheLargerAreaWinsOverMoreShapes) {
    // Two small shapes moved by 3, one large one by -5.
    std::vector<Placed> a = shapes({{1, 0, 0}, {2, 50, 0}, {3, 100, 0}});
    std::vector<Placed> b = shapes({{1, 3, 0}, {2, 53, 0}, {3, 95, 0}});
    // The area is raised in both frames: 10000 for the move by -5 against 200 for the two shapes
    // that moved by 3.
    a[2].area = b[2].area = 10000;
    const Move m = findMove(a, b);
    EXPECT_EQ(m.dx, -5);
    ASSERT_EQ(m.pairs.size(), 1u);
    EXPECT_EQ(m.pairs[0], (std::pair<uint32_t, uint32_t>{2, 2}));
}

TEST(MoveFinding, NothingMovedIsNoMove) {
    const auto a = shapes({{1, 10, 10}, {2, 20, 20}});
    // All shapes match at offset zero, yet no pairs are returned: standing still is not reported
    // as a move.
    const Move still = findMove(a, a);
    EXPECT_EQ(still.dx, 0);
    EXPECT_EQ(still.dy, 0);
    EXPECT_TRUE(still.pairs.empty());
    EXPECT_TRUE(findMove({}, a).pairs.empty());
    EXPECT_TRUE(findMove(a, {}).pairs.empty());
    // Keys that differ: changed, not moved.
    EXPECT_TRUE(findMove(a, shapes({{3, 18, 10}, {4, 28, 20}})).pairs.empty());
}

TEST(MoveFinding, PairsNeverCrossAndRepeatedShapesPairInOrder) {
    // Tiles of one key moved right by 10; the last two swapped their order in the frame.
    const auto a = shapes({{7, 0, 0}, {7, 20, 0}, {7, 40, 0}, {5, 60, 0}, {6, 80, 0}});
    const auto b = shapes({{7, 10, 0}, {7, 30, 0}, {7, 50, 0}, {6, 90, 0}, {5, 70, 0}});
    const Move m = findMove(a, b);
    EXPECT_EQ(m.dx, 10);
    // All five shapes moved by 10, but the pairs for keys 5 and 6 would cross, so only one of them
    // can join the three tiles. Which one is left open.
    ASSERT_GE(m.pairs.size(), 4u);
    for (size_t k = 1; k < m.pairs.size(); ++k) {
        EXPECT_LT(m.pairs[k - 1].first, m.pairs[k].first);
        EXPECT_LT(m.pairs[k - 1].second, m.pairs[k].second);
    }
    EXPECT_EQ(m.pairs[0], (std::pair<uint32_t, uint32_t>{0, 0}));
    // Tiles with the same key could pair at other offsets too, such as the first with the one at
    // 30. At an offset of 10 each has just one partner, its own successor.
    EXPECT_EQ(m.pairs[2], (std::pair<uint32_t, uint32_t>{2, 2}));
}

TEST(MoveFinding, APairThatIsNotConfirmedIsLeftOut) {
    const auto a = shapes({{1, 0, 0}, {2, 0, 50}, {3, 0, 90}});
    const auto b = shapes({{1, 0, 4}, {2, 0, 54}, {3, 0, 94}});
    // The callback is told the offset under test, so it can compare the shapes as moved. Refusing
    // the middle pair drops only that pair; the move stands on the other two.
    const Move m = findMove(a, b, [](uint32_t i, uint32_t, int dx, int dy) {
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 4);
        return i != 1;
    });
    EXPECT_EQ(m.pairs, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {2, 2}}));
    EXPECT_EQ(m.dy, 4);
    // None confirmed: no move.
    const Move none = findMove(a, b, [](uint32_t, uint32_t, int, int) { return false; });
    EXPECT_TRUE(none.pairs.empty());
    // With no pair left the offset must be zero as well, so a caller never sees a move that
    // nothing supports.
    EXPECT_EQ(none.dy, 0);
}

TEST(MoveFinding, PairsCarryTheShapesOwnIndices) {
    // The caller passes only the shapes that changed, with their places in the frame.
    auto a = shapes({{1, 0, 0}, {2, 0, 30}});
    auto b = shapes({{1, 0, 8}, {2, 0, 38}});
    // These values differ from the list positions 0 and 1, so pairs built from positions would
    // fail the check.
    a[0].index = 4, a[1].index = 9, b[0].index = 3, b[1].index = 11;
    const Move m = findMove(a, b);
    EXPECT_EQ(m.pairs, (std::vector<std::pair<uint32_t, uint32_t>>{{4, 3}, {9, 11}}));
}

}  // namespace
