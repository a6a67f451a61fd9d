// The banquet model: the gate, the number check, the score, the seat questions, the
// requests with their keys, and what the replies of taking a seat, hosting and opening
// the own banquet change in the model and the player record; short and odd rows read as
// defaults.
#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "harness/caseName.hpp"
#include "scene/map/banquet/feastWorld.hpp"

namespace {

using namespace feast_test;

// A model of its own, with no scene opened around it. It is held by a shared pointer so that a
// test can drop it while a request is still waiting for its reply.
struct ModelWorld : FeastWorld {
    std::shared_ptr<FeastViewModel> m = std::make_shared<FeastViewModel>(w.c());
};

TEST(FeastViewModel, OpensAboveOffice4) {
    // 4 and 5 are the two sides of the gate; 1 and 12 show that it stays shut below and open
    // above.
    for (const auto& [office, open] : std::vector<std::pair<int64_t, bool>>{{4, false}, {5, true}, {1, false}, {12, true}}) {
        ModelWorld t;
        t.user().data.officeLV = office;
        EXPECT_EQ(t.m->getIsOpen(), open) << office;
    }
}

struct CheckCase {
    const char* text;
    bool ok;
};
class FeastIsCheck : public ::testing::TestWithParam<CheckCase> {};
// The text must consist of digits alone, so a sign, blank, point, exponent or hex prefix is
// refused even where a number parser would accept it. Leading zeros pass.
TEST_P(FeastIsCheck, DecimalDigitsFrom1To2147483647) {
    EXPECT_EQ(FeastViewModel::isCheck(GetParam().text), GetParam().ok) << "'" << GetParam().text << "'";
}
// 2147483647 is the largest 32-bit signed value and passes, while one more fails. The twenty-digit
// text would overflow 64 bits as well and must be refused, not wrapped into range.
INSTANTIATE_TEST_SUITE_P(Texts, FeastIsCheck,
                         ::testing::Values(CheckCase{"0", false}, CheckCase{"-3", false}, CheckCase{"2147483648", false},
                                           CheckCase{"abc", false}, CheckCase{"", false}, CheckCase{"1", true},
                                           CheckCase{"2147483647", true}, CheckCase{"1e3", false},
                                           CheckCase{"0x10", false}, CheckCase{" 12 ", false},
                                           CheckCase{"12.5", false}, CheckCase{"007", true},
                                           CheckCase{"99999999999999999999", false}));

TEST(FeastViewModel, PlayerNumbersReadAsNumbers) {
    EXPECT_EQ(FeastViewModel::playerNumber("007"), 7);
    EXPECT_EQ(FeastViewModel::playerNumber("1000123"), 1000123);
    // A trailing letter voids the whole text; the result is empty and not the leading 12.
    EXPECT_EQ(FeastViewModel::playerNumber("12a"), std::nullopt);
}

TEST(FeastViewModel, TheScoreSumsTheWaysWithSabotageNegative) {
    struct Case {
        std::vector<int64_t> ways;
        double score;
    };
    // With the costs table of FeastWorld, ways 1, 3 and 4 give 10 + 80 - 60 = 30. Way 9 has no row
    // there and adds nothing, so {2, 9} stays at 50.
    for (const Case& c : {Case{{}, 0}, Case{{1, 3, 4}, 10 + 80 - 60}, Case{{4, 4}, -120}, Case{{2, 9}, 50}}) {
        ModelWorld t;
        json notice = json::array();
        int64_t seat = 0;
        for (int64_t way : c.ways) {
            ++seat;
            notice.push_back(guest("客", seat, 2000000 + seat, way));
        }
        // The score is worked out from the guests the model holds, so the hall must be requested
        // and answered before it is asked for.
        t.m->reqIntoFeast(1, kNow, std::nullopt, {});
        ASSERT_TRUE(t.w.reply("190106", hallReply(1, 1000201, notice)));
        EXPECT_DOUBLE_EQ(t.m->getFeastCalInfo(), c.score) << c.ways.size();
    }
}

// getIsCanJoin looks at the host passed in and at the guests of the hall last loaded: it refuses
// the player's own banquet, and a hall where the player already has a seat.
TEST(FeastViewModel, WhoMayJoinAndWhoseSeat) {
    ModelWorld t;
    t.m->reqIntoFeast(kMe, kNow, std::nullopt, {});
    ASSERT_TRUE(t.w.reply("190106", hallReply(1, kMe, json::array({guest("客", 1, 2000001, 1)}))));
    // The own banquet, though seats are free.
    EXPECT_FALSE(t.m->getIsCanJoin(kMe));
    EXPECT_TRUE(t.m->getIsCanJoin(1000201));
    t.m->reqIntoFeast(1000201, kNow, std::nullopt, {});
    ASSERT_TRUE(t.w.reply("190106", hallReply(1, 1000201, json::array({guest("我", 3, kMe, 2)}))));
    EXPECT_FALSE(t.m->getIsCanJoin(1000201));
    // getIsOccupy does not simply mean that a guest sits there: it is false for seat 3, which the
    // player holds, and true for seat 2, which has no guest row in this reply.
    EXPECT_FALSE(t.m->getIsOccupy(3));
    EXPECT_TRUE(t.m->getIsOccupy(2));
}

TEST(FeastViewModel, OverOnlyForAKnownSlotWithoutHost) {
    ModelWorld t;
    // The hall fixture is mapped as if it were an enter reply, for the slots it lists. An id
    // outside that list, such as 99, is not reported as over.
    t.m->mappingEnter(fixture("190106"));
    EXPECT_FALSE(t.m->getIsFeastOver(1));
    EXPECT_TRUE(t.m->getIsFeastOver(2));
    EXPECT_FALSE(t.m->getIsFeastOver(99));
}

TEST(FeastViewModel, TheEnterReplyMapsInfoAndSlots) {
    ModelWorld t;
    t.m->reqEnter({});
    EXPECT_EQ(t.w.sent("190100").value("guid", ""), t.user().data.guid);
    // Five joins allowed and five used leave 0 remaining, while the allowance itself still reads
    // 5.
    ASSERT_TRUE(t.w.reply("190100", enterReply(json::array({5, 5}), 1)));
    const auto& d = t.m->d;
    EXPECT_DOUBLE_EQ(t.m->remainingJoins(), 0);
    EXPECT_DOUBLE_EQ(t.m->allowedJoins(), 5);
    EXPECT_EQ(d.joinFeastInfo.isOpenFeast, 1);
    ASSERT_EQ(d.feastList.size(), 4u);
    EXPECT_EQ(d.feastList[0].current.name, "李府");
    EXPECT_EQ(d.feastList[0].current.nameMark, 1);
    EXPECT_EQ(d.feastList[1].previous.userID, 1000203);
    EXPECT_DOUBLE_EQ(d.feastList[2].current.feastType, 0);
}

TEST(FeastViewModel, KindsNamesAndWays) {
    ModelWorld t;
    EXPECT_EQ(t.m->getFeastTypeName(1), "家宴");
    EXPECT_EQ(t.m->getFeastTypeName(2), "官宴");
    // The kind is a double, and 1.5 must not be cut down to 1 and named as a family banquet;
    // anything but exactly 1 or 2 gets the fallback name.
    for (double bad : {0.0, 3.0, 1.5, -1.0}) EXPECT_EQ(t.m->getFeastTypeName(bad), "无") << bad;
    const auto way = t.m->getFeastTotal(4);
    ASSERT_TRUE(way);
    EXPECT_DOUBLE_EQ(way->second, -60);
    // A way without a row gives an empty result, so callers must test it before reading the score
    // in second.
    EXPECT_FALSE(t.m->getFeastTotal(7));
}

// Costs and awards come either as a list of records or as one bare record. firstRecord and
// recordList accept both: the first gives null when there is no record, the second wraps a bare
// record and turns anything that is no list into an empty one.
TEST(FeastViewModel, FirstRecordsOfEitherForm) {
    EXPECT_EQ(FeastViewModel::firstRecord(json::parse("[[1,4,0,100],[2,1,0,1]]")), json::parse("[1,4,0,100]"));
    EXPECT_EQ(FeastViewModel::firstRecord(json::parse("[2,192,0,4]")), json::parse("[2,192,0,4]"));
    EXPECT_TRUE(FeastViewModel::firstRecord(json::array()).is_null());
    EXPECT_TRUE(FeastViewModel::firstRecord(nullptr).is_null());
    EXPECT_EQ(FeastViewModel::recordList(json::parse("[2,192,0,4]")), json::parse("[[2,192,0,4]]"));
    EXPECT_EQ(FeastViewModel::recordList("x"), json::array());
}

// A fraction or NaN gives an empty path, so no picture is picked by rounding the number.
TEST(FeastViewModel, WholeNumbersOnlyInPictures) {
    EXPECT_EQ(FeastView::kindPath("a/", 2, ".png"), "a/2.png");
    EXPECT_EQ(FeastView::kindPath("a/", 2.5, ".png"), "");
    EXPECT_EQ(FeastView::kindPath("a/", std::nan(""), ".png"), "");
}

// "190107" for a seat another player took first, and for the player's own seat.
TEST(FeastViewModel, TakingASeatChargesOnlyTheOwnSeat) {
    // seatOwner is the guest the reply puts on seat 3, the seat asked for; expected is the flag
    // the callback receives, 1 when that guest is the player.
    struct Case {
        int64_t seatOwner;
        int expected;
    };
    for (const Case& c : {Case{2000009, 0}, Case{kMe, 1}}) {
        ModelWorld t;
        t.m->mappingEnter(enterReply(json::array({5, 1})));
        auto& gold = t.user().data.gold;
        gold = 9000;
        client::PropModel* item = t.user().prop(1);
        ASSERT_NE(item, nullptr);
        const double held = item->number;
        // -1 is neither outcome, so a callback that did not run cannot pass for a refused seat.
        int got = -1;
        json award;
        FeastViewModel::JoinArgs a;
        // deskIndex goes out as seatID and iFoodType as joinType; both are 3 here.
        a.deskIndex = 3;
        a.iFoodType = 3;
        a.userID = 1000201;
        a.holdTime = kNow - 10;
        a.consumeFormort = json::parse("[[2,1,0,1]]");
        t.m->reqJoinFeast(a, [&](int ok, const json& aw) {
            got = ok;
            award = aw;
        });
        const json sent = t.w.sent("190107");
        EXPECT_EQ(sent.value("joinType", 0), 3);
        EXPECT_EQ(sent.value("seatID", 0), 3);
        EXPECT_EQ(sent.value("userID", 0), 1000201);
        EXPECT_DOUBLE_EQ(sent.value("holdTime", 0.0), kNow - 10);
        // info holds the gold after the action, the awards and the joins used, which move from 1
        // to 2. The model takes over the joins and the guests, and hands on the awards, even when
        // the seat went to somebody else.
        json reply = {{"info", json::array({8000, json::parse("[[1,4,0,30]]"), 2})},
                      {"notice", json::array({guest("甲", 1, 2000001, 1), guest("某", 3, c.seatOwner, 3)})}};
        ASSERT_TRUE(t.w.reply("190107", reply));
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(award, json::parse("[[1,4,0,30]]"));
        EXPECT_DOUBLE_EQ(t.m->d.joinFeastInfo.joinNumList[1], 2);
        EXPECT_EQ(t.m->d.tNotice.size(), 2u);
        // The award is 30 gold, so adding it to 9000 would give 9030; the reply's 8000 must be
        // written after it. For a lost seat neither the 8000 nor the 30 reaches the player, and
        // the item is kept.
        if (c.expected == 1) {
            EXPECT_DOUBLE_EQ(item->number, held - 1);
            EXPECT_DOUBLE_EQ(gold, 8000);  // the reply's gold, whatever the award added
        } else {
            EXPECT_DOUBLE_EQ(item->number, held);
            EXPECT_DOUBLE_EQ(gold, 9000);
        }
    }
}

TEST(FeastViewModel, ASeatReplyWithoutTheSeatChargesNothing) {
    ModelWorld t;
    t.user().data.gold = 700;
    int got = -1;
    FeastViewModel::JoinArgs a;
    a.deskIndex = 4;
    a.iFoodType = 1;
    t.m->reqJoinFeast(a, [&](int ok, const json&) { got = ok; });
    // With no guest row at all the seat cannot be confirmed, so this counts as a lost seat; the
    // empty info must not overwrite the gold either.
    ASSERT_TRUE(t.w.reply("190107", json{{"info", json::array()}}));
    EXPECT_EQ(got, 0);
    EXPECT_DOUBLE_EQ(t.user().data.gold, 700);
    EXPECT_TRUE(t.m->d.tNotice.empty());
}

TEST(FeastViewModel, HostingChargesGoldAndItemsAndOpens) {
    ModelWorld t;
    t.user().data.gold = 2000;
    client::PropModel* item = t.user().prop(1);
    ASSERT_NE(item, nullptr);
    item->number = 9;
    // Leftovers of an earlier banquet, put in so that the clearing by the reply can be seen.
    t.m->d.tNotice.push_back({});
    t.m->d.leave.push_back({});
    // This reply carries no new gold total, so the model subtracts the cost passed in with the
    // request: 2000 - 500 = 1500 gold, and 9 - 5 = 4 of item 1.
    t.m->reqOpenFeast(2, 500, json::parse("[[2,1,0,5]]"), {});
    EXPECT_EQ(t.w.sent("190108").value("partyType", 0), 2);
    ASSERT_TRUE(t.w.reply("190108", json{{"info", json::array({"赵文远", 2, kMe, kNow, 3, 4, 0})}}));
    EXPECT_DOUBLE_EQ(t.user().data.gold, 1500);
    EXPECT_DOUBLE_EQ(item->number, 4);
    EXPECT_EQ(t.m->d.result, std::vector<double>{0});
    EXPECT_EQ(t.m->d.joinFeastInfo.isOpenFeast, 1);
    EXPECT_DOUBLE_EQ(t.m->d.joinFeastInfo.openFeastTime, kNow);
    EXPECT_TRUE(t.m->d.tNotice.empty());
    EXPECT_TRUE(t.m->d.leave.empty());
    EXPECT_DOUBLE_EQ(t.m->d.feastInfo.feastType, 2);
}

// result decides whether the banquet closes: 1 clears both the open flag and the opening time, 0
// leaves them alone. The guests and the leave list are taken over either way.
TEST(FeastViewModel, TheOwnBanquetClosesOnlyWhenSettled) {
    for (int settled : {0, 1}) {
        ModelWorld t;
        t.m->mappingEnter(enterReply(json::array({5, 0}), 1));
        // A time other than 0, so that both the reset and the keeping can be told apart.
        t.m->d.joinFeastInfo.openFeastTime = kNow - 5;
        json reply = fixture("190110");
        reply["result"] = json::array({settled});
        reply["leave"] = json::array({json::array({"甲", 4})});
        t.m->reqGoMyFeast({});
        ASSERT_TRUE(t.w.reply("190110", reply));
        EXPECT_EQ(t.m->d.joinFeastInfo.isOpenFeast, settled ? 0 : 1);
        EXPECT_DOUBLE_EQ(t.m->d.joinFeastInfo.openFeastTime, settled ? 0 : kNow - 5);
        ASSERT_EQ(t.m->d.leave.size(), 1u);
        EXPECT_DOUBLE_EQ(t.m->d.leave[0].joinType, 4);
        EXPECT_EQ(t.m->d.tNotice.size(), 2u);
    }
}

TEST(FeastViewModel, RequestsSendTheirKeys) {
    ModelWorld t;
    t.m->reqInquire(77, {});
    EXPECT_EQ(t.w.sent("190105").value("guid", "?"), t.user().data.guid);
    EXPECT_EQ(t.w.sent("190105")["userID"], 77);
    ASSERT_TRUE(t.w.reply("190105", fixture("190105")));
    EXPECT_EQ(t.m->d.inquireInfo.userID, 77);
    EXPECT_EQ(loose::textAt(t.m->d.inquireInfo.info, 1), "王府");
    t.m->reqIntoFeast(5, 123, 4, {});
    EXPECT_EQ(t.w.sent("190106").value("seatID", 0), 4);
    EXPECT_EQ(t.w.sent("190106").value("holdTime", 0), 123);
    ASSERT_TRUE(t.w.reply("190106", fixture("190106")));
    // Without a seat the key is left out altogether, not sent as 0 or null.
    t.m->reqIntoFeast(5, 123, std::nullopt, {});
    EXPECT_FALSE(t.w.sent("190106").contains("seatID"));
    ASSERT_TRUE(t.w.reply("190106", fixture("190106")));
    t.m->reqRankList({});
    ASSERT_TRUE(t.w.reply("190109", fixture("190109")));
    ASSERT_EQ(t.m->d.feastScoreRank.size(), 5u);
    EXPECT_EQ(t.m->d.feastScoreRank[0].name, "钱府");
    EXPECT_EQ(t.m->d.feastScoreRank[0].score, "300");
    t.m->reqVisitMessage({});
    // The reply has no enemy list, which must read as an empty one.
    ASSERT_TRUE(t.w.reply("190104", json{{"my", json::array({json::array({"x", 1, 2, 3, 4})})}}));
    EXPECT_EQ(t.m->d.myFeastListInfo.size(), 1u);
    EXPECT_TRUE(t.m->d.myEnemyListInfo.empty());
}

TEST(FeastViewModel, TheShopRepliesAndTheExchange) {
    ModelWorld t;
    t.user().data.gold = 1;
    // Here info starts with the points and the gold; a list row holds the index, the exchange id,
    // the discount and a flag that is 1 once the offer is used up.
    json shop = {{"info", json::array({120, 880, json::array({kNow, 600}), json::array({3, 1, 20})})},
                 {"list", json::array({json::array({1, 3, 8, 0}), json::array({2, 5, 10, 1})})}};
    t.m->reqIntoExchange({});
    ASSERT_TRUE(t.w.reply("190101", shop));
    EXPECT_DOUBLE_EQ(t.m->d.exchangeInfo.surTotal, 120);
    // The reply's gold replaces the old value: 1 becomes 880, not 881.
    EXPECT_DOUBLE_EQ(t.user().data.gold, 880);
    EXPECT_TRUE(t.m->isChange(1));
    EXPECT_FALSE(t.m->isChange(2));
    EXPECT_DOUBLE_EQ(t.m->getDiscountValue(1), 8);
    const auto [goods, prices] = t.m->getExchangeProp();
    EXPECT_EQ(goods.at(1), json::parse("[2,39,0,5]"));
    EXPECT_EQ(prices.at(2), json::parse("[1,4,0,44000]"));
    t.m->reqRefExchange(1, {});
    EXPECT_EQ(t.w.sent("190102").value("iType", 0), 1);
    ASSERT_TRUE(t.w.reply("190102", shop));
    // The arguments are the exchange id and then the index, the reverse of their order in a list
    // row.
    t.m->reqExchange(3, 1, {});
    EXPECT_EQ(t.w.sent("190103").value("exchangeIndex", 0), 1);
    EXPECT_EQ(t.w.sent("190103").value("exchangeID", 0), 3);
    json bought = shop;
    // Unlike taking a seat, the reply's gold is set first and the reward added to it: 880 + 20 =
    // 900. The other order would end at 880.
    bought["reward"] = json::parse("[[1,4,0,20]]");
    ASSERT_TRUE(t.w.reply("190103", bought));
    EXPECT_DOUBLE_EQ(t.user().data.gold, 900);
}

TEST(FeastViewModel, ShortRowsReadAsDefaults) {
    ModelWorld t;
    // Unusable rows keep their place as default entries instead of being dropped, so three rows
    // still give three slots and positions do not shift.
    t.m->mappingEnter(json{{"info", json::array({"x"})}, {"list", json::array({json::array({7}), "bad", json::array()})}});
    EXPECT_DOUBLE_EQ(t.m->remainingJoins(), 0);
    ASSERT_EQ(t.m->d.feastList.size(), 3u);
    EXPECT_EQ(t.m->d.feastList[0].id, 7);
    EXPECT_EQ(t.m->d.feastList[0].current.name, "");
    t.m->reqIntoFeast(1, 1, 1, {});
    ASSERT_TRUE(t.w.reply("190106", json{{"info", json::array({"甲"})}, {"notice", json::array({json::array({"乙"}), 5})}}));
    EXPECT_EQ(t.m->d.tNotice.size(), 2u);
    // Neither guest row names a way, so both count as guests but add nothing to the score.
    EXPECT_DOUBLE_EQ(t.m->getFeastCalInfo(), 0);
    t.m->reqGoMyFeast({});
    ASSERT_TRUE(t.w.reply("190110", json::object()));
    EXPECT_FALSE(t.m->isSettled());
}

TEST(FeastViewModel, AReplyAfterTheModelIsGoneChangesNothing) {
    ModelWorld t;
    bool called = false;
    t.m->reqRankList([&](const json&) { called = true; });
    // Drops the test's model while the request is open. The reply is still delivered, but the
    // callback given to the model must not run.
    t.m.reset();
    ASSERT_TRUE(t.w.reply("190109", fixture("190109")));
    EXPECT_FALSE(called);
}

}  // namespace
