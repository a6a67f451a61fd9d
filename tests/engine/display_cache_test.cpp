// Cached bounds and transforms: every change below a group reaches its bounds and the
// transforms that depend on them, however deep, and a cached answer equals a fresh one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/sprite.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {

// Three anchored groups, one inside the other, around two boxes.
struct Nest {
    engine::GroupPtr outer, middle, inner;
    std::shared_ptr<engine::Rect> a, b;
    Nest() {
        outer = engine::newGroup();
        middle = engine::newGroup(outer.get());
        inner = engine::newGroup(middle.get());
        // Each group centres its children on its own x and y, so moving one box shifts the other
        // box too, and a change in bounds is also a change in transforms.
        for (auto* g : {outer.get(), middle.get(), inner.get()}) g->anchorChildren = true;
        outer->x = 300;
        outer->y = 400;
        // Boxes are placed by their centres: together these two span x -20..110 and y -10..70, so
        // the outer group starts out covering x 235..365 and y 360..440.
        a = engine::newRect(inner.get(), 0, 0, 40, 20);
        b = engine::newRect(inner.get(), 100, 60, 20, 20);
        // Ask once, so that everything is cached.
        (void)a->contentBounds();
        (void)outer->width();
    }
};

// The bounds of the whole nest, worked out from scratch: the boxes' corners.
engine::Bounds freshBounds(const Nest& n) {
    // Carries the corners up through localToContent, so the result depends on the transforms of
    // all three groups. All four corners are needed, since a turned box may have its extremes at
    // any of them. Hidden boxes are skipped because a group's bounds leave them out.
    engine::Bounds out;
    for (const auto& c : n.inner->children()) {
        const engine::DisplayObject* r = c.get();
        if (!r->isVisible) continue;
        for (auto [lx, ly] : {std::pair{0.0, 0.0}, {r->width(), 0.0}, {0.0, r->height()}, {r->width(), r->height()}}) {
            auto p = r->localToContent(lx, ly);
            out.add(p.x, p.y);
        }
    }
    return out;
}

struct Change {
    // Ends up in the test's name, so it must be unique in the suite and hold only letters, digits
    // and underscores.
    const char* name;
    std::function<void(Nest&)> apply;
};

class DisplayCache : public ::testing::TestWithParam<Change> {};

// Takes the outer bounds before and after one change and holds the second against the corners.
// With "x", b ends at 190, the children span 210, and the outer group must cover x 195..405.
TEST_P(DisplayCache, AChangeDeepDownReachesTheOuterBoundsAndTransforms) {
    TestEngine t;
    Nest n;
    const engine::Bounds before = n.outer->contentBounds();
    GetParam().apply(n);
    const engine::Bounds after = n.outer->contentBounds();
    const engine::Bounds fresh = freshBounds(n);
    // Stale bounds and stale transforms could still agree with each other, so the bounds must also
    // have moved. A new Change therefore has to shift at least one outer edge.
    EXPECT_FALSE(before.xMin == after.xMin && before.xMax == after.xMax && before.yMin == after.yMin &&
                 before.yMax == after.yMax);
    EXPECT_NEAR(after.xMin, fresh.xMin, 1e-9);
    EXPECT_NEAR(after.xMax, fresh.xMax, 1e-9);
    EXPECT_NEAR(after.yMin, fresh.yMin, 1e-9);
    EXPECT_NEAR(after.yMax, fresh.yMax, 1e-9);
    // Anchored on the middle of its children, the outer group stays centred on (300, 400).
    EXPECT_NEAR((after.xMin + after.xMax) / 2, 300, 1e-9);
    EXPECT_NEAR((after.yMin + after.yMax) / 2, 400, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DisplayCache,
    ::testing::Values(Change{"x", [](Nest& n) { n.b->x = 180; }},
                      Change{"plusEquals", [](Nest& n) { n.b->y += 50; }},
                      Change{"xScale", [](Nest& n) { n.b->xScale = 3; }},
                      Change{"rotation", [](Nest& n) { n.b->rotation = 45; }},
                      Change{"anchor", [](Nest& n) { n.b->anchorX = 0; }},
                      Change{"width", [](Nest& n) { n.b->setWidth(90); }},
                      Change{"property", [](Nest& n) { n.b->setProperty("height", 70); }},
                      Change{"hidden", [](Nest& n) { n.b->isVisible = false; }},
                      Change{"removed", [](Nest& n) { n.b->removeSelf(); }},
                      Change{"inserted", [](Nest& n) { engine::newRect(n.inner.get(), -200, 0, 10, 10); }},
                      Change{"innerGroupScaled", [](Nest& n) { n.inner->xScale = 2; }},
                      Change{"middleGroupTurned", [](Nest& n) { n.middle->rotation = 90; }},
                      Change{"innerGroupUnanchoredAndScaled", [](Nest& n) {
                                 // Without anchoring, inner's y span of -10..70 becomes -30..210
                                 // and is no longer centred on its origin. The middle group still
                                 // recentres it, so the outer group covers y 280..520.
                                 n.inner->anchorChildren = false;
                                 n.inner->yScale = 3;
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayCacheText, ANewTextWidensItsGroup) {
    TestEngine t;
    auto g = engine::newGroup();
    g->anchorChildren = true;
    engine::TextOptions o;
    o.parent = g.get();
    o.text = "ab";
    auto text = engine::newText(o);
    // Asked before the text changes, so that setText has a cached group width to make invalid.
    const double w = g->width();
    text->setText("abcdefgh");
    EXPECT_GT(g->width(), w);
    EXPECT_DOUBLE_EQ(g->width(), text->width());
}

TEST(DisplayCacheSprite, AFrameOfAnotherSizeChangesItsGroup) {
    TestEngine t;
    std::vector<engine::SheetFrame> frames(2);
    frames[0].width = 10;
    frames[0].height = 10;
    frames[1].width = 30;
    frames[1].height = 10;
    auto sheet = engine::newImageSheet("art/none.png", engine::BaseDir::Resource, frames, 40, 10);
    auto g = engine::newGroup();
    auto s = engine::newSprite(g.get(), sheet, {});
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(g->width(), 10);
    // Frames count from 1: this shows frames[1], 30 wide, where the sprite began on frames[0], 10
    // wide.
    s->setFrame(2);
    EXPECT_DOUBLE_EQ(g->width(), 30);
}

TEST(DisplayCacheMove, AGroupMovedToAnotherParentCountsThereOnly) {
    TestEngine t;
    auto left = engine::newGroup();
    auto right = engine::newGroup();
    auto box = engine::newRect(left.get(), 0, 0, 50, 50);
    engine::newRect(right.get(), 0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(left->width(), 50);
    EXPECT_DOUBLE_EQ(right->width(), 10);
    // Inserting also takes the box out of its old parent, so both cached widths must change. The
    // right group gets 50 and not 60, because both boxes are centred on 0 and overlap.
    right->insert(box);
    EXPECT_DOUBLE_EQ(left->width(), 0);
    EXPECT_DOUBLE_EQ(right->width(), 50);
}

// Anchored groups nested deep: a box at the bottom is found where it is drawn, and its
// place follows a change made at the bottom.
TEST(DisplayCacheDepth, FourteenLevelsFollowAChangeAtTheBottom) {
    TestEngine t;
    engine::Group* parent = nullptr;
    std::vector<engine::GroupPtr> groups;
    for (int d = 0; d < 14; ++d) {
        auto g = engine::newGroup(parent);
        g->anchorChildren = true;
        g->x = 10;
        engine::newRect(g.get(), 0, 0, 20, 20);
        groups.push_back(g);
        parent = g.get();
    }
    // The deepest group now spans -10..210 with its middle at 100. Each level's anchoring cancels
    // the offset of 10 below it, so only the outermost 10 counts and this box starts at x 100.
    auto deepest = engine::newRect(parent, 200, 0, 20, 20);
    const auto before = deepest->contentBounds();
    // Moves the box by 200 in its group but by only 100 on the stage: the span becomes -10..410
    // and its middle goes from 100 to 200, so xMin goes from 100 to 200.
    deepest->x = 400;
    const auto after = deepest->contentBounds();
    EXPECT_NE(before.xMin, after.xMin);
    auto p = deepest->localToContent(0, 0);
    EXPECT_NEAR(p.x, after.xMin, 1e-9);
    // Hit testing must follow the new transforms too: the box's middle is now at (210, 0), and the
    // topmost object comes first in the list.
    EXPECT_EQ(t.e().input.hitList((after.xMin + after.xMax) / 2, (after.yMin + after.yMax) / 2).front(), deepest.get());
}

}  // namespace
