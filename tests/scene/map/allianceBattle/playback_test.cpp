// The battle playback: skip mode working the worked example through inside doPlay, the
// animated fight's timing, the plans' displays, the streak badge, closing mid-fight, the
// replay, the result panels with and without a fight and the damage ranking.
#include <gtest/gtest.h>

#include "harness/caseName.hpp"
#include "scene/map/allianceBattle/playWorld.hpp"

namespace {

using namespace alliance_play_test;
using client::AllianceFightPlayback;
using client::PlaybackFighter;

// One member a side, no plans, no bonus (members only).
json oneDuel(int64_t leftPower = 600, int64_t rightPower = 400) {
    // By default A wins, 600 against 400, and oneDuel(100, 900) turns the duel round. Ids 1 and 11
    // are the keys for calls such as p->fighter(1). Position 4 is a plain member, so neither power
    // gets the leader's bonus.
    return json::array({side(1001, "L", {member(1, "A", leftPower, 4, {0, 0, 0, 0}, 1)}),
                        side(2002, "R", {member(11, "X", rightPower, 4, {0, 0, 0, 0}, 3)}, 4)});
}
// A strong left member with a plan against n weak right members.
json streak(json plan, size_t n, int64_t power = 100000) {
    // The opponents are named R0, R1 and so on, so "preFight R1" is the second fight. Each costs
    // the left fighter 10 of its power: nine take 90 of 100000, so its strength never runs out and
    // only a plan or the end of the right side can stop the streak.
    json right = json::array();
    for (size_t i = 0; i < n; ++i)
        right.push_back(member(100 + static_cast<int64_t>(i), "R" + std::to_string(i), 10, 4, {0, 0, 0, 0}, 3));
    return json::array({side(1001, "L", {member(1, "A", power, 4, std::move(plan), 1)}), side(2002, "R", right, 4)});
}

// ---------------------------------------------------------------- skip mode

TEST(AlliancePlayback, SkipModeWorksTheWorkedExampleThroughInsideDoPlay) {
    // The numbers in the example: A has 500 and 10% on top, 550, and beats X with 520, keeping 30.
    // With those 30 it loses to Y with 90, which keeps 60. B has 300 and 20% on top, 360, and
    // beats Y. A winner goes into its next fight with what it has left.
    PlayWorld t;
    AllianceFightPlayback* p = t.build(workedExample(), true);
    ASSERT_NE(p, nullptr);
    // Counted after the build, so that only sounds from doPlay itself would show as a difference
    // at the end.
    const size_t soundsBefore = t.played().size();
    // In each of the three fights the right fighter reports preFight and the left one preOver;
    // then over comes from the right before the left, whoever won: "over X", "over A" for A's win,
    // "over Y", "over A" for its loss. A fighter that stays does not report enter again.
    p->doPlay(0);
    // Everything has happened before doPlay returned: no clock has moved.
    EXPECT_EQ(t.reports, (std::vector<std::string>{"enter A", "enter X", "preFight X", "preOver A", "over X", "over A",
                                                   "enter Y", "preFight Y", "preOver Y", "over Y", "over A",
                                                   "enter B", "preFight B", "preOver B", "over Y", "over B"}));
    const std::vector<std::string> rows = t.rows();
    // Without two rows the index rows.size() - 2 below would wrap round, hence the assertion that
    // stops the test.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(t.hasRow("大人A成功击败大人X，剩余战斗力：30，获得1连胜"));
    EXPECT_EQ(rows[rows.size() - 2], "联盟【R】再无可上场门客！遗憾告败！");
    EXPECT_EQ(rows.back(), "联盟【L】所向披靡，取得本次盟战胜利！");
    EXPECT_EQ(t.panel(), "恭喜本轮盟战战胜 R盟战分数：+4");
    EXPECT_TRUE(p->ended());
    // Nothing was drawn and nothing sounded.
    EXPECT_EQ(t.in("gRole", p->arena()), nullptr);
    EXPECT_FALSE(t.in("gBannerLeft", p->arena())->isVisible);
    EXPECT_FALSE(t.in("gBannerRight", p->arena())->isVisible);
    EXPECT_FALSE(t.in("imgVS", p->arena())->isVisible);
    EXPECT_EQ(t.played().size(), soundsBefore);
}

TEST(AlliancePlayback, TheEnterRowsNameThePositionTheBonusAndThePlan) {
    PlayWorld t;
    AllianceFightPlayback* p = t.build(workedExample(), true);
    ASSERT_NE(p, nullptr);
    p->doPlay(0);
    // The servants' names are read from the user's model, so the expected rows follow the
    // configuration and not a copy of its texts.
    const auto servant = [&](int64_t id) { return t.user().servant(id)->getName(); };
    EXPECT_TRUE(t.hasRow("【L】盟主 A派遣 " + servant(1) + "出战，盟主加成 10%！战斗力：550"));
    EXPECT_TRUE(t.hasRow("【R】成员 X派遣 " + servant(3) + "出战，战斗力：520"));
    EXPECT_TRUE(t.hasRow("【L】成员 B派遣 " + servant(2) + "出战，使用计策2锦囊，战斗力提升20%！战斗力：360"));
    EXPECT_TRUE(t.hasRow("【R】X遗憾退场！"));
    EXPECT_TRUE(t.hasRow("【L】A剩余战斗力：30"));
    // The opening lines with the raw totals.
    ASSERT_GE(p->logRows().size(), 3u);
    // The totals leave out the bonus and the plan: 500 + 300 = 800 on the left, where the boosted
    // powers would give 550 + 360 = 910. On the right it is 520 + 90 = 610. The row numbered 1 has
    // index 1, as one row without such a number comes before it.
    EXPECT_EQ(p->logRows()[1], "1. 联盟【L】进入战场！总战斗力：800，来势汹汹！");
    EXPECT_EQ(p->logRows()[2], "2. 联盟【R】进入战场！总战斗力：610，毫不逊色！");
}

TEST(AlliancePlayback, PlanEightLeavesAtTheTablesStreakLimit) {
    // The table's limit is 7: the fighter leaves after its seventh win, as the stream does,
    // and the playback reaches its result.
    PlayWorld t;
    AllianceFightPlayback* p = t.build(streak({8, 0, 0, 0}, 9), true);
    ASSERT_NE(p, nullptr);
    // Nine opponents but seven records: the chain is cut by the plan. Two right members are never
    // fought, and with A gone the left side has nobody to send, so the last row names R the winner
    // although A lost no fight.
    ASSERT_EQ(t.v->model().d.tFightStream.size(), 7u);
    p->doPlay(0);
    EXPECT_TRUE(t.hasRow("【L】A完成7连胜！凯旋归去！"));
    EXPECT_TRUE(p->ended());
    EXPECT_EQ(t.rows().back(), "联盟【R】所向披靡，取得本次盟战胜利！");
}

TEST(AlliancePlayback, AStreamThatNamesALeftFighterAgainEndsAllTheSame) {
    // A record that repeats a fighter that has left: it enters anew, the chain goes on.
    PlayWorld t;
    AllianceFightPlayback* p = t.build(oneDuel(), true);
    ASSERT_NE(p, nullptr);
    // The stream is changed between build and doPlay, which reads it. Record 0 is A against X, and
    // X has left after it, so the repeated record asks for a fighter that is no longer in the
    // arena.
    auto& stream = t.v->model().d.tFightStream;
    stream.push_back(stream[0]);
    p->doPlay(0);
    EXPECT_TRUE(p->ended());
}

TEST(AlliancePlayback, RecordsWithTextNumbersAndMissingFieldsPlayQuietly) {
    PlayWorld t;
    // Left: a member whose position and power are texts, and one that has nothing but its id.
    // Right: a side without a name, whose member stops after its power. The order in a raw side is
    // area, id, name, score, members.
    json teams = json::array({side(1001, "L", {json::array({1, "4", "A", "1", "600"}), json::array({2})}),
                              json::array({1, 2002, nullptr, 4, {member(11, "X", "400")}})});
    AllianceFightPlayback* p = t.build(teams, true, 1);
    ASSERT_NE(p, nullptr);
    p->doPlay(0);
    EXPECT_TRUE(p->ended());
    EXPECT_NE(p->resultPanel(), nullptr);
}

// ---------------------------------------------------------------- animated

TEST(AlliancePlayback, AnAnimatedFightWithoutPlansTakesThreePointFourSeconds) {
    // The clock, counted from doPlay: the banners answer at 1 ms, entering ends at 501, the clash
    // comes at 1501, the shake ends at 1601, the bars at 2101 and the leaving at 3401. The runs
    // below stop shortly before and after these points, for example at 1491 and 1511 around the
    // clash, so a changed duration in the playback moves the checks after it too.
    PlayWorld t;
    AllianceFightPlayback* p = t.build(oneDuel(), false);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    EXPECT_EQ(t.played("start"), 1u);
    t.run(1);  // the banners answer after 1 ms
    ASSERT_EQ(t.reports, (std::vector<std::string>{"enter A", "enter X"}));
    t.run(490);
    EXPECT_EQ(t.reports.size(), 2u) << "entering for 500 ms";
    t.run(20);
    EXPECT_EQ(t.last(), "preFight X");
    // The charge: 500 ms growing, 200 ms waiting, 300 ms onto the arena point, the shake.
    t.run(980);
    EXPECT_EQ(t.played("raidHit"), 0u);
    t.run(20);
    EXPECT_EQ(t.played("raidHit"), 2u) << "both clashes at once";
    // This reaches 1611 ms, just past the 100 ms shake; the fight is not over yet, because the
    // bars start only now.
    t.run(100);
    EXPECT_EQ(t.last(), "preFight X");
    // The bars, 500 ms.
    t.run(480);
    EXPECT_EQ(t.last(), "preFight X");
    t.run(30);
    EXPECT_EQ(t.last(), "over A");
    // Leaving, 1300 ms: then the end of the stream.
    t.run(1270);
    EXPECT_FALSE(p->ended());
    t.run(40);
    EXPECT_TRUE(p->ended());
    EXPECT_EQ(t.rows().back(), "联盟【L】所向披靡，取得本次盟战胜利！");
    // The panel comes when the arena has faded.
    EXPECT_EQ(p->resultPanel(), nullptr);
    // In animated mode ended() turns true before the panel exists, so code that waits for ended()
    // can't use resultPanel() straight away. In skip mode the panel is there when doPlay returns.
    t.run(1500);
    EXPECT_NE(p->resultPanel(), nullptr);
    EXPECT_NE(t.in("btnReplay", p->resultPanel()), nullptr);
}

TEST(AlliancePlayback, BothClashesShakeTheScreenTogether) {
    PlayWorld t;
    AllianceFightPlayback* p = t.build(oneDuel(), false);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    // 1531 ms, which is 30 ms into the shake that runs from 1501 to 1601. The next run goes to
    // 1631, when the screen has to be back at exactly 0: an offset left over from either clash
    // would stay on the whole playback.
    t.run(1 + 500 + 1000 + 30);
    EXPECT_GT(p->screen()->x, 0.0);
    t.run(100);
    EXPECT_EQ(p->screen()->x, 0.0);
}

TEST(AlliancePlayback, PlanEightSpeaksAtItsFifthWin) {
    PlayWorld t;
    AllianceFightPlayback* p = t.build(streak({8, 0, 0, 0}, 9), false);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    // The pointer is taken once and read after each step, so the test relies on the same fighter
    // object lasting through the fight.
    PlaybackFighter* a = p->fighter(1);
    int speechesBeforeFifth = 0;
    bool spokeAtFifth = false;
    // At most 600 steps of 50 ms, 30 s in all, so a playback that hangs fails on ended() below and
    // does not loop for good.
    for (int i = 0; i < 600 && !p->ended(); ++i) {
        t.run(50);
        const bool speaking = t.in("gSpeech", p->screen()) != nullptr;
        // This counts the steps at which a speech is on screen, not the speeches: one speech of
        // 500 ms would add about ten. So the check below asks only for more than zero.
        if (speaking && a->comboNum < 5) ++speechesBeforeFifth;
        // The win count alone would not do, as it says nothing about the log. The row with the
        // current curBlood has to be written as well, which places the speech after the fifth
        // fight's result.
        if (speaking && a->comboNum == 5 && t.hasRow("【L】A剩余战斗力：" + std::to_string(a->curBlood))) spokeAtFifth = true;
    }
    EXPECT_TRUE(p->ended());
    EXPECT_GT(speechesBeforeFifth, 0) << "plan 8 speaks before its first fight";
    EXPECT_TRUE(spokeAtFifth);
    EXPECT_TRUE(t.hasRow("【L】A完成7连胜！凯旋归去！"));
}

TEST(AlliancePlayback, PlanSevenFadesOutAfterOneFight) {
    PlayWorld t;
    // A beats X, 1000 against 100, and has no need to leave but for its plan 7. B and Y give the
    // chain something to go on with afterwards.
    AllianceFightPlayback* p = t.build(json::array({side(1001, "L", {member(1, "A", 1000, 4, {7, 0, 0, 0}, 1),
                                                                     member(2, "B", 1000, 4, {0, 0, 0, 0}, 2)}),
                                                    side(2002, "R", {member(11, "X", 100, 4, {0, 0, 0, 0}, 3),
                                                                     member(12, "Y", 100, 4, {0, 0, 0, 0}, 4)},
                                                         4)}),
                                       false);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    // Steps of 20 ms find the row soon after it is written, so that x below is read near the start
    // of the fade.
    for (int i = 0; i < 600 && !t.hasRow("【L】A死士爆发功成身退而去！"); ++i) t.run(20);
    ASSERT_TRUE(t.hasRow("【L】A死士爆发功成身退而去！"));
    engine::DisplayObject* role = t.in("gRole", p->fighter(1)->group.get());
    ASSERT_NE(role, nullptr);
    const double x = role->x;
    // The role is read again through the same pointer, so this run has to end while the role still
    // exists. 1000 ms is less than the 1300 ms that a plain leaving takes.
    t.run(1000);
    EXPECT_LT(role->alpha, 1.0) << "it fades";
    EXPECT_EQ(role->x, x) << "it does not walk off";
}

TEST(AlliancePlayback, TheAmbushServantGrowsInWithoutAnEnterRow) {
    PlayWorld t;
    // A's first servant loses to X; servant 2 takes over at 900.
    AllianceFightPlayback* p = t.build(json::array({side(1001, "L", {member(1, "A", 100, 4, {1, 0, 2, 900}, 1)}),
                                                    side(2002, "R", {member(11, "X", 500, 4, {0, 0, 0, 0}, 3)}, 4)}),
                                       false);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    // The change of servantID marks the takeover. Steps of 10 ms and 20 more catch the new role
    // while it is still growing; with coarser steps its scale could already have reached 1.
    for (int i = 0; i < 600 && p->fighter(1)->servantID != 2; ++i) t.run(10);
    ASSERT_EQ(p->fighter(1)->servantID, 2);
    t.run(20);
    engine::DisplayObject* role = t.in("gRole", p->fighter(1)->group.get());
    ASSERT_NE(role, nullptr);
    EXPECT_LT(role->xScale, 1.0) << "growing at its resting place";
    EXPECT_GT(role->x, 0.0);
    EXPECT_LT(role->x, 375.0);
    size_t enters = 0;
    // Each comparison adds 0 or 1. A fights with two servants but reports enter just once, since
    // the second one takes over without coming in.
    for (const auto& r : t.reports) enters += r == "enter A";
    EXPECT_EQ(enters, 1u);
    for (int i = 0; i < 300 && !p->ended(); ++i) t.run(50);
    EXPECT_TRUE(t.hasRow("【L】A\n使用计策1锦囊，派出 " + t.user().servant(2)->getName() + "继续战斗，战斗力：900"));
}

TEST(AlliancePlayback, AStayingWinnersBadgeHidesForEachChargeAndShowsItsNewCount) {
    PlayWorld t;
    AllianceFightPlayback* p = t.build(streak({0, 0, 0, 0}, 3), false);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    PlaybackFighter* a = p->fighter(1);
    // The badge is looked up anew on each call, as it doesn't exist before the first win and may
    // be replaced; count() then gives 0 for a missing badge or field.
    auto combo = [&]() -> engine::DisplayObject* { return t.in("gCombo", a->group.get()); };
    auto count = [&]() -> int64_t {
        const int64_t* n = combo() ? combo()->field<int64_t>("count") : nullptr;
        return n ? *n : 0;
    };
    for (int i = 0; i < 500 && t.last() != "over A"; ++i) t.run(10);
    ASSERT_NE(combo(), nullptr);
    EXPECT_TRUE(combo()->isVisible);
    EXPECT_EQ(count(), 1);
    // The next charge: hidden while it grows.
    for (int i = 0; i < 500 && t.last() != "preFight R1"; ++i) t.run(10);
    // 100 ms into the 500 ms of growing. The hidden badge keeps its old count of 1; the 2 appears
    // only with the next "over A".
    t.run(100);
    EXPECT_FALSE(combo()->isVisible);
    EXPECT_EQ(count(), 1);
    for (int i = 0; i < 500 && t.last() != "over A"; ++i) t.run(10);
    EXPECT_TRUE(combo()->isVisible);
    EXPECT_EQ(count(), 2);
}

TEST(AlliancePlayback, ClosingDuringAChargeGivesNoFurtherRowAndNoPanel) {
    PlayWorld t;
    AllianceFightPlayback* p = t.build(workedExample(), false);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    // Entering ends at 501 ms, so this is 600 ms into the charge: grown, and in the 200 ms wait
    // before the clash. Steps of the fight are still pending when the button is tapped.
    t.run(1 + 500 + 600);
    const size_t rows = p->logRows().size();
    const size_t raid = t.played("raid"), button = t.played("button");
    ASSERT_TRUE(t.w.tapName("btnPlaybackClose"));
    EXPECT_EQ(t.played("raid"), raid + 1);
    EXPECT_EQ(t.played("button"), button + 1);
    // A plain fight takes 3.4 s, so in 20 s a timer or tween that outlived the closing would have
    // written a row or opened the panel.
    t.run(20000);
    EXPECT_EQ(p->logRows().size(), rows);
    EXPECT_EQ(p->resultPanel(), nullptr);
    EXPECT_EQ(t.v->playback(), nullptr);
    EXPECT_NE(t.v->battleDay(), nullptr) << "the view underneath shows again";
}

TEST(AlliancePlayback, TheReplayAfterSkipModeStartsAgainAnimatedAndWritesTheSameRows) {
    PlayWorld t;
    AllianceFightPlayback* p = t.build(workedExample(), true);
    ASSERT_NE(p, nullptr);
    p->doPlay(0);
    // A copy, because the replay clears the log and writes it anew.
    const std::vector<std::string> skipped = t.rows();
    t.run(500);
    ASSERT_NE(p->resultPanel(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnReplay", p->resultPanel()));
    EXPECT_TRUE(t.in("isMoved", p->screen())->isVisible);
    t.run(510);
    // The row ahead of the numbered ones and the two opening lines; nothing of the skipped run may
    // remain.
    EXPECT_EQ(p->logRows().size(), 3u) << "the log starts again at row 1";
    EXPECT_FALSE(p->isSkip());
    // The skipped run used up the right side, so its banner count had gone down. The replay has to
    // put both sides back to 2 of 2 before the first fighter enters.
    EXPECT_EQ(t.w.te().findText("2/2", p->arena()) != nullptr, true) << "full banner counts";
    EXPECT_TRUE(t.in("gBannerLeft", p->arena())->isVisible);
    t.run(1100);
    EXPECT_NE(t.in("gRole", p->fighter(1)->group.get()), nullptr) << "animated fighters";
    // The 0 given to the first doPlay is kept for the replay, though the skip flag is not.
    EXPECT_EQ(p->myType(), 0);
    for (int i = 0; i < 400 && !p->ended(); ++i) t.run(50);
    // Both modes have to write the same texts in the same order, so a row added to one of them
    // alone fails here.
    EXPECT_EQ(t.rows(), skipped);
    EXPECT_FALSE(t.in("isMoved", p->screen())->isVisible);
}

// ---------------------------------------------------------------- the result panels

struct NoFight {
    const char* name;
    json teams;
    std::string panel;
    std::string bannerText;
};

class AlliancePlaybackNoFight : public ::testing::TestWithParam<NoFight> {};

TEST_P(AlliancePlaybackNoFight, ThePanelHasNoButtons) {
    PlayWorld t;
    // The last argument is the number of members a side needs: with 2, kTwo is enough and kOne
    // falls short.
    AllianceFightPlayback* p = t.build(GetParam().teams, true, 2);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    // No fighter enters, and the panel is there as soon as doPlay returns.
    EXPECT_TRUE(t.reports.empty());
    ASSERT_NE(p->resultPanel(), nullptr);
    EXPECT_EQ(t.in("btnReplay", p->resultPanel()), nullptr);
    EXPECT_EQ(t.in("btnRanking", p->resultPanel()), nullptr);
    EXPECT_EQ(t.panel(), GetParam().panel);
    ASSERT_NE(t.in("gLineUpBanner", p->screen()), nullptr);
    if (!GetParam().bannerText.empty()) {
        EXPECT_NE(t.w.te().findText(GetParam().bannerText, p->screen()), nullptr);
    }
}

const json kTwo = {member(1, "A", 500, 1, {0, 0, 0, 0}, 1), member(2, "B", 300, 4, {0, 0, 0, 0}, 2)};
const json kOne = {member(11, "X", 520, 4, {0, 0, 0, 0}, 3)};

// The scores follow the sides' last arguments: a win over R gives R's 4, a win without an opponent
// gives L's own 3, and a shortfall on the left costs L's own 3. The names must be unique and made
// of letters, digits or underscores, as GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlliancePlaybackNoFight,
    ::testing::Values(
        NoFight{"NoOpponent", json::array({side(1001, "L", kTwo, 3), side(-999, "", json::array(), 0)}),
                "无联盟敢来应战，本轮盟战不战而胜！盟战分数：+3", "本轮盟战为空"},
        NoFight{"RightShort", json::array({side(1001, "L", kTwo, 3), side(2002, "R", kOne, 4)}),
                "恭喜本轮盟战战胜 R盟战分数：+4", ""},
        NoFight{"LeftShort", json::array({side(1001, "L", kOne, 3), side(2002, "R", kTwo, 4)}),
                "我方参战人数不足，本轮盟战失败！盟战分数：-3", ""},
        // Without an opponent and short on the own side: the shortfall decides.
        NoFight{"NoOpponentAndLeftShort", json::array({side(1001, "L", kOne, 3), side(-999, "", json::array(), 0)}),
                "我方参战人数不足，本轮盟战失败！盟战分数：-3", "本轮盟战为空"}),
    [](const ::testing::TestParamInfo<NoFight>& i) { return std::string(i.param.name); });

TEST(AlliancePlayback, APlayedLossReadsTryAgainAndTheLeftBannerIsEmpty) {
    PlayWorld t;
    AllianceFightPlayback* p = t.build(oneDuel(100, 900), true);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    EXPECT_EQ(t.panel(), "本轮盟战失败，请大人再接再厉！盟战分数：-2");
    // A dynamic_cast of a null pointer gives null, so the one assertion below covers both a
    // missing object and one that isn't a text.
    auto* count = dynamic_cast<engine::Text*>(t.in("txtTeamCount", t.in("gBannerLeft", p->arena())));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "0/1");
    EXPECT_EQ(t.rows().back(), "联盟【R】所向披靡，取得本次盟战胜利！");
    EXPECT_NE(t.in("btnReplay", p->resultPanel()), nullptr);
}

TEST(AlliancePlayback, TheRankingAfterARightWinListsTheRightTeamFirst) {
    PlayWorld t;
    json teams = oneDuel(100, 900);
    // The left side keeps area 1, so the two footers differ in area as well as in name and a
    // mix-up of the sides shows.
    teams[1][0] = 2;  // the right team's area
    AllianceFightPlayback* p = t.build(teams, true);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    t.run(500);
    ASSERT_TRUE(t.w.tapName("btnRanking", p->resultPanel()));
    t.run(300);
    ASSERT_NE(p->rankingDialog(), nullptr);
    EXPECT_NE(t.w.te().findText("X", p->rankingDialog()), nullptr);
    EXPECT_EQ(t.w.te().findText("A", p->rankingDialog()), nullptr);
    EXPECT_NE(t.w.te().findText("获胜联盟：", p->rankingDialog()), nullptr);
    auto* footer = dynamic_cast<engine::Text*>(t.in("txtFooterName", p->rankingDialog()));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->text(), "【2区】R");
    // The second tab: the losers.
    ASSERT_TRUE(t.w.tapName("btn", t.in("gTabLose", p->rankingDialog())));
    t.run(50);
    EXPECT_NE(t.w.te().findText("A", p->rankingDialog()), nullptr);
    // The footer is looked up again after the change of tab, as the pointer from the first tab may
    // belong to a label that has been replaced.
    EXPECT_EQ(dynamic_cast<engine::Text*>(t.in("txtFooterName", p->rankingDialog()))->text(), "【1区】L");
}

TEST(AlliancePlayback, AnEmptySideOfTheRankingShowsAnEmptyList) {
    PlayWorld t;
    AllianceFightPlayback* p = t.build(oneDuel(), true);
    ASSERT_NE(p, nullptr);
    p->doPlay(1);
    // Emptied after the fight and before the dialog opens, so the dialog has to draw from the
    // model as it is now. The left side won here, so entry 1 is the losers' list.
    t.v->model().d.tHurtRank[1].clear();
    p->showHurtRanking();
    t.run(300);
    ASSERT_TRUE(t.w.tapName("btn", t.in("gTabLose", p->rankingDialog())));
    t.run(50);
    EXPECT_EQ(t.w.te().findAllByName("txtName", p->rankingDialog()).size(), 0u);
}

}  // namespace
