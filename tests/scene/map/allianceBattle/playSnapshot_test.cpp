// The battle-day side drawn to PNGs (placeholders stand in for the art): the battle-day view,
// the countdown view, a clash, the win and loss panels, the ranking, the award panel and a
// reveal, each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/map/allianceBattle/playWorld.hpp"

namespace {

using namespace alliance_play_test;

// PlayWorld's constructor has already opened the overlay when this body runs. Its v is null if
// that failed, so tests check v themselves or the result of build(), which passes the null on.
struct Drawn : PlayWorld {
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(AllianceBattleSnapshot, TheBattleDayView) {
    Drawn d;
    ASSERT_NE(d.v, nullptr);
    // run() puts the game clock back afterwards, so the view ages 400 ms while the time stays at
    // 3600 past kPreOver, on the battle day.
    d.run(400);
    ASSERT_NE(d.v->battleDay(), nullptr);
    EXPECT_NE(d.w.find("gDayBubble", d.v->battleDay()), nullptr);
    d.write("allianceBattle_day.png");
}

TEST(AllianceBattleSnapshot, TheCountdownView) {
    Drawn d;
    ASSERT_NE(d.v, nullptr);
    d.v->model().d.tFightList = canned("180906")["team"];
    ASSERT_NE(d.v->createCountdownView(d.v->overlay()), nullptr);
    d.run(100);
    EXPECT_EQ(d.w.te().findAllByName("gLineUpRow", d.v->countdownView()).size(), 20u);
    d.write("allianceBattle_countdown.png");
}

TEST(AllianceBattleSnapshot, AClash) {
    Drawn d;
    client::AllianceFightPlayback* p = d.build(workedExample(), false);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    // Entry, the leader's bonus counting up, the charge.
    d.run(1 + 500 + 700 + 1000 + 10);
    // The sum above is 2211 ms, stepped in frames of 10 ms with a last one of 1. played() counts
    // over the whole sound log, so an earlier hit would fail this too.
    EXPECT_EQ(d.played("raidHit"), 2u);
    d.write("allianceBattle_clash.png");
}

TEST(AllianceBattleSnapshot, TheWinPanel) {
    Drawn d;
    // Side 1 wins: A enters at 550 and beats X's 520 with 30 left, Y's 90 beats that and keeps 60,
    // then B at 300 + 20 % = 360 beats Y.
    client::AllianceFightPlayback* p = d.build(workedExample(), true);
    ASSERT_NE(p, nullptr);
    p->doPlay(0);
    d.run(500);
    ASSERT_NE(p->resultPanel(), nullptr);
    EXPECT_NE(d.in("btnReplay", p->resultPanel()), nullptr);
    d.write("allianceBattle_win.png");
}

TEST(AllianceBattleSnapshot, TheLossPanel) {
    Drawn d;
    json teams = workedExample();
    // With the records swapped, X and Y fight as side 1 and lose the same duels, so isLeftWin
    // turns false and the panel shows the loss text.
    std::swap(teams[0], teams[1]);
    client::AllianceFightPlayback* p = d.build(teams, true);
    ASSERT_NE(p, nullptr);
    p->doPlay(0);
    d.run(500);
    ASSERT_NE(p->resultPanel(), nullptr);
    EXPECT_NE(d.w.te().findText("本轮盟战失败，请大人再接再厉！", p->resultPanel()), nullptr);
    d.write("allianceBattle_loss.png");
}

TEST(AllianceBattleSnapshot, TheRanking) {
    Drawn d;
    client::AllianceFightPlayback* p = d.build(workedExample(), true);
    ASSERT_NE(p, nullptr);
    p->doPlay(0);
    p->showHurtRanking();
    d.run(400);
    ASSERT_NE(p->rankingDialog(), nullptr);
    EXPECT_EQ(d.w.te().findAllByName("txtName", p->rankingDialog()).size(), 2u);
    d.write("allianceBattle_ranking.png");
}

TEST(AllianceBattleSnapshot, TheAwardPanelAndAReveal) {
    Drawn d;
    ASSERT_NE(d.v, nullptr);
    d.v->model().d.aAwardList = canned("180901")["reward"];
    d.v->model().d.enemyAllianceName = "天狼";
    d.v->model().d.enemyAllianceLV = 3;
    d.v->showAwardPanel(d.v->overlay());
    d.run(400);
    ASSERT_NE(d.v->awardPanel(), nullptr);
    d.write("allianceBattle_award.png");
    // Seven entries that differ in their last number, 100 to 106; the award panel's picture is
    // already written by now.
    json seven = json::array();
    for (int i = 0; i < 7; ++i) seven.push_back(json::array({1, 4, 0, 100 + i}));
    d.v->showAwardReveal(seven, 1);
    d.run(1200);
    ASSERT_NE(d.v->reveal(), nullptr);
    d.write("allianceBattle_reveal.png");
}

}  // namespace
