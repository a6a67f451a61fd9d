// The alliance hall's requests: the search cache, the balances after an exchange or a
// build, the free-join switch, the member requests and the rename.
#include <gtest/gtest.h>

#include "allianceWorld.hpp"
#include "client/util/loose.hpp"

namespace {

using json = nlohmann::json;
using alliance_test::aBase;
using alliance_test::AllianceWorld;
using alliance_test::kDay;
using Model = client::AllianceViewModel;

// The entry's age decides: at 9999 ms it still answers the search, at exactly 10000 ms it no
// longer does and the query goes out again.
TEST(AllianceSearch, IsServedFromTheCacheForTenSecondsOfUptime) {
    struct Case {
        int64_t after;
        bool sent;
    };
    for (const Case& c : {Case{9999, false}, Case{10000, true}}) {
        AllianceWorld t;
        int calls = 0;
        // Tells the two sources apart: the application below turns the cached flag from 0 to 1,
        // while the second reply still carries 0.
        json request;
        auto done = [&](const json&, const json& r) {
            ++calls;
            request = r;
        };
        t.m.reqCheck(1001, 2, done);
        ASSERT_TRUE(t.w.reply("180102", {{"alliance", aBase(1001, "青云")}, {"request", {0}}}));
        EXPECT_EQ(calls, 1);
        // An application marks the cached entry.
        t.m.reqApply(1001, nullptr);
        ASSERT_TRUE(t.w.reply("180103", {{"info", json::array()}}));
        // c.after since the reply was stamped.
        t.w.advance(c.after - (t.w.c().engine.now() - t.m.d.tAllianceQueryCache[1001].stamp));
        t.m.reqCheck(1001, 2, done);
        EXPECT_EQ(t.sentCount("180102"), c.sent ? 2u : 1u) << c.after;
        if (c.sent) {
            EXPECT_EQ(calls, 1);
            ASSERT_TRUE(t.w.reply("180102", {{"alliance", aBase(1001, "青云")}, {"request", {0}}}));
            EXPECT_EQ(request, json::array({0}));
        } else {
            EXPECT_EQ(calls, 2);
            EXPECT_EQ(request, json::array({1}));
        }
    }
}

// The empty reply for id 5 is kept too, so the second search toasts again without a request. Kind
// 1 neither reads that cached miss nor is served from its own earlier answer. The callback runs
// once, for the one reply that held an alliance.
TEST(AllianceSearch, AMissIsCachedAndOtherQueryKindsAreAlwaysSent) {
    AllianceWorld t;
    int calls = 0;
    auto done = [&](const json&, const json&) { ++calls; };
    t.m.reqCheck(5, 2, done);
    ASSERT_TRUE(t.w.reply("180102", {{"alliance", json::array()}}));
    EXPECT_TRUE(t.shown("联盟不存在"));
    t.settle();
    t.m.reqCheck(5, 2, done);
    EXPECT_TRUE(t.shown("联盟不存在"));
    EXPECT_EQ(t.sentCount("180102"), 1u);
    t.m.reqCheck(5, 1, done);
    EXPECT_EQ(t.sentCount("180102"), 2u);
    ASSERT_TRUE(t.w.reply("180102", {{"alliance", aBase(5, "五")}}));
    t.m.reqCheck(5, 1, done);
    EXPECT_EQ(t.sentCount("180102"), 3u);
    EXPECT_EQ(calls, 1);
}

// A contribution of 39 against a price of 40 is refused before anything is sent; 40 is enough and
// drops to 0. The total in contributionAll stays at 90, and the reward adds 100 money.
TEST(AllianceExchange, APriceOfTheWholeContributionIsSentAndLeavesNothing) {
    AllianceWorld t;
    const json row = {{"exchangeID", 3}, {"lv", 2}, {"rewardFormat", {1, 2, 0, 100}}, {"contribution", 40},
                      {"limitTimes", 5}};
    t.user().data.alliance.contribution = 39;
    t.user().data.alliance.contributionAll = 90;
    t.m.reqExchange(row, nullptr);
    EXPECT_TRUE(t.shown("贡献值不足"));
    EXPECT_EQ(t.sentCount("180400"), 0u);
    t.user().data.alliance.contribution = 40;
    const double money = t.user().data.money;
    int calls = 0;
    t.m.reqExchange(row, [&](const json&) { ++calls; });
    EXPECT_EQ(t.w.sent("180400")["exchangeID"], 3);
    ASSERT_TRUE(t.w.reply("180400"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.user().data.alliance.contribution, 0);
    EXPECT_EQ(t.user().data.alliance.contributionAll, 90);
    EXPECT_EQ(t.user().data.money, money + 100);
    EXPECT_EQ(t.m.exchangeTimes(3), 1);
}

// The alliance is at level 2, so rows 1 and 4 are on offer now. Of the level 3 rows, row 2 gives
// item 126, which row 1 already offers in another amount, and is left out; row 3 brings the new
// item 178. Row 5 belongs to level 4 and appears in neither list.
TEST(AllianceExchange, TheListsAreThisLevelsRowsAndTheNextLevelsNewItems) {
    AllianceWorld t;
    alliance_test::putTable(t.w.c(), "9026",
                            {{1, 2, {{2, 126, 0, 5}}, 10, 8}, {2, 3, {{2, 126, 0, 9}}, 20, 3},
                             {3, 3, {{2, 178, 0, 3}}, 30, 10}, {4, 2, {{1, 3, 0, 46000}}, 40, 8},
                             {5, 4, {{2, 99, 0, 1}}, 50, 3}});
    t.m.mappintAllianceBaseInfo(aBase(1001, "青云", 2));
    const auto [now, next] = t.m.getExchange();
    auto ids = [](const std::vector<json>& rows) {
        std::vector<int64_t> out;
        for (const json& r : rows) out.push_back(loose::integer(loose::get(r, "exchangeID")));
        return out;
    };
    EXPECT_EQ(ids(now), (std::vector<int64_t>{1, 4}));
    EXPECT_EQ(ids(next), (std::vector<int64_t>{3}));
}

TEST(AllianceBuild, ACostEqualToWhatThePlayerHoldsIsSent) {
    AllianceWorld t;
    const json row = t.w.c().serverData->row("allianceBuild", 1);
    const json cost = loose::get(row, "costFormat");
    ASSERT_TRUE(cost.is_array());
    t.user().data.gold = 0;
    t.user().data.money = 0;
    t.user().data.food = 0;
    t.user().data.soldier = 0;
    t.m.reqBuild(1, nullptr);
    EXPECT_TRUE(t.shown("费用不足！"));
    EXPECT_EQ(t.sentCount("180104"), 0u);
    t.user().award(json::array({cost}));
    // Guards the premise: the award must leave exactly the cost, or the send below would not show
    // that an equal balance is enough.
    ASSERT_EQ(t.user().getCurNumber(cost), loose::numAt(cost, 4));
    t.m.reqBuild(1, nullptr);
    ASSERT_TRUE(t.w.reply("180104", {{"aBase", aBase(1001, "青云", 2, 77, 88)}, {"notice", {{1, {"甲", 1}, "t"}}}}));
    EXPECT_EQ(t.user().getCurNumber(cost), 0);
    EXPECT_EQ(t.m.d.allianceInfo.buildID, 1);
    EXPECT_EQ(t.m.d.tRecord.size(), 1u);
    EXPECT_EQ(t.user().data.alliance.wealth, 88) << "the reply's base record replaces the award";
}

// The replies carry the same base record each time, so 1, 0, 1 comes from flipping the model's own
// value, not from reading one out of the reply.
TEST(AllianceRequests, TheFreeJoinSwitchFlipsOnEveryReply) {
    AllianceWorld t;
    for (int64_t want : {1, 0, 1}) {
        t.m.reqIsON(nullptr);
        ASSERT_TRUE(t.w.reply("180202", {{"aBase", aBase(1001, "青云")}}));
        EXPECT_EQ(t.m.d.allianceInfo.isRandom, want);
    }
}

// In a member row, index 0 is the id, 1 the name and 5 the position. The appointment takes a
// pointer to a row, so it runs before the expulsion, which shifts the later rows down.
TEST(AllianceRequests, ExpellingRemovesOnlyThatRowAndAppointingRewritesThePosition) {
    AllianceWorld t;
    json members = {{5, "甲", 0, 0, 0, 3}, {7, "乙", 0, 0, 0, 4}, {9, "丙", 0, 0, 0, 4}};
    t.m.reqPosition(9, 3, &members[2], nullptr);
    ASSERT_TRUE(t.w.reply("180301", {{"aBase", aBase(1001, "青云")}}));
    EXPECT_EQ(members[2][5], 3);
    t.m.reqOut(7, &members, nullptr);
    ASSERT_TRUE(t.w.reply("180302", {{"aBase", aBase(1001, "青云")}}));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0][1], "甲");
    EXPECT_EQ(members[1][1], "丙");
}

TEST(AllianceRequests, LeavingKeepsTheOtherTermsAndTheTransferTakesTheNewPosition) {
    AllianceWorld t;
    // base holds, in order, exit time, creation cost, rename cost, cool time, an array and the
    // battle opening level. The reply to leaving brings just the first three, so 86400 and 4 must
    // survive.
    t.m.mappingEnter({{"aBase", aBase(1001, "青云")}, {"info", {0, "", 1}}, {"base", {1, 2, 3, 86400, json::array(), 4}}});
    t.m.reqQuit(nullptr);
    ASSERT_TRUE(t.w.reply("180303", {{"base", {100, 200, 300}}}));
    EXPECT_EQ(t.m.d.allianceInfo.allianceID, 0);
    EXPECT_EQ(t.m.d.exitTime, 100);
    EXPECT_EQ(t.m.d.createCost, 200);
    EXPECT_EQ(t.m.d.renameCost, 300);
    EXPECT_EQ(t.m.d.coolTime, 86400);
    EXPECT_EQ(t.m.d.allianceFightOpenLv, 4);

    AllianceWorld u;
    u.m.mappingEnter({{"info", {0, "", 1}}});
    int64_t state = -1;
    std::string msg;
    // The second entry of uBase becomes the player's position: 1 turns into 2, where the model
    // denies isAllianceClose. The callback gets both entries of assignState.
    u.m.reqAllianceTransfer(7, "abc123", [&](int64_t s, const std::string& m) {
        state = s;
        msg = m;
    });
    ASSERT_TRUE(u.w.reply("180207", {{"uBase", {1001, 2}}, {"aBase", aBase(1001, "青云")}, {"assignState", {1, "ok"}}}));
    EXPECT_EQ(state, 1);
    EXPECT_EQ(msg, "ok");
    EXPECT_EQ(u.m.d.allianceInfo.position, 2);
    EXPECT_FALSE(u.m.hasRight("isAllianceClose"));
}

// The current name and a nine-character name are both refused before a request is sent. The
// accepted rename costs the third entry of base, so 150 gold becomes 50.
TEST(AllianceRequests, TheRenameRefusesTheCurrentNameAndTheNickNameRules) {
    AllianceWorld t;
    t.m.mappingEnter({{"aBase", aBase(1001, "青云")}, {"base", {0, 0, 100, 0, json::array()}}});
    t.m.reqChangeName("青云", nullptr);
    EXPECT_TRUE(t.shown("请输入不同的联盟名"));
    t.m.reqChangeName("一二三四五六七八九", nullptr);
    EXPECT_TRUE(t.shown("长度不能超过8个字符！"));
    EXPECT_EQ(t.sentCount("180204"), 0u);
    t.user().data.gold = 150;
    t.m.reqChangeName("新名", nullptr);
    ASSERT_TRUE(t.w.reply("180204", {{"aBase", aBase(1001, "新名")}}));
    EXPECT_EQ(t.user().data.gold, 50);
    EXPECT_EQ(t.m.d.allianceInfo.name, "新名");
}

}  // namespace
