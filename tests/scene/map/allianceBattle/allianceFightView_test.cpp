// The battle overlay: the phase chosen at its build, and the frame's bottom line, award
// button, notice strip and close button.
#include <gtest/gtest.h>

#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/util/loose.hpp"
#include "scene/map/allianceBattle/allianceFightViewWorld.hpp"

namespace {

using namespace alliance_fight_view_test;

// ---------------------------------------------------------------- phases

TEST(AllianceFightView, AtTheEndOfThePreparationThePreparationViewIsBuilt) {
    ViewWorld t;
    // The clock has to be set before open(), because the phase is picked while the overlay is
    // built. The last second of the preparation still belongs to it.
    t.at(kPreOver);
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.te().e().scenes->overlayName(), AllianceFightView::kModule);
    EXPECT_NE(t.w.find("gPrepare", v->overlay()), nullptr);
    // The world's constructor turns printing on, so a missing line means the battle-day view was
    // not created rather than that logging was off.
    EXPECT_FALSE(t.logged("createBattleDayView"));
}

TEST(AllianceFightView, OneSecondLaterTheBattleDayView) {
    ViewWorld t;
    t.at(kPreOver + 1);
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.find("gPrepare", v->overlay()), nullptr);
    EXPECT_NE(v->battleDay(), nullptr);
    EXPECT_NE(t.w.find("txtTotalPower", v->overlay()), nullptr) << "the frame stands over either view";
}

TEST(AllianceFightView, TheOverlayWorksOnTheHallsModel) {
    ViewWorld t;
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    // Compares identity, not content: the overlay shares the hall's model, so changes made on
    // either side are seen by both.
    EXPECT_EQ(v->model().d.allianceModel, t.hall);
    EXPECT_EQ(t.w.sent("180900").value("guid", ""), t.user().data.guid);
    EXPECT_EQ(v->model().d.myAllianceLV, 3);
}

TEST(AllianceFightView, OverTheHallWithoutAHandOverItTakesTheHallsModel) {
    ViewWorld t;
    t.w.open(client::AllianceView::kName);
    ASSERT_TRUE(t.w.reply("180000", canned("180000")));
    auto* hallView = dynamic_cast<client::AllianceView*>(t.w.te().e().scenes->loaded(client::AllianceView::kModule));
    ASSERT_NE(hallView, nullptr);
    engine::SceneOptions o;
    // The options carry a refresh function but no model, which forces the overlay to look for the
    // loaded hall view and take its model.
    o.functions["refreshExp"] = [&t] { ++t.refreshed; };
    t.w.c().gFunc->gotoScene(AllianceFightView::kName, o);
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("180900", canned("180900")));
    ASSERT_NE(t.view(), nullptr);
    EXPECT_EQ(t.view()->model().d.allianceModel, hallView->modelPtr());
    ASSERT_TRUE(t.w.tapName("btnClose", t.view()->overlay()));
    // The counter rises through the function handed over above, so closing reaches the hall
    // without a direct call from the test.
    EXPECT_EQ(t.refreshed, 1);
    EXPECT_EQ(t.w.currentScene(), client::AllianceView::kModule);
}

// ---------------------------------------------------------------- the frame

TEST(AllianceFightView, TheBottomLineWithoutAServantAndInTheShortForm) {
    ViewWorld t;
    json enter = canned("180900");
    // Index 3 is the alliance's total power. In units of 亿 it is 1.23456789, and the expected
    // 1.234 shows that digits are cut off, not rounded to 1.235.
    enter["info"][3] = 123456789;
    AllianceFightView* v = t.open(enter);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.text("txtTotalPower"), "参战总战斗力：1.234亿");
    EXPECT_EQ(t.text("txtServant"), "门客：无");
    EXPECT_EQ(t.text("txtServantPower"), "战斗力：0");
}

TEST(AllianceFightView, TheBottomLineWithTheDispatchedServant) {
    ViewWorld t;
    json enter = canned("180900");
    // Index 4 is the dispatched servant's id and index 5 its power; the name is looked up from the
    // player's own servants.
    enter["info"][4] = 2;
    enter["info"][5] = 3286;
    ASSERT_NE(t.open(enter), nullptr);
    EXPECT_EQ(t.text("txtServant"), "门客：" + t.name(2));
    EXPECT_EQ(t.text("txtServantPower"), "战斗力：3286");
}

TEST(AllianceFightView, TheAwardButtonAndItsCountdown) {
    // Outside the claim window: the button (the rank is in the top 100) without a count.
    {
        ViewWorld t;
        json enter = canned("180900");
        // A list with an award in it is needed, since an empty one hides the button whatever the
        // rank.
        enter["status"][3] = {{1, 4, 0, 5}};
        ASSERT_NE(t.open(enter), nullptr);
        EXPECT_NE(t.w.find("btnAward"), nullptr);
        EXPECT_EQ(t.w.find("txtAwardTime"), nullptr);
    }
    // Inside it: the count to the window's end.
    {
        ViewWorld t;
        json enter = canned("180900");
        enter["status"] = {kBattle - 86400, "", 0, {{1, 4, 0, 5}}, 1};
        // The award time is a day before kBattle and the clock stands 100 seconds after it. Of the
        // 129300 seconds in the window 129200 remain, which is the count expected below.
        t.at(kBattle - 86400 + 100);
        ASSERT_NE(t.open(enter), nullptr);
        EXPECT_EQ(t.text("txtAwardTime"), client::Timelib::format(129600 - kOffset - 100));
        // Pressing it asks for the award info and opens the panel.
        ASSERT_TRUE(t.w.tapName("btnAward"));
        // The reply repeats the status from the enter, so the panel opens on the same award time
        // and list the button was judged by.
        ASSERT_TRUE(t.w.reply("180901", {{"status", enter["status"]}, {"reward", json::array()}}));
        EXPECT_NE(t.view()->awardPanel(), nullptr);
    }
    // Nothing to award: no button.
    {
        ViewWorld t;
        json enter = canned("180900");
        // The rank of 8 alone would show the button; the empty list takes it away.
        enter["status"][3] = json::array();
        ASSERT_NE(t.open(enter), nullptr);
        EXPECT_EQ(t.w.find("btnAward"), nullptr);
    }
}

TEST(AllianceFightView, NoticesReadWonOrTurnedTheTables) {
    ViewWorld t;
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    const json& notices = v->model().d.tNotice;
    // 青云 (42000000) beat 天狼 (50000000): the smaller side won.
    client::RecordItem first = v->createNoticeItem(loose::at(notices, 1));
    // loose::at counts from 1. The item owns its display, so the texts have to be read through it
    // while the item is alive.
    ASSERT_TRUE(first.display);
    EXPECT_EQ(t.text("txtWinner", first.display.get()), "【1区】青云");
    EXPECT_EQ(t.joined("txtNoticeLine", first.display.get()), "总战斗力 42000000，逆袭了【2区】天狼 所有门客");
    client::RecordItem second = v->createNoticeItem(loose::at(notices, 2));
    // Here the stronger side won, so the line says it beat the other side instead of turning the
    // tables on it.
    EXPECT_EQ(t.joined("txtNoticeLine", second.display.get()), "总战斗力 61000000，战胜了【1区】青云 所有门客");
    EXPECT_NE(second.btn, nullptr);
    // The top strip of an open list is empty.
    EXPECT_FALSE(v->createNoticeItem(loose::at(notices, 1), 480, true).display);
    // The strip shows the newest notice.
    ASSERT_NE(v->record(), nullptr);
    EXPECT_NE(t.w.find("txtWinner", t.w.find("gTop", v->record())), nullptr);
}

TEST(AllianceFightView, WithoutNoticesTheStripIsEmpty) {
    ViewWorld t;
    json enter = canned("180900");
    enter["notice"] = json::array();
    AllianceFightView* v = t.open(enter);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->record(), nullptr);
    // The strip itself stays and its top part merely has no text, so there is still something to
    // open the list from.
    EXPECT_TRUE(t.w.shownTexts(t.w.find("gTop", v->record())).empty());
}

TEST(AllianceFightView, TheFullNoticeListAndAPlayback) {
    ViewWorld t;
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnMore", v->record()));
    ASSERT_TRUE(t.answer("180907"));
    t.settle(500);
    // The enter brought 2 notices; the full list's reply replaces them with 3, and the open list
    // draws a playback button for each.
    EXPECT_EQ(loose::size(v->model().d.tNotice), 3u);
    engine::DisplayObject* list = t.w.find("svRecords", v->record());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(t.w.te().findAllByName("btnPlayback", list).size(), 3u);
    ASSERT_TRUE(t.press("btnPlayback", list));
    const json sent = t.w.sent("180908");
    // The request names winner and loser by id and the loser's district. These come from the
    // pressed row: 青云 (1001) over 天狼 (2002) of district 2.
    EXPECT_EQ(sent.value("winAllianceID", 0), 1001);
    EXPECT_EQ(sent.value("failAllianceID", 0), 2002);
    EXPECT_EQ(sent.value("failAreaType", 0), 2);
    // An empty send list is enough for the playback to be built. Started from a notice, it runs in
    // skip mode.
    ASSERT_TRUE(t.w.reply("180908", {{"send", json::array()}}));
    ASSERT_NE(v->playback(), nullptr);
    EXPECT_TRUE(v->playback()->isSkip());
}

TEST(AllianceFightView, CloseHidesTheOverlayThenRefreshesTheHall) {
    ViewWorld t;
    ASSERT_NE(t.open(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnClose", t.view()->overlay()));
    t.w.advance(1);
    // The view has to be gone and the overlay name empty before the refresh counts as done; the
    // hall is refreshed once, not once per step.
    EXPECT_EQ(t.view(), nullptr);
    EXPECT_EQ(t.w.te().e().scenes->overlayName(), "");
    EXPECT_EQ(t.refreshed, 1);
}

}  // namespace
