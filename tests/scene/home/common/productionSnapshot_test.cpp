// The production screen (mid-flight), the court affairs screen and its no-affairs panel
// drawn to PNGs (placeholders stand in for the art), each checked for its parts first.
#include "engine/renderer.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/home/common/productionWorld.hpp"

namespace {

using json = nlohmann::json;

// Prepares the world before any screen opens: text is measured with real fonts, so that the drawn
// layout fits the glyphs, and the office values are set in time for the first drawing.
struct Drawn : production_test::ProductionWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        user().data.officeLV = 10;
        user().data.exp = 60000;
        officeField("affairsMaxTimes", 10);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(ProductionSnapshot, TheRowsWithAFlightUnderWay) {
    Drawn d;
    const double now = d.now();
    const double cool = d.user().getProducingCoolTime();
    // The second row has nothing left and its stamp lies 600 seconds short of a full cooling time,
    // so it is still waiting and its action reads as restoring.
    ASSERT_TRUE(d.openProducing(json::array({{6, now, 0}, {0, now - cool + 600, 0}, {20, now, 0}})));
    ASSERT_TRUE(d.tapAction(1));
    ASSERT_TRUE(d.w.reply("030201", {{"info", {5, now, 0}}}));
    // Stops while the flying images are still on their way; the count below makes sure the picture
    // catches them.
    d.w.advance(700);
    EXPECT_GT(d.countNamed("imgFlight"), 0u);
    EXPECT_NE(d.w.find("btnOneKey"), nullptr);
    EXPECT_EQ(d.action(2), "恢复");
    d.write("producing_rows.png");
}

TEST(ProductionSnapshot, TheAffairWithItsAnswers) {
    Drawn d;
    ASSERT_TRUE(d.openAffairs({4, 0, 1, 1}));
    d.w.advance(100);
    EXPECT_NE(d.w.find("txtReward"), nullptr);
    d.write("affairs_question.png");
}

TEST(ProductionSnapshot, TheNoAffairsPanel) {
    Drawn d;
    d.prop(21, 7);
    // A first entry of 0 stands for no affair, which brings up the panel; the test above passes 4
    // and gets a question.
    ASSERT_TRUE(d.openAffairs({0, d.now() - 600, 1, 1}));
    d.w.advance(100);
    ASSERT_NE(d.affairsView()->noAffairsPanel(), nullptr);
    EXPECT_TRUE(d.shows("暂时无政务需要处理"));
    d.write("affairs_empty.png");
}

}  // namespace
