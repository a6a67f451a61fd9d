// The alliance battle day end to end over the real transport against the development
// server: a tap on the battle-day view sends "180906", fades and plays the battle animated
// to the win panel, the ranking and close; the notice list ("180907") and "战斗回放"
// ("180908") play a past battle in skip mode; the award button ("180901"), "领取"
// ("180902") and the reveal.
#include <gtest/gtest.h>

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using client::AllianceFightView;
using dev_test::Client;
using dev_test::press;
using dev_test::Server;

TEST(AllianceBattleRoad, TheBattleDayThePlaybackTheNoticesAndTheAwards) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player40", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player40", "secret99", "盟战之士"));
    a.te.advance(1000);
    a.quietHome();
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    // The canned battle's result has come a minute ago.
    a.c->timelib->setCurTime(400000300 + 60);
    a.c->userModel->data.alliance.position = 1;

    auto hall = std::make_shared<client::AllianceViewModel>(*a.c);
    AllianceFightView::open(*a.c, hall, {});
    ASSERT_TRUE(a.pump([&] { return a.te.e().scenes->overlayName() == AllianceFightView::kModule; }));
    auto* view = dynamic_cast<AllianceFightView*>(a.te.e().scenes->loaded(AllianceFightView::kModule));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->battleDay(), nullptr);

    // The tap: "180906", the fade, the animated battle to the win panel.
    ASSERT_TRUE(a.te.tap(a.te.findByName("imgBuilding", view->battleDay())));
    ASSERT_TRUE(a.pump([&] { return view->playback() != nullptr; }));
    EXPECT_EQ(s.cmds().back(), "180906");
    client::AllianceFightPlayback* p = view->playback();
    EXPECT_FALSE(p->isSkip());
    ASSERT_TRUE(a.pump([&] { return p->resultPanel() != nullptr; }, 80000));
    EXPECT_GT(p->logRows().size(), 20u);
    EXPECT_NE(a.te.findText("盟战分数：", p->resultPanel()), nullptr);
    a.te.advance(500);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnRanking", p->resultPanel())));
    ASSERT_TRUE(a.pump([&] { return p->rankingDialog() != nullptr; }));
    a.te.advance(300);
    EXPECT_NE(a.te.findText("获胜联盟：", p->rankingDialog()), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", p->rankingDialog())));
    a.te.advance(400);
    EXPECT_EQ(p->rankingDialog(), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnPlaybackClose", p->screen())));
    a.te.advance(client::GFunc::kTapDelayMs + 5);
    EXPECT_EQ(view->playback(), nullptr);

    // The award button, the alliance award's claim and its reveal.
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnAward", view->overlay())));
    ASSERT_TRUE(a.pump([&] { return view->awardPanel() != nullptr; }));
    EXPECT_EQ(s.cmds().back(), "180901");
    a.te.advance(300);
    ASSERT_TRUE(press(a, "btnClaimAlliance", view->awardPanel()));
    ASSERT_TRUE(a.pump([&] { return view->reveal() != nullptr; }));
    EXPECT_EQ(s.cmds().back(), "180902");
    EXPECT_EQ(s.sent("180902").value("receiveType", 0), 1);
    a.te.advance(1000);
    EXPECT_NE(a.te.findText("恭喜大人获得胜利", view->reveal()), nullptr);
    // A touch closes the reveal; the box's close button the panel.
    a.te.down(375, 200);
    a.te.up(375, 200);
    a.te.advance(200);
    EXPECT_EQ(view->reveal(), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", view->awardPanel())));
    a.te.advance(400);
    EXPECT_EQ(view->awardPanel(), nullptr);

    // The notice list and a past battle, in skip mode.
    client::RecordPanel* record = view->record();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnMore", record)));
    ASSERT_TRUE(a.pump([&] { return s.cmds().back() == "180907" && !a.c->gNet->busy(); }));
    a.te.advance(500);
    ASSERT_TRUE(press(a, "btnPlayback", a.te.findByName("svRecords", record)));
    ASSERT_TRUE(a.pump([&] { return view->playback() != nullptr; }));
    EXPECT_EQ(s.cmds().back(), "180908");
    EXPECT_EQ(s.sent("180908").value("winAllianceID", 0), 1001);
    EXPECT_TRUE(view->playback()->isSkip());
    EXPECT_TRUE(view->playback()->ended());
    EXPECT_EQ(view->playback()->myType(), 0);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnPlaybackClose", view->playback()->screen())));
    a.te.advance(client::GFunc::kTapDelayMs + 5);
}
