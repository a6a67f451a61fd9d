// The battle model's nine requests with the client's own checks.
#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "scene/map/allianceBattle/battleRecords.hpp"
#include "scene/map/allianceBattle/allianceFightModelWorld.hpp"

namespace {

using namespace alliance_fight_model_test;

// ---------------------------------------------------------------- requests

TEST(AllianceFightModel, AClaimBeforeTheAwardTimeIsRefusedOnTheClient) {
    ModelWorld t;
    // The first field is the award time. It comes as text here and as a number in the next test,
    // and the claim check has to cope with both.
    t.m.d.awardGetInfo = {std::to_string(static_cast<int64_t>(kBattle + kOffset)), "", 0, {1}, 1};
    // The clock is the same as in the next test, where the claim goes through; what differs is the
    // award time, which is later here by kOffset.
    t.at(kBattle + kOffset);
    bool called = false;
    t.m.reqGetAward(1, [&](const json&) { called = true; });
    t.w.advance(1);
    EXPECT_TRUE(t.shows("盟战尚未开始！"));
    // The refusal happens before sending, and the callback stays silent, so a caller cannot take
    // it for a claim.
    EXPECT_TRUE(t.w.sentCmds().empty());
    EXPECT_FALSE(called);
}

TEST(AllianceFightModel, AClaimLeavesAllianceExperienceAndWealthToTheServer) {
    ModelWorld t;
    t.m.d.awardGetInfo = {kBattle, "", 0, {1}, 1};
    t.at(kBattle + kOffset);
    auto& u = t.user();
    // Taken before the claim, so that the checks below compare changes and not absolute values.
    const double gold = u.data.gold, exp = u.data.alliance.exp, wealth = u.data.alliance.wealth;
    json got;
    t.m.reqGetAward(2, [&](const json& r) { got = r; });
    t.w.advance(1);
    EXPECT_EQ(t.w.sent("180902").value("receiveType", 0), 2);
    // Of these entries the client books the 50 of type 4 as gold. Types 13 and 14 leave the
    // alliance's experience and wealth untouched, yet the callback still receives the full list.
    const json reward = {{1, 13, 0, 300}, {1, 14, 0, 500}, {1, 4, 0, 50}, {1, 13, 0, 7}};
    ASSERT_TRUE(t.w.reply("180902", {{"status", {kBattle, "钱一", 1, {1}, 1}}, {"reward", reward}}));
    EXPECT_EQ(got, reward);
    EXPECT_EQ(u.data.gold, gold + 50);
    EXPECT_EQ(u.data.alliance.exp, exp);
    EXPECT_EQ(u.data.alliance.wealth, wealth);
    // Fields count from 1, so this is the third one. It was 0 before the claim, and the 1 shows
    // that the status of the reply replaced the stored one.
    EXPECT_EQ(loose::intAt(t.m.d.awardGetInfo, 3), 1);
}

TEST(AllianceFightModel, TheAwardInfoKeepsTheOpponentForTheAwardPanel) {
    ModelWorld t;
    t.m.mappingEnter(canned("180900"));
    t.m.reqPersonAward(nullptr);
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("180901", {{"status", {kBattle, "", 0, {1}, 1}},
                                     {"reward", {{{1, 4, 0, 5}}, {{1, 4, 0, 1}}}},
                                     {"enemy", {5, 5005, "北斗", 6, 3, 2, 12}}}));
    // The opponent is held twice: these fields take the award reply's alliance, while the
    // similarly spelled enemyAllicane fields keep the one from the enter. Merging them would
    // change the phase texts when the award info arrives.
    EXPECT_EQ(t.m.d.enemyAllianceName, "北斗");
    EXPECT_EQ(t.m.d.enemyAllianceLV, 6);
    EXPECT_EQ(t.m.d.enemyAllicaneName, "天狼") << "the phase texts keep the enter's";
    EXPECT_EQ(t.m.d.enemyAllicaneState, 2);
    EXPECT_EQ(loose::size(t.m.d.aAwardList), 2u);
}

TEST(AllianceFightModel, TheJoinListWithoutTheOwnRowGivesNoPlace) {
    ModelWorld t;
    // A stale index from an earlier list. If the reply did not reset it, row 4, another player's,
    // would pass for the own one; 0 stands for no place because rows count from 1.
    t.m.d.myJoinIndex = 4;
    t.m.reqCheckJoin(nullptr);
    t.w.advance(1);
    ASSERT_TRUE(t.answer("180903"));
    EXPECT_EQ(t.m.d.myJoinIndex, 0u);
    EXPECT_EQ(t.m.d.joinList.size(), 5u);
    EXPECT_EQ(t.m.d.totalFightValue, 9800000 + 7600000 + 5200000 + 4100000 + 4800000);
    EXPECT_EQ(t.m.d.servantList, (std::vector<int64_t>{3}));
}

TEST(AllianceFightModel, DispatchingAndWithdrawingSetTheHallsHint) {
    ModelWorld t;
    t.m.reqCheckServant(1, nullptr);
    t.w.advance(1);
    EXPECT_EQ(t.w.sent("180904").value("servantID", -1), 1);
    ASSERT_TRUE(t.answer("180904"));
    // The own row is the last of six in the reply, and the index counts from 1.
    EXPECT_EQ(t.m.d.myJoinIndex, 6u);
    EXPECT_EQ(t.m.d.myJoinServantID, 1);
    // The power is that of the player's own servant object, so it matches what the picker sorts
    // by.
    EXPECT_EQ(t.m.d.myJoinServantFightValue, t.user().servant(1)->getFightValue());
    EXPECT_EQ(t.m.d.myAllianceJoinNum, 6);
    EXPECT_EQ(t.m.d.myAllianceTotalFightValue, t.m.d.totalFightValue);
    EXPECT_EQ(t.hall->d.allianceInfo.isHintAllianceFight, 1);

    t.m.reqCheckServant(0, nullptr);
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("180904", canned("180904")));  // even a list that still holds the row
    // The servant 0 of the request decides, not the list. Searching the reply would find the own
    // row again and bring the index back to 6.
    EXPECT_EQ(t.m.d.myJoinIndex, 0u);
    EXPECT_EQ(t.m.d.myJoinServantID, 0);
    EXPECT_EQ(t.m.d.myJoinServantFightValue, 0);
    EXPECT_EQ(t.hall->d.allianceInfo.isHintAllianceFight, 0);
}

TEST(AllianceFightModel, APlanReplacesTheOwnPlanAndUsesUpOneProp) {
    ModelWorld t;
    // The row has five fields and no plan yet, so the reply has to add the sixth.
    t.m.d.joinList = {json::array({kMe, 4, "me", 1, 10})};
    t.m.d.myJoinIndex = 1;
    const double before = t.user().prop(101)->number;
    bool called = false;
    // The arguments are the plan, the ambush servant and the prop to use up; the prop ID does not
    // appear among the checked request fields but picks the count that drops.
    t.m.reqUsePlan(1, 2, 101, [&](const json&) { called = true; });
    t.w.advance(1);
    const json sent = t.w.sent("180905");
    EXPECT_EQ(sent.value("planID", 0), 1);
    EXPECT_EQ(sent.value("servantID", 0), 2);
    ASSERT_TRUE(t.answer("180905_plan1"));
    EXPECT_TRUE(called);
    // The plan field holds the plan ID first and the ambush servant third, followed by that
    // servant's power.
    EXPECT_EQ(t.m.d.joinList[0][5], json::parse("[1, 0, 2, 3286]"));
    EXPECT_EQ(t.m.myPlanID(), 1);
    EXPECT_EQ(t.user().prop(101)->number, before - 1);
}

TEST(AllianceFightModel, TheBattleOfTheDayWithAndWithoutBothSides) {
    ModelWorld t;
    t.m.d.minJoinPerNum = 2;
    // Side 2 empty: decided by side 1's count alone, nothing worked out.
    t.m.reqEnterFight();
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("180906", {{"info", {0, 1, 0}}, {"team", {team(1, {member(1, "a", 5), member(2, "b", 5)}), json::array()}}}));
    // Side 1 has two members, exactly the minimum set above, so it wins without an opponent and
    // without any rounds.
    EXPECT_TRUE(t.m.d.isLeftWin);
    EXPECT_TRUE(t.m.d.tFightStream.empty());
    EXPECT_FALSE(t.m.bothIsNormalFight());
    EXPECT_EQ(t.m.myIsWin(), 1);
    EXPECT_EQ(loose::intAt(t.m.d.tFightInfo, 2), 1);

    // Both sides: the worked example, with the table's level-1 bonuses.
    bool called = false;
    t.m.reqEnterFight([&](const json&) { called = true; });
    t.w.advance(1);
    const json teams = battle({member(1, "a", 500, 1), member(2, "b", 300, 4, {2, 0, 0, 0})},
                              {member(11, "x", 520), member(12, "y", 90)});
    ASSERT_TRUE(t.w.reply("180906", {{"info", {0, 1, 1}}, {"team", teams}}));
    EXPECT_TRUE(called);
    // The expected size comes from running the calculation directly with the model's own plan
    // table and bonus lookup, so the reply must have been worked out with the same inputs.
    EXPECT_EQ(t.m.d.tFightStream.size(),
              client::allianceFight::calculateFightStream(teams, t.m.planConfig, [&](int64_t l, int64_t p) {
                  return t.m.getAllianceAdd(l, p);
              }).tFightStream.size());
    EXPECT_FALSE(t.m.d.tFightStream.empty());
    EXPECT_EQ(t.m.d.tFightStream[0][0].curBlood, 525) << "500 and 5 percent for a leader of level 1";
    EXPECT_TRUE(t.m.bothIsNormalFight());
    // These totals leave the position bonus out: 500 + 300 = 800 against 520 + 90 = 610, although
    // the leader fights with 525.
    EXPECT_EQ(t.m.getVsAllianceFightValue(), (std::pair<double, double>{800, 610}));
}

TEST(AllianceFightModel, ThePlaybackAndTheNotices) {
    ModelWorld t;
    // The order is winner ID, winner area, loser ID, loser area, as the request fields below show.
    t.m.reqFightPlayback({2002, 2, 1001, 1}, nullptr);
    t.w.advance(1);
    const json sent = t.w.sent("180908");
    EXPECT_EQ(sent.value("winAllianceID", 0), 2002);
    EXPECT_EQ(sent.value("winAreaType", 0), 2);
    EXPECT_EQ(sent.value("failAllianceID", 0), 1001);
    EXPECT_EQ(sent.value("failAreaType", 0), 1);
    ASSERT_TRUE(t.w.reply("180908", {{"send", battle({member(1, "a", 10)}, {member(11, "x", 50)})}}));
    // One member a side makes a stream of one entry, and 50 beats 10, so the left side loses. The
    // playback fills the same fields as the battle of the day and replaces what they held.
    ASSERT_EQ(t.m.d.tFightStream.size(), 1u);
    EXPECT_FALSE(t.m.d.isLeftWin);

    json notice;
    t.m.reqGetNotice([&](const json& n) { notice = n; });
    t.w.advance(1);
    ASSERT_TRUE(t.answer("180907"));
    EXPECT_EQ(loose::size(notice), 3u);
    // The notices are both handed to the callback and kept in the model.
    EXPECT_EQ(t.m.d.tNotice, notice);
}

TEST(AllianceFightModel, EveryRequestButTheEnterGoesThroughTheHallsWrapper) {
    ModelWorld t;
    // A membership change stops the acknowledgement in the hall's wrapper.
    bool called = false;
    t.m.reqCheckJoin([&](const json&) { called = true; });
    t.w.advance(1);
    json reply = canned("180903");
    // The reply still carries a full join list, so the empty list below proves that the wrapper
    // stopped it before the model read any rows. The player sees a message box instead.
    reply["myMsg"] = {2, {"盟主"}};
    ASSERT_TRUE(t.w.reply("180903", reply));
    EXPECT_FALSE(called);
    EXPECT_TRUE(t.m.d.joinList.empty());
    EXPECT_NE(t.w.find("textOption"), nullptr);
}

}  // namespace
