// The academy screen on the screen world: the hall and its seats in three states, the
// countdown of the hall's one timer, seating through the picker, a collection with and
// without a miracle, the one-key collection and its gate, and buying a seat up to the
// limit and past the player's gold.
#include <gtest/gtest.h>

#include "client/model/servantModel.hpp"
#include "scene/map/academy/collegeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::CollegeView;
using college_test::CollegeWorld;
using college_test::kNow;
using map_test::MapWorld;

// The open and the reply are made by hand here instead of through openCollege, so that the enter
// command can be checked as the last one sent before any answer arrives.
TEST(CollegeScreen, OpensOnItsEnterReplyWithTheHallAndTheMusic) {
    CollegeWorld t;
    t.w.open(CollegeView::kName);
    EXPECT_EQ(t.w.sentCmds().back(), "040200");
    ASSERT_TRUE(t.w.reply("040200", CollegeWorld::emptySeats(3)));
    ASSERT_NE(t.college(), nullptr);
    EXPECT_EQ(t.w.c().gMusic->currentBGM(), "college");
    EXPECT_TRUE(t.shows("书院"));
    EXPECT_TRUE(t.shows("当前席位：0/3"));
    auto* hall = dynamic_cast<engine::Image*>(t.w.find("imgHall"));
    ASSERT_NE(hall, nullptr);
    EXPECT_DOUBLE_EQ(hall->width(), 750);
    EXPECT_DOUBLE_EQ(hall->height(), 1699);
    // The buy button is there from the start, with three of the ten seats owned.
    EXPECT_NE(t.w.find("btnBuySeat"), nullptr);
}

// Odd seats stand at x 200 and even ones at x 538, and each pair starts a row 250 lower. Seat 5
// opens the third row, so its y is 550 + 2 * 250 = 1050.
TEST(CollegeScreen, SeatsStandInTwoColumnsOneRowEveryTwo) {
    CollegeWorld t;
    ASSERT_TRUE(t.openCollege(CollegeWorld::emptySeats(5)));
    struct Case {
        size_t seat;
        double x, y;
    };
    for (const Case& c : {Case{1, 200, 550}, Case{2, 538, 550}, Case{3, 200, 800}, Case{4, 538, 800},
                          Case{5, 200, 1050}}) {
        engine::Group* s = t.college()->seatGroup(c.seat);
        ASSERT_NE(s, nullptr) << c.seat;
        EXPECT_DOUBLE_EQ(s->x, c.x) << c.seat;
        EXPECT_DOUBLE_EQ(s->y, c.y) << c.seat;
    }
    // Seat numbers count from 1 and end at the number of rows in the reply; a number past the end
    // gives null rather than an empty group.
    EXPECT_EQ(t.college()->seatGroup(6), nullptr);
    // The invitation text counts once for each empty seat, so this also shows that no seat is
    // drawn twice.
    EXPECT_EQ(t.countText("点击派遣门客学习"), 5u);
}

// A seat row is the seat number, the servant's id and the second at which the study ends, and id 0
// means an empty seat. An end of 3661 s from now reads 01:01:01, while an end equal to the current
// second already counts as done.
TEST(CollegeScreen, ThreeStatesAndADoneSeatAtTheCurrentSecond) {
    CollegeWorld t;
    const auto ids = t.unlocked(3);
    ASSERT_TRUE(t.openCollege(CollegeWorld::seats({{1, 0, 0}, {2, ids[0], kNow + 3661}, {3, ids[1], kNow}})));
    EXPECT_TRUE(t.shows("点击派遣门客学习", t.college()->seatGroup(1)));
    EXPECT_TRUE(t.shows("01:01:01", t.college()->seatGroup(2)));
    EXPECT_TRUE(t.shows("已完成", t.college()->seatGroup(3)));
    // The finished servant still holds seat 3 until collected, so two of the three seats count as
    // taken.
    EXPECT_TRUE(t.shows("当前席位：2/3"));
    // Only the running study of seat 2 needs a countdown step; the empty and the finished seat add
    // none.
    EXPECT_EQ(t.college()->steps().size(), 1u);
    // The one-key test wants a study finished before this second.
    t.college()->oneKey();
    EXPECT_TRUE(t.shows("暂无门客完成学习！"));
    // The refusal is decided on the client, so no collection request goes out. An end of exactly
    // now is therefore done for the seat's text but too early for the one-key collection.
    EXPECT_EQ(t.sentCount("040204"), 0u);
}

// The end lies 3 s ahead, so two steps of a second leave 00:00:01 and the third turns the text
// into the done mark. No reply is given after the opening one: the change comes from the timer
// alone.
TEST(CollegeScreen, ACountdownReachingZeroTurnsTheSeatDone) {
    CollegeWorld t;
    const auto ids = t.unlocked(1);
    ASSERT_TRUE(t.openCollege(CollegeWorld::seats({{1, ids[0], kNow + 3}})));
    EXPECT_TRUE(t.shows("00:00:03"));
    t.w.advance(1000);
    EXPECT_TRUE(t.shows("00:00:02"));
    t.w.advance(1000);
    EXPECT_TRUE(t.shows("00:00:01"));
    EXPECT_FALSE(t.shows("已完成"));
    t.w.advance(1000);
    EXPECT_TRUE(t.shows("已完成"));
    // A finished countdown has to leave the step list, or the shared timer would go on working on
    // a seat that is done.
    EXPECT_TRUE(t.college()->steps().empty());
}

TEST(CollegeScreen, ThePickerSeatsAServantAndTheSeatStartsStudying) {
    CollegeWorld t;
    const auto ids = t.unlocked(3);
    // Three servants, so that every row of the picker is drawn.
    for (client::ServantModel* s : t.user().getExistServants())
        if (std::find(ids.begin(), ids.end(), s->servantID) == ids.end()) s->isLock = 1;
    // Seat 1 already holds the first of the three servants, which leaves two that can be sent to
    // seat 2.
    ASSERT_TRUE(t.openCollege(CollegeWorld::seats({{1, ids[0], kNow + 100}, {2, 0, 0}})));
    // The tap is searched inside seat 2, so a match elsewhere on the screen can't be hit by
    // mistake.
    ASSERT_TRUE(t.w.tapName("gInvite", t.college()->seatGroup(2)));
    t.w.advance(300);
    engine::Group* p = t.college()->picker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(t.shows("预计收益：", p));
    EXPECT_TRUE(t.shows("学习时长：", p));
    EXPECT_TRUE(t.shows("3小时", p));  // seat 2 studies 10800 s
    // Three servants less the one who is studying leaves two send buttons.
    EXPECT_EQ(t.countNamed("btnSend", p), 2u);
    // The servant seated at seat 1 is last and marked.
    EXPECT_EQ(t.countText("已派遣", p), 1u);
    ASSERT_TRUE(t.w.tapText("派遣", p));
    t.w.advance(20);
    const json sent = t.w.sent("040201");
    EXPECT_EQ(sent.value("seatID", 0), 2);
    // Which of the two free servants stands first is left open; the test only demands that it
    // isn't the seated one.
    const int64_t picked = sent.value("servantID", 0);
    EXPECT_NE(picked, ids[0]);
    // The reply has an empty info, so the picker's closing and the new countdown can't depend on
    // seat data in it. The end time comes from the seat's own study time: 10800 s from now, shown
    // as 03:00:00.
    ASSERT_TRUE(t.w.reply("040201", {{"info", json::array()}}));
    EXPECT_EQ(t.college()->picker(), nullptr);
    EXPECT_TRUE(t.shows("03:00:00", t.college()->seatGroup(2)));
    EXPECT_TRUE(t.shows("当前席位：2/2"));
}

TEST(CollegeScreen, TheShownHeaderOfThePickerNamesTheSeatsGain) {
    CollegeWorld t;
    ASSERT_TRUE(t.openCollege(CollegeWorld::emptySeats(1)));
    // The picker is opened by a direct call, so this test doesn't depend on the tap or on which
    // servants are free.
    t.college()->openPicker(1);
    // The expected name goes through the same formatter for the reward, whose last number, 4, is
    // the gain shown after the plus sign.
    const std::string name = t.user().getFormatName(json::array({2, 142, 0, 4}));
    EXPECT_TRUE(t.shows(name + "+4", t.college()->picker()));
    t.college()->openPicker(7);  // no such seat: nothing
    // The call for a missing seat neither crashes nor closes the picker that was opened for seat
    // 1.
    EXPECT_NE(t.college()->picker(), nullptr);
}

// The study ended 10 s ago, so a tap on the servant asks for the collection. The reply's info of 0
// means no miracle, and the last number of the reward is the amount, 300.
TEST(CollegeScreen, CollectingWithoutAMiracleFloatsOnceThenEmptiesTheSeat) {
    CollegeWorld t;
    const auto ids = t.unlocked(1);
    ASSERT_TRUE(t.openCollege(CollegeWorld::seats({{1, ids[0], kNow - 10}})));
    const double soldier = t.user().data.soldier;
    ASSERT_TRUE(t.w.tapName("gServant", t.college()->seatGroup(1)));
    ASSERT_TRUE(t.w.reply("040203", {{"info", {0}}, {"reward", {{1, 1, 0, 300}}}}));
    // The reward is credited as soon as the reply arrives and doesn't wait for the animation.
    EXPECT_DOUBLE_EQ(t.user().data.soldier, soldier + 300);
    // The count of taken seats drops at once as well, while the seat itself stays in its
    // collecting state until the animation is over.
    EXPECT_TRUE(t.shows("当前席位：0/1"));
    EXPECT_NE(t.w.find("rectCollecting"), nullptr);
    EXPECT_TRUE(t.shows("+300"));
    EXPECT_EQ(t.played("get1"), 1u);
    // After 900 ms the seat has been rebuilt: the invitation is back and the collecting mark is
    // gone.
    t.w.advance(900);
    EXPECT_TRUE(t.shows("点击派遣门客学习"));
    EXPECT_EQ(t.w.find("rectCollecting"), nullptr);
}

TEST(CollegeScreen, AMiracleOfThreeFloatsAThirdThreeTimes1500MsApart) {
    CollegeWorld t;
    // The multiple is set before the reply comes in. With 3, the reward of 300 is split into three
    // showings of 100 each.
    t.table("miracle")[1]["multiple"] = 3;
    const auto ids = t.unlocked(1);
    ASSERT_TRUE(t.openCollege(CollegeWorld::seats({{1, ids[0], kNow - 10}})));
    const double soldier = t.user().data.soldier;
    ASSERT_TRUE(t.w.tapName("gServant", t.college()->seatGroup(1)));
    ASSERT_TRUE(t.w.reply("040203", {{"info", {1}}, {"reward", {{1, 1, 0, 300}}}}));
    // The player gets the whole 300 at once; only the floating text is split into shares.
    EXPECT_DOUBLE_EQ(t.user().data.soldier, soldier + 300);
    // Each showing floats one share with one "get1".
    EXPECT_TRUE(t.shows("+100"));
    EXPECT_FALSE(t.shows("+300"));
    EXPECT_EQ(t.played("get1"), 1u);
    // The steps straddle the moments at which the second and third showing are due. The clock
    // stands at 1490 and 1510 ms in the first round and at 2990 and 3010 ms in the second, so a
    // showing more than 10 ms off at 1500 or 3000 ms fails.
    for (size_t shown = 2; shown <= 3; ++shown) {
        t.w.advance(shown == 2 ? 1490 : 1480);
        EXPECT_EQ(t.played("get1"), shown - 1);
        // The collecting mark has to last through the gaps between the showings, not only while a
        // number is floating.
        EXPECT_TRUE(t.w.find("rectCollecting") != nullptr);
        t.w.advance(20);
        EXPECT_EQ(t.played("get1"), shown);
        EXPECT_TRUE(t.shows("+100"));
    }
    EXPECT_TRUE(t.shows("已完成"));  // the seat rebuilds at 4500 ms
    // The clock goes from 3010 to 4510 ms, just past the rebuild at 4500 ms.
    t.w.advance(1500);
    EXPECT_TRUE(t.shows("点击派遣门客学习"));
    EXPECT_TRUE(t.shows("当前席位：0/1"));
    // The holder of the floating texts must be gone too, so nothing of the animation stays behind
    // on the screen.
    EXPECT_EQ(t.w.find("collegeFloats"), nullptr);
}

// A multiple of 0 can't serve as a divisor for the shares, so it has to behave like 1: one showing
// with the full 300 and the rebuild after 1500 ms.
TEST(CollegeScreen, AMiracleMultipleOfZeroShowsTheWholeCountOnce) {
    struct Case {
        double multiple;
        const char* shown;
        int64_t rebuildMs;
    };
    for (const Case& c : {Case{1, "+300", 1500}, Case{0, "+300", 1500}}) {
        CollegeWorld t;
        t.table("miracle")[1]["multiple"] = c.multiple;
        const auto ids = t.unlocked(1);
        ASSERT_TRUE(t.openCollege(CollegeWorld::seats({{1, ids[0], kNow - 10}})));
        ASSERT_TRUE(t.w.tapName("gServant", t.college()->seatGroup(1)));
        ASSERT_TRUE(t.w.reply("040203", {{"info", {1}}, {"reward", {{1, 1, 0, 300}}}}));
        EXPECT_TRUE(t.shows(c.shown)) << c.multiple;
        // The 10 ms on top carry the clock past the rebuild. A second showing would also be due by
        // now, so the single sound proves that there was none.
        t.w.advance(c.rebuildMs + 10);
        EXPECT_EQ(t.played("get1"), 1u) << c.multiple;
        EXPECT_TRUE(t.shows("点击派遣门客学习")) << c.multiple;
    }
}

TEST(CollegeScreen, OneKeyCollectsEachSeat100MsAfterTheLast) {
    CollegeWorld t;
    const auto ids = t.unlocked(5);
    json rows = json::array();
    // All five studies ended 10 s ago, which makes each seat collectable; which ones are collected
    // is up to the reply.
    for (int i = 1; i <= 5; ++i) rows.push_back({i, ids[static_cast<size_t>(i - 1)], kNow - 10});
    ASSERT_TRUE(t.openCollege(CollegeWorld::seats(rows)));
    // The button needs five seats and the switch, which CollegeWorld turns on.
    ASSERT_TRUE(MapWorld::visible(t.w.find("btnOneKey")));
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    // Each entry is a seat number, its rewards and its miracle. The seats come as 3, 1, 5 on
    // purpose, so that the order of the reply can be told from the order of the seat numbers.
    ASSERT_TRUE(t.w.reply("040204", {{"info", {{3, {{1, 1, 0, 10}}, {0}}, {1, {{1, 1, 0, 20}}, {0}}, {5, {{1, 1, 0, 30}}, {0}}}}}));
    // The first seat of the reply starts without a delay, the second after 100 ms and the third
    // after 200 ms.
    EXPECT_NE(t.w.find("rectCollecting", t.college()->seatGroup(3)), nullptr);
    EXPECT_EQ(t.w.find("rectCollecting", t.college()->seatGroup(1)), nullptr);
    t.w.advance(100);
    EXPECT_NE(t.w.find("rectCollecting", t.college()->seatGroup(1)), nullptr);
    EXPECT_EQ(t.w.find("rectCollecting", t.college()->seatGroup(5)), nullptr);
    t.w.advance(100);
    EXPECT_NE(t.w.find("rectCollecting", t.college()->seatGroup(5)), nullptr);
    // Seat 2 was finished as well but isn't in the reply, so it stays untouched.
    EXPECT_EQ(t.w.find("rectCollecting", t.college()->seatGroup(2)), nullptr);
    // Three of the five seats were emptied, which leaves two taken.
    EXPECT_TRUE(t.shows("当前席位：2/5"));
}

// One row of the one-key table: the switch and the number of seats go in, and the button's
// visibility and the exact hint text are expected. The name becomes the suffix of the test's name.
struct OneKeyCase {
    const char* name;
    int oneKey;
    int seats;
    bool button;
    const char* hint;
};

// The fixture holds no state: each case builds its own CollegeWorld in the test body, so the
// switch set by one case can't reach the next.
class CollegeOneKey : public ::testing::TestWithParam<OneKeyCase> {};

TEST_P(CollegeOneKey, TheButtonOrItsHintFollowTheSeatsAndTheSwitch) {
    const OneKeyCase& c = GetParam();
    CollegeWorld t;
    // This replaces the value 1 from CollegeWorld's constructor and is set before the screen
    // opens, since the button and the hint are checked right after opening.
    t.user().sceneData.oneKeySwitch.oneKeyCollege = c.oneKey;
    ASSERT_TRUE(t.openCollege(CollegeWorld::emptySeats(c.seats)));
    EXPECT_EQ(MapWorld::visible(t.w.find("btnOneKey")), c.button);
    auto* hint = dynamic_cast<engine::Text*>(t.w.find("txtOneKeyHint"));
    // The text object exists in each case; having no hint means an empty text, not a missing
    // object.
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), c.hint);
}

// Four and five seats are the two sides of the limit. With the switch off neither the button nor
// the hint may show, whether the seats are few or many. The names must be unique and made of
// letters and digits, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, CollegeOneKey,
                         ::testing::Values(OneKeyCase{"FourSeats", 1, 4, false, "*席位达5个解锁一键完成"},
                                           OneKeyCase{"FiveSeats", 1, 5, true, ""},
                                           OneKeyCase{"SwitchOffFewSeats", 0, 2, false, ""},
                                           OneKeyCase{"SwitchOffManySeats", 0, 8, false, ""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CollegeScreen, BuyingTheFifthSeatShowsTheOneKeyButton) {
    CollegeWorld t;
    ASSERT_TRUE(t.openCollege(CollegeWorld::emptySeats(4)));
    EXPECT_FALSE(MapWorld::visible(t.w.find("btnOneKey")));
    // The fifth seat costs 5 * 100 = 500, the amount the dialog has to show.
    ASSERT_TRUE(t.w.tapName("btnBuySeat"));
    EXPECT_TRUE(t.shows("是否消耗"));
    EXPECT_TRUE(t.shows("500"));
    EXPECT_TRUE(t.shows("扩建书院？"));
    t.w.advance(200);
    ASSERT_TRUE(t.w.tapName("btnOk"));
    // The info of the reply is the gold that remains, 10000 - 500 = 9500, not the price paid.
    ASSERT_TRUE(t.w.reply("040202", {{"info", {9500}}}));
    EXPECT_TRUE(t.shows("扩建成功！"));
    EXPECT_DOUBLE_EQ(t.user().data.gold, 9500);
    EXPECT_TRUE(t.shows("当前席位：0/5"));
    EXPECT_NE(t.college()->seatGroup(5), nullptr);
    // The new seat reaches the limit of five, so the button must appear and the hint must empty
    // without the screen being opened again.
    EXPECT_TRUE(MapWorld::visible(t.w.find("btnOneKey")));
    auto* hint = dynamic_cast<engine::Text*>(t.w.find("txtOneKeyHint"));
    EXPECT_EQ(hint->text(), "");
}

TEST(CollegeScreen, EverySeatOwnedRefusesWithoutADialog) {
    CollegeWorld t;
    // Ten seats are the whole seat table, so there is no next seat to price and the refusal comes
    // before any dialog.
    ASSERT_TRUE(t.openCollege(CollegeWorld::emptySeats(10)));
    ASSERT_TRUE(t.w.tapName("btnBuySeat"));
    EXPECT_TRUE(t.shows("席位个数已达上限！"));
    EXPECT_EQ(t.w.find("itemFrameNew"), nullptr);
}

TEST(CollegeScreen, APriceAboveTheGoldOpensTheRechargeDialog) {
    CollegeWorld t;
    // The fourth seat costs 400, so 399 is short by exactly one.
    t.user().data.gold = 399;
    ASSERT_TRUE(t.openCollege(CollegeWorld::emptySeats(3)));
    ASSERT_TRUE(t.w.tapName("btnBuySeat"));
    t.w.advance(200);
    // The gold is checked on confirming, not on opening the dialog, so the test has to go through
    // the OK button.
    ASSERT_TRUE(t.w.tapName("btnOk"));
    t.w.advance(300);
    EXPECT_TRUE(t.shows("元宝不足,是否前往充值"));
    // The purchase must stop on the client: the recharge question takes the place of the request.
    EXPECT_EQ(t.sentCount("040202"), 0u);
}

TEST(CollegeScreen, BadSeatRowsAndAMissingSeatTableDoNotCrash) {
    CollegeWorld t;
    // The table is emptied before the screen opens, so no seat has a price, a gain or a study
    // time.
    t.table("collegeSeat") = json::array();
    // The rows are a seat and servant that don't exist, a plain string, a row holding only null
    // and one valid empty seat.
    ASSERT_TRUE(t.openCollege(CollegeWorld::seats({{42, 9999, kNow + 50}, "x", {nullptr}, {3, 0, 0}})));
    // No row names seat 4, yet it is drawn because there are four rows.
    EXPECT_NE(t.college()->seatGroup(4), nullptr);
    t.college()->openPicker(4);
    EXPECT_NE(t.college()->picker(), nullptr);
    // Without a table there is no next seat to buy, so the call ends in the same refusal as owning
    // every seat.
    t.college()->buySeat();
    EXPECT_TRUE(t.shows("席位个数已达上限！"));
    // Three more seconds let the countdown timer run over the odd rows, since a crash could also
    // come from a later tick.
    t.w.advance(3000);
}

TEST(CollegeScreen, TheReturnButtonLeavesForTheCity) {
    CollegeWorld t;
    // With no record of having come from the home hub, the way back leads to the city map.
    t.user().sceneData.inHome = std::nullopt;
    const auto ids = t.unlocked(1);
    // A study is still running, so the screen is left while its countdown is active.
    ASSERT_TRUE(t.openCollege(CollegeWorld::seats({{1, ids[0], kNow + 30}})));
    ASSERT_TRUE(t.w.tapText("返回"));
    t.w.advance(2500);
    EXPECT_EQ(t.w.currentScene(), client::MapView::kModule);
}

}  // namespace
