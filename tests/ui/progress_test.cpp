// Progress, CircleProgress and SliderBar.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/caseName.hpp"
#include "ui/ui_test_util.hpp"

using testing_harness::TestEngine;

namespace {

struct ValueWidgets : ::testing::Test {
    TestEngine t;
    void SetUp() override { uitest::registerArt(t); }
    ui::ProgressPtr bar(double value = 100, int direction = 0, std::optional<double> width = std::nullopt) {
        auto p = ui::newProgress({.path = "test/bar.png", .value = value, .width = width, .direction = direction});
        EXPECT_TRUE(p);
        return p;
    }
};

// ---------------------------------------------------------------- Progress

struct ValueCase {
    double in, stored;
};

class ProgressSetValue : public ValueWidgets, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ProgressSetValue, ClampsAndScales) {
    auto [in, stored] = GetParam();
    auto p = bar();
    p->setValue(in);
    EXPECT_DOUBLE_EQ(p->getValue(), stored);
    EXPECT_DOUBLE_EQ(p->img->xScale, stored / 100);
    // Assigning "value" (what a transition does) runs the same setter.
    auto q = bar();
    EXPECT_TRUE(q->setProperty("value", in));
    EXPECT_DOUBLE_EQ(*q->getProperty("value"), stored);
    EXPECT_DOUBLE_EQ(q->img->xScale, stored / 100);
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressSetValue,
                         ::testing::Values(ValueCase{0, 0.01}, ValueCase{-20, 0.01}, ValueCase{0.01, 0.01},
                                           ValueCase{37.5, 37.5}, ValueCase{100, 100}, ValueCase{150, 100}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName("value", c.in);
                         });

TEST_F(ValueWidgets, ProgressBuiltAsSpecified) {
    auto g = ui::newGroup();
    auto p = ui::newProgress({.path = "test/bar.png", .value = 40, .parent = g.get()});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->className, "Progress");
    EXPECT_EQ(p->parent(), g.get());
    EXPECT_EQ(p->numChildren(), 1);
    EXPECT_DOUBLE_EQ(p->barWidth, 300);  // the picture's width
    EXPECT_DOUBLE_EQ(p->img->width(), 300);
    EXPECT_EQ(p->img->anchorX, 0);
    EXPECT_DOUBLE_EQ(p->getValue(), 40);
    // setAnchor(0.5, 0.5) at the end: the full bar centred on the origin.
    EXPECT_DOUBLE_EQ(p->img->x, -150);
    EXPECT_EQ(p->img->anchorY, 0.5);
    auto dflt = bar();
    EXPECT_DOUBLE_EQ(dflt->getValue(), 100);
    auto wide = bar(100, 0, 500.0);
    EXPECT_DOUBLE_EQ(wide->img->width(), 500);
    EXPECT_DOUBLE_EQ(wide->img->x, -250);
}

struct AnchorCase {
    int direction;
    double ax, ay;
    double imgX;  // for a 300-point bar
};

class ProgressAnchor : public ValueWidgets, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(ProgressAnchor, OriginAtFractionOfTheBar) {
    auto c = GetParam();
    auto p = bar(100, c.direction);
    ui::setAnchor(p, c.ax, c.ay);  // the widget's own setAnchor
    EXPECT_DOUBLE_EQ(p->img->x, c.imgX);
    EXPECT_DOUBLE_EQ(p->img->anchorY, c.ay);
    EXPECT_FALSE(p->anchorChildren);  // the group's anchors are not touched
    EXPECT_EQ(p->anchorX, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressAnchor,
                         ::testing::Values(AnchorCase{0, 0, 0, 0}, AnchorCase{0, 0.5, 0.5, -150},
                                           AnchorCase{0, 1, 1, -300}, AnchorCase{1, 0, 0.5, 300},
                                           AnchorCase{1, 0.5, 0.5, 150}, AnchorCase{1, 1, 0, 0}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName("direction", c.direction, "anchor", c.ax, c.ay);
                         });

TEST_F(ValueWidgets, ProgressDirectionOneShrinksTowardItsRightEdge) {
    auto p = bar(100, 1);
    p->x = 375;
    p->y = 100;
    auto full = p->img->contentBounds();
    EXPECT_DOUBLE_EQ(full.xMin, 225);
    EXPECT_DOUBLE_EQ(full.xMax, 525);
    p->setValue(50);
    auto half = p->img->contentBounds();
    EXPECT_DOUBLE_EQ(half.xMax, 525);  // pinned at the right edge
    EXPECT_DOUBLE_EQ(half.xMin, 375);
    auto q = bar(100, 0);
    q->x = 375;
    q->setValue(50);
    EXPECT_DOUBLE_EQ(q->img->contentBounds().xMin, 225);  // pinned at the left edge
    EXPECT_DOUBLE_EQ(q->img->contentBounds().xMax, 375);
}

TEST_F(ValueWidgets, ProgressTransitionToValue) {
    auto p = bar(100);
    int done = 0;
    p->transitionToValue(0, 200, [&] { ++done; });
    EXPECT_DOUBLE_EQ(p->getValue(), 0);  // stored at once, clamped to 0..100 (not 0.01)
    t.advance(100);
    EXPECT_NEAR(p->img->xScale, 0.5, 0.05);
    t.advance(120);
    EXPECT_DOUBLE_EQ(p->img->xScale, 0);
    EXPECT_EQ(done, 1);
    p->transitionToValue(250, 100);
    EXPECT_DOUBLE_EQ(p->getValue(), 100);
    t.advance(120);
    EXPECT_DOUBLE_EQ(p->img->xScale, 1);
}

TEST_F(ValueWidgets, ProgressTweenOfValueRunsTheSetterEveryFrame) {
    auto p = bar(0);
    engine::TransitionParams tp;
    tp.time = 500;
    tp.set("value", 80);
    t->transitions.to(p, tp);
    std::vector<double> scales;
    for (int i = 0; i < 10; ++i) {
        t.advance(50);
        scales.push_back(p->img->xScale);
        EXPECT_DOUBLE_EQ(p->img->xScale, p->getValue() / 100);
    }
    EXPECT_DOUBLE_EQ(p->getValue(), 80);
    EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end()));
    EXPECT_LT(scales.front(), scales.back());
}

TEST_F(ValueWidgets, ProgressFillColorAndColorT) {
    auto p = bar();
    p->setFillColor(1, 0, 0);
    EXPECT_EQ(p->img->fill, (engine::Color{1, 0, 0, 1}));
    p->setFillColor(0, 1, 0, 0.5);
    EXPECT_EQ(p->img->fill, (engine::Color{0, 1, 0, 0.5}));
}

TEST_F(ValueWidgets, ProgressBadPicture) {
    t.logLines.clear();
    EXPECT_FALSE(ui::newProgress({.path = ""}));
    EXPECT_NE(t.logLines.back().find("Failed to find image ''"), std::string::npos);
}

// ---------------------------------------------------------------- CircleProgress

struct RingCase {
    std::optional<double> value;
    double stored, left, right;
};

class Ring : public ValueWidgets, public ::testing::WithParamInterface<RingCase> {};

TEST_P(Ring, MasksTurnWithTheValue) {
    auto c = GetParam();
    ui::CircleProgressOptions o{.path = "test/ring.png", .resourceWidth = 201, .resourceHeight = 200};
    if (c.value) o.value = *c.value;
    auto r = ui::newCircleProgress(o);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->getValue(), c.stored, 1e-12);
    EXPECT_NEAR(r->left->mask.rotation, c.left, 1e-9);
    EXPECT_NEAR(r->right->mask.rotation, c.right, 1e-9);
    // Assigning afterwards gives the same as constructing with the value.
    auto s = ui::newCircleProgress({.path = "test/ring.png", .resourceWidth = 201, .resourceHeight = 200, .value = 60});
    s->setProperty("value", c.value.value_or(0));
    EXPECT_NEAR(*s->getProperty("value"), c.stored, 1e-12);
    EXPECT_NEAR(s->left->mask.rotation, c.left, 1e-9);
    EXPECT_NEAR(s->right->mask.rotation, c.right, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Values, Ring,
                         ::testing::Values(RingCase{std::nullopt, 0.01, 0.036, 180}, RingCase{0, 0.01, 0.036, 180},
                                           RingCase{25, 25, 90, 180}, RingCase{50, 50, 180, 180},
                                           RingCase{75, 75, 180, 270}, RingCase{100, 100, 180, 360},
                                           RingCase{130, 100, 180, 360}, RingCase{-3, 0.01, 0.036, 180}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName("value", c.value);
                         });

TEST_F(ValueWidgets, RingHalvesAndMasksPlaced) {
    auto r = ui::newCircleProgress({.path = "test/ring.png", .resourceWidth = 201, .resourceHeight = 200});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->className, "CircleProgress");
    EXPECT_EQ(r->parent(), &t.stage());
    ASSERT_EQ(r->numChildren(), 2);
    // Halves floor(201 / 2) = 100 wide, full height.
    EXPECT_DOUBLE_EQ(r->left->width(), 100);
    EXPECT_DOUBLE_EQ(r->right->width(), 100);
    EXPECT_DOUBLE_EQ(r->left->height(), 200);
    EXPECT_DOUBLE_EQ(r->left->frame->x, 0);
    EXPECT_DOUBLE_EQ(r->right->frame->x, 100);
    auto lb = r->left->contentBounds(), rb = r->right->contentBounds();
    EXPECT_DOUBLE_EQ(lb.xMax, 0);  // right edge of the left half on the origin
    EXPECT_DOUBLE_EQ(rb.xMin, 0);
    EXPECT_DOUBLE_EQ(lb.yMin, -100);  // centred vertically
    EXPECT_EQ(r->left->mask.xScale, -1);
    EXPECT_EQ(r->right->mask.xScale, -1);
    EXPECT_DOUBLE_EQ(r->left->mask.x, 51);    // half width + 1 from the left image's centre
    EXPECT_DOUBLE_EQ(r->right->mask.x, -51);  // minus half width - 1
    EXPECT_EQ(r->left->mask.path, "ui/assets/mask.jpg");
    EXPECT_EQ(r->right->mask.path, "ui/assets/mask.jpg");
}

TEST_F(ValueWidgets, RingTweenOfValueRunsTheSetter) {
    auto r = ui::newCircleProgress({.path = "test/ring.png", .resourceWidth = 201, .resourceHeight = 200});
    engine::TransitionParams tp;
    tp.time = 1000;
    tp.set("value", 100);
    t->transitions.to(r, tp);
    for (int i = 0; i < 10; ++i) {
        t.advance(100);
        const double angle = 3.6 * r->getValue();
        EXPECT_NEAR(r->left->mask.rotation, std::min(angle, 180.0), 1e-9);
        EXPECT_NEAR(r->right->mask.rotation, std::max(angle, 180.0), 1e-9);
    }
    t.advance(100);
    EXPECT_DOUBLE_EQ(r->getValue(), 100);
    EXPECT_DOUBLE_EQ(r->right->mask.rotation, 360);
}

// ---------------------------------------------------------------- SliderBar

struct SliderTest : ValueWidgets {
    std::vector<double> heard;
    ui::SliderBarPtr make(double value) {
        auto s = ui::newSliderBar({.backBox = "test/track.png",
                                   .backProgress = "test/fill.png",
                                   .cursorDefault = "test/cursor.png",
                                   .cursorOver = "test/cursor_over.png",
                                   .value = value,
                                   .onListener = [this](const ui::SliderEvent& e) {
                                       heard.push_back(e.value);
                                       EXPECT_TRUE(e.target);
                                   }});
        EXPECT_TRUE(s);
        s->x = 375;
        s->y = 500;
        return s;
    }
};

TEST_F(SliderTest, BuiltAsSpecified) {
    auto s = make(100);
    EXPECT_EQ(s->className, "SliderBar");
    ASSERT_EQ(s->numChildren(), 3);
    EXPECT_EQ(s->child(1), s->backBox.get());
    EXPECT_EQ(s->child(2), s->backProgress.get());
    EXPECT_EQ(s->child(3), s->cursor.get());
    EXPECT_FALSE(s->cursorOver->isVisible);
    EXPECT_DOUBLE_EQ(s->_scrollWidth, 400);  // the width of the slider as built
    EXPECT_EQ(s->backProgress->mask.path, "ui/assets/mask.jpg");
    EXPECT_DOUBLE_EQ(s->backProgress->mask.xScale, 4);
    EXPECT_DOUBLE_EQ(s->backProgress->mask.yScale, 4);
    EXPECT_DOUBLE_EQ(s->cursor->x, 200);
    EXPECT_DOUBLE_EQ(s->backProgress->mask.x, 200);
    auto d = ui::newSliderBar({.backBox = "test/track.png",
                               .backProgress = "test/fill.png",
                               .cursorDefault = "test/cursor.png",
                               .cursorOver = "test/cursor_over.png"});
    EXPECT_DOUBLE_EQ(d->getValue(), 100);
}

struct SliderCase {
    double value, stored, p;
};

class SliderValue : public SliderTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValue, PlacesCursorAndFill) {
    auto c = GetParam();
    auto s = make(50);
    s->setValue(c.value);
    EXPECT_DOUBLE_EQ(s->getValue(), c.stored);
    EXPECT_DOUBLE_EQ(s->cursor->x, c.p);
    EXPECT_DOUBLE_EQ(s->backProgress->mask.x, c.p);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValue,
                         ::testing::Values(SliderCase{0, 0, -200}, SliderCase{-5, 0, -200}, SliderCase{25, 25, -100},
                                           SliderCase{50, 50, 0}, SliderCase{100, 100, 200},
                                           SliderCase{120, 100, 200}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName("value", c.value);
                         });

TEST_F(SliderTest, DragRaisesTheValueAndCallsTheListenerOnEveryMove) {
    auto s = make(0);
    EXPECT_DOUBLE_EQ(s->cursor->x, -200);
    const double cx = 375 - 200 + 5;  // a little right of the cursor's centre
    t.down(cx, 500);
    EXPECT_TRUE(s->cursorOver->isVisible);
    EXPECT_EQ(t.stage().focus(0), s->cursor.get());
    for (int i = 1; i <= 4; ++i) t.move(cx + 25 * i, 500);
    EXPECT_DOUBLE_EQ(s->getValue(), 25);
    EXPECT_EQ(heard, (std::vector<double>{6.25, 12.5, 18.75, 25}));
    EXPECT_DOUBLE_EQ(s->cursor->x, -100);
    t.up(cx + 100, 500);
    EXPECT_FALSE(s->cursorOver->isVisible);
    EXPECT_FALSE(s->isFocus);
    EXPECT_EQ(t.stage().focus(0), nullptr);
}

TEST_F(SliderTest, DragBeyondEitherEndStopsAtTheEnd) {
    auto s = make(50);
    t.down(375, 500);
    t.move(375 + 900, 500);
    EXPECT_DOUBLE_EQ(s->getValue(), 100);
    EXPECT_DOUBLE_EQ(s->cursor->x, 200);
    t.move(375 - 900, 500);
    EXPECT_DOUBLE_EQ(s->getValue(), 0);
    EXPECT_DOUBLE_EQ(s->cursor->x, -200);
    t.cancel();
    EXPECT_FALSE(s->cursorOver->isVisible);
    EXPECT_EQ(t.stage().focus(0), nullptr);
}

TEST_F(SliderTest, CursorTouchIsNeverHandledButTapsAre) {
    int touches = 0, taps = 0;
    auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
    under->toBack();
    under->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent&) {
                                ++touches;
                                return true;
                            }));
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
                                ++taps;
                                return true;
                            }));
    auto s = make(50);
    t.down(375, 500);
    EXPECT_EQ(touches, 1);  // the down phase also reaches what lies beneath
    EXPECT_TRUE(s->isFocus);
    t.up(375, 500);
    EXPECT_EQ(taps, 0);
}

TEST_F(SliderTest, SetScrollWidthAppliesTheValueAgain) {
    auto s = make(75);
    s->setScrollWidth(200);
    EXPECT_DOUBLE_EQ(s->cursor->x, 50);
    EXPECT_DOUBLE_EQ(s->backProgress->mask.x, 50);
    // Assigning `value` only stores it (not a wrapper).
    s->value = 10;
    EXPECT_DOUBLE_EQ(s->cursor->x, 50);
}

}  // namespace
