// module layout.
#include <gtest/gtest.h>

#include "client/tools/layout.hpp"
#include "harness/harness.hpp"

// Checks where the layout helpers put objects in rows and columns, next to each other and on the
// screen centre. The helpers add up scaled sizes and gaps, find the starting edge, and set anchor
// and position on the objects directly, so the tests read x, y and the anchors back. The fixture
// keeps an engine alive and makes rectangles without a parent; the tests hold them, while the
// helpers receive raw pointers.
class Layout : public ::testing::Test {
protected:
    testing_harness::TestEngine te;
    std::shared_ptr<engine::Rect> rect(double w, double h) { return engine::newRect(nullptr, 0, 0, w, h); }
};

TEST_F(Layout, RowsTable) {
    struct Case {
        const char* what;
        void (*place)(const layout::Objects&);
        double ax, bx;
    };
    // The row for centerInX(375, 10) is 100 + 10 + 50 = 160 wide, so it starts at 375 - 80 = 295
    // and the second object follows at 295 + 110 = 405. leftInX ends the row at 700, rightInX
    // starts it at 20, and a negative gap makes the objects overlap.
    const Case cases[] = {
        {"centerInX(375, 10)", [](const layout::Objects& o) { layout::centerInX(375, 10, o); }, 295, 405},
        {"centerInX(375)", [](const layout::Objects& o) { layout::centerInX(375, o); }, 300, 400},
        {"leftInX(700, 10)", [](const layout::Objects& o) { layout::leftInX(700, 10, o); }, 540, 650},
        {"rightInX(20, 10)", [](const layout::Objects& o) { layout::rightInX(20, 10, o); }, 20, 130},
        {"rightInX(20, -30)", [](const layout::Objects& o) { layout::rightInX(20, -30, o); }, 20, 90},
        {"centerInX(0, -10)", [](const layout::Objects& o) { layout::centerInX(0, -10, o); }, -70, 20},
    };
    for (const auto& c : cases) {
        auto a = rect(100, 40), b = rect(50, 40);
        // Starts from a centred anchor, so that the check for 0 below proves the helper moved it
        // to the left edge.
        a->anchorX = b->anchorX = 0.5;
        c.place({a.get(), b.get()});
        EXPECT_EQ(a->x, c.ax) << c.what;
        EXPECT_EQ(b->x, c.bx) << c.what;
        EXPECT_EQ(a->anchorX, 0) << c.what;
        EXPECT_EQ(a->anchorY, 0.5) << c.what;
        EXPECT_EQ(b->anchorX, 0) << c.what;
    }
}

TEST_F(Layout, RowUsesSignedScales) {
    auto a = rect(100, 10), b = rect(50, 10), c = rect(20, 10);
    a->xScale = 0.5;   // 50
    b->xScale = -1;    // -50: a flipped object counts negative
    layout::rightInX(0, 10, {a.get(), b.get(), c.get()});
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 60);
    // The flipped object moves the position back: 60 - 50 + 10 = 20.
    EXPECT_EQ(c->x, 20);
}

TEST_F(Layout, NullObjectsAreSkipped) {
    auto a = rect(100, 10), b = rect(50, 10);
    // A null entry takes no width and no gap, so the positions equal those of the row without it.
    layout::centerInX(375, 10, {a.get(), nullptr, b.get()});
    EXPECT_EQ(a->x, 295);
    EXPECT_EQ(b->x, 405);
    layout::centerInX(375, {});
}

TEST_F(Layout, Columns) {
    auto a = rect(10, 100), b = rect(10, 50);
    a->anchorX = 0.3;
    layout::centerInY(667, 10, {a.get(), b.get()});
    // The height is 100 + 10 + 50 = 160, so the column starts at 667 - 80 = 587.
    EXPECT_EQ(a->y, 587);
    EXPECT_EQ(b->y, 697);
    EXPECT_EQ(a->anchorY, 0);
    EXPECT_EQ(a->anchorX, 0.3);  // the horizontal anchor is left alone
    // Without a gap argument the objects touch: 100 + 100 = 200.
    layout::bottomInY(100, {a.get(), b.get()});
    EXPECT_EQ(a->y, 100);
    EXPECT_EQ(b->y, 200);
}

TEST_F(Layout, BottomSamePosSetXYCenter) {
    auto a = rect(10, 40), b = rect(10, 100);
    b->y = 200;  // anchors 0.5
    layout::bottom(a.get(), b.get());
    // 200 + 50 + 20 = 270: half of each height lies between the two centres.
    EXPECT_EQ(a->y, 200 + 100 * 0.5 + 40 * 0.5);
    b->yScale = -2;  // abs of the scale
    b->anchorY = 0;
    a->anchorY = 1;
    layout::bottom(a.get(), b.get());
    EXPECT_EQ(a->y, 200 + 100 * 2 + 40 * 0);
    b->x = 33;
    layout::samePos(a.get(), b.get());
    EXPECT_EQ(a->x, 33);
    EXPECT_EQ(a->y, 200);
    layout::setY(5, {a.get(), b.get()});
    layout::setX(7, {a.get(), b.get()});
    EXPECT_EQ(a->y, 5);
    EXPECT_EQ(b->y, 5);
    EXPECT_EQ(a->x, 7);
    EXPECT_EQ(b->x, 7);
    layout::center(a.get());
    EXPECT_EQ(a->x, 375);
    EXPECT_EQ(a->y, 667);
    EXPECT_EQ(a->anchorX, 0.5);
    EXPECT_EQ(a->anchorY, 0.5);
    // A null object must be skipped without a crash.
    layout::bottom(nullptr, b.get());
    layout::center(nullptr);
}

TEST_F(Layout, SetAnchorOnGroupAnchorsByChildren) {
    auto g = engine::newGroup();
    engine::newRect(g.get(), 0, 0, 60, 30);
    layout::setAnchor(g.get(), 0, 0.5);
    // For a group the helper also switches on anchorChildren, which a plain rectangle does not
    // need.
    EXPECT_TRUE(g->anchorChildren);
    EXPECT_EQ(g->anchorX, 0);
    EXPECT_EQ(g->anchorY, 0.5);
    layout::setAnchor(nullptr, 0, 0);
    auto g2 = engine::newGroup();
    engine::newRect(g2.get(), 0, 0, 60, 30);
    auto r = rect(40, 10);
    layout::centerInX(375, 0, {g2.get(), r.get()});
    EXPECT_TRUE(g2->anchorChildren);
    // The group counts with the 60 width of its child: 60 + 40 = 100, so the row starts 50 left of
    // the centre.
    EXPECT_EQ(g2->x, 375 - 50);
    EXPECT_EQ(r->x, 375 + 10);
}
