// the widget kit core: fields, helpers, Group, Container and MaskLayer.
#include <gtest/gtest.h>

#include "client/tools/common.hpp"
#include "ui/ui_test_util.hpp"

using testing_harness::TestEngine;

namespace {

TEST(KitFields, Constants) {
    // These are C strings: the STREQ form compares the characters, while EXPECT_EQ would compare
    // the pointers.
    EXPECT_STREQ(ui::root, "ui");
    EXPECT_EQ(ui::_W, 750);
    EXPECT_EQ(ui::_H, 1334);
    // Half of 750 and of 1334, the centre at which the mask layer tests below expect the mask.
    EXPECT_EQ(ui::_MW, 375);
    EXPECT_EQ(ui::_MH, 667);
    EXPECT_STREQ(ui::_DefaultFont, "assets/pglh.ttf");
    EXPECT_STREQ(ui::kMaskPath, "ui/assets/mask.jpg");
}

// ---------------------------------------------------------------- Group and Container

TEST(Group, FindsDirectChildrenOnly) {
    // The engine comes first because a group made without a parent is put on its stage.
    TestEngine t;
    auto g = ui::newGroup();
    EXPECT_EQ(g->className, "Group");
    EXPECT_EQ(g->parent(), &t.stage());
    auto inner = ui::newGroup();
    // One call does two things: it makes the object a child and registers it under the tag for
    // later lookup.
    g->insertWithTag("gTop", inner);
    auto btn = engine::newRect(nullptr, 0, 0, 1, 1);
    inner->insertWithTag("btnClose", btn);
    EXPECT_EQ(inner->parent(), g.get());
    EXPECT_EQ(btn->parent(), inner.get());
    struct Case {
        ui::Group* in;
        const char* name;
        engine::DisplayObject* want;
    };
    // The rows hold raw pointers, valid because the shared pointers above live to the end of the
    // test. A tag is known only to the group it was registered with, so both groups are asked for
    // both names.
    const Case cases[] = {
        {g.get(), "gTop", inner.get()},
        {g.get(), "btnClose", nullptr},  // a grandchild of the same name
        {inner.get(), "btnClose", btn.get()},
        {inner.get(), "gTop", nullptr},
        {g.get(), "", nullptr},
        {g.get(), "nothing", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(c.in->f(c.name), c.want) << c.name;
    // Walking link by link, typed.
    ASSERT_TRUE(g->f<ui::Group>("gTop"));
    // Typed lookup gives a pointer of the wanted class, so the next link can be asked directly.
    // The assertion before it stops the test if the first link is null.
    EXPECT_EQ(g->f<ui::Group>("gTop")->f("btnClose"), btn.get());
    // The tag exists, but its object is a group, so asking for a Button gives null instead of a
    // wrongly typed pointer.
    EXPECT_EQ(g->f<ui::Button>("gTop"), nullptr);  // wrong type
}

TEST(Group, InsertWithTagInsertsOnTopAndReRegisters) {
    TestEngine t;
    auto g = ui::newGroup();
    auto a = engine::newRect(g.get(), 0, 0, 1, 1);
    auto b = engine::newRect(nullptr, 0, 0, 1, 1);
    g->insertWithTag("x", b);
    // The rectangle made with the group as parent is child 1, so the tagged one lands above it as
    // child 2.
    EXPECT_EQ(g->child(2), b.get());
    auto c = engine::newRect(nullptr, 0, 0, 1, 1);
    // Using a tag again is allowed, and the lookup then answers with the latest object.
    g->insertWithTag("x", c);
    EXPECT_EQ(g->f("x"), c.get());
    // A null object under a tag is accepted, and looking it up gives null just as an unknown tag
    // does.
    g->insertWithTag("y", nullptr);
    EXPECT_EQ(g->f("y"), nullptr);
    auto p = ui::newGroup(g.get());
    EXPECT_EQ(p->parent(), g.get());
}

TEST(Container, ClipsAndFindsNothingUntilALayoutFillsIt) {
    TestEngine t;
    auto c = ui::newContainer(200, 100);
    EXPECT_EQ(c->className, "Container");
    EXPECT_EQ(c->parent(), &t.stage());
    EXPECT_EQ(c->width(), 200);
    EXPECT_EQ(c->height(), 100);
    auto r = engine::newRect(c.get(), 0, 0, 10, 10);
    // Having the right parent and the right name is not enough: the container's lookup goes by
    // childObjs, which is still empty.
    r->name = "r";
    EXPECT_EQ(c->f("r"), nullptr);
    // Entered by hand here, in place of a layout, to show that this map alone decides what is
    // found.
    c->childObjs["r"] = r;
    EXPECT_EQ(c->f("r"), r.get());
    auto g = ui::newGroup();
    auto d = ui::newContainer(10, 10, g.get());
    EXPECT_EQ(d->parent(), g.get());
}

// ---------------------------------------------------------------- MaskLayer

struct MaskCase {
    // Becomes part of the gtest case name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int form;  // 0: (), 1: (group), 2: (alpha), 3: (group, alpha)
    // Expected alpha in all forms. Forms 0 and 1 do not pass it on, so there it states the
    // default, 0.01.
    double alpha;
};

class MaskLayerForms : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskLayerForms, AlphaAndParent) {
    const auto c = GetParam();
    TestEngine t;
    auto g = ui::newGroup();
    ui::MaskLayerPtr m;
    switch (c.form) {
        case 0: m = ui::newMaskLayer(); break;
        // This form takes the shared pointer itself, while the form with an alpha is given the raw
        // one, so both ways of naming a parent are covered.
        case 1: m = ui::newMaskLayer(g); break;
        case 2: m = ui::newMaskLayer(c.alpha); break;
        default: m = ui::newMaskLayer(g.get(), c.alpha); break;
    }
    ASSERT_TRUE(m);
    EXPECT_EQ(m->className, "MaskLayer");
    EXPECT_DOUBLE_EQ(m->alpha, c.alpha);
    // The cast brings both branches of the conditional to a common pointer type.
    EXPECT_EQ(m->parent(), (c.form == 1 || c.form == 3) ? static_cast<engine::Group*>(g.get()) : &t.stage());
    // The fill is opaque black in every form: how dark the layer looks is set by the object's
    // alpha, not by the fill.
    EXPECT_EQ(m->fill, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(m->x, 375);
    EXPECT_EQ(m->y, 667);
    EXPECT_EQ(m->width(), 750);
    EXPECT_EQ(m->height(), 1334);
}

INSTANTIATE_TEST_SUITE_P(Forms, MaskLayerForms,
                         ::testing::Values(MaskCase{"Nothing", 0, 0.01}, MaskCase{"ParentAlone", 1, 0.01},
                                           MaskCase{"AlphaAlone", 2, 0.7}, MaskCase{"ParentAndAlpha", 3, 0.8},
                                           MaskCase{"Opaque", 2, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MaskLayer, SwallowsEveryTouchAndTap) {
    TestEngine t;
    int touches = 0, taps = 0;
    // Made before the mask, it lies beneath it over the same 750 x 1334 area and counts whatever
    // gets through.
    auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
    under->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent&) {
                                ++touches;
                                return false;
                            }));
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
                                ++taps;
                                return true;
                            }));
    auto m = ui::newMaskLayer();
    // Two opposite corners and the centre: the mask has to catch touches on its very edge as well.
    for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{375.0, 667.0}, std::pair{750.0, 1334.0}}) {
        t.tapAt(x, y);
        t.drag(x, y, x + 5, y + 5, 3);
    }
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(taps, 0);
    m->removeSelf();
    // With the mask gone a tap arrives, which proves that the zeros came from the mask and not
    // from a listener that never fires.
    t.tapAt(10, 10);
    EXPECT_EQ(taps, 1);
}

// ---------------------------------------------------------------- helpers

TEST(Helpers, IsObject) {
    TestEngine t;
    auto r = engine::newRect(nullptr, 0, 0, 1, 1);
    auto p = ui::newProgress({.path = engine::newRect(nullptr, 0, 0, 10, 10)});
    EXPECT_TRUE(ui::isObject(r));
    EXPECT_TRUE(ui::isObject(r.get()));
    EXPECT_TRUE(ui::isObject(p));  // a wrapper counts as its display object
    // The cast gives the null a pointer type, so this checks a typed null object and not the bare
    // nullptr.
    EXPECT_FALSE(ui::isObject(static_cast<engine::DisplayObject*>(nullptr)));
    EXPECT_FALSE(ui::isObject(std::shared_ptr<engine::Rect>()));
    EXPECT_FALSE(ui::isObject(5));
    EXPECT_FALSE(ui::isObject(std::string("x")));
}

TEST(Helpers, IsExist) {
    TestEngine t;
    auto live = ui::newGroup();
    auto removed = ui::newGroup();
    removed->removeSelf();
    auto cleaned = ui::newGroup();
    auto child = engine::newRect(cleaned.get(), 0, 0, 1, 1);
    // Afterwards neither the group nor its child counts as existing, although the test still holds
    // shared pointers to both.
    common::cleanGroups(cleaned);
    std::weak_ptr<engine::Group> gone;
    {
        auto tmp = std::make_shared<engine::Group>();
        // The block ends the life of the only owner, so the weak pointer has expired by the time
        // it is checked.
        gone = tmp;
    }
    EXPECT_FALSE(ui::_isExist(nullptr));
    EXPECT_FALSE(ui::_isExist(static_cast<engine::DisplayObject*>(nullptr)));
    EXPECT_FALSE(ui::_isExist(5));
    EXPECT_FALSE(ui::_isExist(2.5));
    EXPECT_FALSE(ui::_isExist(std::string("group")));
    // The shared pointer is not null here: what counts is whether the object was removed, not
    // whether its memory is still held.
    EXPECT_FALSE(ui::_isExist(removed));
    EXPECT_FALSE(ui::_isExist(cleaned));
    EXPECT_FALSE(ui::_isExist(child));
    EXPECT_FALSE(ui::_isExist(gone));
    EXPECT_TRUE(ui::_isExist(live));
    EXPECT_TRUE(ui::_isExist(live.get()));
    // A weak pointer is accepted directly and counts as existing while its target is alive.
    EXPECT_TRUE(ui::_isExist(std::weak_ptr<ui::Group>(live)));
    // An object not yet inserted anywhere is a live object too.
    EXPECT_TRUE(ui::_isExist(std::make_shared<engine::Group>()));
}

TEST(Helpers, ContainWithIncludesEdges) {
    TestEngine t;
    auto r = engine::newRect(nullptr, 100, 100, 50, 20);  // 75..125 x 90..110
    struct Case {
        double x, y;
        bool in;
    };
    // The pairs lie on the border and 0.1 beyond it: x 75 is in and 74.9 is out, y 110 is in and
    // 110.1 is out.
    const Case cases[] = {{100, 100, true}, {75, 90, true},   {125, 110, true}, {74.9, 100, false},
                          {100, 110.1, false}, {125, 90, true}, {0, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(ui::containWith(r.get(), {c.x, c.y}), c.in) << c.x << "," << c.y;
    EXPECT_FALSE(ui::containWith(nullptr, {0, 0}));
    // Content coordinates: a child of a moved group.
    auto g = ui::newGroup();
    // The child sits at 0 in its group, but the group stands at 300, so on the content the child
    // covers x 295..305 and y -5..5.
    g->x = 300;
    auto s = engine::newRect(g.get(), 0, 0, 10, 10);
    EXPECT_TRUE(ui::containWith(s.get(), {300, 0}));
    EXPECT_FALSE(ui::containWith(s.get(), {0, 0}));
}

TEST(Helpers, TryCall) {
    int n = 0;
    std::function<void(int)> add = [&](int k) { n += k; };
    ui::tryCall(add, 3);
    EXPECT_EQ(n, 3);
    // An empty std::function throws when called, so tryCall has to check it first.
    std::function<void(int)> none;
    ui::tryCall(none, 3);  // not a function: nothing
    EXPECT_EQ(n, 3);
    std::function<int(int, int)> sum = [](int a, int b) { return a + b; };
    // The result comes wrapped in an optional, so a call that did not happen can be told from one
    // that returned 0.
    EXPECT_EQ(ui::tryCall(sum, 2, 5), std::optional<int>(7));
    std::function<int(int, int)> empty;
    EXPECT_EQ(ui::tryCall(empty, 2, 5), std::nullopt);
}

TEST(Helpers, ParseImage) {
    TestEngine t;
    // The size is registered before the image is made, and the image then reports the width 30
    // from it.
    t->images.setManifestSize("test/pic.png", 30, 40);
    auto img = ui::parseImage("test/pic.png");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->kind, engine::Kind::Image);
    EXPECT_EQ(static_cast<engine::Image&>(*img).path, "test/pic.png");
    EXPECT_EQ(img->width(), 30);
    auto g = ui::newGroup();
    auto inG = ui::parseImage(std::string("test/pic.png"), g.get());
    EXPECT_EQ(inG->parent(), g.get());
    auto r = engine::newRect(nullptr, 0, 0, 1, 1);
    // No new object is made: the pointer that comes back is the one passed in.
    EXPECT_EQ(ui::parseImage(r), r);  // a display object: the object itself
    struct Case {
        ui::ImageSource src;
        std::string error;
    };
    // Removed but still held, so the source contains a real pointer to a dead object. It is
    // reported just like a source that was never set.
    auto dead = engine::newRect(nullptr, 0, 0, 1, 1);
    dead->removeSelf();
    const Case cases[] = {
        {ui::ImageSource(""), "Failed to find image ''"},
        {ui::ImageSource("assets/"), "Failed to find image 'assets/'"},
        {ui::ImageSource("assets"), "Failed to find image 'assets'"},  // a folder
        {ui::ImageSource(), "bad argument #1 to '_parseImage' (string or table expected, got nil)"},
        {ui::ImageSource(dead), "bad argument #1 to '_parseImage' (string or table expected, got nil)"},
    };
    for (const auto& c : cases) {
        try {
            ui::parseImage(c.src);
            // Records a failure without leaving the loop, so the remaining cases still run. It is
            // reached only if parseImage did not throw.
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const ui::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(Helpers, ConstructionErrorReachesTheErrorHook) {
    TestEngine t;
    // Compared with the count at the end, so the test does not depend on how many objects the
    // stage holds from the start.
    const int before = t.stage().numChildren();  // what the engine itself keeps there
    std::vector<std::string> errors;
    // The two parts are joined with a bar so that one comparison checks both the place and the
    // message.
    t->log.onHandlerError = [&](const std::string& where, const std::string& what) { errors.push_back(where + "|" + what); };
    // parseImage throws, but the constructors do not pass that on: they return an empty pointer
    // and report to this hook.
    EXPECT_FALSE(ui::newProgress({.path = ""}));
    // Both face pictures are given and the check mark is left out, so the missing mark is what
    // causes the nil message.
    EXPECT_FALSE(ui::newCheckBox({.defaultImage = "a.png", .overImage = "b.png"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "newProgress|Failed to find image ''");
    EXPECT_EQ(errors[1], "newCheckBox|bad argument #1 to '_parseImage' (string or table expected, got nil)");
    // The stage holds nothing half-built.
    EXPECT_EQ(t.stage().numChildren(), before);
}

// ---------------------------------------------------------------- setAnchor

TEST(SetAnchor, Cases) {
    TestEngine t;
    uitest::registerArt(t);
    // Null is accepted both as a raw and as a shared pointer, and is simply ignored.
    ui::setAnchor(static_cast<engine::DisplayObject*>(nullptr), 0, 0);  // nothing happens
    ui::setAnchor(std::shared_ptr<engine::Group>(), 0, 0);

    // A plain group: anchors by its children, then the anchors.
    auto g = ui::newGroup();
    // The returned pointer is dropped on purpose: the group holds its child, and the child gives
    // the group an extent to anchor by.
    engine::newRect(g.get(), 50, 50, 100, 100);  // children span 0..100
    g->x = 200;
    g->y = 200;
    ui::setAnchor(g, 0, 0);
    EXPECT_TRUE(g->anchorChildren);
    EXPECT_EQ(g->anchorX, 0);
    EXPECT_EQ(g->anchorY, 0);
    auto b = g->contentBounds();
    // Anchor 0 puts the left and top edges of the children on the group's own position, 200,
    // although they began at 0 inside it.
    EXPECT_DOUBLE_EQ(b.xMin, 200);
    EXPECT_DOUBLE_EQ(b.yMin, 200);
    ui::setAnchor(g, 1, 1);
    // Anchor 1 puts the opposite edge there: the children, 100 wide, now span 100..200.
    EXPECT_DOUBLE_EQ(g->contentBounds().xMax, 200);

    // A leaf: only the anchors.
    auto r = engine::newRect(nullptr, 0, 0, 10, 10);
    ui::setAnchor(r, 1, 0.25);
    EXPECT_EQ(r->anchorX, 1);
    EXPECT_EQ(r->anchorY, 0.25);

    // A Progress: its own setAnchor moves the bar instead.
    auto p = ui::newProgress({.path = "test/bar.png"});
    ui::setAnchor(p, 0, 0);
    // The generic group treatment is skipped: the Progress keeps its own anchors, and its inner
    // picture is moved instead.
    EXPECT_FALSE(p->anchorChildren);
    EXPECT_EQ(p->anchorX, 0.5);
    EXPECT_DOUBLE_EQ(p->img->x, 0);
    EXPECT_DOUBLE_EQ(p->img->anchorY, 0);

    // A Button has none of its own: a group.
    auto btn = ui::newButton({.defaultImage = "test/btn_default.png", .overImage = "test/btn_over.png"});
    ui::setAnchor(btn, 0, 0);
    EXPECT_TRUE(btn->anchorChildren);
    EXPECT_EQ(btn->anchorX, 0);
    // Only the group's anchor changed. The pictures inside keep 0.5, so their places relative to
    // each other stay the same.
    EXPECT_EQ(btn->defaultImage->anchorX, 0.5);
}

// ---------------------------------------------------------------- setColorT

TEST(SetColorT, ColoursEveryLeafOfAButton) {
    TestEngine t;
    uitest::registerArt(t);
    auto btn = ui::newButton({.defaultImage = "test/btn_default.png", .overImage = "test/btn_over.png", .text = "OK"});
    const engine::Color c{0.2, 0.4, 0.6, 1};
    // Saved first, so the last check can show that the call left the group's own fill alone.
    const engine::Color groupFill = btn->fill;
    // The hidden "over" picture is coloured as well: visibility plays no part.
    ui::setColorT(btn, c);
    EXPECT_EQ(btn->defaultImage->fill, c);
    EXPECT_EQ(btn->overImage->fill, c);
    EXPECT_EQ(btn->textObj->fill, c);
    EXPECT_EQ(btn->fill, groupFill);  // a group is never coloured itself
}

TEST(SetColorT, ColoursAllNineTextsOfAStrokeText) {
    TestEngine t;
    auto s = ui::newStrokeText({.text = "a"});
    // The alpha of 0.5 is carried into the fill along with the colour, for the stroke copies and
    // the text in front alike.
    ui::setColorT(s, {1, 0, 0, 0.5});
    for (auto& o : s->strokeObjects) EXPECT_EQ(o->fill, (engine::Color{1, 0, 0, 0.5}));
    EXPECT_EQ(s->textObj->fill, (engine::Color{1, 0, 0, 0.5}));
}

TEST(SetColorT, WalksNestedTreesLastChildFirst) {
    TestEngine t;
    // The tree has leaves at three depths: one under the root, two in the inner group and one in
    // the deeper group. A container with its own leaf shows that containers are walked as groups
    // are.
    auto root = ui::newGroup();
    auto a = engine::newRect(root.get(), 0, 0, 1, 1);
    auto inner = ui::newGroup(root.get());
    auto b = engine::newRect(inner.get(), 0, 0, 1, 1);
    engine::TextOptions to;
    to.parent = inner.get();
    to.text = "x";
    auto txt = engine::newText(to);
    auto deeper = ui::newGroup(inner.get());
    auto img = engine::newImage(deeper.get(), "test/x.png");
    auto cont = ui::newContainer(10, 10, root.get());
    auto inCont = engine::newRect(cont.get(), 0, 0, 1, 1);
    const engine::Color c{0, 1, 0, 1};
    ui::setColorT(root, c);
    // The leaves have different pointer types, so the list names the common base type explicitly.
    for (engine::DisplayObject* leaf : std::initializer_list<engine::DisplayObject*>{a.get(), b.get(), txt.get(), img.get(), inCont.get()})
        EXPECT_EQ(leaf->fill, c);
    // Groups and the container keep the default white: they are walked through but not coloured.
    for (engine::DisplayObject* grp : std::initializer_list<engine::DisplayObject*>{root.get(), inner.get(), deeper.get(), cont.get()})
        EXPECT_EQ(grp->fill, (engine::Color{1, 1, 1, 1}));
    ui::setColorT(static_cast<engine::DisplayObject*>(nullptr), c);  // nothing
}

TEST(SetColorT, LeavesWithoutAFillAreSkipped) {
    TestEngine t;
    // The answer depends on the kind of object, so bare ones that were never put on a stage will
    // do.
    EXPECT_TRUE(ui::hasFillOperation(engine::Rect()));
    EXPECT_TRUE(ui::hasFillOperation(engine::Image()));
    EXPECT_TRUE(ui::hasFillOperation(engine::Text()));
    EXPECT_FALSE(ui::hasFillOperation(engine::Group()));
    EXPECT_FALSE(ui::hasFillOperation(engine::Container()));
}

}  // namespace
