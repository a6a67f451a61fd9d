// The boss event's pages drawn to PNGs with the fixture art package (placeholders stand in
// for the shared art), each checked for its parts first: the main page, the fight page, the
// chest and the reward popup.
#include "harness/snapshotFile.hpp"
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;

struct Drawn : FightWorld {
    Drawn() {
        testing_harness::measureWithFonts(w.te().e());
        config("noticeTxt", {"使用了%s", "%d分", "击败神兽后可开启宝箱", "今日讨伐已结束"});
    }
    void write(const std::string& name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(BossPageSnapshot, TheMainPage) {
    Drawn d;
    ASSERT_NE(d.openBoss(), nullptr);
    d.w.advance(300);
    EXPECT_TRUE(d.visible("btnEnter"));
    EXPECT_EQ(d.text("txtHours"), "活动时间：10点 - 22点");
    d.write("boss_main.png");
}

TEST(BossPageSnapshot, TheFightPage) {
    Drawn d;
    d.hold(kFree, 3);
    ASSERT_NE(d.fight(), nullptr);
    d.w.advance(300);
    EXPECT_EQ(d.text("txtBloodValue", d.page()), "60%");
    EXPECT_EQ(d.count("rankRow", d.page()), 3u);
    EXPECT_EQ(d.count("txtNotice", d.page()), 1u);
    d.write("boss_fight.png");
}

TEST(BossPageSnapshot, TheChest) {
    Drawn d;
    ASSERT_NE(d.fight(FightWorld::into(0)), nullptr);
    d.w.advance(300);
    EXPECT_EQ(d.text("txtChest", d.page()), "击败神兽后可开启宝箱");
    d.write("boss_chest.png");
}

TEST(BossPageSnapshot, TheRewardPopup) {
    Drawn d;
    d.hold(kPaid, 2);
    d.config("animation", 2);
    ASSERT_NE(d.fight(FightWorld::into(), {{"activeID", kEvent}, {"shopPropID", kPaid}}), nullptr);
    json use = FightWorld::use();
    use["info"][3] = json::array({{1, 4, 0, 50}, {2, 1, 0, 2}, {2, 2, 0, 1}, {2, 3, 0, 1}, {2, 5, 0, 1}});
    ASSERT_TRUE(d.useWith(use));
    d.w.advance(2000);
    ASSERT_NE(d.w.find("fightReward"), nullptr);
    EXPECT_EQ(d.count("award", d.w.find("fightReward")), 5u);
    d.write("boss_reward.png");
}

}  // namespace
