// Drawn shared pieces, written to PNGs (placeholders stand in for the art): a hub with its
// bars, event strip and quest banner; the quest popup; the flower-panel prop popup; an item
// frame. Each is checked for its parts, then written for a look.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "client/ui/init.hpp"
#include "engine/renderer.hpp"
#include "gui/guiWorld.hpp"
#include "harness/snapshotFile.hpp"

using namespace gui_test;

namespace {

// Full path for a picture: in the directory named by GUI_SNAPSHOT_DIR if that is set, otherwise in
// the system's temporary directory.
std::string snapshotFile(const char* name) {
    const char* dirEnv = std::getenv("GUI_SNAPSHOT_DIR");
    const std::filesystem::path dir = dirEnv ? dirEnv : std::filesystem::temp_directory_path();
    return (dir / name).string();
}

// A world for pictures: it adds the hub layout to the resources, measures text with fonts and lays
// a coloured page over the whole 750 by 1334 stage. The page is made first so that whatever a test
// adds later is drawn above it.
struct Drawn : World {
    Drawn() : World({{"assets/json/test/hub.json", readFile(std::string(TEST_FIXTURES_DIR) + "/layout/hub.json")}}) {
        testing_harness::measureWithFonts(t.e());
        auto page = engine::newRect(t->stage.get(), 375, 667, 750, 1334);
        page->setFillColor(0.93, 0.89, 0.80);
    }
    void write(const char* name) {
        const std::string file = snapshotFile(name);
        // A failed ASSERT leaves only this function, so the calling test carries on with its next
        // step after a picture that couldn't be written.
        ASSERT_TRUE(engine::snapshotPng(t.e(), file));
        std::printf("snapshot: %s\n", file.c_str());
    }
};

// One event row for the strip. Both time windows run from 49999999 to 50000001, so a world clock
// set elsewhere would fall outside them.
json row(int64_t smallType, const std::string& name) {
    const double now = 50000000;
    return {{"activeID", smallType}, {"smallType", smallType}, {"name", name}, {"iStart", now - 1},
            {"iEnd", now + 1},       {"aStart", now - 1},       {"aEnd", now + 1}};
}

}  // namespace

TEST(GuiSnapshot, HubWithBarsStripAndBanner) {
    Drawn w;
    auto view = ui::newGroup(w.t->stage.get());
    ASSERT_TRUE(w.c.ui->load(view, "assets/json/test/hub.json"));
    // One row under each of three activity types, which accounts for the three icons expected at
    // least. This data, the red mark and the quest below must be in place before the bars, strip
    // and banner are built from them.
    w.c.serverData->data["activeTime"] = json::array({{{"activeType", 1}, {"activeDetail", json::array({row(2, "冲榜")})}},
                                                      {{"activeType", 2}, {"activeDetail", json::array({row(3, "限时")})}},
                                                      {{"activeType", 3}, {"activeDetail", json::array({row(1, "返利")})}}});
    w.user().data.needShowServantRed = {2};
    w.user().sceneData.mainMission =
        json::array({0, 12, 1, 0, "初入仕途", 5, json::array({{1, 2, 0, 3000}}), 1, "升级门客", {1, 11}, 0, 5});
    w.gui().bars.homeTop(static_cast<engine::Group*>(w.t.findByName("gTop", view.get())));
    w.gui().bars.homeBottom(view.get(), static_cast<engine::Group*>(w.t.findByName("gBottom", view.get())));
    auto strip = w.gui().activeButton.createActiveButton(view.get());
    auto banner = w.gui().mainMission.mainMission(view.get());
    w.t.advance(100);
    EXPECT_GE(strip->icons->numChildren(), 3);
    // The mark comes from needShowServantRed, filled in above. The lookup is rooted at gBtn1
    // because other buttons can have an imgRed too.
    EXPECT_TRUE(w.t.findByName("imgRed", w.t.findByName("gBtn1", view.get()))->isVisible);
    w.write("gui_hub_snapshot.png");

    // Tapped only after the hub's picture is written, as the popup would otherwise be drawn over
    // it.
    w.t.tap(banner.get());
    w.t.advance(400);
    // Stops here if the popup didn't open, so that a second picture of the plain hub isn't written
    // under the popup's name.
    ASSERT_NE(w.t.findByName("mainMissionPopup", view.get()), nullptr);
    w.write("gui_quest_popup_snapshot.png");
}

TEST(GuiSnapshot, FlowerPanelPropPopup) {
    Drawn w;
    auto popup = w.gui().icons.createPropDetail({2, 3, 0, 1}, true);
    ASSERT_TRUE(popup);
    // Time for any opening movement to finish before the picture is taken.
    w.t.advance(300);
    w.write("gui_prop_popup_snapshot.png");
}

TEST(GuiSnapshot, ItemFrame) {
    Drawn w;
    client::ItemFrameOptions o;
    o.format = {1, 4, 0, w.user().data.gold};
    o.num = 100;
    o.text1 = "是否消耗";
    o.text2 = "进行刷新";
    auto frame = w.gui().boxes.createItemFrame(o);
    // The only check on the frame itself; its looks are left to whoever opens the picture.
    ASSERT_TRUE(frame);
    w.t.advance(300);
    w.write("gui_item_frame_snapshot.png");
}
