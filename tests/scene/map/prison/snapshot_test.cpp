// The prison with its figure and taunt, a prisoner's details, the academy hall with a
// seat in each state and the servant picker drawn to PNGs (placeholders stand in for the
// art), each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/map/academy/collegeWorld.hpp"
#include "scene/map/prison/prisonWorld.hpp"

namespace {

using json = nlohmann::json;

// Runs before each screen is opened, so the layout is built with the text measuring this puts on
// the engine. It is a template because the prison and college worlds both offer w, the one member
// it needs.
template <class World>
void measureText(World& t) {
    auto& e = t.w.te().e();
    testing_harness::measureWithFonts(e);
}

TEST(PrisonSnapshot, ThePrisonWithItsFigureAndTaunt) {
    prison_test::PrisonWorld t(6);
    measureText(t);
    ASSERT_TRUE(t.openPrison(prison_test::PrisonWorld::enter(5000, 3, 1)));
    ASSERT_TRUE(t.w.tapName("rectPunish"));
    ASSERT_TRUE(t.w.reply("100201", prison_test::PrisonWorld::blow(4700, 3, 2, json::array())));
    // The taunt is looked for 1000 ms after the blow's reply. The 33.33% below is one part in
    // three, for a reply that carries 3 and 2.
    t.w.advance(400 + 50 * 12);
    ASSERT_NE(t.w.find("gTaunt"), nullptr);
    EXPECT_TRUE(t.shows("血量：33.33%"));
    // A failed ASSERT above leaves the test early, so a screen without its taunt writes no
    // picture.
    testing_harness::writeSnapshot(t.w.te().e(), "prison_figure.png");
}

TEST(PrisonSnapshot, APrisonersDetails) {
    prison_test::PrisonWorld t(6);
    measureText(t);
    ASSERT_TRUE(t.openPrison(prison_test::PrisonWorld::enter(5000, 3, 1)));
    ASSERT_TRUE(t.w.tapName("head1"));
    t.w.advance(300);
    ASSERT_NE(t.w.find("gDetails"), nullptr);
    EXPECT_TRUE(t.shows("惩罚上限："));
    testing_harness::writeSnapshot(t.w.te().e(), "prison_details.png");
}

TEST(CollegeSnapshot, TheHallWithASeatInEachState) {
    college_test::CollegeWorld t;
    measureText(t);
    const auto ids = t.unlocked(3);
    // Servant 0 leaves seats 2 and 4 empty, seat 3 ended 5 seconds ago and seat 1 is still
    // running, which fits the single entry expected in steps().
    ASSERT_TRUE(t.openCollege(college_test::CollegeWorld::seats(
        {{1, ids[0], college_test::kNow + 5000}, {2, 0, 0}, {3, ids[1], college_test::kNow - 5}, {4, 0, 0}})));
    t.w.advance(500);
    EXPECT_TRUE(t.shows("已完成"));
    EXPECT_TRUE(t.shows("点击派遣门客学习"));
    EXPECT_EQ(t.college()->steps().size(), 1u);
    testing_harness::writeSnapshot(t.w.te().e(), "college_hall.png");
}

TEST(CollegeSnapshot, TheServantPicker) {
    college_test::CollegeWorld t;
    measureText(t);
    const auto ids = t.unlocked(1);
    ASSERT_TRUE(t.openCollege(college_test::CollegeWorld::seats({{1, ids[0], college_test::kNow + 50}, {2, 0, 0}})));
    // Seat 2 is the empty one, so the picker has a place to fill.
    t.college()->openPicker(2);
    t.w.advance(500);
    ASSERT_NE(t.college()->picker(), nullptr);
    EXPECT_TRUE(t.shows("派遣", t.college()->picker()));
    testing_harness::writeSnapshot(t.w.te().e(), "college_picker.png");
}

}  // namespace
