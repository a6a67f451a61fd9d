// The expedition drawn to PNGs (placeholders stand in for the art): the main screen with
// three cards, the battle scene under way, a win's result and the sweep dialog, each
// checked for its parts first.
#include <gtest/gtest.h>

#include "harness/snapshotFile.hpp"
#include "scene/map/expedition/taofaWorld.hpp"

namespace {

using json = nlohmann::json;
using taofa_test::canned;

struct Drawn : taofa_test::TaofaWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(TaofaSnapshot, TheMainScreenWithThreeCards) {
    Drawn d;
    auto* v = d.open();
    ASSERT_NE(v, nullptr);
    d.w.advance(500);
    ASSERT_NE(v->card(3), nullptr);
    EXPECT_NE(d.w.find("numWave"), nullptr);
    d.write("taofa_main.png");
}

TEST(TaofaSnapshot, TheBattleSceneUnderWay) {
    Drawn d;
    auto* v = d.open();
    ASSERT_TRUE(d.fight(2));
    ASSERT_TRUE(d.w.reply("100301", canned("100301")));
    d.w.advance(1200);
    ASSERT_NE(v->battle(), nullptr);
    EXPECT_TRUE(v->battle()->running());
    d.write("taofa_battle.png");
}

TEST(TaofaSnapshot, AWinsResult) {
    Drawn d;
    d.open();
    ASSERT_TRUE(d.fight(2));
    ASSERT_TRUE(d.w.reply("100301", canned("100301")));
    d.playBattle();
    ASSERT_NE(d.w.find("taofaResult"), nullptr);
    EXPECT_TRUE(d.hasText("成功讨伐第5波犯人 何山"));
    d.write("taofa_result_win.png");
}

TEST(TaofaSnapshot, TheSweepDialog) {
    Drawn d;
    auto* v = d.open();
    ASSERT_TRUE(d.w.tapName("btnOneKey"));
    ASSERT_TRUE(d.w.reply("100302", {{"info", {300000, 700000, 2000000}}}));
    d.w.advance(200);
    ASSERT_TRUE(d.w.tapName("btnAdd"));
    d.w.advance(300);
    ASSERT_NE(d.w.find("taofaOneKey"), nullptr);
    EXPECT_EQ(v->oneKeyWave(), 6);
    d.write("taofa_sweep.png");
}

}  // namespace
