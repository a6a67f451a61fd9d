// gFunc's press behaviour of tappable objects, staggered list building and scrolling a
// list to an item.
#include "client/gamelib/gFunc.hpp"

#include <gtest/gtest.h>

#include "client/ui/viewTargets.hpp"
#include "engine/scrollview.hpp"
#include "engine/tableview.hpp"
#include "loaderWorld.hpp"

using namespace loader_test;
using client::GFunc;

namespace {

// Stands in for a scrolling view and counts the calls it gets. The last event is kept by value, so
// its coordinates can still be read after the touch is over.
struct FakeView : ui::ScrollTarget {
    int taken = 0, stopped = 0;
    engine::TouchEvent last;
    void takeFocus(const engine::TouchEvent& e) override {
        ++taken;
        last = e;
    }
    void stopAtCurrentPosition() override { ++stopped; }
};

struct PressWorld : World {
    GFunc& f() { return *ctx.gFunc; }
    // The image lies centred on the point, so at the default place it covers 343 to 407 by 568 to
    // 632. A drag of 11 points from the centre therefore stays inside it, and what such a drag
    // changes comes from the hand-over and not from leaving the bounds.
    std::shared_ptr<engine::Image> target(double x = 375, double y = 600) {
        auto img = engine::newImage(t->stage.get(), "assets/image/test/tap.png");  // 64 x 64
        img->x = x;
        img->y = y;
        return img;
    }
};

}  // namespace

TEST(SetTap, DragHandOverThresholds) {
    struct Case {
        double dx, dy;
        bool handed;
    };
    // The limit is strict and applies to each axis alone: 10 stays a press and 11 does not, while
    // -10,10 also stays a press although the finger has gone about 14 points. The case of -10.5
    // shows that fractions count and are not cut off first.
    for (const Case c : {Case{10, 0, false}, Case{11, 0, true}, Case{0, 10, false}, Case{0, -11, true},
                         Case{-10, 10, false}, Case{-10.5, 0, true}}) {
        // A fresh world for each case keeps focus, scale and counts of one drag out of the next.
        PressWorld w;
        auto obj = w.target();
        auto view = std::make_shared<FakeView>();
        GFunc::setView(*obj, view);
        int taps = 0;
        w.f().setTap(obj, [&] { ++taps; });
        w.t.down(375, 600);
        EXPECT_EQ(view->stopped, 1);  // a press stops the view where it is
        EXPECT_DOUBLE_EQ(obj->xScale, 0.8);
        w.t.move(375 + c.dx, 600 + c.dy);
        EXPECT_EQ(view->taken, c.handed ? 1 : 0) << c.dx << "," << c.dy;
        if (c.handed) {
            // The view gets the move that crossed the limit, with its present position, not the
            // place where the press began.
            EXPECT_EQ(view->last.x, 375 + c.dx);
            // On handing over, the object drops its pressed scale and its focus at once, without
            // waiting for the release. FakeView takes no focus itself, so the stage ends up with
            // none.
            EXPECT_DOUBLE_EQ(obj->xScale, 1);
            EXPECT_EQ(w.t->stage->focus(), nullptr);
        } else {
            EXPECT_DOUBLE_EQ(obj->xScale, 0.8);
            EXPECT_EQ(w.t->stage->focus(), obj.get());
        }
        w.t.up(375 + c.dx, 600 + c.dy);
        // The callback comes 10 ms after the release, so the count is read only after that time
        // has passed.
        w.t.advance(20);
        EXPECT_EQ(taps, c.handed ? 0 : 1) << c.dx << "," << c.dy;
        EXPECT_DOUBLE_EQ(obj->xScale, 1);
        EXPECT_DOUBLE_EQ(obj->yScale, 1);
    }
}

TEST(SetTap, ADragOfMoreThan10PointsOnAListRowScrollsTheListAndDoesNotPressTheRow) {
    for (const double drag : {10.0, 11.0}) {
        PressWorld w;
        std::shared_ptr<engine::TableView> table;
        std::shared_ptr<engine::Image> first;
        int taps = 0;
        engine::TableViewOptions o;
        o.parent = w.t->stage.get();
        o.x = 375;
        o.y = 667;
        o.width = 600;
        o.height = 600;
        o.onRowRender = [&](engine::RowRenderEvent& ev) {
            auto img = engine::newImage(ev.row, "assets/image/test/row.png");
            img->x = 300;
            img->y = 50;
            // The table is captured by reference because it is still null while the options are
            // filled in. Rows are inserted only after newTableView has returned, so each row finds
            // the real table here.
            GFunc::setView(*img, ui::scrollTargetOf(table));
            w.f().setTap(img, [&] { ++taps; });
            if (ev.row->index == 1) first = img;
        };
        table = engine::newTableView(o);
        // 20 rows of 100 make 2000 points in a view 600 high, which leaves ample room to scroll.
        for (int i = 0; i < 20; ++i) table->insertRow({.rowHeight = 100});
        ASSERT_TRUE(first);
        const engine::Point c = testing_harness::centreOf(*first);
        w.t.down(c.x, c.y);
        w.t.move(c.x, c.y - drag);
        // The first move of 11 only crosses the limit and passes the touch to the list. The
        // second, 16 ms later, gives the list 100 more points to follow.
        if (drag > 10) {
            w.t.advance(16);
            w.t.move(c.x, c.y - drag - 100);
        }
        w.t.up(c.x, c.y - (drag > 10 ? drag + 100 : drag));
        w.t.advance(1000);
        if (drag > 10) {
            EXPECT_EQ(taps, 0);
            // The position goes negative as the content moves up. The bound is loose because the
            // list may move on after the release.
            EXPECT_LT(table->getContentPosition(), -50);
        } else {
            EXPECT_EQ(taps, 1);
            EXPECT_EQ(table->getContentPosition(), 0);
        }
        EXPECT_DOUBLE_EQ(first->xScale, 1);
    }
}

TEST(SetTap, PressScalesFollowTheFingerAndAReleaseOutsideDoesNotTap) {
    PressWorld w;
    auto obj = w.target();
    // This has to come before setTap, which takes the scale it finds as the normal one. The
    // pressed scale lies 0.2 below it: 1 gave 0.8 in the drag test, and 1.2 gives 1.0 here.
    obj->xScale = obj->yScale = 1.2;
    int taps = 0;
    w.f().setTap(obj, [&] { ++taps; });  // normal 1.2, pressed 1.0
    w.t.down(375, 600);
    EXPECT_DOUBLE_EQ(obj->xScale, 1.0);
    EXPECT_DOUBLE_EQ(obj->yScale, 1.0);
    // With no view set, even a drag of 100 points is not handed over. The object keeps following
    // the touch, so coming back inside presses it again.
    w.t.move(375, 700);  // outside the bounds taken at the start
    EXPECT_DOUBLE_EQ(obj->xScale, 1.2);
    w.t.move(380, 605);
    EXPECT_DOUBLE_EQ(obj->xScale, 1.0);
    w.t.move(375, 700);
    w.t.up(375, 700);
    w.t.advance(20);
    EXPECT_EQ(taps, 0);
    EXPECT_DOUBLE_EQ(obj->xScale, 1.2);

    auto custom = w.target(100, 200);
    // Scales passed in replace the derived ones: 1.1 while pressed and 0.9 after the release,
    // although the image stood at 1.
    w.f().setTap(custom, [&] { ++taps; }, 1.1, 0.9);
    w.t.down(100, 200);
    EXPECT_DOUBLE_EQ(custom->xScale, 1.1);
    w.t.up(100, 200);
    EXPECT_DOUBLE_EQ(custom->xScale, 0.9);
    w.t.advance(20);
    EXPECT_EQ(taps, 1);
}

TEST(SetTap, TwoQuickPressesTapOnceAndTheBehaviourIsInstalledOnce) {
    PressWorld w;
    auto obj = w.target();
    int first = 0, second = 0;
    w.f().setTap(obj, [&] { ++first; });
    // The second call changes nothing, so the first callback stays in force. Calling setTap again
    // is no way to replace a callback.
    w.f().setTap(obj, [&] { ++second; });
    w.t.tapAt(375, 600);
    // The release disables the object until the delayed callback is due, which is what drops a
    // second quick press.
    EXPECT_FALSE(GFunc::isEnabled(*obj));
    w.t.advance(5);
    w.t.tapAt(375, 600);  // within the 10 ms: ignored
    // This is 15 ms after the first release and 10 ms after the second, so a second press that
    // counted would have shown by now.
    w.t.advance(10);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(GFunc::isEnabled(*obj));
    w.t.tapAt(375, 600);
    w.t.advance(10);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST(SetTap, ADisabledObjectLetsTouchesAndTapsGoBelow) {
    PressWorld w;
    auto below = w.target();
    int belowTaps = 0;
    below->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
        ++belowTaps;
        return true;
    }));
    // Created later at the same place, so it lies above the other image and gets the touch first.
    auto obj = w.target();
    int taps = 0;
    w.f().setTap(obj, [&] { ++taps; });
    w.t.tapAt(375, 600);
    EXPECT_EQ(belowTaps, 0);  // taps are swallowed
    w.t.advance(20);
    EXPECT_EQ(taps, 1);
    GFunc::setEnabled(*obj, false);
    w.t.down(375, 600);
    // A disabled object takes neither the pressed scale nor the focus.
    EXPECT_DOUBLE_EQ(obj->xScale, 1);
    EXPECT_EQ(w.t->stage->focus(), nullptr);
    w.t.up(375, 600);
    w.t.advance(20);
    EXPECT_EQ(taps, 1);
}

TEST(TouchRelease, ReleaseInsideCallsBackThenRemovesTheMask) {
    PressWorld w;
    auto obj = w.target();
    auto mask = engine::newRect(w.t->stage.get(), 0, 0, 10, 10);
    obj->fields[GFunc::kMaskField] = engine::ObjectPtr(mask);
    bool maskAliveAtCall = false;
    int released = 0;
    w.f().touchRelease(obj, [&] {
        ++released;
        maskAliveAtCall = !mask->isDead();
    });
    w.t.down(375, 600);
    EXPECT_DOUBLE_EQ(obj->xScale, 1);  // no scaling
    w.t.up(375, 600);
    EXPECT_EQ(released, 0);
    w.t.advance(10);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(maskAliveAtCall);
    EXPECT_TRUE(mask->isDead());

    auto mask2 = engine::newRect(w.t->stage.get(), 0, 0, 10, 10);
    // The mask is looked up at the release, not when touchRelease is called: this one is stored
    // later and is still removed.
    obj->fields[GFunc::kMaskField] = engine::ObjectPtr(mask2);
    w.t.down(375, 600);
    // Without a callback to wait for, the mask goes at once; after a release inside it lives until
    // the callback has run.
    w.t.up(375, 800);  // outside: the mask only
    EXPECT_TRUE(mask2->isDead());
    w.t.advance(20);
    EXPECT_EQ(released, 1);

    auto view = std::make_shared<FakeView>();
    GFunc::setView(*obj, view);
    w.t.down(375, 600);
    // 11 points down is still inside the image, so the missing callback is due to the hand-over.
    // The view was set after touchRelease, so it too is looked up during the touch.
    w.t.move(375, 611);
    EXPECT_EQ(view->taken, 1);
    w.t.up(375, 611);
    w.t.advance(20);
    EXPECT_EQ(released, 1);
}

TEST(DelayToFunc, BuildsInStepsAndStopsWithTheGroup) {
    struct Case {
        int total;
        // With 6 the steps at 0, 10 and 20 ms use up the indexes exactly, and only a further step
        // at 30 ms finds none left and completes. With 5 the step at 20 ms runs out halfway and
        // completes there.
        int64_t completeAt;  // the step that finds the indexes used up
    };
    // 4 in steps of 2: 1 2 | 3 4 | done. 5: 1 2 | 3 4 | 5 done.
    for (const Case c : {Case{4, 20}, Case{5, 20}, Case{6, 30}}) {
        PressWorld w;
        auto g = ui::newGroup();
        std::vector<int> done;
        int completes = 0;
        int64_t completedAt = -1;
        const int64_t start = w.t.now();
        w.f().delayToFunc({.group = g,
                           .delayFunc = [&](int i) { done.push_back(i); },
                           .totalTimes = c.total,
                           .doTimes = 2,
                           .time = 10,
                           .onComplete = [&] {
                               ++completes;
                               completedAt = w.t.now() - start;
                           }});
        // The first step runs inside the call itself, before any time passes.
        EXPECT_EQ(done, (std::vector<int>{1, 2}));
        w.t.advance(10);
        EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4}));
        w.t.advance(100);
        EXPECT_EQ(static_cast<int>(done.size()), c.total);
        EXPECT_EQ(done.back(), c.total);
        EXPECT_EQ(completes, 1) << c.total;
        EXPECT_EQ(completedAt, c.completeAt) << c.total;
    }

    PressWorld w;
    int completes = 0;
    auto g2 = ui::newGroup();
    std::vector<int> partial;
    w.f().delayToFunc({.group = g2, .delayFunc = [&](int i) { partial.push_back(i); }, .totalTimes = 10,
                       .onComplete = [&] { ++completes; }});
    w.t.advance(2);
    // Removing the group ends the chain for good: no further index is built and onComplete is not
    // called.
    g2->removeSelf();
    w.t.advance(50);
    EXPECT_EQ(partial.size(), 3u);  // indexes 1 (at once), 2 and 3 (1 ms apart)
    EXPECT_EQ(completes, 0);

    auto g3 = ui::newGroup();
    // Nothing to build completes inside the call, and delayFunc may then be left out.
    w.f().delayToFunc({.group = g3, .totalTimes = 0, .onComplete = [&] { ++completes; }});
    EXPECT_EQ(completes, 1);

    // A step count below 1 still comes to the end, one index a step.
    std::vector<int> single;
    w.f().delayToFunc({.group = g3, .delayFunc = [&](int i) { single.push_back(i); }, .totalTimes = 3, .doTimes = 0,
                       .onComplete = [&] { ++completes; }});
    w.t.advance(10);
    EXPECT_EQ(single, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(completes, 2);
}

TEST(ScrollToItem, TargetsAndTiming) {
    PressWorld w;
    engine::ScrollViewOptions so;
    so.parent = w.t->stage.get();
    so.x = 375;
    so.y = 667;
    so.width = 600;
    so.height = 400;
    so.scrollHeight = 1000;
    auto view = engine::newScrollView(so);
    struct Case {
        double y;
        bool toTop;
        double target;
    };
    // The content can move from 0 to 400 - 1000 = -600. Without toTop the target here is 300 - y:
    // 600 gives -300, 950 would give -650 and is held at -600, and 100 would give 200 and is held
    // at 0. With toTop it is -y.
    for (const Case c : {Case{600, false, -300}, Case{900, false, -600}, Case{950, false, -600}, Case{100, false, 0},
                         Case{600, true, -600}, Case{100, true, -100}}) {
        auto item = engine::newRect(nullptr, 0, c.y, 100, 100);
        view->insert(item);
        EXPECT_DOUBLE_EQ(GFunc::scrollTarget(*view, *item, c.toTop), c.target) << c.y << " " << c.toTop;
        item->removeSelf();
    }

    auto item = engine::newRect(nullptr, 0, 600, 100, 100);
    view->insert(item);
    int completes = 0;
    w.f().scrollToItem({.view = view, .item = item, .time = 200, .delay = 100, .onComplete = [&] { ++completes; }});
    // The wait lasts until 100 ms and the movement until 300 ms. The checks fall at 90, 240 and
    // 440 ms: before, during and after it.
    w.t.advance(90);
    EXPECT_EQ(view->getContentPosition().y, 0);
    w.t.advance(150);
    EXPECT_LT(view->getContentPosition().y, 0);
    EXPECT_GT(view->getContentPosition().y, -300);
    w.t.advance(200);
    EXPECT_DOUBLE_EQ(view->getContentPosition().y, -300);
    EXPECT_EQ(completes, 1);

    // Without scrolling the view jumps to its target, but still after a short wait: not yet at 19
    // ms, done by 21 ms. onComplete is called here too.
    w.f().scrollToItem({.view = view, .item = item, .isToTop = true, .isNoScroll = true, .onComplete = [&] { ++completes; }});
    w.t.advance(19);
    EXPECT_DOUBLE_EQ(view->getContentPosition().y, -300);
    w.t.advance(2);
    EXPECT_DOUBLE_EQ(view->getContentPosition().y, -600);
    EXPECT_EQ(completes, 2);

    // A null item ends the request without calling onComplete, so a caller can't count on that
    // callback to go on.
    w.f().scrollToItem({.view = view, .item = nullptr, .onComplete = [&] { ++completes; }});
    w.t.advance(600);
    EXPECT_EQ(completes, 2);
}
