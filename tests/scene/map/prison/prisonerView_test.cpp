// The prison screen on the screen world: the strip and its heads, the health bar, the
// prestige bar, the footnote and one-key box, the refusals before a request, the
// punishment flow for a blow that leaves the prisoner standing and for the finishing one,
// the hurt effect, the taunt typer, the award scatter, the special prisoner, and the
// three popups.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_widgets.hpp"
#include "scene/map/prison/prisonWorld.hpp"

namespace {

using json = nlohmann::json;
using client::PrisonerView;
using map_test::MapWorld;
using prison_test::PrisonWorld;

// Finds a head of the strip by its number, counted from 1, or gives null when there is none. The
// lookup is made anew on each call, and the prison must already be open because prison() is
// dereferenced.
engine::DisplayObject* head(PrisonWorld& t, int i) { return t.w.find("head" + std::to_string(i), t.prison()->strip()); }

TEST(PrisonScreen, OpensOnItsEnterReplyWithTheMusic) {
    PrisonWorld t;
    // Opened by hand rather than through openPrison, so that the enter command can be seen as the
    // last one sent before its reply arrives.
    t.w.open(PrisonerView::kName);
    EXPECT_EQ(t.w.sentCmds().back(), "100200");
    ASSERT_TRUE(t.w.reply("100200", PrisonWorld::enter(5000, 2, 1)));
    t.w.advance(10);
    ASSERT_NE(t.prison(), nullptr);
    EXPECT_EQ(t.w.c().gMusic->currentBGM(), "prisoner");
    EXPECT_EQ(t.prison()->model().d.prisonerID, 2);
    for (const char* p : {"imgBg", "btnBack", "gFootnote", "gStrip", "gHealth", "gFigure", "gBottom", "rectPunish"})
        EXPECT_NE(t.w.find(p), nullptr) << p;
}

// Two captured prisoners take the first two heads and five unknown ones fill the strip up to
// seven. The counter 2/2 is the current prisoner over the captured ones, and neighbouring heads
// stand 100 apart.
TEST(PrisonScreen, TwoCapturedGiveSevenHeadsFiveOfThemUnknown) {
    PrisonWorld t(4);
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 1)));
    engine::Group* strip = t.prison()->strip();
    EXPECT_NE(head(t, 7), nullptr);
    EXPECT_EQ(head(t, 8), nullptr);
    EXPECT_EQ(t.countText("?", strip), 5u);
    EXPECT_TRUE(t.shows("2/2", strip));
    EXPECT_DOUBLE_EQ(head(t, 1)->x, 50);
    EXPECT_DOUBLE_EQ(head(t, 2)->x, 150);
    // The current head is enlarged and pulses; the one before is grey and crossed.
    EXPECT_NE(t.w.find("imgCross", head(t, 1)), nullptr);
    EXPECT_EQ(t.w.find("imgCross", head(t, 2)), nullptr);
    // The pulse has already been running since the screen opened, so the current head is read with
    // a tolerance; a head at rest has exactly 0.4.
    EXPECT_NEAR(head(t, 2)->xScale, 0.6, 0.06);
    EXPECT_DOUBLE_EQ(head(t, 3)->xScale, 0.4);
    t.w.advance(800);
    EXPECT_NEAR(head(t, 2)->xScale, 0.55, 0.06);
}

TEST(PrisonScreen, AFullStripStartsSoThatTheCurrentHeadIsThirdVisible) {
    struct Case {
        int currentMap, k;
        double offset;
    };
    // Heads are 100 apart and the strip moves by (k - 3) heads: for prisoner 5 that is -200 and
    // for 7 it is -400, while prisoner 3 needs no shift. With the switch off at map 11, nine are
    // captured, which makes 12 heads.
    for (const Case& c : {Case{11, 3, 0}, Case{11, 5, -200}, Case{11, 7, -400}}) {
        PrisonWorld t(c.currentMap);
        ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, c.k, 0)));
        auto* sv = dynamic_cast<ui::CusScrollView*>(t.w.find("svStrip"));
        ASSERT_NE(sv, nullptr);
        EXPECT_DOUBLE_EQ(sv->getContentPosition().x, c.offset) << c.k;
        EXPECT_NE(head(t, 12), nullptr);  // n + 3 heads
        EXPECT_EQ(head(t, 13), nullptr);
    }
}

TEST(PrisonScreen, TheHealthBarShowsTheFlooredShare) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 1, 1)));
    EXPECT_TRUE(t.shows("血量：66.66%"));
    ASSERT_NE(t.prison()->frontBar(), nullptr);
    // One blow out of three leaves 66.66. Both layers already stand there shortly after opening,
    // so the trailing one does not slide in on the first build.
    EXPECT_DOUBLE_EQ(t.prison()->frontBar()->value(), 66.66);
    EXPECT_DOUBLE_EQ(t.prison()->trailBar()->value(), 66.66);
}

TEST(PrisonScreen, AMaxTimesOfZeroShowsAnEmptyBar) {
    PrisonWorld t;
    // Index 1 is prisoner 2's row. It is changed before the prison opens, so that the first build
    // of the bar already meets the zero limit.
    t.table("mapPrisoner")[1]["maxTimes"] = 0;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    EXPECT_TRUE(t.shows("血量：0%"));
}

TEST(PrisonScreen, TheBottomBarShowsThePrestigeAndItsStoreLimit) {
    PrisonWorld t(4);  // map 3 before: 30 a day
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(450, 2, 1)));
    engine::Group* b = t.prison()->bottom();
    EXPECT_TRUE(t.shows("当前名望：", b));
    // The 450 held is shown uncut although it is above the limit; the limit of 60 is twice the 30
    // that map 3 gives.
    EXPECT_TRUE(t.shows("450/60", b));
    EXPECT_TRUE(t.shows("30", b));
    EXPECT_TRUE(t.shows("名望", b));
    auto* bar = dynamic_cast<engine::Rect*>(t.w.find("rectBottom", b));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->width(), 640);
    EXPECT_DOUBLE_EQ(bar->height(), 38);
    EXPECT_DOUBLE_EQ(bar->cornerRadius, 6);
    EXPECT_DOUBLE_EQ(bar->strokeWidth, 3);
}

TEST(PrisonScreen, PrestigeBelowTheCostHidesTheHintAndRefusesTheTap) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(150, 2, 1)));  // prisoner 2 costs 200
    EXPECT_FALSE(MapWorld::visible(t.w.find("imgHint")));
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    EXPECT_TRUE(t.shows("名望不足！"));
    EXPECT_EQ(t.sentCount("100201"), 0u);
}

// Only prisoners 1 and 2 are captured at map 4, so a reply naming prisoner 3 means that nobody is
// left to punish. The last captured head stays enlarged but is crossed like the others, and the
// figure, the bar and the punish area are absent.
TEST(PrisonScreen, EnteringWhenEveryoneIsPunished) {
    PrisonWorld t(4);
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 3, 0)));
    EXPECT_TRUE(t.shows("2/2", t.prison()->strip()));
    EXPECT_NEAR(head(t, 2)->xScale, 0.6, 0.06);
    EXPECT_NE(t.w.find("imgCross", head(t, 1)), nullptr);
    EXPECT_NE(t.w.find("imgCross", head(t, 2)), nullptr);
    EXPECT_EQ(t.prison()->figure(), nullptr);
    EXPECT_EQ(t.prison()->healthBar(), nullptr);
    EXPECT_EQ(t.w.find("rectPunish"), nullptr);
    EXPECT_NE(t.w.find("gAllDone"), nullptr);
    // No button was tapped here: the sound counted once comes from entering in this state.
    EXPECT_EQ(t.played("button"), 1u);
    // Called directly, since the area a player would tap does not exist in this state; the refusal
    // must also hold inside the method.
    t.prison()->punish();
    EXPECT_TRUE(t.shows("所有犯人已惩罚！"));
    EXPECT_EQ(t.sentCount("100201"), 0u);
}

TEST(PrisonScreen, TheAllDoneBubbleNeverRepeatsATip) {
    PrisonWorld t(4);
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 3, 0)));
    // Gives the tip the bubble shows at the moment, or an empty string when it shows none of them.
    // The bubble is looked up again on each call, so a rebuilt one is read correctly.
    auto tip = [&] {
        for (const char* s : PrisonerView::kTips)
            if (t.shows(s, t.w.find("gAllDone"))) return std::string(s);
        return std::string();
    };
    std::string last = tip();
    ASSERT_FALSE(last.empty());
    // The tips are drawn at random, so one tap could differ by luck; twelve in a row make a draw
    // that allows repeats likely to be caught.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(t.w.tapName("imgAllDone"));
        t.w.advance(200);
        const std::string now = tip();
        ASSERT_FALSE(now.empty());
        EXPECT_NE(now, last) << i;
        last = now;
    }
}

// A campaign position and the one-key switch, with what the footnote should then hold: box for the
// check box and its label, suffix for the longer text that names the unlock condition.
struct FootCase {
    const char* name;
    int currentMap;
    int oneKey;
    bool box;
    bool suffix;
};

class PrisonFootnote : public ::testing::TestWithParam<FootCase> {};

TEST_P(PrisonFootnote, ShowsTheOneKeyBoxOrItsCondition) {
    const FootCase& c = GetParam();
    PrisonWorld t(c.currentMap);
    t.user().sceneData.oneKeySwitch.oneKeyPrisoner = c.oneKey;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 1, 1)));
    EXPECT_EQ(t.w.find("chkOneKey") != nullptr, c.box);
    EXPECT_EQ(t.shows("一键惩罚"), c.box);
    EXPECT_EQ(t.shows("*战胜关卡可获得更多名望，抓捕4名犯人解锁一键惩罚"), c.suffix);
    // The short text is the beginning of the long one, so this check relies on shows comparing a
    // whole text and not a part of it.
    EXPECT_EQ(t.shows("*战胜关卡可获得更多名望"), !c.suffix);
}

// The switch comes before the count: when it is off, neither the box nor the unlock condition
// appears, with three captured or with four. When it is on, the fourth captured prisoner swaps the
// condition for the box.
INSTANTIATE_TEST_SUITE_P(Cases, PrisonFootnote,
                         ::testing::Values(FootCase{"ThreeCaptured", 5, 1, false, true},
                                           FootCase{"FourCaptured", 6, 1, true, false},
                                           FootCase{"SwitchOff", 6, 0, false, false},
                                           FootCase{"SwitchOffFewCaptured", 5, 0, false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PrisonScreen, TheCheckBoxTicksTheOneKeyRunForTheWholeRun) {
    PrisonWorld t(6);
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 1, 1)));
    EXPECT_FALSE(MapWorld::visible(t.w.find("imgChecked")));
    ASSERT_TRUE(t.w.tapName("chkOneKey"));
    EXPECT_TRUE(t.user().sceneData.isOnePrisoner);
    EXPECT_TRUE(MapWorld::visible(t.w.find("imgChecked")));
    EXPECT_EQ(t.played("button"), 1u);
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    EXPECT_EQ(t.sentCount("100202"), 1u);
    ASSERT_TRUE(t.w.reply("100202", PrisonWorld::blow(3000, 1, 3)));
    // The punishment flow, with its mask and floats, is over by then. The second tap clears the
    // flag, which shows that the blow and its refreshes had left the box ticked.
    t.w.advance(3000);
    ASSERT_TRUE(t.w.tapName("chkOneKey"));
    EXPECT_FALSE(t.user().sceneData.isOnePrisoner);
    EXPECT_FALSE(MapWorld::visible(t.w.find("imgChecked")));
}

TEST(PrisonScreen, ArrivalOfPrisonerOneIgnoresTapsDuringItsFadeIn) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 1, 0)));
    engine::DisplayObject* popup = t.w.find("gArrival");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(t.shows("启禀大人，犯人", popup));
    EXPECT_TRUE(t.shows("李杰俊（狱霸） ", popup));
    EXPECT_TRUE(t.shows("已押到！听候大人发落", popup));
    auto* num = dynamic_cast<engine::Image*>(t.w.find("imgArrivalNum", popup));
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->path, "assets/image/num/23/1.png");
    // The mask takes this tap, but only about 20 ms have passed since opening, so the popup must
    // stay. The same tap after another 700 ms closes it, with 300 ms allowed for it to go.
    ASSERT_TRUE(t.w.tapName("arrivalMask"));
    EXPECT_NE(t.w.find("gArrival"), nullptr);
    t.w.advance(700);
    ASSERT_TRUE(t.w.tapName("arrivalMask"));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("gArrival"), nullptr);
}

TEST(PrisonScreen, NoArrivalPastThePunishedOnesOrWhenPrisonerOneIsHit) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 1, 1)));
    EXPECT_EQ(t.w.find("gArrival"), nullptr);
    // At map 4 the captured list ends at prisoner 2, so an arrival asked for number 3 opens
    // nothing.
    t.prison()->openArrival(3);
    EXPECT_EQ(t.w.find("gArrival"), nullptr);
}

TEST(PrisonScreen, TheSpecialPrisonerHasNoBarAndTheShiftedFigure) {
    PrisonWorld t(11);
    t.user().data.isOpenDeath = 1;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(50000, 10, 0)));
    EXPECT_FALSE(MapWorld::visible(t.w.find("imgBarFront")));
    engine::Group* f = t.prison()->figure();
    ASSERT_NE(f, nullptr);
    // The place is checked relative to the view's own constants, so moving the ordinary figure
    // moves the special one with it and the 114 and -58 stay its offset.
    EXPECT_DOUBLE_EQ(f->x, PrisonerView::kFigureX + 114);
    EXPECT_DOUBLE_EQ(f->y, PrisonerView::kFigureY - 58);
    auto* stand = dynamic_cast<engine::Image*>(t.w.find("imgStand", f));
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->path, "assets/image/otherRole/prisoner/role4.png");
    // Its arrival shows figure 17 and the number image of prisoner 10.
    t.prison()->openArrival(10);
    auto* body = dynamic_cast<engine::Image*>(t.w.find("imgArrivalBody"));
    auto* num = dynamic_cast<engine::Image*>(t.w.find("imgArrivalNum"));
    ASSERT_TRUE(body && num);
    EXPECT_EQ(body->path, "assets/image/map/npc_body/17.png");
    EXPECT_EQ(num->path, "assets/image/num/23/10.png");
}

TEST(PrisonScreen, DetailsOfACapturedHeadAndOfTheSpecialOne) {
    PrisonWorld t(11);
    t.user().data.isOpenDeath = 1;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(50000, 2, 0)));
    // An unknown head must ignore the tap. The button count of 1 further down covers this too:
    // only the tap on the captured head makes the sound.
    t.w.tapName("txtUnknown");
    EXPECT_EQ(t.w.find("gDetails"), nullptr);
    ASSERT_TRUE(t.w.tapName("head1"));
    engine::DisplayObject* d = t.w.find("gDetails");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(t.shows("李杰俊", d));
    EXPECT_TRUE(t.shows("（狱霸）", d));
    EXPECT_TRUE(t.shows("惩罚消耗：", d));
    EXPECT_TRUE(t.shows("100名望", d));
    EXPECT_TRUE(t.shows("惩罚上限：", d));
    EXPECT_TRUE(t.shows("有几率获得：", d));
    EXPECT_EQ(t.played("button"), 1u);
    // The first popup has to go before the second opens, or the lookup by name could return the
    // old one and the texts would be read from it.
    d->removeSelf();
    t.prison()->openDetails(t.prison()->model().d.hadPrisonerConfig.back());
    d = t.w.find("gDetails");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(t.shows("天牢魔头", d));
    EXPECT_TRUE(t.shows("（冥府）", d));
    EXPECT_FALSE(t.shows("惩罚上限：", d));
}

// Counted from the reply, the hurt pose shows at 300 ms, and at 400 the standing pose is back, the
// first refresh is done and the floats begin. The two soldier awards merge into one float lasting
// 1000 ms, so at 1350 there is still one refresh and at 1450 there are two, with the mask gone.
TEST(PrisonScreen, ABlowThatLeavesHimStandingRefreshesAtOnceAndAfterTheFloats) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    // Building the screen does not count as a refresh, so the counts below belong to the blow
    // alone.
    EXPECT_EQ(t.prison()->refreshes(), 0);
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    EXPECT_EQ(t.w.sent("100201").value("prisonerID", 0), 2);
    EXPECT_EQ(t.w.find("maskPunish"), nullptr);  // nothing masked before the reply
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(4800, 2, 1, {{1, 1, 0, 5000}, {1, 1, 0, 3000}})));
    EXPECT_NE(t.w.find("maskPunish"), nullptr);
    EXPECT_EQ(t.played("prisonerHit"), 1u);
    t.w.advance(300);
    EXPECT_TRUE(MapWorld::visible(t.w.find("imgHit")));
    t.w.advance(100);
    EXPECT_TRUE(MapWorld::visible(t.w.find("imgStand")));
    EXPECT_EQ(t.prison()->refreshes(), 1);
    EXPECT_TRUE(t.shows("血量：66.66%"));
    EXPECT_TRUE(t.shows("4800/60"));
    EXPECT_NE(t.w.find("gTaunt"), nullptr);
    EXPECT_NE(t.w.find("gPunishFloats"), nullptr);
    EXPECT_NE(t.w.find("gScatter"), nullptr);
    // One merged award: its float ends 300 + 700 ms later.
    t.w.advance(950);
    EXPECT_EQ(t.prison()->refreshes(), 1);
    t.w.advance(100);
    EXPECT_EQ(t.prison()->refreshes(), 2);
    EXPECT_EQ(t.w.find("maskPunish"), nullptr);
    EXPECT_EQ(t.w.find("gArrival"), nullptr);
    EXPECT_TRUE(MapWorld::visible(t.prison()->figure()));
}

TEST(PrisonScreen, TheFinishingBlowEmptiesTheBarThenBringsInTheNext) {
    PrisonWorld t(5);
    // With a limit of 1 a single blow finishes prisoner 2. Map 5 is needed so that prisoner 3 is
    // captured and can follow; at map 4 the screen would go to its all-done state.
    t.table("mapPrisoner")[1]["maxTimes"] = 1;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(4800, 3, 0)));
    t.w.advance(400);
    // The reply has already named prisoner 3 with no blows, but the first refresh still shows the
    // old prisoner's bar at zero and hides the figure. The next one and his arrival wait for the
    // floats to end.
    EXPECT_TRUE(t.shows("血量：0%"));
    EXPECT_DOUBLE_EQ(t.prison()->frontBar()->value(), 0);
    EXPECT_DOUBLE_EQ(t.prison()->trailBar()->value(), 0);
    EXPECT_FALSE(MapWorld::visible(t.prison()->figure()));
    EXPECT_EQ(t.w.find("gArrival"), nullptr);
    t.w.advance(1050);
    EXPECT_NE(t.w.find("gArrival"), nullptr);
    EXPECT_TRUE(t.shows("秦柔明 ", t.w.find("gArrival")));
    EXPECT_TRUE(MapWorld::visible(t.prison()->figure()));
    EXPECT_TRUE(t.shows("血量：100%"));
    EXPECT_DOUBLE_EQ(t.prison()->frontBar()->value(), 100);
    // The front layer jumps to 100 at once while the trailing one climbs from 0 over a second:
    // under 10 just after the refresh, near 50 half a second later and exactly 100 at the end.
    const double early = t.prison()->trailBar()->value();
    EXPECT_LT(early, 10);
    t.w.advance(500);
    EXPECT_NEAR(t.prison()->trailBar()->value(), 50, 10);
    t.w.advance(550);
    EXPECT_DOUBLE_EQ(t.prison()->trailBar()->value(), 100);
}

TEST(PrisonScreen, AFinishingBlowRightAfterABlowStopsTheSlideStillRunning) {
    PrisonWorld t(5);
    t.table("mapPrisoner")[1]["maxTimes"] = 2;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(4800, 2, 1)));
    t.w.advance(1450);  // the floats have ended: the trailing layer slides on for a second
    ASSERT_EQ(t.prison()->refreshes(), 2);
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(4600, 3, 0)));
    // The first blow's slide began about 1400 ms after its reply and would run until about 2400.
    // The two reads at zero fall at 1855 and 2355 on that clock, so a slide left running would
    // write over the emptied bar and be seen.
    t.w.advance(405);
    EXPECT_DOUBLE_EQ(t.prison()->trailBar()->value(), 0);
    t.w.advance(500);
    EXPECT_DOUBLE_EQ(t.prison()->trailBar()->value(), 0);
    t.w.advance(600);  // the next prisoner: from 0 up
    EXPECT_LT(t.prison()->trailBar()->value(), 20);
}

TEST(PrisonScreen, WithOneKeyTheHurtWaitsHalfASecond) {
    PrisonWorld t(6);
    // Sets the flag the check box would set. Map 6 supplies the four captured prisoners without
    // which the one-key command is refused.
    t.user().sceneData.isOnePrisoner = true;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(50000, 1, 1)));
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    ASSERT_TRUE(t.w.reply("100202", PrisonWorld::blow(40000, 1, 2)));
    EXPECT_EQ(t.played("prisonerHit"), 0u);
    // The usual timeline starts 500 ms late: no hit sound at 495, the sound by 505, the hurt pose
    // at 805 and the first refresh by 905.
    t.w.advance(495);
    EXPECT_EQ(t.played("prisonerHit"), 0u);
    t.w.advance(10);
    EXPECT_EQ(t.played("prisonerHit"), 1u);
    t.w.advance(300);
    EXPECT_TRUE(MapWorld::visible(t.w.find("imgHit")));
    t.w.advance(100);
    EXPECT_EQ(t.prison()->refreshes(), 1);
}

TEST(PrisonScreen, ThePlateReturnsThreeSecondsAfterARebuild) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    EXPECT_TRUE(MapWorld::visible(t.w.find("gPlate")));
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(4800, 2, 1)));
    EXPECT_FALSE(MapWorld::visible(t.w.find("gPlate")));
    // The three seconds run from this rebuild at 400 ms, so the plate is still hidden at 3350 and
    // back at 3450. The second refresh, at about 1400, must not start the wait again, or the plate
    // would still be hidden then.
    t.w.advance(400);  // the bottom bar rebuilt
    EXPECT_FALSE(MapWorld::visible(t.w.find("gPlate")));
    t.w.advance(2950);
    EXPECT_FALSE(MapWorld::visible(t.w.find("gPlate")));
    t.w.advance(100);
    // Looked up anew, so that no pointer from before the rebuild is read. The plate fades in:
    // almost clear 50 ms after its return and fully opaque a second later.
    engine::DisplayObject* plate = t.w.find("gPlate");
    EXPECT_TRUE(MapWorld::visible(plate));
    EXPECT_LT(plate->alpha, 0.2);
    t.w.advance(1000);
    EXPECT_DOUBLE_EQ(plate->alpha, 1);
}

TEST(PrisonScreen, TheTauntTypesOneCharacterEvery50Ms) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    EXPECT_EQ(t.w.find("gTaunt"), nullptr);  // not on the first build
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    // Six awards keep the floats up past the longest outcry.
    const json six = {{1, 1, 0, 1}, {1, 2, 0, 1}, {1, 3, 0, 1}, {2, 213, 0, 1}, {2, 142, 0, 1}, {2, 15, 0, 1}};
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(4800, 2, 1, six)));
    // The refresh at 400 ms creates the bubble with an empty text; its first character comes one
    // 50 ms step later.
    t.w.advance(405);
    auto* text = dynamic_cast<engine::Text*>(t.w.find("txtTaunt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "");
    t.w.advance(50);
    // Each outcry has a first character of its own.
    std::string outcry;
    // The outcry is drawn at random, so the test recognises it by the first character typed. These
    // characters take three bytes each in UTF-8, hence substr(0, 3) for one and substr(0, 6) for
    // two.
    for (const char* o : PrisonerView::kOutcries)
        if (std::string(o).substr(0, 3) == text->text()) outcry = o;
    ASSERT_FALSE(outcry.empty()) << text->text();
    size_t chars = 0;
    // Counts characters rather than bytes: UTF-8 continuation bytes have the top bits 10, and
    // every other byte begins a character.
    for (unsigned char ch : outcry) chars += (ch & 0xC0) != 0x80;
    t.w.advance(50);
    EXPECT_EQ(text->text(), outcry.substr(0, 6));
    // Two characters are already typed, so the remaining chars - 2 steps complete the text. The
    // bubble stays for one more step and then goes.
    t.w.advance(50 * static_cast<int64_t>(chars - 2));
    EXPECT_EQ(text->text(), outcry);
    EXPECT_NE(t.w.find("gTaunt"), nullptr);
    t.w.advance(50);
    EXPECT_EQ(t.w.find("gTaunt"), nullptr);
}

TEST(PrisonScreen, TheScatterDrawsItsIconsAndPointsInRange) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(4800, 2, 1, {{1, 1, 0, 5000}, {2, 213, 0, 2}, {1, 1, 0, 1}})));
    t.w.advance(400);
    engine::Group* s = dynamic_cast<engine::Group*>(t.w.find("gScatter"));
    ASSERT_NE(s, nullptr);
    const int n = s->numChildren();
    EXPECT_GE(n, 4);  // 3 to 10 for the soldiers, one for the prop
    EXPECT_LE(n, 11);
    t.w.advance(500);
    // Half a second on, the icons have to lie inside the landing area, whatever points were drawn.
    // Children are counted from 1.
    for (int i = 1; i <= s->numChildren(); ++i) {
        engine::DisplayObject* icon = s->child(i);
        EXPECT_GE(icon->x, 50);
        EXPECT_LE(icon->x, 700);
        EXPECT_GE(icon->y, 975);
        EXPECT_LE(icon->y, 1075);
    }
    // The scatter appears at 400 ms after the reply. It is still there 2500 ms after that and gone
    // by 3050.
    t.w.advance(2000);
    EXPECT_NE(t.w.find("gScatter"), nullptr);
    t.w.advance(550);
    EXPECT_EQ(t.w.find("gScatter"), nullptr);
}

TEST(PrisonScreen, AFailedPunishmentLeavesTheScreenUntouched) {
    PrisonWorld t;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    ASSERT_TRUE(t.w.reply("100201", {{"stat", 0}, {"msg", "失败"}}));
    // Longer than the whole flow of a successful blow, so a mask or refresh that came late would
    // show up here as well.
    t.w.advance(2000);
    EXPECT_EQ(t.w.find("maskPunish"), nullptr);
    EXPECT_EQ(t.prison()->refreshes(), 0);
    EXPECT_DOUBLE_EQ(t.prison()->model().d.prestige, 5000);
}

TEST(PrisonScreen, BadEnterDataAndAPrisonerPastBothListsDoNotCrash) {
    // In turn: a text instead of the list, a prisoner number beyond the captured and the campaign
    // lists, a reply without info, and texts where numbers belong. Each must still build the
    // strip, and the direct punish call must survive whatever state resulted.
    for (const json& reply : {json{{"info", "x"}}, json{{"info", {1, 99, 0}}}, json::object(),
                              json{{"info", {"a", "b", "c"}}}}) {
        PrisonWorld t;
        ASSERT_TRUE(t.openPrison(reply)) << reply;
        EXPECT_NE(t.prison()->strip(), nullptr);
        t.prison()->punish();
        t.w.advance(100);
    }
}

TEST(PrisonScreen, TheBackButtonLeavesForTheCity) {
    PrisonWorld t;
    // With inHome unset, the back button is expected to lead to the map view's module; the 600 ms
    // leave time for the scene change.
    t.user().sceneData.inHome = std::nullopt;
    ASSERT_TRUE(t.openPrison(PrisonWorld::enter(5000, 2, 0)));
    ASSERT_TRUE(t.w.tapName("btnBack"));
    t.w.advance(600);
    EXPECT_EQ(t.w.currentScene(), client::MapView::kModule);
}

}  // namespace
