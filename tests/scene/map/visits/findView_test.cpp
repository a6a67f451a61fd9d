// The visits screen: its enter request, music and parts, the street (start, scroll
// targets, parallax, touch effect), the bottom bar (flowers, energy countdown, the three
// buttons, the one-key row and its gates), single and one-key visits with the dimmer's
// generations, the energy pill, the place introductions, the guide and the way back.
#include <gtest/gtest.h>

#include "client/gamelib/gMusic.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "scene/map/visits/findWorld.hpp"

namespace {

using namespace find_test;

// Opening sends the enter command first, and no scene is current until its reply has come. The
// music, the parts and the resource figures can therefore be checked only after the reply, and
// they show the amounts which that reply brought.
TEST(FindView, OpensOnItsEnterReplyWithTheMusic) {
    FindWorld t;
    t.w.open(FindView::kName);
    EXPECT_EQ(t.w.sentCmds().back(), "160100");
    EXPECT_EQ(t.w.currentScene(), "");
    ASSERT_TRUE(t.w.reply("160100", enterReply(80, 3)));
    ASSERT_EQ(t.w.currentScene(), FindView::kModule);
    EXPECT_EQ(t.w.c().gMusic->currentBGM(), "find");
    EXPECT_TRUE(t.shows("寻访"));
    for (const char* p : {"gTitleBar", "imgHead", "btnRecharge", "svStreet", "gBottom", "btnBack", "btnRule", "btnRelief",
                          "gLuckFlowers"})
        EXPECT_NE(t.w.find(p), nullptr) << p;
    EXPECT_EQ(t.text("txtValue", t.w.find("gRes2")), numlib::Y(1200000));
    EXPECT_EQ(t.text("txtPower"), "3/" + numText(t.user().getPhysicalMax()));
    EXPECT_DOUBLE_EQ(t.model().d.luck.points, 80);
}

TEST(FindView, TheStreetStartsAtMinus936WithItsTwelvePlaces) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    EXPECT_DOUBLE_EQ(t.view()->streetX(), -936);
    for (int n = 1; n <= 12; ++n) EXPECT_NE(t.w.find("gPlace" + std::to_string(n)), nullptr) << n;
    const auto* p1 = t.w.find("gPlace1");
    EXPECT_DOUBLE_EQ(p1->x, 3752);
    EXPECT_DOUBLE_EQ(p1->y, 600);
    // The image name is shared by the places, so the search has to start inside the wanted place.
    EXPECT_DOUBLE_EQ(t.w.find("imgPlace", t.w.find("gPlace1"))->xScale, 3951.0 / 2048);
    // Sky and clouds shift by -0.3 of the strip's position.
    EXPECT_DOUBLE_EQ(t.w.find("gSky")->x, 0.3 * 936);
    EXPECT_DOUBLE_EQ(t.w.find("gClouds")->x, 0.3 * 936);
    for (int i = 1; i <= 5; ++i) EXPECT_NE(t.w.find("imgCloud" + std::to_string(i)), nullptr);
}

// The places are numbered from the right end of the strip. Place 12 needs no shift, and place 1,
// out at x 3752, needs the largest, so a lower number means a more negative target.
TEST(FindView, ScrollTargets) {
    EXPECT_DOUBLE_EQ(FindView::scrollTarget(12), 0);
    EXPECT_DOUBLE_EQ(FindView::scrollTarget(1), -3201);
    EXPECT_DOUBLE_EQ(FindView::scrollTarget(5), -1997);
    EXPECT_DOUBLE_EQ(FindView::scrollTarget(10), -246);
}

TEST(FindView, ScrollToBuildTakes1000MsAndMovesTheSky) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    bool done = false;
    t.view()->scrollToBuild(5, [&] { done = true; });
    // Halfway through, the test asks only that the strip is between start and target, so it does
    // not depend on the shape of the movement. The sky must already follow here and not jump at
    // the end.
    t.w.advance(500);
    EXPECT_FALSE(done);
    const double mid = t.view()->streetX();
    EXPECT_LT(mid, -936);
    EXPECT_GT(mid, -1997);
    EXPECT_DOUBLE_EQ(t.w.find("gSky")->x, -0.3 * mid);
    // 1100 ms have now passed, which is beyond the 1000 ms of the scroll, so the callback has run
    // and the position is exact.
    t.w.advance(600);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(t.view()->streetX(), -1997);
}

TEST(FindView, TheTouchEffectGrowsThePlaceAndBack) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    bool done = false;
    t.view()->showTouchEffect(4, [&] { done = true; });
    auto* img = t.w.find("imgPlace", t.w.find("gPlace4"));
    t.w.advance(100);
    // The peak of +0.3 comes about 100 ms in. The tolerance allows for a step that does not land
    // exactly on it.
    EXPECT_NEAR(img->xScale, FindView::kScale + 0.3, 0.02);
    // At 220 ms the place must be back at exactly kScale, or repeated touches would leave it
    // larger each time.
    t.w.advance(120);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(img->xScale, FindView::kScale);
}

// A flower stands for ten points of luck, with a started ten counted as full: 10 gives one, 11
// gives two, 91 and 95 give ten, and 0 gives none. The rule is checked by itself and then on the
// screen.
TEST(FindView, LuckFlowers) {
    struct Case {
        double luck;
        int flowers;
    };
    for (const Case& c : {Case{0, 0}, Case{10, 1}, Case{11, 2}, Case{95, 10}, Case{1, 1}, Case{91, 10}}) {
        EXPECT_EQ(client::LuckFlowers::flowersFor(c.luck), c.flowers) << c.luck;
        FindWorld t;
        ASSERT_TRUE(t.open(enterReply(c.luck, 2)));
        int shown = 0;
        for (int i = 1; i <= 10; ++i)
            if (map_test::MapWorld::visible(t.w.find("imgFlower", t.w.find("slot" + std::to_string(i)))))
                ++shown;
        EXPECT_EQ(shown, c.flowers) << c.luck;
    }
}

TEST(FindView, AtEnergyZeroOnlyThePillShowsAndTheTextCountsDown) {
    FindWorld t;
    // The energy pair is stamped kNow and a point takes 1800 s, so 600 s later 1200 s remain,
    // shown as 00:20:00.
    t.w.c().timelib->setCurTime(kNow + 600);
    ASSERT_TRUE(t.open(enterReply(80, 0)));
    EXPECT_TRUE(t.shown("btnPill"));
    EXPECT_FALSE(t.shown("btnVisit"));
    EXPECT_FALSE(t.shown("btnOneKey"));
    EXPECT_EQ(t.text("txtPower"), "00:20:00");
    // The game clock runs on with the uptime: each refresh is a second later.
    t.w.c().timelib->setCurTime(kNow + 1798);
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtPower"), "00:00:01");
    EXPECT_TRUE(t.shown("btnPill"));
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtPower"), "1/" + numText(t.user().getPhysicalMax()));
    EXPECT_TRUE(t.shown("btnVisit"));
    EXPECT_FALSE(t.shown("btnPill"));
}

TEST(FindView, TheOneKeyRowAndItsGates) {
    struct Case {
        int64_t sw, vip;
        bool row, gate;
    };
    // The row needs both the switch and VIP 2. With the switch on and VIP 1 the hint takes its
    // place; with the switch off neither appears, even at VIP 5.
    for (const Case& c : {Case{1, 2, true, false}, Case{1, 1, false, true}, Case{0, 5, false, false}}) {
        FindWorld t;
        // Both values are set before the opening, because the screen is checked as it was built
        // and nothing refreshes it here.
        t.user().sceneData.oneKeySwitch.oneKeyFind = c.sw;
        t.user().data.vipLV = c.vip;
        ASSERT_TRUE(t.open());
        EXPECT_EQ(t.w.find("gOneKey") != nullptr, c.row) << c.sw << c.vip;
        EXPECT_EQ(t.shows("*VIP2解锁一键寻访"), c.gate) << c.sw << c.vip;
    }
}

TEST(FindView, TheTickBoxSwitchesBetweenVisitAndOneKey) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.shown("btnVisit"));
    EXPECT_FALSE(t.shown("imgTick"));
    ASSERT_TRUE(t.w.tapName("chkOneKey"));
    // The mode lives in the scene data and not in the screen, which is how it can last longer than
    // the screen does.
    EXPECT_TRUE(t.user().sceneData.isOneFind);
    EXPECT_TRUE(t.shown("btnOneKey"));
    EXPECT_FALSE(t.shown("btnVisit"));
    ASSERT_TRUE(t.w.tapName("chkOneKey"));
    EXPECT_FALSE(t.user().sceneData.isOneFind);
    EXPECT_TRUE(t.shown("btnVisit"));
    // The mode outlives the screen.
    t.user().sceneData.isOneFind = true;
    // A separate world with the flag set beforehand: the tick and the one-key button must be right
    // from the opening, without a tap.
    FindWorld again;
    again.user().sceneData.isOneFind = true;
    ASSERT_TRUE(again.open());
    EXPECT_TRUE(again.shown("imgTick"));
    EXPECT_TRUE(again.shown("btnOneKey"));
}

TEST(FindView, ASingleVisitScrollsToThePlaceThenOpensThePopup) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.w.tapName("btnVisit"));
    EXPECT_EQ(t.w.sent("160101").value("autoLuck", 0.0), 80);
    ASSERT_TRUE(t.w.reply("160101", FindWorld::now(fixture("160101_gain"))));
    // While the street scrolls, the mask is up and there is no popup yet. The popup follows when
    // the 1000 ms scroll has ended and the mask is gone.
    EXPECT_NE(t.w.find("maskScroll"), nullptr);
    EXPECT_EQ(t.view()->popup(), nullptr);
    t.w.advance(1000 + 250);
    EXPECT_EQ(t.w.find("maskScroll"), nullptr);
    ASSERT_NE(t.view()->popup(), nullptr);
    EXPECT_TRUE(t.shows("金钱+5000"));
    // The point refresh and the title ran with the reply.
    EXPECT_EQ(t.text("txtValue", t.w.find("gRes2")), numlib::Y(1205000));
}

TEST(FindView, ASingleVisitStreetEndsAtThePlaceOfTheWife) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.w.tapName("btnVisit"));
    ASSERT_TRUE(t.w.reply("160101", FindWorld::now(fixture("160101"))));
    t.w.advance(1300);
    // Wife 9 is met at place 9, so the strip must rest exactly on the target of that place before
    // her popup is read.
    EXPECT_DOUBLE_EQ(t.view()->streetX(), FindView::scrollTarget(9));
    EXPECT_TRUE(t.shows(t.user().wife(9)->name + "愿以身相许"));
}

TEST(FindView, ASingleVisitLikedByAnUnlockedWifeGivesAFavourAndHerGreeting) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    const double favor = t.user().wife(3)->favor;
    ASSERT_TRUE(t.w.tapName("btnVisit"));
    ASSERT_TRUE(t.w.reply("160101", FindWorld::now(fixture("160101_liking"))));
    // The favour is given with the reply, before the scroll and the popup, so it is checked before
    // time moves on.
    EXPECT_DOUBLE_EQ(t.user().wife(3)->favor, favor + 1);
    t.w.advance(1300);
    ASSERT_NE(t.view()->popup(), nullptr);
    EXPECT_DOUBLE_EQ(t.view()->streetX(), FindView::scrollTarget(3));
    // Met four times before: the fifth greeting.
    EXPECT_TRUE(t.shows(t.user().wife(3)->name + "含情脉脉地看着你"));
}

TEST(FindView, ARefusedVisitLeavesTheScreenAsItWas) {
    FindWorld t;
    // Luck 1 is less than the 2 that a visit takes. The refusal comes before any command, so there
    // is no scroll, no popup, and the strip keeps its starting place.
    ASSERT_TRUE(t.open(enterReply(1, 3)));
    ASSERT_TRUE(t.w.tapName("btnVisit"));
    EXPECT_TRUE(t.shows("运势小于2，无法寻访"));
    EXPECT_TRUE(t.w.sent("160101").is_null());
    EXPECT_EQ(t.view()->popup(), nullptr);
    EXPECT_DOUBLE_EQ(t.view()->streetX(), -936);
}

TEST(FindView, TheScreensNoPillToastComesBeforeTheModels) {
    FindWorld t;
    t.user().prop(54)->number = 0;
    // Energy 0 is needed here, as the pill button takes the place of the visit button only then.
    ASSERT_TRUE(t.open(enterReply(80, 0)));
    ASSERT_TRUE(t.w.tapName("btnPill"));
    EXPECT_TRUE(t.shows("道具不足！"));
    EXPECT_FALSE(t.shows("体力丹不足"));
    // The screen looks at the pill count before raising its mask. A refusal must not leave the
    // mask behind, as it would block the buttons.
    EXPECT_EQ(t.w.find("maskPill"), nullptr);
}

TEST(FindView, ThePillBlocks800MsThenAsksUnlessInOneKeyMode) {
    for (bool oneKey : {false, true}) {
        FindWorld t;
        t.user().sceneData.isOneFind = oneKey;
        ASSERT_TRUE(t.open(enterReply(80, 0)));
        ASSERT_TRUE(t.w.tapName("btnPill"));
        EXPECT_NE(t.w.find("maskPill"), nullptr);
        // In one-key mode the command goes out with the tap. Otherwise nothing is sent until the
        // player confirms, and the question comes after the 800 ms block.
        EXPECT_EQ(t.w.sent("160102").is_null(), !oneKey);
        t.w.advance(700);
        EXPECT_NE(t.w.find("maskPill"), nullptr);
        // 850 ms in all, just past the block; at 700 ms it was still up.
        t.w.advance(150);
        EXPECT_EQ(t.w.find("maskPill"), nullptr);
        if (!oneKey) {
            EXPECT_TRUE(t.shows("恢复体力！")) << "the confirmation";
            ASSERT_TRUE(t.w.tapText("确定"));
            EXPECT_EQ(t.w.sent("160102").value("propID", 0), 54);
        }
        ASSERT_TRUE(t.w.reply("160102", FindWorld::now(fixture("160102"))));
        EXPECT_TRUE(t.shows("体力已恢复！"));
        // The reply brings one energy point, so the pill button gives way to the button of the
        // current mode.
        EXPECT_TRUE(t.shown(oneKey ? "btnOneKey" : "btnVisit"));
    }
}

// Each run raises the generation, and a feed that ends may hide the dimmer only if no newer run
// has started. Counted from the first reply, the first feed ends at 2700 ms. The second run starts
// at 1300 and its feed ends at 4000, so the dimmer has to last through the first ending.
TEST(FindView, TwoOneKeyRunsKeepTheDimmerUpUntilTheSecondFeedEnds) {
    FindWorld t;
    t.user().sceneData.isOneFind = true;
    ASSERT_TRUE(t.open(enterReply(90, 3)));
    EXPECT_EQ(t.view()->dimmer(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    ASSERT_TRUE(t.w.reply("160104", FindWorld::now(fixture("160104_plain"))));
    EXPECT_EQ(t.view()->generation(), 2);
    ASSERT_NE(t.view()->dimmer(), nullptr);
    t.w.advance(300);
    // The dimmer has finished fading in by 300 ms, so its full strength can be checked exactly.
    EXPECT_NEAR(t.view()->dimmer()->alpha, 0.7, 1e-9);
    // The second run starts while the first feed still runs (no wife: nothing blocks).
    t.w.advance(1000);
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    ASSERT_TRUE(t.w.reply("160104", FindWorld::now(fixture("160104_plain"))));
    EXPECT_EQ(t.view()->generation(), 3);
    // The first feed ends (200 + 2500 ms after it began): the dimmer stays.
    t.w.advance(1600);
    ASSERT_NE(t.view()->dimmer(), nullptr);
    EXPECT_NEAR(t.view()->dimmer()->alpha, 0.7, 1e-9);
    // The second ends: it fades out over 300 ms and hides.
    t.w.advance(1200);
    t.w.advance(350);
    EXPECT_EQ(t.view()->dimmer(), nullptr);
    EXPECT_EQ(t.view()->feed(), nullptr);
}

TEST(FindView, APlaceWithoutPeopleAnswersComingSoon) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    // Place 11 has nobody to list, so the call ends in a toast and must not leave an empty window
    // open.
    t.view()->createPlaceIntro(11);
    EXPECT_TRUE(t.shows("敬请期待！"));
    EXPECT_EQ(t.w.find("gPlaceIntro"), nullptr);
}

TEST(FindView, APlaceIntroductionListsItsPeople) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    // Place 1 has people, and each gets a numbered entry in the window.
    t.view()->createPlaceIntro(1);
    t.w.advance(300);
    ASSERT_NE(t.w.find("gPlaceIntro"), nullptr);
    EXPECT_NE(t.w.find("intro1"), nullptr);
    EXPECT_NE(t.w.find("intro2"), nullptr);
    EXPECT_TRUE(t.shows("说书先生"));
    // The button is searched for inside the window, so that a close button elsewhere on the screen
    // cannot be the one tapped.
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("gPlaceIntro")));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("gPlaceIntro"), nullptr);
}

TEST(FindView, TheFirstTimeGuideShowsThreePictures) {
    FindWorld t;
    // The world marks the guide as seen so that it does not cover the screen in other tests. This
    // test clears the mark before opening.
    t.user().data.isFindGuide = 0;
    ASSERT_TRUE(t.open());
    // The mark is set by the opening itself, before any picture has been tapped.
    EXPECT_EQ(t.user().data.isFindGuide, 1);
    for (int n = 5; n <= 7; ++n) {
        ASSERT_NE(t.w.find("imgGuide" + std::to_string(n)), nullptr) << n;
        // A tap on one picture brings the next, in the order 5, 6, 7. The tap on the last removes
        // the whole guide.
        ASSERT_TRUE(t.w.tapName("imgGuide" + std::to_string(n)));
        t.w.advance(20);
    }
    EXPECT_EQ(t.w.find("gFindGuide"), nullptr);
}

TEST(FindView, TheBackButtonGoesToTheCity) {
    FindWorld t;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.w.tapName("btnBack"));
    // The 500 ms give the change of scene time to finish before the current scene is read.
    t.w.advance(500);
    EXPECT_EQ(t.w.currentScene(), client::MapView::kModule);
}

TEST(FindView, TheCityOpensTheVisitsOnceTheGateAllows) {
    FindWorld t;
    t.user().data.findOpenOfficeLV = 1;
    t.user().data.officeLV = 10;
    // FindWorld has its own open, which hides the one of the city map, so the map's has to be
    // called by its full name. The test starts in the city and not on the visits screen.
    t.MapWorld::open();
    ASSERT_TRUE(t.tapBuilding(9));
    t.w.advance(100);
    // The tap on the building sends the same enter command as a direct opening, and the scene
    // changes after its reply. Office level 10 is above the required 1, so the gate lets it
    // through.
    ASSERT_TRUE(t.w.reply("160100", enterReply()));
    t.w.advance(500);
    EXPECT_EQ(t.w.currentScene(), FindView::kModule);
}

}  // namespace
