// The item bag on the screen world: the enter request once a run, the items grid and its
// scrolling, the detail panel with its states and countdown, the use dispatch, the amount
// dialog, the result windows and the props a use adds to the grid.
#include <gtest/gtest.h>

#include <set>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gUI_slider.hpp"
#include "client/tools/timelib.hpp"
#include "engine/scrollview.hpp"
#include "harness/caseName.hpp"
#include "scene/home/bag/propsWorld.hpp"

namespace {

using json = nlohmann::json;
using props_test::PropsWorld;
using props_test::kDay;
using props_test::kNow;

TEST(PropsScreen, TheFirstOpeningSendsTheEnterRequestAndTheSecondNone) {
    PropsWorld t;
    t.give(3, 3);
    t.w.open(client::PropsView::kName);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"050102"});
    // Nothing but the command and the envelope.
    const json enter = t.w.sent("050102");
    for (const std::string key : {"cmd", "session", "hmVer", "guid", "cTime"}) EXPECT_TRUE(enter.contains(key)) << key;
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
    EXPECT_EQ(t.count("050102"), 1u);
    ASSERT_NE(t.view(), nullptr);
    EXPECT_EQ(t.text("txtPropNum"), "(数量：9)");
}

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
    EXPECT_EQ(t.view()->grid()->content().numChildren(), c.cells);
    EXPECT_EQ(t.view()->grid()->verticalScrollDisabled, !c.scrolls);
    EXPECT_EQ(t.view()->list().size(), static_cast<size_t>(c.props));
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
    if (!c.button) return;
    EXPECT_EQ(t.text("btnTip"), c.label);
    if (c.status > 0) {
        ASSERT_TRUE(t.pressUse());
        EXPECT_EQ(t.count("050100"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, PropsStatus,
                         ::testing::Values(StatusCase{"use", -1, true, "使用"}, StatusCase{"none", 0, false, ""},
                                           StatusCase{"sell", 1, true, "出售"}, StatusCase{"sellTwo", 2, true, "出售"}),
                         [](const auto& i) { return std::string(i.param.name); });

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
    p.getTime = boundary - c.sumBeforeBoundary - p.expiredSeconds;
    t.w.c().timelib->setCurTime(boundary + c.nowAfterBoundary);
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
    t.w.c().timelib->setCurTime(kNow + kDay - 3);
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.text("txtTime"), "00:00:03");
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtTime"), "00:00:02");
    t.w.advance(3000);
    EXPECT_EQ(t.text("txtTime"), "已过期");
    t.w.advance(3000);
    EXPECT_EQ(t.text("txtTime"), "已过期");
    // An untimed prop has no time texts.
    t.give(8, 1);
    t.view()->showDetail(t.user().prop(8));
    EXPECT_FALSE(t.visible(t.w.find("txtTime")));
    EXPECT_FALSE(t.visible(t.w.find("txtTimeTip")));
}

struct AmountCase {
    const char* name;
    double held;
    int64_t oneKey;
    bool dialog;
};
class PropsAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(PropsAmount, FiveOrMoreOpenTheAmountDialogWhileTheSwitchIsOn) {
    const AmountCase& c = GetParam();
    PropsWorld t;
    t.user().sceneData.oneKeySwitch.oneKeyUseProp = c.oneKey;
    t.give(3, c.held);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    EXPECT_EQ(t.w.find("gAmountDialog") != nullptr, c.dialog);
    EXPECT_EQ(t.count("050100"), c.dialog ? 0u : 1u);
    if (!c.dialog) {
        EXPECT_EQ(t.w.sent("050100")["num"], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, PropsAmount,
                         ::testing::Values(AmountCase{"fourOn", 4, 1, false}, AmountCase{"fiveOn", 5, 1, true},
                                           AmountCase{"manyOn", 80, 1, true}, AmountCase{"fiveOff", 5, 0, false},
                                           AmountCase{"manyOff", 80, 0, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PropsScreen, TheAmountSliderGivesOneAtTheLeftAndTheWholeCountAtTheRight) {
    PropsWorld t;
    t.give(3, 12);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    auto* slider = dynamic_cast<client::Slider*>(t.w.find("sliderAmount"));
    ASSERT_NE(slider, nullptr);
    EXPECT_DOUBLE_EQ(slider->value, 1.0 / 12);
    EXPECT_EQ(t.text("txtAmount"), "1");
    EXPECT_EQ(t.text("txtAmountTotal"), " / 12");
    auto drag = [&](double v) {
        slider->setValue(v);
        slider->listener({"moved"});
    };
    drag(0);
    EXPECT_EQ(t.text("txtAmount"), "1");
    ASSERT_TRUE(t.w.tapName("btnSub"));
    EXPECT_EQ(t.text("txtAmount"), "1");
    drag(0.5);
    EXPECT_EQ(t.text("txtAmount"), "6");
    drag(0.51);
    EXPECT_EQ(t.text("txtAmount"), "7");
    drag(1);
    EXPECT_EQ(t.text("txtAmount"), "12");
    ASSERT_TRUE(t.w.tapName("btnAdd"));
    EXPECT_EQ(t.text("txtAmount"), "12");
    ASSERT_TRUE(t.w.tapName("btnSub"));
    EXPECT_EQ(t.text("txtAmount"), "11");
    EXPECT_DOUBLE_EQ(slider->value, 11.0 / 12);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnAmountUse")));
    EXPECT_EQ(t.w.find("gAmountDialog"), nullptr);
    EXPECT_EQ(t.w.sent("050100")["num"], 11);
    EXPECT_EQ(t.w.sent("050100")["propID"], 3);
    EXPECT_EQ(t.w.sent("050100")["attach"], "");
}

TEST(PropsScreen, TheAmountDialogsCloseButtonSendsNothing) {
    PropsWorld t;
    t.give(3, 12);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.tapName("btnAmountClose"));
    t.w.advance(400);
    EXPECT_EQ(t.w.find("gAmountDialog"), nullptr);
    EXPECT_EQ(t.count("050100"), 0u);
}

struct ResultCase {
    const char* name;
    json awards;
    const char* window;  // none: the floating line
    double height;
    int rows;
};
class PropsResults : public ::testing::TestWithParam<ResultCase> {};

TEST_P(PropsResults, TheAwardsPickTheirWindow) {
    const ResultCase& c = GetParam();
    PropsWorld t;
    t.give(3, 2);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, c.awards)));
    for (const char* w : {"gResultIcons", "gResultFigures"})
        EXPECT_EQ(t.w.find(w) != nullptr, c.window && std::string(c.window) == w) << w;
    EXPECT_EQ(t.w.find("gAwardLine") != nullptr, c.window == nullptr);
    EXPECT_EQ(t.text("txtPropNum"), "(数量：1)");
    if (!c.window) return;
    const std::string title = "共使用1个" + t.user().prop(3)->name;
    EXPECT_TRUE(t.shows(title, t.w.find(c.window)));
    if (std::string(c.window) != "gResultIcons") return;
    auto* panel = t.w.find("gResultPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(*panel->field<double>("height"), c.height);
    std::set<double> ys;
    for (size_t i = 1; i <= c.awards.size(); ++i) ys.insert(t.w.find("resultIcon" + std::to_string(i))->y);
    EXPECT_EQ(static_cast<int>(ys.size()), c.rows);
    // A tap on the backdrop closes the window.
    t.w.te().tapAt(20, 1300);
    t.w.advance(400);
    EXPECT_EQ(t.w.find("gResultIcons"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PropsResults,
    ::testing::Values(
        ResultCase{"one", json::array({{1, 2, 0, 500}}), nullptr, 0, 0},
        ResultCase{"three", json::array({{1, 2, 0, 500}, {2, 4, 0, 1}, {1, 3, 0, 9}}), "gResultIcons", 320, 1},
        ResultCase{"four", json::array({{1, 2, 0, 5}, {2, 4, 0, 1}, {1, 3, 0, 9}, {1, 4, 0, 2}}), "gResultIcons", 320, 1},
        ResultCase{"five", json::array({{1, 2, 0, 5}, {2, 4, 0, 1}, {1, 3, 0, 9}, {1, 4, 0, 2}, {1, 1, 0, 7}}),
                   "gResultIcons", 470, 2},
        ResultCase{"servantFirst", json::array({{3, 1, 10, 50}, {1, 2, 0, 5}}), "gResultFigures", 0, 0},
        ResultCase{"wifeFirst", json::array({{4, 1, 1, 5}}), "gResultFigures", 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PropsScreen, AnEmptyAwardListShowsNothing) {
    PropsWorld t;
    t.give(3, 2);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array())));
    for (const char* w : {"gResultIcons", "gResultFigures", "gAwardLine"}) EXPECT_EQ(t.w.find(w), nullptr) << w;
}

TEST(PropsScreen, TheFigureWindowClosesOnATapFromFiftyMilliseconds) {
    PropsWorld t;
    t.give(3, 2);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array({{3, 1, 10, 50}, {3, 1, 9, 1}, {3, 2, 10, 5}}))));
    auto* window = t.w.find("gResultFigures");
    ASSERT_NE(window, nullptr);
    int cards = 0;
    engine::walk(*window, [&](engine::DisplayObject& o, int) { cards += o.name == "gFigureCard"; });
    EXPECT_EQ(cards, 2);  // one per servant
    EXPECT_TRUE(t.shows("+50", window));
    EXPECT_TRUE(t.shows("经验", window));
    t.w.te().tapAt(20, 1300);
    t.w.advance(20);
    EXPECT_NE(t.w.find("gResultFigures"), nullptr);  // not yet listening
    t.w.advance(60);
    t.w.te().tapAt(20, 1300);
    t.w.advance(20);
    EXPECT_EQ(t.w.find("gResultFigures"), nullptr);
}

TEST(PropsScreen, AUsedUpPropStaysGreyedWithCountZeroAndRefusesAnotherUse) {
    PropsWorld t;
    client::PropModel& p = t.give(3, 1);
    p.isExpired = 1;
    p.getTime = kNow;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(0, json::array({{1, 2, 0, 5}}))));
    EXPECT_EQ(t.view()->list().size(), 1u);
    EXPECT_EQ(t.text("txtPropNum"), "(数量：0)");
    EXPECT_FALSE(t.visible(t.w.find("txtTime")));
    EXPECT_FALSE(t.visible(t.w.find("txtTimeTip")));
    auto* icon = t.w.find("propIcon3");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(t.greyed(icon));
    ASSERT_TRUE(t.pressUse());
    EXPECT_TRUE(t.shows("暂时未拥有此道具！"));
    EXPECT_EQ(t.count("050100"), 1u);
}

TEST(PropsScreen, APropNewToTheBagIsAppendedAtTheEndUntilTheTabIsBuiltAgain) {
    PropsWorld t;
    t.give(3, 2).sort = 50;
    t.give(4, 2).sort = 60;
    t.user().prop(13)->sort = 1;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array({{2, 13, 0, 4}, {2, 4, 0, 1}}))));
    std::vector<int64_t> ids;
    for (auto* p : t.view()->list()) ids.push_back(p->propID);
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 4, 13}));
    EXPECT_NE(t.w.find("propIcon13"), nullptr);
    // Built again, the tab sorts.
    t.view()->refreshContent(client::PropsView::kItems);
    ids.clear();
    for (auto* p : t.view()->list()) ids.push_back(p->propID);
    EXPECT_EQ(ids, (std::vector<int64_t>{13, 3, 4}));
}

TEST(PropsScreen, AFailedUseChangesNothing) {
    PropsWorld t;
    t.give(3, 2);
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", {{"stat", 0}, {"msg", "道具不存在"}}));
    EXPECT_EQ(t.user().prop(3)->number, 2);
    EXPECT_EQ(t.text("txtPropNum"), "(数量：2)");
    EXPECT_EQ(t.w.find("gAwardLine"), nullptr);
}

TEST(PropsScreen, TheCloseButtonGoesHomeOrToTheMap) {
    for (bool home : {true, false}) {
        PropsWorld t;
        t.user().sceneData.inHome = home ? std::optional<bool>(true) : std::nullopt;
        ASSERT_TRUE(t.open());
        ASSERT_TRUE(t.w.tapName("btnClose"));
        t.w.advance(20);
        if (home) {
            EXPECT_EQ(t.w.sentCmds().back(), "030100");
        } else {
            EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
        }
    }
}

TEST(PropsScreen, WithoutTheClientTablesEveryItemTakesTheGenericUse) {
    PropsWorld t;
    t.w.c().clientData->data.erase("needShowServantListProp");
    t.w.c().clientData->data.erase("getServantProp");
    t.give(5, 2);
    t.give(114, 2);
    ASSERT_TRUE(t.open());
    for (int64_t id : {5, 114}) {
        t.view()->showDetail(t.user().prop(id));
        ASSERT_TRUE(t.pressUse());
        EXPECT_EQ(t.w.find("gServantPicker"), nullptr);
        ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array({{1, 2, 0, 5}})))) << id;
        EXPECT_EQ(t.w.sent("050100")["attach"], "");
    }
}

}  // namespace

namespace {

TEST(PropsScreen, UnknownAwardsAndMissingArtDrawPlaceholders) {
    PropsWorld t;
    t.give(3, 4);
    ASSERT_TRUE(t.open());
    // An icon window of awards no table knows.
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(3, json::array({{2, 9999, 0, 1}, {7, 1, 1, 1}, {3, 9999, 10, 5}}))));
    EXPECT_NE(t.w.find("gResultIcons"), nullptr);
    t.w.te().tapAt(20, 1300);
    t.w.advance(400);
    // A figure window of a servant and a wife the record does not hold.
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(2, json::array({{3, 9999, 17, 1}, {4, 9999, 1, 5}, "x", nullptr}))));
    auto* window = t.w.find("gResultFigures");
    ASSERT_NE(window, nullptr);
    int cards = 0;
    engine::walk(*window, [&](engine::DisplayObject& o, int) { cards += o.name == "gFigureCard"; });
    EXPECT_EQ(cards, 2);
    EXPECT_EQ(t.user().prop(3)->number, 2);
}

}  // namespace
