// The academy's model: the enter rows, seating with the finish time counted here, buying
// a seat, one and every collection with the local test first, the next seat's row, the
// picker order under the stated exchange order, the study-time text, and the shares of a
// miracle.
#include <gtest/gtest.h>

#include "client/model/bookModel.hpp"
#include "client/model/servantModel.hpp"
#include "client/scene/map/academy/collegeViewModel.hpp"
#include "scene/map/academy/collegeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::CollegeViewModel;
using college_test::CollegeWorld;
using college_test::kNow;

// Above 3600 s the text rounds up to hours, and above 60 s up to minutes. The limits themselves
// stay in the smaller unit: 3600 is 60 minutes but 3601 is 2 hours, and 60 is 60 seconds but 61 is
// 2 minutes.
TEST(CollegeModel, StudyTimeTexts) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c : {Case{3601, "2小时"}, Case{3600, "60分"}, Case{7200, "2小时"}, Case{7201, "3小时"},
                          Case{61, "2分"}, Case{60, "60秒"}, Case{1, "1秒"}, Case{0, "0秒"}})
        EXPECT_EQ(CollegeViewModel::getSecToUp(c.seconds), c.text) << c.seconds;
}

TEST(CollegeModel, EnterMapsTheSeatRows) {
    CollegeWorld t;
    CollegeViewModel m(t.w.c());
    m.reqEnter({});
    // The last row holds strings in place of numbers and must be read the same way. The middle row
    // is an empty seat, so the model counts two seats in use and leaves 0 out of the servant set.
    ASSERT_TRUE(t.w.reply("040200", CollegeWorld::seats({{1, 3, kNow + 5}, {2, 0, 0}, {"3", "7", "100"}})));
    ASSERT_EQ(m.d.seatStatus.size(), 3u);
    EXPECT_EQ(m.d.seatStatus[0].servantID, 3);
    EXPECT_DOUBLE_EQ(m.d.seatStatus[0].finishTime, kNow + 5);
    EXPECT_EQ(m.d.seatStatus[2].seatID, 3);
    EXPECT_EQ(m.d.seatStatus[2].servantID, 7);
    EXPECT_EQ(m.getSecNumState(), 2u);
    EXPECT_EQ(m.getHadSetServant(), (std::set<int64_t>{3, 7}));
    // A reply whose info is not a list leaves the rows as they were, instead of emptying the
    // academy.
    m.mappingEnter({{"info", "bad"}});
    EXPECT_EQ(m.d.seatStatus.size(), 3u);
}

TEST(CollegeModel, SeatingCountsTheFinishTimeHere) {
    CollegeWorld t;
    CollegeViewModel m(t.w.c());
    m.mappingEnter(CollegeWorld::emptySeats(2));
    bool done = false;
    m.reqSetServant(4, 2, [&] { done = true; });
    const json sent = t.w.sent("040201");
    EXPECT_EQ(sent.value("servantID", 0), 4);
    EXPECT_EQ(sent.value("seatID", 0), 2);
    t.w.advance(3000);  // the reply comes later: the time is the reply's
    ASSERT_TRUE(t.w.reply("040201", {{"info", json::array()}}));
    EXPECT_TRUE(done);
    EXPECT_EQ(m.d.seatStatus[1].servantID, 4);
    // The reply carries no time, so the model adds the study length to its own clock when the
    // reply is handled: 3 s after the start, plus 10800.
    EXPECT_DOUBLE_EQ(m.d.seatStatus[1].finishTime, kNow + 3 + 10800);  // seat 2 studies 10800 s
}

TEST(CollegeModel, BuyingASeatAppendsOneAndTakesTheRepliesGold) {
    CollegeWorld t;
    CollegeViewModel m(t.w.c());
    m.mappingEnter(CollegeWorld::emptySeats(3));
    // With three seats owned, the next row is the fourth, priced at 400.
    EXPECT_DOUBLE_EQ(loose::num(m.getNextSeatConfig(), "gold", 0), 400);
    m.reqAddSeat({});
    // The figure is the gold left after the purchase and replaces the old amount. The model does
    // not subtract the price itself.
    ASSERT_TRUE(t.w.reply("040202", {{"info", {1234}}}));
    ASSERT_EQ(m.d.seatStatus.size(), 4u);
    EXPECT_EQ(m.d.seatStatus[3].seatID, 4);
    EXPECT_EQ(m.d.seatStatus[3].servantID, 0);
    EXPECT_DOUBLE_EQ(t.user().data.gold, 1234);
    // A reply without the figure leaves the gold.
    m.reqAddSeat({});
    ASSERT_TRUE(t.w.reply("040202", {{"info", json::array()}}));
    EXPECT_DOUBLE_EQ(t.user().data.gold, 1234);
    // The seat is added even when the reply lacks the gold figure, so the two updates must not
    // depend on each other.
    EXPECT_EQ(m.d.seatStatus.size(), 5u);
}

TEST(CollegeModel, TheNextSeatIsNoneWhenEverySeatIsOwned) {
    CollegeWorld t;
    CollegeViewModel m(t.w.c());
    m.mappingEnter(CollegeWorld::emptySeats(10));
    EXPECT_TRUE(m.getNextSeatConfig().is_null());
    // Seat numbers run from 1 to 10, so 0 and 11 both give null. Callers have to expect that, as
    // they must when the table itself is absent.
    EXPECT_TRUE(m.getSeatConfig(0).is_null());
    EXPECT_TRUE(m.getSeatConfig(11).is_null());
    t.table("collegeSeat") = nullptr;
    EXPECT_TRUE(m.getSeatConfig(1).is_null());
}

TEST(CollegeModel, ACollectionClearsTheSeatAndPaysTheReward) {
    CollegeWorld t;
    CollegeViewModel m(t.w.c());
    m.mappingEnter(CollegeWorld::seats({{1, 3, kNow - 1}}));
    const double soldier = t.user().data.soldier;
    json got;
    m.reqGetReward(1, [&](const json& r) { got = r; });
    EXPECT_EQ(t.w.sent("040203").value("seatID", 0), 1);
    // The info list is kept as the miracle, while the reward rows are paid out. This row adds 300
    // to the soldiers and comes back to the caller as a list of one.
    ASSERT_TRUE(t.w.reply("040203", {{"info", {2}}, {"reward", {{1, 1, 0, 300}}}}));
    EXPECT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(t.user().data.soldier, soldier + 300);
    EXPECT_EQ(m.d.seatStatus[0].servantID, 0);
    EXPECT_DOUBLE_EQ(m.d.seatStatus[0].finishTime, 0);
    EXPECT_EQ(m.d.miracle, json::array({2}));
}

// A seat counts when it holds a servant and its finish time is below now. Ending exactly at now is
// not enough, nor is a past time on an empty seat, but one finished seat among several is.
TEST(CollegeModel, OneKeyTestsForAStudyFinishedStrictlyBeforeNow) {
    struct Case {
        json rows;
        bool sends;
    };
    for (const Case& c : {Case{{{1, 3, kNow}}, false}, Case{{{1, 3, kNow + 10}, {2, 0, 0}}, false},
                          Case{{{1, 0, kNow - 10}}, false}, Case{{{1, 3, kNow}, {2, 4, kNow - 1}}, true}}) {
        CollegeWorld t;
        CollegeViewModel m(t.w.c());
        m.mappingEnter(CollegeWorld::seats(c.rows));
        m.reqOneGetReward({});
        // The time test was made inside the call, at kNow. These 10 ms come after it and do not
        // change which seats count as finished.
        t.w.advance(10);
        EXPECT_EQ(t.sentCount("040204"), c.sends ? 1u : 0u) << c.rows;
        EXPECT_EQ(t.shows("暂无门客完成学习！"), !c.sends) << c.rows;
    }
}

TEST(CollegeModel, OneKeyClearsEverySeatOfTheReplyAndPaysEach) {
    CollegeWorld t;
    CollegeViewModel m(t.w.c());
    m.mappingEnter(CollegeWorld::seats({{1, 3, kNow - 5}, {2, 4, kNow - 5}, {3, 5, kNow + 100}}));
    const double soldier = t.user().data.soldier;
    json got;
    m.reqOneGetReward([&](const json& info) { got = info; });
    // Each row is the seat, its rewards and its miracles. The third names a seat that is not owned
    // and has no usable rewards: it must pay nothing and do no harm, yet the caller still receives
    // all three rows.
    ASSERT_TRUE(t.w.reply("040204", {{"info", {{1, {{1, 1, 0, 100}}, {0}}, {2, {{1, 1, 0, 200}}, {3}}, {9, "x", nullptr}}}}));
    EXPECT_EQ(got.size(), 3u);
    EXPECT_DOUBLE_EQ(t.user().data.soldier, soldier + 300);
    EXPECT_EQ(m.d.seatStatus[0].servantID, 0);
    EXPECT_EQ(m.d.seatStatus[1].servantID, 0);
    // This seat is still studying and is not in the reply, so its servant stays.
    EXPECT_EQ(m.d.seatStatus[2].servantID, 5);
}

TEST(CollegeModel, ThePickerOrderFollowsTheExchangeOrderWithSeatedLast) {
    CollegeWorld t;
    std::vector<client::ServantModel*> all = t.user().getExistServants();
    // The test seats the fifth servant and needs one more behind, so six is the least that shows
    // the unseated ones moving up.
    ASSERT_GE(all.size(), 6u);
    // Replaces the servant's books with a single one of the given aptitude, or with none for zero,
    // so the total is known exactly.
    auto give = [](client::ServantModel* s, double total) {
        s->books.clear();
        if (total <= 0) return;
        client::BookModel b;
        b.bookLV = 1;
        b.aptitude = total;
        s->books.push_back(b);
    };
    for (client::ServantModel* s : all) give(s, 0);
    // Servants two and four tie at 2, one and three at 1. A stable sort would put the second
    // before the fourth, while the expected order has the fourth first, so swapping in a stable
    // sort breaks this test.
    const double totals[4] = {1, 2, 1, 2};
    for (size_t i = 0; i < 4; ++i) give(all[i], totals[i]);
    CollegeViewModel m(t.w.c());
    auto order = [&] {
        std::vector<int64_t> out;
        for (client::ServantModel* s : m.getServantWithSort()) out.push_back(s->servantID);
        return out;
    };
    // Equal totals: the fourth ends before the second, the first before the third.
    std::vector<int64_t> expect = {all[3]->servantID, all[1]->servantID, all[0]->servantID, all[2]->servantID};
    for (size_t i = 4; i < all.size(); ++i) expect.push_back(all[i]->servantID);
    EXPECT_EQ(order(), expect);
    // Seat the top one and the fifth: they come last, in sorted order.
    m.mappingEnter(CollegeWorld::seats({{1, all[3]->servantID, kNow + 10}, {2, all[4]->servantID, kNow + 10}}));
    // Being seated outweighs the total: the top servant moves behind those with no books at all.
    // Within each of the two groups the earlier order is kept.
    std::vector<int64_t> seated;
    for (int64_t id : expect)
        if (id != all[3]->servantID && id != all[4]->servantID) seated.push_back(id);
    seated.push_back(all[3]->servantID);
    seated.push_back(all[4]->servantID);
    EXPECT_EQ(order(), seated);
}

TEST(CollegeModel, MiracleSharesDivideACopyAndNeverByZero) {
    struct Case {
        double multiple;
        double share;
    };
    const json awards = {{1, 1, 0, 300}, {2, 5, 0, 7}};
    // Shares are cut down to whole numbers: 300 by 7 gives 42. A multiple of 1, 0 or less leaves
    // 300 as it is, so zero never becomes a divisor.
    for (const Case& c : {Case{3, 100}, Case{2, 150}, Case{1, 300}, Case{0, 300}, Case{-4, 300}, Case{7, 42}}) {
        const json copy = awards;
        const json s = CollegeViewModel::shares(copy, c.multiple);
        EXPECT_EQ(copy, awards);
        // These positions count from 1, so position 4 of the first row is its amount, 300 before
        // the division.
        EXPECT_DOUBLE_EQ(loose::numAt(loose::at(s, 1), 4), c.share) << c.multiple;
        EXPECT_TRUE(loose::at(loose::at(s, 1), 4).is_number_integer());
    }
    EXPECT_EQ(CollegeViewModel::shares(nullptr, 3), json::array());
    CollegeWorld t;
    CollegeViewModel m(t.w.c());
    // A multiple of zero in the table, or an entry that is not there, reads as 1, which leaves the
    // rewards undivided.
    t.table("miracle")[1]["multiple"] = 0;
    EXPECT_DOUBLE_EQ(m.multiple(), 1);
    t.table("miracle") = json::array();
    EXPECT_DOUBLE_EQ(m.multiple(), 1);
}

}  // namespace
