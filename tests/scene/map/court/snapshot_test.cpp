// The court drawn to PNGs (placeholders stand in for the art): the main view, the
// pre-fight view, a critical blow of the replay, a win's summary and the revealed cards,
// the buff shop, the notice list, the ranking, the three visits tabs and the chase card,
// each checked for its parts first.
#include <gtest/gtest.h>

#include "client/ui/module/inputField.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/map/court/yamenWorld.hpp"

namespace {

using json = nlohmann::json;
using yamen_test::canned;
using yamen_test::fightReply;

struct Drawn : yamen_test::YamenWorld {
    // Font measuring is switched on before any view opens, so that the texts are laid out with the
    // widths they are drawn with.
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
    // The parts are looked for before the picture is written, so a view that failed to build ends
    // the test instead of leaving an empty picture.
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
        // The banner may not exist yet when the replay starts, so the pointer is tested before its
        // visibility. Forty steps of 100 ms give the blow four seconds to appear.
        auto* mask = d.w.find("maskTwo");
        if (mask && mask->isVisible) break;
        d.w.advance(100);
    }
    // The loop also ends when its steps run out; this check tells that case from a banner found.
    ASSERT_TRUE(d.w.find("maskTwo")->isVisible);
    d.w.advance(100);  // the banner on its way across
    d.write("yamen_critical.png");
}

TEST(YamenSnapshot, AWinsSummary) {
    Drawn d;
    auto* v = d.open();
    ASSERT_TRUE(d.enterPreFight());
    ASSERT_TRUE(d.fight(2, fightReply(1)));
    // The summary is there only once the replay has run to its end.
    d.playOut();
    ASSERT_NE(v->fightEnd(), nullptr);
    ASSERT_NE(d.w.find("imgTip63"), nullptr);
    d.w.advance(300);
    d.write("yamen_summary_win.png");
}

TEST(YamenSnapshot, TheRevealedCards) {
    Drawn d;
    // The enter reply alone brings up the card choice here; no fight has to be played first.
    auto* v = d.open(yamen_test::enterWith({{11, 3}, {8, 0}, {5, 0}}));
    ASSERT_NE(v->comboAward(), nullptr);
    d.w.advance(500);
    ASSERT_TRUE(d.w.tapName("card5", v->comboAward()));
    ASSERT_TRUE(d.w.reply("130106", canned("130106")));
    // The cards turn over after the reply, and waiting until they can be dismissed puts the
    // finished reveal in the picture.
    d.w.advance(2500);
    ASSERT_TRUE(v->comboDismissible());
    d.write("yamen_cards.png");
}

// ---------------------------------------------------------------- the dialogs

json readyEnter() { return yamen_test::enterWith({{5, 0}, {10, canned("130108")["info"]}}); }

TEST(YamenSnapshot, TheBuffShop) {
    Drawn d;
    // The table is replaced before the shop opens, so it lists these three rows and buffRow3 is
    // the last of them.
    yamen_test::putTable(d.w.c(), "9065", {{1, 1, 0, 500}, {2, 2, 3, 0}, {3, 3, 20, 0}});
    auto* v = d.open();
    // The shop's button belongs to the pre-fight view, so a case has to be entered first.
    ASSERT_TRUE(d.enterPreFight());
    ASSERT_TRUE(d.w.tapName("btnBuff", v->preFight()));
    d.w.advance(400);
    ASSERT_NE(v->buffShop(), nullptr);
    ASSERT_NE(d.w.find("buffRow3", v->buffShop()), nullptr);
    d.write("yamen_buff.png");
}

TEST(YamenSnapshot, TheNoticeList) {
    Drawn d;
    auto* v = d.open(readyEnter());
    ASSERT_TRUE(d.w.tapName("btnNoticeToggle"));
    // The list is filled from this reply, so it is checked only after the answer has arrived.
    ASSERT_TRUE(d.w.reply("130108", canned("130108")));
    d.w.advance(300);
    ASSERT_TRUE(v->noticeOpen());
    ASSERT_NE(d.w.find("gKillBanner"), nullptr);
    d.write("yamen_notice.png");
}

TEST(YamenSnapshot, TheRanking) {
    Drawn d;
    auto* v = d.open(readyEnter());
    ASSERT_TRUE(d.w.tapName("btnRank"));
    ASSERT_TRUE(d.w.reply("130109", canned("130109")));
    d.w.advance(400);
    ASSERT_NE(v->rankView(), nullptr);
    d.write("yamen_rank.png");
}

TEST(YamenSnapshot, TheVisitsTabsAndTheChaseCard) {
    Drawn d;
    // The chase flag is raised before the view opens, ahead of the visit to the third tab.
    d.user().data.isOpenYamenChase = 1;
    auto* v = d.open(readyEnter());
    ASSERT_TRUE(d.w.tapName("btnVisit"));
    // One reply serves the dialog; the other two tabs are opened below without a further answer.
    ASSERT_TRUE(d.w.reply("130107", canned("130107")));
    d.w.advance(400);
    ASSERT_NE(v->visitView(), nullptr);
    ASSERT_NE(d.w.find("defendRow1"), nullptr);
    d.write("yamen_visit_defend.png");
    // The tabs' tappable parts share the name "btn", so the search is limited to the wanted tab.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gVisitTab2")));
    d.w.advance(100);
    ASSERT_NE(d.w.find("enemyRows"), nullptr);
    d.write("yamen_visit_enemy.png");
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gVisitTab3")));
    d.w.advance(100);
    ASSERT_NE(d.w.find("inputChase"), nullptr);
    d.write("yamen_visit_chase.png");
    dynamic_cast<ui::InputField*>(d.w.find("inputChase"))->setText("2000321");
    // The typed number is looked up only on this tap, and the card is built from the reply.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("btnQuery")));
    ASSERT_TRUE(d.w.reply("130110", canned("130110")));
    d.w.advance(100);
    ASSERT_NE(d.w.find("txtChaseName"), nullptr);
    d.write("yamen_chase_card.png");
}

}  // namespace
