/*
 * Sends simulated touches and keys into the engine and checks which objects hear them, in what
 * order and with which coordinates. A touch goes to the topmost object under the point and on to
 * those behind or above it in the tree until a listener returns true. Focus overrides this and
 * sends later phases to one object. Hit testing, tap recognition and key listeners are checked
 * through the same engine input.
 */
#include <gtest/gtest.h>

#include "harness/harness.hpp"

using engine::Phase;
using testing_harness::TestEngine;

namespace {
// Collects "who:phase" entries from several listeners in one list, so the delivery order can be
// compared. The listeners capture this, so the recorder must outlive their use.
struct Recorder {
    std::vector<std::string> log;
    // The handled flag becomes the listener's return value: true stops the touch there, false lets
    // it travel on.
    engine::TouchListener listener(const std::string& who, bool handled) {
        return [this, who, handled](engine::TouchEvent& e) {
            log.push_back(who + ":" + engine::phaseName(e.phase));
            return handled;
        };
    }
};
}  // namespace

TEST(Touch, TopmostFirstAndHandledStops) {
    TestEngine t;
    Recorder rec;
    auto bottom = engine::newRect(nullptr, 100, 100, 100, 100);
    // Both rects cover the same area and the later one lies in front. With false from both, the
    // touch reaches the bottom one too.
    auto top = engine::newRect(nullptr, 100, 100, 100, 100);
    bottom->addEventListener("touch", rec.listener("bottom", false));
    top->addEventListener("touch", rec.listener("top", false));
    t.down(100, 100);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"top:began", "bottom:began"}));
    rec.log.clear();
    // The old listener is cleared first; otherwise the top rect would log twice.
    top->clearTouchListeners();
    top->addEventListener("touch", rec.listener("top", true));
    t.down(100, 100);
    EXPECT_EQ(rec.log, std::vector<std::string>{"top:began"});
}

TEST(Touch, GroupHearsTouchesOnItsChildrenAfterThem) {
    TestEngine t;
    Recorder rec;
    auto g = engine::newGroup();
    auto r = engine::newRect(g.get(), 50, 50, 20, 20);
    g->addEventListener("touch", rec.listener("group", false));
    r->addEventListener("touch", rec.listener("rect", false));
    t.down(50, 50);
    // A group has no area of its own, so it is hit only through a child.
    t.down(300, 300);  // outside every child: the group hears nothing
    EXPECT_EQ(rec.log, (std::vector<std::string>{"rect:began", "group:began"}));
}

// One row per mix of alpha and visibility, with whether a touch should arrive.
struct VisCase {
    const char* name;
    double alpha;
    bool visible;
    bool receives;
};
class Visibility : public ::testing::TestWithParam<VisCase> {};
TEST_P(Visibility, WhoReceivesTouches) {
    TestEngine t;
    Recorder rec;
    auto r = engine::newRect(nullptr, 10, 10, 20, 20);
    r->alpha = GetParam().alpha;
    r->isVisible = GetParam().visible;
    r->addEventListener("touch", rec.listener("r", true));
    t.down(10, 10);
    EXPECT_EQ(!rec.log.empty(), GetParam().receives);
}
// Alpha 0.01 is practically unseen yet still takes touches, while exactly 0 does not. This lets a
// nearly transparent rect serve as a touch area.
INSTANTIATE_TEST_SUITE_P(Touch, Visibility,
                         ::testing::Values(VisCase{"alpha_0_01", 0.01, true, true}, VisCase{"alpha_0", 0, true, false},
                                           VisCase{"invisible", 1, false, false}, VisCase{"plain", 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Touch, FocusSendsLaterPhasesToOneObject) {
    TestEngine t;
    Recorder rec;
    auto a = engine::newRect(nullptr, 100, 100, 100, 100);
    auto other = engine::newRect(nullptr, 400, 400, 100, 100);
    other->addEventListener("touch", rec.listener("other", true));
    a->addEventListener("touch", [&](engine::TouchEvent& e) {
        rec.log.push_back(std::string("a:") + engine::phaseName(e.phase) + "@" + std::to_string(int(e.x)) + "," +
                          std::to_string(int(e.xStart)));
        // Focus is taken on began and given back on ended. Without the release, the last touch at
        // 400,400 would still go to "a" instead of "other".
        if (e.phase == Phase::Began) t.stage().setFocus(a.get());
        if (e.phase == Phase::Ended) t.stage().setFocus(nullptr);
        return true;
    });
    t.down(100, 100);
    t.move(400, 400);  // over "other", but focus holds
    t.up(410, 400);
    t.down(400, 400);
    // The number after the comma is xStart. It stays 100 through the whole touch while x follows
    // the finger.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a:began@100,100", "a:moved@400,100", "a:ended@410,100", "other:began"}));
}

TEST(Touch, TakeFocusHandsTheTouchOverAsNewlyBegun) {
    TestEngine t;
    Recorder rec;
    auto button = engine::newRect(nullptr, 100, 100, 50, 50);
    auto view = engine::newRect(nullptr, 100, 300, 50, 50);
    button->addEventListener("touch", [&](engine::TouchEvent& e) {
        rec.log.push_back(std::string("button:") + engine::phaseName(e.phase));
        if (e.phase == Phase::Began) t.stage().setFocus(button.get());
        // A move of exactly 5 does not pass the test, so y = 105 stays with the button and y = 106
        // hands the touch over.
        if (e.phase == Phase::Moved && std::abs(e.y - e.yStart) > 5) t->input.takeFocus(view.get(), e);
        return true;
    });
    view->addEventListener("touch", [&](engine::TouchEvent& e) {
        rec.log.push_back(std::string("view:") + engine::phaseName(e.phase) + "@" + std::to_string(int(e.yStart)));
        return true;
    });
    t.down(100, 100);
    t.move(100, 105);
    t.move(100, 106);
    t.move(100, 120);
    t.up(100, 130);
    // The view hears a began of its own that starts at 106, the point of handover, not at the
    // original 100. The button hears nothing further, not even an ended.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"button:began", "button:moved", "button:moved", "view:began@106",
                                                  "view:moved@106", "view:ended@106"}));
}

struct TapCase {
    const char* name;
    double dx, dy;
    bool taps;
};
class TapTable : public ::testing::TestWithParam<TapCase> {};
// Presses, moves by the row's offset and releases there. The rect reaches 100 units from its
// centre, so even the 60-unit row ends inside it and distance alone decides.
TEST_P(TapTable, TapOnlyWithinSlop) {
    TestEngine t;
    int taps = 0;
    auto r = engine::newRect(nullptr, 100, 100, 200, 200);
    r->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
                            ++taps;
                            return true;
                        }));
    t.down(100, 100);
    t.move(100 + GetParam().dx, 100 + GetParam().dy);
    t.up(100 + GetParam().dx, 100 + GetParam().dy);
    EXPECT_EQ(taps, GetParam().taps ? 1 : 0);
}
// The slop applies to each axis separately: 10 and -10 together are about 14 units apart
// diagonally and still tap, while 11 along one axis does not.
INSTANTIATE_TEST_SUITE_P(Touch, TapTable,
                         ::testing::Values(TapCase{"still", 0, 0, true}, TapCase{"ten", 10, -10, true},
                                           TapCase{"eleven", 11, 0, false}, TapCase{"far", 0, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Touch, CancelledTouchHasItsLastPoint) {
    TestEngine t;
    std::vector<std::string> log;
    auto r = engine::newRect(nullptr, 100, 100, 200, 200);
    r->addEventListener("touch", [&](engine::TouchEvent& e) {
        log.push_back(std::string(engine::phaseName(e.phase)) + std::to_string(int(e.x)));
        if (e.phase == Phase::Began) t.stage().setFocus(r.get());
        return true;
    });
    t.down(100, 100);
    t.move(120, 100);
    // A cancel is given no coordinates, so the event repeats the x of 120 from the last move.
    t.cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"began100", "moved120", "cancelled120"}));
}

TEST(Touch, HitTestFollowsTransformsAndClipping) {
    TestEngine t;
    auto g = engine::newGroup();
    g->x = 200;
    g->xScale = -1;  // mirrored
    // The mirrored group places the rect at 200 + (-1 * 50) = 150, reaching from 140 to 160.
    auto r = engine::newRect(g.get(), 50, 0, 20, 20);  // shows at x = 150
    auto hits = t->input.hitList(150, 0);
    ASSERT_EQ(hits.size(), 3u);  // the rect, its group, the stage
    EXPECT_EQ(hits[0], r.get());
    EXPECT_EQ(hits[1], g.get());
    // 250 is where the rect would be without mirroring. The empty list also shows that the stage
    // appears in a hit list as an ancestor of something hit, not by itself.
    EXPECT_TRUE(t->input.hitList(250, 0).empty());
    auto c = engine::newContainer(nullptr, 100, 100);
    c->x = 500;
    c->y = 500;
    auto inside = engine::newRect(c.get(), 0, 0, 400, 400);
    // The point is 20 units from the container's origin on both axes, within its 100 by 100 area.
    // At 600 it is 100 units away, outside the clip though still over the 400-wide child.
    EXPECT_FALSE(t->input.hitList(520, 520).empty());
    EXPECT_TRUE(t->input.hitList(600, 600).empty());  // the child extends there, but is clipped
    (void)r;
    (void)inside;
}

TEST(Touch, BackKeyReachesNewestListenerFirst) {
    TestEngine t;
    std::vector<std::string> got;
    t->input.addKeyListener([&](const engine::KeyEvent& k) { got.push_back("old:" + k.keyName); return false; });
    // Returning true marks the key as handled, so the older listener is never asked.
    t->input.addKeyListener([&](const engine::KeyEvent& k) { got.push_back("new:" + k.keyName); return true; });
    t.key("back");
    EXPECT_EQ(got, std::vector<std::string>{"new:back"});
}
