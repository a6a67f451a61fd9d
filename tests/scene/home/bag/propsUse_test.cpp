// The item bag's use on the screen world: the amount dialog and the result windows.
#include <gtest/gtest.h>

#include <set>

#include "client/gamelib/gUI_slider.hpp"
#include "scene/home/bag/propsWorld.hpp"

namespace {

using json = nlohmann::json;
using props_test::PropsWorld;
using props_test::kDay;
using props_test::kNow;

// Pressing use either sends 050100 for one item at once or, with five or more held and the switch
// on, opens a dialog whose slider sets the amount. The reply's awards then decide what is shown: a
// single award gives a floating line, several give a window of icons, and a servant or wife in
// first place gives a window of figures. The reply also sets the count that is left. Each test
// gives the prop before opening the bag and answers the request before looking for a result.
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
    // Dialog and request exclude each other: while the dialog is up nothing has been sent, and
    // without it exactly one request has gone.
    EXPECT_EQ(t.w.find("gAmountDialog") != nullptr, c.dialog);
    EXPECT_EQ(t.count("050100"), c.dialog ? 0u : 1u);
    if (!c.dialog) {
        EXPECT_EQ(t.w.sent("050100")["num"], 1);
    }
}

// Four and five lie on either side of the limit. With the switch off even 80 held are used one at
// a time.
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
    // The listener is called by hand after the value is set, to stand for the finger's move; the
    // amount text is read right after it.
    auto drag = [&](double v) {
        slider->setValue(v);
        slider->listener({"moved"});
    };
    // The left end would come to zero items, so the amount is held at one, and the minus button
    // can't go below that either.
    drag(0);
    EXPECT_EQ(t.text("txtAmount"), "1");
    ASSERT_TRUE(t.w.tapName("btnSub"));
    EXPECT_EQ(t.text("txtAmount"), "1");
    drag(0.5);
    EXPECT_EQ(t.text("txtAmount"), "6");
    // The amount is rounded up: 0.5 x 12 is exactly 6, while 0.51 x 12 = 6.12 gives 7.
    drag(0.51);
    EXPECT_EQ(t.text("txtAmount"), "7");
    drag(1);
    EXPECT_EQ(t.text("txtAmount"), "12");
    ASSERT_TRUE(t.w.tapName("btnAdd"));
    EXPECT_EQ(t.text("txtAmount"), "12");
    ASSERT_TRUE(t.w.tapName("btnSub"));
    EXPECT_EQ(t.text("txtAmount"), "11");
    // The buttons move the slider as well, so that the handle and the number keep agreeing.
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
    // Time for the dialog to close before it is looked for.
    t.w.advance(400);
    EXPECT_EQ(t.w.find("gAmountDialog"), nullptr);
    EXPECT_EQ(t.count("050100"), 0u);
}

// The height and rows are compared for the icon window alone; the other cases hold zeros there.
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
    // Both windows are looked for each time, so the wrong one showing up fails as well. The
    // pointer is tested before it becomes a string, as it is null for the floating line.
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
    // Icons in one row share the same y, so the number of distinct values is the number of rows.
    // The icon names count from 1.
    std::set<double> ys;
    for (size_t i = 1; i <= c.awards.size(); ++i) ys.insert(t.w.find("resultIcon" + std::to_string(i))->y);
    EXPECT_EQ(static_cast<int>(ys.size()), c.rows);
    // A tap on the backdrop closes the window.
    t.w.te().tapAt(20, 1300);
    t.w.advance(400);
    EXPECT_EQ(t.w.find("gResultIcons"), nullptr);
}

// Four icons fit in one row; the fifth starts a second and raises the panel from 320 to 470. In
// "servantFirst" the money that comes second does not change the choice of window.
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
    // Servant 1 has two awards and servant 2 has one, so three rows make two cards.
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array({{3, 1, 10, 50}, {3, 1, 9, 1}, {3, 2, 10, 5}}))));
    auto* window = t.w.find("gResultFigures");
    ASSERT_NE(window, nullptr);
    int cards = 0;
    engine::walk(*window, [&](engine::DisplayObject& o, int) { cards += o.name == "gFigureCard"; });
    EXPECT_EQ(cards, 2);  // one per servant
    EXPECT_TRUE(t.shows("+50", window));
    EXPECT_TRUE(t.shows("经验", window));
    // This tap comes at 0 ms and must be ignored. The second comes 20 + 60 = 80 ms after the
    // window opened, when it does listen.
    t.w.te().tapAt(20, 1300);
    t.w.advance(20);
    EXPECT_NE(t.w.find("gResultFigures"), nullptr);  // not yet listening
    t.w.advance(60);
    t.w.te().tapAt(20, 1300);
    t.w.advance(20);
    EXPECT_EQ(t.w.find("gResultFigures"), nullptr);
}

}  // namespace
