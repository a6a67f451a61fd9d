// The unmarried tab with a pending proposal, the offers list and the success popup drawn
// to PNGs (placeholders stand in for the art), each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/home/marriage/marriageWorld.hpp"

namespace {

using json = nlohmann::json;
using marriage_test::canned;
using marriage_test::enterReply;
using marriage_test::idleChildren;
using marriage_test::withMarriage;

// The constructor runs measureWithFonts before a test can open the hall, so the screen is laid out
// with that measuring from the start.
struct Drawn : marriage_test::MarriageWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
    // Child 1 gets a marriage slot holding a proposal made 3600 seconds ago, with request 501
    // beside it.
    json pending() { return withMarriage(idleChildren(), 1, json::array({1, json::array({now() - 3600})}), 501); }
};

TEST(MarriageSnapshot, TheUnmarriedTabWithAPendingProposal) {
    Drawn d;
    ASSERT_TRUE(d.openHall(d.pending()));
    d.w.advance(1000);
    // The countdown runs 72 hours. One hour is already gone, and opening the hall and the advance
    // above take a little over a second more, so 71:00:00 has become 70:59:59.
    EXPECT_EQ(d.text("txtCountdown", d.top()), "(倒计时：70:59:59)");
    EXPECT_NE(d.w.find("gBubble"), nullptr);
    EXPECT_NE(d.w.find("imgStatusIcon", d.w.find("row1")), nullptr);
    EXPECT_NE(d.w.find("txtBadge"), nullptr);
    d.write("marriage_unmarried.png");
}

TEST(MarriageSnapshot, TheOffersList) {
    Drawn d;
    ASSERT_TRUE(d.openHall());
    d.user().data.gold = 8888;
    // Only the time stamp of the canned offers is replaced. 600 seconds of the hour are used,
    // which leaves the 00:50:00 checked below whatever time the fixture holds.
    ASSERT_TRUE(d.openOffers({{"info", {d.now() - 600, canned("150202")["info"][1]}}}));
    d.w.advance(500);
    EXPECT_NE(d.w.find("offer3"), nullptr);
    EXPECT_EQ(d.text("txtRefreshCountdown"), "刷新倒计时：00:50:00");
    d.write("marriage_offers.png");
}

TEST(MarriageSnapshot, TheSuccessPopup) {
    Drawn d;
    json enter = enterReply();
    enter["notice"] = json::array({json::array({1, json::array({40, "周婉柔", 4, 1100, 900, 800, 700, d.now(), "周老爷", 2, 30, 1, 1})})});
    ASSERT_TRUE(d.openHall(idleChildren(), enter));
    // Waits out the fade and the award step, plus 400 ms, so that the picture shows the finished
    // popup.
    d.w.advance(client::MarriageView::kSuccessFadeMs + client::MarriageView::kSuccessAwardMs + 400);
    EXPECT_NE(d.w.find("gSuccessPopup"), nullptr);
    EXPECT_EQ(d.text("txtSpouseName"), "周婉柔");
    d.write("marriage_success.png");
}

}  // namespace
