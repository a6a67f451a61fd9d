// The item bag on the screen world: the enter request once a run, the items grid and its
// scrolling, and the detail panel with its states and countdown.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/tools/timelib.hpp"
#include "engine/scrollview.hpp"
#include "scene/home/bag/propsWorld.hpp"

namespace {

using json = nlohmann::json;
using props_test::PropsWorld;
using props_test::kDay;
using props_test::kNow;

// The bag is opened through w.open rather than the fixture's own open(), which would answer the
// request at once and check nothing about it. The second opening depends on the enter data kept
// from the first reply, so closing the screen must not drop it.
TEST(PropsScreen, TheFirstOpeningSendsTheEnterRequestAndTheSecondNone) {
    PropsWorld t;
    t.give(3, 3);
    t.w.open(client::PropsView::kName);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"050102"});
    // Nothing but the command and the envelope.
    const json enter = t.w.sent("050102");
    for (const std::string key : {"cmd", "session", "hmVer", "guid", "cTime"}) EXPECT_TRUE(enter.contains(key)) << key;
    // With the five keys above all present, a size of 5 proves that the request carries no further
    // field.
    EXPECT_EQ(enter.size(), 5u);
    ASSERT_TRUE(t.w.reply("050102", props_test::enterReply()));
    ASSERT_NE(t.view(), nullptr);
    EXPECT_EQ(t.w.currentScene(), client::PropsView::kModule);
    for (const char* part : {"gProps", "gMaterial", "gCloth", "gSceneBg", "imgTopBg", "gDetailContent", "gContent",
                             "btnClose"})
        EXPECT_NE(t.w.find(part), nullptr) << part;
    EXPECT_EQ(t.view()->tab(), client::PropsView::kItems);

    // Back home and in again: the kept record, the counts of the record as they are now.
    ASSERT_TRUE(t.w.tapName("btnClose"));
    t.w.advance(20);
    t.give(3, 9);
    t.w.open(client::PropsView::kName);
    t.w.advance(20);
    // sentCmds covers the whole run, so a count still at 1 after two openings means the second
    // sent nothing.
    EXPECT_EQ(t.count("050102"), 1u);
    ASSERT_NE(t.view(), nullptr);
    EXPECT_EQ(t.text("txtPropNum"), "(数量：9)");
}

// The expected cells are the props rounded up to full rows of five, with a floor of 25. For 26
// props that is six rows, so 30 cells, and 31 props give 35.
struct GridCase {
    const char* name;
    int props;
    int cells;
    bool scrolls;
};
class PropsGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(PropsGrid, HasAtLeastFiveRowsAndScrollsOnlyAboveThem) {
    const GridCase& c = GetParam();
    PropsWorld t;
    t.giveFirst(c.props);
    ASSERT_TRUE(t.open());
    ASSERT_NE(t.view()->grid(), nullptr);
    EXPECT_EQ(t.view()->cells(), c.cells);
    // Blank cells are real children of the grid's content, so this count matches the cells and not
    // the props. With one prop there are 25 children, while the list checked below has one entry.
    EXPECT_EQ(t.view()->grid()->content().numChildren(), c.cells);
    EXPECT_EQ(t.view()->grid()->verticalScrollDisabled, !c.scrolls);
    EXPECT_EQ(t.view()->list().size(), static_cast<size_t>(c.props));
    // Checks the real heights as well as the flag, so that scrolling is enabled exactly when the
    // content does not fit.
    EXPECT_EQ(t.view()->grid()->contentHeight() > t.view()->grid()->viewHeight(), c.scrolls);
}

INSTANTIATE_TEST_SUITE_P(Counts, PropsGrid,
                         ::testing::Values(GridCase{"empty", 0, 25, false}, GridCase{"one", 1, 25, false},
                                           GridCase{"full", 25, 25, false}, GridCase{"oneMore", 26, 30, true},
                                           GridCase{"sixRows", 30, 30, true}, GridCase{"sevenRows", 31, 35, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PropsScreen, AnEmptyBagShowsTheEmptyTextAndNoUseButton) {
    PropsWorld t;
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.shows("暂时无可使用道具"));
    EXPECT_FALSE(t.useShown());
    EXPECT_EQ(t.text("txtPropTip1"), "");
    EXPECT_EQ(t.text("txtEffect"), "");
    EXPECT_EQ(t.view()->shown(), nullptr);
}

TEST(PropsScreen, TheGridFollowsSortAndTheFirstPropIsShown) {
    PropsWorld t;
    // The sort values run against the ids: 8 has 1, 5 has 4 and 3 has 9. A list ordered by id
    // would give 3, 5, 8 and fail.
    t.give(8, 2).sort = 1;
    t.give(3, 5).sort = 9;
    t.give(5, 1).sort = 4;
    t.give(6, 0);  // none held: not listed
    t.give(9, 4, -2);  // a costume: not an item
    ASSERT_TRUE(t.open());
    std::vector<int64_t> ids;
    for (auto* p : t.view()->list()) ids.push_back(p->propID);
    EXPECT_EQ(ids, (std::vector<int64_t>{8, 5, 3}));
    EXPECT_EQ(t.view()->shown()->propID, 8);
    EXPECT_EQ(t.text("txtPropName"), "《" + t.user().prop(8)->name + "》");
    EXPECT_EQ(t.text("txtPropNum"), "(数量：2)");
    // A cell shows its prop in the panel.
    ASSERT_TRUE(t.tapProp(3));
    EXPECT_EQ(t.view()->shown()->propID, 3);
    EXPECT_EQ(t.text("txtPropNum"), "(数量：5)");
}

// A status of -1 offers use, 0 offers no action, and a positive one offers selling. Both 1 and 2
// are listed to show that the value above zero makes no difference.
struct StatusCase {
    const char* name;
    int64_t status;
    bool button;
    const char* label;
};
class PropsStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PropsStatus, TheActionFollowsTheStatusAndSellSendsNothing) {
    const StatusCase& c = GetParam();
    PropsWorld t;
    t.give(3, 2, c.status);
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.visible(t.w.find("btnUse")), c.button);
    // Without a button there is no label to compare, so the empty label of the "none" case is
    // never read.
    if (!c.button) return;
    EXPECT_EQ(t.text("btnTip"), c.label);
    if (c.status > 0) {
        ASSERT_TRUE(t.pressUse());
        // pressUse has to succeed first, so the zero means that a press that landed sent no
        // request, not that the tap missed.
        EXPECT_EQ(t.count("050100"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, PropsStatus,
                         ::testing::Values(StatusCase{"use", -1, true, "使用"}, StatusCase{"none", 0, false, ""},
                                           StatusCase{"sell", 1, true, "出售"}, StatusCase{"sellTwo", 2, true, "出售"}),
                         [](const auto& i) { return std::string(i.param.name); });

// A sum 10 seconds before a boundary expires at that boundary: one second earlier the prop is
// still good, one second later it is past. A sum exactly on a boundary is carried to the next one,
// a full day of 86400 seconds later.
struct ExpiryCase {
    const char* name;
    double sumBeforeBoundary;  // getTime + expiredSeconds, seconds before a boundary
    double nowAfterBoundary;   // the clock, seconds after that boundary
    bool expired;
};
class PropsExpiry : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(PropsExpiry, ATimedPropExpiresAtTheFirstBoundaryAfterItsSum) {
    const ExpiryCase& c = GetParam();
    PropsWorld t;
    const double boundary = kNow + 10 * kDay;
    client::PropModel& p = t.give(3, 1);
    p.isExpired = 1;
    p.expiredSeconds = 3 * kDay;
    // Solves for getTime so that getTime plus expiredSeconds lands the wanted distance before the
    // boundary. With a distance of 10, the three days cancel out and the sum is boundary - 10.
    p.getTime = boundary - c.sumBeforeBoundary - p.expiredSeconds;
    t.w.c().timelib->setCurTime(boundary + c.nowAfterBoundary);
    // A separate model on the same context checks the rule before the screen is opened; a negative
    // isPast means expired. The text check below then shows that the view agrees.
    client::PropsViewModel m(t.w.c());
    EXPECT_EQ(m.isPast(p) < 0, c.expired);
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.text("txtTime") == "已过期", c.expired);
    EXPECT_TRUE(t.visible(t.w.find("txtTime")));
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, PropsExpiry,
    ::testing::Values(ExpiryCase{"tenBeforeJustBefore", 10, -1, false}, ExpiryCase{"tenBeforeAfter", 10, 1, true},
                      ExpiryCase{"onBoundaryADayLater", 0, kDay - 1, false},
                      ExpiryCase{"onBoundaryAfterTheDay", 0, kDay + 1, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PropsScreen, TheCountdownTicksEverySecondAndEndsExpired) {
    PropsWorld t;
    client::PropModel& p = t.give(3, 1);
    p.isExpired = 1;
    p.expiredSeconds = 0;
    p.getTime = kNow + 100;  // expires at the next boundary, kNow + a day
    // The sum kNow + 100 is carried to the boundary at kNow + 86400, so this clock leaves three
    // seconds.
    t.w.c().timelib->setCurTime(kNow + kDay - 3);
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.text("txtTime"), "00:00:03");
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtTime"), "00:00:02");
    t.w.advance(3000);
    EXPECT_EQ(t.text("txtTime"), "已过期");
    // Runs on well past the end, so that a countdown going below zero or starting again would
    // show.
    t.w.advance(3000);
    EXPECT_EQ(t.text("txtTime"), "已过期");
    // An untimed prop has no time texts.
    t.give(8, 1);
    // give() clears isExpired, which makes prop 8 untimed. showDetail puts it in the panel
    // directly, so the test needs no grid cell for a prop given after the bag was opened.
    t.view()->showDetail(t.user().prop(8));
    EXPECT_FALSE(t.visible(t.w.find("txtTime")));
    EXPECT_FALSE(t.visible(t.w.find("txtTimeTip")));
}

}  // namespace
