// Button and CheckBox.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/caseName.hpp"
#include "ui/ui_test_util.hpp"

using testing_harness::TestEngine;
using uitest::FakeView;

namespace {

// gtest builds a new fixture object for each test, so these counts start from zero every time.
struct Calls {
    int press = 0, hover = 0, out = 0, release = 0;
};

// The handlers built in make() capture this fixture by pointer, so a button may call them only
// while the fixture is alive.
struct ButtonTest : ::testing::Test {
    TestEngine t;
    Calls calls;
    // Runs before the test body, so the art names are registered by the time make() builds a
    // button from them.
    void SetUp() override { uitest::registerArt(t); }
    // A 200 x 80 button centred at (375, 600): x 275..475, y 560..640.
    ui::ButtonPtr make(engine::Group* parent = nullptr, std::optional<std::string> text = std::nullopt) {
        // With no arguments the button has no parent given and no label.
        // NoLabelPrintsAndChangesNothing relies on the missing label, and the scroll view tests
        // pass the view as parent.
        ui::ButtonOptions o;
        o.defaultImage = "test/btn_default.png";
        o.overImage = "test/btn_over.png";
        o.parent = parent;
        o.x = 375;
        o.y = 600;
        o.text = text;
        o.onPress = [this](engine::TouchEvent&) { ++calls.press; };
        o.onHover = [this](engine::TouchEvent&) { ++calls.hover; };
        o.outHover = [this](engine::TouchEvent&) { ++calls.out; };
        o.onRelease = [this](engine::TouchEvent&) { ++calls.release; };
        auto b = ui::newButton(o);
        // ASSERT_TRUE cannot stand here: it expands to a plain return, which does not compile in a
        // function that returns a value.
        EXPECT_TRUE(b);
        return b;
    }
};

TEST_F(ButtonTest, BuiltAsSpecified) {
    ui::ButtonOptions o;
    o.defaultImage = "test/btn_default.png";
    o.overImage = "test/btn_over.png";
    o.x = 10;
    o.y = 20;
    // The two anchors differ from each other and from 0.5, so the checks below can tell the
    // pictures' anchors from the group's own.
    o.anchorX = 0;
    o.anchorY = 1;
    o.text = "OK";
    o.size = 26;
    // Three components are enough: the alpha becomes 1, as the check of the label's fill shows.
    o.defaultColor = {1, 0, 0};
    auto b = ui::newButton(o);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->className, "Button");
    EXPECT_EQ(b->parent(), &t.stage());
    EXPECT_EQ(b->x, 10);
    EXPECT_EQ(b->y, 20);
    // Children are numbered from 1 and a higher number lies further on top, so the label covers
    // both pictures. The assertion stops the test before a missing child is looked up.
    ASSERT_EQ(b->numChildren(), 3);
    EXPECT_EQ(b->child(1), b->defaultImage.get());
    EXPECT_EQ(b->child(2), b->overImage.get());
    EXPECT_EQ(b->child(3), b->textObj.get());
    EXPECT_EQ(b->defaultImage->anchorX, 0);
    EXPECT_EQ(b->overImage->anchorY, 1);
    EXPECT_EQ(b->anchorX, 0.5);  // the group itself is not anchored
    EXPECT_FALSE(b->anchorChildren);
    EXPECT_EQ(b->status, "default");
    EXPECT_TRUE(b->defaultImage->isVisible);
    EXPECT_FALSE(b->overImage->isVisible);
    EXPECT_EQ(b->textObj->fontSize, 26);
    EXPECT_EQ(b->textObj->font, ui::_DefaultFont);
    EXPECT_EQ(b->textObj->fill, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(b->overColor, (engine::Color{1, 0, 0, 1}));  // defaults to defaultColor
    EXPECT_TRUE(b->isEnabled);
    EXPECT_FALSE(b->bounds);
}

TEST_F(ButtonTest, ItsPicturesStandInAsButtonFacesWhenTheirArtIsAbsent) {
    auto plain = make();
    // The cast is unchecked. It holds because make() gives paths, and a path is turned into an
    // engine::Image.
    for (const auto& pic : {plain->defaultImage, plain->overImage})
        EXPECT_EQ(static_cast<engine::Image*>(pic.get())->use, engine::ArtUse::Button);

    ui::ButtonOptions o;
    // A ready nine-slice picture goes through the same option as a path. The button then has to
    // mark the slices inside it, not just the outer object.
    o.defaultImage = ui::newSprite9Image({.path = "test/btn_default.png", .width = 300});
    o.overImage = ui::newSprite9Image({.path = "test/btn_over.png", .width = 300});
    auto nine = ui::newButton(o);
    ASSERT_TRUE(nine);
    for (const auto& pic : {nine->defaultImage, nine->overImage}) {
        auto* s9 = dynamic_cast<ui::Sprite9Image*>(pic.get());
        // The cast gives null if the button holds some other kind of object, and the next lines
        // would dereference it.
        ASSERT_NE(s9, nullptr);
        ASSERT_EQ(s9->subImg.size(), 9u);
        for (const auto& [n, slice] : s9->subImg) EXPECT_EQ(slice->use, engine::ArtUse::NineSliceButton) << n;
    }
    // A nine-slice picture elsewhere stays a panel.
    auto panel = ui::newSprite9Image({.path = "test/btn_default.png"});
    // Same path as above but no button around it, so the different use must come from building the
    // button.
    EXPECT_EQ(panel->subImg.at(5)->use, engine::ArtUse::NineSlice);
}

TEST_F(ButtonTest, StartsInTheGivenStatusAndEnabledOnlyUnlessFalse) {
    ui::ButtonOptions o;
    o.defaultImage = "test/btn_default.png";
    o.overImage = "test/btn_over.png";
    // Status and enabled state are independent: a button can start disabled and still show its
    // "over" picture.
    o.status = "over";
    o.isEnabled = false;
    auto b = ui::newButton(o);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->status, "over");
    EXPECT_FALSE(b->defaultImage->isVisible);
    EXPECT_TRUE(b->overImage->isVisible);
    EXPECT_FALSE(b->isEnabled);
}

TEST_F(ButtonTest, TapInsideCallsHandlersInOrderAndTakesFocus) {
    auto b = make();
    std::vector<std::string> order;
    // These replace the counting handlers from make(), so one list records the calls across all
    // three and their order can be compared.
    b->_onHover = [&](engine::TouchEvent&) { order.push_back("hover"); };
    b->_onPress = [&](engine::TouchEvent&) { order.push_back("press"); };
    b->_onRelease = [&](engine::TouchEvent&) { order.push_back("release"); };
    t.down(375, 600);
    EXPECT_EQ(b->status, "over");
    EXPECT_TRUE(b->isFocus);
    EXPECT_EQ(t.stage().focus(0), b.get());
    EXPECT_TRUE(b->overImage->isVisible);
    EXPECT_FALSE(b->defaultImage->isVisible);
    t.up(375, 600);
    EXPECT_EQ(b->status, "default");
    EXPECT_FALSE(b->isFocus);
    EXPECT_EQ(t.stage().focus(0), nullptr);
    // The down gives hover then press. The lift at the same point gives hover once more before
    // release, which is why hover appears twice.
    EXPECT_EQ(order, (std::vector<std::string>{"hover", "press", "hover", "release"}));
}

TEST_F(ButtonTest, PressDragOutReleaseOutside) {
    auto b = make();
    t.down(375, 600);
    EXPECT_EQ(b->status, "over");
    t.move(375, 700);  // outside (y > 640)
    EXPECT_EQ(b->status, "default");
    EXPECT_EQ(calls.out, 1);
    t.move(380, 710);
    EXPECT_EQ(calls.out, 2);  // on every event, not only when the side changes
    t.move(380, 620);         // back inside
    EXPECT_EQ(b->status, "over");
    t.move(380, 700);
    t.up(380, 700);
    EXPECT_EQ(b->status, "default");
    // A lift outside ends the press and frees the focus, but the release handler is not called.
    EXPECT_EQ(calls.release, 0);
    // Four events fell outside: the moves to y 700, 710 and 700 again, and the lift at 700. The
    // move to 620 was inside and added nothing.
    EXPECT_EQ(calls.out, 4);
    EXPECT_EQ(t.stage().focus(0), nullptr);
}

TEST_F(ButtonTest, EdgesCountAsInside) {
    auto b = make();
    // 375 - 100 = 275 and 600 - 40 = 560, so this point lies exactly on the border and must still
    // start a press.
    t.down(275, 560);  // the top-left corner
    EXPECT_EQ(b->status, "over");
    // The opposite corner checks the upper limits, and the lift there still counts as a release
    // inside.
    t.up(475, 640);  // the bottom-right corner
    EXPECT_EQ(calls.release, 1);
}

TEST_F(ButtonTest, DownOutsideIsNotHandled) {
    auto b = make();
    // Call the listener directly: down outside answers "not handled".
    engine::TouchEvent e;
    e.phase = engine::Phase::Began;
    // The start point is filled in as well, so the event describes a touch that really began at
    // (10, 10).
    e.x = e.xStart = 10;
    e.y = e.yStart = 10;
    EXPECT_FALSE(b->onTouch(e));
    EXPECT_EQ(b->status, "default");
    EXPECT_FALSE(b->isFocus);
}

TEST_F(ButtonTest, LaterPhaseOnUnfocusedButtonIsHandledAndDoesNothing) {
    auto b = make();
    int beneath = 0;
    // Centred at (375, 667) with size 750 x 1334, the rectangle covers x 0..750 and y 0..1334 and
    // so catches whatever the button lets through.
    auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
    // Made after the button, it would lie above it and take the touches first, so it has to be
    // moved to the back.
    under->toBack();
    under->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent&) {
                                ++beneath;
                                return true;
                            }));
    t.down(100, 100);  // on the backdrop only
    EXPECT_EQ(beneath, 1);
    // With no focus set, the following move is offered by position and so meets the button first.
    t.stage().setFocus(nullptr, 0);
    t.move(375, 600);  // a move over the button that it never saw begin
    // The count stays at 1 because the button answers the move as handled, although it changes
    // nothing itself.
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(b->status, "default");
    EXPECT_EQ(calls.hover, 0);
    t.up(375, 600);
    EXPECT_EQ(calls.release, 0);
}

// Hand-over to the scroll view: strictly more than 5 points along either axis.
struct HandOverCase {
    // Offsets from the press point at the button's centre, not absolute positions.
    double dx, dy;
    bool handsOver;
};

// Joins the button fixture with a parameter, so the test can use both make() and GetParam().
class ButtonHandOver : public ButtonTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(ButtonHandOver, Threshold) {
    const auto c = GetParam();
    auto view = uitest::makeView(t);
    auto b = make(view.get());
    // Being a child of the view is not the same as having it in this field. The button hands over
    // through the field, so both are set.
    b->view = view;
    t.down(375, 600);
    EXPECT_EQ(view->stops, 1);  // the press stops the view where it stands
    // One move covers the whole distance, so the outcome depends on this single offset from the
    // press point.
    t.move(375 + c.dx, 600 + c.dy);
    if (c.handsOver) {
        EXPECT_EQ(view->takeOvers, 1);
        EXPECT_EQ(t.stage().focus(0), view.get());
        EXPECT_EQ(b->status, "default");
        ASSERT_FALSE(view->events.empty());
        // The view sees the touch begin where it is now, and drags from there.
        EXPECT_EQ(view->events.back().phase, engine::Phase::Began);
        EXPECT_EQ(view->events.back().x, 375 + c.dx);
        EXPECT_EQ(view->events.back().y, 600 + c.dy);
        t.move(375 + c.dx, 600 + c.dy + 30);
        // The move that caused the hand-over reached the view as Began, so only this second one,
        // 30 points further down, counts as Moved.
        EXPECT_EQ(view->count(engine::Phase::Moved), 1u);
        t.up(375 + c.dx, 600 + c.dy + 30);
        EXPECT_EQ(calls.release, 0);
        EXPECT_EQ(b->status, "default");
    } else {
        EXPECT_EQ(view->takeOvers, 0);
        EXPECT_EQ(t.stage().focus(0), b.get());
        EXPECT_EQ(b->status, "over");
        // The offsets here are at most 5 points, well within the half size of 100 x 40, so the
        // lift is inside and counts as a release.
        t.up(375 + c.dx, 600 + c.dy);
        EXPECT_EQ(calls.release, 1);
        // Apart from being stopped at the press, the view hears nothing of a touch the button
        // keeps.
        EXPECT_TRUE(view->events.empty());
    }
}

// The axes are compared separately: (5, 5) is about 7.07 points away in a straight line and still
// stays with the button. A distance of 5.5 on one axis is enough, and -6 counts like 6.
INSTANTIATE_TEST_SUITE_P(Points, ButtonHandOver,
                         ::testing::Values(HandOverCase{0, 5, false}, HandOverCase{5, 0, false},
                                           HandOverCase{-5, -5, false}, HandOverCase{5, 5, false},
                                           HandOverCase{0, 6, true}, HandOverCase{0, -6, true},
                                           HandOverCase{6, 0, true}, HandOverCase{-6, 2, true},
                                           HandOverCase{0, 5.5, true}),
                         [](const auto& info) {
                             // gtest needs a unique name for each case, so two cases must not
                             // share the same dx and dy.
                             const auto& c = info.param;
                             return testing_harness::caseName("dx", c.dx, "dy", c.dy);
                         });

TEST_F(ButtonTest, NoHandOverWithoutView) {
    auto b = make();
    t.down(375, 600);
    // 600 + 30 = 630 is still above the lower edge at 640. With a view set, the same move would
    // have passed the 5 point limit.
    t.move(375, 630);  // 30 points, still inside
    EXPECT_EQ(b->status, "over");
    t.up(375, 630);
    EXPECT_EQ(calls.release, 1);
}

TEST_F(ButtonTest, DisabledInsideScrollViewScrollsAtOnce) {
    auto view = uitest::makeView(t);
    auto b = make(view.get());
    b->view = view;
    b->setEnabled(false);
    t.down(375, 600);
    // At least one take-over is required; the exact number is left open. No move was needed,
    // unlike with an enabled button.
    EXPECT_GE(view->takeOvers, 1);
    EXPECT_EQ(t.stage().focus(0), view.get());
    EXPECT_EQ(b->status, "default");
    EXPECT_EQ(calls.press, 0);
    // The view already holds the focus from the down, so this arrives as an ordinary drag.
    t.move(375, 650);
    EXPECT_EQ(view->count(engine::Phase::Moved), 1u);
    t.up(375, 650);
    EXPECT_EQ(calls.release, 0);
}

TEST_F(ButtonTest, DisabledOutsideViewLetsTheTouchThrough) {
    int beneath = 0;
    // Created before the button, so it already lies beneath and needs no toBack().
    auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
    under->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent&) {
                                ++beneath;
                                return true;
                            }));
    auto b = make();
    b->setEnabled(false);
    t.down(375, 600);
    // Without a view to pass the touch to, a disabled button leaves it unhandled and it falls to
    // the rectangle.
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(b->status, "default");
    EXPECT_EQ(calls.press, 0);
}

TEST_F(ButtonTest, AnswersTapsAsHandled) {
    int taps = 0;
    auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
                                ++taps;
                                return true;
                            }));
    auto b = make();
    // tapAt() drives the touch handlers as well as the tap: the release is counted, while the tap
    // itself must stop at the button.
    t.tapAt(375, 600);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(calls.release, 1);
    // A tap beside the button does arrive, which proves the zero above is not due to a dead
    // listener.
    t.tapAt(10, 10);
    EXPECT_EQ(taps, 1);
}

TEST_F(ButtonTest, BoundsAreaIsTheOnlyTouchArea) {
    ui::ButtonOptions o;
    o.defaultImage = "test/btn_default.png";
    o.overImage = "test/btn_over.png";
    o.x = 375;
    o.y = 600;
    o.bounds = ui::TouchArea{40, 20, 10, 0};  // x 365..405 around 385, y 590..610
    o.onRelease = [this](engine::TouchEvent&) { ++calls.release; };
    auto b = ui::newButton(o);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->bounds);
    EXPECT_EQ(b->child(b->numChildren()), b->bounds.get());  // on top
    EXPECT_DOUBLE_EQ(b->bounds->alpha, 0.01);
    // The bounds now describe the touch area, not the 200 x 80 picture: 375 + 10 = 385, and half
    // of 40 on each side gives 365..405.
    auto gb = b->getBounds();
    EXPECT_DOUBLE_EQ(gb.xMin, 365);
    EXPECT_DOUBLE_EQ(gb.xMax, 405);
    EXPECT_DOUBLE_EQ(gb.yMin, 590);
    EXPECT_DOUBLE_EQ(gb.yMax, 610);
    // x 300 lies in the picture's 275..475 but left of the area's 365, so the button must ignore
    // it.
    t.tapAt(300, 600);  // on the picture, outside the area
    EXPECT_EQ(calls.release, 0);
    EXPECT_EQ(b->status, "default");
    t.tapAt(400, 605);
    EXPECT_EQ(calls.release, 1);
    // setBounds replaces the previous rectangle.
    b->setBounds({100, 100});
    // Counting by name shows that the old rectangle was taken out and not just covered by the new
    // one.
    EXPECT_EQ(t.findAllByName("bounds", b.get()).size(), 1u);
    EXPECT_DOUBLE_EQ(b->getBounds().xMin, 325);
}

TEST_F(ButtonTest, CancelEndsThePressLikeALift) {
    auto b = make();
    t.down(375, 600);
    // cancel() is given no position, so the last point the button saw decides whether the end
    // counts as a release.
    t.cancel();
    EXPECT_EQ(b->status, "default");
    EXPECT_EQ(t.stage().focus(0), nullptr);
    EXPECT_EQ(calls.release, 1);  // the last point was inside
    t.down(375, 600);
    t.move(375, 700);
    t.cancel();
    EXPECT_EQ(calls.release, 1);  // the last point was outside
    EXPECT_EQ(t.stage().focus(0), nullptr);
}

TEST_F(ButtonTest, LabelOperations) {
    auto b = make(nullptr, std::string("Go"));
    EXPECT_EQ(b->getText(), "Go");
    b->setText("Stop");
    EXPECT_EQ(b->textObj->text(), "Stop");
    // A new colour is stored at once but painted only if its status is the one being shown.
    b->setOverTextColor({0, 1, 0});
    // No colour was given to make(), so the label is still in the default white.
    EXPECT_EQ(b->textObj->fill, (engine::Color{1, 1, 1, 1}));  // showing default: unchanged
    b->setStatus("over");
    EXPECT_EQ(b->textObj->fill, (engine::Color{0, 1, 0, 1}));
    b->setDefaultTextColor({0, 0, 1});
    EXPECT_EQ(b->textObj->fill, (engine::Color{0, 1, 0, 1}));  // only when it returns to default
    b->setStatus("default");
    EXPECT_EQ(b->textObj->fill, (engine::Color{0, 0, 1, 1}));
}

TEST_F(ButtonTest, NoLabelPrintsAndChangesNothing) {
    auto b = make();
    // The count of objects would reveal a setter that quietly created a label.
    const size_t before = t.countObjects(b.get());
    // Cleared so that the count below covers just the calls that follow.
    t.logLines.clear();
    b->setText("x");
    EXPECT_EQ(b->getText(), std::nullopt);
    b->setDefaultTextColor({1, 0, 0});
    b->setOverTextColor({1, 0, 0});
    // One line for each of the four calls: setText, getText and the two colour setters. Reading
    // the text prints too.
    EXPECT_EQ(std::count(t.logLines.begin(), t.logLines.end(), "this button hadn't textObject"), 4);
    EXPECT_EQ(t.countObjects(b.get()), before);
}

TEST_F(ButtonTest, HandlersReplacedAfterConstructionAreUsed) {
    auto b = make();
    int mine = 0;
    // The handler is looked up when the event comes, not fixed at construction, so the counting
    // one from make() is no longer called.
    b->_onRelease = [&](engine::TouchEvent&) { ++mine; };
    t.tapAt(375, 600);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(calls.release, 0);
    // Calling an empty std::function throws std::bad_function_call, so the button has to test the
    // handler before each use.
    b->_onRelease = nullptr;  // no handler: nothing called, nothing fails
    t.tapAt(375, 600);
    EXPECT_EQ(mine, 1);
}

TEST_F(ButtonTest, HeldOverAndDisabledLikeASelectedTab) {
    auto b = make();
    b->setStatus("over");
    b->setEnabled(false);
    t.tapAt(375, 600);
    // An enabled button would have ended the tap in "default". A disabled one keeps the status set
    // by hand.
    EXPECT_EQ(b->status, "over");
    EXPECT_EQ(calls.release, 0);
}

TEST_F(ButtonTest, AcceptsReadyDisplayObjects) {
    auto d = engine::newRect(nullptr, 0, 0, 100, 40);
    auto o = engine::newRect(nullptr, 0, 0, 100, 40);
    auto b = ui::newButton({.defaultImage = d, .overImage = o, .x = 100, .y = 100});
    ASSERT_TRUE(b);
    // The button adopts the very object it was given instead of making a copy, and becomes its
    // parent.
    EXPECT_EQ(b->defaultImage.get(), d.get());
    EXPECT_EQ(d->parent(), b.get());
    EXPECT_FALSE(o->isVisible);
}

TEST_F(ButtonTest, BadPictureStopsOnlyThatConstruction) {
    // A group of its own makes leftovers easy to see: any child after the failed construction came
    // from it.
    auto g = ui::newGroup();
    t.logLines.clear();
    // One picture is good and the other is not. The caller gets an empty pointer, not an
    // exception, and the reason goes to the log.
    auto b = ui::newButton({.defaultImage = "test/btn_default.png", .overImage = "", .parent = g.get()});
    EXPECT_FALSE(b);
    EXPECT_EQ(g->numChildren(), 0);  // nothing half-built is left behind
    ASSERT_FALSE(t.logLines.empty());
    EXPECT_NE(t.logLines.back().find("Failed to find image ''"), std::string::npos);
    // A picture never set is reported differently from an empty path: here the type is wrong,
    // there the name is not found.
    auto c = ui::newButton({.defaultImage = "test/btn_default.png"});  // "over" missing
    EXPECT_FALSE(c);
    EXPECT_NE(t.logLines.back().find("bad argument #1 to '_parseImage' (string or table expected, got nil)"),
              std::string::npos);
    // The next construction works.
    EXPECT_TRUE(ui::newButton({.defaultImage = "test/btn_default.png", .overImage = "test/btn_over.png"}));
}

TEST_F(ButtonTest, HandlerThatRemovesTheButtonIsSafe) {
    auto b = make();
    // The handler captures the test's own pointer by reference, so the object outlives its removal
    // and can still be asked isDead() afterwards.
    b->_onPress = [&](engine::TouchEvent&) { b->removeSelf(); };
    t.down(375, 600);
    // The lift comes after the button has left the stage. It must not fail, and no focus may
    // remain on the removed object.
    t.up(375, 600);
    EXPECT_TRUE(b->isDead());
    EXPECT_EQ(t.stage().focus(0), nullptr);
}

// ---------------------------------------------------------------- CheckBox

struct CheckBoxTest : ::testing::Test {
    TestEngine t;
    int releases = 0;
    // Status as read inside the release handler, which shows whether the toggle came before or
    // after the call.
    std::string seen;
    void SetUp() override { uitest::registerArt(t); }
    ui::CheckBoxPtr make(engine::Group* parent = nullptr) {
        ui::CheckBoxOptions o;
        o.defaultImage = "test/check_default.png";
        o.overImage = "test/check_over.png";
        o.checkImage = "test/check_mark.png";
        o.parent = parent;
        o.x = 200;
        o.y = 200;  // 175..225
        auto c = ui::newCheckBox(o);
        EXPECT_TRUE(c);
        // The box owns this handler, so capturing the shared pointer would make the box keep
        // itself alive. A raw pointer avoids the cycle and is valid whenever the box calls it.
        c->_onRelease = [this, raw = c.get()](engine::TouchEvent&) {
            ++releases;
            seen = raw->status;
        };
        return c;
    }
};

TEST_F(CheckBoxTest, BuiltUnchecked) {
    auto c = make();
    EXPECT_EQ(c->className, "CheckBox");
    ASSERT_EQ(c->numChildren(), 3);
    EXPECT_EQ(c->child(3), c->checkImage.get());  // the check mark on top
    EXPECT_EQ(c->status, "default");
    EXPECT_TRUE(c->defaultImage->isVisible);
    EXPECT_FALSE(c->overImage->isVisible);
    EXPECT_FALSE(c->checkImage->isVisible);
}

TEST_F(CheckBoxTest, ReleaseInsideToggles) {
    auto c = make();
    t.down(200, 200);
    EXPECT_EQ(c->status, "default");  // the pictures do not change on the press
    EXPECT_EQ(t.stage().focus(0), c.get());
    t.up(200, 200);
    // Unlike a Button, which shows "over" while held, the box changes on the lift and keeps the
    // new status until the next one.
    EXPECT_EQ(c->status, "over");
    EXPECT_EQ(seen, "over");  // the handler reads the new status
    EXPECT_TRUE(c->overImage->isVisible);
    EXPECT_TRUE(c->checkImage->isVisible);
    EXPECT_FALSE(c->defaultImage->isVisible);
    EXPECT_EQ(t.stage().focus(0), nullptr);
    t.tapAt(200, 200);
    EXPECT_EQ(c->status, "default");
    // The handler runs on every release inside, both when the box is ticked and when it is
    // cleared.
    EXPECT_EQ(releases, 2);
}

TEST_F(CheckBoxTest, ReleaseOutsideKeepsStatus) {
    auto c = make();
    t.down(200, 200);
    t.move(300, 300);
    // (300, 300) is outside 175..225 on both axes, so the lift frees the focus without a toggle.
    t.up(300, 300);
    EXPECT_EQ(c->status, "default");
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(t.stage().focus(0), nullptr);
}

TEST_F(CheckBoxTest, DisabledDoesNothingAndDoesNotPassToItsView) {
    auto view = uitest::makeView(t);
    auto c = make(view.get());
    c->view = view;
    c->setEnabled(false);
    t.down(200, 200);
    // This differs from a disabled Button, which hands the touch to its view at once.
    EXPECT_EQ(view->takeOvers, 0);
    t.up(200, 200);
    EXPECT_EQ(c->status, "default");
    EXPECT_EQ(releases, 0);
}

TEST_F(CheckBoxTest, HandsADragToItsView) {
    auto view = uitest::makeView(t);
    auto c = make(view.get());
    c->view = view;
    t.down(200, 200);
    t.move(200, 205);
    EXPECT_EQ(view->takeOvers, 0);
    // Six points pass the limit that five did not. y 206 is still inside the box, so a lift there
    // would have toggled it had the box kept the touch.
    t.move(200, 206);
    EXPECT_EQ(view->takeOvers, 1);
    EXPECT_EQ(t.stage().focus(0), view.get());
    t.up(200, 206);
    EXPECT_EQ(c->status, "default");
    EXPECT_EQ(releases, 0);
}

TEST_F(CheckBoxTest, SetStatusAndTapsHandled) {
    int taps = 0;
    auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
                                ++taps;
                                return true;
                            }));
    auto c = make();
    c->setStatus("over");
    EXPECT_TRUE(c->checkImage->isVisible);
    t.tapAt(200, 200);
    EXPECT_EQ(taps, 0);
    // The tap toggles from the status set by code, so "over" goes back to "default".
    EXPECT_EQ(c->status, "default");
}

}  // namespace
