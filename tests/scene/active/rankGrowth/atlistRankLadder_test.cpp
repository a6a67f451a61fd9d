// The rank-growth detail page's ladder cards.
#include "harness/caseName.hpp"
#include "scene/active/rankGrowth/atlistRankWorld.hpp"

namespace {

using namespace rankgrowth_test;

// ---- ladder cards

struct TierCase {
    const char* name;
    int64_t type;
    // One ladder entry as tierHeight takes it; an empty object stands for an entry without
    // rewards.
    json tier;
    double height;
};
class RankTierHeight : public ::testing::TestWithParam<TierCase> {};

// tierHeight is called on the class alone, so these cases need no screen and fail on the
// arithmetic only.
TEST_P(RankTierHeight, RowsOfFourRewards) {
    EXPECT_EQ(AtlistRankView::tierHeight(GetParam().type, GetParam().tier), GetParam().height);
}

// Types 1 to 4 have one block: up to four rewards take 265, and a second row adds 142 to make 407.
// An alliance card has two sections, and 380 covers the first row of the two together with 145 for
// each further one. Two and five rewards make 1 + 2 = 3 rows, so 380 + 290 = 670. A section
// without rewards still keeps one row, hence 380 + 145 for the missing entry.
INSTANTIATE_TEST_SUITE_P(Cards, RankTierHeight,
                         ::testing::Values(TierCase{"Four", 1, tiers(1, 4)[0], 265},
                                           TierCase{"Five", 1, tiers(1, 5)[0], 407},
                                           TierCase{"None", 1, json::object(), 265},
                                           TierCase{"AllianceTwoAndFive", 5, allianceTiers(2, 5)[0], 380 + 2 * 145},
                                           TierCase{"AllianceMissing", 5, json::object(), 380 + 145}),
                         [](const auto& i) { return std::string(i.param.name); });

// The ladder is replaced before the page opens, because the cards are built from it at that
// moment. Five rewards in rows of four leave 8 - 5 = 3 empty frames. The first card has a medal;
// the fourth shows its range of places in numbers instead.
TEST(RankLadder, FiveRewardsFillTheirSecondRowWithThreeEmptyFramesAndLights) {
    RankScreen s;
    s.table("rankGrowth", json::array({{{"rankType", 1}, {"rankDetail", tiers(4, 5)}}}));
    s.page(kStart, 1, 3, 0);
    auto* first = s.w.find("tier1", s.pageRoot());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.count("award", first), 5u);
    EXPECT_EQ(s.count("awardEmpty", first), 3u);
    EXPECT_NE(s.w.find("imgMedal", first), nullptr);
    auto* fourth = s.w.find("tier4", s.pageRoot());
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(s.w.find("imgMedal", fourth), nullptr);
    EXPECT_NE(s.w.find("numMin", fourth), nullptr);
    EXPECT_NE(s.w.find("numMax", fourth), nullptr);
    EXPECT_NE(s.w.find("imgTilde", fourth), nullptr);
}

// The depth over the hint's gap is centred at the type's x; the ladder's label reads left
// to right with 4 points between its pieces; a place from 4 on stands over its badge's middle.
struct DepthCase {
    int64_t type;
    double centreX;
};
class RankHeaderDepth : public ::testing::TestWithParam<DepthCase> {};

// The width is checked as well, since a picture number without digits could sit at the right
// centre and still show nothing.
TEST_P(RankHeaderDepth, IsCentredOnItsX) {
    RankScreen s(GetParam().type);
    s.page(kStart, GetParam().type, 3, 0);
    auto* header = s.w.find("gHeader", s.pageRoot());
    auto* depth = s.w.find("numDepth", header);
    ASSERT_NE(depth, nullptr);
    EXPECT_NEAR(testing_harness::centreOf(*depth).x, GetParam().centreX, 0.01);
    EXPECT_GT(depth->width(), 0);
}

// The centre differs by type, so each type is opened on its own screen; types 4 and 5 share 450.
INSTANTIATE_TEST_SUITE_P(Header, RankHeaderDepth,
                         ::testing::Values(DepthCase{1, 415}, DepthCase{2, 425}, DepthCase{3, 440}, DepthCase{4, 450},
                                           DepthCase{5, 450}),
                         [](const auto& i) { return testing_harness::caseName("type", i.param.type); });

TEST(RankLadder, TheTierLabelRunsLeftToRightAndPlacesStandOverTheirBadges) {
    RankScreen s;
    s.table("rankGrowth", json::array({{{"rankType", 1}, {"rankDetail", tiers(4, 5)}}}));
    s.page(kStart, 1, 3, 0);
    auto* fourth = s.w.find("tier4", s.pageRoot());
    ASSERT_NE(fourth, nullptr);
    // Holds the right edge of the piece before. If that edge is at 100, the next piece has to
    // begin at 104; the first piece has no neighbour and only sets the edge.
    double right = 0;
    bool first = true;
    for (const char* piece : {"imgThe", "numMin", "imgTilde", "numMax", "imgName"}) {
        auto* o = s.w.find(piece, fourth);
        ASSERT_NE(o, nullptr) << piece;
        const engine::Bounds b = o->contentBounds();
        if (!first) {
            EXPECT_NEAR(b.xMin, right + 4, 0.01) << piece;
        }
        right = b.xMax;
        first = false;
    }
    ASSERT_TRUE(s.w.tapName("btnTopList", s.pageRoot()));
    json rank = json::array();
    // Twelve rows take the list past place 9, so that a place with two digits can be checked too.
    for (int i = 1; i <= 12; ++i) rank.push_back({"p" + std::to_string(i), i, 100 - i});
    ASSERT_TRUE(s.w.reply("090701", {{"rank", rank}, {"info", {5, 77}}}));
    s.w.advance(200);
    const auto rows = s.rows(s.w.find("rankPopup"));
    ASSERT_GE(rows.size(), 10u);
    // Row indexes 3 and 9 are places 4 and 10: one digit and two. Both must be centred on the
    // badge, which would not hold if the number were placed by its left edge.
    for (size_t i : {size_t{3}, size_t{9}}) {
        auto* place = s.w.find("numPlace", rows[i]);
        auto* badge = s.w.find("imgPlace", rows[i]);
        ASSERT_NE(place, nullptr) << i;
        ASSERT_NE(badge, nullptr) << i;
        EXPECT_NEAR(testing_harness::centreOf(*place).x, testing_harness::centreOf(*badge).x, 0.01) << i;
    }
}

// The two sections are counted separately. The leader's two rewards leave two frames empty in one
// row; the members' five leave three empty in two rows.
TEST(RankLadder, AllianceCardsCarryTheLeaderAndMemberSections) {
    RankScreen s(5);
    s.page(kStart, 5, 3, 0);
    auto* card = s.w.find("tier1", s.pageRoot());
    ASSERT_NE(card, nullptr);
    auto* leader = s.w.find("gLeader", card);
    auto* member = s.w.find("gMember", card);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(s.count("award", leader), 2u);
    EXPECT_EQ(s.count("awardEmpty", leader), 2u);
    EXPECT_EQ(s.count("award", member), 5u);
    EXPECT_EQ(s.count("awardEmpty", member), 3u);
}

// Rank 3 would get the counting countdown at kEnd with a ladder in place. Without one no tier
// covers the rank, so the slot says the requirement is not met, and the page still opens.
TEST(RankLadder, AMissingLadderOrTimeRowGivesAnEmptyPage) {
    RankScreen s;
    s.table("rankGrowth", json::array());
    s.page(kEnd, 1, 3, 0);
    EXPECT_EQ(s.w.find("tier1", s.pageRoot()), nullptr);
    EXPECT_EQ(s.slot(), "未达到领奖要求");
}

}  // namespace
