// The visits drawn to PNGs (placeholders stand in for the art): the street with the bottom
// bar, a meeting popup, the one-key feed mid-run and the relief dialog, each checked for
// its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/map/visits/findWorld.hpp"

namespace {

using namespace find_test;

struct Drawn : FindWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        EXPECT_TRUE(open(enterReply(57, 3)));
        w.advance(300);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(FindSnapshot, TheStreetWithTheBottomBar) {
    Drawn d;
    EXPECT_TRUE(d.shown("btnVisit"));
    EXPECT_TRUE(d.shown("gOneKey"));
    d.write("find_street.png");
}

TEST(FindSnapshot, TheMeetingPopup) {
    Drawn d;
    ASSERT_TRUE(d.w.tapName("btnVisit"));
    ASSERT_TRUE(d.w.reply("160101", FindWorld::now(fixture("160101"))));
    d.w.advance(1300);
    ASSERT_NE(d.view()->popup(), nullptr);
    d.w.advance(2500);
    EXPECT_NE(d.w.find("txtResult"), nullptr);
    d.write("find_popup.png");
}

TEST(FindSnapshot, TheFeedMidRun) {
    Drawn d;
    d.user().sceneData.isOneFind = true;
    d.view()->refreshButtom();
    d.user().data.money = 1e7;
    ASSERT_TRUE(d.w.tapName("btnOneKey"));
    ASSERT_TRUE(d.w.reply("160104", FindWorld::now(fixture("160104"))));
    d.w.advance(1100);
    ASSERT_NE(d.view()->feed(), nullptr);
    EXPECT_NE(d.w.find("txtFeedLine"), nullptr);
    d.write("find_feed.png");
}

TEST(FindSnapshot, TheReliefDialog) {
    Drawn d;
    ASSERT_TRUE(d.w.tapName("btnRelief"));
    d.w.advance(300);
    ASSERT_NE(d.view()->relief(), nullptr);
    d.write("find_relief.png");
}

}  // namespace
