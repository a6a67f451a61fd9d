// The rank-growth model: the enter reply's state rows, the ladder tests of the five rank
// types (the alliance type by its claim state), the top lists and the claims with their
// awards; the ladders of the fixture tables in their tier form.
#include "scene/active/common/activeWorld.hpp"

namespace {

using namespace active_test;
using client::AtlistRankViewModel;
using RankModel = std::shared_ptr<AtlistRankViewModel>;

// Keeps the model in a public shared pointer, so a test can read its data directly, call
// mappingEnter on it or drop it while a request is still waiting for its answer.
struct RankWorld : ActiveWorld {
    RankModel m = model<AtlistRankViewModel>("active.atlistRankView");
    // Sends the enter request and answers it at once, so the model is filled when this returns.
    // The callback writes into a local by reference, which holds only because the reply is
    // delivered before the function ends. The result stays null if the callback did not run.
    json enter(const json& reply = testing_harness::ScreenWorld::fixture("server/090700.json")) {
        json got;
        m->reqEnter([&got](const json& r) { got = r; });
        EXPECT_TRUE(w.reply(AtlistRankViewModel::kEnterCmd, reply));
        return got;
    }
    // Writes a state row straight into the model's map without a request, replacing the row the
    // type had. The claim value is 0 or 1 for types 1 to 4; for type 5, 2 is settled with the
    // award waiting and 3 is claimed.
    void state(int64_t type, json rank, int64_t claim) { m->d.atListinfo[type] = {std::move(rank), claim}; }
};

TEST(RankGrowthModel, EnterSendsTheGuidAndStoresEachStateRowByItsRankType) {
    RankWorld t;
    t.state(9, 1, 0);  // emptied by the mapping
    const json reply = testing_harness::ScreenWorld::fixture("server/090700.json");
    EXPECT_EQ(t.enter(reply)["info"], reply["info"]);
    EXPECT_EQ(t.w.sent("090700")["guid"], t.user().data.guid);
    ASSERT_EQ(t.m->d.atListinfo.size(), 5u);
    EXPECT_EQ(t.m->stateOf(1).rank, 7);
    // The rank is stored as it came, here a text meaning no place, so code that compares ranks has
    // to turn it into a place first.
    EXPECT_EQ(t.m->stateOf(2).rank, "无");
    EXPECT_EQ(t.m->stateOf(3).state, 1);
    EXPECT_EQ(t.m->stateOf(5).state, 2);
    EXPECT_EQ(t.m->d.atListinfo.count(9), 0u);
    // The screens map the enter data into their own copy.
    auto screen = t.model<AtlistRankViewModel>("active.atlistRankView");
    screen->mappingEnter(reply);
    EXPECT_EQ(screen->stateOf(4).rank, 15);
}

TEST(RankGrowthModel, TheFixtureLaddersAreTiersOfPlaces) {
    RankWorld t;
    for (int64_t type = 1; type <= 5; ++type) {
        const json row = t.m->getRankActiveAwardConfig(type);
        ASSERT_TRUE(row.is_object()) << type;
        EXPECT_EQ(row["rankType"], type);
        const json& tiers = row["rankDetail"];
        ASSERT_EQ(tiers.size(), 20u) << type;
        EXPECT_EQ(tiers[0]["min"], 1);
        EXPECT_EQ(tiers[0]["max"], 5);
        // Alliance tiers have one reward list per member position instead of a single
        // rewardFormat, so code that shows or pays a tier must branch on the rank type.
        if (type == 5) {
            const json& rewards = tiers[0]["getAllianceRankreward"];
            ASSERT_EQ(rewards.size(), 2u);
            EXPECT_EQ(rewards[0]["position"], 1);
            EXPECT_EQ(rewards[1]["position"], 4);
            EXPECT_TRUE(rewards[1]["rewardFormat"].is_array());
        } else {
            EXPECT_TRUE(tiers[0]["rewardFormat"].is_array());
        }
        // The depth is the last place that still earns something: twenty tiers, the first covering
        // places 1 to 5, reach down to place 100.
        EXPECT_EQ(t.m->ladderDepth(type), 100) << type;
    }
    // An unknown rank type gives a null row and depth 0, which leaves no place inside its ladder,
    // rather than an error.
    EXPECT_TRUE(t.m->getRankActiveAwardConfig(6).is_null());
    EXPECT_EQ(t.m->ladderDepth(6), 0);
}

TEST(RankGrowthModel, TheLadderRowIsTheFirstOfItsRankType) {
    RankWorld t;
    // Rows are found by rankType and not by position, and a type written as text counts too. Type
    // 1 therefore meets the "1" row first and gets depth 9; the later numeric row with 50 is not
    // reached.
    t.table("rankGrowth", json::array({{{"rankType", 2}, {"rankDetail", json::array({{{"min", 1}, {"max", 3}}})}},
                                       {{"rankType", "1"}, {"rankDetail", json::array({{{"min", 1}, {"max", 9}}})}},
                                       {{"rankType", 1}, {"rankDetail", json::array({{{"min", 1}, {"max", 50}}})}}}));
    EXPECT_EQ(t.m->ladderDepth(1), 9);
    EXPECT_EQ(t.m->ladderDepth(2), 3);
    EXPECT_EQ(t.m->ladderDepth(5), 100);  // rankGrowth2 untouched
}

// One ladder test. The rank is JSON because the server's value may be a number, digits in a text,
// a word or null; maxPlace is passed in, so these cases do not depend on the ladder tables.
struct LadderCase {
    const char* name;
    int64_t rankType, state;
    json rank;
    double maxPlace;
    bool inside;
};

class LadderTest : public testing::TestWithParam<LadderCase> {};

TEST_P(LadderTest, CheckInRank) {
    const LadderCase& c = GetParam();
    RankWorld t;
    // checkInRank gets the rank as an argument but takes the claim state from the model's own row,
    // so the row must be in place before the call.
    t.state(c.rankType, c.rank, c.state);
    EXPECT_EQ(t.m->checkInRank(c.rank, c.maxPlace, c.rankType), c.inside);
}

// For type 5 the state decides first: 3 passes even without a rank, 0 and 7 fail even for first
// place, and 2 compares the place with the limit. The limit itself is inside, so 100 passes and
// 101 fails. For the other types the state plays no part here: type 4 with state 1 and rank 3 is
// still inside. Text ranks compare as numbers, "7" passing a limit of 7 and "8" failing it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LadderTest,
    testing::Values(LadderCase{"allianceClaimedNoRank", 5, 3, "无", 100, true},
                    LadderCase{"allianceClaimedFarOut", 5, 3, 500, 100, true},
                    LadderCase{"allianceUnsettledFirst", 5, 0, 1, 100, false},
                    LadderCase{"allianceOtherStateFirst", 5, 7, 1, 100, false},
                    LadderCase{"allianceSettledAtDepth", 5, 2, 100, 100, true},
                    LadderCase{"allianceSettledBelowDepth", 5, 2, 101, 100, false},
                    LadderCase{"allianceSettledNoRank", 5, 2, "无", 100, false},
                    LadderCase{"powerAtDepth", 1, 0, 100, 100, true},
                    LadderCase{"powerBelowDepth", 1, 0, 101, 100, false},
                    LadderCase{"powerRankAsText", 1, 0, "7", 7, true},
                    LadderCase{"powerRankAsTextBelow", 1, 0, "8", 7, false},
                    LadderCase{"powerNoRank", 1, 0, "无", 100, false},
                    LadderCase{"powerNullRank", 1, 0, nullptr, 100, false},
                    LadderCase{"stagesClaimedStillInside", 4, 1, 3, 100, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(RankGrowthModel, ARankOfDigitsReadsAsItsNumber) {
    EXPECT_EQ(AtlistRankViewModel::place("7"), 7);
    EXPECT_EQ(AtlistRankViewModel::place(7), 7);
    // Anything that is not a number or a text of digits gives no place, including a boolean and an
    // array that holds a number. Callers can therefore treat a missing place as outside the
    // ladder.
    EXPECT_FALSE(AtlistRankViewModel::place("无"));
    EXPECT_FALSE(AtlistRankViewModel::place(true));
    EXPECT_FALSE(AtlistRankViewModel::place(json::array({7})));
}

TEST(RankGrowthModel, TheRedDotTestUsesTheLadderDepthAndStopsOnceClaimed) {
    RankWorld t;
    struct Case {
        int64_t type, state;
        json rank;
        bool red;
    };
    // The limit is now the fixture ladder's depth of 100. For types 1 to 4 a claimed state also
    // ends the test, so type 2 in first place with state 1 gives false. Type 5 keeps the rule of
    // checkInRank, where state 3 still passes; a true result for an alliance does not by itself
    // mean that an award is waiting.
    for (const Case& c : {Case{1, 0, 100, true}, Case{1, 0, 101, false}, Case{2, 1, 1, false}, Case{3, 0, "7", true},
                          Case{5, 3, "无", true}, Case{5, 0, 1, false}, Case{5, 2, 100, true}, Case{5, 2, 101, false}}) {
        t.state(c.type, c.rank, c.state);
        EXPECT_EQ(t.m->checkInRankByRankType(c.rank, c.type), c.red) << c.type << " " << c.state << " " << c.rank;
    }
}

TEST(RankGrowthModel, ClaimableByTypeAndState) {
    RankWorld t;
    struct Case {
        int64_t type, state;
        json rank;
        bool claimable;
    };
    // For types 1 to 4 rankState looks at the claim state alone: rank 500 or no rank at all is
    // still claimable while the state is 0. Type 5 needs state 2 and a place within the ladder. It
    // differs from checkInRankByRankType at both ends, since type 1 at 500 passes here and fails
    // there, while a claimed alliance fails here and passes there.
    for (const Case& c : {Case{1, 0, 500, true}, Case{1, 1, 3, false}, Case{4, 0, "无", true}, Case{5, 2, 100, true},
                          Case{5, 2, 101, false}, Case{5, 2, "无", false}, Case{5, 3, 1, false}, Case{5, 0, 1, false}}) {
        t.state(c.type, c.rank, c.state);
        EXPECT_EQ(t.m->rankState(c.type), c.claimable) << c.type << " " << c.state << " " << c.rank;
    }
}

TEST(RankGrowthModel, ARankTypeWithoutAStateRowIsNotRankedAndUnclaimed) {
    RankWorld t;
    // Only type 1 gets a row, so types 2 and 5 fall back to the default of a null rank and state
    // 0.
    t.enter({{"info", json::array({{1, 3, 0}})}});
    for (int64_t type : {2, 5}) {
        const AtlistRankViewModel::RankState s = t.m->stateOf(type);
        EXPECT_TRUE(s.rank.is_null());
        EXPECT_EQ(s.state, 0);
        EXPECT_FALSE(t.m->checkInRankByRankType(s.rank, type)) << type;
    }
    // State 0 means unclaimed for type 2 but not yet settled for type 5, so the same default gives
    // opposite answers.
    EXPECT_TRUE(t.m->rankState(2));
    EXPECT_FALSE(t.m->rankState(5));
}

TEST(RankGrowthModel, ShortMissingOrMistypedStateRowsAreSkippedOrDefaulted) {
    RankWorld t;
    // Info that is no list, entries that are no rows, an empty row and a row whose type is not a
    // number are passed over without an error, and nothing is stored for them.
    for (const json& info : {json(nullptr), json("x"), json::array({1, "a", json::object(), json::array()}),
                             json::array({json::array({"无", 1, 1})})}) {
        t.enter({{"info", info}});
        EXPECT_TRUE(t.m->d.atListinfo.empty()) << info.dump();
    }
    t.enter(json::object());
    EXPECT_TRUE(t.m->d.atListinfo.empty());
    // The row ["2"] has its type as text and lacks rank and state, so it is stored with a null
    // rank and state 0. In [3, 9, "1"] the state is text and reads as 1.
    t.enter({{"info", json::array({json::array({"2"}), json::array({3, 9, "1"})})}});
    EXPECT_TRUE(t.m->stateOf(2).rank.is_null());
    EXPECT_EQ(t.m->stateOf(2).state, 0);
    EXPECT_EQ(t.m->stateOf(3).state, 1);
}

TEST(RankGrowthModel, OpenRowsAndTheTimeRowOfARankType) {
    RankWorld t;
    const double now = kMarch14 + 5000;
    t.setNow(now);
    const json over = timeRow(2, now - 900, now - 800, now - 700, now - 1);
    const json open = timeRow(2, now - 90, now - 80, now + 70, now + 100);
    t.family(1, json::array({timeRow(1, now - 100, now - 50, now + 50, now + 100), over, open}));
    // Of the three rows the type 1 row and the later type 2 row are open; the other type 2 row had
    // its last time one second ago.
    ASSERT_EQ(t.m->getOpenAcctive().size(), 2u);
    EXPECT_TRUE(t.m->getIsOpen());
    // The first row of its type, open or not.
    EXPECT_EQ(t.m->getRankActiveConfig(2), over);
    EXPECT_TRUE(t.m->getRankActiveConfig(5).is_null());
    // The end lies 70 seconds ahead but the last time has passed, and the row counts as closed:
    // being open here hangs on the last time, not on the end of the running period.
    t.family(1, json::array({timeRow(2, now - 90, now - 80, now + 70, now - 1)}));
    EXPECT_FALSE(t.m->getIsOpen());
}

TEST(RankGrowthModel, TopListsStoreTheirRowsTheOwnPlaceAndTheOwnRank) {
    struct Case {
        int64_t type;
        const char* cmd;
        size_t rows;
        json rank;
        const char* alliance;
    };
    // The alliance list has its own request and command; the player list of type 1 uses the other
    // pair. The expected row count and own rank belong to the two fixture replies.
    for (const Case& c : {Case{1, "090701", 7, 7, ""}, Case{5, "090703", 3, 3, "青云社"}}) {
        RankWorld t;
        t.enter();
        json got;
        if (c.type == 5)
            t.m->reqAllianceRank(c.type, [&got](const json& r) { got = r; });
        else
            t.m->reqPlayerData(c.type, [&got](const json& r) { got = r; });
        // Set after the request and before the reply, so the rank checked below can only come from
        // the reply. The claim state, 2 or 0, must survive, because a top list updates the rank of
        // the row and leaves its state alone.
        t.state(c.type, "无", c.type == 5 ? 2 : 0);
        const json reply = testing_harness::ScreenWorld::fixture(std::string("server/") + c.cmd + ".json");
        ASSERT_TRUE(t.w.reply(c.cmd, reply));
        EXPECT_EQ(t.w.sent(c.cmd)["rankType"], c.type);
        EXPECT_EQ(t.w.sent(c.cmd)["guid"], t.user().data.guid);
        EXPECT_EQ(got, reply);
        ASSERT_EQ(t.m->d.tPlayerData.size(), c.rows);
        // A list row carries the name at index 0 and the value at index 2, while the player's own
        // info has its value at index 1.
        EXPECT_EQ(t.m->d.tPlayerData[0].name, reply["rank"][0][0]);
        EXPECT_EQ(t.m->d.tPlayerData[0].value, reply["rank"][0][2]);
        EXPECT_EQ(t.m->d.tMyData.rank, c.rank);
        EXPECT_EQ(t.m->d.tMyData.value, reply["info"][1]);
        EXPECT_EQ(t.m->d.tMyData.allianceName, c.alliance);
        EXPECT_EQ(t.m->stateOf(c.type).rank, c.rank);
        EXPECT_EQ(t.m->stateOf(c.type).state, c.type == 5 ? 2 : 0);
    }
}

TEST(RankGrowthModel, ATopListWithoutRowsOrPlaceGivesEmptyRecords) {
    RankWorld t;
    // A null callback is allowed. The rank entry of the reply is text and there is no info, so
    // both the list and the own record end up empty.
    t.m->reqPlayerData(3, nullptr);
    ASSERT_TRUE(t.w.reply("090701", {{"rank", "x"}}));
    EXPECT_TRUE(t.m->d.tPlayerData.empty());
    EXPECT_TRUE(t.m->d.tMyData.rank.is_null());
    EXPECT_TRUE(t.m->stateOf(3).rank.is_null());
}

TEST(RankGrowthModel, AClaimSetsTheStateAndAppliesTheRewardBeforeTheCallback) {
    struct Case {
        int64_t type, before, after;
        const char* cmd;
    };
    // A claim moves types 1 to 4 from 0 to 1 and the alliance type from 2 to 3, and the two go
    // through different commands.
    for (const Case& c : {Case{1, 0, 1, "090702"}, Case{5, 2, 3, "090704"}}) {
        RankWorld t;
        t.state(c.type, 3, c.before);
        ASSERT_TRUE(t.m->checkInRankByRankType(3, c.type));
        const json reply = testing_harness::ScreenWorld::fixture(std::string("server/") + c.cmd + ".json");
        const double gold = t.user().data.gold;
        // In the fixture's reward list the first record pays gold and the second a prop; a record
        // has the id at index 1 and the amount at index 3.
        const int64_t propID = reply["reward"][1][1];
        // The player may not own this prop yet, in which case prop gives null and the count starts
        // from zero.
        const double held = t.user().prop(propID) ? t.user().prop(propID)->number : 0;
        json got;
        double goldInCallback = 0;
        auto done = [&](const json& reward) {
            got = reward;
            goldInCallback = t.user().data.gold;
        };
        if (c.type == 5)
            t.m->reqAllianceAward(c.type, done);
        else
            t.m->reqGetAtListAward(c.type, done);
        EXPECT_EQ(t.w.sent(c.cmd)["rankType"], c.type);
        // Sending the claim changes nothing; the state moves when the reply arrives.
        EXPECT_EQ(t.m->stateOf(c.type).state, c.before);
        ASSERT_TRUE(t.w.reply(c.cmd, reply));
        EXPECT_EQ(got, reply["reward"]);
        EXPECT_EQ(t.m->stateOf(c.type).state, c.after);
        EXPECT_EQ(t.user().data.gold, gold + reply["reward"][0][3].get<double>());
        // The gold seen inside the callback is already the final amount, so a screen may redraw
        // the player's totals from there.
        EXPECT_EQ(goldInCallback, t.user().data.gold);
        ASSERT_NE(t.user().prop(propID), nullptr);
        EXPECT_EQ(t.user().prop(propID)->number, held + reply["reward"][1][3].get<double>());
        EXPECT_FALSE(t.m->rankState(c.type));
        // Left out for type 5, because a claimed alliance still passes checkInRankByRankType.
        if (c.type == 1) {
            EXPECT_FALSE(t.m->checkInRankByRankType(3, c.type));
        }
    }
}

TEST(RankGrowthModel, ARefusedClaimChangesNothing) {
    RankWorld t;
    t.state(2, 3, 0);
    const double gold = t.user().data.gold;
    bool called = false;
    t.m->reqGetAtListAward(2, [&called](const json&) { called = true; });
    // After a refusal the callback does not run and the state stays 0, so the same award can be
    // claimed again later.
    ASSERT_TRUE(t.refuse("090702"));
    EXPECT_FALSE(called);
    EXPECT_EQ(t.m->stateOf(2).state, 0);
    EXPECT_EQ(t.user().data.gold, gold);
}

TEST(RankGrowthModel, AClaimWithoutARewardOnlySetsTheState) {
    RankWorld t;
    const double gold = t.user().data.gold;
    // Starts as a number, so that a null afterwards proves the callback ran and was handed null.
    json got = 1;
    t.m->reqGetAtListAward(4, [&got](const json& reward) { got = reward; });
    ASSERT_TRUE(t.w.reply("090702", json::object()));
    EXPECT_TRUE(got.is_null());
    // Type 4 had no state row before; the claim creates one.
    EXPECT_EQ(t.m->stateOf(4).state, 1);
    EXPECT_EQ(t.user().data.gold, gold);
}

TEST(RankGrowthModel, AClaimAnsweredAfterTheModelIsGoneStillPaysThePlayer) {
    RankWorld t;
    const double gold = t.user().data.gold;
    bool called = false;
    t.m->reqGetAtListAward(1, [&called](const json&) { called = true; });
    // Lets go of the model while the claim is under way. The reply handler must then reach the
    // player's data without the model, and it skips the callback, which may belong to a screen
    // that has gone too.
    t.m.reset();
    ASSERT_TRUE(t.w.reply("090702", testing_harness::ScreenWorld::fixture("server/090702.json")));
    EXPECT_FALSE(called);
    EXPECT_EQ(t.user().data.gold, gold + 500);
}

}  // namespace
