// The banquet hall: the header with seats, number, score and countdown; the end of the
// banquet on the game clock; the guest log's lines and colours; the seats with their
// guests, plates, dishes, heads and guides; the dance decorations; the way back; and
// kinds or ways without a configuration row.
#include <gtest/gtest.h>

#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "engine/scrollview.hpp"
#include "scene/map/banquet/feastWorld.hpp"

namespace {

using namespace feast_test;

// Opens the street with one house of 李府 and then its hall with the given reply. The constructor
// uses EXPECT, because GoogleTest's ASSERT macros return from the function and can't be used in a
// constructor. A failed opening therefore doesn't stop the test, and hall() may be null.
struct HallWorld : FeastWorld {
    explicit HallWorld(const json& hall = fixture("190106")) {
        EXPECT_TRUE(open(enterReply(json::array({5, 2}), 0, json::array({json::array(
                                        {1, json::array({"李府", 1000201, 1, kNow - 1000, 1}), json::array()})}))));
        EXPECT_TRUE(enterHall(hall));
    }
    engine::Group* hall() { return view()->hall(); }
    engine::DisplayObject* seat(int n) { return w.find("gSeat" + std::to_string(n), hall()); }
};

json guests4() { return fixture("190106")["notice"]; }

TEST(FeastHall, TheHeader) {
    HallWorld t(hallReply(1, 1000201, guests4()));
    ASSERT_NE(t.hall(), nullptr);
    EXPECT_EQ(t.text("txtHost", t.hall()), "李府");
    EXPECT_TRUE(coloured(t.textObj("txtHost", t.hall()), "deepYellow"));
    // Four guests in the notice, five seats for kind 1.
    EXPECT_EQ(t.text("txtSeats", t.hall()), "宴会席位：4/5");
    EXPECT_EQ(t.text("txtNumber", t.hall()), "玩家编号：1000201");
    EXPECT_TRUE(t.shows("宴会分数：", t.hall()));
    EXPECT_EQ(t.text("txtValue", t.hall()), "80");  // 10 + 50 + 80 - 60
    EXPECT_TRUE(coloured(t.textObj("txtValue", t.hall()), "green"));
    EXPECT_TRUE(t.shows("倒计时：", t.hall()));
    EXPECT_EQ(t.text("txtCountdown", t.hall()), "00:43:20");  // 3600 - 1000 s
    auto* title = dynamic_cast<engine::Image*>(t.w.find("imgHallTitle", t.hall()));
    ASSERT_NE(title, nullptr);
    // The picture's number is not the kind's: kind 1 shows title 5, and kind 2 in the next test
    // shows title 4.
    EXPECT_EQ(title->path, "assets/image/scene/feast/title/5.png");
}

TEST(FeastHall, ABelowZeroScoreIsRed) {
    // Way 4 takes 60 and way 1 gives 10, so the score is -50. Kind 2 has ten seats.
    HallWorld t(hallReply(2, 1000201, json::array({guest("甲", 1, 2000001, 4), guest("乙", 2, 2000002, 1)})));
    EXPECT_EQ(t.text("txtValue", t.hall()), "-50");
    EXPECT_TRUE(coloured(t.textObj("txtValue", t.hall()), "red"));
    EXPECT_EQ(t.text("txtSeats", t.hall()), "宴会席位：2/10");
    auto* title = dynamic_cast<engine::Image*>(t.w.find("imgHallTitle", t.hall()));
    EXPECT_EQ(title->path, "assets/image/scene/feast/title/4.png");
}

TEST(FeastHall, TheCountdownEndsTheBanquetOnTheGameClock) {
    // The last argument is how many seconds ago the banquet began. It lasts 3600 s, so 3597 leaves
    // three.
    HallWorld t(hallReply(1, 1000201, guests4(), 3600 - 3));
    EXPECT_EQ(t.text("txtCountdown", t.hall()), "00:00:03");
    // At zero the clock shows 00:00:00 but the message waits for the following second, so both
    // moments are checked.
    t.w.advance(3000);
    EXPECT_EQ(t.text("txtCountdown", t.hall()), "00:00:00");
    EXPECT_FALSE(t.shows("宴会已结束"));
    t.w.advance(1000);
    ASSERT_TRUE(t.shows("宴会已结束"));
    // OK alone: no cancel.
    EXPECT_FALSE(t.shown("gCancel"));
    t.w.advance(200);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gOk")));
    // OK closes the hall and leads back to the street; the view itself stays open.
    t.w.advance(20);
    EXPECT_EQ(t.view()->hall(), nullptr);
    EXPECT_NE(t.view()->street(), nullptr);
}

TEST(FeastHall, ABanquetPastItsEndShowsZerosAndNoMessage) {
    // 5000 s is past the 3600 s, and the remaining time stops at zero instead of going negative.
    // The message belongs to a countdown that reaches its end while the hall is open, so it does
    // not come here and the hall stays.
    HallWorld t(hallReply(1, 1000201, guests4(), 5000));
    EXPECT_EQ(t.text("txtCountdown", t.hall()), "00:00:00");
    t.w.advance(3000);
    EXPECT_FALSE(t.shows("宴会已结束"));
    EXPECT_NE(t.view()->hall(), nullptr);
}

TEST(FeastHall, TheLogLinesAndTheirColours) {
    HallWorld t(hallReply(1, 1000201, guests4()));
    struct Line {
        int row;
        const char* name;
        const char* text;
        const char* colour;
    };
    // The guests came by ways 1 to 4, and each row shows its way's own score: 10, 50, 80 and -60,
    // together the 80 in the header. The colour goes with the sign and covers the name as well as
    // the text.
    for (const Line& l : {Line{1, "1. 张三", "前来赴宴，献上100元宝礼金，宴会分数+10", "green"},
                          Line{2, "2. 李四", "前来赴宴，献上500元宝礼金，宴会分数+50", "green"},
                          Line{3, "3. 王五", "前来赴宴，献上道具1，宴会分数+80", "green"},
                          Line{4, "4. 赵六", "故意在宴会中放老鼠捣乱，宴会分数 -60", "red"}}) {
        engine::DisplayObject* row = t.w.find("gLogRow" + std::to_string(l.row), t.hall());
        ASSERT_NE(row, nullptr) << l.row;
        EXPECT_EQ(t.text("txtLogName", row), l.name);
        EXPECT_EQ(t.text("txtLogText", row), l.text);
        EXPECT_TRUE(coloured(t.textObj("txtLogName", row), l.colour)) << l.row;
        EXPECT_TRUE(coloured(t.textObj("txtLogText", row), l.colour)) << l.row;
    }
    EXPECT_FALSE(t.shows("暂无人前来赴宴"));
}

TEST(FeastHall, NoGuests) {
    HallWorld t(hallReply(1, 1000201, json::array()));
    EXPECT_TRUE(t.shows("暂无人前来赴宴", t.hall()));
    EXPECT_EQ(t.text("txtValue", t.hall()), "0");
    // Zero counts as green; red starts below zero.
    EXPECT_TRUE(coloured(t.textObj("txtValue", t.hall()), "green"));
    // Every seat is free and shows its guide.
    EXPECT_EQ(t.countNamed("imgGuide", t.hall()), 5u);
}

TEST(FeastHall, GuestsSitWithPlatesDishesAndHeads) {
    HallWorld t(hallReply(1, 1000201, guests4()));
    for (int seat = 1; seat <= 4; ++seat) EXPECT_NE(t.seat(seat), nullptr) << seat;
    // The name runs one character per line.
    EXPECT_EQ(t.text("txtGuest", t.seat(1)), "张\n三");
    // The dish's number is the guest's way, 3 for the guest on seat 3.
    auto* dish = dynamic_cast<engine::Image*>(t.w.find("imgDish", t.seat(3)));
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->path, "assets/image/scene/feast/desk/3.png");
    auto* desk1 = dynamic_cast<engine::Image*>(t.w.find("imgDesk", t.seat(1)));
    auto* desk2 = dynamic_cast<engine::Image*>(t.w.find("imgDesk", t.seat(2)));
    // Odd seats use the left desk and even ones the right. The wrecked seat 4 keeps to its side
    // with fall2.
    EXPECT_EQ(desk1->path, "assets/image/scene/feast/desk/left1.png");
    EXPECT_EQ(desk2->path, "assets/image/scene/feast/desk/right1.png");
    // The wrecked seat: the overturned desk, no dish, the name in red.
    auto* fallen = dynamic_cast<engine::Image*>(t.w.find("imgDesk", t.seat(4)));
    EXPECT_EQ(fallen->path, "assets/image/scene/feast/desk/fall2.png");
    EXPECT_EQ(t.w.find("imgDish", t.seat(4)), nullptr);
    const engine::Color red = client::draw::hexColor("ff0000");
    auto* name4 = t.textObj("txtGuest", t.seat(4));
    ASSERT_NE(name4, nullptr);
    // The name's colour is compared by channel with the red made from the same hex text.
    EXPECT_DOUBLE_EQ(name4->fill.r, red.r);
    EXPECT_DOUBLE_EQ(name4->fill.g, red.g);
    // Heads in their frames, mirrored on the left, breathing.
    auto* box1 = t.w.find("imgHeadBox", t.seat(1));
    auto* box2 = t.w.find("imgHeadBox", t.seat(2));
    ASSERT_TRUE(box1 && box2);
    EXPECT_DOUBLE_EQ(box1->xScale, -1);
    EXPECT_DOUBLE_EQ(box2->xScale, 1);
    engine::DisplayObject* head = t.w.find("gHead", t.seat(2));
    // 800 ms is a turning point of the breathing, where the scale is about 0.8; at another moment
    // the value would differ.
    t.w.advance(800);
    EXPECT_NEAR(head->xScale, 0.8, 0.02);
    // The player may join: the free seat 5 shows the guide; taken seats show none.
    EXPECT_NE(t.w.find("imgGuide", t.seat(5)), nullptr);
    EXPECT_EQ(t.w.find("imgGuide", t.seat(1)), nullptr);
    // Odd seats are the left seat of their row.
    auto* row3 = t.w.find("gRow3", t.hall());
    ASSERT_NE(row3, nullptr);
    EXPECT_NE(row3->field<std::weak_ptr<engine::Group>>("gLeft"), nullptr);
}

TEST(FeastHall, NoGuidesWhereThePlayerMayNotJoin) {
    struct Case {
        int64_t host;
        json notice;
    };
    // Two reasons not to join: the player is the host, or already sits at seat 2. Free seats
    // remain in both halls, so the missing guides come from the player and not from full tables.
    for (const Case& c : {Case{kMe, json::array()}, Case{1000201, json::array({guest("我", 2, kMe, 1)})}}) {
        HallWorld t(hallReply(1, c.host, c.notice));
        EXPECT_EQ(t.countNamed("imgGuide", t.hall()), 0u) << c.host;
        EXPECT_EQ(t.w.find("maskTravel"), nullptr);
    }
}

TEST(FeastHall, AFreeSeatOpensTheSeatDialog) {
    HallWorld t(hallReply(1, 1000201, guests4()));
    // Counted once the hall is open, so the requests for the street and the hall are not included.
    const size_t sent = t.w.sentCmds().size();
    // Until the travel card has played out its blocker takes the taps, and the desk below would
    // not get this one.
    t.w.advance(2900);  // the travel card and its blocker
    ASSERT_TRUE(t.w.tapName("imgDesk", t.seat(5)));
    // The seat dialog opens over the hall; nothing is sent yet.
    EXPECT_NE(t.w.find("gFeastSeat"), nullptr);
    EXPECT_EQ(t.w.sentCmds().size(), sent);
    EXPECT_NE(t.view()->hall(), nullptr);
}

TEST(FeastHall, DanceAtEveryFourthSeat) {
    HallWorld t(hallReply(2, 1000201, json::array()));
    // The dances need the effect sheets; without them the test is skipped, not failed.
    if (!t.w.c().gUI->effects) GTEST_SKIP() << "no effect sheets";
    EXPECT_EQ(t.countNamed("fxDance", t.hall()), 2u);  // seats 4 and 8 of ten
    std::vector<double> ys;
    // The heights are collected in the order of the walk, so the check also expects seat 4's dance
    // before seat 8's. They are 520 apart, as seat 4 is in row 2 and seat 8 in row 4.
    engine::walk(*t.hall(), [&](engine::DisplayObject& o, int) {
        if (o.name == "fxDance") ys.push_back(o.y);
    });
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_DOUBLE_EQ(ys[0], 475);
    EXPECT_DOUBLE_EQ(ys[1], 995);
}

TEST(FeastHall, TheHallScrollsToTheFirstFreeSeat) {
    json notice = json::array();
    // Seats 1 to 7 of ten are taken, so the first free one is seat 8 in the fourth row. A negative
    // y below means that the content has moved up.
    for (int s = 1; s <= 7; ++s) notice.push_back(guest("客" + std::to_string(s), s, 2000000 + s, 1));
    HallWorld t(hallReply(2, 1000201, notice));
    t.w.advance(600);
    auto* sv = dynamic_cast<engine::ScrollView*>(t.w.find("svHall", t.hall()));
    ASSERT_NE(sv, nullptr);
    EXPECT_LT(sv->getContentPosition().y, 0);
}

TEST(FeastHall, ThePlayersOwnSeatPulses) {
    HallWorld t(hallReply(1, 1000201, json::array({guest("我", 3, kMe, 1)})));
    engine::DisplayObject* s3 = t.seat(3);
    ASSERT_NE(s3, nullptr);
    // The checks fall at 800, 1600 and 2020 ms: the seat grows to 1.04, shrinks to 0.97 and is
    // back at exactly 1. The last one allows no tolerance, so it has to come after the tween's
    // end.
    t.w.advance(800);
    EXPECT_NEAR(s3->xScale, 1.04, 0.01);
    t.w.advance(800);
    EXPECT_NEAR(s3->xScale, 0.97, 0.01);
    t.w.advance(420);
    EXPECT_DOUBLE_EQ(s3->xScale, 1);
}

TEST(FeastHall, MissingKindAndWaysDrawDefaults) {
    // Kind 7 has no configuration row, so there are no seats, desks or time to count down. Way 9
    // has none either and gives "无" with a score of 0. The second guest is a name alone, yet both
    // count in 2/0.
    HallWorld t(hallReply(7, 1000201, json::array({guest("甲", 1, 2000001, 9), json::array({"乙"})})));
    ASSERT_NE(t.hall(), nullptr);
    EXPECT_EQ(t.text("txtSeats", t.hall()), "宴会席位：2/0");
    EXPECT_EQ(t.text("txtCountdown", t.hall()), "00:00:00");
    EXPECT_EQ(t.text("txtLogText", t.w.find("gLogRow1", t.hall())), "前来赴宴，献上无，宴会分数+0");
    EXPECT_EQ(t.countNamed("imgDesk", t.hall()), 0u);
    // With a known kind the seats are drawn, and a guest with an unknown way still gets a dish:
    // its picture is named by the way's number, 9, without a look at the configuration.
    HallWorld odd(hallReply(1, 1000201, json::array({guest("丙", 1, 2000001, 9)})));
    auto* dish = dynamic_cast<engine::Image*>(odd.w.find("imgDish", odd.seat(1)));
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->path, "assets/image/scene/feast/desk/9.png");
}

TEST(FeastHall, TheOwnBanquetShowsNoCountdownOnceSettled) {
    FeastWorld t;
    ASSERT_TRUE(t.open(enterReply(json::array({5, 2}), 1, noSlots())));
    ASSERT_TRUE(t.w.tapName("btnDoor"));
    json mine = fixture("190110");
    // A result in the reply marks the banquet as settled: the hall still opens, but the
    // countdown's text stays empty.
    mine["result"] = json::array({1});
    ASSERT_TRUE(t.w.reply("190110", mine));
    ASSERT_NE(t.view()->hall(), nullptr);
    EXPECT_EQ(t.text("txtCountdown", t.view()->hall()), "");
    // The street was entered with an open banquet, the 1 given to enterReply, so the settled reply
    // has to set the model back to 0.
    EXPECT_EQ(t.model().d.joinFeastInfo.isOpenFeast, 0);
}

}  // namespace
