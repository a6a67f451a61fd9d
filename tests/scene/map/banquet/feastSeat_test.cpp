// The seat dialog: its four ways, the order of its checks, a seat taken first by another,
// the sabotage's shake and the gifts' thank-you; the popup of the guests who came while the
// host was away, with its score and the hall's score rising after it; the ready popup.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_smallDialogs.hpp"
#include "scene/map/banquet/feastDialogsWorld.hpp"

namespace {

using namespace feast_test;

// Checks the rows built for the four ways of attending: what each costs, what it does to the
// score, and the caption of its button.
TEST(FeastSeat, TheFourWays) {
    DialogWorld t;
    ASSERT_TRUE(t.openHall());
    ASSERT_TRUE(t.openSeat());
    engine::DisplayObject* d = t.seatDialog();
    EXPECT_EQ(t.text("txtGold", d), "10000");
    struct Way {
        int place;
        const char* name;
        const char* cost;
        const char* effect;
        const char* button;
    };
    // The first two ways cost gold and the last two an item. The sabotage alone lowers the score
    // and has its own button text.
    for (const Way& w : {Way{1, "小礼", "100", "宴会分数 +10", "赴宴"}, Way{2, "厚礼", "500", "宴会分数 +50", "赴宴"},
                         Way{3, "献宝", "道具1 x1", "宴会分数 +80", "赴宴"}, Way{4, "捣乱", "道具2 x1", "宴会分数 -60", "捣乱"}}) {
        engine::DisplayObject* row = t.w.find("gWay" + std::to_string(w.place), d);
        ASSERT_NE(row, nullptr) << w.place;
        EXPECT_EQ(t.text("txtWayName", row), w.name);
        EXPECT_EQ(t.text("txtCost", row), w.cost);
        EXPECT_TRUE(coloured(t.textObj("txtCost", row), "deepYellow")) << w.place;
        EXPECT_EQ(t.text("txtEffect", row), w.effect);
        EXPECT_TRUE(t.shows(w.button, row));
        // Comparing two truth values tests both directions: the effect is red for way 4 and must
        // not be red for the others.
        EXPECT_EQ(w.place == 4, coloured(t.textObj("txtEffect", row), "red")) << w.place;
        // Gold ways show the gift picture, item ways the item's icon.
        EXPECT_EQ(w.place <= 2, t.w.find("imgGift", row) != nullptr) << w.place;
        EXPECT_EQ(w.place >= 3, t.w.find("iconCost", row) != nullptr) << w.place;
    }
    auto* gift2 = dynamic_cast<engine::Image*>(t.w.find("imgGift", t.w.find("gWay2", d)));
    ASSERT_NE(gift2, nullptr);
    EXPECT_EQ(gift2->path, "assets/image/scene/alliance/other/gold3.png");
}

// One refused press: the way chosen, what the player owns, and the text that must appear.
struct Refusal {
    const char* name;
    int place;
    double gold;
    double heldItem;  // of the way's item
    // The pair behaves as attendances allowed and attendances used: [5, 2] lets the press through,
    // [5, 5] leaves none.
    json joins;
    const char* shown;
};

class FeastSeatRefusal : public testing::TestWithParam<Refusal> {};

// Sets the player up from the case, presses the way and checks that the refusal shows, that no
// command leaves and that the dialog stays open for another choice.
TEST_P(FeastSeatRefusal, SendsNothing) {
    const Refusal& r = GetParam();
    DialogWorld t;
    // Way 3 costs three of its item, so that holding some is not enough.
    t.w.c().serverData->data["feastJoin"][2]["joinFormat"] = json::array({json::array({2, 1, 0, 3})});
    ASSERT_TRUE(t.openHall(hallWithFreeSeat(), r.joins));
    t.user().data.gold = r.gold;
    // Ways 3 and 4 cost different items; both get the same count, so the case need not say which
    // one it means.
    hold(t.user(), 1, r.heldItem);
    hold(t.user(), 2, r.heldItem);
    ASSERT_TRUE(t.openSeat());
    ASSERT_TRUE(t.pressWay(r.place));
    t.w.advance(200);
    EXPECT_TRUE(t.shows(r.shown)) << r.shown;
    EXPECT_EQ(t.sentCount("190107"), 0u);
    EXPECT_NE(t.seatDialog(), nullptr);
}

// With 499 of 500 gold and no attendances left, the gold popup must win, which fixes the order of
// those two checks. Two held of three needed is refused like none held. [5, 6], one past the
// limit, is refused just as [5, 5] is.
INSTANTIATE_TEST_SUITE_P(
    Checks, FeastSeatRefusal,
    testing::Values(
        // Gold is checked first: one below the amount asks for a top-up.
        Refusal{"GoldOneShort", 1, 99, 5, json::array({5, 2}), client::GUISmallDialogs::kNoGold},
        Refusal{"GoldShortBeforeAttendances", 2, 499, 5, json::array({5, 5}), client::GUISmallDialogs::kNoGold},
        Refusal{"NoItem", 3, 10000, 0, json::array({5, 2}), "道具不足！"},
        Refusal{"FewerItemsThanTheWayCosts", 3, 10000, 2, json::array({5, 2}), "道具不足！"},
        Refusal{"NoItemForSabotage", 4, 10000, 0, json::array({5, 2}), "道具不足！"},
        Refusal{"NoAttendancesLeft", 1, 10000, 5, json::array({5, 5}), "赴宴次数不足！"},
        Refusal{"NoAttendancesLeftForItems", 3, 10000, 5, json::array({5, 6}), "赴宴次数不足！"}),
    [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST(FeastSeat, TheItemWayGoesWithExactlyItsCost) {
    DialogWorld t;
    // The cost is changed before the hall opens. Index 2 is way 3, which now takes three of item
    // 1, just the number given to the player below.
    t.w.c().serverData->data["feastJoin"][2]["joinFormat"] = json::array({json::array({2, 1, 0, 3})});
    ASSERT_TRUE(t.openHall());
    hold(t.user(), 1, 3);
    ASSERT_TRUE(t.openSeat());
    ASSERT_TRUE(t.pressWay(3));
    const json sent = t.w.sent("190107");
    ASSERT_TRUE(sent.is_object());
    // The command names the way, the seat, the host and the banquet's start time, which together
    // tell which chair of which banquet is meant.
    EXPECT_EQ(sent["joinType"], 3);
    EXPECT_EQ(sent["seatID"], 5);
    EXPECT_EQ(sent["userID"], 1000201);
    EXPECT_DOUBLE_EQ(sent["holdTime"].get<double>(), kNow - 1000);
    ASSERT_TRUE(t.w.reply("190107", DialogWorld::joinReply(5, 3)));
    // The item is charged by the model on the reply.
    EXPECT_DOUBLE_EQ(t.user().getCurNumber(json::array({2, 1, 0, 1})), 0);
}

TEST(FeastSeat, ASeatTakenFirstByAnother) {
    DialogWorld t;
    ASSERT_TRUE(t.openHall());
    ASSERT_TRUE(t.openSeat());
    ASSERT_TRUE(t.pressWay(1));
    // The reply reports that another guest was quicker. This is an answer to deal with, not a
    // failed command: a message with a single button comes up.
    ASSERT_TRUE(t.w.reply("190107", fixture("190107_taken")));
    t.w.advance(200);
    ASSERT_TRUE(t.shows("该席位已被占用！"));
    EXPECT_FALSE(t.shown("gCancel"));
    // Nothing charged: the gold stays and no thank-you comes.
    EXPECT_DOUBLE_EQ(t.user().data.gold, 10000);
    EXPECT_EQ(t.w.find("gHostThanks"), nullptr);
    // The seat dialog stays beneath the message and goes when the player confirms.
    EXPECT_NE(t.seatDialog(), nullptr);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gOk")));
    t.w.advance(300);
    EXPECT_EQ(t.seatDialog(), nullptr);
    // The hall is refreshed: seat 5 now shows the other guest and no guide.
    EXPECT_EQ(t.text("txtGuest", t.seat(5)), "钱\n七");
    EXPECT_EQ(t.w.find("imgGuide", t.seat(5)), nullptr);
}

TEST(FeastSeat, SabotageShakesTheSeatThenToasts) {
    DialogWorld t;
    ASSERT_TRUE(t.openHall());
    hold(t.user(), 2, 1);
    ASSERT_TRUE(t.openSeat());
    // Keeps a share in the seat's ownership, because its x is read again after the refresh of the
    // hall, which may have replaced the object. The desk at the end is therefore looked up through
    // a new seat(5).
    engine::ObjectPtr seat = t.seat(5)->shared_from_this();
    engine::DisplayObject* guide = t.w.find("imgGuide", seat.get());
    ASSERT_NE(guide, nullptr);
    const double x0 = seat->x, y0 = seat->y;
    ASSERT_TRUE(t.pressWay(4));
    ASSERT_TRUE(t.w.reply("190107", DialogWorld::joinReply(5, 4)));
    // The dialog goes at once; the guide hides and a blocker covers the scene.
    EXPECT_EQ(t.seatDialog(), nullptr);
    // Read straight after the reply, while the old seat and its guide are still in place.
    EXPECT_FALSE(guide->isVisible);
    EXPECT_NE(t.w.find("maskShake"), nullptr);
    double lo = x0, hi = x0;
    // 109 steps of 10 ms reach 1090 ms, just short of the end at 1100 ms. Sampling in small steps
    // catches the extremes on both sides, and y must not move at all.
    for (int ms = 0; ms < 1090; ms += 10) {
        t.w.advance(10);
        lo = std::min(lo, static_cast<double>(seat->x));
        hi = std::max(hi, static_cast<double>(seat->x));
        EXPECT_DOUBLE_EQ(seat->y, y0);
    }
    EXPECT_NEAR(lo, x0 - 5, 1e-6);
    EXPECT_NEAR(hi, x0 + 5, 1e-6);
    // The toast waits for the end of the shake, so it must not be there at 1090 ms.
    EXPECT_EQ(t.toasts("捣乱成功！"), 0u);
    // Brings the time to 1120 ms, past the end: the seat is back at its place, the blocker is gone
    // and the toast has come once.
    t.w.advance(30);
    EXPECT_DOUBLE_EQ(seat->x, x0);
    EXPECT_EQ(t.w.find("maskShake"), nullptr);
    EXPECT_EQ(t.toasts("捣乱成功！"), 1u);
    // The hall is refreshed with the wrecked seat.
    auto* desk = dynamic_cast<engine::Image*>(t.w.find("imgDesk", t.seat(5)));
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->path, "assets/image/scene/feast/desk/fall2.png");
}

// Eleven pairs are 22 strokes of 50 ms, 1100 ms together. The object at 100 goes to 95, then 105,
// and so on; the 21st stroke ends at 95 after 1050 ms and the last one stops at 100 instead of
// 105.
TEST(FeastSeat, TheShakeAloneStrokesElevenPairs) {
    DialogWorld t;
    ASSERT_TRUE(t.open());
    auto obj = engine::newRect(t.view()->view.get(), 100, 200, 10, 10);
    int called = 0;
    t.view()->shakeSeat(obj, [&] { ++called; });
    struct At {
        int64_t ms;
        double x;
    };
    int64_t now = 0;
    // The times count from the start of the shake, so the loop advances by the difference to the
    // last one.
    for (const At& a : {At{50, 95}, At{100, 105}, At{150, 95}, At{200, 105}, At{1050, 95}, At{1100, 100}}) {
        t.w.advance(a.ms - now);
        now = a.ms;
        EXPECT_NEAR(obj->x, a.x, 1e-6) << a.ms;
    }
    // A few milliseconds more let the end handler run; the callback must have come exactly once,
    // with x and y as they were.
    t.w.advance(5);
    EXPECT_DOUBLE_EQ(obj->x, 100);
    EXPECT_DOUBLE_EQ(obj->y, 200);
    EXPECT_EQ(called, 1);
}

TEST(FeastSeat, AGiftOpensTheThankYouWithTheHostAndTheAwards) {
    // The two gold ways share this course. Each round builds a new world, so gold and seats start
    // afresh.
    for (int way : {1, 2}) {
        DialogWorld t;
        ASSERT_TRUE(t.openHall());
        ASSERT_TRUE(t.openSeat());
        ASSERT_TRUE(t.pressWay(way));
        ASSERT_TRUE(t.w.reply("190107", DialogWorld::joinReply(5, way)));
        EXPECT_EQ(t.seatDialog(), nullptr) << way;
        engine::DisplayObject* thanks = t.w.find("gHostThanks");
        ASSERT_NE(thanks, nullptr) << way;
        EXPECT_EQ(t.text("txtThanksName", thanks), "李府");
        // The gold is what the reply says.
        EXPECT_DOUBLE_EQ(t.user().data.gold, 4000);
        // The awards are counted after 1950 ms, and the closing tap comes after another 1200 ms.
        t.w.advance(1950);
        EXPECT_EQ(t.countNamed("gThanksAward", thanks), 2u);
        t.w.advance(1200);
        ASSERT_TRUE(t.w.tapName("maskThanks"));
        EXPECT_EQ(t.w.find("gHostThanks"), nullptr);
        // Back in the refreshed hall, seated: no guide anywhere.
        EXPECT_EQ(t.text("txtGuest", t.seat(5)), "我");
        EXPECT_EQ(t.countNamed("imgGuide", t.view()->hall()), 0u);
    }
}

TEST(FeastSeat, TheCloseButtonPopsTheDialogOut) {
    DialogWorld t;
    ASSERT_TRUE(t.openHall());
    ASSERT_TRUE(t.openSeat());
    ASSERT_TRUE(t.w.tapName("btnClose", t.seatDialog()));
    t.w.advance(300);
    EXPECT_EQ(t.seatDialog(), nullptr);
    // Closing the dialog without a choice must not send an attendance.
    EXPECT_EQ(t.sentCount("190107"), 0u);
}

// ---------------------------------------------------------------- away guests

json own(json leave, json notice, int settled = 0) {
    // Builds the reply for the player's own banquet from the fixture. "leave" lists the guests who
    // came while the host was away, as name and way; "notice" lists the seated guests; "result"
    // holds the one value settled, 0 by default.
    json r = fixture("190110");
    r["leave"] = std::move(leave);
    r["notice"] = std::move(notice);
    r["result"] = json::array({settled});
    return r;
}

TEST(FeastAway, OneSaboteurAmongThree) {
    DialogWorld t;
    // The ways 1, 3 and 4 score +10, +80 and -60, so the popup must sum to +30 and count one
    // saboteur among three.
    ASSERT_TRUE(t.openOwn(own(json::array({json::array({"甲", 1}), json::array({"乙", 3}), json::array({"丙", 4})}),
                              json::array({guest("甲", 1, 2000001, 1), guest("乙", 2, 2000002, 3)}))));
    engine::DisplayObject* p = t.w.find("gOfflineVisitors");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(t.text("txtAwayCount", p), "3");
    EXPECT_TRUE(coloured(t.textObj("txtAwayCount", p), "green"));
    EXPECT_EQ(t.text("txtAwayWreckers", p), "1");
    EXPECT_TRUE(coloured(t.textObj("txtAwayWreckers", p), "red"));
    EXPECT_EQ(t.text("txtAwaySum", p), "+30");
    EXPECT_TRUE(coloured(t.textObj("txtAwaySum", p), "green"));
    EXPECT_TRUE(t.shows("大人离线期间，共有 ", p));
    EXPECT_TRUE(t.shows(" 人前来赴宴，其中有 ", p));
    EXPECT_TRUE(t.shows(" 捣乱,宴会分数", p));
    EXPECT_TRUE(t.shows("赴宴昵称", p) && t.shows("宴会分数", p));
    // The popup keeps its sum in a named field as a number, apart from the text with its sign. The
    // lookup gives a pointer, so it is checked before it is read.
    const double* iScore = p->field<double>("iScore");
    ASSERT_NE(iScore, nullptr);
    EXPECT_DOUBLE_EQ(*iScore, 30);
    struct Row {
        int n;
        const char* name;
        const char* score;
        const char* colour;
    };
    for (const Row& r : {Row{1, "甲", "+10", "green"}, Row{2, "乙", "+80", "green"}, Row{3, "丙", "-60", "red"}}) {
        engine::DisplayObject* row = t.w.find("gAway" + std::to_string(r.n), p);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(t.text("txtAwayName", row), r.name);
        EXPECT_EQ(t.text("txtAwayScore", row), r.score);
        EXPECT_TRUE(coloured(t.textObj("txtAwayScore", row), r.colour)) << r.n;
    }
    // A saboteur's name turns red along with the score.
    EXPECT_TRUE(coloured(t.textObj("txtAwayName", t.w.find("gAway3", p)), "red"));
}

TEST(FeastAway, TheHallScoreRisesToTheTotalAfterThePopIn) {
    DialogWorld t;
    // The seated guests of ways 1 and 3 make the hall's total, 10 + 80 = 90. The three away guests
    // give the popup its 30.
    ASSERT_TRUE(t.openOwn(own(json::array({json::array({"甲", 1}), json::array({"乙", 3}), json::array({"丙", 4})}),
                              json::array({guest("甲", 1, 2000001, 1), guest("乙", 2, 2000002, 3)}))));
    engine::Text* v = t.textObj("txtValue", t.view()->hall());
    ASSERT_NE(v, nullptr);
    // Total 90 less the popup's 30.
    EXPECT_EQ(v->text(), "60");
    // The pop-in takes 170 ms; then the 300 ms wait, 600 ms up, 500 ms down.
    t.w.advance(170 + 290);
    EXPECT_DOUBLE_EQ(v->xScale, 1);
    t.w.advance(310);
    // At 770 ms the growth is 300 of 600 ms along, half way from 1 to 1.6. The number itself does
    // not change until the growth is done.
    EXPECT_NEAR(v->xScale, 1.3, 0.03);
    EXPECT_EQ(v->text(), "60");
    // At 1080 ms the growth ended 10 ms ago: the total is shown and the shrinking has just begun,
    // which the tolerance of 0.03 allows for.
    t.w.advance(310);
    EXPECT_EQ(v->text(), "90");
    EXPECT_NEAR(v->xScale, 1.6, 0.03);
    // The shrinking ends at 1570 ms and the clock now stands at 1590 ms, so the scale must be
    // exactly 1 again.
    t.w.advance(510);
    EXPECT_DOUBLE_EQ(v->xScale, 1);
}

TEST(FeastAway, TheWaysStayInTheModel) {
    DialogWorld t;
    ASSERT_TRUE(t.openOwn(own(json::array({json::array({"甲", 1}), json::array({"丙", 4})}), json::array())));
    // Building the popup must read the list without emptying or altering it, or a later popup
    // would score differently.
    ASSERT_EQ(t.model().d.leave.size(), 2u);
    EXPECT_DOUBLE_EQ(t.model().d.leave[0].joinType, 1);
    EXPECT_DOUBLE_EQ(t.model().d.leave[1].joinType, 4);
    // A second popup finds the same ways and the same score.
    double again = 0;
    // The score comes back through the pointer: 10 for way 1 less 60 for way 4 gives -50.
    ASSERT_NE(t.view()->showOfflineVisitors({}, &again), nullptr);
    EXPECT_DOUBLE_EQ(again, -50);
    // The second popup is added beside the first and does not replace it.
    EXPECT_EQ(t.countNamed("gOfflineVisitors"), 2u);
}

TEST(FeastAway, OnlySaboteursShowARedSumWithoutSign) {
    DialogWorld t;
    ASSERT_TRUE(t.openOwn(own(json::array({json::array({"丙", 4}), json::array({"丁", 4})}), json::array())));
    engine::DisplayObject* p = t.w.find("gOfflineVisitors");
    ASSERT_NE(p, nullptr);
    // Two saboteurs at -60 give -120. The minus belongs to the number; a sign is put in front for
    // gains alone.
    EXPECT_EQ(t.text("txtAwaySum", p), "-120");
    EXPECT_TRUE(coloured(t.textObj("txtAwaySum", p), "red"));
    EXPECT_EQ(t.text("txtAwayWreckers", p), "2");
}

TEST(FeastAway, NobodyAwayShowsNoPopup) {
    DialogWorld t;
    // With nobody in "leave" no share is held back, so the hall shows the one seated guest's 10
    // from the start.
    ASSERT_TRUE(t.openOwn(own(json::array(), json::array({guest("甲", 1, 2000001, 1)}))));
    EXPECT_EQ(t.w.find("gOfflineVisitors"), nullptr);
    EXPECT_EQ(t.text("txtValue", t.view()->hall()), "10");
}

TEST(FeastAway, ShortRowsAndUnknownWaysScoreZero) {
    DialogWorld t;
    // The three rows have no values, a name without a way, and way 9, which the tables used here
    // do not score. They still count as guests, but each adds 0.
    ASSERT_TRUE(t.openOwn(own(json::array({json::array(), json::array({"乙"}), json::array({"丙", 9})}), json::array())));
    engine::DisplayObject* p = t.w.find("gOfflineVisitors");
    ASSERT_NE(p, nullptr);
    // The sum of zero has no sign while a row's zero is written +0, so the two texts treat zero
    // differently.
    EXPECT_EQ(t.text("txtAwaySum", p), "0");
    EXPECT_EQ(t.text("txtAwayScore", t.w.find("gAway2", p)), "+0");
}

TEST(FeastAway, TheCloseButtonRemovesThePopup) {
    DialogWorld t;
    ASSERT_TRUE(t.openOwn(own(json::array({json::array({"甲", 1})}), json::array())));
    t.w.advance(200);
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("gOfflineVisitors")));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("gOfflineVisitors"), nullptr);
    // Closing the popup must leave the hall behind it open.
    EXPECT_NE(t.view()->hall(), nullptr);
}

// ---------------------------------------------------------------- ready popup

TEST(FeastReady, TheKindAndThePlayersNumberUntilATap) {
    for (int kind : {1, 2}) {
        DialogWorld t;
        ASSERT_TRUE(t.open());
        const size_t miracles = t.played("miracle");
        // The popup is opened straight from the view with the kind as its argument, so no hosting
        // has to be played through first.
        ASSERT_NE(t.view()->showFeastReady(kind), nullptr);
        engine::DisplayObject* r = t.w.find("gFeastReady");
        ASSERT_NE(r, nullptr);
        const std::string name = kind == 1 ? "家宴" : "官宴";
        EXPECT_EQ(t.text("txtReady", r), "    老爷，【" + name + "】已经准备就绪，快快邀请亲朋好友通过编号前来赴宴吧~");
        EXPECT_TRUE(coloured(t.textObj("txtReady", r), "yellow"));
        // The popup shows the player's own number because guests find a banquet by it, as its
        // sentence says.
        EXPECT_EQ(t.text("txtReadyNumber", r), "玩家编号：1000123");
        EXPECT_TRUE(coloured(t.textObj("txtReadyNumber", r), "green"));
        // The count was taken before opening, so this proves that one popup plays its sound once.
        EXPECT_EQ(t.played("miracle"), miracles + 1);
        ASSERT_TRUE(t.w.tapName("maskReady"));
        // The tap removes the popup at once; no time is advanced before this check.
        EXPECT_EQ(t.w.find("gFeastReady"), nullptr);
    }
}

}  // namespace
