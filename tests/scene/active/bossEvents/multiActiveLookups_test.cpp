// The boss event model: look-ups of its rows, the storage list and the choice, the count
// lists with the entry reply, and a use on a fallen boss.
#include "scene/active/bossEvents/bossWorld.hpp"

namespace {

using namespace boss_test;

// ---- look-ups

TEST(BossLookups, TheFirstRowOfTheEventAndTheTimeRowByItsKey) {
    BossWorld w;
    json buy = w.server().data["buyItem"];
    // A second row for the same event goes to the end and a row of event 802 to the front. A
    // look-up that took the first row of the table would give prop 98, and one that took the last
    // match would give 99.
    buy.push_back({{"activeID", kEvent}, {"buy", json::array({{{"propID", 99}}})}});
    buy.insert(buy.begin(), {{"activeID", 802}, {"buy", json::array({{{"propID", 98}}})}});
    w.table("buyItem", buy);
    auto m = w.bossModel();
    const json props = m->getActivePropConfig(kEvent);
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0]["propID"], kFree);
    EXPECT_EQ(m->getActiveExchageConfig(kEvent).size(), 3u);
    EXPECT_EQ(m->getListAwardConfig(kEvent, 1).size(), 5u);
    EXPECT_EQ(m->getListAwardConfig(kEvent, 2).size(), 2u);
    // The list kind 7 is answered with two rows, as kind 2 is, and not with an empty list.
    EXPECT_EQ(m->getListAwardConfig(kEvent, 7).size(), 2u);
    EXPECT_EQ(m->getMultiActiveConfig(kEvent)["maxBlood"], 1000000);
    EXPECT_EQ(m->getMultiActiveTimeConfig(kEvent)["plain"], "击败神兽");
    EXPECT_EQ(m->getPropHurt(kEvent, kPaid), 50);
    // A prop that the shop rows do not list does no damage; the look-up gives 0 instead of
    // failing.
    EXPECT_EQ(m->getPropHurt(kEvent, 12345), 0);
    EXPECT_TRUE(m->getIsOpen(999));
}

TEST(BossLookups, AnEventWithoutRowsHasEmptyListsAndNoChoice) {
    BossWorld w;
    for (const char* t : {"buyItem", "exchangeItem", "onceAward", "allianceAward"}) w.table(t, json::array());
    // The user does hold props here. Storage is still empty further down, because it is drawn from
    // the event's shop rows and these are gone.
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
    // The paid prop is given first and the free one second, the reverse of the shop's order, so
    // the order of the list cannot come from the order of holding.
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
    // A count of 0 takes the paid prop out of storage and leaves the free one. The stored choice
    // still names the paid prop, and that is why the selection comes back empty instead of falling
    // back.
    EXPECT_EQ(m->getStoragePorpList(kEvent).size(), 1u);
    EXPECT_FALSE(m->getSelectPropID(kEvent));
}

// ---- entry and counts

TEST(BossCounts, BuyingRaisesThePairOfEachIdOrAppendsOne) {
    BossWorld w;
    auto m = w.bossModel();
    // The entry reply already counts one purchase of the free prop. Two more raise that pair to 3,
    // while the paid prop has no pair yet and gets a new one with 1.
    m->mappingEnter({{"info", json::array({300, 0})}, {"buy", json::array({json::array({kFree, 1})})}});
    const double gold = w.user().data.gold;
    int calls = 0;
    for (int64_t id : {kFree, kFree, kPaid}) {
        // An empty cost marks the free prop. In the paid one the last number is the amount, the
        // 100 by which the gold falls at the end.
        const json cost = id == kPaid ? json::array({1, 4, 0, 100}) : json::array();
        m->reqBuyItem({{"activityID", kEvent}, {"propID", id}, {"format", cost}}, [&](const json&) { ++calls; });
        const json sent = w.w.sent("091308");
        // The cost was passed in as format, yet it must not be among the keys sent.
        EXPECT_EQ(keysOf(sent), (std::set<std::string>{"cmd", "guid", "activityID", "propID"}));
        EXPECT_EQ(sent["propID"], id);
        // The same fixture answers all three purchases, so the id whose count and stock go up has
        // to come from the request.
        ASSERT_TRUE(w.w.reply("091308", testing_harness::ScreenWorld::fixture("server/091308.json")));
    }
    EXPECT_EQ(calls, 3);
    // Two pairs after three purchases: a repeated id raises its pair and does not add another.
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
    // A second entry reply on the same model, with faults in each part: the score is text, buy is
    // not an array, and exchange holds a pair with a text id and a bare number. Neither exchange
    // entry is kept.
    m->mappingEnter({{"info", json::array({"7"})}, {"buy", "none"}, {"exchange", json::array({json::array({"x", 1}), 5})}});
    EXPECT_EQ(m->d.surIntegral, 7);
    EXPECT_EQ(m->d.isPrize, 0);
    // The first reply had filled both lists, so empty ones here show that an entry reply replaces
    // the counts and does not add to them.
    EXPECT_TRUE(m->d.buy.empty());
    EXPECT_TRUE(m->d.exchange.empty());
}

TEST(BossCommands, AUseOnAFallenBossStillAwardsAndTakesTheProp) {
    BossWorld w;
    // Two are held so that one is left after the use; this tells taking one prop from clearing the
    // whole stock.
    w.hold(kPaid, 2);
    auto m = w.bossModel();
    const double gold = w.user().data.gold;
    // The checks inside the callback would go unnoticed if it never ran, hence the flag that is
    // tested afterwards.
    bool called = false;
    m->reqPropAck({{"activityID", kEvent}, {"propID", kPaid}}, [&] {
        called = true;
        // Stored and applied before the callback.
        EXPECT_EQ(m->d.txtBloodValue, 0);
        EXPECT_EQ(w.held(kPaid), 1);
    });
    EXPECT_EQ(keysOf(w.w.sent("091302")), (std::set<std::string>{"cmd", "guid", "activityID", "propID"}));
    json reply = testing_harness::ScreenWorld::fixture("server/091302.json");
    // Changes the fixture to a boss that is already down: index 0 is the hit points, 6 tells
    // whether this use made the kill, and 7 is the kill text.
    reply["info"][0] = 0;
    reply["info"][6] = 0;
    reply["info"][7] = "神兽已被击败";
    ASSERT_TRUE(w.w.reply("091302", reply));
    EXPECT_TRUE(called);
    // The 50 is the amount in the reply's one reward, 1, 4, 0, 50. It is paid although the hit
    // points are 0.
    EXPECT_EQ(w.user().data.gold, gold + 50);
    EXPECT_EQ(m->d.surIntegral, 350);
    EXPECT_EQ(m->d.isMykill, 0);
    EXPECT_EQ(m->d.killText, "神兽已被击败");
    EXPECT_EQ(m->d.perDataInfo.size(), 3u);
    EXPECT_EQ(m->d.tReward, json::array({json::array({1, 4, 0, 50})}));
    EXPECT_EQ(m->d.rankOneTopTen.size(), 3u);
    EXPECT_EQ(m->d.allianceRankTopTen.size(), 2u);
    EXPECT_EQ(m->d.todoNotice.size(), 1u);
    // No prize has been taken on this model, so hit points of 0 give the fallen state.
    EXPECT_EQ(m->getBossStatus(kEvent), MultiActiveViewModel::kFallen);
}

}  // namespace
