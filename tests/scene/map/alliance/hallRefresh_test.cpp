// The hall redraws itself around the boss list: after a boss is opened, and when the list
// is closed. What shows is the hall's header and panel drawn afresh from the model.
#include <gtest/gtest.h>

#include "scene/map/alliance/bossWorld.hpp"

namespace {

using json = nlohmann::json;
using alliance_boss_test::BossWorld;
using alliance_boss_test::fixture;

std::string wealthLine(BossWorld& t) { return t.text("txtWealth", t.w.find("gHeader")); }

TEST(AllianceHallRefresh, OpeningABossRedrawsTheHeaderAndThePanelsBossMark) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    t.at(22 * 3600);
    // The panel up, so that its redraw can be seen as well.
    ASSERT_TRUE(t.w.tapName("btnFigure"));
    t.w.advance(1000);
    ASSERT_TRUE(t.v->operatePanelShown());
    EXPECT_EQ(t.w.find("imgPulse", t.w.find("btnOperate5")), nullptr);
    ASSERT_TRUE(t.list());
    const std::string before = wealthLine(t);
    ASSERT_TRUE(t.pressBoss(1));
    t.w.advance(300);
    ASSERT_TRUE(t.press("btnChoose", t.w.find("gOption1")));
    json opened = fixture("180501.json");
    opened["aBase"][5] = 4321;
    ASSERT_TRUE(t.w.reply("180501", opened));
    t.w.advance(10);
    EXPECT_NE(before, "财富值:4321");
    EXPECT_EQ(wealthLine(t), "财富值:4321");
    EXPECT_NE(t.w.find("imgPulse", t.w.find("btnOperate5")), nullptr) << "the open boss marks its button";
    EXPECT_NE(t.v->bossList(), nullptr) << "the list stays";
}

TEST(AllianceHallRefresh, ClosingTheBossListRedrawsTheHeader) {
    BossWorld t;
    ASSERT_NE(t.open(), nullptr);
    json list = fixture("180500_states.json");
    list["aBase"][5] = 1234;
    ASSERT_TRUE(t.list(list));
    // The list's answer moves the alliance's wealth, but the hall behind is not redrawn yet.
    ASSERT_EQ(t.user().data.alliance.wealth, 1234);
    EXPECT_NE(wealthLine(t), "财富值:1234");
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("bossListView")));
    t.w.advance(500);
    EXPECT_EQ(t.v->bossList(), nullptr);
    EXPECT_EQ(wealthLine(t), "财富值:1234");
}

}  // namespace
