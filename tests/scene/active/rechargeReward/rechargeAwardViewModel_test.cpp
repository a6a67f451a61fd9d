// The recharge reward model: the amounts and claimed tiers of the enter reply, the two tabs'
// red dots, the daily tiers on offer, the lock and next-tier helpers, the date text, and
// the two claims with their awards and refusals.
#include "scene/active/common/activeWorld.hpp"

namespace {

using namespace active_test;
using client::RechargeAwardViewModel;

// Builds a daily tier. isDaily is JSON so that a test can pass a number, a text or null; an
// unLockRMB of 0 marks a tier that waits on no other.
json dayTier(double rmb, json isDaily = 0, double unLockRMB = 0) {
    return {{"RMB", rmb}, {"title", "充值"}, {"rewardFormat", json::array({{1, 2, 0, 1000}})},
            {"unLockRMB", unLockRMB}, {"isDaily", std::move(isDaily)}};
}
json rebateTier(double rmb, double unLockRMB = 0) { return {{"RMB", rmb}, {"gold", rmb}, {"unLockRMB", unLockRMB}}; }

struct RechargeWorld : ActiveWorld {
    std::shared_ptr<RechargeAwardViewModel> m = model<RechargeAwardViewModel>("active.rechargeAwardView");
    // Sends the enter request and delivers its answer before returning, since the callback fills a
    // local variable.
    json enter(const json& reply = testing_harness::ScreenWorld::fixture("server/090001.json")) {
        json got;
        m->reqEnter([&got](const json& r) { got = r; });
        EXPECT_TRUE(w.reply(RechargeAwardViewModel::kEnterCmd, reply));
        return got;
    }
    // The daily recharge runs (or not) now.
    void dailyRuns(bool runs) {
        setNow(kMarch14 + 5000);
        // The clock stands at 5000 seconds into the day. A row starting at 6000 is still to come,
        // which makes the family closed without removing its row.
        const double a = runs ? kMarch14 : kMarch14 + 6000;
        family(5, json::array({timeRow(1, a, a, a + kDay, a + kDay)}));
    }
};

TEST(RechargeRewardModel, EnterTakesTheRebatePairAndTodaysAmountAndTiers) {
    RechargeWorld t;
    const json reply = testing_harness::ScreenWorld::fixture("server/090001.json");
    EXPECT_EQ(t.enter(reply), reply);
    EXPECT_EQ(t.w.sent("090001")["guid"], t.user().data.guid);
    EXPECT_EQ(t.m->d.rechargeRebateData.total, 600);
    EXPECT_EQ(t.m->d.rechargeRebateData.claimed, (std::vector<double>{100, 200}));
    EXPECT_EQ(t.m->d.rechargeRMB, 120);
    EXPECT_EQ(t.m->d.rechargeLevel, (std::vector<double>{60}));
    // The screen's own copy is replaced whole by the mapping.
    t.m->mappingEnter({{"info", json::array({"50"})}, {"day", json::array({"30", json::array({"30", "x"})})}});
    EXPECT_EQ(t.m->d.rechargeRebateData.total, 50);
    EXPECT_TRUE(t.m->d.rechargeRebateData.claimed.empty());
    EXPECT_EQ(t.m->d.rechargeRMB, 30);
    EXPECT_EQ(t.m->d.rechargeLevel, (std::vector<double>{30}));
    // An empty reply resets both tabs to zero instead of keeping the old amounts.
    t.m->mappingEnter(json::object());
    EXPECT_EQ(t.m->d.rechargeRebateData.total, 0);
    EXPECT_EQ(t.m->d.rechargeRMB, 0);
    EXPECT_TRUE(t.m->d.rechargeLevel.empty());
}

TEST(RechargeRewardModel, OpenWhileEitherFamilyRuns) {
    RechargeWorld t;
    const double now = kMarch14 + 5000;
    t.setNow(now);
    // The ended row has its end exactly now and its last time ten seconds ahead. It counts as
    // closed, so the end is exclusive and the last time does not keep a recharge family open.
    const json runs = timeRow(1, now - 10, now - 1, now + 1, now + 10), ended = timeRow(1, now - 10, now - 5, now, now + 10);
    struct Case {
        json rebate, daily;
        bool rebateOpen, dailyOpen;
    };
    // One running row is enough, wherever it stands: the second case has the ended row first.
    // Either family alone opens the whole entry.
    for (const Case& c : {Case{json::array({runs}), json::array({ended}), true, false},
                          Case{json::array({ended}), json::array({ended, runs}), false, true},
                          Case{json::array({ended}), json::array(), false, false}}) {
        t.family(3, c.rebate);
        t.family(5, c.daily);
        EXPECT_EQ(t.m->checkRechargeRebateOpen(), c.rebateOpen);
        EXPECT_EQ(t.m->checkDayRechargeOpen(), c.dailyOpen);
        EXPECT_EQ(t.m->getIsOpen(), c.rebateOpen || c.dailyOpen);
    }
}

struct RedCase {
    const char* name;
    json tiers;
    double amount;
    std::vector<double> claimed;
    bool red;
};

class RebateRed : public testing::TestWithParam<RedCase> {};

TEST_P(RebateRed, AnyReachedUnclaimedTierShownOrNot) {
    const RedCase& c = GetParam();
    RechargeWorld t;
    t.table("activityRecharge", c.tiers);
    // Set directly, without an enter reply, so the amount and the claimed list are exactly those
    // of the case.
    t.m->d.rechargeRebateData = {c.amount, c.claimed};
    EXPECT_EQ(t.m->isAddRed(), c.red);
    // The daily tab's dot follows the same test over its own table and amounts.
    t.table("activityDayRecharge", c.tiers);
    t.m->d.rechargeRMB = c.amount;
    t.m->d.rechargeLevel = c.claimed;
    EXPECT_EQ(t.m->isAddRedEvery(), c.red);
}

// A tier is reached when the amount equals it, so 200 of 200 counts. The order of the claimed list
// does not matter. Rows without an amount, entries that are no objects and a missing table give no
// dot and no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebateRed,
    testing::Values(
        RedCase{"nothingClaimedOneReached", json::array({rebateTier(100), rebateTier(200)}), 100, {}, true},
        RedCase{"amountEqualToTheTier", json::array({rebateTier(100), rebateTier(200)}), 200, {100}, true},
        RedCase{"allReachedClaimed", json::array({rebateTier(100), rebateTier(200)}), 900, {200, 100}, false},
        RedCase{"noneReached", json::array({rebateTier(100), rebateTier(200)}), 99, {}, false},
        // 200 is reached but hidden by the screen: its row waits on the 500 row before it.
        RedCase{"reachedButHidden", json::array({rebateTier(100), rebateTier(500, 50), rebateTier(200, 50)}), 300, {100}, true},
        RedCase{"rmbAsText", json::array({{{"RMB", "100"}}}), 150, {}, true},
        RedCase{"rowWithoutRmb", json::array({json::object(), 7}), 150, {}, false},
        RedCase{"noTable", json(nullptr), 150, {}, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(RechargeRewardModel, TheFixtureTablesGiveBothDotsAfterTheCannedEnter) {
    RechargeWorld t;
    // The tables are there already, but before the enter reply the amounts are zero and no tier is
    // reached.
    EXPECT_FALSE(t.m->isAddRed());
    EXPECT_FALSE(t.m->isAddRedEvery());
    t.enter();
    EXPECT_TRUE(t.m->isAddRed());       // 300 of 600 unclaimed
    EXPECT_TRUE(t.m->isAddRedEvery());  // 120 of 120 unclaimed
}

TEST(RechargeRewardModel, DailyTiersOnOfferAreTheDailyRowsAndTheRestWhileTheFamilyRuns) {
    RechargeWorld t;
    // 1 and "1" mark a daily row; 0 and null mark one that is offered while the family runs.
    t.table("activityDayRecharge", json::array({dayTier(60, 1), dayTier(120, 0), dayTier(180, "1"), dayTier(240, nullptr)}));
    t.dailyRuns(false);
    // Positions count from 1 and refer to the full table, so the third row stays 3 although it is
    // the second one offered.
    EXPECT_EQ(t.m->getOpenActiveIndexs(), (std::vector<size_t>{1, 3}));
    t.dailyRuns(true);
    EXPECT_EQ(t.m->getOpenActiveIndexs(), (std::vector<size_t>{1, 2, 3, 4}));
    // The fixture's odd rows are daily.
    t.server().data.forget("activityDayRecharge");
    t.dailyRuns(false);
    const auto offered = t.m->getOpenActiveIndexs();
    ASSERT_EQ(offered.size(), 15u);
    EXPECT_EQ(offered.front(), 1u);
    EXPECT_EQ(offered.back(), 29u);
}

TEST(RechargeRewardModel, TheTierBeforeAndTheNextTier) {
    RechargeWorld t;
    // The unlock amounts are deliberately not the amounts of the preceding tiers, which shows what
    // getIsPreAward looks at.
    t.table("activityDayRecharge", json::array({dayTier(60), dayTier(120, 0, 30), dayTier(180, 0, 60)}));
    t.m->d.rechargeLevel = {60};
    EXPECT_TRUE(t.m->getIsPreAward(1));  // nothing before the first tier to wait on
    EXPECT_TRUE(t.m->getIsPreAward(2));
    // Position 3 waits for the 120 tier before it, which is unclaimed. Its own unlock amount of 60
    // is in the claimed list and does not help.
    EXPECT_FALSE(t.m->getIsPreAward(3));
    // A position past the end of the table is answered with false, not with an error.
    EXPECT_FALSE(t.m->getIsPreAward(9));
    EXPECT_EQ(t.m->isHadNextLevel(1), 2u);
    EXPECT_EQ(t.m->isHadNextLevel(2), 3u);
    // 0 means there is no next tier; it cannot be mistaken for a position because these start at
    // 1.
    EXPECT_EQ(t.m->isHadNextLevel(3), 0u);
    t.table("activityDayRecharge", nullptr);
    EXPECT_EQ(t.m->isHadNextLevel(1), 0u);
    EXPECT_FALSE(t.m->getIsPreAward(2));
}

TEST(RechargeRewardModel, TheDateTextOfTwoDays) {
    RechargeWorld t;
    EXPECT_EQ(t.m->getDateStr(kMarch14, kMarch14 + 6 * kDay), "03月14日-03月20日");
    // The last second of 14 March and five seconds into 20 March give the same text, as the time
    // within the day is ignored.
    EXPECT_EQ(t.m->getDateStr(kMarch14 + kDay - 1, kMarch14 + 6 * kDay + 5), "03月14日-03月20日");
}

TEST(RechargeRewardModel, ADailyClaimAppendsTheTierAndAppliesTheAwardList) {
    RechargeWorld t;
    t.enter();
    const json reply = testing_harness::ScreenWorld::fixture("server/090801.json");
    const double money = t.user().data.money, held = t.user().prop(7)->number;
    json got;
    t.m->reqRechargeAward(120, [&](const json& r) {
        got = r;
        // Checked inside the callback, since the award must already be applied when the screen
        // hears of it.
        EXPECT_EQ(t.user().data.money, money + 20000);
    });
    EXPECT_EQ(t.w.sent("090801")["rmb"], 120);
    EXPECT_EQ(t.w.sent("090801")["guid"], t.user().data.guid);
    ASSERT_TRUE(t.w.reply("090801", reply));
    EXPECT_EQ(got, reply);
    EXPECT_EQ(t.m->d.rechargeLevel, (std::vector<double>{60, 120}));
    EXPECT_EQ(t.user().prop(7)->number, held + 2);
    // 120 was the last tier reached and not yet claimed, so the dot goes without another enter
    // request.
    EXPECT_FALSE(t.m->isAddRedEvery());
}

TEST(RechargeRewardModel, ARebateClaimAppendsTheTierAndAppliesItsOneRecord) {
    RechargeWorld t;
    t.enter();
    const double gold = t.user().data.gold;
    json got;
    t.m->reqRechargeRebateGetAward(300, [&got](const json& r) { got = r; });
    EXPECT_EQ(t.w.sent("090901")["rmb"], 300);
    ASSERT_TRUE(t.w.reply("090901", testing_harness::ScreenWorld::fixture("server/090901.json")));
    // A rebate reply has one bare record as its reward, where the daily claim's reply has a list
    // of records. The two claims must unpack it differently.
    EXPECT_EQ(got["reward"], json::array({1, 4, 0, 300}));
    EXPECT_EQ(t.user().data.gold, gold + 300);
    EXPECT_EQ(t.m->d.rechargeRebateData.claimed, (std::vector<double>{100, 200, 300}));
    // A reply without its record still marks the tier.
    t.m->reqRechargeRebateGetAward(400, nullptr);
    // The reply is empty, so the 400 appended to the claimed list can only come from the request.
    ASSERT_TRUE(t.w.reply("090901", json::object()));
    EXPECT_EQ(t.user().data.gold, gold + 300);
    EXPECT_EQ(t.m->d.rechargeRebateData.claimed.back(), 400);
}

TEST(RechargeRewardModel, ARefusedClaimLeavesBothClaimedListsUnchanged) {
    RechargeWorld t;
    t.enter();
    const double gold = t.user().data.gold, money = t.user().data.money;
    bool called = false;
    t.m->reqRechargeAward(120, [&called](const json&) { called = true; });
    ASSERT_TRUE(t.refuse("090801"));
    t.m->reqRechargeRebateGetAward(300, [&called](const json&) { called = true; });
    ASSERT_TRUE(t.refuse("090901"));
    EXPECT_FALSE(called);
    // Claimed tiers are added on success and not when the request is sent; otherwise a refusal
    // would leave a tier marked and its award lost to view.
    EXPECT_EQ(t.m->d.rechargeLevel, (std::vector<double>{60}));
    EXPECT_EQ(t.m->d.rechargeRebateData.claimed, (std::vector<double>{100, 200}));
    EXPECT_EQ(t.user().data.gold, gold);
    EXPECT_EQ(t.user().data.money, money);
}

}  // namespace
