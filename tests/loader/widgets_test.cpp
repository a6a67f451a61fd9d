// gUI's toasts, number images, switches, tabs and progress wrappers.
#include "client/gamelib/gUI_widgets.hpp"

#include <gtest/gtest.h>

#include "client/gamelib/gColor.hpp"
#include "client/ui/init.hpp"
#include "loaderWorld.hpp"

using namespace loader_test;
using client::GUIWidgets;

namespace {

// Gives the bare picture names of a group's children in order. The cast is unchecked, so the group
// may hold nothing but images.
std::vector<std::string> namesOf(engine::Group& g) {
    std::vector<std::string> out;
    for (const auto& c : g.children()) {
        const std::string& p = static_cast<engine::Image&>(*c).path;
        const size_t slash = p.rfind('/');
        // The 5 is the slash and the four characters of ".png": a path ending in "/rmb.png" has 8
        // characters from the slash on, and 8 - 5 leaves the 3 of "rmb".
        out.push_back(p.substr(slash + 1, p.size() - slash - 5));
    }
    return out;
}

}  // namespace

TEST(NumImg, CharacterMaps) {
    const std::pair<const char*, const char*> own[] = {{"/", "gang"}, {".", "dot"}, {"亿", "y"}, {"万", "w"}, {"+", "add"},
                                                      {"-", "sub"},  {"¥", "rmb"}, {"A", "a"},  {"B", "b"},  {"区", "q"}};
    for (const auto& [ch, name] : own) EXPECT_EQ(GUIWidgets::numImageName(ch), name) << ch;
    // A character without an entry keeps its own name, even one such as "~". So "q" and "区" share
    // one picture.
    for (const char* same : {"0", "9", "x", "q", "~"}) EXPECT_EQ(GUIWidgets::numImageName(same), same);
    EXPECT_EQ(GUIWidgets::numImagePath(4, "¥"), "assets/image/num/4/rmb.png");

    struct Case {
        client::NumText num;
        int type;
        std::vector<std::string> images;
    };
    // The number may be given as text, integer or fraction. Text keeps its form, so "¥6.00" shows
    // both zeros. Characters are split as whole UTF-8 sequences: "12区" is 5 bytes long but gives 3
    // images.
    const std::vector<Case> cases = {
        {"¥6.00", 4, {"rmb", "6", "dot", "0", "0"}},
        {"12区", 1, {"1", "2", "q"}},
        {-250, 1, {"sub", "2", "5", "0"}},
        {"1/5", 9, {"1", "gang", "5"}},
        {2.5, 12, {"2", "dot", "5"}},
        {"3万", 1, {"3", "w"}},
    };
    World w;
    for (const Case& c : cases) {
        auto g = w.gui().createNumImg({.num = c.num, .imgType = c.type});
        EXPECT_EQ(namesOf(*g), c.images) << c.num.text;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // path begins with the folder of the type.
        for (const auto& img : g->children())
            EXPECT_EQ(static_cast<engine::Image&>(*img).path.rfind("assets/image/num/" + std::to_string(c.type) + "/", 0), 0u);
    }
}

TEST(NumImg, PlacesImagesByDirectionAndSpan) {
    World w;
    // The sizes must be known before createNumImg runs, since it places each image by the width or
    // height of those before it.
    w.t->images.setManifestSize("assets/image/num/1/1.png", 20, 30);
    w.t->images.setManifestSize("assets/image/num/1/2.png", 24, 30);
    w.t->images.setManifestSize("assets/image/num/1/3.png", 28, 30);
    auto parent = ui::newGroup();
    auto h = w.gui().createNumImg({.num = 123, .xSpan = -5, .parent = parent.get(), .x = 10, .y = 20});
    EXPECT_EQ(h->parent(), parent.get());
    EXPECT_EQ(h->x, 10);
    EXPECT_EQ(h->y, 20);
    ASSERT_EQ(h->numChildren(), 3);
    EXPECT_EQ(h->child(1)->x, 0);
    EXPECT_EQ(h->child(2)->x, 15);  // overlaps the previous by 5
    // Each image starts at the left edge of the previous one plus its width and the span: 0 + 20 -
    // 5 = 15, then 15 + 24 - 5 = 34. The left anchor is what makes x the edge.
    EXPECT_EQ(h->child(3)->x, 34);
    EXPECT_EQ(h->child(1)->anchorX, 0);
    EXPECT_EQ(h->child(1)->anchorY, 0.5);

    auto v = w.gui().createNumImg({.num = "12", .ySpan = 2, .diret = "vertical"});
    // The same rule runs downwards here: a height of 30 plus the span of 2.
    EXPECT_EQ(v->child(2)->y, 32);
    EXPECT_EQ(v->child(2)->x, 0);
    // With a direction that is neither of the two the images lie on top of each other, and the
    // span has no effect.
    auto o = w.gui().createNumImg({.num = "12", .xSpan = 9, .diret = "none"});
    EXPECT_EQ(o->child(2)->x, 0);
    EXPECT_EQ(o->child(2)->y, 0);
}

TEST(Toast, TwoToastsLieInTheCentreAndFadeOnTheirOwnSchedule) {
    World w;
    auto first = w.gui().toast("数量不足");
    EXPECT_EQ(first->x, 375);
    EXPECT_EQ(first->y, 667);
    EXPECT_EQ(first->alpha, 0);
    // The label is taken by its name, or else as the second child, above the panel. Should neither
    // be a StrokeText, the cast gives null and the check below stops the test.
    auto* label = dynamic_cast<ui::StrokeText*>(first->f("txtToast") ? first->f("txtToast") : first->child(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textObj->fontSize, 40);
    EXPECT_EQ(label->textObj->fill, *client::GColor::getColor("lightWhite"));
    EXPECT_EQ(label->strokeObjects.front()->fill, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(static_cast<engine::Image*>(first->child(1))->path, GUIWidgets::kToastPanel);
    w.t.advance(150);
    EXPECT_EQ(first->alpha, 1);
    w.t.advance(150);
    // The second toast starts at 300 ms, so its whole schedule lies 300 ms later: the first goes
    // between 1090 and 1120 ms, the second between 1390 and 1420 ms. The newer one is the stage's
    // last child and is drawn on top.
    auto second = w.gui().toast("元宝不足");
    EXPECT_EQ(w.t->stage->children().back().get(), second.get());
    w.t.advance(1090 - 300);
    EXPECT_FALSE(first->isDead());
    w.t.advance(30);  // 1120 ms
    EXPECT_TRUE(first->isDead());
    EXPECT_FALSE(second->isDead());
    w.t.advance(1390 - 1120);
    EXPECT_FALSE(second->isDead());
    w.t.advance(30);
    EXPECT_TRUE(second->isDead());
}

TEST(Toast, ALongTextStaysOnOneLineAndThePanelKeepsItsSize) {
    World w;
    auto t = w.gui().toast(std::string(60, 'x') + "很长很长很长很长很长很长很长很长很长很长的一句话", 500);
    auto* panel = t->child(1);
    EXPECT_EQ(panel->width(), 480);
    auto* label = dynamic_cast<ui::StrokeText*>(t->child(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textObj->lines().size(), 1u);
    // One line that is wider than the panel shows that the text is not wrapped to fit and that the
    // panel does not grow with it.
    EXPECT_GT(label->textObj->width(), panel->width());
}

TEST(Switch, TapsToggleDragsPickTheSideAndSetIsOnIsSilent) {
    World w;
    std::vector<bool> heard;
    auto s = w.gui().createSwitch({.listener = [&](const client::SwitchEvent& e) { heard.push_back(e.target->isON); }});
    s->x = 375;
    s->y = 400;
    const double r = s->range();
    // The range is half the way the flag can travel: a width of 100 less the flag's 44 leaves 56,
    // so the flag moves between -28 and 28 around the centre.
    EXPECT_EQ(r, (100 - 44) / 2.0);
    EXPECT_TRUE(s->isON);
    EXPECT_EQ(s->flag->x, r);
    // The mask of the off picture has to share the flag's x at every moment, or the picture's edge
    // would part from the flag.
    EXPECT_EQ(s->imgOff->mask.x, r);
    EXPECT_EQ(s->imgOff->mask.path, client::Switch::kMaskPath);

    w.t.tapAt(375, 400);  // a tap on a switch that is on turns it off
    EXPECT_FALSE(s->isON);
    EXPECT_EQ(heard, std::vector<bool>{false});
    // State and listener change at the release, while flag and mask slide to the other side
    // afterwards and are there within 60 ms.
    w.t.advance(60);
    EXPECT_EQ(s->flag->x, -r);
    EXPECT_EQ(s->imgOff->mask.x, -r);

    s->setIsON(true);  // at once, silent
    EXPECT_EQ(s->flag->x, r);
    EXPECT_EQ(heard.size(), 1u);

    // A drag from on that ends right of the centre leaves it on and still calls back.
    w.t.down(375 + r, 400);
    // The flag goes from 28 to 18, still right of the centre. The listener hears true although the
    // state was true before, so a call does not mean that the state has changed.
    w.t.move(375 + r - 10, 400);
    EXPECT_EQ(s->flag->x, r - 10);
    EXPECT_EQ(s->imgOff->mask.x, r - 10);
    w.t.up(375 + r - 10, 400);
    EXPECT_TRUE(s->isON);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // Dragged far left: clamped, and off.
    w.t.advance(60);
    // The press is aimed at the flag, so the wait above lets it settle at the right end first. The
    // finger then goes 303 points left, far more than the 56 there are, and the flag stops at -28.
    w.t.down(375 + r, 400);
    w.t.move(100, 400);
    EXPECT_EQ(s->flag->x, -r);
    w.t.up(100, 400);
    EXPECT_FALSE(s->isON);

    // The starting state is placed at once, with no slide to wait for.
    auto off = w.gui().createSwitch({.isON = false});
    EXPECT_FALSE(off->isON);
    EXPECT_EQ(off->flag->x, -r);
}

TEST(Tab, CheckedAndDefaultLooksInBothModes) {
    World w;
    auto colourTab = ui::newGroup();
    auto btn = ui::newButton({.defaultImage = "assets/image/test/t.png", .overImage = "assets/image/test/t2.png"});
    colourTab->insertWithTag("btn", btn);
    auto name = ui::newStrokeText({.text = "门客"});
    colourTab->insertWithTag("btnName", name);
    int listened = 0, lost = 0, hovers = 0, outs = 0;
    auto tab = w.gui().pakTab(*colourTab, {.listener = [&] { ++listened; },
                                           .onLoseCheck = [&] { ++lost; },
                                           .onHover = [&] { ++hovers; },
                                           .outHover = [&] { ++outs; }});
    ASSERT_TRUE(tab);
    // Without the pictures imgDefault and imgOver the tab shows its state by the colours and
    // height of its name.
    EXPECT_FALSE(tab->imageMode());
    tab->setChecked(true);
    // Checking disables the button, which is why a checked tab can't be pressed again.
    EXPECT_FALSE(btn->isEnabled);
    EXPECT_EQ(btn->status, "over");
    EXPECT_EQ(name->textObj->fill, *client::GColor::getColor("lightWhite"));
    EXPECT_EQ(name->strokeObjects.front()->fill, *client::GColor::getColor("black"));
    EXPECT_EQ(name->y, 2);
    EXPECT_EQ(hovers, 1);
    tab->setChecked(false);
    EXPECT_TRUE(btn->isEnabled);
    EXPECT_EQ(btn->status, "default");
    EXPECT_EQ(name->textObj->fill, *client::GColor::getColor("color1"));
    EXPECT_EQ(name->strokeObjects.front()->fill, *client::GColor::getColor("color2"));
    EXPECT_EQ(name->y, 6);
    EXPECT_EQ(lost, 1);
    // onLoseCheck runs on each setChecked(false), not only on a change, so its work must bear
    // repeating.
    tab->setChecked(false);  // also on an unchecked tab
    EXPECT_EQ(lost, 2);
    // Changes made by code leave the listener alone; only a press on the button calls it.
    EXPECT_EQ(listened, 0);

    // The button's release checks the tab, then calls the listener.
    colourTab->x = 375;
    colourTab->y = 500;
    ASSERT_TRUE(w.t.tap(btn.get()));
    EXPECT_EQ(listened, 1);
    EXPECT_FALSE(btn->isEnabled);
    w.t.tap(btn.get());  // a checked tab does not answer
    EXPECT_EQ(listened, 1);

    auto imageTab = ui::newGroup();
    auto btn2 = ui::newButton({.defaultImage = "assets/image/test/t.png", .overImage = "assets/image/test/t2.png"});
    imageTab->insertWithTag("btn", btn2);
    auto d = engine::newImage(nullptr, "assets/image/test/d.png");
    auto o = engine::newImage(nullptr, "assets/image/test/o.png");
    imageTab->insertWithTag("imgDefault", d);
    imageTab->insertWithTag("imgOver", o);
    imageTab->insertWithTag("btnName", ui::newStrokeText({.text = "x"}));
    // All callbacks are left out here, and checking and unchecking must work without them.
    auto tab2 = w.gui().pakTab(*imageTab, {});
    ASSERT_TRUE(tab2);
    EXPECT_TRUE(tab2->imageMode());  // image mode wins
    // check() gives the checked look just as setChecked(true) does; in this mode it swaps which of
    // the two pictures is visible.
    tab2->check();
    EXPECT_FALSE(d->isVisible);
    EXPECT_TRUE(o->isVisible);
    tab2->setChecked(false);
    EXPECT_TRUE(d->isVisible);
    EXPECT_FALSE(o->isVisible);

    auto noButton = ui::newGroup();
    // A group without a child tagged "btn" gives no tab, so callers have to test the result.
    EXPECT_FALSE(w.gui().pakTab(*noButton, {}));
}

TEST(PakProgress, ValueIsClampedAndMovesTheMaskAlsoThroughATransition) {
    World w;
    // With a width of 200, one unit of value moves the mask by 2 points.
    w.t->images.setManifestSize("assets/image/test/bar.png", 200, 20);
    auto bar = engine::newImage(nullptr, "assets/image/test/bar.png");
    auto p = w.gui().pakProgress(bar, 40);
    ASSERT_TRUE(p);
    EXPECT_EQ(bar->mask.path, ui::kMaskPath);
    EXPECT_TRUE(*bar->field<bool>("hadPackProgress"));
    EXPECT_EQ(p->value(), 40);  // recorded only
    // The starting value of 40 does not move the mask; that takes a call of setValue, even with
    // the same number.
    EXPECT_EQ(p->maskOffset(), 0);
    struct Case {
        double in, stored, offset;
    };
    // The value is clamped to 0 to 100 before it is stored and turned into an offset: 130 becomes
    // 100 and 200 points, -5 becomes 0 and 0. The last case leaves 0, where the tween below
    // starts.
    for (const Case c : {Case{50, 50, 100}, Case{130, 100, 200}, Case{-5, 0, 0}, Case{100, 100, 200}, Case{0, 0, 0}}) {
        p->setValue(c.in);
        EXPECT_EQ(p->value(), c.stored) << c.in;
        // The value is also kept in a field of the image, and the two must agree.
        EXPECT_EQ(*bar->field<double>("value"), c.stored) << c.in;
        EXPECT_DOUBLE_EQ(p->maskOffset(), c.offset) << c.in;
    }
    // A tween of `value` on the proxy runs setValue on every step; other keys go to the image.
    engine::TransitionParams t;
    t.time = 100;
    t.set("value", 100);
    t.set("alpha", 0.5);
    w.t->transitions.to(p, t);
    w.t.advance(50);
    EXPECT_GT(p->maskOffset(), 0);
    EXPECT_LT(p->maskOffset(), 200);
    w.t.advance(100);
    EXPECT_EQ(p->value(), 100);
    EXPECT_DOUBLE_EQ(p->maskOffset(), 200);
    EXPECT_EQ(bar->alpha, 0.5);
    bar->removeSelf();
    p->setValue(10);  // ignored once the image is gone
    // The proxy may outlive its image and then keeps its last value.
    EXPECT_EQ(p->value(), 100);
}
