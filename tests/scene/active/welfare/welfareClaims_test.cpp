// The welfare hall model: the sign-in calendar, the claim tests, the strip's welfare icon,
// the unlock lists, the three claims and the card purchase.
#include "scene/active/welfare/welfareHallWorld.hpp"

namespace {

using namespace welfare_hall_test;

// The calendar shows eleven days with today in the sixth column, so day 10 runs from 5 to 15. It
// never starts before day 1: days 1 to 6 all show 1 to 11, and day 7 is the first to shift it, to
// 2 to 12.
TEST(WelfareHallModel, CalendarColumnsFollowToday) {
    HallWorld t;
    struct Case {
        int64_t curDay, first, last;
    };
    for (const Case& c : {Case{10, 5, 15}, Case{4, 1, 11}, Case{20, 15, 25}, Case{6, 1, 11}, Case{7, 2, 12}, Case{1, 1, 11}}) {
        t.m->d.curDay = c.curDay;
        EXPECT_EQ(t.m->getItemDay(1), c.first) << c.curDay;
        EXPECT_EQ(t.m->getItemDay(11), c.last) << c.curDay;
        // Below day 6 today stands left of the sixth column, so the check would not hold there.
        if (c.curDay > 6) {
            EXPECT_EQ(t.m->getItemDay(6), c.curDay);
        }
    }
}

TEST(WelfareHallModel, SignDaysCycleOverTheTable) {
    HallWorld t;
    t.signRows(7);
    // With seven rows the cycle is (day - 1) % 7 + 1, so 7 stays 7, 8 wraps to 1 and 20 gives 6.
    // Taking day % 7 alone would turn 7 and 14 into 0, a day without awards.
    const std::pair<int64_t, int64_t> cases[] = {{1, 1}, {7, 7}, {8, 1}, {14, 7}, {15, 1}, {20, 6}};
    for (auto [day, cycle] : cases) EXPECT_EQ(t.m->getSignDay(day), cycle) << day;
    EXPECT_EQ(t.m->getSignAwards(t.m->getSignDay(8)), json::array({json::array({1, 2, 0, 100})}));
    EXPECT_EQ(t.m->getSignAwards(t.m->getSignDay(14)), json::array({json::array({1, 2, 0, 700})}));
    // getSignAwards does not wrap by itself: 8 is past the seven rows and 0 is before them, so
    // both give an empty list. Callers pass the day through getSignDay first.
    EXPECT_EQ(t.m->getSignAwards(8), json::array());
    EXPECT_EQ(t.m->getSignAwards(0), json::array());
    // No table: no cycle to wrap, no awards.
    t.table("signReward", nullptr);
    // getSignDay has to cope with zero rows here, where a plain modulo would divide by zero.
    EXPECT_EQ(t.m->getSignAwards(t.m->getSignDay(3)), json::array());
}

// One row of the claim table: a tab's type and tier, an optional change to the common state, and
// whether its award can be claimed.
struct ClaimCase {
    const char* name;
    int64_t type, tier;
    std::function<void(HallWorld&)> set;
    bool can;
};

class ClaimTest : public testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimTest, FollowsTheTabsOwnTypeAndTier) {
    const ClaimCase& c = GetParam();
    HallWorld t;
    // Mapped before the case's own change, because some cases write into the model's data and a
    // later mapping would overwrite them.
    t.m->mappingEnter({{"info", info(json::array({3, 0}), allTypes())}});
    t.user().data.vipLV = 3;
    t.user().data.RMB = 10;
    // The common state is VIP level 3 with tier 2 already claimed and some money topped up. Each
    // case then fails or passes for one reason: tier 3 is reached and open, tier 2 is claimed, and
    // tier 4 is above the level.
    t.user().sceneData.vipWelfare = json::array({2});
    if (c.set) c.set(t);
    EXPECT_EQ(t.m->getIsCanGetAward(c.type, c.tier), c.can);
}

// A first charge needs both a top-up and an unset claim mark, which is the second value of info
// entry 0. Types 3 and 5 have nothing to claim from their tab, whatever the state.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTest,
    testing::Values(ClaimCase{"signOpen", 1, 1, nullptr, true},
                    ClaimCase{"signed", 1, 1, [](HallWorld& t) { t.m->d.isSign = 1; }, false},
                    ClaimCase{"firstChargeToppedUpUnclaimed", 2, 1, nullptr, true},
                    ClaimCase{"firstChargeNoTopUp", 2, 1, [](HallWorld& t) { t.user().data.RMB = 0; }, false},
                    ClaimCase{"firstChargeClaimed", 2, 1, [](HallWorld& t) { t.m->d.activeInfo[0][1] = 1; }, false},
                    ClaimCase{"vipTierReachedUnclaimed", 4, 3, nullptr, true},
                    ClaimCase{"vipTierClaimed", 7, 2, nullptr, false},
                    ClaimCase{"vipTierAbove", 8, 4, nullptr, false},
                    ClaimCase{"monthCardNever", 3, 1, nullptr, false},
                    ClaimCase{"groupNever", 5, 1, nullptr, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(WelfareHallModel, StripIconFirstTopUpThenVipSwitchThenLowestTier) {
    struct Case {
        Switch firstChat, vip;
        json flush, claimed;
        int icon;
    };
    // While the first-charge switch is on, flush [-1, 1] or [5, 0] gives -1. Otherwise the VIP
    // switch must be on, and the lowest unclaimed tier from 2 to 8 is taken: with "2" and 4
    // claimed that is 3, since ids sent as text count too. With all of them claimed, or VIP off,
    // the result is 0.
    for (const Case& c : {Case{1, 1, json::array({-1, 1}), json::array(), -1},
                          Case{1, 1, json::array({5, 0}), json::array(), -1},
                          Case{1, 1, json::array({0, 1}), json::array(), 2},
                          Case{0, 1, json::array({-1, 0}), json::array({2, 3}), 4},
                          Case{1, 0, json::array({0, 1}), json::array(), 0},
                          Case{1, 1, json::array({1, 1}), json::array({2, 3, 4, 5, 6, 7, 8}), 0},
                          Case{1, 1, json::array({1, 1}), json::array({"2", 4}), 3}}) {
        HallWorld t;
        t.user().data.isFirstChat = c.firstChat;
        t.user().data.isVip = c.vip;
        t.user().data.isOpenWelfare = 0;  // a hidden tier tab is still offered
        // Level 1 is below every tier, so the icon offers a tier that the player has not reached
        // yet.
        t.user().data.vipLV = 1;
        t.user().sceneData.firstFlush = c.flush;
        t.user().sceneData.vipWelfare = c.claimed;
        EXPECT_EQ(t.m->isOpenVipIcon(), c.icon) << c.flush << c.claimed;
    }
}

TEST(WelfareHallModel, UnlockListsByConditionType) {
    HallWorld t;
    auto& p = t.user().data;
    p.officeLV = 5;
    p.map = json::array({0, 3, 0, 0});
    p.isHadAdultChild = 1;
    // The counts come from the login, so the rows for types 3 and 5 sit exactly at the limit and
    // one above it, whatever the fixture holds.
    const double servants = static_cast<double>(t.user().getExistServants().size());
    const double children = static_cast<double>(p.childs.size());
    // Office level 5 meets a need of 5 but not 6, and the servant and child counts work the same
    // way. Type 2 is strict: with 3 in the map, a need of 2 is met and a need of 3 is not. The row
    // of type 9 and the entry that is no object land in neither list.
    t.unlocks(json::array({unlockRow(1, 1, 5), unlockRow(2, 1, 6), unlockRow(3, 2, 2), unlockRow(4, 2, 3),
                           unlockRow(5, 3, servants), unlockRow(6, 3, servants + 1), unlockRow(7, 4, 1), unlockRow(8, 4, 2),
                           unlockRow(9, 5, children), unlockRow(10, 5, children + 1), unlockRow(11, 9, 0), json("x")}));
    const auto table = t.m->getUnlockTable();
    auto ids = [](const std::vector<json>& rows) {
        std::vector<int64_t> out;
        for (const json& r : rows) out.push_back(r["id"].get<int64_t>());
        return out;
    };
    EXPECT_EQ(ids(table.unlocked), (std::vector<int64_t>{1, 3, 5, 7, 9}));
    EXPECT_EQ(ids(table.locked), (std::vector<int64_t>{2, 4, 6, 8, 10}));
}

TEST(WelfareHallModel, VipTierAwardsAndUnlocks) {
    HallWorld t;
    // The tiers sit in the third entry as pairs of tier and awards. Tier 3 occurs twice and the
    // first one wins, giving 30 and not 99. Tier 5 has no awards and tier 2 has no row, and both
    // give an empty list.
    t.table("rechargeReward", json::array({json::array({json::array({1, 2, 0, 5})}), 0,
                                           json::array({json::array({3, json::array({json::array({1, 4, 0, 30})})}), json::array({"5"}),
                                                        json::array({3, json::array({json::array({1, 4, 0, 99})})})})}));
    EXPECT_EQ(t.m->tierAwards(3), json::array({json::array({1, 4, 0, 30})}));
    EXPECT_EQ(t.m->tierAwards(5), json::array());
    EXPECT_EQ(t.m->tierAwards(2), json::array());
    // Each tier from 2 to 8 unlocks one thing, given as kind and id. Tier 1 has none, so the
    // result is optional and must be checked before use.
    const std::tuple<int64_t, int64_t, int64_t> unlocks[] = {{2, 4, 16}, {3, 3, 22}, {4, 4, 17}, {5, 3, 46},
                                                            {6, 4, 18}, {7, 3, 47}, {8, 4, 19}};
    for (auto [tier, kind, id] : unlocks) {
        ASSERT_TRUE(ActiveViewModel::vipUnlockFormat(tier)) << tier;
        EXPECT_EQ(ActiveViewModel::vipUnlockFormat(tier)->kind, kind);
        EXPECT_EQ(ActiveViewModel::vipUnlockFormat(tier)->id, id);
    }
    EXPECT_FALSE(ActiveViewModel::vipUnlockFormat(1));
    t.table("rechargeReward", nullptr);
    EXPECT_EQ(t.m->tierAwards(3), json::array());
}

TEST(WelfareHallModel, SignInTakesTheServersCountAndTheReplysAwards) {
    HallWorld t;
    t.m->mappingEnter({{"info", info(json::array({4, 0}), allTypes())}});
    t.user().data.gold = 0;
    int done = 0;
    t.m->reqSignInfo([&done](const json&) { ++done; });
    // A refusal leaves today unsigned and skips the callback, so the same request can be sent
    // again.
    ASSERT_TRUE(t.refuse("090201"));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(t.m->d.isSign, 0);
    t.m->reqSignInfo([&done](const json&) { ++done; });
    // The reply holds the new count of signed days and the awards. Four days signed had already
    // made today day 5, and the count of 5 is stored as it is, so the day does not jump to 6.
    ASSERT_TRUE(t.w.reply("090201", {{"info", json::array({5, json::array({json::array({1, 4, 0, 50})})})}}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.m->d.isSign, 1);
    EXPECT_EQ(t.m->d.curDay, 5);
    EXPECT_FALSE(t.m->getIsCanGetAward(1, 1));
    EXPECT_EQ(t.user().data.gold, 50);
}

TEST(WelfareHallModel, FirstChargeClaimUnlocksServant24AndAppliesTheReply) {
    HallWorld t;
    t.m->mappingEnter({{"info", info(json::array({4, 0}), allTypes())}});
    // Topped up and not yet claimed, the state in which the claim is allowed.
    t.m->d.activeInfo[0] = json::array({1, 0});
    t.user().data.RMB = 30;
    t.user().data.gold = 0;
    t.user().data.unLockServantList.clear();
    int done = 0;
    t.m->reqFirstChargeInfo([&done] { ++done; });
    EXPECT_EQ(t.w.sent("090300")["guid"], t.user().data.guid);
    ASSERT_TRUE(t.w.reply("090300", {{"info", json::array({json::array({1, 4, 0, 70})})}}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.m->firstChargeClaimed(), 1);
    EXPECT_EQ(t.user().data.gold, 70);
    // The strip's icon reads this record, so the claim has to update it as well as the model: the
    // amount topped up, then the claimed mark.
    EXPECT_EQ(t.user().sceneData.firstFlush, json::array({30, 1}));
    const auto& queue = t.user().data.unLockServantList;
    // The reply lists only gold, so servant 24 is queued by the claim itself.
    EXPECT_NE(std::find(queue.begin(), queue.end(), 24), queue.end());
    EXPECT_FALSE(t.m->getIsCanGetAward(2, 1));
}

TEST(WelfareHallModel, VipClaimSendsTheTierAppliesTheConfiguredAwardsAndRecordsIt) {
    HallWorld t;
    t.user().data.gold = 0;
    t.user().sceneData.vipWelfare = json::array({2});
    t.user().data.unLockServantList.clear();
    std::pair<int64_t, int64_t> got{0, 0};
    // The awards are handed in by the caller and applied when the reply comes, which is why a
    // reply without a list of awards still brings 40 gold.
    t.m->reqVIP3(3, json::array({json::array({1, 4, 0, 40})}), [&got](int64_t k, int64_t id) { got = {k, id}; });
    EXPECT_EQ(t.w.sent("091100")["vipLV"], 3);
    ASSERT_TRUE(t.w.reply("091100"));
    // The callback gets the kind and id that vipUnlockFormat gives for tier 3. Here the id is also
    // queued as an unlocked servant, checked below.
    EXPECT_EQ(got, (std::pair<int64_t, int64_t>{3, 22}));
    EXPECT_EQ(t.user().data.gold, 40);
    // The tier is added to those already claimed, not written over them, so tier 2 stays claimed.
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({2, 3}));
    EXPECT_FALSE(t.m->getVipAward(3));
    const auto& queue = t.user().data.unLockServantList;
    EXPECT_NE(std::find(queue.begin(), queue.end(), 22), queue.end());
    // A refused claim changes nothing.
    t.m->reqVIP3(4, json::array({json::array({1, 4, 0, 40})}), [&got](int64_t k, int64_t id) { got = {k, id}; });
    ASSERT_TRUE(t.refuse("091100"));
    EXPECT_EQ(t.user().data.gold, 40);
    // Tier 4 can still be claimed because a tier is recorded only after a successful reply.
    EXPECT_TRUE(t.m->getVipAward(4));
}

TEST(WelfareHallModel, CardPurchaseWritesBothEndsAndTheTopUpMark) {
    HallWorld t;
    t.m->mappingEnter({{"info", info(json::array({4, 0}), allTypes())}});
    t.user().data.vipLV = 1;
    // Optional, so that a callback that never ran differs from one that reported false.
    std::optional<bool> changed;
    t.m->reqMonthCardInfo(7, [&changed](bool c) { changed = c; });
    ASSERT_TRUE(t.w.reply("000003_R"));
    // A purchase takes two replies, and the clock has to move on between them before the second
    // can be answered.
    t.w.advance(600);
    // The last two numbers are the ends of the month and year cards. They go to the tabs 3 and 13
    // and also to the user's scene data, so both copies must stay in step.
    ASSERT_TRUE(t.w.reply("990100", {{"info", json::array({500, 2, 28, 5000000, 7000000})}}));
    ASSERT_TRUE(changed);
    EXPECT_TRUE(*changed);
    EXPECT_EQ(t.m->cardEnd(3), 5000000);
    EXPECT_EQ(t.m->cardEnd(13), 7000000);
    EXPECT_EQ(t.m->firstChargeMark(), 1);
    EXPECT_EQ(t.user().sceneData.monthOvertime, 5000000);
    EXPECT_EQ(t.user().sceneData.yearOvertime, 7000000);
    // A broken chain changes nothing.
    changed.reset();
    t.m->reqMonthCardInfo(8, [&changed](bool c) { changed = c; });
    // The first step is refused, so the second never happens. The wait afterwards gives a wrongly
    // continued chain time to show itself.
    ASSERT_TRUE(t.refuse("000003_R"));
    t.w.advance(1000);
    EXPECT_FALSE(changed);
    EXPECT_EQ(t.m->cardEnd(13), 7000000);
}

}  // namespace
