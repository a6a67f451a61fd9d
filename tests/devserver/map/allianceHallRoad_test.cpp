// The alliance hall's dialogs end to end over the real transport against the development
// server. The scene opens as a leader's hall; each dialog is opened on the scene itself (the
// hall's panel taps are the hall's own): the information saved ("180203"), an application
// accepted ("180201"), a member made an elite ("180300", "180301"), the daily build
// ("180104") and an exchange ("180400"). Then, as a player without an alliance: the rankings
// ("180800") and an application accepted at once ("180103"), which rebuilds the hall and
// greets the new member.
#include <gtest/gtest.h>

#include "allianceHallRoad.hpp"

using json = nlohmann::json;
using client::AllianceView;
using hall_road::canned;
using hall_road::Road;

TEST(AllianceHallRoad, TheLeadersDialogsThroughTheRealTransport) {
    Road r;
    AllianceView* v = r.leaderHall("player37", "结盟盟主");
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->model().d.allianceInfo.allianceID, 1001);
    ASSERT_EQ(v->model().d.allianceInfo.position, 1);

    // The information: the fields as they stand, "保存".
    v->manageView();
    r.a->te.advance(300);
    ASSERT_TRUE(r.press("btnEntry1", r.find("allianceManage")));
    r.a->te.advance(300);
    engine::DisplayObject* info = r.find("allianceInfo");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(r.press("btnSave", info));
    ASSERT_TRUE(r.answered("180203"));
    EXPECT_EQ(r.s.sent("180203").value("VX", ""), "zs_vx");
    EXPECT_EQ(r.s.sent("180203").value("qq", ""), "123456789");
    r.a->te.advance(400);
    EXPECT_EQ(r.find("allianceInfo"), nullptr);

    // The applications: the one waiting accepted.
    ASSERT_TRUE(r.press("btnEntry2", r.find("allianceManage")));
    ASSERT_TRUE(r.answered("180200"));
    r.a->te.advance(300);
    engine::DisplayObject* apply = r.find("allianceApply");
    ASSERT_NE(apply, nullptr);
    ASSERT_TRUE(r.press("btnAccept", r.find("applicant1", apply)));
    ASSERT_TRUE(r.answered("180201"));
    EXPECT_EQ(r.s.sent("180201").value("requestUserID", 0), 2001);
    EXPECT_EQ(r.s.sent("180201").value("opType", 0), 1);
    r.a->te.advance(300);
    EXPECT_NE(r.a->te.findText("暂时无玩家申请", apply), nullptr);
    EXPECT_EQ(v->model().d.allianceInfo.enterNum, 0);
    EXPECT_FALSE(dev_test::visible(r.find("imgRed", r.find("btnEntry2", r.find("allianceManage")))));

    // The members: 李四 made an elite.
    v->memberView();
    ASSERT_TRUE(r.answered("180300"));
    r.a->te.advance(300);
    engine::DisplayObject* members = r.find("allianceMember");
    ASSERT_NE(members, nullptr);
    ASSERT_TRUE(r.press("btnPosition", r.find("member2", members)));
    r.a->te.advance(300);
    ASSERT_TRUE(r.press("btnElite", r.find("alliancePosition")));
    ASSERT_TRUE(r.answered("180301"));
    EXPECT_EQ(r.s.sent("180301").value("goalUserID", 0), 2001);
    EXPECT_EQ(r.s.sent("180301").value("position", 0), 3);
    EXPECT_NE(r.a->te.findText("已任命为精英"), nullptr);
    r.a->te.advance(300);
    ASSERT_TRUE(dev_test::press(*r.a, "gOk", r.find("textOption")));
    r.a->te.advance(400);
    EXPECT_EQ(r.find("alliancePosition"), nullptr);
    EXPECT_EQ(r.find("textOption"), nullptr);

    // The daily build of row 1.
    r.a->c->userModel->data.money = 100000;
    v->buildView();
    r.a->te.advance(300);
    engine::DisplayObject* build = r.find("allianceBuild");
    ASSERT_NE(build, nullptr);
    engine::DisplayObject* first = r.buildRow(build, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(r.press("btnBuild", first));
    ASSERT_TRUE(r.answered("180104"));
    EXPECT_EQ(r.s.sent("180104").value("buildID", 0), 1);
    EXPECT_EQ(v->model().d.allianceInfo.buildID, 1);
    EXPECT_NE(r.a->te.findText("已建设", first), nullptr);

    // An exchange of the level's first item.
    r.a->c->userModel->data.alliance.contribution = 1000;
    v->exchangeView();
    r.a->te.advance(300);
    engine::DisplayObject* exchange = r.find("allianceExchange");
    ASSERT_NE(exchange, nullptr);
    ASSERT_TRUE(r.press("btnExchange", r.find("cell1", exchange)));
    ASSERT_TRUE(r.answered("180400"));
    EXPECT_GT(v->model().exchangeTimes(r.s.sent("180400").value("exchangeID", 0)), 0);
}

TEST(AllianceHallRoad, FromNoAllianceTheRankingsAndAnApplicationAcceptedAtOnce) {
    Road r;
    ASSERT_TRUE(dev_test::writeReply(r.served, "180103",
                                     canned("180103_instant")));
    ASSERT_TRUE(r.start("player38", "求盟之人"));
    AllianceView* v = r.open();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->model().d.allianceInfo.allianceID, 0);
    v->allianceRankView();
    ASSERT_TRUE(r.answered("180800"));
    r.a->te.advance(300);
    engine::DisplayObject* rank = r.find("allianceRank");
    ASSERT_NE(rank, nullptr);
    EXPECT_NE(r.a->te.findText("青云(Lv:1)", rank), nullptr);
    engine::DisplayObject* first = r.a->te.findText("青云(Lv:1)", rank)->parent();
    ASSERT_TRUE(r.press("btnApply", first));
    ASSERT_TRUE(r.answered("180103"));
    EXPECT_EQ(r.s.sent("180103").value("allianceID", 0), 1001);
    r.a->te.advance(300);
    EXPECT_EQ(r.find("allianceRank"), nullptr) << "the hall was rebuilt";
    EXPECT_EQ(v->model().d.allianceInfo.allianceID, 1001);
    engine::DisplayObject* greeting = r.find("allianceJoined");
    ASSERT_NE(greeting, nullptr);
    EXPECT_NE(r.a->te.findText("恭喜大人成功加入联盟", greeting), nullptr);
    EXPECT_NE(r.a->te.findText("青云", greeting), nullptr);
}
