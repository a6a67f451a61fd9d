// The married tab, the wife detail panel, the visit result and the child screen drawn to
// PNGs (placeholders stand in for the art), each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/home/common/wifeWorld.hpp"

namespace {

using json = nlohmann::json;
using wife_test::canned;

// The wives' world prepared for drawing. The base constructor runs first and sets VIP 1, so the 3
// assigned here is the level that the screens see.
struct Drawn : wife_test::WifeWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        user().data.vipLV = 3;
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
    // Opens the wives screen with its canned reply, taps the first row and waits for the panel.
    // False means that one of these steps failed, so callers assert it before using
    // view()->detail().
    bool openDetail() {
        if (!openWives() || !w.tapName("row1")) return false;
        w.advance(500);
        return view()->detail() != nullptr;
    }
};

TEST(WifeSnapshot, TheMarriedTab) {
    Drawn d;
    ASSERT_TRUE(d.openWives());
    d.w.advance(1000);
    EXPECT_NE(d.w.find("row1"), nullptr);
    EXPECT_NE(d.w.find("chkOneKey"), nullptr);
    EXPECT_NE(d.w.find("txtEnergy"), nullptr);
    d.write("wife_married.png");
}

TEST(WifeSnapshot, TheDetailPanel) {
    Drawn d;
    ASSERT_TRUE(d.openDetail());
    EXPECT_NE(d.w.find("txtValue4", d.view()->detail()), nullptr);
    d.write("wife_detail.png");
}

TEST(WifeSnapshot, TheVisitResult) {
    Drawn d;
    ASSERT_TRUE(d.openDetail());
    d.user().data.gold = 99999;
    // Searched under the detail panel, then "btn" inside that group, because the name "btn" is
    // shared by other buttons.
    auto* g = d.w.find("gButton1", d.view()->detail());
    ASSERT_TRUE(d.w.te().tap(d.w.find("btn", g)));
    // The visit is sent only after the item frame is confirmed, so the reply to "060101" has to
    // come after this step.
    ASSERT_TRUE(d.confirm());
    ASSERT_TRUE(d.w.reply("060101", canned("060101")));
    // Waits out the figure's fade and 600 ms more, so that the result and its bubble are showing
    // when the picture is drawn.
    d.w.advance(client::WifeView::kFigureFadeMs + 600);
    ASSERT_NE(d.view()->result(), nullptr);
    EXPECT_TRUE(d.visibleName("gBubble"));
    d.write("wife_result.png");
}

TEST(WifeSnapshot, TheChildScreen) {
    Drawn d;
    // Opens the screen with childID 6 as its parameter; the helper answers "150100" only while the
    // child list has not been called for.
    ASSERT_TRUE(d.openChildren({{"childID", 6}}));
    d.w.advance(500);
    EXPECT_NE(d.w.find("btnMain"), nullptr);
    EXPECT_NE(d.w.find("seat1"), nullptr);
    EXPECT_NE(d.w.find("btnOneKeyTrain"), nullptr);
    d.write("child_screen.png");
}

}  // namespace
