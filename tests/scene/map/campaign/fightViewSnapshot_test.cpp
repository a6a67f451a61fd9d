// The campaign screens drawn to PNGs (placeholders stand in for the art): the chapter map,
// the stronghold popup mid-battle, the result popup, the boss screen and the story.
#include <gtest/gtest.h>

#include "scene/map/campaign/fightViewWorld.hpp"
#include "harness/snapshotFile.hpp"

namespace {

using json = nlohmann::json;

// Each test builds its own world, and font measuring is switched on in the constructor, before the
// scene is opened and any of its text is laid out.
struct Drawn : fightview_test::FightWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(FightViewSnapshot, TheChapterMap) {
    Drawn d;
    // Stronghold 2 is the current one here, so marker 1 is already taken and the picture includes
    // its stamp.
    d.user().data.map = json::array({"0010201", 1, 2, 1});
    auto* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->mainView(), nullptr);
    EXPECT_TRUE(d.markerTaken(1));
    d.write("fight_chapter_map.png");
}

TEST(FightViewSnapshot, TheStoryDialogue) {
    Drawn d;
    d.open();
    ASSERT_TRUE(d.w.tapName("marker1"));
    // The dialogue is built only on this answer, so without it the tap on the mask would find no
    // story to move on.
    ASSERT_TRUE(d.w.reply("100103"));
    d.w.tapName("storyMask");
    ASSERT_NE(d.w.find("storyDialog"), nullptr);
    EXPECT_NE(d.w.find("txtLine"), nullptr);
    d.write("fight_story.png");
}

TEST(FightViewSnapshot, TheStrongholdPopupMidBattleAndItsResult) {
    Drawn d;
    auto* v = d.openAt(json::array({"0010101", 1, 1, 1}), {1, 2000, "00101"});
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->stronghold(), nullptr);
    ASSERT_TRUE(d.w.tapName("btnStart"));
    ASSERT_TRUE(d.w.reply("100101", d.step(1)));
    // Far enough in for soldiers to be fighting, yet short of the battle's end; playBattle() below
    // runs out the rest.
    d.w.advance(600);
    ASSERT_NE(v->battle(), nullptr);
    EXPECT_TRUE(v->battle()->running());
    d.write("fight_stronghold_battle.png");
    d.playBattle();
    ASSERT_NE(d.w.find("fightResult"), nullptr);
    d.write("fight_result.png");
}

TEST(FightViewSnapshot, TheBossScreen) {
    Drawn d;
    // 35000 of the boss's 60000 hit points are left, which the screen shows as 58.33%.
    auto* v = d.openAt(json::array({"0010401", 1, 4, 1}), {3, 35000, "00104"});
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->boss(), nullptr);
    d.w.advance(500);
    EXPECT_TRUE(d.hasText("血量：58.33%"));
    d.write("fight_boss.png");
}

}  // namespace
