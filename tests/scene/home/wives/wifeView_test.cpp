// The wives screen: energy on the clock, the one-key gate, random summons with its fault
// mended, restoring and one-key summons with its summary.
#include <gtest/gtest.h>

#include "scene/home/common/wifeWorld.hpp"

namespace {

using json = nlohmann::json;
using wife_test::canned;
using wife_test::WifeWorld;

// The pair is the number of points and the time in seconds from which the next point is counted.
// Putting that time in the past lets a test start with intervals already gone by.
json enterWithEnergy(double count, double time) {
    json r = canned("060100");
    r["energy"] = {count, time};
    return r;
}

struct EnergyCase {
    const char* name;
    double count;
    double elapsed;
    const char* shown;
    bool restoreOnly;
};

class WifeEnergy : public testing::TestWithParam<EnergyCase> {};

TEST_P(WifeEnergy, TheNextTickShowsTheRegainedPoints) {
    WifeWorld x;
    const EnergyCase& k = GetParam();
    // One point returns for each 1800 s. Three whole intervals bring 3 up to the maximum of 6, and
    // forty must stop there as well.
    ASSERT_TRUE(x.openWives(enterWithEnergy(k.count, x.now() - k.elapsed)));
    // The regained points appear on the clock's tick, so one second has to pass before the text is
    // read. For the empty case that makes 99 + 1 = 100 s elapsed, and 1800 - 100 = 1700 s reads
    // 00:28:20.
    x.w.advance(1000);
    EXPECT_EQ(x.text("txtEnergy"), k.shown);
    EXPECT_EQ(x.visibleName("btnRestore"), k.restoreOnly);
    EXPECT_EQ(x.visibleName("btnSummon"), !k.restoreOnly);
    // Nobody ticked the box here, so the one-key button stays out of sight whatever the energy.
    EXPECT_FALSE(x.visibleName("btnOneKey"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WifeEnergy,
                         testing::Values(EnergyCase{"ThreeAndOneInterval", 3, 1800, "4/6", false},
                                         EnergyCase{"ThreeAndThreeIntervals", 3, 3 * 1800, "6/6", false},
                                         EnergyCase{"NeverAboveTheMaximum", 3, 40 * 1800, "6/6", false},
                                         EnergyCase{"EmptyCountsDown", 0, 99, "  00:28:20", true}),
                         wife_test::byName<EnergyCase>);

TEST(WifeEnergy, AnEmptyPairRegainsItsPointWhenTheIntervalEnds) {
    WifeWorld x;
    ASSERT_TRUE(x.openWives(enterWithEnergy(0, x.now())));
    EXPECT_TRUE(x.visibleName("btnRestore"));
    // One long step ends a second short of the interval, then three single ticks carry the clock
    // to 1802 s. The tick that crosses 1800 must add the point and swap the restore button for the
    // summons button.
    x.w.advance(1799 * 1000);
    for (int i = 0; i < 3; ++i) x.w.advance(1000);
    EXPECT_EQ(x.text("txtEnergy"), "1/6");
    EXPECT_TRUE(x.visibleName("btnSummon"));
    EXPECT_FALSE(x.visibleName("btnRestore"));
}

TEST(WifeEnergy, AMissingPairReadsZero) {
    WifeWorld x;
    json r = canned("060100");
    // Without the pair the screen must still open and act as if the energy were used up.
    r.erase("energy");
    ASSERT_TRUE(x.openWives(r));
    EXPECT_EQ(x.view()->model().d.randomSubpoena.energy.count, 0);
    EXPECT_TRUE(x.visibleName("btnRestore"));
}

struct GateCase {
    const char* name;
    int64_t vipLV;
    // Empty stands for a switch that is absent from the record, which has to behave like one set
    // to 0.
    std::optional<int64_t> oneKeyWife;
    bool gateText;
    bool box;
};

class WifeOneKeyGate : public testing::TestWithParam<GateCase> {};

// The switch comes first: when it is off or absent, neither the hint nor the box shows at any of
// the levels tried. With it on, level 2 gets the hint and level 3 the box, never both.
TEST_P(WifeOneKeyGate, TheBoxShowsFromVip3WhenTheSwitchIsOn) {
    WifeWorld x;
    const GateCase& k = GetParam();
    x.user().data.vipLV = k.vipLV;
    x.user().sceneData.oneKeySwitch.oneKeyWife = k.oneKeyWife;
    ASSERT_TRUE(x.openWives());
    EXPECT_EQ(x.shows("*VIP3解锁一键传唤"), k.gateText);
    EXPECT_EQ(x.w.find("chkOneKey") != nullptr, k.box);
}

INSTANTIATE_TEST_SUITE_P(Cases, WifeOneKeyGate,
                         testing::Values(GateCase{"BelowVip3", 2, 1, true, false}, GateCase{"AtVip3", 3, 1, false, true},
                                         GateCase{"SwitchOff", 2, 0, false, false},
                                         GateCase{"SwitchOffAtVip3", 5, 0, false, false},
                                         GateCase{"SwitchMissing", 5, std::nullopt, false, false}),
                         wife_test::byName<GateCase>);

TEST(WifeOneKey, TickingTheBoxOffersOneKeySummonsAndItsSummaryAddsTheExperience) {
    WifeWorld x;
    x.user().data.vipLV = 3;
    ASSERT_TRUE(x.openWives());
    ASSERT_TRUE(x.w.tapName("chkOneKey"));
    EXPECT_TRUE(x.user().sceneData.isOneWife);
    EXPECT_TRUE(x.visibleName("btnOneKey"));
    EXPECT_FALSE(x.visibleName("btnSummon"));
    const double before1 = x.user().wife(1)->exp;
    ASSERT_TRUE(x.press("btnOneKey"));
    json r = canned("060106");
    // Each row is the wife's ID, her new experience total and a list whose length is the miracle
    // count. One entry and two entries give x1 and x2, and three banners together. The summary
    // shows the gain, 300, not the total.
    r["exp"] = {{1, before1 + 300, {1}}, {2, x.user().wife(2)->exp + 50, {1, 2}}};
    ASSERT_TRUE(x.w.reply("060106", r));
    ASSERT_NE(x.view()->summary(), nullptr);
    EXPECT_TRUE(x.shows("一键传唤不触发生子"));
    EXPECT_TRUE(x.shows("触发神迹 x1"));
    EXPECT_TRUE(x.shows("触发神迹 x2"));
    EXPECT_TRUE(x.shows(" +300"));
    EXPECT_EQ(x.user().wife(1)->exp, before1) << "the totals wait for the summary to close";
    // Three banners, 400 ms apart.
    x.w.advance(410);
    // The banners are due at 400, 800 and 1200 ms. The clock is at 410 here and at 1210 for the
    // next count, so a single one shows first and then all three.
    EXPECT_EQ(x.all("gMiracle").size(), 1u);
    x.w.advance(800);
    EXPECT_EQ(x.all("gMiracle").size(), 3u);
    ASSERT_TRUE(x.w.tapName("maskSummary"));
    EXPECT_EQ(x.view()->summary(), nullptr);
    // Closing the summary is what writes the totals to the record, so a change to the closing path
    // must keep that step.
    EXPECT_EQ(x.user().wife(1)->exp, before1 + 300);
    // The box keeps its tick for the run.
    EXPECT_TRUE(x.w.find("imgTick")->isVisible);
}

TEST(WifeRestore, TheBoxTickedSpendsProp53WithoutADialog) {
    WifeWorld x;
    x.user().data.vipLV = 3;
    // The flag is in the record before the screen opens, so the box is built already ticked and
    // the restore press skips the dialog.
    x.user().sceneData.isOneWife = true;
    ASSERT_TRUE(x.openWives(enterWithEnergy(0, x.now())));
    const double held = x.user().prop(53)->number;
    ASSERT_TRUE(x.press("btnRestore"));
    EXPECT_EQ(x.w.find("itemFrameNew"), nullptr);
    ASSERT_TRUE(x.w.reply("060104", canned("060104")));
    EXPECT_EQ(x.user().prop(53)->number, held - 1);
    // The maximum is 8 here and 6 in the energy cases, so the text must not count on a fixed
    // limit.
    EXPECT_EQ(x.text("txtEnergy"), "5/8");
}

TEST(WifeRestore, UntickedAsksFirstAndRefusesWithoutTheProp) {
    WifeWorld x;
    ASSERT_TRUE(x.openWives(enterWithEnergy(0, x.now())));
    // The dialog opens even with none held. The count is tested on confirming, and only then does
    // the refusal appear.
    x.user().prop(53)->number = 0;
    ASSERT_TRUE(x.press("btnRestore"));
    ASSERT_NE(x.w.find("itemFrameNew"), nullptr);
    EXPECT_TRUE(x.shows("恢复精力", x.w.find("itemFrameNew")));
    ASSERT_TRUE(x.confirm());
    EXPECT_TRUE(x.shows("道具不足！"));
    EXPECT_TRUE(x.w.sent("060104").is_null());
}

TEST(WifeSummons, AtZeroEnergyOnlyAToast) {
    WifeWorld x;
    ASSERT_TRUE(x.openWives(enterWithEnergy(0, x.now())));
    x.view()->model().d.randomSubpoena.energy.count = 0;
    // The summons button is hidden; its action still guards itself.
    auto* b = x.w.find("btnSummon");
    ASSERT_NE(b, nullptr);
    b->isVisible = true;
    // With the visibility of both buttons swapped by hand, the press goes to the summons button,
    // which the screen would not offer at zero energy. That way its own test of the energy is
    // reached.
    x.w.find("btnRestore")->isVisible = false;
    ASSERT_TRUE(x.press("btnSummon"));
    EXPECT_TRUE(x.shows("精力不足！！"));
    EXPECT_TRUE(x.w.sent("060103").is_null());
}

TEST(WifeSummons, TheSummonedRowPulsesAboveTheDimThenTheResultAndTheBirthPopup) {
    WifeWorld x;
    ASSERT_TRUE(x.openWives());
    const double exp1 = x.user().wife(1)->exp;
    const std::string energy = x.text("txtEnergy");
    ASSERT_TRUE(x.press("btnSummon"));
    const json sent = x.w.sent("060103");
    ASSERT_TRUE(sent.is_object());
    // The picture number varies between runs, so only its range of 1 to 5 can be tested.
    EXPECT_GE(sent.value("imageID", 0), 1);
    EXPECT_LE(sent.value("imageID", 0), 5);
    ASSERT_TRUE(x.w.reply("060103", canned("060103")));
    // The record takes the new total as soon as the reply is handled, while the animation has yet
    // to start. The float later needs the gain, so the old total must be kept aside.
    EXPECT_EQ(x.user().wife(1)->exp, 1600);
    ASSERT_NE(x.user().child(12), nullptr) << "the newborn is in the record before the popup";
    EXPECT_EQ(x.user().wife(1)->childs.back()->childID, 12);
    EXPECT_NE(x.w.find("summonBlocker"), nullptr);
    x.w.advance(450);  // the scroll
    EXPECT_NE(x.w.find("summonDim"), nullptr);
    // For the pulse the row hangs under gSummon, above the dim. After the result closes it is
    // looked up under wifeList again, as the rebuild has to put it back.
    EXPECT_NE(x.w.find("row1", x.w.find("gSummon")), nullptr);
    EXPECT_EQ(x.text("txtEnergy"), energy) << "the line waits for the rebuild";
    x.w.advance(1000);
    ASSERT_NE(x.view()->result(), nullptr);
    x.w.advance(client::WifeView::kFigureFadeMs + wife_test::kPopInMs + 150);
    auto floats = x.all("gExpFloat");
    // The whole gain comes in one float here, unlike the visit with a miracle, where it is split
    // in two.
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(WifeWorld::numberShown(x.w.find("numFloat", floats[0]), client::WifeView::kExpNumStyle),
              "+" + numText(1600 - exp1));
    // This brings the clock to 750 ms after the pop-in, well past the 500 ms at which a visit
    // shows its favour float, so an absent float is not merely late.
    x.w.advance(600);
    EXPECT_TRUE(x.all("gFavorFloat").empty()) << "a summons shows no favour float";
    ASSERT_TRUE(x.w.tapName("maskResult"));
    EXPECT_EQ(x.view()->result(), nullptr);
    EXPECT_EQ(x.w.find("summonDim"), nullptr);
    EXPECT_NE(x.w.find("row1", x.w.find("wifeList")), nullptr) << "the tab is rebuilt";
    ASSERT_NE(x.view()->birth(), nullptr);
    EXPECT_EQ(static_cast<engine::Image*>(x.w.find("imgSexBanner"))->path, "assets/image/tip/tip87.png");
    EXPECT_EQ(static_cast<engine::Image*>(x.w.find("imgTalent"))->path, "assets/image/wives/child/3.png");
}

TEST(WifeSummons, AWifeMissingFromTheMarriedListOpensTheResultAtOnceAndRebuildsTheTab) {
    WifeWorld x;
    ASSERT_TRUE(x.openWives());
    ASSERT_TRUE(x.press("btnSummon"));
    json r = canned("060103");
    // Index 1 of this reply's energy list names the summoned wife. She has no row in the married
    // list, so there is nothing to scroll to or lift above a dim.
    r["energy"][1] = 9;  // not married
    // With no newborn, closing the result must not lead on to the birth popup.
    r["child"] = json::array();
    ASSERT_TRUE(x.w.reply("060103", r));
    EXPECT_EQ(x.w.find("summonDim"), nullptr) << "no scroll and no pulse";
    ASSERT_NE(x.view()->result(), nullptr);
    x.w.advance(client::WifeView::kFigureFadeMs + wife_test::kPopInMs + 150);
    ASSERT_TRUE(x.w.tapName("maskResult"));
    EXPECT_EQ(x.w.find("gSummon"), nullptr);
    EXPECT_NE(x.w.find("wifeList"), nullptr);
    EXPECT_EQ(x.view()->birth(), nullptr);
}

TEST(WifeSummons, AFailedSummonsChangesNothing) {
    WifeWorld x;
    ASSERT_TRUE(x.openWives());
    const double exp1 = x.user().wife(1)->exp;
    ASSERT_TRUE(x.press("btnSummon"));
    // A stat of 0 marks the failure. The handler has to stop there, before it writes experience or
    // starts the animation, since this reply has none of the usual fields.
    ASSERT_TRUE(x.w.reply("060103", {{"stat", 0}, {"msg", "失败"}}));
    EXPECT_EQ(x.user().wife(1)->exp, exp1);
    EXPECT_EQ(x.w.find("gSummon"), nullptr);
    EXPECT_EQ(x.view()->result(), nullptr);
}

TEST(WifeEnter, RowsOfUnknownWivesAreSkippedAndTheListedAreMarried) {
    WifeWorld x;
    json r = canned("060100");
    r["unLock"] = {1, 2};
    // No wife in the record has this ID. Her row must be passed over without spoiling the rows
    // next to it.
    r["wivies"].push_back({999, 5, 1, 7});
    // Index 1 is the charm and index 3 the experience, as the checks below read them. Who counts
    // as married comes from unLock, not from these rows.
    r["wivies"][0] = {1, 77, 2, 444};
    ASSERT_TRUE(x.openWives(r));
    EXPECT_EQ(x.user().wife(1)->charm, 77);
    EXPECT_EQ(x.user().wife(1)->exp, 444);
    EXPECT_EQ(x.view()->model().getDeblockBeauty().married, (std::vector<int64_t>{1, 2}));
    EXPECT_NE(x.w.find("row2"), nullptr);
    EXPECT_EQ(x.w.find("row3"), nullptr);
}

TEST(WifeTabs, TheSecondTabListsTheOthersOrSaysAllAreMarried) {
    WifeWorld x;
    ASSERT_TRUE(x.openWives());
    // The tap goes to the tab's btn child. Switching must also remove the first tab's list and
    // energy line, not just cover them.
    ASSERT_TRUE(x.w.te().tap(x.w.find("btn", x.w.find("tab2"))));
    x.w.advance(100);
    EXPECT_NE(x.w.find("friend9"), nullptr);
    EXPECT_EQ(x.w.find("wifeList"), nullptr);
    EXPECT_EQ(x.w.find("txtEnergy"), nullptr);

    WifeWorld all;
    json r = canned("060100");
    r["unLock"] = json::array();
    // Listing every wife of the record as unlocked leaves the second tab with nobody to show,
    // which brings up its message instead of an empty list.
    for (const auto& [id, w] : all.user().data.wives) r["unLock"].push_back(id);
    ASSERT_TRUE(all.openWives(r));
    ASSERT_TRUE(all.w.te().tap(all.w.find("btn", all.w.find("tab2"))));
    all.w.advance(100);
    EXPECT_TRUE(all.shows("红颜已全部迎娶"));
}

TEST(WifeRows, LightBlinksTheFirstRowsOnlyWhileTwoSecondsLast) {
    WifeWorld x;
    ASSERT_TRUE(x.openWives(canned("060100"), {{"isLight", 1}}));
    EXPECT_NE(x.w.find("imgLight", x.w.find("row1")), nullptr);
    x.w.advance(2100);
    // The list is rebuilt by hand after 2100 ms, past the two seconds. New rows must look at the
    // elapsed time and not only at the flag given on opening, or they would blink again.
    x.view()->createWife();
    x.w.advance(100);
    EXPECT_EQ(x.w.find("imgLight"), nullptr);
}

}  // namespace
