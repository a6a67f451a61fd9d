// The hall's operation panel end to end over the real transport against the development
// server: the figure shows the panel, and each of its buttons opens its dialog by a tap and
// reaches the server: the information saved ("180203"), the daily build ("180104"), the
// members ("180300"), an exchange ("180400"), the boss list ("180500") and the rankings
// ("180800"); each dialog is closed by its close button before the next, and the panel
// stays up.
#include <gtest/gtest.h>

#include "allianceHallRoad.hpp"

using client::AllianceView;
using hall_road::Road;

TEST(AllianceHallTaps, EachPanelButtonOpensItsDialogThroughTheRealTransport) {
    Road r;
    AllianceView* v = r.leaderHall("player40", "点将之士");
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->model().d.allianceInfo.position, 1);
    r.a->c->userModel->data.money = 100000;
    r.a->c->userModel->data.alliance.contribution = 1000;

    // The figure swaps the board for the panel.
    ASSERT_FALSE(v->operatePanelShown());
    ASSERT_TRUE(r.a->te.tap(r.find("btnFigure")));
    r.a->te.advance(1000);
    ASSERT_TRUE(v->operatePanelShown());
    ASSERT_TRUE(dev_test::visible(r.find("gPanel")));

    auto tapButton = [&](int n) {
        const bool ok = r.a->te.tap(r.find("btnOperate" + std::to_string(n), r.find("gPanel")));
        r.a->te.advance(300);
        return ok;
    };
    // Closes the dialog by its box's close button; true once it is gone.
    auto close = [&](const char* name) {
        engine::DisplayObject* dialog = r.find(name);
        if (!dialog || !r.a->te.tap(r.find("btnClose", dialog))) return false;
        r.a->te.advance(500);
        return r.find(name) == nullptr;
    };

    // 1: the management menu, its information, "保存".
    ASSERT_TRUE(tapButton(1));
    ASSERT_NE(r.find("allianceManage"), nullptr);
    ASSERT_TRUE(r.press("btnEntry1", r.find("allianceManage")));
    r.a->te.advance(300);
    ASSERT_NE(r.find("allianceInfo"), nullptr);
    ASSERT_TRUE(r.press("btnSave", r.find("allianceInfo")));
    ASSERT_TRUE(r.answered("180203"));
    r.a->te.advance(400);
    EXPECT_EQ(r.find("allianceInfo"), nullptr);
    ASSERT_TRUE(close("allianceManage"));

    // 2: the build of row 1.
    ASSERT_TRUE(tapButton(2));
    engine::DisplayObject* build = r.find("allianceBuild");
    ASSERT_NE(build, nullptr);
    engine::DisplayObject* first = r.buildRow(build, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(r.press("btnBuild", first));
    ASSERT_TRUE(r.answered("180104"));
    EXPECT_EQ(r.s.sent("180104").value("buildID", 0), 1);
    r.a->te.advance(1000);
    ASSERT_TRUE(close("allianceBuild"));

    // 4: an exchange of the level's first item.
    ASSERT_TRUE(tapButton(4));
    ASSERT_NE(r.find("allianceExchange"), nullptr);
    ASSERT_TRUE(r.press("btnExchange", r.find("cell1", r.find("allianceExchange"))));
    ASSERT_TRUE(r.answered("180400"));
    r.a->te.advance(300);
    ASSERT_TRUE(close("allianceExchange"));

    // 3 and 5: the dialogs that ask for their rows first.
    struct Listed {
        int button;
        const char* cmd;
        const char* dialog;
        const char* row;
    };
    for (const Listed& l : {Listed{3, "180300", "allianceMember", "member1"},
                            Listed{5, "180500", "bossListView", "bossRows"}}) {
        ASSERT_TRUE(tapButton(l.button)) << l.button;
        ASSERT_TRUE(r.answered(l.cmd)) << l.cmd;
        r.a->te.advance(300);
        EXPECT_NE(r.find(l.row, r.find(l.dialog)), nullptr) << l.dialog;
        ASSERT_TRUE(close(l.dialog)) << l.dialog;
    }

    // 7: the rankings.
    ASSERT_TRUE(tapButton(7));
    ASSERT_TRUE(r.answered("180800"));
    r.a->te.advance(300);
    EXPECT_NE(r.find("txtLeader", r.find("allianceRank")), nullptr);
    ASSERT_TRUE(close("allianceRank"));

    // The panel stays up through it all, and nothing else was asked twice.
    EXPECT_TRUE(v->operatePanelShown());
    for (const char* cmd : {"180203", "180104", "180300", "180400", "180500", "180800"})
        EXPECT_EQ(dev_test::count(r.s.cmds(), cmd), 1u) << cmd;
}
