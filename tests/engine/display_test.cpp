/*
 * Checks the basic rules of the display tree on small scenes whose positions can be worked out by
 * hand: child order and ownership, anchors and bounds, coordinate conversion, removal, text size
 * and extra fields. Each test starts its own TestEngine before it creates objects, since an object
 * made without a parent goes onto that engine's stage. Several tests ask for a value, change one
 * property and ask again, so they also show that the change takes effect without a frame passing.
 */
#include <gtest/gtest.h>

#include "harness/harness.hpp"

using testing_harness::TestEngine;

TEST(Display, ChildrenCountFromOneBottomToTop) {
    TestEngine t;
    auto g = engine::newGroup();
    auto a = engine::newRect(g.get(), 0, 0, 1, 1);
    auto b = engine::newRect(g.get(), 0, 0, 1, 1);
    EXPECT_EQ(g->numChildren(), 2);
    EXPECT_EQ(g->child(1), a.get());
    EXPECT_EQ(g->child(2), b.get());
    EXPECT_EQ(g->child(3), nullptr);
    EXPECT_EQ(g->child(0), nullptr);
    // The last child is the topmost, so moving a to the front gives it index 2 and pushes b down
    // to 1.
    a->toFront();
    EXPECT_EQ(g->child(2), a.get());
}

TEST(Display, InsertReparentsAndRefusesCycles) {
    TestEngine t;
    auto g1 = engine::newGroup();
    auto g2 = engine::newGroup(g1.get());
    auto r = engine::newRect(g1.get(), 0, 0, 1, 1);
    g2->insert(r);
    EXPECT_EQ(r->parent(), g2.get());
    // Only g2 is left here, as r has moved into it.
    EXPECT_EQ(g1->numChildren(), 1);
    g2->insert(g1);  // g1 holds g2: refused
    EXPECT_EQ(g1->parent(), &t.stage());
}

TEST(Display, AnchorsAndContentBounds) {
    TestEngine t;
    auto r = engine::newRect(nullptr, 100, 200, 40, 20);
    auto b = r->contentBounds();
    // The default anchor is the centre, so the box runs from 100 - 40 / 2 to 100 + 40 / 2.
    EXPECT_DOUBLE_EQ(b.xMin, 80);
    EXPECT_DOUBLE_EQ(b.xMax, 120);
    EXPECT_DOUBLE_EQ(b.yMin, 190);
    r->anchorX = 0;
    r->anchorY = 0;
    b = r->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 100);
    EXPECT_DOUBLE_EQ(b.yMax, 220);
    r->rotation = 90;  // a 40x20 box turned on its side around its top-left corner
    b = r->contentBounds();
    // The width now runs down, from 200 to 240, and the height runs left, from 100 to 80. The
    // tolerance absorbs the rounding of the sine and cosine.
    EXPECT_NEAR(b.xMin, 80, 1e-9);
    EXPECT_NEAR(b.yMax, 240, 1e-9);
}

TEST(Display, GroupAnchorChildren) {
    TestEngine t;
    auto g = engine::newGroup();
    engine::newRect(g.get(), 50, 50, 100, 100)->anchorX = 0;  // spans x 50..150
    g->x = 300;
    g->y = 300;
    auto b = g->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 350);
    g->anchorChildren = true;  // anchored at the centre of its children
    b = g->contentBounds();
    // The children's middle, local x 100, now lands on the group's x of 300, which gives 250..350.
    EXPECT_DOUBLE_EQ(b.xMin, 250);
    EXPECT_DOUBLE_EQ(b.xMax, 350);
    EXPECT_DOUBLE_EQ(g->width(), 100);
}

TEST(Display, LocalToContentThroughNestedGroups) {
    TestEngine t;
    auto g = engine::newGroup();
    g->x = 10;
    g->y = 20;
    g->xScale = 2;
    auto inner = engine::newGroup(g.get());
    inner->x = 5;
    auto p = inner->localToContent(1, 1);
    EXPECT_DOUBLE_EQ(p.x, 10 + 2 * (5 + 1));
    // Only x is scaled, so y is just 20 + 1.
    EXPECT_DOUBLE_EQ(p.y, 21);
    auto back = inner->contentToLocal(p.x, p.y);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, 1, 1e-12);
}

TEST(Display, RemovedObjectIsDeadAndHarmless) {
    TestEngine t;
    auto g = engine::newGroup();
    auto r = engine::newRect(g.get(), 0, 0, 10, 10);
    g->removeSelf();
    EXPECT_TRUE(g->isDead());
    EXPECT_TRUE(r->isDead());
    r->removeSelf();  // twice is fine
    g->insert(engine::newRect(nullptr, 0, 0, 1, 1));  // a dead group takes nothing
    // The one child counted is r, which stays listed although it is dead.
    EXPECT_EQ(g->numChildren(), 1);
    r->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    EXPECT_FALSE(r->hasTouchListeners());
    engine::TransitionParams p;
    p.set("x", 5);
    auto h = t->transitions.to(r, p);
    // A transition on a dead object still returns a handle, but it never runs.
    EXPECT_FALSE(t->transitions.isRunning(h));
}

TEST(Display, TextMeasuresAtOnce) {
    TestEngine t;
    engine::TextOptions o;
    o.text = "abc";
    o.fontSize = 20;
    auto txt = engine::newText(o);
    EXPECT_GT(txt->width(), 0);
    EXPECT_GT(txt->height(), 0);
    double w = txt->width();
    txt->setText("abcabc");
    EXPECT_GT(txt->width(), w);
    engine::TextOptions boxed = o;
    // With no spaces to break at, the text can only wrap inside the word.
    boxed.text = std::string(200, 'x');
    boxed.width = 100;
    auto wrapped = engine::newText(boxed);
    EXPECT_EQ(wrapped->width(), 100);
    EXPECT_GT(wrapped->lines().size(), 1u);
}

TEST(Display, ExtraFieldsBag) {
    TestEngine t;
    auto r = engine::newRect(nullptr, 0, 0, 1, 1);
    r->fields["servantID"] = 12;
    ASSERT_NE(r->field<int>("servantID"), nullptr);
    EXPECT_EQ(*r->field<int>("servantID"), 12);
    // The type asked for must match the stored one: a mismatch gives null, just as an absent name
    // does, with no conversion.
    EXPECT_EQ(r->field<std::string>("servantID"), nullptr);
    EXPECT_EQ(r->field<int>("absent"), nullptr);
}
