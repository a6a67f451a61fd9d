// The goal-tier model: progress rows of the enter reply, the red dot of the first unclaimed
// tier, the claimed test by the row of the goal type, the claim with the tier's goal and its
// award, the progress ranking and the running period's text.
#include "scene/active/common/activeWorld.hpp"

namespace {

using namespace active_test;
using client::LimitAwardViewModel;

// Keeps the goals in the order given and doesn't sort them; the red dot cases need ladders such as
// 500, 100. Each tier carries the same reward.
json ladder(std::initializer_list<double> goals) {
    json tiers = json::array();
    for (double g : goals) tiers.push_back({{"goal", g}, {"rewardFormat", json::array({{1, 4, 0, 100}})}});
    return tiers;
}
// The key is spelled acitveType, and the model finds a goal type's row by it, so the spelling has
// to stay.
json limitRow(int64_t type, json tiers) {
    return {{"acitveType", type}, {"name", "势力"}, {"content", "势力达到"}, {"reward", std::move(tiers)}};
}

// Holds one model for the whole test, because progress is kept in its d.limit and model() would
// hand out a fresh object on each call.
struct LimitWorld : ActiveWorld {
    std::shared_ptr<LimitAwardViewModel> m = model<LimitAwardViewModel>("active.limitAwardView");
    // The callback fills got while w.reply runs, so it is set before the return; it stays null if
    // the callback is never called. The check is EXPECT because googletest's ASSERT can't be used
    // in a function that returns a value.
    json enter(const json& reply = testing_harness::ScreenWorld::fixture("server/090500.json")) {
        json got;
        m->reqEnter([&got](const json& r) { got = r; });
        EXPECT_TRUE(w.reply(LimitAwardViewModel::kEnterCmd, reply));
        return got;
    }
    // Writes the row straight into the model, replacing any earlier one, without an enter request.
    void progress(int64_t type, double value, std::vector<double> claimed) { m->d.limit[type] = {value, std::move(claimed)}; }
    static json card(int64_t type) { return timeRow(type, kMarch14, kMarch14, kMarch14 + 6 * kDay, kMarch14 + 7 * kDay); }
};

TEST(GoalTierModel, EnterStoresEachProgressRowByItsGoalType) {
    LimitWorld t;
    const json reply = testing_harness::ScreenWorld::fixture("server/090500.json");
    // The callback receives the whole reply unchanged.
    EXPECT_EQ(t.enter(reply), reply);
    EXPECT_EQ(t.w.sent("090500")["guid"], t.user().data.guid);
    ASSERT_EQ(t.m->d.limit.size(), 3u);
    EXPECT_EQ(t.m->progressOf(1).value, 350);
    EXPECT_EQ(t.m->progressOf(1).claimed, (std::vector<double>{100, 200}));
    EXPECT_EQ(t.m->progressOf(2).value, 1000);
    EXPECT_TRUE(t.m->progressOf(3).claimed.empty());
    // A goal type missing from the reply: progress 0, nothing claimed.
    EXPECT_EQ(t.m->progressOf(7).value, 0);
    EXPECT_TRUE(t.m->progressOf(7).claimed.empty());
}

TEST(GoalTierModel, NumbersAsTextShortAndMissingRowsReadAsDefaults) {
    LimitWorld t;
    // Three of the six rows survive. Type 4 is read from text, and its claimed list drops x but
    // keeps 100 and 200. Type 5 has no value and gets 0. Type 6 has no list of claims and gets an
    // empty one. The empty row, the plain text and the row whose type is no number are skipped.
    t.enter({{"info", json::array({json::array({"4", "250", json::array({"100", "x", 200})}), json::array({5}),
                                   json::array({6, 10, "none"}), json::array(), "row", json::array({"无", 5})})}});
    ASSERT_EQ(t.m->d.limit.size(), 3u);
    EXPECT_EQ(t.m->progressOf(4).value, 250);
    EXPECT_EQ(t.m->progressOf(4).claimed, (std::vector<double>{100, 200}));
    EXPECT_EQ(t.m->progressOf(5).value, 0);
    EXPECT_TRUE(t.m->progressOf(6).claimed.empty());
    t.enter(json::object());
    // A reply without info leaves the stored rows as they were.
    EXPECT_EQ(t.m->d.limit.size(), 3u);
}

struct RedCase {
    const char* name;
    json tiers;  // null: the goal type has no configuration row
    double progress;
    std::vector<double> claimed;
    bool red;
};

class GoalTierRed : public testing::TestWithParam<RedCase> {};

TEST_P(GoalTierRed, OnlyTheFirstUnclaimedTierCounts) {
    const RedCase& c = GetParam();
    LimitWorld t;
    // For null tiers the table still holds a row, but of goal type 9, so the lookup for type 3
    // fails in a table that isn't empty.
    t.table("activeLimit", c.tiers.is_null() ? json::array({limitRow(9, ladder({1}))}) : json::array({limitRow(3, c.tiers)}));
    t.progress(3, c.progress, c.claimed);
    EXPECT_EQ(t.m->getRed(LimitWorld::card(3)), c.red);
}

// The dot looks at the first tier not yet claimed and stops there. With 100 claimed that is 200:
// progress 250 or 200 lights it, 199 doesn't. In the ladder 500, 100 with progress 200, the
// unreached 500 hides the reachable 100 until 500 is claimed. The order of the claimed list has no
// effect, as allClaimed shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoalTierRed,
    testing::Values(RedCase{"firstUnclaimedReached", ladder({100, 200, 300}), 250, {100}, true},
                    RedCase{"progressEqualToTheGoal", ladder({100, 200, 300}), 200, {100}, true},
                    RedCase{"firstUnclaimedOutOfReach", ladder({100, 200, 300}), 199, {100}, false},
                    RedCase{"earlierUnreachedHidesLaterReached", ladder({500, 100}), 200, {}, false},
                    RedCase{"claimedOutOfOrderSkipsToTheNext", ladder({500, 100}), 200, {500}, true},
                    RedCase{"allClaimed", ladder({100, 200}), 900, {200, 100}, false},
                    RedCase{"emptyLadder", json::array(), 900, {}, false},
                    RedCase{"ladderNotAList", json("x"), 900, {}, false},
                    RedCase{"noConfigurationRow", nullptr, 900, {}, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(GoalTierModel, TheRedDotStoresTheDefaultRowOfAGoalTypeWithoutOne) {
    LimitWorld t;
    t.enter();
    // count() looks without inserting. The operator[] used further down would create the row
    // itself, so it comes only after count() has proved the row is there.
    ASSERT_EQ(t.m->d.limit.count(5), 0u);
    // The fixture's type 5 ladder starts at 100: out of reach with progress 0.
    EXPECT_FALSE(t.m->getRed(LimitWorld::card(5)));
    // Asking for the red dot has a side effect: it adds a row with progress 0 and no claims for a
    // type that had none.
    ASSERT_EQ(t.m->d.limit.count(5), 1u);
    EXPECT_EQ(t.m->d.limit[5].value, 0);
    EXPECT_TRUE(t.m->d.limit[5].claimed.empty());
    // The fixture's type 1: 100 and 200 claimed, 300 reached by 350.
    EXPECT_TRUE(t.m->getRed(LimitWorld::card(1)));
    EXPECT_FALSE(t.m->getRed(LimitWorld::card(3)));
    EXPECT_EQ(t.m->d.limit[1].claimed.size(), 2u);
}

TEST(GoalTierModel, TheClaimedTestFindsTheRowByGoalTypeWhereverItStands) {
    LimitWorld t;
    // Row 1 of the table is goal type 2, row 2 goal type 1.
    t.table("activeLimit", json::array({limitRow(2, ladder({10, 20, 30})), limitRow(1, ladder({100, 200, 300}))}));
    t.progress(1, 250, {200});
    t.progress(2, 25, {10});
    // Tiers count from 1, and the answer comes from the claimed goals, not from the progress: tier
    // 1 has goal 100, below the progress of 250, but only 200 was claimed.
    EXPECT_FALSE(t.m->getIsGetAward(1, 1));
    EXPECT_TRUE(t.m->getIsGetAward(1, 2));
    EXPECT_FALSE(t.m->getIsGetAward(1, 3));
    // The table's first row is type 2. Reading the table by position would take type 1's ladder
    // here and miss the claimed goal 10.
    EXPECT_TRUE(t.m->getIsGetAward(2, 1));
    EXPECT_FALSE(t.m->getIsGetAward(2, 2));
    // JSON positions count from 0, so reward[0] is tier 1.
    EXPECT_EQ(t.m->getLimitActiveConfig(1)["reward"][0]["goal"], 100);
    // Tiers outside the ladder and types without a row.
    EXPECT_FALSE(t.m->getIsGetAward(1, 0));
    // The ladder has three tiers; 4 and 0 both answer not claimed instead of reading outside it.
    EXPECT_FALSE(t.m->getIsGetAward(1, 4));
    EXPECT_FALSE(t.m->getIsGetAward(3, 1));
    EXPECT_TRUE(t.m->getLimitActiveConfig(3).is_null());
}

TEST(GoalTierModel, AClaimSendsTheTiersGoalAppendsItAndPaysBeforeTheCallback) {
    LimitWorld t;
    t.enter();
    const json reply = testing_harness::ScreenWorld::fixture("server/090502.json");
    const double gold = t.user().data.gold;
    const double held = t.user().prop(6)->number;
    ASSERT_FALSE(t.m->getIsGetAward(1, 3));
    json got;
    double goldInCallback = 0;
    // reward[2] is tier 3, whose goal of 300 is what the request carries, not the tier number.
    const double goal = t.m->getLimitActiveConfig(1)["reward"][2]["goal"];
    t.m->reqGetLimitAward(1, goal, [&](const json& reward) {
        got = reward;
        // Reads the gold inside the callback. If the award were paid afterwards, this would still
        // be the old amount.
        goldInCallback = t.user().data.gold;
    });
    const json sent = t.w.sent("090502");
    EXPECT_EQ(sent["limitType"], 1);
    EXPECT_EQ(sent["goal"], 300);
    EXPECT_EQ(sent["guid"], t.user().data.guid);
    ASSERT_TRUE(t.w.reply("090502", reply));
    EXPECT_EQ(got, reply["reward"]);
    EXPECT_EQ(t.user().data.gold, gold + 300);
    EXPECT_EQ(goldInCallback, gold + 300);
    EXPECT_EQ(t.user().prop(6)->number, held + 1);
    // The claimed goal goes to the end of the list, after the two from the enter reply; the tier
    // then counts as claimed without another enter request.
    EXPECT_EQ(t.m->progressOf(1).claimed, (std::vector<double>{100, 200, 300}));
    EXPECT_TRUE(t.m->getIsGetAward(1, 3));
    // A type the enter reply left out gets its list on its first claim.
    t.m->reqGetLimitAward(8, 800, nullptr);
    ASSERT_TRUE(t.w.reply("090502", json::object()));
    EXPECT_EQ(t.m->progressOf(8).claimed, (std::vector<double>{800}));
}

TEST(GoalTierModel, ARefusedClaimChangesNothing) {
    LimitWorld t;
    t.enter();
    const double gold = t.user().data.gold;
    bool called = false;
    t.m->reqGetLimitAward(1, 300, [&called](const json&) { called = true; });
    // The refusal carries stat 0. Neither the callback nor the award may follow, and the claimed
    // list keeps its two entries, so the tier can be claimed again.
    ASSERT_TRUE(t.refuse("090502"));
    EXPECT_FALSE(called);
    EXPECT_EQ(t.m->progressOf(1).claimed.size(), 2u);
    EXPECT_EQ(t.user().data.gold, gold);
}

TEST(GoalTierModel, TheRankingStoresItsRowsAndTheOwnPlace) {
    LimitWorld t;
    const json reply = testing_harness::ScreenWorld::fixture("server/090501.json");
    json got;
    t.m->reqGetLimitRank(2, [&got](const json& r) { got = r; });
    EXPECT_EQ(t.w.sent("090501")["limitType"], 2);
    ASSERT_TRUE(t.w.reply("090501", reply));
    EXPECT_EQ(got, reply);
    EXPECT_EQ(t.m->d.limitRank, reply["rank"]);
    EXPECT_EQ(t.m->d.limitInfo, reply["info"]);
    t.m->reqGetLimitRank(2, nullptr);
    // The rank is no list and the info is absent. Both fields become empty lists, so the rows of
    // the earlier ranking don't remain.
    ASSERT_TRUE(t.w.reply("090501", {{"rank", 5}}));
    EXPECT_EQ(t.m->d.limitRank, json::array());
    EXPECT_EQ(t.m->d.limitInfo, json::array());
}

TEST(GoalTierModel, OpenRowsAndTheRunningPeriodsText) {
    LimitWorld t;
    t.setNow(kMarch14 + 100);
    json row = LimitWorld::card(4);
    row["aStart"] = kMarch14 + 9 * 3600;
    row["aEnd"] = kMarch14 + 6 * kDay + 23 * 3600;
    // Type 5 ended long before the clock, so only the first row can open. At 100 s after midnight
    // that row is still waiting for its start at 09:00.
    t.family(2, json::array({row, timeRow(5, 0, 0, 10, 20)}));
    EXPECT_FALSE(t.m->getIsOpen());
    // Exactly aStart, which is already open for this family.
    t.setNow(kMarch14 + 9 * 3600);
    ASSERT_EQ(t.m->getOpenAcctive().size(), 1u);
    EXPECT_EQ(t.m->getLimitActiveDate(t.m->getOpenAcctive()[0]), "03月14日-03月20日");
    row.erase("aEnd");
    // Without an end there is no half text with only the start; the whole range is empty.
    EXPECT_EQ(t.m->getLimitActiveDate(row), "");
    row["aEnd"] = "46000000";
    // An end sent as text is read as a number and gives a range again.
    EXPECT_FALSE(t.m->getLimitActiveDate(row).empty());
}

}  // namespace
