// The expedition model: the enter mapping in its order (gains against the record, the win
// flag, the stored values, the record's soldiers and experience, the enemies, the expiry),
// the five commands and what each reply leaves, the cost list fetched once, the gate and
// replies with missing or mistyped fields.
#include <gtest/gtest.h>

#include "scene/map/expedition/taofaWorld.hpp"

namespace {

using json = nlohmann::json;
using client::TaofaViewModel;
using taofa_test::canned;

// Drives the model directly, with no expedition view open. The world is the base and is built
// before m, so w.c() is ready when the model takes it.
struct ModelWorld : taofa_test::TaofaWorld {
    std::shared_ptr<TaofaViewModel> m = std::make_shared<TaofaViewModel>(w.c());
    // Sends the enter request and answers it, which fills d. A null argument stands for the canned
    // reply, so a JSON null cannot itself be sent this way.
    void enter(json reply = nullptr) {
        m->reqEnter([](const json&) {});
        w.reply(TaofaViewModel::kEnterCmd, reply.is_null() ? canned("100300") : reply);
    }
};

TEST(TaofaViewModel, DefaultsBeforeTheFirstReply) {
    ModelWorld t;
    const auto& d = t.m->d;
    // This default matters beyond display: the first enter reply is compared with it to set the
    // win flag.
    EXPECT_EQ(d.curWaveNum, 3);
    EXPECT_EQ(d.maxWaveNum, 200);
    EXPECT_EQ(d.hisMaxWaveNum, 0);
    EXPECT_EQ(d.oneKeyNeedWave, 0);
    EXPECT_EQ(d.score + d.userExp + d.myScore + d.npcCurSoldier + d.refTime, 0);
    EXPECT_TRUE(d.npcList.empty());
    EXPECT_FALSE(d.oneKeyData.has_value());
    EXPECT_EQ(d.isWin, 0);
    EXPECT_EQ(d.awardExpAndScore[0] + d.awardExpAndScore[1], 0);
}

TEST(TaofaViewModel, TheEnterReplyIsMappedInItsOrder) {
    ModelWorld t;
    // Below the 20000 the canned reply carries, so that the gain is not zero.
    t.user().data.exp = 19000;
    t.enter();
    EXPECT_EQ(t.w.sent("100300")["cmd"], "100300");
    const auto& d = t.m->d;
    // The gains first: experience against the record before it is written, score against myScore.
    EXPECT_EQ(d.awardExpAndScore[0], 20000 - 19000);
    // myScore was 0 before the reply, so the whole 4800 counts as gained.
    EXPECT_EQ(d.awardExpAndScore[1], 4800);
    EXPECT_EQ(d.isWin, 1);  // 5 against the default 3
    EXPECT_EQ(d.curWaveNum, 5);
    EXPECT_EQ(d.score, 120);
    EXPECT_EQ(d.userExp, 3500);
    EXPECT_EQ(d.hisMaxWaveNum, 12);
    EXPECT_EQ(d.oneKeyNeedWave, 10);
    EXPECT_EQ(d.maxWaveNum, 200);
    EXPECT_EQ(d.myScore, 4800);
    EXPECT_EQ(t.user().data.soldier, 1500000);
    EXPECT_EQ(t.user().data.exp, 20000);
    ASSERT_EQ(d.npcList.size(), 3u);
    EXPECT_EQ(d.npcList[1].npcID, 9);
    EXPECT_EQ(d.npcList[1].soldier, 450000);
    EXPECT_EQ(d.npcList[1].npcPower, 12000);
    EXPECT_EQ(d.npcList[0].awardFormat.size(), 3u);
    EXPECT_EQ(d.refTime, t.w.c().timelib->get24Sec());
    // The best wave, 12, has reached the 10 that the sweep needs.
    EXPECT_TRUE(t.m->isOneKeyOpen());
    EXPECT_FALSE(t.m->isExpired());
}

TEST(TaofaViewModel, ASecondMappingOfTheSameReplyFindsNoExperienceGainAndNoWin) {
    ModelWorld t;
    t.enter();
    // All three are differences from the stored state, which now equals the reply: wave 5 against
    // 5, experience 20000 against 20000, score 4800 against 4800. Mapping a reply twice therefore
    // loses the first result.
    t.m->mappingEnter(canned("100300"));
    EXPECT_EQ(t.m->d.isWin, 0);
    EXPECT_EQ(t.m->d.awardExpAndScore[0], 0);
    EXPECT_EQ(t.m->d.awardExpAndScore[1], 0);
}

TEST(TaofaViewModel, TheStateExpiresAtMidnight) {
    ModelWorld t;
    t.enter();
    const double midnight = t.m->d.refTime;
    // Midnight itself already counts as expired; one second earlier does not.
    for (const auto& [at, expired] : {std::pair{midnight - 1, false}, {midnight, true}, {midnight + 3600, true}}) {
        t.w.c().timelib->setCurTime(at);
        EXPECT_EQ(t.m->isExpired(), expired) << at;
    }
}

TEST(TaofaViewModel, AFightSendsTheCardsPlaceNotTheEnemysId) {
    ModelWorld t;
    t.enter();
    bool done = false;
    t.m->reqFight(2, [&done] { done = true; });
    const json sent = t.w.sent("100301");
    // The place counts from 1: card 2 is npcList[1], whose npcID is 9. The key's spelling matters
    // too, which the check for enemyID below guards.
    EXPECT_EQ(sent["enemyId"], 2);
    EXPECT_NE(t.m->d.npcList[1].npcID, 2);
    EXPECT_FALSE(sent.contains("enemyID"));
    t.w.reply("100301", canned("100301"));
    EXPECT_TRUE(done);
}

TEST(TaofaViewModel, AWonFightAppliesItsAwardsBeforeTheGains) {
    ModelWorld t;
    t.enter();
    t.m->d.oneKeyData = std::vector<double>{1};
    const json item = {1, 3, 0, 0};
    // Read before the fight, as the award is checked as a difference: 5000 more than was held.
    const double held = t.user().getCurNumber(item);
    t.m->reqFight(1, [] {});
    t.w.reply("100301", canned("100301"));
    const auto& d = t.m->d;
    EXPECT_EQ(t.user().getCurNumber(item), held + 5000);
    EXPECT_EQ(d.awardWin, canned("100301")["pkReward"]);
    EXPECT_FALSE(d.oneKeyData.has_value());
    EXPECT_EQ(d.npcCurSoldier, 0);
    EXPECT_EQ(d.isWin, 1);
    // The enter left wave 5, so 6 in the fight's reply is what sets isWin.
    EXPECT_EQ(d.curWaveNum, 6);
    EXPECT_EQ(d.awardExpAndScore[0], 3500);
    // Measured against the 4800 stored by the enter, so the reply's own score is 4920.
    EXPECT_EQ(d.awardExpAndScore[1], 120);
    EXPECT_EQ(t.user().data.soldier, 1450000);
    EXPECT_EQ(d.npcList[0].npcID, 4);
}

TEST(TaofaViewModel, ALostFightKeepsTheWaveAndTheEnemiesAsSent) {
    ModelWorld t;
    t.enter();
    // The enter reply is reused as a fight reply: its wave is still 5, which makes the fight a
    // loss, and it has no pkReward, so awardWin stays empty. Entry 6 of info holds the player's
    // soldiers, and entry 1 of an enemy's row holds that enemy's.
    json lost = canned("100300");
    lost["info"][6] = 1000000;
    lost["list"][0][1] = 250000;
    lost["npcSoldier"] = {120000};
    t.m->reqFight(1, [] {});
    t.w.reply("100301", lost);
    EXPECT_EQ(t.m->d.isWin, 0);
    EXPECT_EQ(t.m->d.curWaveNum, 5);
    EXPECT_EQ(t.m->d.npcCurSoldier, 120000);
    EXPECT_EQ(t.m->d.npcList[0].soldier, 250000);
    EXPECT_TRUE(t.m->d.awardWin.empty());
}

TEST(TaofaViewModel, TwoSweepPressesWithoutAFightSendTheCostRequestOnce) {
    ModelWorld t;
    t.enter();
    int opened = 0;
    t.m->reqEnterOneKey([&opened] { ++opened; });
    t.w.reply("100302", {{"info", {300000, 700000}}});
    // Answered from the kept list: no second request goes out, yet the callback runs again, so
    // opened reaches 2.
    t.m->reqEnterOneKey([&opened] { ++opened; });
    EXPECT_EQ(t.count("100302"), 1u);
    EXPECT_EQ(opened, 2);
    // The list's first cost belongs to the current wave. With wave 5 and two costs the sweep
    // covers 5 and 6, wave 6 costs the second entry, 700000, and wave 7 has no cost at all.
    EXPECT_EQ(t.m->oneKeyFirst(), 5);
    EXPECT_EQ(t.m->oneKeyLast(), 6);
    EXPECT_EQ(t.m->oneKeyCost(6), 700000);
    EXPECT_FALSE(t.m->oneKeyCost(7).has_value());
    // A fight drops the list: the next press asks again.
    t.m->reqFight(1, [] {});
    t.w.reply("100301", canned("100301"));
    t.m->reqEnterOneKey([] {});
    EXPECT_EQ(t.count("100302"), 2u);
}

TEST(TaofaViewModel, AnEmptyCostListToastsAndOpensNothingEachTime) {
    ModelWorld t;
    t.enter();
    int opened = 0;
    t.m->reqEnterOneKey([&opened] { ++opened; });
    t.w.reply("100302", {{"info", json::array()}});
    EXPECT_TRUE(t.hasText(TaofaViewModel::kNoOneKeySoldier));
    // Gives the first toast time to go, so that the next check sees one raised by the second
    // press.
    t.w.advance(1500);
    t.m->reqEnterOneKey([&opened] { ++opened; });
    EXPECT_TRUE(t.hasText(TaofaViewModel::kNoOneKeySoldier));
    EXPECT_EQ(opened, 0);
    // An empty list still counts as fetched: the second press toasts without asking the server
    // again.
    EXPECT_EQ(t.count("100302"), 1u);
}

TEST(TaofaViewModel, ASweepSumsItsAwardsAndGivesTheWavesWon) {
    ModelWorld t;
    t.enter();
    // Put in directly, so that no cost request is needed before the sweep.
    t.m->d.oneKeyData = std::vector<double>{300000, 700000, 900000};
    int64_t won = -1;
    t.m->reqOneKeyFight(7, [&won](int64_t n) { won = n; });
    EXPECT_EQ(t.w.sent("100303")["levelNum"], 7);
    json reply = canned("100303");
    reply["info"][0] = 8;
    t.w.reply("100303", reply);
    // The callback gets the waves gained, new wave less old: 8 - 5 = 3. The old wave has to be
    // kept until after the reply is mapped.
    EXPECT_EQ(won, 3);
    // One row for each item, with its amounts, the last figure, added up.
    EXPECT_EQ(t.m->d.awardWin, json({{2, 21, 0, 3}, {1, 3, 0, 1000}}));
    EXPECT_FALSE(t.m->d.oneKeyData.has_value());
    EXPECT_EQ(t.m->d.curWaveNum, 8);
}

TEST(TaofaViewModel, TheRankingReplyIsHandedOn) {
    ModelWorld t;
    json got;
    t.m->reqFightRank([&got](const json& r) { got = r; });
    t.w.reply("100304", canned("100304"));
    // The model hands the caller the reply with its ranking as received.
    EXPECT_EQ(got["rank"], canned("100304")["rank"]);
}

TEST(TaofaViewModel, TheGateOpensPastMapEighty) {
    ModelWorld t;
    // The second entry of map decides, and 80 itself is still closed. The pair returned holds the
    // answer and the map that must be passed, which is 80 in either case.
    for (const auto& [map, open] : {std::pair{80, false}, {81, true}, {1, false}}) {
        t.user().data.map = {1, map, 1, 1};
        EXPECT_EQ(t.m->getIsOpen(), std::make_pair(open, int64_t{80})) << map;
    }
}

TEST(TaofaViewModel, TheFiguresFollowTheCrowdBattleRule) {
    ModelWorld t;
    t.user().data.soldier = 5000000;
    const auto f = t.m->getRoleFigure(5000000, 1000000);
    // The figures do not grow in step with the soldiers: five times as many soldiers give 48
    // against 12, only four times the figures.
    EXPECT_EQ(f.left.size(), 48u);
    EXPECT_EQ(f.right.size(), 12u);
    EXPECT_EQ(f.left[0], 2);
    EXPECT_EQ(f.left[1], 1);
}

// A damaged reply with the wave and the number of enemies expected after it is mapped over a
// normal enter, which left wave 5 and three enemies.
struct BadReply {
    const char* name;
    json reply;
    int64_t wave;
    size_t enemies;
};

class TaofaBadReply : public ::testing::TestWithParam<BadReply> {};

TEST_P(TaofaBadReply, KeepsWhatTheReplyDoesNotCarry) {
    ModelWorld t;
    t.enter();
    // None of the replies reaches the soldiers' entry of info, so the figure must stay as the
    // enter left it and not drop to 0.
    const double soldiers = t.user().data.soldier;
    t.m->mappingEnter(GetParam().reply);
    EXPECT_EQ(t.m->d.curWaveNum, GetParam().wave);
    EXPECT_EQ(t.m->d.npcList.size(), GetParam().enemies);
    EXPECT_EQ(t.user().data.soldier, soldiers);
    EXPECT_GT(t.m->d.refTime, 0);
}

// A missing or mistyped part leaves the old value, but an empty list is a real value and clears
// the enemies. In RowsAsText the bare "x" still takes a place, giving 2, so the later cards keep
// their positions.
INSTANTIATE_TEST_SUITE_P(
    Replies, TaofaBadReply,
    ::testing::Values(BadReply{"ShortInfo", {{"info", {"7"}}}, 7, 3}, BadReply{"NoInfo", json::object(), 5, 3},
                      BadReply{"InfoNotAList", {{"info", "x"}, {"list", json::array()}}, 5, 0},
                      BadReply{"RowsAsText", {{"list", {{"4", "1000", nullptr}, "x"}}}, 5, 2},
                      BadReply{"NotAnObject", json::array(), 5, 3}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(TaofaViewModel, NumbersSentAsTextAreRead) {
    ModelWorld t;
    // Each number is a string, nested ones too. The best wave, 3, is short of the 4 needed, so the
    // sweep stays closed.
    t.enter({{"info", {"9", {"50", "600"}, "3", "4", "20", "100", "2000", "30000"}},
             {"list", {{"4", "1000", {{"2", "21", "0", "1"}}, "77"}}}});
    EXPECT_EQ(t.m->d.curWaveNum, 9);
    EXPECT_EQ(t.m->d.score, 50);
    EXPECT_EQ(t.m->d.userExp, 600);
    EXPECT_EQ(t.m->d.maxWaveNum, 20);
    EXPECT_EQ(t.user().data.soldier, 2000);
    EXPECT_EQ(t.m->d.npcList[0].npcID, 4);
    EXPECT_EQ(t.m->d.npcList[0].npcPower, 77);
    EXPECT_FALSE(t.m->isOneKeyOpen());
}

TEST(TaofaViewModel, AFightReplyWithoutAwardsOrEnemySoldiers) {
    ModelWorld t;
    t.enter();
    t.m->reqFight(1, [] {});
    // Both fields have the wrong type: awards must be a list, and the enemy's soldiers are read
    // from a list as well, so the bare 5 gives 0. Without info the wave does not move, hence no
    // win.
    t.w.reply("100301", {{"pkReward", "none"}, {"npcSoldier", 5}});
    EXPECT_TRUE(t.m->d.awardWin.is_array());
    EXPECT_TRUE(t.m->d.awardWin.empty());
    EXPECT_EQ(t.m->d.npcCurSoldier, 0);
    EXPECT_EQ(t.m->d.isWin, 0);
}

}  // namespace
