/*
 * Checks a table that builds its rows only when they come into view and drops them once they are
 * far outside it. Rows are numbered from 1 and stacked by their heights, and the position runs
 * from 0 down to the negative of what doesn't fit. TableFixture logs each render in order, while
 * live asks the table which rows exist now, so tests can tell a row that was kept from one
 * rendered again. Timed moves, jumps, drags and touches handed over by an item in a row all have
 * to keep the rows in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tableview.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {
// A 400 x 300 table at the top-left of the screen with rows of 50.
struct TableFixture {
    TestEngine t;
    std::shared_ptr<engine::TableView> table;
    std::vector<int> rendered;  // row indices in render order

    explicit TableFixture(int rows = 100, double rowHeight = 50) {
        engine::TableViewOptions o;
        o.left = 0;
        o.top = 0;
        o.width = 400;
        o.height = 300;
        o.onRowRender = [this](engine::RowRenderEvent& e) {
            rendered.push_back(e.row->index);
            auto label = engine::newRect(e.row, 200, 25, 380, 40);
            label->name = "row" + std::to_string(e.row->index);
        };
        table = engine::newTableView(o);
        for (int i = 0; i < rows; ++i) {
            engine::RowOptions r;
            r.rowHeight = rowHeight;
            table->insertRow(r);
        }
    }
    // Asks for each index in turn; a null row is one that was never rendered or has been dropped.
    std::vector<int> live() const {
        std::vector<int> out;
        for (int i = 1; i <= table->getNumRows(); ++i)
            if (table->renderedRow(i)) out.push_back(i);
        return out;
    }
    // With a time of 0 both the position and the rows are up to date on return, without advancing
    // the clock.
    void jumpTo(double y) {
        engine::ScrollToYOptions o;
        o.y = y;
        o.time = 0;
        table->scrollToY(o);
    }
};

std::vector<int> range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}
}  // namespace

TEST(TableView, RendersOnlyTheRowsInView) {
    TableFixture f;
    EXPECT_EQ(f.table->getNumRows(), 100);
    EXPECT_EQ(f.rendered, range(1, 6));  // row 7 starts at the bottom edge
    auto* row3 = f.table->renderedRow(3);
    ASSERT_NE(row3, nullptr);
    EXPECT_EQ(row3->index, 3);
    EXPECT_EQ(row3->contentHeight, 50);
    EXPECT_EQ(row3->contentWidth, 400);
    // Two rows of 50 lie above it.
    EXPECT_EQ(row3->y, 100);
    EXPECT_NE(f.t.findByName("row3", row3), nullptr);
}

struct OffsetCase {
    const char* name;
    double y;
    std::vector<int> live;  // rendered afterwards
};
class TableViewOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(TableViewOffsets, RowsComeAndGoWithTheOffset) {
    TableFixture f;
    f.jumpTo(GetParam().y);
    EXPECT_EQ(f.table->getContentPosition(), GetParam().y);
    EXPECT_EQ(f.live(), GetParam().live);
}

// At -100 the view shows rows 3 to 8, and rows 1 and 2 stay because they are less than 300 above
// it. At -1000 those are too far away, and the rows skipped by the jump were never made, so only
// 21 to 26 exist. The last offset is 300 - 100 x 50 = -4700.
INSTANTIATE_TEST_SUITE_P(
    TableView, TableViewOffsets,
    ::testing::Values(
        // Rows further than one view height outside are dropped.
        OffsetCase{"small_step_keeps_the_top", -100, range(1, 8)},
        OffsetCase{"one_view_down", -300, range(1, 12)},
        OffsetCase{"far_down", -1000, range(21, 26)},
        OffsetCase{"the_end", -4700, range(95, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableView, ARowScrolledBackIsRenderedAfresh) {
    TableFixture f;
    f.jumpTo(-2000);
    EXPECT_EQ(f.table->renderedRow(1), nullptr);
    // Emptied so that the list holds only the renders caused by the way back.
    f.rendered.clear();
    f.jumpTo(0);
    EXPECT_EQ(f.rendered, range(1, 6));
    EXPECT_NE(f.table->renderedRow(1), nullptr);
}

TEST(TableView, ScrollToYTakesItsTime) {
    TableFixture f;
    int done = 0;
    engine::ScrollToYOptions o;
    o.y = -1000;
    o.time = 400;
    o.onComplete = [&] { ++done; };
    const int64_t start = f.t.now();
    f.table->scrollToY(o);
    f.t.advance(100);
    const double at = f.table->getContentPosition();
    const double elapsed = static_cast<double>(f.t.now() - start);
    EXPECT_LE(at, 0);
    // Linear, at the last frame's time.
    EXPECT_GE(at, -1000 * elapsed / 400);
    // The table moves only on frames, so its position may lag behind the clock; one frame and 1 ms
    // of lag are allowed.
    EXPECT_LE(at, -1000 * (elapsed - engine::Loop::kFrameMs - 1) / 400);
    EXPECT_EQ(done, 0);
    f.t.advance(400);
    EXPECT_EQ(f.table->getContentPosition(), -1000);
    EXPECT_EQ(done, 1);
    EXPECT_NE(f.table->renderedRow(21), nullptr);
}

TEST(TableView, ADragRendersTheRowsItBringsIn) {
    TableFixture f;
    f.t.drag(200, 280, 200, 80, 4, 200);
    EXPECT_EQ(f.table->getContentPosition(), -200);
    // Each row appears once and in order, so a row still alive is not rendered again at later drag
    // steps.
    EXPECT_EQ(f.rendered, range(1, 10));
}

TEST(TableView, TakeFocusHandsARowTouchToTheList) {
    TableFixture f;
    // A press on a row's item that becomes a drag goes to the list, from where it is.
    auto* row2 = f.table->renderedRow(2);
    ASSERT_NE(row2, nullptr);
    // Row 2 starts at 50, so the item's centre is at screen y 75, where the press below lands.
    auto item = engine::newRect(row2, 200, 25, 100, 40);
    int itemEvents = 0;
    std::vector<engine::ScrollPhase> phases;
    f.table->view().listener = [&](engine::ScrollEvent& e) { phases.push_back(e.phase); };
    item->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent& e) {
        ++itemEvents;
        if (e.phase == engine::Phase::Began) f.t.stage().setFocus(item.get(), e.id);
        if (e.phase == engine::Phase::Moved && std::fabs(e.y - e.yStart) > 10) f.table->takeFocus(e);
        return true;
    }));
    f.t.down(200, 75);
    f.t.advance(200);
    f.t.move(200, 60);
    // The move of 15 points triggers the hand-over but does not scroll; the next one counts from y
    // 60 and gives -60.
    EXPECT_EQ(f.table->getContentPosition(), 0);
    ASSERT_EQ(phases.size(), 1u);
    EXPECT_EQ(phases[0], engine::ScrollPhase::Began);
    f.t.advance(200);
    f.t.move(200, 0);
    EXPECT_EQ(f.table->getContentPosition(), -60);
    f.t.advance(200);
    f.t.up(200, 0);
    // The press and the move that handed the touch over; the later move and the lift go to the
    // list alone.
    EXPECT_EQ(itemEvents, 2);
    EXPECT_EQ(phases.back(), engine::ScrollPhase::Ended);
}

TEST(TableView, RowsInsertedLaterRenderWhenInView) {
    TableFixture f(3, 50);
    EXPECT_EQ(f.rendered, range(1, 3));
    engine::RowOptions r;
    r.rowHeight = 200;
    f.table->insertRow(r);  // rows 4 (150..350) reaches into view
    f.table->insertRow(r);  // row 5 starts below it
    EXPECT_EQ(f.rendered, range(1, 4));
    // Content of 550 in a view of 300 leaves -250. Row 5 counts towards the limit although it has
    // not been rendered.
    EXPECT_EQ(f.table->view().minY(), -(3 * 50 + 2 * 200 - 300));
}

TEST(TableView, OddRowHeightsAndEmptyTablesAreHarmless) {
    TableFixture empty(0);
    EXPECT_EQ(empty.table->getNumRows(), 0);
    empty.t.drag(200, 200, 200, 100, 3, 16);
    empty.t.advance(1000);
    EXPECT_TRUE(empty.rendered.empty());
    EXPECT_EQ(empty.table->renderedRow(1), nullptr);
    // Rows start at 1, so index 0 gives null just as an index past the end does.
    EXPECT_EQ(empty.table->renderedRow(0), nullptr);

    TableFixture odd(0);
    // Negative and NaN heights count as 0, but such rows still take an index: the third row is
    // number 3 and starts at y 0. A NaN let into the sum would spoil the position of every row
    // after it.
    for (double h : {-10.0, std::nan(""), 30.0}) {
        engine::RowOptions r;
        r.rowHeight = h;
        odd.table->insertRow(r);
    }
    EXPECT_EQ(odd.table->getNumRows(), 3);
    ASSERT_NE(odd.table->renderedRow(3), nullptr);
    EXPECT_EQ(odd.table->renderedRow(3)->y, 0);
}

TEST(TableView, RemovedTableStopsRendering) {
    TableFixture f;
    engine::ScrollToYOptions o;
    o.y = -1000;
    o.time = 400;
    f.table->scrollToY(o);
    f.t.advance(100);
    f.table->removeSelf();
    // Counted after the removal with about 300 ms of the move still to run, so a move that went on
    // would add rows.
    const size_t n = f.rendered.size();
    f.t.advance(500);
    EXPECT_EQ(f.rendered.size(), n);
}
