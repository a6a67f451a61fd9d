/*
 * Drives a scroll view with simulated touches and checks where its content ends up: drags, elastic
 * edges, glides after a flick, timed moves, locked directions and touches taken over from an item
 * inside. The content position is 0 at the top left and turns negative as the content moves up or
 * left. ViewFixture builds the view with one block of content and copies each event into a list,
 * while tests that need every step hook onContentMoved. Time passes only when a test advances it,
 * so the wait before a lift decides whether the view glides.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scrollview.hpp"
#include "harness/harness.hpp"

using engine::ScrollDirection;
using engine::ScrollPhase;
using testing_harness::TestEngine;

namespace {
// A 400 x 600 view at the top-left of the screen over content 400 x 2000 (or as given).
struct ViewFixture {
    TestEngine t;
    std::shared_ptr<engine::ScrollView> view;
    std::vector<engine::ScrollEvent> events;

    explicit ViewFixture(bool bounce = true, double contentW = 400, double contentH = 2000,
                         bool hideScrollBar = true) {
        engine::ScrollViewOptions o;
        o.left = 0;
        o.top = 0;
        o.width = 400;
        o.height = 600;
        o.isBounceEnabled = bounce;
        o.hideScrollBar = hideScrollBar;
        o.listener = [this](engine::ScrollEvent& e) { events.push_back(e); };
        view = engine::newScrollView(o);
        auto content = engine::newRect(nullptr, 0, 0, contentW, contentH);
        // With both anchors at 0 the content starts at the view's top-left corner, so its size
        // alone gives the scroll limits.
        content->anchorX = content->anchorY = 0;
        view->insert(content);
    }
    double y() const { return view->getContentPosition().y; }
    double x() const { return view->getContentPosition().x; }
    // Counts how often an edge was reported. The direction is that of the content: Down when it is
    // pulled past its top, Up when it runs to its end.
    int limits(ScrollDirection d) const {
        int n = 0;
        for (const auto& e : events) n += e.limitReached && e.direction == d;
        return n;
    }
};
}  // namespace

TEST(ScrollView, ContentInsertedSetsTheScrollLimits) {
    ViewFixture f;
    EXPECT_EQ(f.view->maxY(), 0);
    // View height less content height: 600 - 2000 = -1400.
    EXPECT_EQ(f.view->minY(), -1400);
    EXPECT_EQ(f.view->minX(), 0);  // as wide as the view: no sideways room
    EXPECT_EQ(f.y(), 0);
}

struct DragCase {
    const char* name;
    bool bounce;
    double dy;
    double expectY;
};
class ScrollViewDrag : public ::testing::TestWithParam<DragCase> {};

// Without bounce the content stops dead at an edge. With bounce, travel beyond an edge counts
// half: 100 past the top shows 50, and a drag of -1500, which is 100 past -1400, shows -1450. That
// longest drag takes the finger to y -1200, far outside the view, and the content still follows.
TEST_P(ScrollViewDrag, FollowsTheFingerWithinItsEdges) {
    const auto& c = GetParam();
    ViewFixture f(c.bounce);
    f.t.down(200, 300);
    f.t.advance(200);
    f.t.move(200, 300 + c.dy / 2);
    f.t.advance(200);
    f.t.move(200, 300 + c.dy);
    EXPECT_DOUBLE_EQ(f.y(), c.expectY);
    EXPECT_EQ(f.x(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ScrollView, ScrollViewDrag,
    ::testing::Values(DragCase{"inside", true, -200, -200}, DragCase{"past_top_clamped", false, 100, 0},
                      DragCase{"past_top_elastic", true, 100, 50}, DragCase{"past_end_clamped", false, -1500, -1400},
                      DragCase{"past_end_elastic", true, -1500, -1450}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollView, PulledPastTheTopSpringsBackAfterTheLift) {
    ViewFixture f(true);
    f.t.down(200, 300);
    f.t.advance(200);
    f.t.move(200, 400);
    ASSERT_DOUBLE_EQ(f.y(), 50);
    // The edge is reported once for the whole pull, not on each move beyond it.
    EXPECT_EQ(f.limits(ScrollDirection::Down), 1);
    f.t.advance(200);
    f.t.up(200, 400);
    EXPECT_TRUE(f.view->isMoving());
    f.t.advance(200);
    // Part of the way back the content must lie strictly between the edge and where it was let go,
    // which rules out a jump.
    EXPECT_GT(f.y(), 0);
    EXPECT_LT(f.y(), 50);
    // A full bounce time on top of the 200 ms already spent, so the spring must be over.
    f.t.advance(engine::ScrollView::kBounceMs);
    EXPECT_DOUBLE_EQ(f.y(), 0);
    EXPECT_FALSE(f.view->isMoving());
}

TEST(ScrollView, ListenerSeesTheTouchPhases) {
    ViewFixture f;
    f.t.drag(200, 500, 200, 400, 3, 200);  // slow: no glide
    std::vector<ScrollPhase> phases;
    for (const auto& e : f.events) phases.push_back(e.phase);
    // Each of the three drag steps gives one Moved, and nothing follows Ended because no glide
    // starts.
    EXPECT_EQ(phases, (std::vector<ScrollPhase>{ScrollPhase::Began, ScrollPhase::Moved, ScrollPhase::Moved,
                                                ScrollPhase::Moved, ScrollPhase::Ended}));
    EXPECT_EQ(f.events.front().target, f.view.get());
    EXPECT_FALSE(f.view->isMoving());
}

TEST(ScrollView, AFlickGlidesOnAndSlowsDownEveryFrame) {
    ViewFixture f;
    std::vector<std::pair<int64_t, double>> steps;  // (time, y)
    f.t.down(200, 500);
    for (int i = 1; i <= 5; ++i) {
        f.t.advance(10);
        f.t.move(200, 500 - 10 * i);  // 1 point per ms upwards
    }
    const int64_t lift = f.t.now();
    f.t.up(200, 450);
    ASSERT_TRUE(f.view->isMoving());
    // Hooked after the lift so that only glide steps are recorded, not the moves of the finger.
    f.view->onContentMoved = [&] { steps.emplace_back(f.t.now(), f.y()); };
    f.t.advance(5000);
    EXPECT_FALSE(f.view->isMoving());
    ASSERT_GT(steps.size(), 20u);
    // Each frame moves at the speed of the last one decayed by the friction per frame length.
    double prevT = static_cast<double>(lift), prevY = -50, v = -1.0;
    // The first frame still runs at the full lift speed of -1 point per ms; friction applies from
    // the second frame on. The decay is 0.972 to the power of dt over the frame length, so a frame
    // twice as long loses twice the friction and the path hardly depends on the frame rate.
    for (size_t i = 0; i < steps.size(); ++i) {
        const double dt = static_cast<double>(steps[i].first) - prevT;
        // A step of no length would also make the division below meaningless.
        ASSERT_GT(dt, 0);
        EXPECT_NEAR((steps[i].second - prevY) / dt, v, 1e-9) << "frame " << i;
        v *= std::pow(0.972, dt / engine::Loop::kFrameMs);
        prevT = static_cast<double>(steps[i].first);
        prevY = steps[i].second;
    }
    // After the loop v is the speed that the next frame would have had, so the glide ended because
    // that was too slow.
    EXPECT_LT(std::fabs(v), 0.01);  // it stopped once slow
    // About v0 x frame / (1 - friction) further up.
    const double travelled = -50 - f.y();
    // The frame distances form a geometric series: 1 + 0.972 + 0.972² and so on sums to 1 / 0.028,
    // about 35.7 frame lengths. The tolerance takes in the tail cut off at the stop and frames of
    // uneven length.
    EXPECT_NEAR(travelled, 1.0 * engine::Loop::kFrameMs / (1 - 0.972), 40);
}

TEST(ScrollView, AFingerThatRestedBeforeTheLiftGivesNoGlide) {
    ViewFixture f;
    f.t.down(200, 500);
    f.t.advance(10);
    f.t.move(200, 400);
    // The move before was fast, 100 points in 10 ms, but a rest of exactly the window's length is
    // already enough to discard it.
    f.t.advance(engine::ScrollView::kFlickWindowMs);
    f.t.up(200, 400);
    EXPECT_FALSE(f.view->isMoving());
    f.t.advance(500);
    EXPECT_EQ(f.y(), -100);
}

TEST(ScrollView, AGlideWithoutBounceStopsAtTheEndAndReportsIt) {
    ViewFixture f(false);
    engine::ScrollToPositionOptions o;
    o.y = -1350;
    // A time of 0 moves the content within the call, so the touch below starts 50 points before
    // the end.
    o.time = 0;
    f.view->scrollToPosition(o);
    f.t.down(200, 500);
    f.t.advance(10);
    // Brings the content to -1370 at 2 points per ms, which leaves 30 points for the glide and
    // makes sure that it hits the end.
    f.t.move(200, 480);
    f.t.up(200, 480);
    ASSERT_TRUE(f.view->isMoving());
    f.t.advance(2000);
    EXPECT_EQ(f.y(), -1400);
    EXPECT_FALSE(f.view->isMoving());
    EXPECT_EQ(f.limits(ScrollDirection::Up), 1);
    EXPECT_EQ(f.limits(ScrollDirection::Down), 0);
}

TEST(ScrollView, AGlideWithBounceOvershootsAndComesBack) {
    ViewFixture f(true);
    engine::ScrollToPositionOptions o;
    o.y = -1350;
    o.time = 0;
    f.view->scrollToPosition(o);
    f.t.down(200, 500);
    f.t.advance(10);
    f.t.move(200, 480);
    f.t.up(200, 480);
    double lowest = 0;
    // The final position alone would not show the overshoot, so the lowest point is tracked on the
    // way.
    f.view->onContentMoved = [&] { lowest = std::min(lowest, f.y()); };
    f.t.advance(3000);
    EXPECT_LT(lowest, -1400);
    EXPECT_DOUBLE_EQ(f.y(), -1400);
    EXPECT_EQ(f.limits(ScrollDirection::Up), 1);
}

struct ViewLockCase {
    const char* name;
    bool hLocked, vLocked;
    double expectX, expectY;
};
class ScrollViewLock : public ::testing::TestWithParam<ViewLockCase> {};

TEST_P(ScrollViewLock, ALockedDirectionIgnoresTheFinger) {
    const auto& c = GetParam();
    // Content larger than the view in both directions, since otherwise a direction without room
    // would look locked. Bounce is off, so positions are exact.
    ViewFixture f(false, 2000, 2000);
    if (c.hLocked) f.view->setIsLocked(true, "horizontal");
    if (c.vLocked) f.view->setIsLocked(true, "vertical");
    f.t.drag(300, 500, 200, 300, 2, 200);
    EXPECT_EQ(f.x(), c.expectX);
    EXPECT_EQ(f.y(), c.expectY);
}

INSTANTIATE_TEST_SUITE_P(ScrollView, ScrollViewLock,
                         ::testing::Values(ViewLockCase{"free", false, false, -100, -200},
                                           ViewLockCase{"horizontal", true, false, 0, -200},
                                           ViewLockCase{"vertical", false, true, -100, 0},
                                           ViewLockCase{"both", true, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollView, SetIsLockedWithoutDirectionLocksBoth) {
    ViewFixture f;
    f.view->setIsLocked(true);
    EXPECT_TRUE(f.view->horizontalScrollDisabled);
    EXPECT_TRUE(f.view->verticalScrollDisabled);
    f.view->setIsLocked(false);
    EXPECT_FALSE(f.view->horizontalScrollDisabled);
    EXPECT_FALSE(f.view->verticalScrollDisabled);
}

TEST(ScrollView, ScrollToPositionTakesItsTimeAndMayLeaveTheEdges) {
    ViewFixture f;
    int done = 0;
    engine::ScrollToPositionOptions o;
    o.y = -800;
    o.time = 400;
    o.onComplete = [&] { ++done; };
    const int64_t start = f.t.now();
    std::vector<std::pair<int64_t, double>> seen;
    f.view->onContentMoved = [&] { seen.emplace_back(f.t.now() - start, f.y()); };
    f.view->scrollToPosition(o);
    f.t.advance(600);
    ASSERT_FALSE(seen.empty());
    for (auto [t, y] : seen) {
        // Linear motion: at 100 ms the content is at -800 x 100 / 400 = -200. Later steps are left
        // out because the last frame may come after 400 ms and lands on the target itself.
        if (t < 400) {
            EXPECT_NEAR(y, -800.0 * static_cast<double>(t) / 400, 1e-9) << "at " << t;
        }
    }
    EXPECT_EQ(seen.back().second, -800);
    EXPECT_GE(seen.back().first, 400);
    EXPECT_EQ(done, 1);

    o.y = 300;  // past the top: not clamped
    o.time = 0;
    f.view->scrollToPosition(o);
    EXPECT_EQ(f.y(), 300);
    // The same options are used again, callback included; with a time of 0 it has run before the
    // call returns.
    EXPECT_EQ(done, 2);
}

TEST(ScrollView, ATouchStopsAnAnimatedMoveWhereItIs) {
    ViewFixture f;
    int done = 0;
    engine::ScrollToPositionOptions o;
    o.y = -800;
    o.time = 400;
    o.onComplete = [&] { ++done; };
    f.view->scrollToPosition(o);
    f.t.advance(200);
    f.t.down(200, 300);
    const double held = f.y();
    f.t.advance(400);
    EXPECT_EQ(f.y(), held);
    // An interrupted move drops its completion callback for good, so callers can't count on it
    // being called.
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(f.view->isMoving());
}

TEST(ScrollView, ScrollBarIsHiddenUnlessAskedFor) {
    ViewFixture hidden;
    // A hidden bar is not created at all, so code using scrollBar() has to expect null.
    EXPECT_EQ(hidden.view->scrollBar(), nullptr);
    ViewFixture shown(true, 400, 2000, false);
    ASSERT_NE(shown.view->scrollBar(), nullptr);
    EXPECT_TRUE(shown.view->scrollBar()->isVisible);
    const double top = shown.view->scrollBar()->y;
    shown.t.drag(200, 500, 200, 300, 2, 200);
    // The bar runs against the content: moving the content up by 200 sends the bar down.
    EXPECT_GT(shown.view->scrollBar()->y, top);
}

TEST(ScrollView, TakeFocusContinuesTheTouchAsADragFromWhereItIs) {
    ViewFixture f;
    // A pressable item in the content that hands the touch over after 10 points.
    auto item = engine::newRect(nullptr, 200, 300, 100, 100);
    f.view->insert(item);
    std::vector<std::string> itemLog;
    item->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent& e) {
        itemLog.push_back(engine::phaseName(e.phase));
        // The item claims the touch first, so the moves come to it and not to the view until it
        // hands them over.
        if (e.phase == engine::Phase::Began) f.t.stage().setFocus(item.get(), e.id);
        // Compares the whole travel since the press: at 295 it is 5 and the item keeps the touch,
        // at 280 it is 20 and the view takes it.
        if (e.phase == engine::Phase::Moved && std::fabs(e.y - e.yStart) > 10) f.view->takeFocus(e);
        return true;
    }));
    f.t.down(200, 300);
    f.t.advance(200);
    f.t.move(200, 295);
    EXPECT_EQ(f.y(), 0);
    f.t.advance(200);
    f.t.move(200, 280);  // handed over here: the content does not jump
    EXPECT_EQ(f.y(), 0);
    ASSERT_FALSE(f.events.empty());
    EXPECT_EQ(f.events.back().phase, ScrollPhase::Began);
    f.t.advance(200);
    f.t.move(200, 180);
    // Measured from the hand-over at 280, not from the press at 300: 180 - 280 = -100.
    EXPECT_EQ(f.y(), -100);
    f.t.advance(200);
    f.t.up(200, 180);
    // The item gets neither an end nor a cancel after the hand-over, so it has to reset any
    // pressed state itself when it calls takeFocus.
    EXPECT_EQ(itemLog, (std::vector<std::string>{"began", "moved", "moved"}));
    EXPECT_EQ(f.t.stage().focus(), nullptr);
}

TEST(ScrollView, RemovedWhileGlidingStopsQuietly) {
    ViewFixture f;
    f.t.down(200, 500);
    f.t.advance(10);
    f.t.move(200, 450);
    f.t.up(200, 450);
    ASSERT_TRUE(f.view->isMoving());
    f.view->removeSelf();
    // The glide ends within removeSelf, not at the next frame, and the position stays where the
    // lift left it.
    EXPECT_FALSE(f.view->isMoving());
    f.t.advance(500);
    EXPECT_EQ(f.y(), -50);
}

// A plain insert puts each new object on top of the content inserted before it, however
// many parts the view keeps of its own.
TEST(ScrollViewInsert, APlainInsertGoesOnTopOfTheContent) {
    ViewFixture f;
    std::vector<engine::DisplayObject*> added;
    for (int i = 0; i < 6; ++i) {
        auto r = engine::newRect(nullptr, 0, 0, 10, 10);
        added.push_back(r.get());
        f.view->insert(r);
    }
    // Inserting through a Group pointer must still land in the scrolled content and not beside the
    // view's own parts.
    engine::Group* g = f.view.get();
    auto r = engine::newRect(g, 0, 0, 10, 10);  // through the plain Group entry too
    added.push_back(r.get());
    const engine::Group& c = f.view->content();
    ASSERT_EQ(c.numChildren(), 8);  // the fixture's content, then ours in order
    // Children count from 1 and the fixture's content is child 1, so the first added object is
    // child 2.
    for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(c.child(static_cast<int>(i) + 2), added[i]) << i;
}
