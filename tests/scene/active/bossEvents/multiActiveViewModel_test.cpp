// The boss event model: look-ups of its rows, the storage list and the choice, the count
// lists, the daily and overall phases on the game clock, and its ten commands with their
// keys and what each reply stores, awards and takes before the callback.
#include <algorithm>
#include <set>

#include "scene/active/bossEvents/bossWorld.hpp"

namespace {

using namespace boss_test;

// The keys of a command besides those the transport adds to every one.
std::set<std::string> keysOf(const json& sent) {
    std::set<std::string> out;
    for (auto it = sent.begin(); it != sent.end(); ++it)
        if (it.key() != "session" && it.key() != "hmVer" && it.key() != "cTime") out.insert(it.key());
    return out;
}

// ---- phases

struct PhaseCase {
    const char* name;
    double t;
    int status;
    double seconds;
    bool canDrop;
    const char* toast;
    int livingBoss;
};

class BossPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(BossPhases, StatusWindowAndBossOnTheClock) {
    const PhaseCase& c = GetParam();
    BossWorld w;
    w.pin(c.t);
    auto m = w.bossModel();
    m->d.txtBloodValue = 1000;
    const auto [status, seconds] = m->getTimeStatus(kEvent);
    EXPECT_EQ(status, c.status);
    if (c.seconds >= 0) {
        EXPECT_EQ(seconds, c.seconds);
    }
    EXPECT_EQ(m->checkCanDropPropTime(kEvent), c.canDrop);
    if (c.toast) {
        EXPECT_EQ(w.toasts, std::vector<std::string>{c.toast});
    } else {
        EXPECT_TRUE(w.toasts.empty());
    }
    if (c.livingBoss >= 0) {
        EXPECT_EQ(m->getBossStatus(kEvent), c.livingBoss);
    }
}

const double kAEnd = bossRow()["aEnd"].get<double>();

INSTANTIATE_TEST_SUITE_P(
    Day, BossPhases,
    ::testing::Values(PhaseCase{"BeforeTheStart", kS - 1, 0, 1, false, "今日活动尚未开启！", 0},
                      PhaseCase{"AtTheStart", kS, 1, kN - kS, true, nullptr, 0},
                      PhaseCase{"AtTheEnd", kE, 1, kN - kE, true, nullptr, 3},
                      PhaseCase{"AfterTheEnd", kE + 1, 1, kN - kE - 1, false, "今日活动已结束！", 3},
                      PhaseCase{"AtElevenAtNight", kMarch14 + 23 * kHour, 1, kHour, false, "今日活动已结束！", 3},
                      // aEnd falls at 05:00, before that day's start hour.
                      PhaseCase{"AtTheEventsEnd", kAEnd, 0, 5 * kHour, false, "今日活动尚未开启！", -1},
                      PhaseCase{"AfterTheEventsEnd", kAEnd + 1, 2, 0, false, "今日活动尚未开启！", -1}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossPhase, WithTheEndHour24TheWindowClosesAtTheNextMidnight) {
    BossWorld w;
    w.changeRow("pEnd", 24);
    auto m = w.bossModel();
    m->d.txtBloodValue = 1;
    w.pin(kN - 1);
    EXPECT_TRUE(m->checkCanDropPropTime(kEvent));
    EXPECT_EQ(m->getBossStatus(kEvent), MultiActiveViewModel::kAlive);
    const auto win = w.time().dailyWindow(w.row());
    ASSERT_TRUE(win);
    EXPECT_EQ(win->end, kN);
}

struct BossCase {
    const char* name;
    double hp;
    int64_t isPrize;
    int status;
};
class BossStatus : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossStatus, ByHpAndPrize) {
    BossWorld w;
    auto m = w.bossModel();
    m->d.txtBloodValue = GetParam().hp;
    m->d.isPrize = GetParam().isPrize;
    EXPECT_EQ(m->getBossStatus(kEvent), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Hp, BossStatus,
                         ::testing::Values(BossCase{"Alive", 5, 0, 0}, BossCase{"HpZero", 0, 0, 1},
                                           BossCase{"HpBelowZero", -3, 0, 1}, BossCase{"PrizeAlive", 5, 1, 2},
                                           BossCase{"PrizeFallen", 0, 1, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- look-ups

TEST(BossLookups, TheFirstRowOfTheEventAndTheTimeRowByItsKey) {
    BossWorld w;
    json buy = w.server().data["buyItem"];
    buy.push_back({{"activeID", kEvent}, {"buy", json::array({{{"propID", 99}}})}});
    buy.insert(buy.begin(), {{"activeID", 802}, {"buy", json::array({{{"propID", 98}}})}});
    w.table("buyItem", buy);
    auto m = w.bossModel();
    const json props = m->getActivePropConfig(kEvent);
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0]["propID"], kFree);
    EXPECT_EQ(m->getActiveExchageConfig(kEvent).size(), 3u);
    EXPECT_EQ(m->getListAwardConfig(kEvent, 1).size(), 5u);
    EXPECT_EQ(m->getListAwardConfig(kEvent, 2).size(), 2u);
    EXPECT_EQ(m->getListAwardConfig(kEvent, 7).size(), 2u);
    EXPECT_EQ(m->getMultiActiveConfig(kEvent)["maxBlood"], 1000000);
    EXPECT_EQ(m->getMultiActiveTimeConfig(kEvent)["plain"], "击败神兽");
    EXPECT_EQ(m->getPropHurt(kEvent, kPaid), 50);
    EXPECT_EQ(m->getPropHurt(kEvent, 12345), 0);
    EXPECT_TRUE(m->getIsOpen(999));
}

TEST(BossLookups, AnEventWithoutRowsHasEmptyListsAndNoChoice) {
    BossWorld w;
    for (const char* t : {"buyItem", "exchangeItem", "onceAward", "allianceAward"}) w.table(t, json::array());
    w.hold(kFree, 3);
    auto m = w.bossModel();
    EXPECT_TRUE(m->getActivePropConfig(kEvent).empty());
    EXPECT_TRUE(m->getActiveExchageConfig(kEvent).empty());
    EXPECT_TRUE(m->getListAwardConfig(kEvent, 1).empty());
    EXPECT_TRUE(m->getListAwardConfig(kEvent, 2).empty());
    EXPECT_TRUE(m->getStoragePorpList(kEvent).empty());
    EXPECT_FALSE(m->propIndex(kEvent));
    EXPECT_FALSE(m->getSelectPropID(kEvent));
}

TEST(BossLookups, StorageInShopOrderAndTheChoiceWhileItIsHeld) {
    BossWorld w;
    w.hold(kPaid, 2);
    w.hold(kFree, 1);
    auto m = w.bossModel();
    auto list = m->getStoragePorpList(kEvent);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->propID, kFree);
    EXPECT_EQ(m->propIndex(kEvent), kFree);
    // Nothing chosen: the first held prop.
    EXPECT_EQ(m->getSelectPropID(kEvent), kFree);
    m->d.selectPropID = kPaid;
    EXPECT_EQ(m->getSelectPropID(kEvent), kPaid);
    // The chosen prop used up: none, though another is held.
    w.user().prop(kPaid)->number = 0;
    EXPECT_EQ(m->getStoragePorpList(kEvent).size(), 1u);
    EXPECT_FALSE(m->getSelectPropID(kEvent));
}

// ---- entry and counts

TEST(BossCounts, BuyingRaisesThePairOfEachIdOrAppendsOne) {
    BossWorld w;
    auto m = w.bossModel();
    m->mappingEnter({{"info", json::array({300, 0})}, {"buy", json::array({json::array({kFree, 1})})}});
    const double gold = w.user().data.gold;
    int calls = 0;
    for (int64_t id : {kFree, kFree, kPaid}) {
        const json cost = id == kPaid ? json::array({1, 4, 0, 100}) : json::array();
        m->reqBuyItem({{"activityID", kEvent}, {"propID", id}, {"format", cost}}, [&](const json&) { ++calls; });
        const json sent = w.w.sent("091308");
        EXPECT_EQ(keysOf(sent), (std::set<std::string>{"cmd", "guid", "activityID", "propID"}));
        EXPECT_EQ(sent["propID"], id);
        ASSERT_TRUE(w.w.reply("091308", testing_harness::ScreenWorld::fixture("server/091308.json")));
    }
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(m->d.buy.size(), 2u);
    EXPECT_EQ(m->d.buy[0].id, kFree);
    EXPECT_EQ(m->d.buy[0].count, 3);
    EXPECT_EQ(m->d.buy[1].id, kPaid);
    EXPECT_EQ(m->d.buy[1].count, 1);
    EXPECT_EQ(m->getBuyPropNum(kFree), 3);
    EXPECT_EQ(m->getBuyPropNum(7), 0);
    // The free prop took nothing; the paid one its price; each purchase gave one prop.
    EXPECT_EQ(w.user().data.gold, gold - 100);
    EXPECT_EQ(w.held(kFree), 2);
    EXPECT_EQ(w.held(kPaid), 1);
}

TEST(BossCounts, TheEntryReplyAndAShortOneGiveDefaults) {
    BossWorld w;
    auto m = w.bossModel();
    m->mappingEnter(testing_harness::ScreenWorld::fixture("server/091300.json"));
    EXPECT_EQ(m->d.surIntegral, 300);
    EXPECT_EQ(m->d.isPrize, 0);
    EXPECT_EQ(m->getExchangeNum(2), 1);
    EXPECT_EQ(m->getBuyPropNum(kFree), 1);
    m->mappingEnter({{"info", json::array({"7"})}, {"buy", "none"}, {"exchange", json::array({json::array({"x", 1}), 5})}});
    EXPECT_EQ(m->d.surIntegral, 7);
    EXPECT_EQ(m->d.isPrize, 0);
    EXPECT_TRUE(m->d.buy.empty());
    EXPECT_TRUE(m->d.exchange.empty());
}

TEST(BossCommands, AUseOnAFallenBossStillAwardsAndTakesTheProp) {
    BossWorld w;
    w.hold(kPaid, 2);
    auto m = w.bossModel();
    const double gold = w.user().data.gold;
    bool called = false;
    m->reqPropAck({{"activityID", kEvent}, {"propID", kPaid}}, [&] {
        called = true;
        // Stored and applied before the callback.
        EXPECT_EQ(m->d.txtBloodValue, 0);
        EXPECT_EQ(w.held(kPaid), 1);
    });
    EXPECT_EQ(keysOf(w.w.sent("091302")), (std::set<std::string>{"cmd", "guid", "activityID", "propID"}));
    json reply = testing_harness::ScreenWorld::fixture("server/091302.json");
    reply["info"][0] = 0;
    reply["info"][6] = 0;
    reply["info"][7] = "神兽已被击败";
    ASSERT_TRUE(w.w.reply("091302", reply));
    EXPECT_TRUE(called);
    EXPECT_EQ(w.user().data.gold, gold + 50);
    EXPECT_EQ(m->d.surIntegral, 350);
    EXPECT_EQ(m->d.isMykill, 0);
    EXPECT_EQ(m->d.killText, "神兽已被击败");
    EXPECT_EQ(m->d.perDataInfo.size(), 3u);
    EXPECT_EQ(m->d.tReward, json::array({json::array({1, 4, 0, 50})}));
    EXPECT_EQ(m->d.rankOneTopTen.size(), 3u);
    EXPECT_EQ(m->d.allianceRankTopTen.size(), 2u);
    EXPECT_EQ(m->d.todoNotice.size(), 1u);
    EXPECT_EQ(m->getBossStatus(kEvent), MultiActiveViewModel::kFallen);
}

// Each command sends exactly its keys; a refused one stores nothing and calls nothing back.
struct CommandCase {
    const char* name;
    const char* cmd;
    std::set<std::string> keys;
    std::function<void(MultiActiveViewModel&, std::function<void()>)> send;
};
class BossCommandKeys : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BossCommandKeys, KeysAndTheCallbackOnlyOnSuccess) {
    const CommandCase& c = GetParam();
    BossWorld w;
    auto m = w.bossModel();
    int calls = 0;
    c.send(*m, [&] { ++calls; });
    std::set<std::string> keys = {"cmd", "guid", "activityID"};
    keys.insert(c.keys.begin(), c.keys.end());
    const json sent = w.w.sent(c.cmd);
    EXPECT_EQ(keysOf(sent), keys);
    EXPECT_EQ(sent["activityID"], kEvent);
    EXPECT_EQ(sent["guid"], w.user().data.guid);
    ASSERT_TRUE(w.refuse(c.cmd));
    w.w.advance(10);
    EXPECT_EQ(calls, 0);
    c.send(*m, [&] { ++calls; });
    ASSERT_TRUE(w.w.reply(c.cmd, testing_harness::ScreenWorld::fixture(std::string("server/") + c.cmd + ".json")));
    EXPECT_EQ(calls, 1);
}

const json kArgs = {{"activityID", kEvent}};

INSTANTIATE_TEST_SUITE_P(
    All, BossCommandKeys,
    ::testing::Values(
        CommandCase{"Enter", "091300", {}, [](auto& m, auto cb) { m.reqPowerfulEnter(kArgs, [cb](const json&) { cb(); }); }},
        CommandCase{"Into", "091301", {}, [](auto& m, auto cb) { m.reqIntoActive(kArgs, cb); }},
        CommandCase{"Use", "091302", {"propID"},
                    [](auto& m, auto cb) { m.reqPropAck({{"activityID", kEvent}, {"propID", kPaid}}, cb); }},
        CommandCase{"MyInfo", "091303", {}, [](auto& m, auto cb) { m.reqMyInfo(kArgs, cb); }},
        CommandCase{"RankList", "091304", {"rankType"},
                    [](auto& m, auto cb) {
                        m.reqlookRankListDetails({{"activityID", kEvent}, {"rankType", 2}}, [cb](const json&) { cb(); });
                    }},
        CommandCase{"OnceAward", "091305", {}, [](auto& m, auto cb) { m.reqOnceAward(kArgs, cb); }},
        CommandCase{"AllianceAward", "091306", {}, [](auto& m, auto cb) { m.reqAllianceAward(kArgs, cb); }},
        CommandCase{"Chest", "091307", {}, [](auto& m, auto cb) { m.reqAllclothingAward(kArgs, cb); }},
        CommandCase{"Buy", "091308", {"propID"},
                    [](auto& m, auto cb) {
                        m.reqBuyItem({{"activityID", kEvent}, {"propID", kFree}, {"format", json::array()}},
                                     [cb](const json&) { cb(); });
                    }},
        CommandCase{"Exchange", "091309", {"exchangeID"},
                    [](auto& m, auto cb) { m.reqExchangeItem({{"activityID", kEvent}, {"exchangeID", 1}}, cb); }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossCommands, TheRankingsTheClaimsAndTheChestStoreTheirReplies) {
    BossWorld w;
    auto m = w.bossModel();
    m->reqMyInfo(kArgs, {});
    ASSERT_TRUE(w.w.reply("091303", testing_harness::ScreenWorld::fixture("server/091303.json")));
    EXPECT_EQ(m->d.myInfo[0].rank, 3);
    EXPECT_EQ(m->d.myInfo[1].state, MultiActiveViewModel::kClaimable);
    m->reqlookRankListDetails({{"activityID", kEvent}, {"rankType", 1}}, {});
    ASSERT_TRUE(w.w.reply("091304", testing_harness::ScreenWorld::fixture("server/091304.json")));
    EXPECT_EQ(m->d.myInfo[0].rank, 4);
    EXPECT_EQ(m->d.myInfo[1].rank, 2);
    EXPECT_EQ(m->d.myRankInfo.name, "");
    EXPECT_EQ(m->d.rankList.size(), 4u);
    const double gold = w.user().data.gold;
    m->reqOnceAward(kArgs, {});
    ASSERT_TRUE(w.w.reply("091305", testing_harness::ScreenWorld::fixture("server/091305.json")));
    EXPECT_EQ(m->d.myInfo[0].state, MultiActiveViewModel::kClaimed);
    EXPECT_EQ(m->d.myInfo[1].state, MultiActiveViewModel::kClaimable);
    EXPECT_EQ(m->d.tReward.size(), 3u);
    EXPECT_EQ(w.user().data.gold, gold + 600);
    m->reqAllclothingAward(kArgs, {});
    ASSERT_TRUE(w.w.reply("091307", testing_harness::ScreenWorld::fixture("server/091307.json")));
    EXPECT_EQ(m->d.isPrize, 1);
    EXPECT_EQ(m->getBossStatus(kEvent), MultiActiveViewModel::kPrized);
    m->reqExchangeItem({{"activityID", kEvent}, {"exchangeID", 1}}, {});
    const double held = w.held(1);
    ASSERT_TRUE(w.w.reply("091309", testing_harness::ScreenWorld::fixture("server/091309.json")));
    EXPECT_EQ(m->d.surIntegral, 200);
    EXPECT_EQ(m->getExchangeNum(1), 1);
    EXPECT_EQ(w.held(1), held + 1);
}

TEST(BossCommands, ShortOrTextRepliesGiveDefaults) {
    BossWorld w;
    auto m = w.bossModel();
    m->reqMyInfo(kArgs, {});
    ASSERT_TRUE(w.w.reply("091303", {{"my", json::array({json::array({"十名外"})})}}));
    EXPECT_EQ(m->d.myInfo[0].rank, "十名外");
    EXPECT_EQ(m->d.myInfo[0].state, 0);
    EXPECT_TRUE(m->d.myInfo[1].rank.is_null());
    m->reqIntoActive(kArgs, {});
    ASSERT_TRUE(w.w.reply("091301", {{"info", "bad"}}));
    EXPECT_EQ(m->d.txtBloodValue, 0);
    EXPECT_TRUE(m->d.rankOneTopTen.empty());
    m->reqPropAck({{"activityID", kEvent}, {"propID", kFree}}, {});
    ASSERT_TRUE(w.w.reply("091302", {{"info", json::array({"12"})}}));
    EXPECT_EQ(m->d.txtBloodValue, 12);
    EXPECT_EQ(m->d.surIntegral, 0);
    EXPECT_EQ(m->d.killText, "");
    m->reqlookRankListDetails({{"activityID", kEvent}, {"rankType", "2"}}, {});
    ASSERT_TRUE(w.w.reply("091304", {{"my", json::array()}}));
    EXPECT_TRUE(m->d.myRankInfo.rank.is_null());
    EXPECT_TRUE(m->d.rankList.empty());
    m->reqExchangeItem({{"activityID", kEvent}, {"exchangeID", 3}}, {});
    ASSERT_TRUE(w.w.reply("091309", {{"info", json::array()}}));
    EXPECT_EQ(m->getExchangeNum(3), 1);
}

}  // namespace
