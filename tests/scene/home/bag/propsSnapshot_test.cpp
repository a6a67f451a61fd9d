// The item bag's three tabs and its icon result window drawn to PNGs (placeholders stand in
// for the art), each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/home/bag/propsWorld.hpp"

namespace {

using json = nlohmann::json;

// A stocked user is set up once in the constructor, and each test opens the bag, moves to one tab
// or window, checks for a telltale part and writes the picture. The stock must be complete before
// open is called, and time is run on before drawing so that the screen has settled.
struct Drawn : props_test::PropsWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        for (int64_t id = 1; id <= 32; ++id) give(id, id * 3);
        client::PropModel& timed = give(1, 4);
        timed.isExpired = 1;
        timed.getTime = props_test::kNow;
        timed.expiredSeconds = 2 * props_test::kDay;
        for (int64_t id : {62, 63, 64, 84, 99}) {
            client::PropModel& c = give(id, id == 63 ? 0 : 1, -2);
            c.isExpired = 1;
            c.getTime = props_test::kNow;
            c.expiredSeconds = 5 * props_test::kDay;
        }
        // Wearing title 62 is what lets the outfits tab offer the take-off text that its test
        // looks for.
        user().data.honorID = 62;
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(PropsSnapshot, TheItemsTab) {
    Drawn d;
    ASSERT_TRUE(d.open());
    d.w.advance(500);
    EXPECT_EQ(d.view()->cells(), 35);
    EXPECT_TRUE(d.shows("剩余时间："));
    d.write("props_items.png");
}

TEST(PropsSnapshot, TheCraftingTab) {
    Drawn d;
    ASSERT_TRUE(d.open());
    // Several controls hold a child named "btn", so the search is limited to this tab's group.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gMaterial")));
    d.w.advance(500);
    EXPECT_NE(d.w.find("svCompound"), nullptr);
    d.write("props_crafting.png");
}

TEST(PropsSnapshot, TheOutfitsTab) {
    Drawn d;
    ASSERT_TRUE(d.open());
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gCloth")));
    d.w.advance(500);
    EXPECT_NE(d.w.find("gEditorButton"), nullptr);
    EXPECT_TRUE(d.shows("卸下"));
    d.write("props_outfits.png");
}

TEST(PropsSnapshot, TheIconResultWindow) {
    Drawn d;
    // This replaces the six given by the constructor. Three is below the five at which the amount
    // dialog would step in, so the use is sent at once and the reply can follow directly.
    d.give(2, 3);
    ASSERT_TRUE(d.open());
    d.view()->showDetail(d.user().prop(2));
    ASSERT_TRUE(d.pressUse());
    ASSERT_TRUE(d.w.reply("050100", props_test::useReply(2, json::array({{1, 2, 0, 5000}, {2, 30, 0, 2}, {1, 3, 0, 8000},
                                                                          {1, 4, 0, 60}, {2, 31, 0, 1}}))));
    d.w.advance(500);
    EXPECT_NE(d.w.find("gResultIcons"), nullptr);
    d.write("props_result_icons.png");
}

}  // namespace
