// The campaign model: the enter request and its guard when every chapter is passed, the
// fight and boss replies in their order (awards, kind, records, soldiers), the result
// kinds, the enemy strength and the boss's hit points, the story marker and the fixed
// texts; the chapter fixture walked from its first step to the boss's fall.
#include <gtest/gtest.h>

#include <set>

#include "client/data/clientData.hpp"
#include "client/util/langRandom.hpp"
#include "scene/map/common/campaignWorld.hpp"
#include "client/util/loose.hpp"

namespace {

using campaign_test::CampaignWorld;
using client::FightViewModel;
using json = nlohmann::json;

// What a callback handed over. The start values lie outside the results expected here: kinds run
// from 1 to 4 and -1 is no amount, so a callback that did not run shows up in the checks. A plain
// fight leaves left and damage at -1.
struct Fought {
    int kind = 0;
    json awards;
    double left = -1, damage = -1;
};

// Sends the request and answers it at once. The callback writes into the local result by
// reference, so it has to run inside reply(), before this function returns.
Fought fight(CampaignWorld& t, const json& reply) {
    Fought f;
    t.model->reqFight([&f](int kind, const json& awards) {
        f.kind = kind;
        f.awards = awards;
    });
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(t.w.reply(FightViewModel::kFightCmd, reply));
    return f;
}

// The same round trip for the boss, whose callback also reports the hit points left and the damage
// done by this attack.
Fought boss(CampaignWorld& t, int64_t servantID, const json& reply) {
    Fought f;
    t.model->reqBoss(servantID, [&f](int kind, const json& awards, double left, double damage) {
        f.kind = kind;
        f.awards = awards;
        f.left = left;
        f.damage = damage;
    });
    EXPECT_TRUE(t.w.reply(FightViewModel::kBossCmd, reply));
    return f;
}

TEST(CampaignModel, IsTheModelOfTheCampaignScene) {
    CampaignWorld t;
    // Looks the model up by scene name, the way code outside the scene gets hold of it, and checks
    // that it offers an enter request.
    auto m = t.w.c().gFunc->getModel(FightViewModel::kScene);
    ASSERT_NE(std::dynamic_pointer_cast<FightViewModel>(m), nullptr);
    EXPECT_TRUE(m->hasReqEnter());
}

TEST(CampaignModel, EnterSendsItsCommandAndMapsTheEnemyAndTheSortieList) {
    CampaignWorld t;
    // info becomes the model's npc record: the enemy's number, its soldiers or hit points, and the
    // five-digit story marker. servant becomes the sortie list.
    const json reply = {{"info", {2, 1800, "00101"}}, {"servant", {{4, 1, 1}, {7, 2, 1}}}};
    const json got = t.enter(reply);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"100100"});
    EXPECT_EQ(t.w.sent("100100")["guid"], t.user().data.guid);
    EXPECT_EQ(got["info"], reply["info"]);
    EXPECT_EQ(t.model->d.npc, reply["info"]);
    EXPECT_EQ(t.model->d.servants.toJson(), reply["servant"]);
    // The scene maps the entry data again into its own fresh model.
    FightViewModel fresh(t.w.c());
    fresh.mappingEnter(got);
    EXPECT_EQ(fresh.d.npc, reply["info"]);
    // Null entry data leaves the record as it was, which matters because reqEnter hands null to
    // its callback once every chapter is passed.
    fresh.mappingEnter(nullptr);
    EXPECT_EQ(fresh.d.npc, reply["info"]);
}

TEST(CampaignModel, WithEveryChapterPassedEnterSendsNothingAndCallsBackAtOnce) {
    CampaignWorld t;
    t.user().data.map = json::array({"0020101", 2, 1, 1});  // the fixture has one chapter
    ASSERT_TRUE(t.model->allPassed());
    bool called = false;
    // Starts as a text, so the null passed to the callback can be told from a value that was not
    // set.
    json got = "none";
    t.model->reqEnter([&](const json& r) {
        called = true;
        got = r;
    });
    t.w.advance(100);
    EXPECT_TRUE(called);
    EXPECT_TRUE(got.is_null());
    EXPECT_TRUE(t.w.sentCmds().empty());
    EXPECT_TRUE(t.model->d.npc.empty());
    EXPECT_TRUE(t.model->d.servants.entries().empty());
}

// newMap is the record the reply brings, in the form detail id, chapter, stronghold, progress;
// kind is the result expected against the starting record.
struct KindCase {
    const char* name;
    json newMap;
    json awards;
    int kind;
};
class CampaignKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(CampaignKinds, TheLargestChangeWins) {
    CampaignWorld t;
    t.user().data.map = json::array({"0010102", 1, 1, 2});
    // Asked before the fight, because the fight's reply overwrites the player's record and a later
    // comparison would find no change.
    EXPECT_EQ(t.model->getJumType(GetParam().newMap), GetParam().kind);
    const Fought f = fight(t, {{"info", {1000}}, {"sourceReward", GetParam().awards}, {"map", GetParam().newMap},
                               {"npc", {1, 100, "00101"}}});
    EXPECT_EQ(f.kind, GetParam().kind);
    // The record is stored as sent, so numbers that came as text stay text.
    EXPECT_EQ(t.user().data.map, GetParam().newMap);
}

// The kinds are 1 for no change, 2 for progress, 3 for stronghold and 4 for chapter, and the
// highest level that moved decides. In strongholdAlone the progress stays at 2, so 3 cannot rest
// on the progress changing too. Text "1" equals the number 1, otherwise the last case would look
// like a new chapter.
INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignKinds,
    ::testing::Values(KindCase{"sameMapIsALostFightEvenWithAwards", {"0010102", 1, 1, 2}, {{1, 3, 0, 500}}, 1},
                      KindCase{"onlyTheProgress", {"0010103", 1, 1, 3}, json::array(), 2},
                      KindCase{"strongholdAndProgress", {"0010201", 1, 2, 1}, json::array(), 3},
                      KindCase{"strongholdAlone", {"0010202", 1, 2, 2}, json::array(), 3},
                      KindCase{"chapterWhateverElseMoved", {"0020101", 2, 1, 1}, json::array(), 4},
                      KindCase{"chapterAlone", {"0020102", 2, 1, 2}, json::array(), 4},
                      KindCase{"numbersSentAsText", {"0010102", "1", "1", "2"}, json::array(), 1}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(CampaignModel, AFightAppliesTheAwardsFirstThenTheRecordsAndSetsTheSoldiersLast) {
    CampaignWorld t;
    t.user().data.soldier = 1000;
    const double gold = t.user().data.gold, food = t.user().data.food;
    ASSERT_NE(t.user().prop(71), nullptr);
    const double pills = t.user().prop(71)->number;
    // A soldier award inside the reply: the final count is info[1] all the same.
    const json reply = {{"info", {4321}},
                        {"randReward", {{2, 71, 0, 2}}},
                        {"sourceReward", {{1, 1, 0, 99999}, {1, 3, 0, 700}}},
                        {"map", {"0010103", 1, 1, 3}},
                        {"npc", {1, 3000, "00101"}}};
    // The soldier award of 99999 lies in sourceReward while info says 4321. Were the count set
    // before the awards, the player would end with 104320 soldiers.
    const Fought f = fight(t, reply);
    EXPECT_EQ(f.kind, FightViewModel::kStep);
    // The two lists are joined into one for the callback, randReward in front of sourceReward.
    EXPECT_EQ(f.awards, json({{2, 71, 0, 2}, {1, 1, 0, 99999}, {1, 3, 0, 700}}));
    EXPECT_EQ(t.user().data.soldier, 4321);
    EXPECT_EQ(t.user().prop(71)->number, pills + 2);
    EXPECT_EQ(t.user().data.food, food + 700);
    EXPECT_EQ(t.user().data.gold, gold);
    EXPECT_EQ(t.model->d.npc, reply["npc"]);
    EXPECT_EQ(t.user().data.map, reply["map"]);
    EXPECT_EQ(t.w.sent("100101")["guid"], t.user().data.guid);
}

TEST(CampaignModel, AMissingAwardListCountsAsEmptyAndAReplyWithoutRecordsKeepsThem) {
    CampaignWorld t;
    t.enter();
    t.user().data.soldier = 800;
    const json before = t.state();
    // With no map in the reply the record stays the same, which reads as a lost fight.
    const Fought f = fight(t, json::object());
    EXPECT_EQ(f.kind, FightViewModel::kLost);
    EXPECT_EQ(f.awards, json::array());
    EXPECT_EQ(t.state(), before);
    // A text and a null in place of the award lists also read as empty. With no npc in the reply
    // the hit points stay at 2000, hence a damage of 0.
    const Fought b = boss(t, 3, {{"randReward", "x"}, {"sourceReward", nullptr}});
    EXPECT_EQ(b.kind, FightViewModel::kLost);
    EXPECT_EQ(b.awards, json::array());
    EXPECT_EQ(b.damage, 0);
    EXPECT_EQ(b.left, 2000);
    EXPECT_EQ(t.state(), before);
}

TEST(CampaignModel, ABossHitRecordsTheAttackerAndKeepsTheStoryMarker) {
    CampaignWorld t;
    t.user().data.map = json::array({"0010401", 1, 4, 1});
    t.enter({{"info", {3, 60000, "00104"}}, {"servant", {{5, 1, 0}}}});
    // The damage is the difference of the hit points before and after: 60000 - 41000 = 19000. The
    // map is unchanged, so the kind is kLost although the hit counted.
    const Fought f = boss(t, 5, {{"info", {900}}, {"sourceReward", {{1, 1, 0, 10}}}, {"map", {"0010401", 1, 4, 1}},
                                 {"npc", {3, 41000}}});
    EXPECT_EQ(f.kind, FightViewModel::kLost);
    EXPECT_EQ(f.left, 41000);
    EXPECT_EQ(f.damage, 19000);
    // The reply's npc has two entries and no marker. The model must keep the old third entry, or
    // the story of this stronghold would be due again.
    EXPECT_EQ(t.model->d.npc, json({3, 41000, "00104"}));
    // An attacker already listed gets its second number raised from 1 to 2 and its third set to 1;
    // one not yet listed, like 6 below, is added as {6, 1, 1}.
    EXPECT_EQ(t.model->d.servants.toJson(), json({{5, 2, 1}}));
    EXPECT_EQ(t.w.sent("100102")["servantID"], 5);
    boss(t, 6, {{"info", {900}}, {"map", {"0010401", 1, 4, 1}}, {"npc", {3, 30000}}});
    EXPECT_EQ(t.model->d.servants.toJson(), json({{5, 2, 1}, {6, 1, 1}}));
}

TEST(CampaignModel, TheBossFallEndsWithNothingLeftTheWholeRemainderAsDamageAndAnEmptyList) {
    CampaignWorld t;
    t.user().data.map = json::array({"0010401", 1, 4, 1});
    t.enter({{"info", {3, 12000, "00104"}}, {"servant", {{1, 1, 1}}}});
    // The server reports the next chapter's first enemy in npc.
    const Fought f = boss(t, 2, {{"info", {900}}, {"map", {"0020101", 2, 1, 1}}, {"npc", {1, 2000}}});
    EXPECT_EQ(f.kind, FightViewModel::kChapter);
    // Since the chapter changed, the 2000 in npc belongs to the next enemy and must not be read as
    // the boss's remainder: that would give 2000 left and a damage of 10000 instead of 12000.
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.damage, 12000);
    // The list is emptied after the attack, so servant 2, who struck the last blow, is not in it
    // either.
    EXPECT_TRUE(t.model->d.servants.entries().empty());
    EXPECT_EQ(t.model->d.npc, json({1, 2000, "00104"}));
    EXPECT_EQ(t.user().data.soldier, 900);
}

// The second way to a fallen boss: npc reports 0 hit points while the map stays the same. The kind
// then follows the map and is still kLost, so callers cannot tell the fall from the kind alone.
TEST(CampaignModel, NoHitPointsLeftWithoutAChapterChangeAlsoEmptiesTheList) {
    CampaignWorld t;
    t.user().data.map = json::array({"0010401", 1, 4, 1});
    t.enter({{"info", {3, 5000, "00104"}}, {"servant", {{1, 1, 1}}}});
    const Fought f = boss(t, 2, {{"info", {900}}, {"map", {"0010401", 1, 4, 1}}, {"npc", {3, 0}}});
    EXPECT_EQ(f.kind, FightViewModel::kLost);
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.damage, 5000);
    EXPECT_TRUE(t.model->d.servants.entries().empty());
}

TEST(CampaignModel, EnemyStrengthOfTheCurrentStep) {
    CampaignWorld t;
    // initSoldier 2,000, multiplier 1.5, progress 3.
    t.user().data.map = json::array({"0010103", 1, 1, 3});
    EXPECT_EQ(loose::num(t.model->getCurStrongholdConfig(), "initSoldier", 0), 2000);
    // numAt counts from 1: its position 3 is the element that the multiplierZero case below
    // reaches as index 2.
    EXPECT_EQ(loose::numAt(t.tables().table("mapStrongholdAddition"), 3), 1.5);
    // 2000 * 1.5 = 3000 soldiers for this step.
    EXPECT_EQ(t.model->getCurProgressSoldier(), 3000);
    EXPECT_EQ(t.model->getCurProgressForce(), 309);
    t.model->d.npc = json::array({1, 1500, "00101"});
    t.user().data.soldier = 6000;
    // 1500 of 3000 soldiers are left, so the enemy's bar stands at 50. The player's 6000 are twice
    // the enemy's full strength, and that bar reads 100.
    EXPECT_DOUBLE_EQ(t.model->enemyBar(), 50);
    EXPECT_DOUBLE_EQ(t.model->playerBar(), 100);
}

// set spoils one input of the strength calculation in a world that is otherwise in order.
struct ZeroCase {
    const char* name;
    std::function<void(CampaignWorld&)> set;
};
class CampaignZeroStrength : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(CampaignZeroStrength, GivesZeroAndAnEmptyBar) {
    CampaignWorld t;
    t.user().data.map = json::array({"0010103", 1, 1, 3});
    t.model->d.npc = json::array({1, 1500, "00101"});
    t.user().data.soldier = 6000;
    // Runs after the good values are in place, because some cases replace the whole map record.
    GetParam().set(t);
    EXPECT_EQ(t.model->getCurProgressSoldier(), 0);
    EXPECT_EQ(t.model->getCurProgressForce(), 0);
    EXPECT_EQ(t.model->enemyBar(), 0);
    // With no enemy strength to measure against, the player's bar is 0 too, even with 6000
    // soldiers; the bars must not divide by zero.
    EXPECT_EQ(t.model->playerBar(), 0);
}

// The cases cover a zero in either factor, a progress of 9 with no multiplier, a stronghold
// missing from the table, and an empty record.
INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignZeroStrength,
    ::testing::Values(ZeroCase{"initSoldierZero",
                               [](CampaignWorld& t) { t.tables().data["mapStronghold"][0]["initSoldier"] = 0; }},
                      ZeroCase{"multiplierZero",
                               [](CampaignWorld& t) { t.tables().data["mapStrongholdAddition"][2] = 0; }},
                      ZeroCase{"progressWithoutMultiplier",
                               [](CampaignWorld& t) { t.user().data.map = json::array({"0010109", 1, 1, 9}); }},
                      ZeroCase{"strongholdMissing",
                               [](CampaignWorld& t) { t.user().data.map = json::array({"0010903", 1, 9, 3}); }},
                      ZeroCase{"noRecordAtAll", [](CampaignWorld& t) { t.user().data.map = json::array(); }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(CampaignModel, TheBossHitPointsComeFromTheFirstFiveDigitsOfTheDetailId) {
    CampaignWorld t;
    t.user().data.map = json::array({"0010401", 1, 4, 1});
    // "0010401" starts with "00104", chapter 1 and stronghold 4, whose initSoldier is 60000. With
    // 15000 left the bar is 15000 / 60000 = 25 percent.
    EXPECT_EQ(t.model->getBossBlood(), 60000);
    t.model->d.npc = json::array({3, 15000, "00104"});
    EXPECT_DOUBLE_EQ(t.model->bossBar(), 25);
    // The label decides, not [2]/[3].
    t.user().data.map = json::array({"0010401", 9, 9, 1});
    EXPECT_EQ(t.model->getBossBlood(), 60000);
    // Index 3 is the row of stronghold 4, counted from 0. A full value of 0 must give an empty bar
    // rather than a division by zero.
    t.tables().data["mapStronghold"][3]["initSoldier"] = 0;
    EXPECT_EQ(t.model->getBossBlood(), 0);
    EXPECT_EQ(t.model->bossBar(), 0);
}

TEST(CampaignModel, MarkingAStorySeenStoresTheFirstFiveDigits) {
    CampaignWorld t;
    // The detail id is three digits of chapter, two of stronghold and two of progress. Its first
    // five, "01203", become the marker, which getPassID splits into 12 and 3.
    t.user().data.map = json::array({"0120305", 12, 3, 5});
    t.model->d.npc = json::array({1, 10, "00101"});
    bool done = false;
    t.model->reqPassDrama([&] { done = true; });
    ASSERT_TRUE(t.w.reply(FightViewModel::kPassDramaCmd));
    EXPECT_TRUE(done);
    EXPECT_EQ(t.model->d.npc, json({1, 10, "01203"}));
    EXPECT_EQ(t.model->getPassID(), (std::pair<int64_t, int64_t>{12, 3}));
    EXPECT_EQ(t.w.sent("100103")["guid"], t.user().data.guid);
}

TEST(CampaignModel, AStoryIsDueForAChapterWithAStoryAndAnotherStronghold) {
    CampaignWorld t;
    const size_t chapters = loose::size(loose::get(t.w.c().clientData->table("passStory"), "passText"));
    ASSERT_GE(chapters, 1u);
    t.user().data.map = json::array({"0010201", 1, 2, 1});
    // The current stronghold is "00102". The marker "00101" differs from it, so the story is due;
    // once the marker says "00102" it counts as seen.
    t.model->d.npc = json::array({1, 10, "00101"});
    EXPECT_TRUE(t.model->isStoryDue());
    t.model->d.npc[2] = "00102";
    EXPECT_FALSE(t.model->isStoryDue());
    // One chapter beyond the last one with a story text. The marker "00000" matches no stronghold,
    // so the missing text alone must keep the story from being due.
    const int64_t past = static_cast<int64_t>(chapters) + 1;
    t.user().data.map = json::array({"", past, 2, 1});
    t.model->d.npc[2] = "00000";
    EXPECT_FALSE(t.model->isStoryDue());
}

TEST(CampaignModel, TablesReadTheCurrentAndThePreviousChapter) {
    CampaignWorld t;
    EXPECT_EQ(loose::str(t.model->getCurMapConfg(), "name"), "黑风寨");
    // Chapter 1 has no predecessor, and enemy number 0 does not exist; both lookups give null
    // instead of another row.
    EXPECT_TRUE(t.model->getPreCurMapConfg().is_null());
    EXPECT_EQ(loose::str(t.model->getCurStrongholdConfig(), "addressName"), "山脚哨卡");
    EXPECT_EQ(loose::str(t.model->getNpcConfig(3), "name"), "黑风寨主");
    EXPECT_TRUE(t.model->getNpcConfig(0).is_null());
    EXPECT_EQ(t.model->getCurMap(), t.chapter["map"]);
}

TEST(CampaignModel, TheFixedTexts) {
    const auto& enemy = FightViewModel::fightDialogues();
    const auto& bossLines = FightViewModel::bossChats();
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so a Chinese character of three bytes counts once.
    auto chars = [](const std::string& s) {
        size_t n = 0;
        for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
        return n;
    };
    EXPECT_EQ(enemy.size(), 89u);
    EXPECT_EQ(std::set<std::string>(enemy.begin(), enemy.end()).size(), 89u);
    for (const auto& l : enemy) EXPECT_TRUE(chars(l) >= 7 && chars(l) <= 20) << l;
    EXPECT_EQ(bossLines.size(), 46u);
    // Unlike the enemy's lines, the boss's lines contain repeats, so removing duplicates there
    // would change how often a line is drawn.
    EXPECT_LT(std::set<std::string>(bossLines.begin(), bossLines.end()).size(), 46u);
    for (const auto& l : bossLines) EXPECT_TRUE(chars(l) >= 6 && chars(l) <= 17) << l;
    EXPECT_EQ(FightViewModel::getWarmHintText(),
              (std::vector<std::string>{"1.升级门客提升武力可减少士兵消耗", "2.升级门客提升魅力可增加招募士兵数量",
                                        "3.经营资产可获得士兵哦！"}));
    CampaignWorld t;
    t.w.c().langRandom->randomseed(7);
    const std::string a = t.model->getFightDialogue();
    // The same seed must give the same line again, which holds as long as the draw goes through
    // langRandom.
    t.w.c().langRandom->randomseed(7);
    EXPECT_EQ(t.model->getFightDialogue(), a);
    EXPECT_NE(std::find(enemy.begin(), enemy.end(), a), enemy.end());
    const std::string b = t.model->getBossChat();
    EXPECT_NE(std::find(bossLines.begin(), bossLines.end(), b), bossLines.end());
}

TEST(CampaignModel, TheChapterFixtureWalksFromItsFirstStepToTheBossFall) {
    CampaignWorld t;
    t.enter();
    EXPECT_TRUE(t.model->isStoryDue());
    // The steps build on each other: each kind is judged against the map record left by the step
    // before, and each damage against the hit points left. They have to run in order in one world,
    // and a failure early on can upset the later ones.
    for (const json& step : t.chapter["steps"]) {
        const std::string cmd = step["cmd"];
        if (cmd == FightViewModel::kFightCmd) {
            EXPECT_EQ(fight(t, step["reply"]).kind, step["kind"].get<int>()) << step.dump();
        } else {
            const Fought f = boss(t, step["servantID"].get<int64_t>(), step["reply"]);
            EXPECT_EQ(f.kind, step["kind"].get<int>()) << step.dump();
            EXPECT_EQ(f.left, step["hitPointsLeft"].get<double>());
            EXPECT_EQ(f.damage, step["damage"].get<double>());
        }
        EXPECT_EQ(t.user().data.map, step["reply"]["map"]);
        EXPECT_EQ(t.user().data.soldier, step["reply"]["info"][0].get<double>());
    }
    EXPECT_TRUE(t.model->d.servants.entries().empty());
    EXPECT_TRUE(t.model->allPassed());
    const size_t sent = t.w.sentCmds().size();
    // A new model with no state of its own also sends nothing, so the guard rests on the player's
    // record and not on what the earlier model remembers.
    FightViewModel again(t.w.c());
    again.reqEnter([](const json&) {});
    EXPECT_EQ(t.w.sentCmds().size(), sent);
}

TEST(CampaignModel, AReplyAfterTheModelWasUnloadedChangesNothing) {
    CampaignWorld t;
    bool called = false;
    t.model->reqFight([&](int, const json&) { called = true; });
    // The model goes while its fight is unanswered. The reply brings a new chapter, so if it were
    // still applied, the player's map record would visibly change.
    t.model.reset();
    const json before = t.user().data.map;
    ASSERT_TRUE(t.w.reply(FightViewModel::kFightCmd, {{"info", {1}}, {"map", {"0020101", 2, 1, 1}}}));
    EXPECT_FALSE(called);
    EXPECT_EQ(t.user().data.map, before);
}

}  // namespace
