// The rankings hall, the local power list with its medals, the alliance cards and the
// worship popup drawn to PNGs (placeholders stand in for the art), each checked for its
// parts first.
#include "harness/snapshotFile.hpp"
#include "scene/map/rankings/rankWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RankView;

struct Drawn : rank_test::RankWorld {
    Drawn() {
        auto& e = w.te().e();
        // Done while constructing, so text is already measured with fonts when a test opens a
        // screen and its layout is computed.
        testing_harness::measureWithFonts(e);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(RankSnapshot, TheHallWithBothDoors) {
    Drawn d;
    // The flag has to be 0 before the hall opens: the lower door is then expected with its left
    // leaf grey, and the upper door must still be there.
    d.user().data.isOpenCrossRealmRank = 0;
    d.openHall();
    d.w.advance(100);
    ASSERT_NE(d.view()->upperDoor(), nullptr);
    EXPECT_TRUE(d.w.find("imgLeafLeft", d.view()->lowerDoor())->grayscale);
    d.write("rank_hall.png");
}

TEST(RankSnapshot, TheLocalPowerListWithMedals) {
    Drawn d;
    d.openLocal();
    d.w.advance(200);
    engine::Group* dlg = d.view()->localDialog();
    // ASSERT ends the test here, so without a dialog neither the lookups below nor the PNG are
    // reached.
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(d.w.te().findAllByName("imgMedal", dlg).size(), 3u);
    EXPECT_NE(d.w.find("btnWorship", dlg), nullptr);
    d.write("rank_local.png");
}

TEST(RankSnapshot, TheAllianceCards) {
    Drawn d;
    d.openCross();
    engine::Group* dlg = d.view()->crossDialog();
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTab2", dlg)));
    d.w.advance(200);
    EXPECT_EQ(d.w.te().findAllByName("imgCard", dlg).size(), 4u);
    d.write("rank_alliance.png");
}

TEST(RankSnapshot, TheWorshipPopupTypingItsLine) {
    Drawn d;
    d.openLocal();
    ASSERT_TRUE(d.tapWorship());
    ASSERT_TRUE(d.w.reply("120101", testing_harness::ScreenWorld::fixture("server/120101.json")));
    // The clock stops 20 ms after 420 ms plus two fades, and the popup is tapped once before its
    // body is checked and drawn.
    d.w.advance(420 + RankView::kFadeMs * 2 + 20);
    d.tapPopup();
    engine::Group* popup = d.view()->worshipPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(d.w.find("gBody", popup), nullptr);
    d.write("rank_worship.png");
}

}  // namespace
