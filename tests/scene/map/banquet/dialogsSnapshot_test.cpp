// The banquet dialogs drawn to PNGs (placeholders stand in for the art): the seat dialog,
// the thank-you scene, the points shop, the summary, the hosting dialog and the messages,
// each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/map/banquet/feastDialogsWorld.hpp"

namespace {

using namespace feast_test;

// The base class is built first, so the engine exists when the constructor switches to measuring
// with fonts, and this happens before a test opens a dialog.
struct Drawn : DialogWorld {
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(FeastDialogsSnapshot, TheSeatDialog) {
    Drawn d;
    ASSERT_TRUE(d.openHall());
    ASSERT_TRUE(d.openSeat());
    d.w.advance(300);
    EXPECT_TRUE(d.shows("宴会分数 -60"));
    d.write("feast_seat.png");
}

TEST(FeastDialogsSnapshot, TheThankYouScene) {
    Drawn d;
    ASSERT_TRUE(d.openHall());
    ASSERT_TRUE(d.openSeat());
    // Way 1 here and the way in the reply have to agree, as do seat 5 opened above and the seat in
    // the reply.
    ASSERT_TRUE(d.pressWay(1));
    ASSERT_TRUE(d.w.reply("190107", DialogWorld::joinReply(5, 1)));
    d.w.advance(1700);
    EXPECT_TRUE(d.shows("多谢大人来捧场，一点小礼不成敬意。"));
    d.write("feast_thanks.png");
}

TEST(FeastDialogsSnapshot, TheShop) {
    Drawn d;
    ASSERT_TRUE(d.openShop(shopReply(100, fourCards())));
    d.w.advance(300);
    // The first card has the full price 75 and the discount figure 8, in tenths: 75 * 8 / 10 = 60.
    EXPECT_TRUE(d.shows("60积分"));
    d.write("feast_shop.png");
}

TEST(FeastDialogsSnapshot, TheSummary) {
    Drawn d;
    json mine = fixture("190110");
    ASSERT_TRUE(d.openOwn(mine));
    d.w.advance(300);
    EXPECT_TRUE(d.shows("共有2名玩家进行赴宴"));
    d.write("feast_summary.png");
}

TEST(FeastDialogsSnapshot, TheHostingDialog) {
    Drawn d;
    // The stock is set before the street opens; these 4 are the first number in "(4/4)".
    hold(d.user(), 192, 4);
    ASSERT_TRUE(d.open(enterReply(json::array({5, 2}), 0, noSlots())));
    ASSERT_TRUE(d.w.tapName("btnDoor"));
    d.w.advance(300);
    EXPECT_TRUE(d.shows("(4/4)"));
    d.write("feast_host.png");
}

TEST(FeastDialogsSnapshot, TheMessages) {
    Drawn d;
    ASSERT_TRUE(d.open(enterReply(json::array({5, 2}), 0, noSlots())));
    // The points bubble has a btnBubble too, so the search starts at gMessages.
    ASSERT_TRUE(d.w.tapName("btnBubble", d.w.find("gMessages")));
    ASSERT_TRUE(d.w.reply("190104", fixture("190104")));
    d.w.advance(300);
    // The text checked below belongs to the second tab, which has to be chosen first.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTab2")));
    d.w.advance(100);
    EXPECT_TRUE(d.shows("正在举办官宴"));
    d.write("feast_messages.png");
}

}  // namespace
