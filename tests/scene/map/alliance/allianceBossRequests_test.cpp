// The boss raid's requests: the opening window and price, the boss table, and the sortie
// list with the servant picker.
#include <gtest/gtest.h>

#include "allianceWorld.hpp"
#include "client/model/servantModel.hpp"
#include "client/util/loose.hpp"

namespace {

using json = nlohmann::json;
using alliance_test::aBase;
using alliance_test::AllianceWorld;
using Model = client::AllianceViewModel;

// Times are seconds of the day. The window runs from 3600 (1:00) to 82800 (23:00) with both ends
// included, so 3599 and 82801 are the nearest closed seconds.
TEST(AllianceBoss, TheOpeningWindowRunsFromOneToTwentyThree) {
    struct Case {
        double at;
        bool open;
    };
    AllianceWorld t;
    for (const Case& c : {Case{3599, false}, Case{3600, true}, Case{82800, true}, Case{82801, false},
                          Case{0, false}, Case{86399, false}}) {
        // The hint of a closed case has to be cleared first, or it would still be found in the
        // open case that follows.
        t.settle();
        t.at(c.at);
        EXPECT_EQ(t.m.checkCanOpenBoss(), c.open) << c.at;
        EXPECT_EQ(t.shown("副本BOSS休息，请在1点后开启！"), !c.open) << c.at;
    }
    t.settle();
    t.at(3599);
    // With this much wealth the price can't be what stops the request, so only the closed window
    // can.
    t.user().data.alliance.wealth = 1e9;
    t.m.reqOpenRaid(1, 1, nullptr);
    EXPECT_EQ(t.sentCount("180501"), 0u);
}

TEST(AllianceBoss, OpeningWithExactlyThePriceIsSentAndReducesIt) {
    AllianceWorld t;
    // The prices are read from the boss table, so the test keeps its meaning when the table
    // changes.
    const json& row = t.m.getBossConfigByBossLV(2);
    const double wealth = loose::num(row, "wealth", 0), gold = loose::num(row, "gold", 0);
    ASSERT_GT(wealth, 0);
    t.m.reqRaid(nullptr);
    // A boss row is its level, its state and its blood. State 1 means open; none of the three has
    // it, so the flag stays 0.
    ASSERT_TRUE(t.w.reply("180500", {{"aBase", aBase(1001, "青云")}, {"boss", {{1, 2, 0}, {2, 0, 100}, {3, 0, 100}}},
                                     {"servant", json::array()}}));
    EXPECT_EQ(t.m.d.allianceInfo.isOpenBoss, 0);
    // One below the price is refused without a request, and the exact price is accepted: the
    // comparison includes equality.
    t.user().data.alliance.wealth = wealth - 1;
    t.m.reqOpenRaid(2, Model::kOpenByWealth, nullptr);
    EXPECT_TRUE(t.shown("费用不足"));
    EXPECT_EQ(t.sentCount("180501"), 0u);
    t.user().data.alliance.wealth = wealth;
    t.m.reqOpenRaid(2, Model::kOpenByWealth, nullptr);
    EXPECT_EQ(t.w.sent("180501")["bossLV"], 2);
    json opened = aBase(1001, "青云", 2, 500, 0);
    opened[12] = 1;
    ASSERT_TRUE(t.w.reply("180501", {{"aBase", opened}, {"notice", {{7, {"甲", 1, 2}, "t"}}}}));
    // Boss 2 is at index 1. Its state turns to 1 although the reply has no boss list, so the model
    // changes the row itself.
    EXPECT_EQ(t.m.d.bossList[1][1], 1);
    EXPECT_EQ(t.m.d.allianceInfo.isOpenBoss, 1);
    EXPECT_EQ(t.m.d.tRecord.size(), 1u);
    // The player had exactly the price, so nothing is left.
    EXPECT_EQ(t.user().data.alliance.wealth, 0);
    // The refusal from the wealth attempt must be gone, or it would satisfy the check for the gold
    // attempt below.
    t.settle();
    t.user().data.gold = gold - 1;
    t.m.reqOpenRaid(3, Model::kOpenByGold, nullptr);
    EXPECT_TRUE(t.shown("费用不足"));
    // Boss 3 has its own row, so its gold price is read again instead of reusing the one of boss
    // 2.
    const double gold3 = loose::num(t.m.getBossConfigByBossLV(3), "gold", 0);
    t.user().data.gold = gold3;
    t.m.reqOpenRaid(3, Model::kOpenByGold, nullptr);
    ASSERT_TRUE(t.w.reply("180501", {{"aBase", aBase(1001, "青云")}}));
    EXPECT_EQ(t.user().data.gold, 0);
}

TEST(AllianceBoss, ABossLevelBeyondTheTableGivesTheLastRow) {
    AllianceWorld t;
    const client::cfg::Table& rows = t.w.c().serverData->table("allianceBoss");
    ASSERT_FALSE(loose::list(rows).empty());
    // The addresses are compared, which shows that the result is the table's last row itself and
    // not a copy with equal content.
    EXPECT_EQ(&t.m.getBossConfigByBossLV(999), &loose::list(rows).back());
    EXPECT_EQ(loose::integer(loose::get(t.m.getBossConfigByBossLV(2), "bossLV")), 2);
}

TEST(AllianceBoss, AListWithAnOpenBossSetsTheFlag) {
    AllianceWorld t;
    t.m.reqRaid(nullptr);
    // Boss 2 comes with state 1, which is enough to set the flag without opening anything from
    // here. Servant 4 has fought once and can be restored.
    ASSERT_TRUE(t.w.reply("180500", {{"aBase", aBase(1001, "青云")}, {"boss", {{1, 2, 0}, {2, 1, 100}}},
                                     {"servant", {{4, 1, 1}}}}));
    EXPECT_EQ(t.m.d.allianceInfo.isOpenBoss, 1);
    EXPECT_EQ(t.m.getServantStatus(4), client::SortieList::kRestorable);
}

// The result is 0 when there are fewer servants than asked for, so a caller that needs a real one
// has to check it.
int64_t someServant(AllianceWorld& t, size_t index = 0) {
    const auto order = t.m.getServantOrder(0);
    return order.size() > index ? order[index]->servantID : 0;
}

TEST(AllianceBoss, AnAttackUpdatesTheSortieListBossAndContributions) {
    AllianceWorld t;
    const int64_t id = someServant(t);
    ASSERT_GT(id, 0);
    t.m.reqRaid(nullptr);
    ASSERT_TRUE(t.w.reply("180500", {{"boss", {{1, 1, 500}}}, {"servant", json::array()}}));
    t.user().data.alliance.contribution = 10;
    t.user().data.alliance.contributionAll = 20;
    // These values can't come from the reply, so they show whether the callback has run.
    double blood = -1, value = -1;
    int64_t lv = 0;
    t.m.reqFight(1, id, [&](double b, double v, int64_t l, const json&) {
        blood = b;
        value = v;
        lv = l;
    });
    // The third number of "my" is the contribution earned, 5, which raises both the current amount
    // (10 to 15) and the total (20 to 25).
    ASSERT_TRUE(t.w.reply("180505", {{"boss", {1, 1, 300}}, {"firstNotice", {{0, "甲", id, 0, 200, "t"}}},
                                     {"my", {0, 200, 5, json::array()}}, {"aBase", aBase(1001, "青云")}}));
    EXPECT_EQ(blood, 300);
    EXPECT_EQ(lv, 1);
    // The value handed to the callback is the servant's own fight value, not the 200 reported in
    // the reply.
    EXPECT_DOUBLE_EQ(value, t.user().servant(id)->getFightValue());
    EXPECT_EQ(t.m.d.bossList[0], json::array({1, 1, 300}));
    EXPECT_EQ(t.m.d.tBossRecord.size(), 1u);
    ASSERT_EQ(t.m.d.servants.entries().size(), 1u);
    // The servant wasn't in the sortie list before, so the attack adds an entry with one fight and
    // the flag that makes it restorable.
    EXPECT_EQ(t.m.d.servants.entries()[0], (client::SortieList::Entry{id, 1, 1}));
    EXPECT_EQ(t.m.getServantStatus(id), client::SortieList::kRestorable);
    EXPECT_EQ(t.user().data.alliance.contribution, 15);
    EXPECT_EQ(t.user().data.alliance.contributionAll, 25);
    // The kill grants its award once.
    const double gold = t.user().data.gold;
    t.m.reqFight(1, someServant(t, 1), nullptr);
    // State 2 with no blood left is the kill. The award adds 70 gold, and the 5 contribution
    // brings the total from 25 to 30. The reply has no notice and no alliance data, and the model
    // must cope without them.
    ASSERT_TRUE(t.w.reply("180505", {{"boss", {1, 2, 0}}, {"my", {1, 300, 5, {1, 4, 0, 70}}}}));
    EXPECT_EQ(t.user().data.gold, gold + 70);
    EXPECT_EQ(t.user().data.alliance.contributionAll, 30);
}

TEST(AllianceBoss, ARestoredServantStandsInThePickersFirstGroup) {
    AllianceWorld t;
    const auto all = t.m.getServantOrder(0);
    ASSERT_GE(all.size(), 3u);
    const int64_t restored = all[0]->servantID, once = all[1]->servantID, spent = all[2]->servantID;
    // An entry is the servant's id, the number of fights and a flag. One fight with the flag at 0
    // means restored and available, one fight with the flag at 1 means restorable, and two fights
    // mean spent.
    t.m.d.servants.assign({{restored, 1, 0}, {once, 1, 1}, {spent, 2, 0}});
    EXPECT_EQ(t.m.getServantStatus(restored), client::SortieList::kAvailable);
    EXPECT_EQ(t.m.getServantStatus(once), client::SortieList::kRestorable);
    EXPECT_EQ(t.m.getServantStatus(spent), client::SortieList::kSpent);
    const auto order = t.m.getServantOrder(0);
    EXPECT_EQ(order.back()->servantID, once) << "the only fought-once servant comes last";
    // Neither the restored nor the spent servant counts as being in battle, so having an entry in
    // the sortie list isn't enough.
    EXPECT_EQ(t.m.isBattle().count(restored), 0u);
    EXPECT_EQ(t.m.isBattle().count(spent), 0u);
    const auto next = t.m.getNotCombat();
    EXPECT_EQ(std::count(next.begin(), next.end(), once), 0);
    // The restored servant must be offered again exactly once, while the one who still needs
    // restoring is left out.
    EXPECT_EQ(std::count(next.begin(), next.end(), restored), 1);
}

TEST(AllianceBoss, EveryServantFlaggedLeavesNoneToOffer) {
    AllianceWorld t;
    json list = json::array();
    for (client::ServantModel* s : t.m.getServantOrder(0)) list.push_back({s->servantID, 1, 1});
    t.m.d.servants.assign(list);
    // With nobody to offer, the result is a single 0 and not an empty list, so a caller can take
    // the first element but must treat 0 as no servant.
    EXPECT_EQ(t.m.getNotCombat(), (std::vector<int64_t>{0}));
}

TEST(AllianceBoss, TheOfferedServantFollowsTheModelsDirection) {
    AllianceWorld t;
    // The direction is read from the model at each call, so changing it between two calls is
    // enough to turn the order around.
    t.m.d.upDown = client::SortieList::kDescending;
    const auto strong = t.m.getNotCombat();
    t.m.d.upDown = client::SortieList::kAscending;
    const auto weak = t.m.getNotCombat();
    // With fewer than two servants the first and last would be the same, and the comparisons below
    // would prove nothing.
    ASSERT_GE(strong.size(), 2u);
    EXPECT_GE(t.user().servant(strong.front())->getFightValue(), t.user().servant(strong.back())->getFightValue());
    EXPECT_LE(t.user().servant(weak.front())->getFightValue(), t.user().servant(weak.back())->getFightValue());
}

}  // namespace
