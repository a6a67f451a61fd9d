// The city map, its settings dialog and gift-code box, a palace page with its bubble and
// the holder card drawn to PNGs (placeholders stand in for the art), each checked for its
// parts first.
#include "harness/snapshotFile.hpp"
#include "scene/map/common/drawnCityWorld.hpp"

namespace {

using json = nlohmann::json;

struct Drawn : map_test::DrawnCity {
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(MapSnapshot, TheCityWithBothArrows) {
    Drawn d;
    d.openMap();
    EXPECT_TRUE(d.w.find("imgArrowLeft")->isVisible);
    EXPECT_TRUE(d.w.find("imgArrowRight")->isVisible);
    EXPECT_NE(d.view()->building(10), nullptr);
    d.write("map_city.png");
}

TEST(MapSnapshot, TheSettingsDialog) {
    Drawn d;
    d.openMap();
    d.view()->createSetting();
    d.w.advance(500);
    ASSERT_NE(d.view()->setting(), nullptr);
    EXPECT_NE(d.w.find("btnCDKey"), nullptr);
    d.write("map_setting.png");
}

TEST(MapSnapshot, TheGiftCodeBox) {
    Drawn d;
    d.openMap();
    d.view()->createCDKeyBox();
    d.w.advance(500);
    ASSERT_NE(d.view()->cdKeyBox(), nullptr);
    EXPECT_NE(d.w.find("txtInput"), nullptr);
    d.write("map_cdkey.png");
}

TEST(MapSnapshot, APalacePageWithItsBubble) {
    Drawn d;
    d.user().sceneData.isGetSalary = 1;
    d.openPalace();
    ASSERT_NE(d.palace(), nullptr);
    EXPECT_NE(d.w.find("gBubble", d.palace()->pageGroup()), nullptr);
    d.write("palace_page.png");
}

TEST(MapSnapshot, TheHolderCard) {
    Drawn d;
    d.openPalace();
    ASSERT_TRUE(d.w.tapName("rectHolder", d.palace()->pageGroup()));
    d.w.reply("120102", testing_harness::ScreenWorld::fixture("server/120102.json"));
    d.w.advance(500);
    ASSERT_NE(d.palace()->card(), nullptr);
    d.write("palace_card.png");
}

}  // namespace
