// The boss fight page: built on the reply of "091301" in the state that getBossStatus gives.
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;

TEST(BossFight, OpensOnTheReplyOfItsRequestOnly) {
    FightWorld f;
    ASSERT_NE(f.openBoss(), nullptr);
    // activeView has no page to return yet: it sends the request, and the page is built when the
    // reply arrives. The frames run next must not open it early either.
    EXPECT_EQ(f.scene()->activeView({{"activeID", kEvent}}), nullptr);
    f.w.advance(10);
    EXPECT_EQ(f.w.sent("091301").value("activityID", 0), kEvent);
    EXPECT_EQ(f.page(), nullptr);
    ASSERT_TRUE(f.w.reply("091301", FightWorld::into()));
    ASSERT_NE(f.page(), nullptr);
    EXPECT_EQ(f.imagePath("imgBg", f.page()), std::string(kFolder) + "bg2.jpg");
    EXPECT_EQ(f.imagePath("imgName", f.page()), std::string(kFolder) + "name.png");
    EXPECT_EQ(f.text("txtBloodValue", f.page()), "60%");
    // The model keeps the raw HP from the reply; the 60% above is worked out for the text.
    EXPECT_EQ(f.scene()->model().d.txtBloodValue, 600000);
}

TEST(BossFight, AFailedRequestOpensNothing) {
    FightWorld f;
    ASSERT_NE(f.openBoss(), nullptr);
    f.scene()->activeView({{"activeID", kEvent}});
    // A reply with stat 0 stands for a failed request. The main page stays in place, so the player
    // isn't left on an empty scene.
    ASSERT_TRUE(f.w.reply("091301", {{"stat", 0}, {"msg", "失败"}}));
    EXPECT_EQ(f.page(), nullptr);
    EXPECT_NE(f.w.find("mainView"), nullptr);
}

// What decides the state: hp from the reply of "091301", prize from the second figure of the
// entry's info, and the time t. The remaining fields say what the page must show.
struct State {
    const char* name;
    double hp;
    int64_t prize;
    double t;
    bool boss, use;
    const char* chest;  // "" none
    bool dayOver;
};
class BossFightState : public ::testing::TestWithParam<State> {};

TEST_P(BossFightState, IsDecidedByTheBossStatusWhenThePageOpens) {
    const State& s = GetParam();
    FightWorld f;
    // The clock is set before the page opens because the state is chosen at that moment.
    f.pin(s.t);
    ASSERT_NE(f.fight(FightWorld::into(s.hp), {{"activeID", kEvent}}, {{"info", {300, s.prize}}}), nullptr);
    EXPECT_EQ(f.w.find("imgRole", f.page()) != nullptr, s.boss);
    EXPECT_EQ(f.visible("btnUse", f.page()), s.use);
    EXPECT_EQ(f.imagePath("imgChest", f.page()), std::string(s.chest[0] ? s.chest : "<none>"));
    EXPECT_EQ(f.text("txtDayOver", f.page()), s.dayOver ? "今日已结束" : "<none>");
    // Every state has the strip, the ticker and the close image.
    EXPECT_NE(f.rankList(), nullptr);
    EXPECT_NE(f.w.find("gTicker", f.page()), nullptr);
    // The close image must work in each state, and closing uncovers the main page, which stood
    // beneath all along.
    ASSERT_TRUE(f.w.tapName("btnClose", f.page()));
    EXPECT_EQ(f.page(), nullptr);
    EXPECT_NE(f.w.find("mainView"), nullptr);
}

// With HP left the time decides: within the hours the boss and the use button show, a minute past
// the end hour the day-over text. With HP at 0 within the hours the chest shows, closed for prize
// 0 and open for prize 1.
INSTANTIATE_TEST_SUITE_P(
    States, BossFightState,
    ::testing::Values(State{"Fighting", 600000, 0, kS + kHour, true, true, "", false},
                      State{"ChestClosed", 0, 0, kS + kHour, false, false, "assets/image/other/box1.png", false},
                      State{"ChestOpen", 0, 1, kS + kHour, false, false, "assets/image/other/box3.png", false},
                      State{"DayOver", 600000, 0, kE + 60, false, false, "", true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossFight, TheClosedChestHasItsLightAndCaption) {
    FightWorld f;
    // HP 0 with the default entry reply leads to the closed chest, so the boss image must be
    // absent.
    ASSERT_NE(f.fight(FightWorld::into(0)), nullptr);
    EXPECT_TRUE(f.visible("imgLight", f.page()));
    EXPECT_EQ(f.text("txtChest", f.page()), "宝箱");
    EXPECT_EQ(f.w.find("imgRole", f.page()), nullptr);
}

}  // namespace
