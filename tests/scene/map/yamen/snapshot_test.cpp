// The court drawn to PNGs (placeholders stand in for the art): the main view, the
// pre-fight view, a critical blow of the replay, a win's summary and the revealed cards,
// each checked for its parts first.
#include <gtest/gtest.h>

#include "harness/snapshotFile.hpp"
#include "yamenWorld.hpp"

namespace {

using json = nlohmann::json;
using yamen_test::canned;
using yamen_test::fightReply;

struct Drawn : yamen_test::YamenWorld {
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(YamenSnapshot, TheMainView) {
    Drawn d;
    auto* v = d.open();
    ASSERT_NE(v, nullptr);
    d.w.advance(300);
    ASSERT_NE(d.w.find("btnServant"), nullptr);
    ASSERT_NE(d.w.find("gBadge"), nullptr);
    d.write("yamen_main.png");
}

TEST(YamenSnapshot, ThePreFightView) {
    Drawn d;
    auto* v = d.open();
    ASSERT_TRUE(d.enterPreFight());
    d.w.advance(300);
    ASSERT_NE(d.w.find("card3", v->preFight()), nullptr);
    d.write("yamen_prefight.png");
}

TEST(YamenSnapshot, ACriticalBlow) {
    Drawn d;
    ASSERT_NE(d.open(), nullptr);
    ASSERT_TRUE(d.enterPreFight());
    json r = fightReply(1);
    r["enemyServant"][1] = {50, 100};  // the enemy's every blow is critical
    ASSERT_TRUE(d.fight(2, r));
    // Up to the first critical blow's banner.
    for (int i = 0; i < 40; ++i) {
        auto* mask = d.w.find("maskTwo");
        if (mask && mask->isVisible) break;
        d.w.advance(100);
    }
    ASSERT_TRUE(d.w.find("maskTwo")->isVisible);
    d.w.advance(100);  // the banner on its way across
    d.write("yamen_critical.png");
}

TEST(YamenSnapshot, AWinsSummary) {
    Drawn d;
    auto* v = d.open();
    ASSERT_TRUE(d.enterPreFight());
    ASSERT_TRUE(d.fight(2, fightReply(1)));
    d.playOut();
    ASSERT_NE(v->fightEnd(), nullptr);
    ASSERT_NE(d.w.find("imgTip63"), nullptr);
    d.w.advance(300);
    d.write("yamen_summary_win.png");
}

TEST(YamenSnapshot, TheRevealedCards) {
    Drawn d;
    auto* v = d.open(yamen_test::enterWith({{11, 3}, {8, 0}, {5, 0}}));
    ASSERT_NE(v->comboAward(), nullptr);
    d.w.advance(500);
    ASSERT_TRUE(d.w.tapName("card5", v->comboAward()));
    ASSERT_TRUE(d.w.reply("130106", canned("130106")));
    d.w.advance(2500);
    ASSERT_TRUE(v->comboDismissible());
    d.write("yamen_cards.png");
}

}  // namespace
