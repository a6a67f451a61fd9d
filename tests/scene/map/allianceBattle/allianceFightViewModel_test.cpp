// The battle model: the plan table, the enter mapping, the phase texts and the award rule,
// the join list by position, the picker's order and check types, and the nine requests
// with the client's own checks.
#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "harness/caseName.hpp"
#include "scene/map/allianceBattle/battleRecords.hpp"
#include "scene/map/allianceBattle/fightWorld.hpp"

namespace {

using namespace alliance_fight_test;
using client::AllianceFightViewModel;
using Text = AllianceFightViewModel::Text;

struct ModelWorld : FightWorld {
    AllianceFightViewModel m{w.c()};
    ModelWorld() { m.d.allianceModel = hall; }
    // The canned enter, then the counts of both sides and the opponent.
    void entered(int64_t mine, int64_t theirs, int64_t enemy) {
        m.mappingEnter(canned("180900"));
        m.d.myAllianceJoinNum = mine;
        m.d.enemyAllicaneSendNum = theirs;
        m.d.enemyAllicaneID = enemy;
    }
    // Joins the runs of a text, the coloured ones in brackets.
    static std::string flat(const Text& t) {
        std::string out;
        for (const auto& r : t) out += r.colour.empty() ? r.text : "{" + r.text + "|" + r.colour + "}";
        return out;
    }
};

json planRow(int64_t id, int64_t type, int64_t value, int64_t isShow = 1) {
    return {{"planID", id}, {"name", "计" + std::to_string(id)}, {"planName", ""}, {"planType", type},
            {"value", value}, {"propID", 100 + id}, {"isShow", isShow}};
}

TEST(AllianceFightModel, ThePlanTableFromPlanDic) {
    json rows = json::array();
    for (int64_t k = 1; k <= 8; ++k) rows.push_back(planRow(k, k == 8 ? 2 : (k == 1 ? 3 : 1), k * 5));
    const auto p = AllianceFightViewModel::planConfigFrom(client::cfg::Table::viewOf(rows));
    ASSERT_EQ(p.size(), 8u);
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
    EXPECT_EQ(t.m.planConfig.size(), loose::size(t.w.c().serverData->table("planDic")));
}

TEST(AllianceFightModel, TheEnterReplyByFieldAndIndex) {
    ModelWorld t;
    t.m.mappingEnter(canned("180900"));
    const auto& d = t.m.d;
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
    enter["info"][8] = 4;
    t.m.mappingEnter(enter);
    EXPECT_EQ(t.m.d.myAllianceLV, 4);
    enter["info"].erase(8);
    t.m.mappingEnter(enter);
    EXPECT_EQ(t.m.d.myAllianceLV, 7);
    // Nothing at all: defaults, the hall's level.
    t.m.mappingEnter(json::object());
    EXPECT_EQ(t.m.d.openFightTime, 0);
    EXPECT_EQ(t.m.d.myAllianceLV, 7);
}

struct PrepareCase {
    const char* name;
    json rank;
    int64_t joined;
    int64_t enemy;
    std::string text;
};

class AllianceFightPrepareText : public testing::TestWithParam<PrepareCase> {};

TEST_P(AllianceFightPrepareText, ByRankAndDispatchedCount) {
    ModelWorld t;
    t.entered(GetParam().joined, 11, GetParam().enemy);
    t.m.d.myAllianceFightRank = GetParam().rank;
    EXPECT_EQ(ModelWorld::flat(t.m.getPrepareText()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllianceFightPrepareText,
    testing::Values(
        PrepareCase{"rankedTooFew", 100, 9, 2002,
                    " 本轮对手{【2区】天狼|red}，我方当前派遣人数不足{10|red}人，请尽快邀请各位大人派遣门客。"},
        PrepareCase{"rankedEnough", 8, 10, 2002, " 本轮对手{【2区】天狼|red}，我方已成功参战，请等待本轮盟战开战。"},
        PrepareCase{"rankedEnoughNoEnemy", 8, 10, -999, "我方已成功参战，请等待本轮盟战开战。"},
        PrepareCase{"unrankedTooFew", 101, 3, 2002, "我方当前派遣人数不足{10|red}人，请尽快邀请各位大人派遣门客。"},
        PrepareCase{"unrankedEnough", 101, 12, 2002, "我方已成功参战，请等待本轮盟战开战。"},
        PrepareCase{"rankNotANumber", "无", 12, 2002, "我方已成功参战，请等待本轮盟战开战。"},
        PrepareCase{"rankAsText", "7", 12, 2002, " 本轮对手{【2区】天狼|red}，我方已成功参战，请等待本轮盟战开战。"}),
    [](const testing::TestParamInfo<PrepareCase>& i) { return std::string(i.param.name); });

struct OpenCase {
    const char* name;
    double at;  // against the result time
    int64_t mine, theirs, enemy;
    std::string text;
};

class AllianceFightOpenText : public testing::TestWithParam<OpenCase> {};

TEST_P(AllianceFightOpenText, BeforeAndAfterTheResultTime) {
    ModelWorld t;
    t.entered(GetParam().mine, GetParam().theirs, GetParam().enemy);
    t.at(kBattle + kOffset + GetParam().at);
    EXPECT_EQ(ModelWorld::flat(t.m.getOpenFightText()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllianceFightOpenText,
    testing::Values(
        OpenCase{"beforeEnough", 0, 10, 3, 2002, " 本轮对手{【2区】天狼|red}，我方已成功参战，请等待本轮盟战开战"},
        OpenCase{"beforeOwnTooFew", -60, 9, 10, 2002, "我方当前派遣人数不足10人，盟战失败"},
        OpenCase{"beforeBothTooFew", -60, 9, 9, 2002, "双方当前派遣人数不足10人，无法参与盟战"},
        OpenCase{"beforeNoEnemy", -60, 10, 0, -999, "无联盟敢来迎战，本轮盟战不战而胜！"},
        OpenCase{"beforeNoEnemyTooFew", -60, 2, 0, -999, "无联盟敢来迎战，本轮盟战不战而胜！"},
        OpenCase{"afterEnough", 1, 10, 3, 2002, " 点击查看盟战结果....."},
        OpenCase{"afterOwnTooFew", 1, 9, 10, 2002, "我方当前派遣人数不足10人，盟战失败"},
        OpenCase{"afterBothTooFew", 1, 9, 9, 2002, "双方当前派遣人数不足10人，无法参与盟战"}),
    [](const testing::TestParamInfo<OpenCase>& i) { return std::string(i.param.name); });

struct AwardCase {
    const char* name;
    json status;
    double at;  // against the award time kBattle + 300
    json rank;
    int64_t joined;
    int shown;
};

class AllianceFightShowAward : public testing::TestWithParam<AwardCase> {};

TEST_P(AllianceFightShowAward, TheFirstRuleThatAppliesDecides) {
    ModelWorld t;
    t.m.mappingEnter(canned("180900"));
    t.m.d.awardGetInfo = GetParam().status;
    t.m.d.myAllianceFightRank = GetParam().rank;
    t.m.d.myAllianceJoinNum = GetParam().joined;
    t.at(kBattle + kOffset + GetParam().at);
    EXPECT_EQ(t.m.isShowAward(), GetParam().shown);
}

const json kA = kBattle + kOffset;
INSTANTIATE_TEST_SUITE_P(
    Cases, AllianceFightShowAward,
    testing::Values(
        AwardCase{"emptyListInsideTheWindow", {kA, "", 0, json::array(), 1}, 60, 8, 12, 0},
        AwardCase{"noRecordAtAll", json::array(), 60, 8, 12, 0},
        AwardCase{"bothClaimed", {kA, "钱一", 1, {1}, 1}, 43200 - kOffset, 8, 12, 0},
        AwardCase{"notOpenToThePlayerAndClaimed", {kA, "钱一", -1, {1}, 1}, 50000, 500, 0, 0},
        AwardCase{"insideTheWindow", {kA, "", 0, {1}, 1}, 60, 500, 0, 1},
        AwardCase{"windowEndInclusive", {kA, "", 0, {1}, 1}, 129600 - kOffset, 500, 0, 1},
        AwardCase{"awardTimeAsText", {std::to_string(static_cast<int64_t>(kBattle + kOffset)), "", 0, {1}, 1}, 0, 500, 0, 1},
        AwardCase{"beforeTheAwardRanked", {kA, "", 0, {1}, 1}, -60, 100, 0, 1},
        AwardCase{"beforeTheAwardEnough", {kA, "", 0, {1}, 1}, -60, 500, 10, 1},
        AwardCase{"beforeTheAwardNeither", {kA, "", 0, {1}, 1}, -60, "无", 9, 0}),
    [](const testing::TestParamInfo<AwardCase>& i) { return std::string(i.param.name); });

TEST(AllianceFightModel, TheJoinListByPositionWithTheOwnRowFirst) {
    ModelWorld t;
    t.m.d.joinList = {json::array({1, 4, "m1", 1, 10}), json::array({2, 1, "lead", 2, 20}),
                      json::array({kMe, 4, "me", 3, 30}), json::array({4, 9, "odd", 4, 40}),
                      json::array({5, 4, "m2", 5, 50}), "row"};
    t.m.d.myJoinIndex = 3;
    const auto lists = t.m.joinList();
    auto names = [](const std::vector<json>& rows) {
        std::string s;
        for (const json& r : rows) s += loose::textAt(r, 3) + ",";
        return s;
    };
    EXPECT_EQ(names(lists[0]), "lead,");
    EXPECT_EQ(names(lists[1]), "");
    EXPECT_EQ(names(lists[2]), "");
    EXPECT_EQ(names(lists[3]), "me,m1,m2,");
}

TEST(AllianceFightModel, CheckTypesOfTheOwnRow) {
    ModelWorld t;
    EXPECT_EQ(t.m.getCheckType(1), 0) << "no own row";
    t.m.d.joinList = {json::array({kMe, 4, "me", 1, 10, {0, 0, 0, 0}})};
    t.m.d.myJoinIndex = 1;
    EXPECT_EQ(t.m.getCheckType(1), 2);
    EXPECT_EQ(t.m.getCheckType(2), 3);
    t.m.d.joinList[0][5] = {1, 0, 2, 3286};
    EXPECT_EQ(t.m.getCheckType(1), 4);
    EXPECT_EQ(t.m.getCheckType(2), 1);
    EXPECT_EQ(t.m.getCheckType(3), 3);
    t.m.d.joinList[0][5] = "short";
    EXPECT_EQ(t.m.getCheckType(1), 2);
}

TEST(AllianceFightModel, TheServantOrderPutsServantsThatTookPartLast) {
    ModelWorld t;
    auto& u = t.user();
    t.m.d.servantList = {2, 999};
    for (int order : {0, 1}) {
        const auto ids = t.m.getServantOrder(order);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), 2) << "the only servant of the list the player holds";
        for (size_t i = 1; i + 1 < ids.size(); ++i) {
            const double a = u.servant(ids[i - 1])->getFightValue(), b = u.servant(ids[i])->getFightValue();
            if (order == 0)
                EXPECT_GE(a, b);
            else
                EXPECT_LE(a, b);
        }
        for (int64_t id : ids) EXPECT_EQ(u.servant(id)->isLock, 0);
    }
    EXPECT_EQ(t.m.getHadFightServantDic(), (std::set<int64_t>{2, 999}));
}

TEST(AllianceFightModel, PlanChatsAndThePositionBonus) {
    ModelWorld t;
    for (int64_t plan : {0, 5, 6, 9}) EXPECT_EQ(t.m.getPlanChat(plan), "") << plan;
    for (int64_t plan : {1, 2, 3, 4, 7, 8}) {
        const auto& lines = AllianceFightViewModel::planChats(plan);
        const std::string line = t.m.getPlanChat(plan);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << plan;
    }
    // positionAdditionDic rows by level, columns by position.
    EXPECT_EQ(t.m.getAllianceAdd(1, 1), 5);
    EXPECT_EQ(t.m.getAllianceAdd(2, 4), 2);
    EXPECT_EQ(t.m.getAllianceAdd(99, 1), 0) << "no row: nothing";
    EXPECT_EQ(t.m.getAllianceAdd(1, 5), 0);
    EXPECT_EQ(t.m.getAllianceAdd(0, 1), 0);
}

// ---------------------------------------------------------------- requests

TEST(AllianceFightModel, AClaimBeforeTheAwardTimeIsRefusedOnTheClient) {
    ModelWorld t;
    t.m.d.awardGetInfo = {std::to_string(static_cast<int64_t>(kBattle + kOffset)), "", 0, {1}, 1};
    t.at(kBattle + kOffset);
    bool called = false;
    t.m.reqGetAward(1, [&](const json&) { called = true; });
    t.w.advance(1);
    EXPECT_TRUE(t.shows("盟战尚未开始！"));
    EXPECT_TRUE(t.w.sentCmds().empty());
    EXPECT_FALSE(called);
}

TEST(AllianceFightModel, AClaimLeavesAllianceExperienceAndWealthToTheServer) {
    ModelWorld t;
    t.m.d.awardGetInfo = {kBattle, "", 0, {1}, 1};
    t.at(kBattle + kOffset);
    auto& u = t.user();
    const double gold = u.data.gold, exp = u.data.alliance.exp, wealth = u.data.alliance.wealth;
    json got;
    t.m.reqGetAward(2, [&](const json& r) { got = r; });
    t.w.advance(1);
    EXPECT_EQ(t.w.sent("180902").value("receiveType", 0), 2);
    const json reward = {{1, 13, 0, 300}, {1, 14, 0, 500}, {1, 4, 0, 50}, {1, 13, 0, 7}};
    ASSERT_TRUE(t.w.reply("180902", {{"status", {kBattle, "钱一", 1, {1}, 1}}, {"reward", reward}}));
    EXPECT_EQ(got, reward);
    EXPECT_EQ(u.data.gold, gold + 50);
    EXPECT_EQ(u.data.alliance.exp, exp);
    EXPECT_EQ(u.data.alliance.wealth, wealth);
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
    EXPECT_EQ(t.m.d.enemyAllianceName, "北斗");
    EXPECT_EQ(t.m.d.enemyAllianceLV, 6);
    EXPECT_EQ(t.m.d.enemyAllicaneName, "天狼") << "the phase texts keep the enter's";
    EXPECT_EQ(t.m.d.enemyAllicaneState, 2);
    EXPECT_EQ(loose::size(t.m.d.aAwardList), 2u);
}

TEST(AllianceFightModel, TheJoinListWithoutTheOwnRowGivesNoPlace) {
    ModelWorld t;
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
    EXPECT_EQ(t.m.d.myJoinIndex, 6u);
    EXPECT_EQ(t.m.d.myJoinServantID, 1);
    EXPECT_EQ(t.m.d.myJoinServantFightValue, t.user().servant(1)->getFightValue());
    EXPECT_EQ(t.m.d.myAllianceJoinNum, 6);
    EXPECT_EQ(t.m.d.myAllianceTotalFightValue, t.m.d.totalFightValue);
    EXPECT_EQ(t.hall->d.allianceInfo.isHintAllianceFight, 1);

    t.m.reqCheckServant(0, nullptr);
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("180904", canned("180904")));  // even a list that still holds the row
    EXPECT_EQ(t.m.d.myJoinIndex, 0u);
    EXPECT_EQ(t.m.d.myJoinServantID, 0);
    EXPECT_EQ(t.m.d.myJoinServantFightValue, 0);
    EXPECT_EQ(t.hall->d.allianceInfo.isHintAllianceFight, 0);
}

TEST(AllianceFightModel, APlanReplacesTheOwnPlanAndUsesUpOneProp) {
    ModelWorld t;
    t.m.d.joinList = {json::array({kMe, 4, "me", 1, 10})};
    t.m.d.myJoinIndex = 1;
    const double before = t.user().prop(101)->number;
    bool called = false;
    t.m.reqUsePlan(1, 2, 101, [&](const json&) { called = true; });
    t.w.advance(1);
    const json sent = t.w.sent("180905");
    EXPECT_EQ(sent.value("planID", 0), 1);
    EXPECT_EQ(sent.value("servantID", 0), 2);
    ASSERT_TRUE(t.answer("180905_plan1"));
    EXPECT_TRUE(called);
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
    EXPECT_EQ(t.m.d.tFightStream.size(),
              client::allianceFight::calculateFightStream(teams, t.m.planConfig, [&](int64_t l, int64_t p) {
                  return t.m.getAllianceAdd(l, p);
              }).tFightStream.size());
    EXPECT_FALSE(t.m.d.tFightStream.empty());
    EXPECT_EQ(t.m.d.tFightStream[0][0].curBlood, 525) << "500 and 5 percent for a leader of level 1";
    EXPECT_TRUE(t.m.bothIsNormalFight());
    EXPECT_EQ(t.m.getVsAllianceFightValue(), (std::pair<double, double>{800, 610}));
}

TEST(AllianceFightModel, ThePlaybackAndTheNotices) {
    ModelWorld t;
    t.m.reqFightPlayback({2002, 2, 1001, 1}, nullptr);
    t.w.advance(1);
    const json sent = t.w.sent("180908");
    EXPECT_EQ(sent.value("winAllianceID", 0), 2002);
    EXPECT_EQ(sent.value("winAreaType", 0), 2);
    EXPECT_EQ(sent.value("failAllianceID", 0), 1001);
    EXPECT_EQ(sent.value("failAreaType", 0), 1);
    ASSERT_TRUE(t.w.reply("180908", {{"send", battle({member(1, "a", 10)}, {member(11, "x", 50)})}}));
    ASSERT_EQ(t.m.d.tFightStream.size(), 1u);
    EXPECT_FALSE(t.m.d.isLeftWin);

    json notice;
    t.m.reqGetNotice([&](const json& n) { notice = n; });
    t.w.advance(1);
    ASSERT_TRUE(t.answer("180907"));
    EXPECT_EQ(loose::size(notice), 3u);
    EXPECT_EQ(t.m.d.tNotice, notice);
}

TEST(AllianceFightModel, EveryRequestButTheEnterGoesThroughTheHallsWrapper) {
    ModelWorld t;
    // A membership change stops the acknowledgement in the hall's wrapper.
    bool called = false;
    t.m.reqCheckJoin([&](const json&) { called = true; });
    t.w.advance(1);
    json reply = canned("180903");
    reply["myMsg"] = {2, {"盟主"}};
    ASSERT_TRUE(t.w.reply("180903", reply));
    EXPECT_FALSE(called);
    EXPECT_TRUE(t.m.d.joinList.empty());
    EXPECT_NE(t.w.find("textOption"), nullptr);
}

}  // namespace
