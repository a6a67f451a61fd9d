// The home screen, the profile and the promotion panel drawn to PNGs (placeholders stand in
// for the art), each checked for its parts first.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/renderer.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using json = nlohmann::json;

// The home world prepared for drawing. Font measuring and the player's data are set in the
// constructor, so they are in place before a test opens its screen.
struct Drawn : home_test::HomeWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        user().data.officeLV = 3;
        user().data.exp = 9000;
        user().data.isHadAdultChild = 1;
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(HomeSnapshot, TheCourtyardWithItsFiguresBubblesAndBars) {
    Drawn d;
    ASSERT_TRUE(d.open());
    // Moves the courtyard to x -300 for the picture; the second of waiting lets the screen settle
    // before its parts are checked and drawn.
    d.view()->moveCourtyard(-300);
    d.w.advance(1000);
    for (int f : {1, 3, 4, 5, 6}) EXPECT_NE(d.view()->figure(f), nullptr) << f;
    EXPECT_NE(d.w.find("gChat"), nullptr);
    d.write("home_courtyard.png");
}

TEST(HomeSnapshot, TheProfile) {
    Drawn d;
    d.w.open(client::UserView::kName);
    d.w.advance(500);
    ASSERT_NE(d.userView(), nullptr);
    EXPECT_NE(d.w.find("txtExp"), nullptr);
    d.write("home_profile.png");
}

TEST(HomeSnapshot, ThePromotionPanel) {
    Drawn d;
    d.w.open(client::UserView::kName);
    // The promotion panel has no opening request here: it is reached by tapping the button inside
    // the profile's top group, and upView() is filled once it is up.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTop")));
    d.w.advance(500);
    ASSERT_NE(d.userView()->upView(), nullptr);
    d.write("home_promotion.png");
}

}  // namespace
