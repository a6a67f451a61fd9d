// The battle model: the phase texts by rank, count and time, and the award rule.
#include <gtest/gtest.h>
#include "scene/map/allianceBattle/allianceFightModelWorld.hpp"

namespace {

using namespace alliance_fight_model_test;

// An enemy of -999 means no opponent, and the expected text then leaves the opponent's name out.
struct PrepareCase {
    const char* name;
    // Loosely typed on purpose: the numeric text "7" counts as a rank, while the text "无" is
    // treated as unranked. Rank 100 still names the opponent and 101 no longer does.
    json rank;
    int64_t joined;
    int64_t enemy;
    std::string text;
};

class AllianceFightPrepareText : public testing::TestWithParam<PrepareCase> {};

// The rank is written after entered(), so the case's value is the one the text reads. The
// opponent's count stays at 11 throughout, since this text depends on the own count alone.
TEST_P(AllianceFightPrepareText, ByRankAndDispatchedCount) {
    ModelWorld t;
    t.entered(GetParam().joined, 11, GetParam().enemy);
    t.m.d.myAllianceFightRank = GetParam().rank;
    EXPECT_EQ(ModelWorld::flat(t.m.getPrepareText()), GetParam().text);
}

// The minimum is 10 dispatched: 9 gives the call for more members, 10 the waiting text. A coloured
// part shows up in the flattened text as {words|red}.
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
    // Zero still counts as before the result: the case at 0 waits for the battle, the one at 1
    // offers the result.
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

// A missing opponent is decided first, so 2 dispatched against -999 still wins without a fight.
// Next come the counts: 9 against 9 fails both sides, 9 against 10 only the own one. Time matters
// just when the own side has its 10.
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
    // Read by position: award time, claimer's name, the player's own claim state, the award list.
    // The cases vary these four.
    json status;
    double at;  // against the award time kBattle + 300
    json rank;
    int64_t joined;
    int shown;
};

class AllianceFightShowAward : public testing::TestWithParam<AwardCase> {};

// The enter reply is mapped first because it fills rank and count itself; mapped later, it would
// overwrite the case's values.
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
// An empty list or a finished claim hides the button before anything else is looked at. With
// kOffset at 300 the window lasts 129600 - 300 = 129300 seconds from the award time, its last
// second included. Before the award time a rank up to 100 or 10 dispatched is enough, so rank "无"
// with 9 shows nothing. The award time as text is cast to an integer first to keep decimals out of
// it.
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

}  // namespace
