// The rankings model: the local and cross-server lists as the replies give them, the draw of
// the person to worship (never the player's own place in a local list), both worships and
// what they change in the player record, and replies with parts missing or mistyped.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/scene/map/rankings/rankViewModel.hpp"
#include "client/util/langRandom.hpp"
#include "harness/caseName.hpp"
#include "scene/map/rankings/rankWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RankViewModel;
using client::rankRow::Value;
using rank_test::RankWorld;
using testing_harness::ScreenWorld;

// Tests the rankings model without opening its screen: the choice of a place as a pure function,
// then requests answered with canned replies, then the effect on the model and the player record.
// Worship draws a random row, so the tests seed the context's random source with a seed found
// beforehand to make the drawn row known. A list reply has to come before a worship, because the
// draw is made from the stored list.
struct Draw {
    const char* name;
    size_t length;
    // Kept as JSON because a reply may give the place as a number, as text or not at all.
    json own;
    size_t drawn;
    // Places count from 1, so 0 is free to mean that there is nobody to worship.
    size_t place;
};

class WorshipPlace : public testing::TestWithParam<Draw> {};

TEST_P(WorshipPlace, SkipsOnlyTheOwnPlace) {
    const Draw& d = GetParam();
    EXPECT_EQ(RankViewModel::worshipPlace(d.length, Value::of(d.own), d.drawn), d.place);
}

// A draw that hits the player's own place moves to the next row, 5 to 6, or to the one before when
// there is no next, 10 to 9 in a list of ten. A place given as text does not match even when it
// reads the same: own "5" and drawn 5 stay at 5.
INSTANTIATE_TEST_SUITE_P(
    Draws, WorshipPlace,
    testing::Values(Draw{"OwnFiveOfTenDrawnFiveGivesSix", 10, 5, 5, 6},
                    Draw{"OwnTenOfTenDrawnTenGivesNine", 10, 10, 10, 9},
                    Draw{"AnotherPlaceStands", 10, 5, 4, 4},
                    Draw{"OnlyThePlayerGivesNobody", 1, 1, 1, 0},
                    Draw{"AnEmptyListGivesNobody", 0, 1, 1, 0},
                    Draw{"APlaceAsTextNeverMatches", 10, "5", 5, 5},
                    Draw{"APlaceOfZeroNeverMatches", 10, 0, 1, 1},
                    Draw{"AMissingPlaceNeverMatches", 10, nullptr, 3, 3},
                    Draw{"APlaceAsTextLikeHundredPlus", 10, "100+", 10, 10}),
    [](const testing::TestParamInfo<Draw>& i) { return std::string(i.param.name); });

// Rows "玩家1".."玩家n" with userIDs 1001.. .
json players(int n) {
    json rows = json::array();
    // The fourth value is the userID, so row 6 carries 1006 and a sent userID tells which row was
    // chosen.
    for (int i = 1; i <= n; ++i) rows.push_back({"玩家" + std::to_string(i), 3, 1000 * i, 1000 + i, 0});
    return rows;
}

// A seed whose first draw of random(n) is `want`.
int64_t seedDrawing(int n, int want) {
    // Tries seeds in turn, which works because the generator gives the same first draw for the
    // same seed. The seed is of use only if the code under test makes its draw first after
    // seeding.
    for (int64_t seed = 1; seed < 100000; ++seed) {
        client::LangRandom r(seed);
        if (static_cast<int>(r.random(n)) == want) return seed;
    }
    // Zero lies outside the seeds tried and means that none of them fits.
    return 0;
}

struct ModelWorld : RankWorld {
    // Held by a shared pointer so that a test can drop the model while a request is still open.
    std::shared_ptr<RankViewModel> m = std::make_shared<RankViewModel>(w.c());
    // Requests the local lists and answers at once. A failed ASSERT in here leaves this helper but
    // not the test that called it.
    void local(const json& reply) {
        bool done = false;
        m->reqLocalRank([&done] { done = true; });
        ASSERT_TRUE(w.reply("120100", reply));
        ASSERT_TRUE(done);
    }
};

TEST(RankModel, TheLocalReplyFillsListsPlacesAndFlags) {
    ModelWorld t;
    t.local(ScreenWorld::fixture("server/120100.json"));
    EXPECT_EQ(t.w.sent("120100").value("guid", ""), t.user().data.guid);
    ASSERT_EQ(t.m->d.influence.size(), 10u);
    EXPECT_EQ(t.m->d.influence[0].nickName, "李承乾");
    EXPECT_EQ(t.m->d.influence[0].userID, 1000200);
    EXPECT_EQ(t.m->d.point.size(), 3u);
    EXPECT_EQ(t.m->d.favor.size(), 2u);
    EXPECT_EQ(t.m->d.influenceRank.text(), "3");
    EXPECT_EQ(t.m->d.favorRank.text(), "2");
    EXPECT_EQ(t.m->d.influenceWorship, 0);
}

TEST(RankModel, LocalRepliesWithPartsMissingOrMistyped) {
    ModelWorld t;
    // The second row is not an array, the third place is missing, one worship flag is text and
    // another is absent. The bad row still takes place 2 with an empty name, the text flag "1"
    // counts as 1, and the absent flag counts as 0.
    t.local({{"influence", {{"甲"}, "not a row"}}, {"rank", {"100+", 0}}, {"worship", {1, "1"}}});
    ASSERT_EQ(t.m->d.influence.size(), 2u);
    EXPECT_EQ(t.m->d.influence[1].place, 2);
    EXPECT_EQ(t.m->d.influence[1].nickName, "");
    EXPECT_TRUE(t.m->d.point.empty());
    EXPECT_EQ(t.m->d.influenceRank.text(), "100+");
    EXPECT_EQ(t.m->d.pointRank.text(), "0");
    EXPECT_EQ(t.m->d.favorRank.text(), "");
    EXPECT_EQ(t.m->d.influenceWorship, 1);
    EXPECT_EQ(t.m->d.pointWorship, 1);
    EXPECT_EQ(t.m->d.favorWorship, 0);
}

struct Worship {
    const char* name;
    int n;
    int own;
    int drawn;
    // The players helper gives row i the userID 1000 + i, so the expected value names the row
    // after the own place has been skipped.
    int64_t userID;  // 0: nobody, nothing sent
};

class LocalWorship : public testing::TestWithParam<Worship> {};

TEST_P(LocalWorship, SendsTheDrawnRowOrToastsNobody) {
    const Worship& p = GetParam();
    ModelWorld t;
    json reply = {{"influence", players(p.n)}, {"rank", {p.own, 1, 1}}, {"worship", {0, 0, 0}}};
    t.local(reply);
    // Seeded after the list has arrived and right before the worship, so that the worship makes
    // the first draw.
    t.w.c().langRandom->randomseed(seedDrawing(p.n, p.drawn));
    bool done = false;
    t.m->reqWorship(RankViewModel::kPower, [&done](const json&, const client::rankRow::PlayerRow&) { done = true; });
    // The toast is looked for after a tick; the command itself can be read either way.
    t.w.advance(1);
    if (p.userID == 0) {
        EXPECT_EQ(t.sentCount("120101"), 0u);
        EXPECT_TRUE(t.shows(RankViewModel::kNobodyText));
        return;
    }
    const json sent = t.w.sent("120101");
    EXPECT_EQ(sent.value("rankType", 0), 1);
    EXPECT_EQ(sent.value("userID", 0), p.userID);
    // No reply has been given to the worship, so its callback must not have run.
    EXPECT_FALSE(done);
}

INSTANTIATE_TEST_SUITE_P(Draws, LocalWorship,
                         testing::Values(Worship{"OwnFiveDrawnFiveGoesToRowSix", 10, 5, 5, 1006},
                                         Worship{"OwnTenDrawnTenGoesToRowNine", 10, 10, 10, 1009},
                                         Worship{"OnlyThePlayerToastsNobody", 1, 1, 1, 0}),
                         [](const testing::TestParamInfo<Worship>& i) { return std::string(i.param.name); });

TEST(RankModel, AnEmptyLocalListToastsNobody) {
    ModelWorld t;
    // An empty object leaves the lists empty, so there is nothing to draw from and the request
    // ends in a toast.
    t.local(json::object());
    t.m->reqWorship(RankViewModel::kStage, [](const json&, const client::rankRow::PlayerRow&) {});
    t.w.advance(1);
    EXPECT_EQ(t.sentCount("120101"), 0u);
    EXPECT_TRUE(t.shows(RankViewModel::kNobodyText));
}

TEST(RankModel, ALocalWorshipSetsGoldFromTheReply) {
    ModelWorld t;
    // The player's place 9 lies outside the three rows, so any of them may be drawn; the test
    // therefore checks only that a name arrives.
    t.local({{"favor", players(3)}, {"rank", {1, 1, 9}}, {"worship", {0, 0, 0}}});
    t.user().data.gold = 1000;
    json gotReply;
    std::string gotName;
    t.m->reqWorship(RankViewModel::kIntimacy, [&](const json& reply, const client::rankRow::PlayerRow& row) {
        gotReply = reply;
        gotName = row.nickName;
    });
    // The second value is the new gold total, not the gain: 1400 - 1000 = 400 goes to iGetGold.
    // The fourth value, 2, goes to miracle.
    ASSERT_TRUE(t.w.reply("120101", {{"info", {3, 1400, 7, 2, 62}}}));
    EXPECT_EQ(t.m->d.favorWorship, 1);
    EXPECT_EQ(t.m->d.influenceWorship, 0);
    EXPECT_DOUBLE_EQ(t.m->d.iGetGold, 400);
    EXPECT_DOUBLE_EQ(t.user().data.gold, 1400);
    EXPECT_DOUBLE_EQ(t.m->d.miracle, 2);
    EXPECT_EQ(gotReply["info"][0], 3);
    EXPECT_FALSE(gotName.empty());
}

TEST(RankModel, AWorshipReplyWithoutGoldLeavesThePurse) {
    ModelWorld t;
    t.local({{"influence", players(3)}, {"rank", {9, 1, 1}}});
    t.user().data.gold = 1000;
    t.m->reqWorship(RankViewModel::kPower, [](const json&, const client::rankRow::PlayerRow&) {});
    // With no gold in the reply the purse stays and the gain is 0, but the worship still counts as
    // done.
    ASSERT_TRUE(t.w.reply("120101", {{"info", json::array()}}));
    EXPECT_DOUBLE_EQ(t.user().data.gold, 1000);
    EXPECT_DOUBLE_EQ(t.m->d.iGetGold, 0);
    EXPECT_EQ(t.m->d.influenceWorship, 1);
}

TEST(RankModel, ARefusedWorshipChangesNothing) {
    ModelWorld t;
    t.local({{"influence", players(3)}, {"rank", {9, 1, 1}}});
    t.user().data.gold = 1000;
    bool done = false;
    t.m->reqWorship(RankViewModel::kPower, [&done](const json&, const client::rankRow::PlayerRow&) { done = true; });
    // The refused reply carries a gold total of 5000 all the same, which shows that the status is
    // what keeps it out of the purse.
    ASSERT_TRUE(t.w.reply("120101", {{"stat", 0}, {"msg", "今日已膜拜"}, {"info", {1, 5000, 1, 0, 0}}}));
    EXPECT_FALSE(done);
    EXPECT_EQ(t.m->d.influenceWorship, 0);
    EXPECT_DOUBLE_EQ(t.user().data.gold, 1000);
}

TEST(RankModel, TheCrossReplyIsKeptWhole) {
    ModelWorld t;
    bool done = false;
    t.m->reqCrossRank([&done] { done = true; });
    ASSERT_TRUE(t.w.reply("200100", ScreenWorld::fixture("server/200100.json")));
    ASSERT_TRUE(done);
    const auto& cr = t.m->d.crossRank;
    ASSERT_EQ(cr.fluence.size(), 4u);
    EXPECT_EQ(cr.fluence[0].nickName, "跨服霸主");
    ASSERT_EQ(cr.alliance.size(), 4u);
    EXPECT_DOUBLE_EQ(cr.alliance[2].power.num, 0);  // absent total power
    EXPECT_EQ(cr.worship, (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(cr.info.size(), 2u);
}

struct Cross {
    const char* name;
    // The rank type goes into the command, while the tab, 1 or 2, selects the list and the worship
    // flag.
    int64_t rankType, tab;
    // The expected id and area of the drawn row; for an alliance the id is the alliance's, not a
    // user's.
    json id, aType;
};

class CrossWorship : public testing::TestWithParam<Cross> {};

TEST_P(CrossWorship, SendsTheDrawnRowAndAddsMerit) {
    const Cross& p = GetParam();
    ModelWorld t;
    t.m->reqCrossRank([] {});
    ASSERT_TRUE(t.w.reply("200100", ScreenWorld::fixture("server/200100.json")));
    // Both lists of this reply have four rows, so one seed serves both tabs.
    t.w.c().langRandom->randomseed(seedDrawing(4, 3));  // the third row; own rows are not skipped
    t.user().data.exp = 1000;
    json result;
    t.m->reqCrossWorship(p.rankType, p.tab, [&result](const json& r) { result = r; });
    const json sent = t.w.sent("200101");
    EXPECT_EQ(sent.value("rankType", 0), p.rankType);
    EXPECT_EQ(sent["id"], p.id);
    EXPECT_EQ(sent["aType"], p.aType);
    ASSERT_TRUE(t.w.reply("200101", ScreenWorld::fixture("server/200101.json")));
    // The callback gets the reply's info array itself. Its last value is the merit gained, added
    // to the record: 1000 + 300 = 1300.
    EXPECT_EQ(result, json::array({0, 4, 12, 5, "跨服霸主", 0, 300}));
    EXPECT_DOUBLE_EQ(t.user().data.exp, 1300);
    EXPECT_EQ(t.m->crossWorshipOf(p.tab), 1);
    // 3 minus the tab gives the other one, 1 for 2 and 2 for 1, whose flag must stay at 0.
    EXPECT_EQ(t.m->crossWorshipOf(3 - p.tab), 0);
}

INSTANTIATE_TEST_SUITE_P(Tabs, CrossWorship,
                         testing::Values(Cross{"PowerTakesTheUserAndArea", 4, 1, 1000123, 11},
                                         Cross{"AllianceTakesTheAllianceAndArea", 5, 2, 3003, 13}),
                         [](const testing::TestParamInfo<Cross>& i) { return std::string(i.param.name); });

TEST(RankModel, AnEmptyCrossListToastsAndSendsNothing) {
    ModelWorld t;
    t.m->reqCrossRank([] {});
    // One list is empty and the alliance list is missing altogether; the worship asks for the
    // missing one and gets the cross-server toast text.
    ASSERT_TRUE(t.w.reply("200100", {{"fluence", json::array()}}));
    t.m->reqCrossWorship(RankViewModel::kCrossAlliance, 2, [](const json&) {});
    t.w.advance(1);
    EXPECT_EQ(t.sentCount("200101"), 0u);
    EXPECT_TRUE(t.shows(RankViewModel::kNobodyCrossText));
}

TEST(RankModel, AReplyAfterTheModelIsGoneStillSetsThePurse) {
    ModelWorld t;
    t.local({{"influence", players(3)}, {"rank", {9, 1, 1}}});
    t.user().data.gold = 1000;
    t.m->reqWorship(RankViewModel::kPower, [](const json&, const client::rankRow::PlayerRow&) {});
    // Drops the model between request and reply. The gold belongs to the player record, which
    // lives on, so the reply handler must be able to set it without the model.
    t.m.reset();
    ASSERT_TRUE(t.w.reply("120101", {{"info", {1, 5000, 1, 0, 0}}}));
    EXPECT_DOUBLE_EQ(t.user().data.gold, 5000);
}

}  // namespace
