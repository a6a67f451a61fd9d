// The rank-growth and goal-tier screens drawn to PNGs (placeholders stand in for the art),
// each checked for its parts first: both lists, the detail page in each slot state, the
// award window, both ranking popups and the tiers page.
#include "client/scene/active/rankGrowth/atlistRankView.hpp"
#include "client/scene/active/goalTiers/limitAwardView.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/active/common/rankScreenWorld.hpp"

namespace {

using namespace active_test;

// The active period runs for ten seconds from 10:00:00, and the whole event ends at 10:00:30.
constexpr double kEnd = kT + 10, kIEnd = kT + 30;

// The rows are in place before a scene opens. Each test builds its own Drawn and picks the moment
// through rankList, rankPage or goalList.
struct Drawn : ScreenAt {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        json r1 = timeRow(1, kT - 100, kT, kEnd, kIEnd), r5 = timeRow(5, kT - 100, kT, kEnd, kIEnd);
        // Five seconds after aEnd: kEnd + 1 falls inside this span and kEnd + 6 beyond it, which
        // the statistics and claimable shots rely on.
        r1["computeTime"] = r5["computeTime"] = 5;
        family(1, json::array({r1, r5}));
        family(2, json::array({timeRow(1, kT - 100, kT, kEnd, kIEnd), timeRow(2, kT - 100, kT, kEnd, kIEnd)}));
    }
    void write(const std::string& name) { testing_harness::writeSnapshot(w.te().e(), name); }
    // Pins the clock first, so the scene opens at t. Only the entry of type 1 varies; type 5 stays
    // at 3 and 2.
    void rankList(double t, json rank, int64_t state) {
        pin(t);
        openScene(client::AtlistRankView::kName, "090700",
                  {{"info", json::array({json::array({1, rank, state}), json::array({5, 3, 2})})}});
        w.advance(300);
    }
    // The two waits add up to 600 ms, less than the whole second pin() leaves, so the page still
    // shows time t.
    void rankPage(double t, json rank, int64_t state) {
        rankList(t, std::move(rank), state);
        ASSERT_TRUE(w.tapName("btnEnter"));
        w.advance(300);
        ASSERT_NE(w.find("rankActiveView"), nullptr);
    }
    void goalList() {
        // kT is exactly aStart, which family 2 counts as open.
        pin(kT);
        openScene(client::LimitAwardView::kName, "090500",
                  testing_harness::ScreenWorld::fixture("server/090500.json"));
        w.advance(300);
    }
};

TEST(ActiveSnapshot, TheRankGrowthList) {
    Drawn d;
    d.rankList(kEnd + 1, 3, 0);
    // One button for each of the two family 1 rows.
    EXPECT_EQ(d.count("btnEnter"), 2u);
    d.write("active_rank_list.png");
}

// The name serves as both the test's name and part of the file name, so it must be unique and use
// only letters, digits or underscores. The part is the display object that must exist on the page
// in this state.
struct SlotShot {
    const char* name;
    double t;
    json rank;
    int64_t state;
    const char* part;
};
class ActiveSnapshotSlot : public ::testing::TestWithParam<SlotShot> {};

TEST_P(ActiveSnapshotSlot, TheDetailPage) {
    const SlotShot& s = GetParam();
    Drawn d;
    d.rankPage(s.t, s.rank, s.state);
    // Searched below rankActiveView, so an object of the same name elsewhere on the stage doesn't
    // count.
    EXPECT_NE(d.w.find(s.part, d.w.find("rankActiveView")), nullptr);
    d.write(std::string("active_rank_page_") + s.name + ".png");
}

// Neighbouring shots differ in few values: claimable and claimed only in the state, 0 or 1,
// claimable and outside only in the rank, 3 or 500. Statistics, outside and over all check
// txtSlot, so the part alone doesn't tell them apart; the pictures do.
INSTANTIATE_TEST_SUITE_P(States, ActiveSnapshotSlot,
                         ::testing::Values(SlotShot{"running", kT + 2, 3, 0, "imgSlotHint"},
                                           SlotShot{"statistics", kEnd + 1, 3, 0, "txtSlot"},
                                           SlotShot{"claimable", kEnd + 6, 3, 0, "btnClaim"},
                                           SlotShot{"claimed", kEnd + 6, 3, 1, "imgStamp"},
                                           SlotShot{"outside", kEnd + 6, 500, 0, "txtSlot"},
                                           SlotShot{"over", kIEnd - 1, 3, 0, "txtSlot"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ActiveSnapshot, TheAwardWindow) {
    Drawn d;
    // The same time, rank and state as the claimable shot, the one that shows btnClaim.
    d.rankPage(kEnd + 6, 3, 0);
    ASSERT_TRUE(d.w.tapName("btnClaim"));
    d.w.advance(700);
    ASSERT_TRUE(d.w.reply("090702", testing_harness::ScreenWorld::fixture("server/090702.json")));
    d.w.advance(1500);
    EXPECT_TRUE(d.shows("恭喜大人夺得冲榜第 3 名"));
    d.write("active_rank_award.png");
}

TEST(ActiveSnapshot, TheTopList) {
    Drawn d;
    d.rankPage(kT + 2, 3, 0);
    ASSERT_TRUE(d.w.tapName("btnTopList"));
    // Each ranking row has three values, so the JSON library reads the braces as lists; pairs that
    // begin with a text would become an object. The info matches the third row's place and value.
    ASSERT_TRUE(d.w.reply("090701", {{"rank", {{"钱云山", 1, 1200}, {"孙明远", 2, 900}, {"赵文远", 3, 350}, {"李四", 4, 120}}},
                                     {"info", {3, 350}}}));
    d.w.advance(300);
    EXPECT_NE(d.w.find("rankPopup"), nullptr);
    d.write("active_rank_toplist.png");
}

TEST(ActiveSnapshot, TheGoalTierList) {
    Drawn d;
    d.goalList();
    EXPECT_EQ(d.count("btnEnter"), 2u);
    d.write("active_goal_list.png");
}

// Both pictures come from one world: the ranking is opened from the tiers page, so that page has
// to be there first.
TEST(ActiveSnapshot, TheTiersPageAndTheRanking) {
    Drawn d;
    d.goalList();
    ASSERT_TRUE(d.w.tapName("btnEnter"));
    d.w.advance(1000);
    ASSERT_NE(d.w.find("limitTiersView"), nullptr);
    d.write("active_goal_tiers.png");
    ASSERT_TRUE(d.w.tapName("btnRank"));
    ASSERT_TRUE(d.w.reply("090501", testing_harness::ScreenWorld::fixture("server/090501.json")));
    d.w.advance(300);
    EXPECT_NE(d.w.find("rankPopup"), nullptr);
    d.write("active_goal_ranking.png");
}

}  // namespace
