/*
 * Drives a ui::CusScrollView with simulated touches and a stepped clock and checks where its
 * content ends up. A touch on the view's sensor drags the content, and the lift decides from the
 * gesture's length and timing whether a glide follows, which then moves on frame by frame and
 * slows down. Drags, glides and setViewPosition are held within the content, while
 * scrollToPosition may go past its edges. The fixture's listener records the position at every
 * call, so tests that look at a single stretch of movement clear that record just before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "client/ui/module/cusScrollView.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {
// A screen-sized own scroll view over content of the given size, no paddings.
struct CusFixture {
    TestEngine t;
    std::shared_ptr<ui::CusScrollView> sv;
    int calls = 0;
    std::vector<std::pair<int64_t, double>> xs;  // (time, x) at every listener call

    // The view always gets the screen's size, whatever the options say, and is centred on it. The
    // default content is as high as the view and 1898 wide, so it moves only sideways, from 0 to
    // 750 - 1898 = -1148.
    explicit CusFixture(double contentW = 1898, double contentH = 1334, ui::CusScrollViewOptions o = {}) {
        o.width = 750;
        o.height = 1334;
        sv = ui::newCusScrollView(o);
        sv->x = 375;
        sv->y = 667;
        sv->_listener = [this] {
            ++calls;
            xs.emplace_back(t.now(), x());
        };
        auto content = engine::newRect(nullptr, 0, 0, contentW, contentH);
        // Anchored at its top left corner, the content starts exactly at the view's origin;
        // centred, half of it would lie outside the scroll range.
        content->anchorX = content->anchorY = 0;
        sv->insert(content);
    }
    // The offset of the content: 0 at the start, negative once scrolled right or down.
    double x() const { return sv->getContentPosition().x; }
    double y() const { return sv->getContentPosition().y; }
    void clear() {
        calls = 0;
        xs.clear();
    }
};
}  // namespace

// A wanted position, the one it is held to, and whether the content's position changed at all. A
// request held back to where the content already stands counts as not moved.
struct BoundsCase {
    const char* name;
    double contentW, contentH;
    bool hLocked, vLocked;
    double wantX, wantY;
    double expectX, expectY;
    bool moved;
};
class CusScrollBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(CusScrollBounds, PositionIsHeldWithinTheContent) {
    const auto& c = GetParam();
    CusFixture f(c.contentW, c.contentH);
    f.sv->horizontalScrollDisabled = c.hLocked;
    f.sv->verticalScrollDisabled = c.vLocked;
    EXPECT_EQ(f.sv->setViewPosition(c.wantX, c.wantY), c.moved);
    EXPECT_DOUBLE_EQ(f.x(), c.expectX);
    EXPECT_DOUBLE_EQ(f.y(), c.expectY);
    EXPECT_EQ(f.calls, 1);  // the listener runs whether or not anything moved
}

// The far end is the view's size less the content's: 750 - 1898 = -1148 across, 1334 - 2000 = -666
// down. Content smaller than the view has no range and stays at 0.
INSTANTIATE_TEST_SUITE_P(
    CusScrollView, CusScrollBounds,
    ::testing::Values(BoundsCase{"far_end", 1898, 1334, false, false, -2000, 0, -1148, 0, true},
                      BoundsCase{"past_start", 1898, 1334, false, false, 100, 0, 0, 0, false},
                      BoundsCase{"inside", 1898, 1334, false, false, -500, 0, -500, 0, true},
                      BoundsCase{"exact_end", 1898, 1334, false, false, -1148, 0, -1148, 0, true},
                      BoundsCase{"smaller_content", 500, 500, false, false, -100, -100, 0, 0, false},
                      BoundsCase{"tall", 750, 2000, false, false, 0, -1000, 0, -666, true},
                      BoundsCase{"horizontal_locked", 1898, 1334, true, false, -500, 0, 0, 0, false},
                      BoundsCase{"vertical_locked", 750, 2000, false, true, 0, -500, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The finger's path is longer than the content's: 600 points left give -600, 1000 more are held at
// -1148, and 1800 back are held at 0. The moves beyond the screen still arrive because the sensor
// has the focus until the lift.
TEST(CusScrollView, DragFollowsTheFingerAndHoldsAtBothEndsWithoutBounce) {
    CusFixture f;
    f.t.down(700, 600);
    f.t.advance(200);
    f.t.move(100, 600);
    EXPECT_EQ(f.x(), -600);
    f.t.advance(200);
    f.t.move(-900, 600);
    EXPECT_EQ(f.x(), -1148);
    f.t.advance(200);
    f.t.move(900, 600);
    EXPECT_EQ(f.x(), 0);
    EXPECT_EQ(f.y(), 0);
    EXPECT_EQ(f.calls, 3);  // every drag move
    EXPECT_EQ(f.t.stage().focus(), f.sv->_sensor.get());
    // A rest of 200 ms before the lift, so that the long drag does not turn into a glide.
    f.t.advance(200);
    f.t.up(900, 600);
    EXPECT_EQ(f.t.stage().focus(), nullptr);
    EXPECT_FALSE(f.sv->isGliding());
}

struct CusDragLockCase {
    const char* name;
    bool hLocked, vLocked;
    double expectX, expectY;
};
class CusScrollDragLock : public ::testing::TestWithParam<CusDragLockCase> {};

// Four moves of -50 and -75 points add up to -200 and -300, well inside the 2000 by 2000 content,
// so a 0 can only come from a lock. The locks come in through the options here, not through the
// fields.
TEST_P(CusScrollDragLock, ALockedDirectionNeverFollowsTheFinger) {
    const auto& c = GetParam();
    ui::CusScrollViewOptions o;
    o.horizontalScrollDisabled = c.hLocked;
    o.verticalScrollDisabled = c.vLocked;
    CusFixture f(2000, 2000, o);
    f.t.down(600, 900);
    for (int i = 1; i <= 4; ++i) {
        f.t.advance(100);
        f.t.move(600 - 50 * i, 900 - 75 * i);
    }
    f.t.advance(100);  // rested: no glide
    f.t.up(400, 600);
    f.t.advance(1000);
    EXPECT_EQ(f.x(), c.expectX);
    EXPECT_EQ(f.y(), c.expectY);
}

INSTANTIATE_TEST_SUITE_P(CusScrollView, CusScrollDragLock,
                         ::testing::Values(CusDragLockCase{"both_ways", false, false, -200, -300},
                                           CusDragLockCase{"horizontal_only", false, true, -200, 0},
                                           CusDragLockCase{"vertical_only", true, false, 0, -300},
                                           CusDragLockCase{"fixed", true, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CusScrollView, ContentSmallerThanTheViewDoesNotScroll) {
    CusFixture f(600, 1000);
    f.t.drag(400, 600, 100, 200, 3, 100);
    f.t.advance(1000);
    EXPECT_EQ(f.x(), 0);
    EXPECT_EQ(f.y(), 0);
}

// One flick of dx points, lifted lastMoveAge ms after its only move.
struct FlickCase {
    const char* name;
    int64_t lastMoveAge;  // ms between the last move and the lift
    double dx;
    bool glides;
};
class CusScrollFlick : public ::testing::TestWithParam<FlickCase> {};

TEST_P(CusScrollFlick, GlidesOnlyAfterAQuickLongEnoughFlick) {
    const auto& c = GetParam();
    CusFixture f(5000, 1334);
    // The range is 0 to -4250, so from the middle a glide has room both ways and no edge can end
    // it early.
    f.sv->setViewPosition(-2000, 0);
    f.t.down(400, 600);
    f.t.advance(10);
    f.t.move(400 + c.dx, 600);
    f.t.advance(c.lastMoveAge);
    f.t.up(400 + c.dx, 600);
    EXPECT_EQ(f.sv->isGliding(), c.glides);
    const double lifted = f.x();
    f.t.advance(100);
    EXPECT_EQ(f.x() != lifted, c.glides);
}

// Both limits from each side: the last move must be less than 50 ms old at the lift, and the
// finger must have gone more than 10 points, in either direction.
INSTANTIATE_TEST_SUITE_P(CusScrollView, CusScrollFlick,
                         ::testing::Values(FlickCase{"quick", 0, -300, true},
                                           FlickCase{"last_move_49ms_ago", 49, -300, true},
                                           FlickCase{"last_move_50ms_ago", 50, -300, false},
                                           FlickCase{"ten_points", 0, -10, false},
                                           FlickCase{"eleven_points", 0, -11, true},
                                           FlickCase{"eleven_points_right", 0, 11, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The speed is the whole gesture's distance over its time in frames: -300 / 9 = -33.3 points a
// frame, kept at 0.972 of itself after each step. From -800 it takes about 148 steps and ends near
// -1973, far from the edge at -4250, so the decay alone stops it.
TEST(CusScrollView, GlideStartsAtTheGestureSpeedAndDecaysEachFrame) {
    CusFixture f(5000, 1334);
    f.sv->setViewPosition(-500, 0);
    f.t.down(700, 600);
    f.t.advance(140);
    f.t.move(400, 600);
    f.t.advance(10);
    f.t.up(400, 600);  // 300 points in 150 ms: 9 frames
    ASSERT_TRUE(f.sv->isGliding());
    // Drops the drag's own listener call, leaving only the glide's frames in xs.
    f.clear();
    f.t.advance(5000);
    EXPECT_FALSE(f.sv->isGliding());

    std::vector<double> expect;
    double x = -800, v = -300.0 / 9;
    // The speed is tested before the step, so a frame at 0.5 or less no longer moves the content.
    while (std::fabs(v) > 0.5) {
        x += v;
        v *= 0.972;
        expect.push_back(x);
    }
    expect.push_back(x);  // the frame that finds it too slow: no movement, the glide ends
    ASSERT_EQ(f.xs.size(), expect.size());
    EXPECT_NEAR(f.xs.front().second, -800 - 33.3333333, 1e-6);
    for (size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(f.xs[i].second, expect[i], 1e-9) << "frame " << i;
    // One step per frame.
    for (size_t i = 1; i < f.xs.size(); ++i)
        EXPECT_NEAR(static_cast<double>(f.xs[i].first - f.xs[i - 1].first), engine::Loop::kFrameMs, 1);
}

// The drag leaves the content at -900, 248 points from the end. 300 points in 20 ms are about 250
// a frame, so the first frame already reaches the edge, and the glide ends there instead of
// running on against it.
TEST(CusScrollView, AGlideStopsAtTheEdge) {
    CusFixture f(1898, 1334);
    f.sv->setViewPosition(-600, 0);
    f.t.down(700, 600);
    f.t.advance(20);
    f.t.move(400, 600);
    f.t.up(400, 600);
    ASSERT_TRUE(f.sv->isGliding());
    f.t.advance(100);
    EXPECT_EQ(f.x(), -1148);
    EXPECT_FALSE(f.sv->isGliding());
}

// The lift judges the finger and not the content, so a glide starts although the lock kept the
// content at 0. Its first frame finds nothing to move, calls the listener once and ends.
TEST(CusScrollView, AVerticalFlickOnAVerticallyLockedViewStopsOnItsFirstFrame) {
    ui::CusScrollViewOptions o;
    o.verticalScrollDisabled = true;
    CusFixture f(750, 3000, o);
    f.t.down(375, 900);
    f.t.advance(10);
    f.t.move(375, 500);
    EXPECT_EQ(f.y(), 0);
    f.t.up(375, 500);
    ASSERT_TRUE(f.sv->isGliding());
    f.clear();
    f.t.advance(17);
    EXPECT_FALSE(f.sv->isGliding());
    EXPECT_EQ(f.calls, 1);
    EXPECT_EQ(f.y(), 0);
}

// The time of the last move outlives its touch. The second touch is lifted 20 + 10 = 30 ms after
// that move, under the 50 ms limit, and 50 points from where it began, so it glides without a move
// of its own.
TEST(CusScrollView, ATouchWithoutMovesIsJudgedByTheLastMoveOfAnEarlierOne) {
    CusFixture f(5000, 1334);
    f.sv->setViewPosition(-2000, 0);
    f.t.down(400, 600);
    f.t.advance(10);
    f.t.move(395, 600);
    f.t.up(395, 600);  // 5 points: no glide
    ASSERT_FALSE(f.sv->isGliding());
    f.t.advance(20);
    f.t.down(400, 600);  // a second touch, 30 ms after the first one's last move
    f.t.advance(10);
    f.t.up(350, 600);
    EXPECT_TRUE(f.sv->isGliding());
}

TEST(CusScrollView, TakeFocusContinuesTheTouchAsADragFromWhereItIs) {
    CusFixture f(5000, 1334);
    f.sv->setViewPosition(-500, 0);
    // A pressable item that hands the touch over after 5 points, as a button does.
    auto item = engine::newRect(nullptr, 900, 600, 200, 200);
    // With the content at -500 the item's centre, 900, lies at x 400 on the screen, just where the
    // touch goes down.
    f.sv->insert(item);
    std::vector<std::string> itemLog;
    item->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent& e) {
        itemLog.push_back(engine::phaseName(e.phase));
        // The item holds the focus until it gives the touch away; after takeFocus the sensor has
        // it, and the item sees neither the later move nor the lift.
        if (e.phase == engine::Phase::Began) f.t.stage().setFocus(item.get(), e.id);
        if (e.phase == engine::Phase::Moved && std::fabs(e.x - e.xStart) > 5) f.sv->takeFocus(e);
        return true;
    }));
    f.t.down(400, 600);
    f.t.advance(10);
    f.t.move(404, 600);
    f.t.advance(10);
    // 4 points were too few, 10 are enough. The drag counts from the finger's place at the
    // hand-over, 390, so the move to 300 shifts the content by 90 and not by 100.
    f.t.move(390, 600);  // handed over: no jump
    EXPECT_EQ(f.x(), -500);
    EXPECT_EQ(f.t.stage().focus(), f.sv->_sensor.get());
    f.t.advance(20);
    f.t.move(300, 600);
    EXPECT_EQ(f.x(), -590);
    f.t.advance(20);
    f.clear();
    f.t.up(300, 600);
    // The glide measures the whole gesture: 100 points from the first touch, over the
    // 40 ms since the hand-over.
    ASSERT_TRUE(f.sv->isGliding());
    f.t.advance(17);
    ASSERT_FALSE(f.xs.empty());
    // 40 ms are 2.4 frames, so the first step is 100 / 2.4, about 41.7 points.
    EXPECT_NEAR(f.xs.front().second, -590 - 100 / (40 / engine::Loop::kFrameMs), 1e-9);
    EXPECT_EQ(itemLog, (std::vector<std::string>{"began", "moved", "moved"}));
}

// At about 250 points a frame the glide is still more than 1000 points from the edge after 50 ms,
// so it is the call that ends it.
TEST(CusScrollView, StopAtCurrentPositionHaltsAGlideWhereItIs) {
    CusFixture f(5000, 1334);
    f.sv->setViewPosition(-2000, 0);
    f.t.down(700, 600);
    f.t.advance(20);
    f.t.move(400, 600);
    f.t.up(400, 600);
    f.t.advance(50);
    ASSERT_TRUE(f.sv->isGliding());
    const double held = f.x();
    f.sv->stopAtCurrentPosition();
    EXPECT_FALSE(f.sv->isGliding());
    f.t.advance(500);
    EXPECT_EQ(f.x(), held);
    EXPECT_FALSE(f.sv->isMoving());
}

// Unlike setViewPosition, this move is not held within the content: 100 lies past the start and is
// still reached. Only x is given, and y stays where it is.
TEST(CusScrollView, ScrollToPositionEasesToATargetBeyondTheEdges) {
    CusFixture f(1898, 1334);
    int done = 0;
    ui::CusScrollToOptions o;
    o.x = -600;
    o.onComplete = [&] { ++done; };
    const int64_t start = f.t.now();
    f.sv->scrollToPosition(o);  // default 400 ms, linear
    f.t.advance(600);
    ASSERT_GE(f.xs.size(), 20u);  // the listener runs on every frame of the move
    for (auto [t, x] : f.xs) {
        // On the straight line the place depends on the time gone by and not on the frame count:
        // halfway, at 200 ms, x is -300. Frames at or after 400 ms are left to the checks below.
        const double el = static_cast<double>(t - start);
        if (el < 400) {
            EXPECT_NEAR(x, -600 * el / 400, 1e-9);
        }
    }
    EXPECT_EQ(f.xs.back().second, -600);
    EXPECT_GE(f.xs.back().first - start, 400);
    EXPECT_EQ(done, 1);

    // The options are used again with their onComplete, which is why the count goes on to 2.
    o.x = 100;
    o.time = 0;
    f.sv->scrollToPosition(o);
    EXPECT_EQ(f.x(), -600);  // time 0: on the next frame
    f.t.advance(17);
    EXPECT_EQ(f.x(), 100);
    EXPECT_EQ(f.y(), 0);
    EXPECT_EQ(done, 2);
}

TEST(CusScrollView, ScrollToPositionUsesTheGivenEasing) {
    CusFixture f(1898, 1334);
    ui::CusScrollToOptions o;
    o.x = -400;
    o.time = 100;
    o.transition = engine::easingByName("outQuad");
    const int64_t start = f.t.now();
    f.sv->scrollToPosition(o);
    f.t.advance(200);
    for (auto [t, x] : f.xs) {
        const double el = static_cast<double>(t - start);
        if (el < 100) {
            // The easing takes time, duration, start and change, so the last argument is the
            // distance from 0 and not the target as such.
            EXPECT_NEAR(x, engine::easingByName("outQuad")(el, 100, 0, -400), 1e-9);
        }
    }
    EXPECT_EQ(f.x(), -400);
}

// The paddings count as part of the scrolled width: 20 + 1000 + 30 = 1050, which puts the far end
// at 750 - 1050 = -300.
TEST(CusScrollView, PaddingsAndBackground) {
    ui::CusScrollViewOptions o;
    o.leftPadding = 20;
    o.rightPadding = 30;
    o.hideBackground = false;
    CusFixture f(1000, 1334, o);
    // Children are counted from 1, and the background is the first one in the view.
    auto* bg = f.sv->getView()->child(1);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->width(), 1050);
    EXPECT_EQ(bg->alpha, 1);
    EXPECT_EQ(f.sv->content().x, 20);
    f.sv->setViewPosition(-1000, 0);
    EXPECT_EQ(f.x(), -300);

    CusFixture hidden;
    EXPECT_DOUBLE_EQ(hidden.sv->getView()->child(1)->alpha, 0.01);
    EXPECT_EQ(hidden.sv->className, "CusScrollView");
}

// The flag and direction passed to setIsLocked, then the two locks expected afterwards.
struct CusLockCase {
    const char* name;
    bool flag;
    const char* direction;
    bool h, v;
};
class CusScrollLock : public ::testing::TestWithParam<CusLockCase> {};

TEST_P(CusScrollLock, SetIsLockedSetsTheNamedDirection) {
    CusFixture f;
    // Both locks start opposite to the flag, so a direction the call leaves alone shows up. For
    // lock_horizontal both start false, and only the horizontal one may turn true.
    f.sv->horizontalScrollDisabled = !GetParam().flag;
    f.sv->verticalScrollDisabled = !GetParam().flag;
    f.sv->setIsLocked(GetParam().flag, GetParam().direction);
    EXPECT_EQ(f.sv->horizontalScrollDisabled, GetParam().h);
    EXPECT_EQ(f.sv->verticalScrollDisabled, GetParam().v);
}

INSTANTIATE_TEST_SUITE_P(CusScrollView, CusScrollLock,
                         ::testing::Values(CusLockCase{"lock_horizontal", true, "horizontal", true, false},
                                           CusLockCase{"lock_vertical", true, "vertical", false, true},
                                           CusLockCase{"lock_both", true, "", true, true},
                                           CusLockCase{"unlock_horizontal", false, "horizontal", false, true},
                                           CusLockCase{"unlock_both", false, "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The range comes from the inserted content alone. Had the width of 100 counted, the content would
// be smaller than the view and held at 0, but the far end is still -1148.
TEST(CusScrollView, ScrollToOnlyPrintsAndSizesFollowInsert) {
    CusFixture f;
    f.sv->setViewPosition(-300, 0);
    f.sv->scrollTo();
    f.sv->setScrollWidth(100);
    f.sv->setScrollHeight(100);
    f.t.advance(100);
    EXPECT_EQ(f.x(), -300);
    EXPECT_NE(std::find(f.t.logLines.begin(), f.t.logLines.end(), "--TODO: scrollTo"), f.t.logLines.end());
    f.sv->setViewPosition(-5000, 0);
    EXPECT_EQ(f.x(), -1148);
}

TEST(CusScrollView, TapsAndTouchesOnTheSensorAreHandled) {
    CusFixture f;
    int below = 0;
    auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
    // Made after the view, this rectangle would lie over it and take the touches itself; at the
    // back it gets only what the view lets through.
    under->toBack();
    under->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent&) { return ++below, true; }));
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) { return ++below, true; }));
    f.t.tapAt(300, 300);
    EXPECT_EQ(below, 0);
}

// The fixture's pointer keeps the removed view alive, so it can still be asked whether it glides.
// The record is cleared after the removal, so any call counted comes from a frame that ran later.
TEST(CusScrollView, RemovedViewEndsItsGlide) {
    CusFixture f(5000, 1334);
    f.sv->setViewPosition(-2000, 0);
    f.t.down(700, 600);
    f.t.advance(20);
    f.t.move(400, 600);
    f.t.up(400, 600);
    ASSERT_TRUE(f.sv->isGliding());
    f.sv->removeSelf();
    f.clear();
    f.t.advance(200);
    EXPECT_EQ(f.calls, 0);
    EXPECT_FALSE(f.sv->isGliding());
}

// Naming the view as the parent puts an object into its scrolled content, not beside it. Later
// ones go on top, so the i-th of ours is child i + 2: counting starts at 1 and the fixture's
// rectangle comes first.
TEST(CusScrollViewInsert, APlainInsertGoesOnTopOfTheContent) {
    CusFixture f;
    std::vector<engine::DisplayObject*> added;
    for (int i = 0; i < 6; ++i) {
        auto r = engine::newRect(f.sv.get(), 0, 0, 10, 10);
        added.push_back(r.get());
    }
    const engine::Group& c = f.sv->content();
    ASSERT_EQ(c.numChildren(), 7);  // the fixture's content, then ours in order
    for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(c.child(static_cast<int>(i) + 2), added[i]) << i;
}
