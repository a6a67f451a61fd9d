// The battle model: the plan table, the model's defaults and the enter mapping.
#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "scene/map/allianceBattle/allianceFightModelWorld.hpp"

namespace {

using namespace alliance_fight_model_test;

TEST(AllianceFightModel, ThePlanTableFromPlanDic) {
    json rows = json::array();
    // Plan 1 gets kind 3, plan 8 kind 2 and the plans between them kind 1; the last argument is
    // the plan's number times 5.
    for (int64_t k = 1; k <= 8; ++k) rows.push_back(planRow(k, k == 8 ? 2 : (k == 1 ? 3 : 1), k * 5));
    const auto p = AllianceFightViewModel::planConfigFrom(client::cfg::Table::viewOf(rows));
    ASSERT_EQ(p.size(), 8u);
    // Entries sit at plan number minus one. Kind 1 turns the number into the value, so plan 2 has
    // 10 and keeps the win count of 5. Plan 8 has no value, but its 40 goes on top of the 5 wins
    // and makes 45.
    EXPECT_EQ(p[0].value, 0) << "plan 1 is no percentage";
    EXPECT_EQ(p[1].value, 10);
    EXPECT_EQ(p[3].value, 20);
    EXPECT_EQ(p[7].value, 0);
    EXPECT_EQ(p[7].winNum, 45);
    EXPECT_EQ(p[1].winNum, 5);
    EXPECT_EQ(p[6].name, "计7");
    EXPECT_EQ(p[1].spriteName, "status_light");
    EXPECT_EQ(p[2].spriteName, "status_light1");
    EXPECT_EQ(p[3].spriteName, "status_poison");
    EXPECT_EQ(p[6].spriteName, "status_fire");
    EXPECT_EQ(p[7].spriteName, "status_combo");
    EXPECT_EQ(p[0].spriteName, "");
    // A short table: the missing plans read as empty entries.
    const auto shortTable = AllianceFightViewModel::planConfigFrom(client::cfg::Table(json::array({planRow(1, 1, 5), "x"})));
    // The row "x" is no object but keeps its place, so later plans would not shift. planEntry
    // takes the plan number from 1: plan 2 finds the unreadable row, plan 8 lies past the end and
    // reads the default win count of 5.
    ASSERT_EQ(shortTable.size(), 2u);
    EXPECT_EQ(client::allianceFight::planEntry(shortTable, 8).winNum, 5);
    EXPECT_EQ(client::allianceFight::planEntry(shortTable, 2).value, 0);
    EXPECT_TRUE(AllianceFightViewModel::planConfigFrom(client::cfg::Table::absent()).empty());
}

TEST(AllianceFightModel, TheModelStartsWithItsDefaultsAndThePlanTable) {
    ModelWorld t;
    EXPECT_TRUE(t.m.isPop);
    EXPECT_TRUE(t.m.hasReqEnter());
    EXPECT_EQ(t.m.d.upDown, 0);
    EXPECT_EQ(t.m.d.myJoinIndex, 0u);
    EXPECT_TRUE(t.m.d.awardGetInfo.empty());
    EXPECT_FALSE(t.m.d.isLeftWin);
    // Compared with the loaded table rather than a fixed number, so the test holds when plans are
    // added.
    EXPECT_EQ(t.m.planConfig.size(), loose::size(t.w.c().serverData->table("planDic")));
}

TEST(AllianceFightModel, TheEnterReplyByFieldAndIndex) {
    ModelWorld t;
    t.m.mappingEnter(canned("180900"));
    const auto& d = t.m.d;
    // The offset is already part of the opening time; calcResultTime holds the bare span of
    // seconds, not a moment.
    EXPECT_EQ(d.openFightTime, kBattle + kOffset);
    EXPECT_EQ(d.calcResultTime, kOffset);
    EXPECT_EQ(d.openFightWeekNum, (std::vector<int64_t>{1, 3, 5}));
    EXPECT_EQ(d.myAllianceJoinNum, 9);
    EXPECT_EQ(d.myAllianceTotalFightValue, 31500000);
    EXPECT_EQ(d.myAllianceFightRank, 8);
    EXPECT_EQ(d.minJoinPerNum, 10);
    EXPECT_EQ(d.myAllianceLV, 3);
    EXPECT_EQ(d.enemyDistrict, 2);
    EXPECT_EQ(d.enemyAllicaneID, 2002);
    EXPECT_EQ(d.enemyAllicaneName, "天狼");
    EXPECT_EQ(d.enemyAllicaneSendNum, 11);
    EXPECT_EQ(loose::size(d.tNotice), 2u);
    EXPECT_EQ(t.m.getPreOverTime(), kPreOver);
}

TEST(AllianceFightModel, AnEnterWithoutTheLevelTakesTheHallsLevel) {
    ModelWorld t;
    t.hall->d.allianceInfo.lv = 7;
    json enter = canned("180900");
    // Index 8 of info carries the alliance level. It wins over the hall's 7 while it is there.
    enter["info"][8] = 4;
    t.m.mappingEnter(enter);
    EXPECT_EQ(t.m.d.myAllianceLV, 4);
    // Erasing shortens the array instead of leaving a null, so the mapping meets a missing field
    // and falls back to the hall's level.
    enter["info"].erase(8);
    t.m.mappingEnter(enter);
    EXPECT_EQ(t.m.d.myAllianceLV, 7);
    // Nothing at all: defaults, the hall's level.
    t.m.mappingEnter(json::object());
    // The same model is mapped again, which shows that an empty reply resets the earlier time
    // instead of leaving it standing.
    EXPECT_EQ(t.m.d.openFightTime, 0);
    EXPECT_EQ(t.m.d.myAllianceLV, 7);
}

}  // namespace
