// The alliance battle worked out from two team records: the worked example duel by duel,
// one small battle per rule (ties, streaks, sides running out, the plans, the ranking's
// completion), and records that are short, textual or empty.
#include <gtest/gtest.h>

#include "harness/caseName.hpp"
#include "scene/map/allianceBattle/battleRecords.hpp"

namespace {

using namespace alliance_fight_test;

af::FightResult run(const json& teams, const af::BonusTable& bonus = leaderTen()) {
    return af::calculateFightStream(teams, plans(), bonus);
}

json example(int64_t leaderPower = 500) {
    return battle({member(1, "a", leaderPower, 1), member(2, "b", 300, 4, {2, 0, 0, 0})},
                  {member(11, "x", 520), member(12, "y", 90)});
}

TEST(AllianceFightStream, TheWorkedExampleDuelByDuel) {
    const json teams = example();
    const af::FightResult r = run(teams);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(duels(r, teams), (std::vector<std::string>{"a 500/550/550 | x 520/520/520", "a 500/30/550 | y 90/90/90",
                                                         "b 300/360/360 | y 90/60/90"}));
    EXPECT_EQ(ranking(r), "a 1/550, b 1/60 | x 0/520, y 1/90");
    EXPECT_TRUE(r.isLeftWin);
    // The nine fields of the first record, in order.
    EXPECT_EQ(r.tFightStream[0][0].toJson(), json::parse(R"([1, "a", 1, 1, 10, [0, 0, 0, 0], 500, 550, 550])"));
    // Neither record is changed.
    EXPECT_EQ(teams, example());
}

TEST(AllianceFightStream, ATieOfTheExampleGoesToTheSideOfLessRawPower) {
    // 500 + 4 % = 520 meets X's 520; T1 800 is not below T2 610, so X gets the point.
    const json teams = example();
    const af::FightResult r = run(teams, [](int64_t, int64_t p) -> int64_t { return p == 1 ? 4 : 0; });
    ASSERT_FALSE(r.tFightStream.empty());
    EXPECT_EQ(duels(r, teams)[0], "a 500/520/520 | x 520/521/520");
    EXPECT_EQ(r.tHurtRank[1][0].name, "x");
    EXPECT_EQ(r.tHurtRank[1][0].killNum, 1);
}

struct Battle {
    const char* name;
    json teams;
    std::vector<std::string> duels;
    std::string ranking;
    bool isLeftWin;
};

json tens(int64_t from, int n) {
    json out = json::array();
    for (int i = 0; i < n; ++i) out.push_back(member(from + i, "x" + std::to_string(i + 1), 10));
    return out;
}

std::vector<std::string> streak(const std::string& who, int64_t start, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(who + " " + std::to_string(start) + "/" + std::to_string(start - 10 * i) + "/" + std::to_string(start) +
                      " | x" + std::to_string(i + 1) + " 10/10/10");
    return out;
}

class AllianceFightBattles : public testing::TestWithParam<Battle> {};

TEST_P(AllianceFightBattles, StreamRankingAndOutcome) {
    const Battle& b = GetParam();
    const af::FightResult r = run(b.teams);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(duels(r, b.teams), b.duels);
    EXPECT_EQ(ranking(r), b.ranking);
    EXPECT_EQ(r.isLeftWin, b.isLeftWin);
}

// a's wins over x1 to x<kills>; side 2's longer list is not completed.
std::string streakRanking(int kills) {
    std::string out = "a " + std::to_string(kills) + "/" + std::to_string(10 * kills) + " | ";
    for (int i = 1; i <= kills; ++i) out += (i > 1 ? ", x" : "x") + std::to_string(i) + " 0/10";
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AllianceFightBattles,
    testing::Values(
        // Equal blood and equal totals: side 2 gets the point.
        Battle{"equalBloodEqualTotals", battle({member(1, "a", 100)}, {member(11, "x", 100)}),
               {"a 100/100/100 | x 100/101/100"}, "a 0/100 | x 1/100", false},
        // Equal blood, side 1 of less raw power: side 1 gets it.
        Battle{"equalBloodSide1Poorer", battle({member(1, "a", 100)}, {member(11, "x", 100), member(12, "y", 1)}),
               {"a 100/101/100 | x 100/100/100", "a 100/2/100 | y 1/1/1"}, "a 2/101 | x 0/100, y 0/1", true},
        // Five wins empty side 1 while side 2 has a sixth member: side 1 loses.
        Battle{"streakEmptiesItsSide", battle({member(1, "a", 1000)}, tens(11, 6)), streak("a", 1000, 5),
               streakRanking(5), false},
        // The fifth win beats side 2's last member: both sides are out, the winner's side wins.
        Battle{"bothOutOnOneDuel", battle({member(1, "a", 1000)}, tens(11, 5)), streak("a", 1000, 5),
               streakRanking(5), true},
        // After the streak the next member meets side 2's next fighter.
        Battle{"nextMemberAfterStreak", battle({member(1, "a", 1000), member(2, "b", 5)}, tens(11, 6)),
               [] {
                   auto d = streak("a", 1000, 5);
                   d.push_back("b 5/5/5 | x6 10/10/10");
                   return d;
               }(),
               "a 5/50, b 0/5 | x1 0/10, x2 0/10, x3 0/10, x4 0/10, x5 0/10, x6 1/5", false},
        // Plan 7: 10 percent more at entry, out after one win; side 1 then has nobody.
        Battle{"plan7LeavesAfterOneWin", battle({member(1, "a", 1000, 4, {7, 0, 0, 0})}, tens(11, 2)),
               {"a 1000/1100/1100 | x1 10/10/10"}, "a 1/10 | x1 0/10", false},
        // Plan 1: the ambush servant takes over at its own power, streak 5, no plan.
        Battle{"plan1Ambush",
               battle({member(1, "a", 100, 4, {1, 0, 77, 300})}, {member(11, "x", 200), member(12, "y", 50)}),
               {"a 100/100/100 | x 200/200/200", "a#77 300/300/300 | x 200/100/200", "a#77 300/200/300 | y 50/50/50"},
               "a 2/250 | x 1/200, y 0/50", true},
        // Plan 4: the first opponent loses 20 percent of its raw power, rounded down
        // (111 gives -23); the poisoner that stays does not poison the next one.
        Battle{"plan4PoisonsTheFirstOpponent",
               battle({member(1, "a", 100, 4, {4, 0, 0, 0})}, {member(11, "x", 111), member(12, "y", 110)}),
               {"a 100/100/100 | x 111/88/111", "a 100/12/100 | y 110/110/110"}, "a 1/100 | x 0/88, y 1/12", false},
        // Plan 4 never leaves the opponent below 1.
        Battle{"plan4KeepsOne", battle({member(1, "a", 100, 4, {4, 0, 0, 0})}, {member(11, "x", 1)}),
               {"a 100/100/100 | x 1/1/1"}, "a 1/1 | x 0/1", true},
        // Plan 8: seven wins in a row instead of five.
        Battle{"plan8LongerStreak", battle({member(1, "a", 1000, 4, {8, 0, 0, 0})}, tens(11, 7)), streak("a", 1000, 7),
               "a 7/70 | x1 0/10, x2 0/10, x3 0/10, x4 0/10, x5 0/10, x6 0/10, x7 0/10", true},
        // Plans 5 and 6 change nothing: the streak ends at five.
        Battle{"plan5ChangesNothing", battle({member(1, "a", 1000, 4, {5, 0, 0, 0})}, tens(11, 6)),
               streak("a", 1000, 5), streakRanking(5), false},
        // Side 1's list is shorter: its unfought members follow with nothing, in list order.
        Battle{"completesTheShorterList",
               battle({member(1, "a", 1000), member(2, "b", 5), member(3, "c", 5)}, tens(11, 2)),
               {"a 1000/1000/1000 | x1 10/10/10", "a 1000/990/1000 | x2 10/10/10"}, "a 2/20, b 0/0, c 0/0 | x1 0/10, x2 0/10",
               true},
        // Lists of equal length: the winner's unfought members are not listed.
        Battle{"equalListsNotCompleted", battle({member(1, "a", 1000), member(2, "b", 5)}, tens(11, 1)),
               {"a 1000/1000/1000 | x1 10/10/10"}, "a 1/10 | x1 0/10", true}),
    [](const testing::TestParamInfo<Battle>& i) { return std::string(i.param.name); });

TEST(AllianceFightStream, AStayingWinnerRepeatsItsUserAndServant) {
    const json teams = battle({member(1, "a", 1000)}, tens(11, 3));
    const af::FightResult r = run(teams);
    ASSERT_GE(r.tFightStream.size(), 2u);
    const af::Snapshot& first = r.tFightStream[0][0];
    const af::Snapshot& second = r.tFightStream[1][0];
    EXPECT_EQ(second.userID, first.userID);
    EXPECT_EQ(second.servantID, first.servantID);
    EXPECT_LT(second.curBlood, first.curBlood);
    EXPECT_EQ(second.maxBlood, first.maxBlood);
}

TEST(AllianceFightStream, EachBonusIsRoundedDownOnItsOwn) {
    // 333 * 10 % = 33.3 and 333 * 20 % = 66.6: 333 + 33 + 66, not 333 + 99.9 rounded.
    const json teams = battle({member(1, "a", 333, 1, {2, 0, 0, 0})}, {member(11, "x", 1)});
    const af::FightResult r = run(teams);
    ASSERT_FALSE(r.tFightStream.empty());
    EXPECT_EQ(r.tFightStream[0][0].curBlood, 432);
    EXPECT_EQ(af::percentOf(-111, 20), -23);
    EXPECT_EQ(af::percentOf(111, -20), -23);
    EXPECT_EQ(af::percentOf(-100, 20), -20);
}

TEST(AllianceFightStream, AMissingBonusCountsAsNothing) {
    const json teams = example();
    const af::FightResult r = run(teams, af::BonusTable{});
    ASSERT_FALSE(r.tFightStream.empty());
    EXPECT_EQ(r.tFightStream[0][0].curBlood, 500);
}

struct Loose {
    const char* name;
    json teams;
    bool ran;
};

class AllianceFightLooseRecords : public testing::TestWithParam<Loose> {};

TEST_P(AllianceFightLooseRecords, DefaultsAndNeverACrash) {
    const af::FightResult r = run(GetParam().teams);
    EXPECT_EQ(r.ran, GetParam().ran);
    if (!r.ran) {
        EXPECT_TRUE(r.tFightStream.empty());
        EXPECT_FALSE(r.isLeftWin);
    } else {
        EXPECT_FALSE(r.tFightStream.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bad, AllianceFightLooseRecords,
    testing::Values(Loose{"nothing", json(), false}, Loose{"oneTeam", json::array({team(1, tens(1, 2))}), false},
                    Loose{"emptySide2", battle(tens(1, 2), json::array()), false},
                    Loose{"emptySide1", battle(json::array(), tens(1, 2)), false},
                    Loose{"shortTeams", json::array({json::array({1, 2}), json::array({1})}), false},
                    Loose{"shortRows", battle({json::array({1}), json::array({2, 1, "b"})}, {json::array({11, 4})}), true},
                    Loose{"textPowers", battle({member(1, "a", "500")}, {member(11, "x", "abc")}), true},
                    Loose{"rowsNotLists", battle({7, "x"}, {json::object()}), true},
                    Loose{"planShort", battle({member(1, "a", 10, 4, {1})}, {member(11, "x", 20, 4, "plan")}), true}),
    [](const testing::TestParamInfo<Loose>& i) { return std::string(i.param.name); });

TEST(AllianceFightStream, TextPowersCountAsNumbers) {
    const json teams = battle({member(1, "a", "500")}, {member(11, "x", "abc")});
    const af::FightResult r = run(teams);
    ASSERT_EQ(r.tFightStream.size(), 1u);
    EXPECT_EQ(r.tFightStream[0][0].curBlood, 500);
    EXPECT_EQ(r.tFightStream[0][1].curBlood, 0);
    EXPECT_TRUE(r.isLeftWin);
}

}  // namespace
