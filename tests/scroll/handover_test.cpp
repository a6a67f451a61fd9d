/*
 * Presses a button that sits inside a scrolling view and checks who ends up owning the touch: the
 * button, which counts a release, or the view, which scrolls. Each test feeds down, move and up
 * into a TestEngine with time advanced in between, then reads the button's status, the content
 * position and the release count. A button finds its view through its view field, set after
 * creation either to the custom scroll view itself or to the target that scrollTargetOf returns
 * for an engine view. The last test drives such a target alone, without a button.
 */
#include <gtest/gtest.h>

#include "client/ui/module/button.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/viewTargets.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {
// The release counter is captured as a bare pointer, so it has to outlive the button.
ui::ButtonPtr makeButton(engine::Group* parent, double x, double y, int* released) {
    ui::ButtonOptions o;
    o.defaultImage = engine::newRect(nullptr, 0, 0, 200, 100);
    o.overImage = engine::newRect(nullptr, 0, 0, 200, 100);
    o.parent = parent;
    o.x = x;
    o.y = y;
    o.onRelease = [released](engine::TouchEvent&) { ++*released; };
    return ui::newButton(o);
}

// A screen-sized own scroll view over content 5000 wide, scrolled to -500, with a
// button whose centre shows at (400, 600).
struct CusButtonFixture {
    // Declared first so that the engine exists before the view and the button are made and is
    // destroyed after them.
    TestEngine t;
    std::shared_ptr<ui::CusScrollView> sv;
    ui::ButtonPtr btn;
    int released = 0;

    CusButtonFixture() {
        ui::CusScrollViewOptions o;
        o.width = 750;
        o.height = 1334;
        sv = ui::newCusScrollView(o);
        sv->x = 375;
        sv->y = 667;
        auto content = engine::newRect(nullptr, 0, 0, 5000, 1334);
        content->anchorX = content->anchorY = 0;
        sv->insert(content);
        sv->setViewPosition(-500, 0);
        // Content x 900 with the view at -500 shows at 900 - 500 = 400 on the screen.
        btn = makeButton(&sv->content(), 900, 600, &released);
        btn->view = sv;
    }
    double x() const { return sv->getContentPosition().x; }
};
}  // namespace

struct HandCase {
    const char* name;
    double dx;
    bool handed;
};
class ButtonHandOver : public ::testing::TestWithParam<HandCase> {};

TEST_P(ButtonHandOver, APressThatTravelsMoreThanFivePointsBecomesADrag) {
    const auto& c = GetParam();
    CusButtonFixture f;
    ASSERT_NE(f.btn, nullptr);
    f.t.down(400, 600);
    EXPECT_EQ(f.btn->status, "over");
    f.t.advance(20);
    f.t.move(400 + c.dx, 600);
    EXPECT_EQ(f.x(), -500);  // no jump at the hand-over
    EXPECT_EQ(f.btn->status, c.handed ? "default" : "over");
    if (c.handed) {
        f.t.advance(20);
        // Exactly 200 left of the hand-over point whatever dx is, so the view goes from -500 to
        // -700. The first dx points of travel are never added to the scroll.
        f.t.move(200 + c.dx, 600);
        EXPECT_EQ(f.x(), -700);
        f.t.advance(200);
        f.t.up(200 + c.dx, 600);
    } else {
        f.t.up(400 + c.dx, 600);
    }
    EXPECT_EQ(f.released, c.handed ? 0 : 1);
    EXPECT_EQ(f.btn->status, "default");
    EXPECT_EQ(f.t.stage().focus(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scroll, ButtonHandOver,
                         ::testing::Values(HandCase{"five_points_stay", 5, false}, HandCase{"six_points_go", 6, true},
                                           HandCase{"six_points_back", -6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonHandOver, APressOnAButtonStopsAGlidingView) {
    CusButtonFixture f;
    f.t.down(700, 1200);  // empty content: the sensor
    f.t.advance(20);
    f.t.move(670, 1200);
    f.t.up(670, 1200);
    ASSERT_TRUE(f.sv->isGliding());
    f.t.advance(30);
    // The button moved along with the gliding content, so its centre is looked up instead of taken
    // as (400, 600).
    const auto c = testing_harness::centreOf(*f.btn);
    f.t.down(c.x, c.y);
    const double held = f.x();
    f.t.advance(200);
    EXPECT_FALSE(f.sv->isGliding());
    EXPECT_EQ(f.x(), held);
    f.t.up(c.x, c.y);
    EXPECT_EQ(f.released, 1);
}

TEST(ButtonHandOver, ADragStartingOnADisabledButtonScrollsAtOnce) {
    CusButtonFixture f;
    f.btn->setEnabled(false);
    f.t.down(400, 600);
    f.t.advance(20);
    // Two points are below the button's limit of five, yet the view follows at once: -500 - 2 =
    // -502.
    f.t.move(398, 600);
    EXPECT_EQ(f.x(), -502);
    f.t.advance(200);
    f.t.up(398, 600);
    EXPECT_EQ(f.released, 0);
}

TEST(ButtonHandOver, AButtonInATableRowHandsItsDragToTheTable) {
    TestEngine t;
    int released = 0;
    std::shared_ptr<engine::TableView> table;
    engine::TableViewOptions o;
    o.left = 0;
    o.top = 0;
    o.width = 400;
    o.height = 600;
    // Captures the table pointer by reference while it is still null. That works because rows are
    // inserted only after newTableView's result is assigned, so scrollTargetOf gets the real
    // table.
    o.onRowRender = [&](engine::RowRenderEvent& e) {
        auto b = makeButton(e.row, 200, 50, &released);
        b->view = ui::scrollTargetOf(table);
    };
    table = engine::newTableView(o);
    for (int i = 0; i < 50; ++i) {
        engine::RowOptions r;
        r.rowHeight = 100;
        table->insertRow(r);
    }
    EXPECT_EQ(ui::scrollTargetOf(table), ui::scrollTargetOf(table));  // one per view
    t.down(200, 150);  // row 2's button
    t.advance(20);
    t.move(200, 140);
    EXPECT_EQ(table->getContentPosition(), 0);
    t.advance(20);
    t.move(200, 40);
    EXPECT_EQ(table->getContentPosition(), -100);
    t.advance(200);
    t.up(200, 40);
    EXPECT_EQ(released, 0);
    // A tap is still a tap.
    t.tapAt(200, 350);
    // With the table at -100, screen y 350 is content y 450, the centre of row 5's button.
    EXPECT_EQ(released, 1);
}

TEST(ButtonHandOver, AnEngineScrollViewTargetStopsAndTakesOver) {
    TestEngine t;
    engine::ScrollViewOptions o;
    o.left = 0;
    o.top = 0;
    o.width = 400;
    o.height = 600;
    auto view = engine::newScrollView(o);
    auto content = engine::newRect(nullptr, 0, 0, 400, 3000);
    content->anchorX = content->anchorY = 0;
    view->insert(content);
    auto target = ui::scrollTargetOf(view);
    ASSERT_NE(target, nullptr);
    engine::ScrollToPositionOptions s;
    s.y = -1000;
    view->scrollToPosition(s);
    t.advance(100);
    ASSERT_TRUE(view->isMoving());
    target->stopAtCurrentPosition();
    const double held = view->getContentPosition().y;
    t.advance(500);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(view->getContentPosition().y, held);

    // The test's own strong references to target and view are dropped before the check, so a
    // target kept alive by anything else would show here.
    std::weak_ptr<ui::ScrollTarget> weak = target;
    target.reset();
    view->removeSelf();
    view.reset();
    EXPECT_TRUE(weak.expired());  // the target goes with its view
}
